#pragma once

#include "platform/render/Image.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <initializer_list>
#include <span>

namespace maskfire {

// Draws anti-aliased vector shapes into an RGBA picture. Coordinates are in units of the
// picture's side with (0, 0) at the bottom-left and (1, 1) at the top-right. Every shape is a
// signed distance, so edges are smooth at any size and outlines are the same shape grown.
class VectorCanvas {
public:
    explicit VectorCanvas(int size);

    Image& Pixels() { return _image; }
    Image Take() { return std::move(_image); }

    // `outline` > 0 first paints the shape grown by that much in `outlineColor`.
    void Circle(glm::vec2 center, float radius, glm::vec4 color, float outline = 0.0f, glm::vec4 outlineColor = DARK);
    void Ring(glm::vec2 center, float radius, float thickness, glm::vec4 color);
    void RoundRect(glm::vec2 min, glm::vec2 max, float corner, glm::vec4 color, float outline = 0.0f,
                   glm::vec4 outlineColor = DARK);
    void Segment(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color, float outline = 0.0f,
                 glm::vec4 outlineColor = DARK);
    void Polygon(std::span<const glm::vec2> points, glm::vec4 color, float outline = 0.0f,
                 glm::vec4 outlineColor = DARK);
    void Polygon(std::initializer_list<glm::vec2> points, glm::vec4 color, float outline = 0.0f,
                 glm::vec4 outlineColor = DARK) {
        Polygon(std::span(points.begin(), points.size()), color, outline, outlineColor);
    }
    void Star(glm::vec2 center, float outer, float inner, int points, glm::vec4 color, float outline = 0.0f,
              glm::vec4 outlineColor = DARK);

    static constexpr glm::vec4 DARK{0.08f, 0.08f, 0.1f, 1.0f};

private:
    template <typename Distance>
    void Fill(glm::vec2 low, glm::vec2 high, glm::vec4 color, Distance distance);
    template <typename Distance>
    void FillOutlined(glm::vec2 low, glm::vec2 high, glm::vec4 color, float outline, glm::vec4 outlineColor,
                      Distance distance);
    void Blend(int x, int y, glm::vec4 color, float coverage);

    Image _image;
    float _pixel; // one pixel in canvas units
};

} // namespace maskfire
