#pragma once

#include "platform/render/DrawList2D.h"
#include "platform/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace maskfire {

// GPU copies of meshes and textures, made on first use and refreshed when the source's
// version changes. Lookups in steady state allocate nothing.
class GpuCache {
public:
    struct GpuMesh {
        std::weak_ptr<const Mesh> Source;
        uint32_t Vao = 0;
        uint32_t Vbo = 0;
        uint32_t Ibo = 0;
        uint32_t Version = 0;
    };

    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    // The GL texture name for `texture`; none gives a white 1x1 texture.
    uint32_t Get(const Texture2D* texture);
    // Drops copies whose source mesh is gone; call now and then, not every frame.
    void Collect();
    size_t MeshCount() const { return _meshes.size(); }

private:
    struct GpuTexture {
        uint32_t Name = 0;
        uint64_t Serial = 0;
        uint32_t Version = 0;
        int Width = 0;
        int Height = 0;
        bool Smooth = true;
    };
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    void Upload(const Texture2D& texture, GpuTexture& gpu);

    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    std::unordered_map<const Texture2D*, GpuTexture> _textures;
    uint32_t _white = 0;
};

} // namespace maskfire
