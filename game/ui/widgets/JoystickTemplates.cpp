/*
 * Builds the joystick template, one object that carries both the stick and the panel holding a
 * pointer to it.
 */
#include "game/ui/widgets/JoystickTemplates.h"

#include "framework/ui/JoystickPanel.h"
#include "game/content/GameTemplates.h"
#include "game/ui/widgets/UiBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiJoystick.h"

namespace maskfire {

void BuildJoystickTemplates(TemplateSet& set) {
    GameObject& root = set.NewTemplate("Joystick");
    RectTransform& rect = UiBuilder::RectOf(root);
    // Opposite corners as anchors and a zero size delta make the root exactly as large as its
    // parent.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& stick = root.AddScript<UiJoystick>();
    stick.Color = {1.0f, 1.0f, 1.0f, 0.7f}; // the map stays readable through it
    auto& panel = root.AddScript<JoystickPanel>();
    panel.SetStick(&stick);
    set.Add(panel);
}

} // namespace maskfire
