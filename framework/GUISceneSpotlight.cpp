/*
 * Covers the view with a veil that has a mesh-shaped opening and animates only that opening's
 * scale. Show shrinks it from the full amount to the scale it had, and Hide grows it to the full
 * amount, after which Completed switches the spotlight off. The objects come from the Spotlight
 * template on first use and are shared by later calls. SpotlightVeil does the drawing: it gathers
 * the opening meshes in world space and passes them on as one mask.
 */
#include "framework/GUISceneSpotlight.h"

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/res/Resources.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/SceneObjectExt.h"

using Zorvane::Diagnostics::Debugger;
using namespace engine;

ENGINE_REGISTER(GUISceneSpotlight, engine::Behaviour, "GUISceneSpotlight")
ENGINE_REGISTER(SpotlightVeil, engine::Renderer, "SpotlightVeil")

namespace {

// A fan around the centre (vertex 0): outline point i (1..n) is (0, radius(i), 0)
// turned clockwise by (i - 1) steps of 360 / n degrees.
template <typename Radius>
std::shared_ptr<Mesh> FanMesh(const char* name, int points, Radius radius) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->vertices.push_back({0, 0, 0});
    const float step = 360.0f / static_cast<float>(points);
    for (int i = 1; i <= points; ++i) {
        // Negative, so the outline runs clockwise from the top. With 6 points the step is 60
        // degrees and point 2 lies at about (0.87, 0.5).
        const float turn = static_cast<float>(i - 1) * -step * Deg2Rad;
        const float r = radius(i);
        // (0, r) turned by `turn` counter-clockwise.
        mesh->vertices.push_back({-r * std::sin(turn), r * std::cos(turn), 0});
    }
    for (int i = 1; i < points; ++i) mesh->triangles.insert(mesh->triangles.end(), {0, i, i + 1});
    // Closes the fan from the last point back to the first; the loop above stops one triangle
    // short.
    mesh->triangles.insert(mesh->triangles.end(), {0, points, 1});
    return mesh;
}

GameObject* ChildNamed(GameObject* root, const char* name) {
    Transform* child = root->transform()->Find(name);
    return child ? child->gameObject() : nullptr;
}

}  // namespace

void GUISceneSpotlight::SInit() {
    // Set up once. While the template can't be loaded this stays empty, so the next Show or Hide
    // tries again.
    if (_spotlight) return;
    GameObject* original = Resources::LoadTemplate("Spotlight");
    if (!original) {
        Debugger::LogError("Can't found spotlight template - Spotlight");
        return;
    }
    GameObject* root = Instantiate(original);
    root->SetName(kSpotlightTag);
    _spotlight = root;
    _plane = ChildNamed(root, "plane");
    _spot = ChildNamed(root, "spot");
    GameObject* cam = ChildNamed(root, "cam");
    _cam = cam ? cam->GetComponent<Camera>() : nullptr;
    _spotImg = nullptr;
    root->transform()->SetLocalPosition({0, 0, -150});
    // Has to follow the camera lookup, since the view size is measured through it.
    UpdateScale();
}

Vector2 GUISceneSpotlight::GetScreenSize() {
    Camera* cam = _cam.get();
    Debugger::Assert(cam != nullptr);
    if (!cam) return {};
    // Opposite corners of the view on the near plane; their difference is its width and height in
    // world units.
    const Vector3 lowerLeft = cam->ViewportToWorldPoint({0, 0, cam->nearClipPlane});
    const Vector3 upperRight = cam->ViewportToWorldPoint({1, 1, cam->nearClipPlane});
    return {upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

void GUISceneSpotlight::UpdateScale() {
    const Vector2 size = GetScreenSize();
    // Twice the view's diagonal: a 6 by 8 view gives 20. The generated meshes have a radius of 1,
    // so even the star's inner points, at half of that, come out at 10, beyond the 5 from centre
    // to corner.
    amount = 2 * std::sqrt(size.x * size.x + size.y * size.y);
    if (_plane) _plane->transform()->SetLocalScale({size.x, size.y, 0.1f});
}

void GUISceneSpotlight::SetSpotMesh(std::shared_ptr<Mesh> mesh) {
    // The custom spot may have come without a mesh of its own.
    if (auto* filter = Zorvane::SceneObjectExt::GetOrCreateComponent<MeshFilter>(_spot.get()))
        filter->mesh = std::move(mesh);
}

void GUISceneSpotlight::ChooseOpening(const std::string& mode) {
    if (!_spot) return;
    // A name that matches none of these leaves the current opening as it is.
    if (mode == "StarSpotlight") {
        SetSpotMesh(GetStarMesh());
    } else if (mode == "Spotlight") {
        SetSpotMesh(GetCircleMesh());
    } else if (mode == "HexagonSpotlight") {
        SetSpotMesh(GetHexagonMesh());
        // Half of the 60 degree step, which turns a flat side to the top instead of a corner.
        _spot->transform()->SetLocalEulerAngles({0, 0, 30});
    } else if (mode == "Custom") {
        // Without the custom spot the current opening stays rather than none at all.
        if (GameObject* custom = GetCustomSpot()) _spot = custom;
    }
}

void GUISceneSpotlight::Show(float sec, const std::string& mode) {
    SInit();
    if (!_spotlight) return;
    // Needed after a finished Hide, which leaves the whole spotlight inactive.
    _spotlight->SetActive(true);
    ChooseOpening(mode);
    if (!_spot) return;
    Transform* spot = _spot->transform();
    // Taking over from an opening still growing.
    Tween::KillTarget(spot);
    // Must be read before the scale is overwritten below. After a finished Hide it is zero, so the
    // opening closes entirely.
    const Vector3 closed = spot->localScale();
    // Set at once, so that the frame drawn before the tween's first step is still open.
    spot->SetLocalScale({amount, amount, 1});
    Tween::Scale(spot, closed, sec);
}

void GUISceneSpotlight::Hide(float sec, const std::string& mode) {
    SInit();
    ChooseOpening(mode);
    if (!_spot) return;
    Transform* spot = _spot->transform();
    Tween::KillTarget(spot);
    // Starts slowly and speeds up. The spotlight has to stay active until the growth ends, so
    // switching it off is left to the completion callback.
    Tween::Scale(spot, {amount, amount, 1}, sec).SetEase(Ease::InQuad).OnComplete(&GUISceneSpotlight::Completed);
}

void GUISceneSpotlight::Completed() {
    if (_spotlight) _spotlight->SetActive(false);
    // This zero is the scale the next Show shrinks to.
    if (_spot) _spot->transform()->SetLocalScale({0, 0, 0});
}

std::shared_ptr<Mesh> GUISceneSpotlight::GetCircleMesh() {
    return FanMesh("Circle Mesh", 30, [](int) { return 1.0f; });
}

std::shared_ptr<Mesh> GUISceneSpotlight::GetHexagonMesh() {
    return FanMesh("Hexagon Mesh", 6, [](int) { return 1.0f; });
}

std::shared_ptr<Mesh> GUISceneSpotlight::GetStarMesh() {
    // Odd points are the tips and even ones the notches at half the radius: five tips, 72 degrees
    // apart, the first pointing up.
    return FanMesh("Star Mesh", 10, [](int i) { return i % 2 == 1 ? 1.0f : 0.5f; });
}

GameObject* GUISceneSpotlight::GetCustomSpot() {
    // Made on first use and then reused. As a child of the spotlight it is switched on and off
    // together with it.
    if (!_spotImg) {
        if (GameObject* original = Resources::LoadTemplate("transition/spotImg")) {
            GameObject* spot = Instantiate(original, _spotlight ? _spotlight->transform() : nullptr);
            spot->SetName(original->name());
            spot->transform()->SetLocalPosition({0, 0, 5});
            _spotImg = spot;
        }
    }
    // A failed assertion only logs, so the caller still has to handle a null result.
    Debugger::Assert(_spotImg.get() != nullptr, "Not Find Resource \"transition/spotImg\"");
    return _spotImg.get();
}

Bounds SpotlightVeil::bounds() const {
    const Vector3 s = transform()->lossyScale();
    // Flat, with the object's world scale taken as its width and height.
    return Bounds(transform()->position(), {s.x, s.y, 0});
}

void SpotlightVeil::Render(const render::DrawContext& context) {
    // Spares the gathering of meshes when the backend draws no pixels.
    if (!context.backend().drawsPixels()) return;
    // The openings in world space, so that openings of several objects cut one veil.
    std::vector<Vector3> points;
    std::vector<int> triangles;
    // With no openings object set, the whole hierarchy this veil belongs to is searched.
    GameObject* root = openings ? openings.get() : transform()->root()->gameObject();
    for (MeshFilter* filter : root->GetComponentsInChildren<MeshFilter>()) {
        // The veil's own mesh is left out, or it would count as an opening in itself.
        if (filter->gameObject() == gameObject() || !filter->mesh || !filter->mesh->IsValid()) continue;
        const Matrix4 m = filter->transform()->localToWorldMatrix();
        // Taken before this mesh's vertices are added, to shift its indices past the earlier ones:
        // after a circle of 31 vertices, triangle 0, 1, 2 becomes 31, 32, 33.
        const int base = static_cast<int>(points.size());
        for (const Vector3& v : filter->mesh->vertices) points.push_back(m.MultiplyPoint(v));
        for (int i : filter->mesh->triangles) triangles.push_back(base + i);
    }
    // The points are already in world space, hence the identity matrix.
    context.DrawMask(color, Matrix4::Identity(), points.data(), static_cast<int>(points.size()), triangles.data(),
                     static_cast<int>(triangles.size()));
}
