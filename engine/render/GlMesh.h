#pragma once

namespace qm {

struct PrimitiveMesh;

// A mesh's vertices (position, normal) and indices on the GPU, ready to draw.
class GlMesh {
public:
    explicit GlMesh(const PrimitiveMesh& mesh);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Bind() const;
    // Draws the whole mesh; Bind first.
    void Draw() const;
    // Draws `count` indices from `first` on (a box's face is 6 from 6 * face).
    void DrawRange(int first, int count) const;

private:
    unsigned vao = 0;
    unsigned buffers[2] = {0, 0};
    int indexCount = 0;
};

}  // namespace qm
