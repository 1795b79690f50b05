/*
 * Builds a text of cell digits from the press, drag and release events of InputManager and looks
 * it up in the map on release. A press on a spot starts the text, drags extend it, and a release
 * on a spot runs the action registered under exactly that text. PatternIndex turns positions into
 * cells for all three steps.
 */
#include "framework/InputPatternManager.h"

#include <cmath>

#include "framework/Debugger.h"
#include "framework/InputManager.h"

ENGINE_REGISTER(InputPatternManager, engine::Behaviour, "InputPatternManager")

using Zorvane::Diagnostics::Debugger;

void InputPatternManager::Reflect(engine::TypeBuilder<InputPatternManager>& t) {
    t.Field("viewCamera", &InputPatternManager::viewCamera);
}

void InputPatternManager::RegisterPattern(const std::string& pattern, const Action& callback) {
    Debugger::Assert(!pattern.empty());
    Debugger::Assert(callback && *callback);
    if (pattern.empty() || !callback || !*callback) return;
    // emplace leaves an existing entry untouched.
    Instance()->map.emplace(pattern, callback);
}

void InputPatternManager::UnRegisterPattern(const std::string& pattern, const Action& callback) {
    Debugger::Assert(!pattern.empty());
    Debugger::Assert(callback && *callback);
    if (pattern.empty() || !callback || !*callback) return;
    auto& patterns = Instance()->map;
    auto found = patterns.find(pattern);
    // Compares the pointers, so a second action made from the same function does not match.
    if (found != patterns.end() && found->second == callback) patterns.erase(found);
}

int InputPatternManager::PatternIndex(engine::Vector3 mousePosition) const {
    const engine::Camera* camera = viewCamera.get();
    if (!camera) return -1;
    // The offset is taken along the world axes, so the grid fits a camera that is not rotated.
    const engine::Vector3 p = camera->ScreenToWorldPoint(mousePosition) - camera->transform()->position();
    const float w = camera->orthographicSize * camera->aspect();
    const float h = camera->orthographicSize;
    const int c = p.x < -w / 3 ? -1 : (p.x < w / 3 ? 0 : 1);
    const int r = p.y < -h / 3 ? -1 : (p.y < h / 3 ? 0 : 1);
    const float dx = p.x - c * 2 * w / 3;
    const float dy = p.y - r * 2 * h / 3;
    // Spots are circles round the cell centres, with gaps between them that belong to no cell.
    // With w 6 and h 3, the point (4.2, -2) has c 1 and r -1; it lies 0.2 from the centre (4, -2),
    // within the radius 0.9, and gives 1 - 3 + 5 = 3.
    if (std::sqrt(dx * dx + dy * dy) < (w + h) / 10) return c + 3 * r + 5;
    return -1;
}

void InputPatternManager::OnMouseDown(engine::Vector3 mousePosition) {
    // A press in a gap stores -1, which makes the drags and the release that follow do nothing.
    patternIndex = PatternIndex(mousePosition);
    if (patternIndex >= 0) pattern = std::to_string(patternIndex);
}

void InputPatternManager::OnMouseDrag(engine::Vector3 mousePosition) {
    if (patternIndex < 0) return;
    const int i = PatternIndex(mousePosition);
    // Staying in a cell adds nothing, but coming back does: 1, 2, 1 gives "121". Gaps leave the
    // last cell as it is.
    if (i >= 0 && i != patternIndex) {
        patternIndex = i;
        pattern += std::to_string(i);
    }
}

void InputPatternManager::OnMouseUp(engine::Vector3 mousePosition) {
    if (patternIndex < 0 || PatternIndex(mousePosition) < 0) return;
    auto found = map.find(pattern);
    if (found != map.end() && found->second && *found->second) (*found->second)();
}

void InputPatternManager::Start() {
    if (!viewCamera) viewCamera = engine::Camera::main();
    // The ids are kept because OnDestroy needs them to remove these handlers, which capture this.
    downId = InputManager::onMouseDown.Add([this](engine::Vector3 p) { OnMouseDown(p); });
    dragId = InputManager::onMouseDrag.Add([this](engine::Vector3 p) { OnMouseDrag(p); });
    upId = InputManager::onMouseUp.Add([this](engine::Vector3 p) { OnMouseUp(p); });
}

// The events outlive this component; it must not be called once it is gone.
void InputPatternManager::OnDestroy() {
    InputManager::onMouseDown.Remove(downId);
    InputManager::onMouseDrag.Remove(dragId);
    InputManager::onMouseUp.Remove(upId);
}
