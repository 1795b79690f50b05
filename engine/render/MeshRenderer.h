#pragma once
// MeshFilter holds a mesh on an object; MeshRenderer draws it, textured by a sprite
// or an image, tinted. With mask set, it draws the opposite: the camera's view in its
// colour everywhere except where the mesh lies (a veil with a hole).
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCollection.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;

    // The mesh, made empty on first call when there is none.
    Mesh& EnsureMesh() {
        if (!mesh) mesh = std::make_shared<Mesh>();
        return *mesh;
    }

    static void Reflect(TypeBuilder<MeshFilter>& t);
};

class MeshRenderer : public Renderer {
public:
    std::string sprite;  // texture from a sprite collection; empty for plain colours
    std::string collection;
    bool mask = false;
    // A texture made by code; used before the sprite when set.
    std::shared_ptr<Image> texture;

    Bounds bounds() const override;
    void Render(const render::DrawContext& context) override;

    static void Reflect(TypeBuilder<MeshRenderer>& t);

private:
    const Mesh* CurrentMesh() const;
};

}  // namespace engine
