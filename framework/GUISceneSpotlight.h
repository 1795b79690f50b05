#pragma once
// The iris of the spotlight transitions: a copy of the template "Spotlight" whose
// plane hides the view except through a shaped opening ("spot"), drawn by its own
// camera in front of the game's cameras. Show closes the opening, Hide opens it
// until the screen is clear. All state is static; the copy goes with its scene
// file and is rebuilt on the next use.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "framework/Singleton.h"

namespace engine {
class Camera;
class Mesh;
}  // namespace engine

class GUISceneSpotlight : public SingletonComponent<GUISceneSpotlight> {
public:
    static constexpr const char* kSpotlightTag = "spotlightTransition";

    // Closes the opening over sec seconds; mode picks its shape (see ChooseOpening).
    static void Show(float sec, const std::string& mode);
    // Opens it over sec seconds, then hides the iris.
    static void Hide(float sec, const std::string& mode);

    static void SInit();
    static void UpdateScale();
    // The iris camera's view in world units (width, height).
    static engine::Vector2 GetScreenSize();
    static void Completed();
    static std::shared_ptr<engine::Mesh> GetStarMesh();
    static std::shared_ptr<engine::Mesh> GetCircleMesh();
    static std::shared_ptr<engine::Mesh> GetHexagonMesh();
    // The opening of the "Custom" mode, made from "transition/spotImg" on first use.
    static engine::GameObject* GetCustomSpot();

    // The iris as built (null before the first use): its root and children, and the scale
    // at which the opening covers the whole view.
    static engine::GameObject* Root() { return _spotlight.get(); }
    static engine::GameObject* Plane() { return _plane.get(); }
    static engine::GameObject* Spot() { return _spot.get(); }
    static engine::Camera* Cam() { return _cam.get(); }
    static float Amount() { return amount; }

    static void Reflect(engine::TypeBuilder<GUISceneSpotlight>&) {}

private:
    static void ChooseOpening(const std::string& mode);
    static void SetSpotMesh(std::shared_ptr<engine::Mesh> mesh);

    static inline engine::Ref<engine::GameObject> _spotlight, _plane, _spot, _spotImg;
    static inline engine::Ref<engine::Camera> _cam;
    static inline float amount = 0;
};

// The iris's plane: the camera's view in its colour except through the openings,
// the meshes held by the active objects under the same root (or under `openings`
// when it is set, so that a veil of one screen takes no holes from another).
class SpotlightVeil : public engine::Renderer {
public:
    engine::Ref<engine::GameObject> openings;

    engine::Bounds bounds() const override;
    void Render(const engine::render::DrawContext& context) override;

    static void Reflect(engine::TypeBuilder<SpotlightVeil>& t) { t.Field("openings", &SpotlightVeil::openings); }
};
