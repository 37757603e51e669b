/*
 * Turns an image into textured quads in screen space. Draw() works in the rectangle's local space,
 * measured from the pivot, and maps corners through the geometry's matrix, so turned and scaled
 * elements need no special case. Simple images and straight fills give one quad, while radial
 * fills are handed to DrawRadial(), which adds a fan of them.
 */
#include "platform/ui/UiImage.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace maskfire {
namespace {

Quad2D MakeQuad(const RectGeometry& geometry, const Rect2D& local, glm::vec4 uv, glm::vec4 color,
                const Texture2D* texture) {
    Quad2D quad;
    quad.Corners[0] = geometry.ToScreenPoint(local.Min);
    quad.Corners[1] = geometry.ToScreenPoint({local.Max.x, local.Min.y});
    quad.Corners[2] = geometry.ToScreenPoint(local.Max);
    quad.Corners[3] = geometry.ToScreenPoint({local.Min.x, local.Max.y});
    quad.Uv = uv;
    quad.Color = color;
    quad.Texture = texture;
    return quad;
}

// The point where a ray from the centre at `angle` (radians, 0 = +x, counter-clockwise) leaves
// a rectangle centred on the origin with half extents `half`.
glm::vec2 RayToEdge(float angle, glm::vec2 half) {
    const glm::vec2 dir{std::cos(angle), std::sin(angle)};
    const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return dir * std::min(tx, ty);
}

} // namespace

void UiImage::SetFillAmount(float amount) {
    // Draw() relies on this range to keep the filled part inside the rectangle.
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::Draw(DrawList2D& list, const RectGeometry& geometry, float alpha) const {
    glm::vec4 color = Color;
    color.a *= alpha;
    if (color.a <= 0.0f) {
        return;
    }
    const Rect2D rect = geometry.LocalRect();
    if (Type == ImageType::Simple) {
        list.Add(MakeQuad(geometry, rect, {0.0f, 0.0f, 1.0f, 1.0f}, color, Sprite));
        return;
    }
    // Reached for filled images only; an empty fill adds no quad at all.
    if (_fillAmount <= 0.0f) {
        return;
    }
    const glm::vec2 size = rect.Size();
    Rect2D part = rect;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    switch (Method) {
        case FillMethod::Horizontal:
            if (Origin == FillOrigin::Right) {
                // Rectangle and texture are cut by the same fraction, so the sprite is revealed
                // rather than squeezed. For a width of 200 around a centred pivot, 0.25 leaves x
                // from 50 to 100 and u from 0.75 to 1.
                part.Min.x = rect.Max.x - size.x * _fillAmount;
                uv.x = 1.0f - _fillAmount;
            } else {
                part.Max.x = rect.Min.x + size.x * _fillAmount;
                uv.z = _fillAmount;
            }
            break;
        case FillMethod::Vertical:
            if (Origin == FillOrigin::Top) {
                part.Min.y = rect.Max.y - size.y * _fillAmount;
                uv.y = 1.0f - _fillAmount;
            } else {
                // Any origin other than Top fills from the bottom, including the default Left.
                part.Max.y = rect.Min.y + size.y * _fillAmount;
                uv.w = _fillAmount;
            }
            break;
        case FillMethod::Radial360: DrawRadial(list, geometry, color); return;
    }
    list.Add(MakeQuad(geometry, part, uv, color, Sprite));
}

void UiImage::DrawRadial(DrawList2D& list, const RectGeometry& geometry, glm::vec4 color) const {
    // A fan of thin wedges, each a quad folded into a triangle. The texture is sampled from the
    // centre toward the wedge's far edge: exact for plain colours, close for round sprites.
    constexpr int WEDGES = 48;
    const Rect2D rect = geometry.LocalRect();
    const glm::vec2 centre = (rect.Min + rect.Max) * 0.5f;
    const glm::vec2 half = rect.Size() * 0.5f;
    const float pi = glm::pi<float>();
    const float start = Origin == FillOrigin::Right  ? 0.0f
                        : Origin == FillOrigin::Top  ? pi * 0.5f
                        : Origin == FillOrigin::Left ? pi
                                                     : pi * 1.5f;
    // Angles grow counter-clockwise, so a clockwise fill needs a negative sweep.
    const float sweep = 2.0f * pi * _fillAmount * (FillClockwise ? -1.0f : 1.0f);
    // The wedge count follows the amount to keep wedges thin: 0.3 gives 14.4, rounded up to 15
    // wedges of 7.2 degrees each.
    const int count = std::max(1, static_cast<int>(std::ceil(WEDGES * _fillAmount)));
    const glm::vec2 size = rect.Size();
    // A rectangle with no width or height gets coordinate 0 on that axis instead of a division by
    // zero.
    auto uvOf = [&](glm::vec2 local) {
        return glm::vec2(size.x > 0.0f ? (local.x - rect.Min.x) / size.x : 0.0f,
                         size.y > 0.0f ? (local.y - rect.Min.y) / size.y : 0.0f);
    };
    const glm::vec2 centreUv = uvOf(centre);
    glm::vec2 previous = centre + RayToEdge(start, half);
    for (int i = 1; i <= count; ++i) {
        // Computed from the start each time, so rounding does not build up and the last wedge ends
        // at the full sweep.
        const float angle = start + sweep * static_cast<float>(i) / static_cast<float>(count);
        const glm::vec2 next = centre + RayToEdge(angle, half);
        Quad2D quad;
        quad.Corners[0] = geometry.ToScreenPoint(centre);
        quad.Corners[1] = geometry.ToScreenPoint(previous);
        quad.Corners[2] = geometry.ToScreenPoint(next);
        // The repeated corner folds the quad into a triangle.
        quad.Corners[3] = quad.Corners[2];
        const glm::vec2 farUv = uvOf(next);
        quad.Uv = {centreUv.x, centreUv.y, farUv.x, farUv.y};
        quad.Color = color;
        quad.Texture = Sprite;
        list.Add(quad);
        previous = next;
    }
}

} // namespace maskfire
