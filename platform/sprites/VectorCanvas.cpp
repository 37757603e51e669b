/*
 * Paints smooth-edged shapes into an RGBA image from signed distances, which are negative inside a
 * shape and positive outside. Each shape method supplies a bounding box and a distance function;
 * Fill turns the distance at each pixel centre into coverage, and Blend lays the colour over what
 * is already there. Coordinates run from 0 to 1 across the image, and later shapes cover earlier
 * ones.
 */
#include "platform/sprites/VectorCanvas.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace maskfire {
namespace {

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // The nearest point's position along the segment, held to 0 to 1 so that points beyond an end
    // measure to that end; this gives strokes their round caps. The lower bound on the divisor
    // lets a segment of zero length act as a point.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

float PolygonDistance(glm::vec2 p, std::span<const glm::vec2> points) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[j];
        const glm::vec2 b = points[i];
        best = std::min(best, SegmentDistance(p, a, b));
        // Counts the edges crossed by a ray to the right; an odd count means inside, for concave
        // shapes and either winding. The first test fails for horizontal edges, so the division
        // does not meet a zero.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) {
            inside = !inside;
        }
    }
    return inside ? -best : best;
}

} // namespace

VectorCanvas::VectorCanvas(int size) : _image(size, size), _pixel(1.0f / static_cast<float>(size)) {}

void VectorCanvas::Blend(int x, int y, glm::vec4 color, float coverage) {
    const float alpha = color.a * coverage;
    if (alpha <= 0.0f) {
        return;
    }
    const glm::u8vec4 under = _image.At(x, y);
    const glm::vec4 dst = glm::vec4(under) / 255.0f;
    const float outAlpha = alpha + dst.a * (1.0f - alpha);
    glm::vec3 rgb{0.0f};
    if (outAlpha > 0.0f) {
        // Colours are weighted by alpha and divided by the total, so an edge pixel on an empty
        // canvas keeps its full colour and only its alpha drops.
        rgb = (glm::vec3(color) * alpha + glm::vec3(dst) * dst.a * (1.0f - alpha)) / outAlpha;
    }
    // The conversion to bytes cuts off the fraction, so adding 0.5 rounds to the nearest value.
    const glm::vec4 out = glm::clamp(glm::vec4(rgb, outAlpha), 0.0f, 1.0f) * 255.0f + 0.5f;
    _image.Set(x, y, glm::u8vec4(out));
}

template <typename Distance>
void VectorCanvas::Fill(glm::vec2 low, glm::vec2 high, glm::vec4 color, Distance distance) {
    const int size = _image.Width;
    // Two spare pixels leave room for the soft edge, and clamping lets shapes reach past the
    // image.
    const int x0 = std::max(0, static_cast<int>(std::floor(low.x * static_cast<float>(size))) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(low.y * static_cast<float>(size))) - 2);
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil(high.x * static_cast<float>(size))) + 2);
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil(high.y * static_cast<float>(size))) + 2);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p{(static_cast<float>(x) + 0.5f) * _pixel, (static_cast<float>(y) + 0.5f) * _pixel};
            // The edge fades over one pixel: half a pixel inside gives 1, on the edge 0.5, half a
            // pixel outside 0.
            const float coverage = std::clamp(0.5f - distance(p) / _pixel, 0.0f, 1.0f);
            Blend(x, y, color, coverage);
        }
    }
}

template <typename Distance>
void VectorCanvas::FillOutlined(glm::vec2 low, glm::vec2 high, glm::vec4 color, float outline, glm::vec4 outlineColor,
                                Distance distance) {
    if (outline > 0.0f) {
        // Paints the whole enlarged shape first; the fill then covers its middle and leaves the
        // border.
        Fill(low - outline, high + outline, outlineColor, [&](glm::vec2 p) { return distance(p) - outline; });
    }
    Fill(low, high, color, distance);
}

void VectorCanvas::Circle(glm::vec2 center, float radius, glm::vec4 color, float outline, glm::vec4 outlineColor) {
    FillOutlined(center - radius, center + radius, color, outline, outlineColor,
                 [=](glm::vec2 p) { return glm::length(p - center) - radius; });
}

void VectorCanvas::Ring(glm::vec2 center, float radius, float thickness, glm::vec4 color) {
    const float reach = radius + thickness;
    Fill(center - reach, center + reach, color,
         [=](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - thickness * 0.5f; });
}

void VectorCanvas::RoundRect(glm::vec2 min, glm::vec2 max, float corner, glm::vec4 color, float outline,
                             glm::vec4 outlineColor) {
    const glm::vec2 center = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    FillOutlined(min, max, color, outline, outlineColor, [=](glm::vec2 p) {
        // Measures to a box shrunk by `corner` and then grows it back, which rounds the corners.
        // `corner` should not exceed half the shorter side.
        const glm::vec2 q = glm::abs(p - center) - half + corner;
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    });
}

void VectorCanvas::Segment(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color, float outline,
                           glm::vec4 outlineColor) {
    const float r = width * 0.5f;
    FillOutlined(glm::min(a, b) - r, glm::max(a, b) + r, color, outline, outlineColor,
                 [=](glm::vec2 p) { return SegmentDistance(p, a, b) - r; });
}

void VectorCanvas::Polygon(std::span<const glm::vec2> points, glm::vec4 color, float outline, glm::vec4 outlineColor) {
    if (points.size() < 3) {
        return;
    }
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    for (const glm::vec2& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    FillOutlined(low, high, color, outline, outlineColor, [=](glm::vec2 p) { return PolygonDistance(p, points); });
}

void VectorCanvas::Star(glm::vec2 center, float outer, float inner, int points, glm::vec4 color, float outline,
                        glm::vec4 outlineColor) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and alternates outer and inner corners: 5 points give 10 corners, 36
        // degrees apart.
        const float angle =
            glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back(center + glm::vec2(std::cos(angle), std::sin(angle)) * r);
    }
    Polygon(corners, color, outline, outlineColor);
}

} // namespace maskfire
