#pragma once
// The root of a tree of UI elements and how it reaches the screen: as an overlay
// over every camera (world units are screen pixels), in front of a camera filling
// its view, or as a plain rectangle in the world. Nested canvases take the mode of
// their root. Overlay canvases draw after every camera, higher sortingOrder on top;
// the other kinds are drawn by their camera like any renderer.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Camera;
namespace render {
class RenderBackend;
}
}  // namespace engine

namespace engine::ui {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    Canvas() : Behaviour(Registry::Canvas) {}

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera of a camera canvas (and the event camera of a world canvas).
    Ref<Camera> worldCamera;
    // How far in front of its camera a camera canvas stands.
    float planeDistance = 100;
    int sortingOrder = 0;

    // No canvas above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The mode the tree draws in: the root's, with a camera canvas lacking its camera
    // shown as an overlay.
    RenderMode EffectiveMode() const;
    // The camera the canvas is seen through; none for an overlay.
    Camera* EventCamera() const;
    // Screen pixels (from the bottom-left) of a world point of this canvas's tree.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Whether a renderer of this tree is drawn when camera draws.
    bool DrawsWith(const Camera& camera) const;
    // The UI elements of the tree in drawing order (active objects only).
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    // A root screen-space canvas places and sizes its own rectangle.
    bool DrivesItsRect() const;
    void PlaceRoot(RectTransform& rect) const;

    // Every enabled root canvas on an active object of the current world.
    static std::vector<Canvas*> RootCanvases();
    // The camera the overlay pass draws overlay canvases with (not in the scene).
    static const Camera& OverlayCamera();

    void OnEnable() override;
    void OnDisable() override;

    // Engine only: lays out every root canvas's tree, once a frame before drawing.
    static void LayOutAll();

    std::string renderModeName() const;
    void SetRenderModeName(const std::string& name);
    static void Reflect(TypeBuilder<Canvas>& t);

private:
    void DrawOverlay(render::RenderBackend& target);
    int overlayId = 0;
};

}  // namespace engine::ui
