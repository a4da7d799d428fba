/*
 * Uploads a mesh once into static GPU buffers and records their layout in a vertex array, so that
 * binding the array is all a draw needs. Both draw calls read whichever vertex array is bound at
 * that moment, so Bind has to come first, and again after another mesh was bound.
 */
#include "engine/render/GlMesh.h"

#include "engine/render/PrimitiveMesh.h"

#include <cstddef>
#include <cstdint>

#include <epoxy/gl.h>

namespace qm {

GlMesh::GlMesh(const PrimitiveMesh& mesh) : indexCount(static_cast<int>(mesh.indices.size())) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(2, buffers);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // The index buffer binding belongs to the vertex array, so it is unbound before anyone binds
    // another index buffer and replaces this one.
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(2, buffers);
}

void GlMesh::Bind() const {
    glBindVertexArray(vao);
}

void GlMesh::Draw() const {
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
}

void GlMesh::DrawRange(int first, int count) const {
    // With a buffer bound the last argument is a byte offset: first = 12 starts at byte 24.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint16_t)));
}

}  // namespace qm
