#pragma once
// A message card pinned in front of a camera: a dimmed backdrop that fades in, a
// circle that spins while it shows, and a line of text. The three objects come
// from the scene data.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
}

class MessageBlock : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> circle;
    engine::Ref<engine::GameObject> message;  // carries a TextMesh
    engine::Ref<engine::GameObject> plane;    // full-screen backdrop with a renderer
    float fadeTarget = 0.5f;

    void Show(engine::Camera* camera);
    // The backdrop fades out, then the block goes inactive.
    void Hide();
    void SetPlaneColor(engine::Color color);
    void UpdateScale(engine::Camera* camera);
    // The camera's view in world units: (width, height, 1).
    static engine::Vector3 GetCameraScale(const engine::Camera* camera);

    std::string Text() const;
    void Text(const std::string& value);

    static void Reflect(engine::TypeBuilder<MessageBlock>& t);
};
