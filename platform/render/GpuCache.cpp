/*
 * Mirrors meshes and textures in GL objects, keyed by the address of their source. Get finds or
 * creates the entry, compares what the last upload recorded with the source, and uploads again if
 * they differ. Meshes are also watched through weak pointers, which lets Collect free copies whose
 * source is gone, while texture copies stay until the cache is destroyed. Calls that reach GL, the
 * destructor's included, need the owning context to be current.
 */
#include "platform/render/GpuCache.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace maskfire {

GpuCache::~GpuCache() {
    for (auto& [source, gpu] : _meshes) {
        glDeleteVertexArrays(1, &gpu.Vao);
        glDeleteBuffers(1, &gpu.Vbo);
        glDeleteBuffers(1, &gpu.Ibo);
    }
    for (auto& [source, gpu] : _textures) {
        glDeleteTextures(1, &gpu.Name);
    }
    if (_white) {
        glDeleteTextures(1, &_white);
    }
}

// `mesh` must not be null. The returned reference survives later insertions, since unordered_map
// does not move its elements, but not a Collect that erases the entry.
const GpuCache::GpuMesh& GpuCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    auto found = _meshes.find(mesh.get());
    if (found == _meshes.end()) {
        GpuMesh gpu;
        glGenVertexArrays(1, &gpu.Vao);
        glGenBuffers(1, &gpu.Vbo);
        glGenBuffers(1, &gpu.Ibo);
        // A weak pointer, so the cache does not keep the mesh alive.
        gpu.Source = mesh;
        Upload(*mesh, gpu);
        // Stored after the upload, so the copy in the map already carries the uploaded version.
        found = _meshes.emplace(mesh.get(), gpu).first;
        return found->second;
    }
    GpuMesh& gpu = found->second;
    // A new mesh at the address of a freed one, or an edited mesh, needs a fresh upload.
    if (gpu.Source.lock() != mesh || gpu.Version != mesh->Version) {
        gpu.Source = mesh;
        Upload(*mesh, gpu);
    }
    return gpu;
}

// Refills the existing buffers, so the names in `gpu` stay the same across uploads.
void GpuCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    glBindVertexArray(gpu.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices.size() * sizeof(MeshVertex)),
                 mesh.Vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must happen while gpu.Vao is bound; drawing
    // then needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    // Locations 0, 1 and 2 carry position, normal and colour; vertex shaders drawing these meshes
    // must declare the same ones.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, Color)));
    // Unbound so that a later element buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    gpu.Version = mesh.Version;
}

// Binds a texture only as a side effect of uploading, so the caller must bind the returned name
// before drawing.
uint32_t GpuCache::Get(const Texture2D* texture) {
    if (!texture || texture->Pixels.Empty()) {
        if (!_white) {
            const uint8_t white[4] = {255, 255, 255, 255};
            glGenTextures(1, &_white);
            glBindTexture(GL_TEXTURE_2D, _white);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
            // The default minifying filter expects mipmaps; with level 0 alone the texture would
            // be incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        return _white;
    }
    auto found = _textures.find(texture);
    if (found == _textures.end()) {
        GpuTexture gpu;
        glGenTextures(1, &gpu.Name);
        found = _textures.emplace(texture, gpu).first;
        Upload(*texture, found->second);
    } else if (found->second.Serial != texture->Serial || found->second.Version != texture->Version ||
               found->second.Width != texture->Pixels.Width || found->second.Height != texture->Pixels.Height ||
               found->second.Smooth != texture->Smooth) {
        Upload(*texture, found->second);
    }
    return found->second.Name;
}

void GpuCache::Upload(const Texture2D& texture, GpuTexture& gpu) {
    glBindTexture(GL_TEXTURE_2D, gpu.Name);
    // Rows are tightly packed, so no row padding is assumed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Pixels.Width, texture.Pixels.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels.Pixels.data());
    const GLint filter = texture.Smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Records everything Get compares; a field left out here would cause an upload on each call.
    gpu.Serial = texture.Serial;
    gpu.Version = texture.Version;
    gpu.Width = texture.Pixels.Width;
    gpu.Height = texture.Pixels.Height;
    gpu.Smooth = texture.Smooth;
}

// Erases while iterating through erase_if, deleting the GL objects first because the entry holds
// their only names.
void GpuCache::Collect() {
    std::erase_if(_meshes, [](auto& entry) {
        if (entry.second.Source.expired()) {
            glDeleteVertexArrays(1, &entry.second.Vao);
            glDeleteBuffers(1, &entry.second.Vbo);
            glDeleteBuffers(1, &entry.second.Ibo);
            return true;
        }
        return false;
    });
}

} // namespace maskfire
