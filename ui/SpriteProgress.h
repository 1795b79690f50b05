#pragma once
// Cuts the mesh of its object once to a value between min and max: every quad keeps its
// lower (landscape) or left (portrait) edge and is shortened toward the other one, and so
// are its texture coordinates. The mesh is taken as it is on the first frame; later
// changes of value need an explicit Commit().
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"

namespace engine {
class Mesh;
}

class SpriteProgress : public engine::Behaviour {
public:
    enum class Style { eLANDSCAPE = 0, ePORTRATE = 1 };

    Style eStyle = Style::eLANDSCAPE;
    float min = 0;
    float max = 10;
    float value = 10;
    // The sprite is stored rotated in its atlas: its u and v swap roles.
    bool flipTextureY = false;

    // Cuts the mesh to the current value; nothing before the first frame, without a mesh
    // or when min equals max.
    void Commit();

    void Start() override;

    static void Reflect(engine::TypeBuilder<SpriteProgress>& t);

private:
    // The object's own copy of the mesh and the geometry it had when taken.
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
};
