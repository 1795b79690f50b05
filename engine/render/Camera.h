#pragma once
// An orthographic view of the world onto a rectangle of the screen. Cameras draw in
// ascending depth; each sees the layers of its culling mask between its clip planes.
// Screen points are pixels from the bottom-left corner; viewport points run 0..1
// over the camera's rectangle; z is the distance in front of the camera.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

template <typename T>
class TypeBuilder;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
public:
    bool orthographic = true;  // the only projection drawn; kept for checks that ask
    float orthographicSize = 5;  // half the view's height in world units
    float depth = 0;
    int cullingMask = -1;  // bit n: layer n is drawn
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};  // normalized viewport

    Camera() : Behaviour(Registry::Camera) {}

    // The enabled camera on an active object tagged "MainCamera"; null when none.
    static Camera* main();
    // Enabled cameras on active objects, in drawing order (depth, then tree order).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    Rect pixelRect() const;
    // The viewport on a target of width x height pixels (the screen's for pixelRect).
    Rect PixelRectOn(int width, int height) const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    // True when the object's layer is in the culling mask.
    bool Sees(int layer) const { return Sees(layer, cullingMask); }
    static bool Sees(int layer, int mask) { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u); }

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane at the screen point, straight ahead.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    Vector3 forward() const;
    // World to the camera's own axes (x right, y up, z ahead), scale ignored.
    Matrix4 worldToCameraMatrix() const;
    // World to screen pixels (z stays the distance ahead).
    Matrix4 worldToScreenMatrix() const;
    // World to the pixels of the viewport view on a target.
    Matrix4 WorldToPixelsMatrix(Rect view) const;

    std::string clearFlagsName() const;
    void SetClearFlagsName(const std::string& name);

    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace engine
