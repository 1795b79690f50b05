#pragma once
// Recognises gestures drawn through a 3 x 3 grid of hot spots over a camera's
// view, like a phone's unlock pattern. Cells are numbered 1 2 3 along the bottom
// row, 4 5 6 across the middle and 7 8 9 along the top; each registered pattern
// (a text of cell digits) runs its action when it is drawn and released on a spot.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "framework/Singleton.h"

class InputPatternManager : public SingletonComponent<InputPatternManager> {
public:
    // An action with an identity, so that the one registered can be told apart
    // when it is removed again.
    using Action = std::shared_ptr<const std::function<void()>>;
    static Action MakeAction(std::function<void()> fn) {
        return std::make_shared<const std::function<void()>>(std::move(fn));
    }

    engine::Ref<engine::Camera> viewCamera;  // the main camera when none is set
    int patternIndex = -1;                   // the last cell reached; -1 outside a gesture
    std::string pattern;                     // the cells reached so far
    std::map<std::string, Action> map;

    // A pattern already registered keeps its first action.
    static void RegisterPattern(const std::string& pattern, const Action& callback);
    // Removes the pattern only when it is registered with this very action.
    static void UnRegisterPattern(const std::string& pattern, const Action& callback);

    // The cell (1 to 9) whose hot spot holds the screen position, or -1.
    int PatternIndex(engine::Vector3 mousePosition) const;

    void OnMouseDown(engine::Vector3 mousePosition);
    void OnMouseDrag(engine::Vector3 mousePosition);
    void OnMouseUp(engine::Vector3 mousePosition);

    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<InputPatternManager>& t);

private:
    int downId = 0, dragId = 0, upId = 0;
};
