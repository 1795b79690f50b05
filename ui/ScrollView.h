#pragma once
// A list of world objects dragged by touch that always rests on one item, known by
// its index. The finger drags the items' common root along the line from the current
// item to its neighbour; passing the neighbour steps the index on; on release the list
// glides back to the current item or, dragged far enough, on to the neighbour, taking
// the square root of the distance in seconds (over bounceBackSpeed). Listeners hear
// when a drag begins, when the list starts to move or its index changes, and when it
// comes to rest, by callbacks and by messages by name to targetObject.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
}

class ScrollView : public engine::Behaviour {
public:
    using Listener = std::function<void(ScrollView*)>;

    engine::Ref<engine::Camera> viewCamera;  // the main camera when empty
    bool haveExpendSlot = false;             // rest 2 units lower
    engine::Ref<engine::GameObject> itemRoot;
    std::vector<engine::Ref<engine::GameObject>> items;
    float margin = 0;  // dead zone of a drag, world units
    bool marginLock = true;
    float scrollSensitivity = 1;
    float bounceBackSpeed = 1;
    float bounceBackRate = 0.25f;
    engine::Vector2 defaultDirection{1, 0};  // the drag axis when the index can't change
    engine::Ref<engine::GameObject> targetObject;
    std::string messageScrollBegin, messageScroll, messageScrollEnd;
    Listener onScrollBegin, onScroll, onScrollEnd;
    int currentIndex = 0;
    int targetIndex = 0;

    // Rests on an item: at once (time <= 0) or gliding over time seconds.
    void SetScrollIndex(int index, float time);
    int GetScrollIndex() const { return currentIndex; }
    void ScrollEnd();

    void OnMouseButtonDown();
    void OnMouseButtonPress();
    void OnMouseButtonUp();

    void Awake() override;
    void Start() override { SetScrollIndex(currentIndex, 0); }
    void Update() override;

    static void Reflect(engine::TypeBuilder<ScrollView>& t);

private:
    void Notify(const std::string& message, const Listener& listener);
    void ScrollBegin() { Notify(messageScrollBegin, onScrollBegin); }
    void Scroll() { Notify(messageScroll, onScroll); }
    bool PointerHitsView(engine::Vector3& world) const;
    engine::Vector3 ItemLocal(int index) const;

    engine::Vector3 initPosition, rootPosition, downPosition, currentPosition;
    bool buttonDown = false;
};
