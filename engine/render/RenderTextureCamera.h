#pragma once
// A camera that draws only on demand, into an off-screen target of its own size, and
// hands back what it drew as a picture (a texture for a mesh or a sprite). The camera
// on its object is switched off when the object is created, so frames don't draw it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace engine {

template <typename T>
class TypeBuilder;
class Camera;

class RenderTextureCamera : public Behaviour {
public:
    bool useFullScreen = false;  // the target takes the screen's size
    int width = 256;
    int height = 256;
    bool useMipMap = false;  // kept for scene data; pictures have no mip levels

    // One drawing of the camera into a new picture of width x height.
    std::shared_ptr<Image> BuildTexture2D();
    // The same, into texture (a new one when it is missing or of another size).
    void BuildTexture2D(std::shared_ptr<Image>& texture);
    // Draws the camera with nothing but its clear colour; hands nothing back.
    void Clear();

    void Awake() override;

    static void Reflect(TypeBuilder<RenderTextureCamera>& t);

private:
    std::shared_ptr<Image> Render(int cullingMask) const;
};

}  // namespace engine
