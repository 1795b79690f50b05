#pragma once
// Geometry made by code: vertices with optional uvs and colours, and triangles as
// index triples. Shared by handle; a MeshFilter holds one for its MeshRenderer.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh {
public:
    std::string name;              // for logs and tools; drawing ignores it
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;       // one per vertex, or empty
    std::vector<Color> colors;     // one per vertex, or empty (white)
    std::vector<int> triangles;    // three indices a triangle

    // Empties the geometry; the name stays.
    void Clear() {
        vertices.clear();
        uv.clear();
        colors.clear();
        triangles.clear();
    }
    // Local bounds of the vertices.
    Bounds bounds() const { return Bounds::Around(vertices.begin(), vertices.end()); }
    // Triangles whose indices all lie among the vertices (a broken mesh draws nothing).
    bool IsValid() const;
};

}  // namespace engine
