/*
 * Draws each frame into an offscreen target and copies it to the window. Render sizes the target,
 * clears it, and with a main camera draws opaque meshes, see-through meshes, then shadows and
 * effects; interface quads follow, and FinishFrame resolves, takes any requested screenshot and
 * swaps. The order carries data: DrawOpaque fills the list that DrawTransparentMeshes sorts, and
 * shadows and effects share one batch that DrawEffects uploads. Passes also hand OpenGL state on
 * to each other, so each one puts back the depth settings that later ones rely on.
 */
#include "platform/render/RenderSystem.h"

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/EffectRenderer.h"
#include "platform/render/EffectTextures.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/GameObject.h"
#include "platform/window/Window.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cfloat>
#include <cstddef>

namespace maskfire {
namespace {

// Primitive faces wind clockwise seen from outside, as usual in a left-handed world.
constexpr GLenum FRONT_FACE = GL_CW;
constexpr int64_t COLLECT_INTERVAL = 600; // frames between sweeps of freed meshes' GPU copies

// The view volume as six planes facing inwards, read from the matrix rows. A point is inside when
// -w <= x <= w in clip space, so row 3 plus row 0 tests the left side and row 3 minus row 0 the
// right; y and z work alike.
struct Frustum {
    glm::vec4 Planes[6];

    explicit Frustum(const glm::mat4& m) {
        const auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        Planes[0] = row(3) + row(0);
        Planes[1] = row(3) - row(0);
        Planes[2] = row(3) + row(1);
        Planes[3] = row(3) - row(1);
        Planes[4] = row(3) + row(2);
        Planes[5] = row(3) - row(2);
    }

    // Rejects a box only when it lies wholly behind one plane, so some boxes near a corner pass
    // although they are outside. With plane (1,0,0,5) and extents of 1, a centre at x = -7 gives
    // -2 + 1 < 0 and is culled, while x = -6 gives 0 and stays. The planes need no normalising,
    // since distance and radius scale together.
    bool Intersects(const Bounds& box) const {
        const glm::vec3 center = box.Center();
        const glm::vec3 extents = box.Extents();
        for (const glm::vec4& plane : Planes) {
            const glm::vec3 normal{plane};
            const float distance = glm::dot(normal, center) + plane.w;
            const float radius = glm::dot(glm::abs(normal), extents);
            if (distance + radius < 0.0f) {
                return false;
            }
        }
        return true;
    }
};

// Colour and alpha blend separately: additive drawing brightens the colour but leaves the target's
// alpha as it was, while alpha blending accumulates coverage there.
void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Leaves the buffer bound, which the glBufferSubData after each call relies on. Growing at least
// doubles the storage, so a slowly rising count seldom reallocates: from 100 bytes, a need of 120
// gives 200 and a need of 500 gives 500. Old contents are lost, so callers upload everything
// again.
void GrowBuffer(uint32_t buffer, size_t& capacity, size_t needed) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (needed > capacity) {
        capacity = std::max(needed, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
}

// One float attribute of an interleaved vertex layout.
void FloatAttribute(GLuint index, GLint floats, GLsizei stride, size_t offset) {
    // These calls record into the bound vertex array and take their data from the bound
    // GL_ARRAY_BUFFER, so both must be bound first.
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, floats, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

} // namespace

// Needs a current context: without one glGetString returns null and the answer is false.
bool RenderSystem::SoftwareRasterizer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) {
        return false;
    }
    const std::string renderer(name);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"}) {
        if (renderer.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Returns null with the reason in `error` when the context or a shader fails. Init comes before
// the rasterizer check because it makes the context current, which reading the driver's name
// needs.
std::unique_ptr<RenderSystem> RenderSystem::Create(Window& window, std::string& error) {
    auto context = GlContext::Create(window, error);
    if (!context) {
        return nullptr;
    }
    std::unique_ptr<RenderSystem> system(new RenderSystem(std::move(context), window));
    if (!system->Init(error)) {
        return nullptr;
    }
    // On a software rasterizer multisampling doubles the frame, and offscreen frames are
    // pictures for checks and screenshots: both draw without it unless asked.
    if (Window::OffscreenDriver() || SoftwareRasterizer()) {
        // EnsureTarget compares Samples on each frame, so changing it later rebuilds the target at
        // the next Render.
        system->Samples = 0;
    }
    // World-to-screen conversions made before the first frame already see the real size.
    const glm::ivec2 size = window.Size();
    if (size.x > 0 && size.y > 0) {
        Camera::SetScreenSize(glm::vec2(size));
    }
    return system;
}

RenderSystem::RenderSystem(std::unique_ptr<GlContext> context, Window& window)
    : _context(std::move(context)), _window(&window) {}

// OpenGL names belong to a context, so it must be current before they are deleted. Names still 0,
// as after a failed Init, are ignored by the delete calls.
RenderSystem::~RenderSystem() {
    _context->MakeCurrent();
    glDeleteFramebuffers(1, &_sceneFbo);
    glDeleteRenderbuffers(1, &_sceneColor);
    glDeleteRenderbuffers(1, &_sceneDepth);
    // Without multisampling both names are the same framebuffer, which is already deleted above.
    if (_resolveFbo != _sceneFbo) {
        glDeleteFramebuffers(1, &_resolveFbo);
    }
    glDeleteRenderbuffers(1, &_resolveColor);
    glDeleteVertexArrays(1, &_effectVao);
    glDeleteBuffers(1, &_effectVbo);
    glDeleteVertexArrays(1, &_overlayVao);
    glDeleteBuffers(1, &_overlayVbo);
}

bool RenderSystem::Init(std::string& error) {
    _context->MakeCurrent();
    if (!_lit.Build(shaders::LIT_VERTEX, shaders::LIT_FRAGMENT, error) ||
        !_effect.Build(shaders::EFFECT_VERTEX, shaders::EFFECT_FRAGMENT, error) ||
        !_overlay.Build(shaders::OVERLAY_VERTEX, shaders::OVERLAY_FRAGMENT, error)) {
        return false;
    }
    // Filled by position: the order of the names has to follow the order of the fields.
    _litU = {_lit.Uniform("uModel"),        _lit.Uniform("uViewProjection"),
             _lit.Uniform("uNormalMatrix"), _lit.Uniform("uColor"),
             _lit.Uniform("uEmissive"),     _lit.Uniform("uLightDirection"),
             _lit.Uniform("uLightColor"),   _lit.Uniform("uSky"),
             _lit.Uniform("uGround")};
    _effectU = {_effect.Uniform("uViewProjection"), _effect.Uniform("uTexture"), _effect.Uniform("uClip"),
                _effect.Uniform("uClipped")};
    _overlayU = {_overlay.Uniform("uScreen"), _overlay.Uniform("uTexture")};

    glGenVertexArrays(1, &_effectVao);
    glGenBuffers(1, &_effectVbo);
    // The vertex array remembers the buffer by name, so GrowBuffer can give that buffer new
    // storage later without setting the attributes again.
    glBindVertexArray(_effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, _effectVbo);
    constexpr auto effectStride = static_cast<GLsizei>(sizeof(EffectVertex));
    FloatAttribute(0, 3, effectStride, offsetof(EffectVertex, Position));
    FloatAttribute(1, 2, effectStride, offsetof(EffectVertex, Uv));
    FloatAttribute(2, 4, effectStride, offsetof(EffectVertex, Color));

    glGenVertexArrays(1, &_overlayVao);
    glGenBuffers(1, &_overlayVbo);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    constexpr auto overlayStride = static_cast<GLsizei>(sizeof(Vertex2D));
    FloatAttribute(0, 2, overlayStride, offsetof(Vertex2D, Position));
    FloatAttribute(1, 2, overlayStride, offsetof(Vertex2D, Uv));
    FloatAttribute(2, 4, overlayStride, offsetof(Vertex2D, Color));
    FloatAttribute(3, 4, overlayStride, offsetof(Vertex2D, Clip));
    // Unbinding keeps later attribute calls from changing the overlay's layout by accident.
    glBindVertexArray(0);

    // Room for a typical start; the containers still grow when a frame needs more.
    _transparent.reserve(256);
    _batch.Reserve(64 * 1024, 512);
    _vertices2D.reserve(16 * 1024);
    _draws2D.reserve(256);
    return true;
}

// Rebuilds the framebuffers only when the size or the requested sample count changes, so calling
// it on each frame costs a comparison.
void RenderSystem::EnsureTarget(glm::ivec2 size) {
    if (size == _size && _targetSamples == Samples && _sceneFbo) {
        return;
    }
    glDeleteFramebuffers(1, &_sceneFbo);
    glDeleteRenderbuffers(1, &_sceneColor);
    glDeleteRenderbuffers(1, &_sceneDepth);
    // Deleting does not reset the variable, so _sceneFbo still holds the old name and the
    // comparison tells whether the resolve target was a separate one.
    if (_resolveFbo != _sceneFbo) {
        glDeleteFramebuffers(1, &_resolveFbo);
    }
    glDeleteRenderbuffers(1, &_resolveColor);
    _resolveFbo = _resolveColor = 0;
    _size = size;
    // Stores the requested count, not the clamped one. With 8 requested and a limit of 4, storing
    // 4 would differ from Samples on each frame and rebuild the target every time.
    _targetSamples = Samples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = std::min(Samples, static_cast<int>(maxSamples));

    glGenFramebuffers(1, &_sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    glGenRenderbuffers(1, &_sceneColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneColor);
    glGenRenderbuffers(1, &_sceneDepth);
    // Counts of 0 and 1 both mean plain storage. Colour and depth must get the same sample count
    // or the framebuffer is incomplete.
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render target {}x{} is incomplete", size.x, size.y);
    }
    // glReadPixels cannot read a multisampled framebuffer, so the frame is first resolved into a
    // plain one. It needs no depth, as only colour is copied.
    if (samples > 1) {
        glGenFramebuffers(1, &_resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
        glGenRenderbuffers(1, &_resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColor);
    } else {
        // With one sample the scene target serves as its own resolve target, and FinishFrame skips
        // the resolve when it sees equal names.
        _resolveFbo = _sceneFbo;
    }
}

// Draws and presents one frame. When neither window size is positive it returns before touching
// the target, and a requested screenshot stays pending for a later frame.
void RenderSystem::Render() {
    _context->MakeCurrent();
    const int vSync = Engine::Exists() ? Engine::Current().GetClock().VSyncCount() : 0;
    if (vSync != _appliedVSync) {
        // The game turns vertical sync off and paces frames itself.
        _context->SetSwapInterval(vSync > 0 ? 1 : 0);
        _appliedVSync = vSync;
    }
    // The target uses drawable pixels while the camera and interface use the window's logical
    // size. On a display with doubled density a 1600x900 window renders at 3200x1800, yet screen
    // positions still run to 1600x900.
    glm::ivec2 size = _window->DrawableSize();
    const glm::ivec2 logical = _window->Size();
    if (size.x <= 0 || size.y <= 0) {
        size = logical;
    }
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    EnsureTarget(size);
    Camera::SetScreenSize(glm::vec2(logical.x > 0 ? logical : size));
    _stats = {};

    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    glViewport(0, 0, size.x, size.y);
    // A clear obeys the scissor test and the write masks, so these are reset first; with depth
    // writes off, the last frame's depth would remain.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Camera* camera = Camera::Main();
    const glm::vec4 clear = camera ? camera->ClearColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Without a main camera the frame is just the black clear and the interface quads.
    if (camera && camera->GetTransform()) {
        const Transform& transform = *camera->GetTransform();
        RenderView view;
        view.View = camera->ViewMatrix();
        view.Projection = camera->ProjectionMatrix();
        view.ViewProjection = view.Projection * view.View;
        view.Position = transform.Position();
        view.Forward = transform.Forward();
        view.Right = transform.Right();
        view.Up = transform.Up();
        view.ScreenSize = Camera::ScreenSize();
        DrawOpaque(*camera, view.ViewProjection);
        DrawTransparentMeshes(view.ViewProjection);
        // The batch is shared by shadows and effects, so it is emptied once, before both.
        _batch.Clear();
        CollectShadows(view);
        for (const EffectRenderer* effect : RenderRegistry::Effects()) {
            effect->AppendGeometry(view, _batch);
        }
        DrawEffects(view);
    }
    Draw2D();
    FinishFrame();
    // The cache is swept only after the frame is presented, once every 600 frames: about ten
    // seconds at 60 frames a second.
    if (++_framesSinceCollect >= COLLECT_INTERVAL) {
        _framesSinceCollect = 0;
        _cache.Collect();
    }
}

// Draws the sub-meshes whose material matches the pass, so a renderer with mixed materials goes
// through here twice, once per pass. The caller must have the lit program in use and the blend,
// depth and cull state set.
void RenderSystem::DrawMesh(const MeshRenderer& renderer, const glm::mat4& viewProjection, bool transparent) {
    const auto& mesh = renderer.GetMesh();
    const GpuCache::GpuMesh& gpu = _cache.Get(mesh);
    const glm::mat4& model = renderer.GetTransform()->LocalToWorld();
    // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2,1,1),
    // the normal (1,1,0) becomes (0.5,1,0), which still meets the stretched surface direction
    // (2,-1,0) at a right angle; the model matrix alone would tilt it.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(_litU.Model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix4fv(_litU.ViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix3fv(_litU.NormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glBindVertexArray(gpu.Vao);
    const size_t count = mesh->SubMeshCount();
    for (size_t i = 0; i < count; ++i) {
        const Material& material = renderer.GetMaterial(i);
        // A material with zero alpha is skipped in both passes, so it hides its sub-mesh even when
        // it is not marked transparent.
        if (material.Transparent != transparent || material.Color.a <= 0.0f) {
            continue;
        }
        const SubMesh sub = mesh->GetSubMesh(i);
        if (sub.IndexCount == 0) {
            continue;
        }
        glUniform4fv(_litU.Color, 1, glm::value_ptr(material.Color));
        glUniform1i(_litU.Emissive, material.Emissive ? 1 : 0);
        // With an index buffer bound the last argument is a byte offset: a FirstIndex of 36
        // becomes 144.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.IndexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.FirstIndex) * sizeof(uint32_t)));
        ++_stats.DrawCalls;
    }
}

// Draws the opaque sub-meshes of visible renderers and, in the same walk, gathers those with
// see-through materials, so culling runs once per renderer for both passes.
void RenderSystem::DrawOpaque(const Camera& camera, const glm::mat4& viewProjection) {
    const Frustum frustum(viewProjection);
    const glm::vec3 eye = camera.GetTransform()->Position();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Opaque faces are drawn from both sides, so one-sided pieces such as planes show from behind
    // as well.
    glDisable(GL_CULL_FACE);
    _lit.Use();
    // The shader uses the direction as it comes, so its length must be 1 here; a zero
    // Light.Direction has no valid result.
    const glm::vec3 light = glm::normalize(Light.Direction);
    glUniform3fv(_litU.LightDirection, 1, glm::value_ptr(light));
    glUniform3fv(_litU.LightColor, 1, glm::value_ptr(Light.Color));
    glUniform3fv(_litU.Sky, 1, glm::value_ptr(Light.SkyAmbient));
    glUniform3fv(_litU.Ground, 1, glm::value_ptr(Light.GroundAmbient));
    _transparent.clear();
    for (const MeshRenderer* renderer : RenderRegistry::MeshRenderers()) {
        if (!renderer->GetMesh() || renderer->GetMesh()->Indices.empty()) {
            continue;
        }
        const Bounds bounds = renderer->WorldBounds();
        if (!frustum.Intersects(bounds)) {
            ++_stats.MeshesCulled;
            continue;
        }
        ++_stats.MeshesDrawn;
        bool anyTransparent = false;
        for (const Material& material : renderer->Materials()) {
            anyTransparent = anyTransparent || material.Transparent;
        }
        if (anyTransparent) {
            // Depth is the distance from the eye to the centre of the world bounds, one value for
            // the whole renderer.
            _transparent.push_back({renderer, glm::distance(eye, bounds.Center())});
        }
        // Called even when every material is see-through; the pass test inside then skips all
        // sub-meshes.
        DrawMesh(*renderer, viewProjection, false);
    }
}

// Blending depends on order, so renderers are drawn far to near. The order is per renderer:
// sub-meshes within one keep their array order. The depth test is still on from DrawOpaque, so
// walls hide what is behind them.
void RenderSystem::DrawTransparentMeshes(const glm::mat4& viewProjection) {
    if (_transparent.empty()) {
        return;
    }
    std::sort(_transparent.begin(), _transparent.end(),
              [](const TransparentMesh& a, const TransparentMesh& b) { return a.Depth > b.Depth; });
    glEnable(GL_BLEND);
    SetBlend(BlendMode::Alpha);
    // With depth writes on, a see-through surface would block anything drawn later behind it, such
    // as the effects.
    glDepthMask(GL_FALSE);
    // Closed see-through shapes would otherwise blend their far side in too.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(FRONT_FACE);
    _lit.Use();
    for (const TransparentMesh& entry : _transparent) {
        DrawMesh(*entry.Renderer, viewProjection, true);
    }
    // Effects and quads may face either way, so culling must not stay on for them.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void RenderSystem::CollectShadows(const RenderView& view) {
    (void)view;
    // One texture serves all shadows, which lets them share a single draw.
    const Texture2D* dot = &EffectTextures::SoftDot();
    bool begun = false;
    for (const BlobShadow* shadow : RenderRegistry::Shadows()) {
        const Transform* transform = shadow->GetTransform();
        if (!transform || shadow->Radius <= 0.0f) {
            continue;
        }
        if (!begun) {
            // The largest depth puts shadows first in DrawEffects' far-to-near order, beneath the
            // effects with a smaller depth. Beginning on the first usable shadow avoids an empty
            // draw when there are none.
            _batch.Begin(dot, BlendMode::Alpha, FLT_MAX);
            begun = true;
        }
        const glm::vec3 p = transform->Position();
        // Lifted slightly, because a quad at exactly the ground's height would flicker against it
        // in the depth test.
        const float y = shadow->GroundHeight + 0.015f;
        const float r = shadow->Radius;
        const glm::vec4 color{0.0f, 0.0f, 0.0f, shadow->Opacity};
        // A flat square of side 2r around the object's x and z; its height and rotation play no
        // part.
        _batch.AddQuad({p.x - r, y, p.z - r}, {p.x + r, y, p.z - r}, {p.x + r, y, p.z + r}, {p.x - r, y, p.z + r},
                       color);
    }
}

// Uploads the whole batch once, then issues its draws far to near. Sorting moves only the draw
// records; the vertices stay where they were appended.
void RenderSystem::DrawEffects(const RenderView& view) {
    auto& draws = _batch.Draws();
    const auto& vertices = _batch.Vertices();
    _stats.EffectVertices = static_cast<int>(vertices.size());
    if (vertices.empty()) {
        return;
    }
    std::sort(draws.begin(), draws.end(), [](const EffectDraw& a, const EffectDraw& b) {
        // std::sort does not keep equal elements in order, so equal depths fall back to the first
        // vertex, which keeps them in the order they were appended.
        return a.Depth != b.Depth ? a.Depth > b.Depth : a.FirstVertex < b.FirstVertex;
    });
    GrowBuffer(_effectVbo, _effectCapacity, vertices.size() * sizeof(EffectVertex));
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
                    vertices.data());
    _effect.Use();
    glUniformMatrix4fv(_effectU.ViewProjection, 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
    glUniform1i(_effectU.Texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_effectVao);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const EffectDraw& draw : draws) {
        if (draw.VertexCount == 0) {
            continue;
        }
        SetBlend(draw.Blend);
        // Depth testing is chosen per draw, so the last one may leave it off; it is switched on
        // again after the loop.
        if (draw.DepthTest) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glUniform1i(_effectU.Clipped, draw.Clipped ? 1 : 0);
        if (draw.Clipped) {
            // The clip rectangle is in logical screen units but the shader compares framebuffer
            // pixels. With a 3200 wide target and a 1600 wide screen the scale is 2, so a clip
            // edge at 100 becomes 200.
            const glm::vec2 scale = glm::vec2(_size) / view.ScreenSize;
            glUniform4f(_effectU.Clip, draw.Clip.Min.x * scale.x, draw.Clip.Min.y * scale.y, draw.Clip.Max.x * scale.x,
                        draw.Clip.Max.y * scale.y);
        }
        glBindTexture(GL_TEXTURE_2D, _cache.Get(draw.Texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.FirstVertex), static_cast<GLsizei>(draw.VertexCount));
        ++_stats.DrawCalls;
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Turns the interface's quads into triangles and draws them over the scene in list order, later
// quads on top.
void RenderSystem::Draw2D() {
    DrawList2D& list = RenderRegistry::ScreenDrawList();
    const auto& quads = list.Quads();
    _stats.Quads2D = static_cast<int>(quads.size());
    if (quads.empty()) {
        return;
    }
    _vertices2D.clear();
    _draws2D.clear();
    const glm::vec4 unclipped{-1e9f, -1e9f, 1e9f, 1e9f};
    for (const Quad2D& quad : quads) {
        // Only neighbouring quads with the same texture merge, because regrouping would change
        // which quad covers which. Textures A, A, B, A make three draws.
        if (_draws2D.empty() || _draws2D.back().Texture != quad.Texture) {
            _draws2D.push_back({static_cast<uint32_t>(_vertices2D.size()), 0, quad.Texture});
        }
        // Quads without clipping get a rectangle far larger than any screen, so both kinds share
        // one shader and one draw.
        const glm::vec4 clip = quad.Clipped ? glm::vec4(quad.Clip.Min, quad.Clip.Max) : unclipped;
        const glm::vec2 uvs[4] = {
            {quad.Uv.x, quad.Uv.y}, {quad.Uv.z, quad.Uv.y}, {quad.Uv.z, quad.Uv.w}, {quad.Uv.x, quad.Uv.w}};
        // Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2, so each
        // quad adds six vertices.
        for (const int corner : {0, 1, 2, 0, 2, 3}) {
            _vertices2D.push_back({quad.Corners[corner], uvs[corner], quad.Color, clip});
        }
        _draws2D.back().Count += 6;
    }
    GrowBuffer(_overlayVbo, _overlayCapacity, _vertices2D.size() * sizeof(Vertex2D));
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_vertices2D.size() * sizeof(Vertex2D)),
                    _vertices2D.data());
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    SetBlend(BlendMode::Alpha);
    _overlay.Use();
    // Dividing by the logical size makes the quads span the whole viewport whatever the target's
    // pixel size.
    glUniform2f(_overlayU.Screen, Camera::ScreenSize().x, Camera::ScreenSize().y);
    glUniform1i(_overlayU.Texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_overlayVao);
    for (const Draw2DCall& draw : _draws2D) {
        glBindTexture(GL_TEXTURE_2D, _cache.Get(draw.Texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.First), static_cast<GLsizei>(draw.Count));
        ++_stats.DrawCalls;
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    // The quads are used up once drawn; without this they would pile up on top of the next
    // frame's.
    list.Clear();
}

void RenderSystem::FinishFrame() {
    // The multisampled scene is resolved at equal size first, since a multisampled blit cannot
    // scale. The screenshot and the copy to the window then both read the resolved image.
    if (_resolveFbo != _sceneFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
        glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (!_screenshotPath.empty()) {
        const std::filesystem::path path = std::move(_screenshotPath);
        // A moved-from path has no guaranteed value, so it is cleared explicitly; otherwise the
        // same request could run again on the next frame.
        _screenshotPath.clear();
        _screenshotOk = ReadPixels(_screenshot) && WritePng(path, _screenshot, _screenshotError);
        if (_screenshotOk) {
            Log::Info("screenshot written to {}", path.string());
        } else {
            Log::Error("screenshot failed: {}", _screenshotError);
        }
    }
    // Bound anew because the resolve leaves the multisampled framebuffer as the read source.
    // Framebuffer 0 is the window.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    _context->Swap();
}

// Only notes the path; the picture is taken near the end of the next frame that Render completes.
// A second request before then replaces the first.
void RenderSystem::RequestScreenshot(std::filesystem::path path) {
    _screenshotPath = std::move(path);
    _screenshotOk = false;
    _screenshotError.clear();
}

// Reads the last finished frame and returns false while no target exists. `out` is reallocated
// only when its size differs, so repeated reads can reuse one image. Rows arrive bottom first, as
// OpenGL orders them.
bool RenderSystem::ReadPixels(Image& out) const {
    if (!_resolveFbo || _size.x <= 0 || _size.y <= 0) {
        return false;
    }
    if (out.Width != _size.x || out.Height != _size.y) {
        out = Image(_size.x, _size.y);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels.data());
    // The frame is opaque on screen whatever blending left in alpha.
    for (size_t i = 3; i < out.Pixels.size(); i += 4) {
        out.Pixels[i] = 255;
    }
    return true;
}

// Hands the new system to the engine and returns a pointer that does not own it. On failure it
// returns null before the engine is touched, so rendering is not switched on.
RenderSystem* AttachRenderSystem(Engine& engine, Window& window, std::string& error) {
    auto system = RenderSystem::Create(window, error);
    if (!system) {
        return nullptr;
    }
    RenderSystem& added = engine.AddSystem(std::move(system));
    engine.SetRendering(true);
    return &added;
}

} // namespace maskfire
