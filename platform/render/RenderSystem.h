#pragma once

#include "platform/core/Engine.h"
#include "platform/render/EffectBatch.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Image.h"

#include <glm/vec3.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace maskfire {

class Camera;
class MeshRenderer;
class Window;

struct LightSettings {
    glm::vec3 Direction{0.35f, -1.0f, 0.55f}; // the way the light travels
    glm::vec3 Color{1.0f, 0.96f, 0.9f};
    glm::vec3 SkyAmbient{0.42f, 0.45f, 0.52f};
    glm::vec3 GroundAmbient{0.22f, 0.2f, 0.2f};
};

struct RenderStats {
    int MeshesDrawn = 0;
    int MeshesCulled = 0;
    int DrawCalls = 0;
    int EffectVertices = 0;
    int Quads2D = 0;
};

// Draws the frame into an offscreen target: the lit scene from the main camera, blob shadows,
// see-through meshes and effects back to front, then the frame's interface quads on top; then
// shows it in the window. Exists only in windowed and offscreen runs.
class RenderSystem : public EngineSystem {
public:
    // Makes the GL context for `window`; none with `error` filled when there is none to have.
    static std::unique_ptr<RenderSystem> Create(Window& window, std::string& error);
    ~RenderSystem() override;

    void Render() override;

    LightSettings Light;
    // Multisampling of the frame (0 or 1: none). Read when the target is (re)made. Offscreen
    // and software-rasterized runs start at 0.
    int Samples = 4;
    // The current GL context draws on the CPU (llvmpipe and the like).
    static bool SoftwareRasterizer();

    // Writes the next drawn frame to `path` as a PNG (after the interface is drawn).
    void RequestScreenshot(std::filesystem::path path);
    bool ScreenshotPending() const { return !_screenshotPath.empty(); }
    // True once the last requested screenshot has been written; false and the error after a failure.
    bool LastScreenshotOk() const { return _screenshotOk; }
    const std::string& LastScreenshotError() const { return _screenshotError; }

    // The last drawn frame's pixels (row 0 at the bottom).
    bool ReadPixels(Image& out) const;
    glm::ivec2 FrameSize() const { return _size; }
    const RenderStats& Stats() const { return _stats; }
    GlContext& Context() { return *_context; }

private:
    RenderSystem(std::unique_ptr<GlContext> context, Window& window);
    bool Init(std::string& error);
    void EnsureTarget(glm::ivec2 size);
    void DrawOpaque(const Camera& camera, const glm::mat4& viewProjection);
    void DrawTransparentMeshes(const glm::mat4& viewProjection);
    void CollectShadows(const RenderView& view);
    void DrawEffects(const RenderView& view);
    void Draw2D();
    void DrawMesh(const MeshRenderer& renderer, const glm::mat4& viewProjection, bool transparent);
    void FinishFrame();

    struct TransparentMesh {
        const MeshRenderer* Renderer = nullptr;
        float Depth = 0.0f;
    };
    struct Vertex2D {
        glm::vec2 Position;
        glm::vec2 Uv;
        glm::vec4 Color;
        glm::vec4 Clip;
    };
    struct Draw2DCall {
        uint32_t First = 0;
        uint32_t Count = 0;
        const Texture2D* Texture = nullptr;
    };

    std::unique_ptr<GlContext> _context;
    Window* _window;
    GlProgram _lit;
    GlProgram _effect;
    GlProgram _overlay;
    GpuCache _cache;
    glm::ivec2 _size{0, 0};
    uint32_t _sceneFbo = 0, _sceneColor = 0, _sceneDepth = 0;
    uint32_t _resolveFbo = 0, _resolveColor = 0;
    int _targetSamples = -1;
    uint32_t _effectVao = 0, _effectVbo = 0;
    size_t _effectCapacity = 0;
    uint32_t _overlayVao = 0, _overlayVbo = 0;
    size_t _overlayCapacity = 0;

    struct LitUniforms {
        int Model, ViewProjection, NormalMatrix, Color, Emissive, LightDirection, LightColor, Sky, Ground;
    } _litU{};
    struct EffectUniforms {
        int ViewProjection, Texture, Clip, Clipped;
    } _effectU{};
    struct OverlayUniforms {
        int Screen, Texture;
    } _overlayU{};

    std::vector<TransparentMesh> _transparent;
    EffectBatch _batch;
    std::vector<Vertex2D> _vertices2D;
    std::vector<Draw2DCall> _draws2D;
    RenderStats _stats;
    int64_t _framesSinceCollect = 0;
    int _appliedVSync = -1;

    std::filesystem::path _screenshotPath;
    Image _screenshot;
    bool _screenshotOk = false;
    std::string _screenshotError;
};

// Adds a RenderSystem for `window` to `engine` and turns rendering on. None with `error`
// filled when no GL context can be had (the run then stays headless). The window must outlive
// the engine.
RenderSystem* AttachRenderSystem(Engine& engine, Window& window, std::string& error);

} // namespace maskfire
