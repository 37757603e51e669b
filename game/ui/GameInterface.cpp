/*
 * Builds the interface tree in two stages: CreateRoot makes the canvas root with the window
 * manager, and AddScreens later fills it from a fixed table of screens. Each table row pairs a
 * name with a copy function for one screen type, and the row order becomes the sibling order and
 * so the drawing order. AddScreens reaches the root through GameUI::Root, so the manager has to be
 * in place first. After the copies it adds the overlay layer and connects the flying coins to
 * their counter.
 */
#include "game/ui/GameInterface.h"

#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/GameUI.h"
#include "framework/ui/HUDOverlayContainer.h"
#include "framework/ui/ScaleGuiAnim.h"
#include "game/tutorial/TutorialWindow.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/MainGameWindow.h"
#include "game/ui/inventory/InventoryWindow.h"
#include "game/ui/masks/ChooseMaskWindow.h"
#include "game/ui/messages/MessageContainer.h"
#include "game/ui/widgets/PopupValueContainer.h"
#include "game/ui/widgets/ResourceBubblesContainer.h"
#include "game/ui/widgets/TextParamUI.h"
#include "game/ui/widgets/UiBuilder.h"
#include "game/ui/windows/LoseWindow.h"
#include "game/ui/windows/PauseWindow.h"
#include "game/ui/windows/RateGameWindow.h"
#include "game/ui/windows/SettingsWindow.h"
#include "game/ui/windows/WinWindow.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace maskfire {
namespace {

// Closing runs in half the time of opening.
constexpr float WINDOW_SHOW = 0.3f;
constexpr float WINDOW_HIDE = 0.15f;

using CopyScreen = bool (*)(Transform& root);

// Gives each screen type a plain function of the same signature, so that the table can hold them
// side by side. The template is looked up by the type's name, and the result only tells whether a
// copy was made.
template <typename T>
bool Copy(Transform& root) {
    return TemplateRegistry::CopyTemplate<T>(&root, std::string(TypeName<T>()), true) != nullptr;
}

// Name serves ScreenNames and the log, while Add finds its template by type. Nothing ties the two
// together, so a new row must name the same class twice.
struct ScreenEntry {
    std::string_view Name;
    CopyScreen Add;
};

// Drawing order: the world's numbers under the screens, the modal windows over them.
const std::vector<ScreenEntry>& Screens() {
    // Built on the first call and kept for the whole run, so references to the table stay valid.
    static const std::vector<ScreenEntry> screens = {
        {"PopupValueContainer", &Copy<PopupValueContainer>},
        {"HUD", &Copy<HUD>},
        {"InventoryWindow", &Copy<InventoryWindow>},
        {"MainGameWindow", &Copy<MainGameWindow>},
        {"ResourceBubblesContainer", &Copy<ResourceBubblesContainer>},
        {"WinWindow", &Copy<WinWindow>},
        {"LoseWindow", &Copy<LoseWindow>},
        {"PauseWindow", &Copy<PauseWindow>},
        {"ChooseMaskWindow", &Copy<ChooseMaskWindow>},
        {"SettingsWindow", &Copy<SettingsWindow>},
        {"RateGameWindow", &Copy<RateGameWindow>},
        {"TutorialWindow", &Copy<TutorialWindow>},
        {"MessageContainer", &Copy<MessageContainer>},
    };
    return screens;
}

// Has to run after the screens are copied: as the last child of the root the layer draws over
// them.
void AddOverlay(Transform& root) {
    GameObject& overlay = root.Owner().GetScene().CreateObject("HUDOverlayContainer", &root);
    RectTransform& rect = overlay.AddScript<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    // The layer covers the whole screen and would otherwise catch the pointer before the windows
    // below it.
    overlay.AddScript<CanvasGroup>().BlocksRaycasts = false;
    overlay.AddScript<HUDOverlayContainer>().SetAddToOpenedStack(false);
}

} // namespace

// The views point at string literals, so they stay valid after the returned vector is gone.
std::vector<std::string_view> GameInterface::ScreenNames() {
    std::vector<std::string_view> names;
    for (const ScreenEntry& screen : Screens()) {
        names.push_back(screen.Name);
    }
    return names;
}

// The anchors span the parent and the size delta is zero, so the root fills the screen. GameUI is
// attached last because it reads the animation settings at that moment; values set later could be
// missed.
GameObject& GameInterface::CreateRoot(Scene& scene) {
    GameObject& root = scene.CreateObject("GameUI");
    RectTransform& rect = root.AddScript<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddScript<Canvas>();
    // The default open and close animation of windows; the manager picks it up when attached.
    auto& setup = root.AddScript<ScaleGuiAnim>();
    setup.DurationShow = WINDOW_SHOW;
    setup.DurationHide = WINDOW_HIDE;
    setup.CurveShow = Ease::OutBack;
    setup.CurveHide = Ease::InQuad;
    root.AddScript<GameUI>();
    return root;
}

// Call it once for a root, since each call creates another overlay object.
void GameInterface::AddScreens() {
    Transform* root = GameUI::Root();
    if (!root) {
        Log::Error("The interface has no root for its screens");
        return;
    }
    for (const ScreenEntry& screen : Screens()) {
        // A missing template costs only its own screen; the loop goes on with the rest.
        if (!screen.Add(*root)) {
            Log::Error("There is no template of the screen {}", screen.Name);
        }
    }
    AddOverlay(*root);
    // Coins fly to the in-level window's counter.
    auto* bubbles = root->Owner().GetScriptInChildren<ResourceBubblesContainer>(true);
    // Both are looked up in the tree, because the manager has not yet collected the new screens.
    auto* window = root->Owner().GetScriptInChildren<MainGameWindow>(true);
    // If either screen or the counter is absent, the bubbles are simply left without this target.
    if (bubbles && window && window->GetParts().SoftParamUI) {
        bubbles->SetTarget(BubbleTypes::Soft, window->GetParts().SoftParamUI->GetRectTransform());
    }
}

} // namespace maskfire
