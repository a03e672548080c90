/*
 * Copies a mesh into GL buffers once, at construction, and afterwards draws it from the vertex
 * array alone. The CPU mesh is not kept, so later changes to it do not show. Construction, drawing
 * and destruction need the GL context current.
 */
#include "engine/render/GlMesh.h"

#include <vector>

namespace engine {

GlMesh::GlMesh(const MeshData& mesh) : _indexCount(static_cast<GLsizei>(mesh.Indices.size())) {
    std::vector<float> interleaved;
    interleaved.reserve(mesh.Positions.size() * 6);
    for (std::size_t i = 0; i < mesh.Positions.size(); ++i) {
        const Vector3 p = mesh.Positions[i];
        // Normals are read with the position's index, so there must be at least one per position.
        const Vector3 n = mesh.Normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vertices);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &_indices);
    // The vertex array records this binding, so it has to be bound first and stay bound; Draw then
    // needs only _vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(std::uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    // One vertex takes 24 bytes: the position at offset 0 and the normal at offset 12.
    constexpr GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &_indices);
    glDeleteBuffers(1, &_vertices);
    glDeleteVertexArrays(1, &_vao);
}

void GlMesh::Draw() const {
    glBindVertexArray(_vao);
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine
