/*
 * Gathers the triangles of many draws into one vertex array, in which each draw covers one
 * unbroken run. Begin opens a draw at the current end of the array; SetClip and the quad calls
 * then act on the draw opened last. A draw's quads must therefore all be added before the next
 * Begin.
 */
#include "platform/render/EffectBatch.h"

namespace maskfire {

void EffectBatch::Begin(const Texture2D* texture, BlendMode blend, float depth, bool depthTest) {
    EffectDraw draw;
    draw.FirstVertex = static_cast<uint32_t>(_vertices.size());
    draw.Texture = texture;
    draw.Blend = blend;
    draw.Depth = depth;
    draw.DepthTest = depthTest;
    _draws.push_back(draw);
}

void EffectBatch::SetClip(const Rect2D& clip) {
    // With no draw open there is nothing to clip, so the call is ignored.
    if (!_draws.empty()) {
        _draws.back().Clipped = true;
        _draws.back().Clip = clip;
    }
}

void EffectBatch::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color, glm::vec4 uv) {
    AddQuadColors(a, b, c, d, color, color, color, color, uv);
}

void EffectBatch::AddQuadColors(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 colorA, glm::vec4 colorB,
                                glm::vec4 colorC, glm::vec4 colorD, glm::vec4 uv) {
    // Quads added before any Begin land in an untextured, alpha-blended draw at depth 0.
    if (_draws.empty()) {
        Begin(nullptr, BlendMode::Alpha, 0.0f);
    }
    const EffectVertex va{a, {uv.x, uv.y}, colorA};
    const EffectVertex vb{b, {uv.z, uv.y}, colorB};
    const EffectVertex vc{c, {uv.z, uv.w}, colorC};
    const EffectVertex vd{d, {uv.x, uv.w}, colorD};
    // Triangles a b c and a c d; without an index buffer the shared corners a and c are stored
    // twice.
    _vertices.push_back(va);
    _vertices.push_back(vb);
    _vertices.push_back(vc);
    _vertices.push_back(va);
    _vertices.push_back(vc);
    _vertices.push_back(vd);
    _draws.back().VertexCount += 6;
}

} // namespace maskfire
