#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace maskfire {

class BaseButton;
class GameObject;
class RectTransform;
class Scene;
class Transform;
class UiImage;
class UiSlider;
class UiText;

// The game's look: colours and text sizes shared by every screen (canvas units of the
// 1080 x 1920 reference screen).
namespace UiTheme {
inline constexpr glm::vec4 PANEL{0.11f, 0.13f, 0.2f, 0.96f};
inline constexpr glm::vec4 PANEL_LIGHT{0.2f, 0.23f, 0.33f, 0.95f};
inline constexpr glm::vec4 BAR{0.06f, 0.07f, 0.11f, 0.75f};
inline constexpr glm::vec4 TRACK{0.28f, 0.3f, 0.38f, 1.0f};
inline constexpr glm::vec4 ACCENT{0.98f, 0.62f, 0.18f, 1.0f};
inline constexpr glm::vec4 GREEN{0.24f, 0.74f, 0.38f, 1.0f};
inline constexpr glm::vec4 BLUE{0.25f, 0.52f, 0.92f, 1.0f};
inline constexpr glm::vec4 RED{0.86f, 0.26f, 0.24f, 1.0f};
inline constexpr glm::vec4 GOLD{1.0f, 0.83f, 0.26f, 1.0f};
inline constexpr glm::vec4 TEXT{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 TEXT_DIM{0.75f, 0.78f, 0.86f, 1.0f};
inline constexpr glm::vec4 DIM{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 CLEAR{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr float TITLE = 72.0f;
inline constexpr float LARGE = 56.0f;
inline constexpr float MEDIUM = 44.0f;
inline constexpr float SMALL = 34.0f;
// Kept free at the bottom of the screens the ad banner lies over (a 50-unit strip of a 360-wide
// screen, in reference units at the portrait reference size).
inline constexpr float BANNER_ROOM = 150.0f;
} // namespace UiTheme

// Builds interface trees in code: rectangles, images, labels, buttons and sliders. Positions
// are anchored positions; anchors and pivot default to the parent's centre.
class UiBuilder {
public:
    explicit UiBuilder(Scene& scene) : _scene(&scene) {}

    Scene& GetScene() const { return *_scene; }

    // A rectangle of `size` at `position` from the anchor (min = max = `anchor`), pivot as given.
    GameObject& Node(Transform& parent, std::string_view name, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f},
                     glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 pivot = {0.5f, 0.5f}) const;
    // A rectangle filling its parent, inset by `inset` on every side.
    GameObject& Fill(Transform& parent, std::string_view name, float inset = 0.0f) const;
    UiImage& Image(GameObject& object, glm::vec4 color, std::string_view sprite = {}, bool raycast = false) const;
    // A label filling `object`.
    UiText& Label(GameObject& object, std::string_view text, float size, glm::vec4 color = UiTheme::TEXT,
                  bool bold = false) const;
    // A label in a child rectangle of its own.
    UiText& Text(Transform& parent, std::string_view name, std::string_view text, float size, glm::vec2 rectSize,
                 glm::vec2 position = {0.0f, 0.0f}, glm::vec2 anchor = {0.5f, 0.5f}) const;
    // A fixed text from the localization tables.
    UiText& LocalizedLabel(Transform& parent, std::string_view name, std::string_view token, float size,
                           glm::vec2 rectSize, glm::vec2 position = {0.0f, 0.0f},
                           glm::vec2 anchor = {0.5f, 0.5f}) const;
    // A button with a coloured image, a clickable control and a label (localized when `token`).
    BaseButton& Button(Transform& parent, std::string_view name, glm::vec2 size, glm::vec2 position, glm::vec4 color,
                       std::string_view token, float textSize = UiTheme::LARGE, glm::vec2 anchor = {0.5f, 0.5f}) const;
    // A horizontal bar 0..1 that the player cannot drag.
    UiSlider& Bar(Transform& parent, std::string_view name, glm::vec2 size, glm::vec2 position, glm::vec4 fill,
                  glm::vec2 anchor = {0.5f, 0.5f}, glm::vec4 track = UiTheme::TRACK) const;

    static RectTransform& RectOf(GameObject& object);

private:
    Scene* _scene;
};

} // namespace maskfire
