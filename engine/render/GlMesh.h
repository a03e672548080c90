#pragma once
// A mesh uploaded to the GL: positions and normals interleaved in one buffer, 32-bit indices, and
// the vertex array that binds them (attribute 0 position, 1 normal).

#include "engine/render/GlApi.h"

#include "engine/render/MeshData.h"

namespace engine {

class GlMesh {
public:
    explicit GlMesh(const MeshData& mesh);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// Draws every triangle with the program in use.
    void Draw() const;

private:
    GLuint _vao = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
    GLsizei _indexCount = 0;
};

}  // namespace engine
