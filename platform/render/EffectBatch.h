#pragma once

#include "platform/render/DrawList2D.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace maskfire {

enum class BlendMode : int32_t { Alpha = 0, Additive = 1 };

struct EffectVertex {
    glm::vec3 Position{0.0f};
    glm::vec2 Uv{0.0f};
    glm::vec4 Color{1.0f};
};

// One draw of see-through geometry: a texture, a blend mode and a distance from the camera
// used to draw far things first.
struct EffectDraw {
    uint32_t FirstVertex = 0;
    uint32_t VertexCount = 0;
    const Texture2D* Texture = nullptr; // none: plain colour
    BlendMode Blend = BlendMode::Alpha;
    float Depth = 0.0f;
    bool DepthTest = true;
    bool Clipped = false;
    Rect2D Clip; // screen pixels, for world canvases
};

// Where the camera looks from, as the effects need it to face their quads to the viewer.
struct RenderView {
    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};
    glm::mat4 ViewProjection{1.0f};
    glm::vec3 Position{0.0f};
    glm::vec3 Forward{0.0f, 0.0f, 1.0f};
    glm::vec3 Right{1.0f, 0.0f, 0.0f};
    glm::vec3 Up{0.0f, 1.0f, 0.0f};
    glm::vec2 ScreenSize{540.0f, 960.0f};
};

// The frame's see-through geometry as triangles, filled by effects on the CPU and drawn by the
// renderer in one buffer. Capacity is kept from frame to frame.
class EffectBatch {
public:
    void Clear() {
        _vertices.clear();
        _draws.clear();
    }
    void Begin(const Texture2D* texture, BlendMode blend, float depth, bool depthTest = true);
    void SetClip(const Rect2D& clip);
    // Corners in order around the quad; uv rectangle u0, v0, u1, v1.
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color,
                 glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f});
    void AddQuadColors(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 colorA, glm::vec4 colorB,
                       glm::vec4 colorC, glm::vec4 colorD, glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f});

    const std::vector<EffectVertex>& Vertices() const { return _vertices; }
    std::vector<EffectDraw>& Draws() { return _draws; }
    const std::vector<EffectDraw>& Draws() const { return _draws; }
    void Reserve(size_t vertices, size_t draws) {
        _vertices.reserve(vertices);
        _draws.reserve(draws);
    }

private:
    std::vector<EffectVertex> _vertices;
    std::vector<EffectDraw> _draws;
};

} // namespace maskfire
