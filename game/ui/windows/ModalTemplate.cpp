/*
 * Builds the part that modal templates have in common: a root stretched over its parent, a dim
 * back and a panel frame, handed back for the caller to fill.
 */
#include "game/ui/windows/ModalTemplate.h"

#include "framework/ui/BaseWindow.h"
#include "game/content/GameTemplates.h"
#include "game/ui/widgets/UiBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace maskfire {

GameObject& ModalRoot(TemplateSet& set, const char* name, glm::vec2 frameSize, GameObject*& frame) {
    GameObject& root = set.NewTemplate(name);
    const UiBuilder ui(set.GetScene());
    RectTransform& rect = UiBuilder::RectOf(root);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Zero size delta on stretched anchors means exactly the parent's size.
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddScript<CanvasGroup>();
    ui.Image(ui.Fill(root.GetTransform(), "Back"), UiTheme::DIM, {}, true);
    // The name comes from BaseWindow, so both sides agree on which child is the inner window.
    frame = &ui.Node(root.GetTransform(), std::string(BaseWindow::INNER_WINDOW), frameSize);
    ui.Image(*frame, UiTheme::PANEL);
    return root;
}

} // namespace maskfire
