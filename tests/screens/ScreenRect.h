#pragma once
// Where things are drawn on the screen, as a test compares them on a screenshot: in
// pixels from the top-left corner, through the camera that draws each object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "framework/Scene.h"

namespace screens_test {

struct ScreenRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    bool Overlaps(const ScreenRect& o) const {
        return !IsEmpty() && !o.IsEmpty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Contains(const ScreenRect& o) const {
        return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
    }
    ScreenRect Union(const ScreenRect& o) const {
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
};

inline std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
    return out << "[" << r.left << ", " << r.top << " .. " << r.right << ", " << r.bottom << "]";
}

inline bool SameRect(const ScreenRect& a, const ScreenRect& b, float tolerance = 0.5f) {
    return std::fabs(a.left - b.left) <= tolerance && std::fabs(a.top - b.top) <= tolerance &&
           std::fabs(a.right - b.right) <= tolerance && std::fabs(a.bottom - b.bottom) <= tolerance;
}

// What one renderer covers on the screen.
inline ScreenRect OnScreen(const engine::Renderer* r) {
    engine::Camera* camera = r ? Scene::FindCameraForObject(r->gameObject()) : nullptr;
    if (!camera) return {};
    const engine::Bounds b = r->bounds();
    const engine::Vector3 p = camera->WorldToScreenPoint(b.min()), q = camera->WorldToScreenPoint(b.max());
    const float h = static_cast<float>(engine::render::Graphics::height());
    return {std::min(p.x, q.x), h - std::max(p.y, q.y), std::max(p.x, q.x), h - std::min(p.y, q.y)};
}

// What an object's own renderer covers, or with its children everything shown of it.
inline ScreenRect OnScreen(engine::GameObject* g, bool withChildren = false) {
    if (!g) return {};
    if (!withChildren) return OnScreen(g->GetComponent<engine::Renderer>());
    ScreenRect all;
    for (engine::Renderer* r : g->GetComponentsInChildren<engine::Renderer>())
        if (r->enabled() && r->color.a > 0) all = all.Union(OnScreen(r));
    return all;
}

// An object by its path from a root of the scene, shown or hidden.
inline engine::GameObject* Find(const std::string& path) {
    const auto slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

// Pixels of two frames inside a rectangle that differ by more than a trace.
inline int Differing(const engine::Image& a, const engine::Image& b, const ScreenRect& r) {
    int n = 0;
    for (int y = static_cast<int>(std::ceil(r.top)); y < static_cast<int>(r.bottom); ++y)
        for (int x = static_cast<int>(std::ceil(r.left)); x < static_cast<int>(r.right); ++x) {
            const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.03f) ++n;
        }
    return n;
}

// The frame just drawn, kept as PNG in PELLOQUIN_SHOT_DIR (or the temporary folder).
inline std::shared_ptr<engine::Image> Capture(const std::string& name) {
    auto frame = engine::render::Graphics::CaptureFrame();
    const char* env = std::getenv("PELLOQUIN_SHOT_DIR");
    const std::filesystem::path dir =
        env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path() / "pelloquin-shots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(engine::render::Graphics::SaveScreenshot((dir / (name + ".png")).string())) << name;
    return frame;
}

}  // namespace screens_test
