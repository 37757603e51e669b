/*
 * Builds the templates of the tutorial window and the pointing finger. BuildWindow lays out the
 * blocker, the shooting hint and the tip, gathers pointers to them in a Parts value and gives that
 * to the window script. BuildFinger makes a root that stands for the pointed-at spot, with the
 * drawn hand as its child.
 */
#include "game/tutorial/TutorialTemplates.h"

#include "framework/ui/BaseButton.h"
#include "game/content/GameTemplates.h"
#include "game/tutorial/CustomTutorialFingerAnchor.h"
#include "game/tutorial/TutorialFinger.h"
#include "game/tutorial/TutorialWindow.h"
#include "game/ui/widgets/LocalizedText.h"
#include "game/ui/widgets/UiBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace maskfire {
namespace {

// The middle of the parent's bottom edge; the swipe area and Continue are placed upwards from it.
constexpr glm::vec2 BOTTOM{0.5f, 0.0f};
// The fingertip in the finger's picture, where the finger points.
constexpr glm::vec2 FINGERTIP{0.44f, 0.93f};
constexpr glm::vec2 FINGER_SIZE{170.0f, 170.0f};
// A darker dim than the modal windows': the hint is all there is to read.
constexpr glm::vec4 BLOCKER{0.0f, 0.0f, 0.0f, 0.62f};
// Nearly opaque: a tip may lie over a busy window.
constexpr glm::vec4 TIP{0.05f, 0.06f, 0.1f, 0.93f};

void BuildWindow(TemplateSet& set) {
    GameObject& root = set.NewTemplate("TutorialWindow");
    const UiBuilder ui(set.GetScene());
    RectTransform& rect = UiBuilder::RectOf(root);
    // Anchors at opposite corners with a zero size delta stretch the window over its whole parent.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddScript<CanvasGroup>();
    Transform& area = root.GetTransform();
    TutorialWindow::Parts parts;

    GameObject& blocker = ui.Fill(area, "TouchBlocker");
    ui.Image(blocker, BLOCKER, {}, true);
    parts.TouchBlocker = &blocker;

    // The shooting hint: a title, how to walk, a finger swiping below the text, and Continue.
    GameObject& shot = ui.Fill(area, "SwipeTutor");
    UiBuilder::RectOf(shot).SetOffsetMin({0.0f, UiTheme::BANNER_ROOM}); // Continue stays above the loadout
    GameObject& panel = ui.Node(shot.GetTransform(), "Hint", {960.0f, 700.0f}, {0.0f, 120.0f});
    ui.Image(panel, UiTheme::PANEL);
    Transform& inner = panel.GetTransform();
    // Anchor and pivot are both the top centre, so the banner's upper edge sits 30 units below the
    // panel's.
    GameObject& banner = ui.Node(inner, "TitleBanner", {720.0f, 120.0f}, {0.0f, -30.0f}, {0.5f, 1.0f}, {0.5f, 1.0f});
    ui.Image(banner, UiTheme::BLUE);
    ui.LocalizedLabel(banner.GetTransform(), "Title", "tutorial_title", UiTheme::LARGE, {700.0f, 120.0f});
    UiText& hint = ui.Text(inner, "ShotText", "", UiTheme::LARGE, {860.0f, 240.0f}, {0.0f, 70.0f});
    hint.Bold = true;
    hint.Wrap = true;
    // The label is created empty and gets its text by key here. ShowShotTutor relies on that: it
    // types what the label holds and sets no text itself.
    hint.Owner()->AddScript<LocalizedText>().Setup(&hint, "tutorial_0");
    parts.ShotText = &hint;
    GameObject& swipe = ui.Node(inner, "SwipeArea", {400.0f, 200.0f}, {0.0f, 130.0f}, BOTTOM);
    parts.SwipeArea = &swipe.AddScript<CustomTutorialFingerAnchor>();
    parts.SwipeTutor = &shot;
    // A child of the hint's root and not of the panel, so it still appears and vanishes with
    // SwipeTutor.
    BaseButton& next = ui.Button(shot.GetTransform(), "Continue", {560.0f, 150.0f}, {0.0f, 330.0f}, UiTheme::GREEN,
                                 "continue", UiTheme::LARGE, BOTTOM);
    next.SetClickSound(1);
    parts.Continue = &next;

    // The tip of a walk-through step; it never catches the pointer.
    GameObject& tip = ui.Node(area, "TipPanel", {900.0f, 140.0f});
    ui.Image(tip, TIP);
    UiText& tipText = ui.Label(ui.Fill(tip.GetTransform(), "TipText", 16.0f), "", UiTheme::LARGE, UiTheme::GOLD, true);
    tipText.Wrap = true;
    parts.TipPanel = &tip;
    parts.TipText = &tipText;

    auto& window = root.AddScript<TutorialWindow>();
    // Kept off the stack of opened windows, so a script's CloseAllWindows does not close the
    // overlay it is using.
    window.SetAddToOpenedStack(false);
    // These pointers lead to the template's own objects. A part added here also needs a line in
    // TutorialWindow::RemapReferences, or a copy would go on using the template's.
    window.SetParts(parts);
    set.Add(window);
}

void BuildFinger(TemplateSet& set) {
    GameObject& root = set.NewTemplate("TutorialFinger");
    const UiBuilder ui(set.GetScene());
    RectTransform& rect = UiBuilder::RectOf(root);
    rect.SetSizeDelta(FINGER_SIZE);
    // Placing the root at a point puts the fingertip there, not the middle of the picture.
    rect.SetPivot(FINGERTIP);
    GameObject& hand = ui.Fill(root.GetTransform(), "Hand");
    // The same pivot as the root's, so scaling or turning the hand leaves the fingertip where it
    // is.
    UiBuilder::RectOf(hand).SetPivot(FINGERTIP);
    ui.Image(hand, glm::vec4(1.0f), "finger");
    auto& finger = root.AddScript<TutorialFinger>();
    finger.SetHand(&UiBuilder::RectOf(hand));
    set.Add(finger);
}

} // namespace

void BuildTutorialTemplates(TemplateSet& set) {
    BuildWindow(set);
    BuildFinger(set);
}

} // namespace maskfire
