#pragma once

#include "platform/render/Image.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace maskfire {

// A rectangle in pixels, origin bottom-left.
struct Rect2D {
    glm::vec2 Min{0.0f, 0.0f};
    glm::vec2 Max{0.0f, 0.0f};

    glm::vec2 Size() const { return Max - Min; }
    bool Contains(glm::vec2 point) const {
        return point.x >= Min.x && point.y >= Min.y && point.x <= Max.x && point.y <= Max.y;
    }
};

// A picture the 2D layer can draw. The renderer uploads it on first use (and again when
// `Version` changes); headless runs never upload anything.
struct Texture2D {
    Image Pixels;
    uint32_t Version = 0;
    bool Smooth = true; // bilinear filtering
    // Tells a texture apart from an earlier one that lived at the same address.
    uint64_t Serial = NextSerial();

    static uint64_t NextSerial() {
        static uint64_t next = 0;
        return ++next;
    }
};

// One quad of the interface. Corners may be rotated and scaled freely (widgets pass the four
// corners of their layout rectangle); `Uv` gives the texture rectangle (0..1), and `Clip`
// limits drawing to a screen rectangle when `Clipped`.
struct Quad2D {
    glm::vec2 Corners[4];                 // bottom-left, bottom-right, top-right, top-left
    glm::vec4 Uv{0.0f, 0.0f, 1.0f, 1.0f}; // u0, v0, u1, v1
    glm::vec4 Color{1.0f};
    const Texture2D* Texture = nullptr; // none: plain colour
    Rect2D Clip;
    bool Clipped = false;
};

// The frame's interface quads in painter's order (first drawn first). Widgets and the text
// layer append; the renderer draws the list over the 3D scene and clears it each frame.
class DrawList2D {
public:
    void Clear() { _quads.clear(); }
    void Add(const Quad2D& quad) { _quads.push_back(quad); }
    void AddRect(const Rect2D& rect, glm::vec4 color, const Texture2D* texture = nullptr,
                 glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f}) {
        Quad2D quad;
        quad.Corners[0] = rect.Min;
        quad.Corners[1] = {rect.Max.x, rect.Min.y};
        quad.Corners[2] = rect.Max;
        quad.Corners[3] = {rect.Min.x, rect.Max.y};
        quad.Uv = uv;
        quad.Color = color;
        quad.Texture = texture;
        Add(quad);
    }
    const std::vector<Quad2D>& Quads() const { return _quads; }

private:
    std::vector<Quad2D> _quads; // capacity kept across frames
};

} // namespace maskfire
