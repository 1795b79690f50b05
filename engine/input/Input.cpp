/*
 * Turns a stream of fed input events into per-frame state that game code can poll. The Feed
 * functions queue events and Schedule holds them for a given frame; a hook on the engine's poll
 * phase runs Latch, which clears the last frame's edges, applies the queue and derives a single
 * touch from the primary button. The getters read that shared state, so their answers stay the
 * same between two polls, apart from the quit flag and resets. Input is tied to one engine at a
 * time and starts afresh when that engine is replaced.
 */
#include "engine/input/Input.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

using input_events::Event;

namespace {

// A second tap counts towards tapCount when it begins this soon after the
// previous release and this close to it.
constexpr float kMultiTapSeconds = 0.3f;
constexpr float kMultiTapInches = 0.25f;

// held lasts from press to release; down and up are edges that Latch clears at the next poll.
struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct State {
    std::deque<Event> queue;
    // Keyed by frame. Events for the same frame keep the order in which they were scheduled.
    std::multimap<int, Event> scheduled;

    Vector2 pointer;
    bool buttonHeld = false;
    bool buttonDown = false;
    bool buttonUp = false;
    // Kept apart from pointer because moves queued behind the release can shift pointer within the
    // same frame.
    Vector2 releasePosition;
    Vector2 scrollDelta;
    KeyState secondary;

    bool touchActive = false;
    Touch touch;
    // Far enough in the past that the first press cannot count as a second tap.
    float lastReleaseTime = -1e9f;
    Vector2 lastReleasePosition;
    int lastTapCount = 0;

    std::array<KeyState, kKeyCodeLimit> keys{};
    bool anyKeyDown = false;

    bool multiTouch = false;
    // Not an edge: it stays set until Reset.
    bool quit = false;
};

State& S() {
    static State state;
    return state;
}

// The poll hook lives in one engine; the sentinel it holds expires with that engine.
struct Hook {
    Engine* engine = nullptr;
    int id = 0;
    std::weak_ptr<int> alive;
};

Hook& CurrentHook() {
    static Hook hook;
    return hook;
}

void Latch(int frame);

void EnsureHooked() {
    Hook& hook = CurrentHook();
    Engine* engine = Engine::Current();
    bool alive = !hook.alive.expired();
    // The address alone is not enough, since a new engine may be built where the old one stood;
    // the expired sentinel gives that away.
    if (hook.engine && (!alive || hook.engine != engine)) {
        // A new engine starts from no input: nothing held, nothing queued.
        if (alive) hook.engine->RemoveHook(hook.id);
        hook = Hook{};
        Input::Reset();
    }
    // Without an engine, events simply collect in the queue. The first engine to appear picks them
    // up, because the reset above runs just when an earlier hook is replaced.
    if (!engine || hook.engine) return;
    auto sentinel = std::make_shared<int>(0);
    hook.engine = engine;
    hook.alive = sentinel;
    // After this function returns, the callback holds the sentinel, so the weak pointer expires
    // when the engine drops the callback.
    hook.id = engine->AddHook(Engine::Phase::Poll, [sentinel, engine] { Latch(engine->framesRun()); });
}

bool ValidKey(KeyCode key) {
    // Zero is refused along with negative codes and those past the end, so the result can index
    // the key array.
    int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeLimit;
}

// Applies queued events in order. An event that would undo an edge this frame
// already has (a release after a press, a second press of a key) waits, with
// everything after it, for the next frame.
void ApplyQueue(State& s) {
    // These flags live for one call, which allows one edge per button and per key each frame.
    bool buttonEdge = false;
    bool secondaryEdge = false;
    std::array<bool, kKeyCodeLimit> keyEdge{};
    while (!s.queue.empty()) {
        // A copy, so an event that has to wait keeps its original position and reads the pointer
        // again on the next frame.
        Event e = s.queue.front();
        if ((e.kind == Event::Kind::Button || e.kind == Event::Kind::SecondaryButton) && e.atPointer) e.position = s.pointer;
        switch (e.kind) {
            case Event::Kind::Move:
                s.pointer = e.position;
                break;
            case Event::Kind::Button:
                // A repeated press or release makes no edge but still moves the pointer.
                if (e.down != s.buttonHeld) {
                    // Returning without the pop leaves the event at the front. Press, release,
                    // press fed together thus show as down, up and down on three successive
                    // frames.
                    if (buttonEdge) return;
                    buttonEdge = true;
                    s.buttonHeld = e.down;
                    (e.down ? s.buttonDown : s.buttonUp) = true;
                    if (!e.down) s.releasePosition = e.position;
                }
                s.pointer = e.position;
                break;
            case Event::Kind::Wheel:
                // For a wheel event, position carries the scroll amount; several in one frame add
                // up.
                s.scrollDelta += e.position;
                break;
            case Event::Kind::SecondaryButton:
                if (e.down != s.secondary.held) {
                    if (secondaryEdge) return;
                    secondaryEdge = true;
                    s.secondary.held = e.down;
                    (e.down ? s.secondary.down : s.secondary.up) = true;
                }
                s.pointer = e.position;
                break;
            case Event::Kind::Key: {
                // Leaving the switch discards the event, while the return below keeps it for
                // later. An invalid key would otherwise block the queue.
                if (!ValidKey(e.key)) break;
                int k = static_cast<int>(e.key);
                KeyState& key = s.keys[k];
                if (e.down == key.held) break;
                if (keyEdge[k]) return;
                keyEdge[k] = true;
                key.held = e.down;
                (e.down ? key.down : key.up) = true;
                // Set by keys alone; the mouse buttons do not count here.
                if (e.down) s.anyKeyDown = true;
                break;
            }
        }
        s.queue.pop_front();
    }
}

int NextTapCount(const State& s, float now) {
    float dpi = Screen::dpi() > 0 ? Screen::dpi() : Screen::kDefaultDpi;
    // At 160 dpi the radius is 40. After a release at 10.0 s with count 1, a press at 10.2 s and
    // 30 away gives 2; at 10.5 s it gives 1 again.
    float radius = kMultiTapInches * dpi;
    bool close = (s.pointer - s.lastReleasePosition).SqrMagnitude() <= radius * radius;
    return now - s.lastReleaseTime <= kMultiTapSeconds && close ? s.lastTapCount + 1 : 1;
}

void UpdateTouch(State& s) {
    float now = Time::unscaledTime();
    // Saved before the branches overwrite it, as the deltas are measured from last frame's
    // position.
    Vector2 previous = s.touch.position;
    // ApplyQueue lets one button edge through per frame, so a press and a release do not compete
    // here.
    if (s.buttonDown) {
        s.touch = Touch{0, s.pointer, {0, 0}, 0, TouchPhase::Began, NextTapCount(s, now)};
        s.touchActive = true;
    } else if (s.buttonUp && s.touchActive) {
        // touchActive stays set, so the ended touch can be read for this frame. The next poll
        // either begins a new touch or falls through to the last branch.
        s.touch.phase = TouchPhase::Ended;
        s.touch.position = s.releasePosition;
        s.touch.deltaPosition = s.releasePosition - previous;
        s.touch.deltaTime = Time::unscaledDeltaTime();
        s.lastReleaseTime = now;
        s.lastReleasePosition = s.releasePosition;
        // Remembered for NextTapCount, so a quick third tap counts on from the second.
        s.lastTapCount = s.touch.tapCount;
    } else if (s.buttonHeld && s.touchActive) {
        s.touch.position = s.pointer;
        s.touch.deltaPosition = s.pointer - previous;
        s.touch.deltaTime = Time::unscaledDeltaTime();
        s.touch.phase = s.touch.deltaPosition == Vector2{0, 0} ? TouchPhase::Stationary : TouchPhase::Moved;
    } else {
        s.touchActive = false;
    }
}

void Latch(int frame) {
    State& s = S();
    // Frames already past are included: an event scheduled for frame 5 is delivered at frame 7 if
    // no poll came between. Due events go behind those already queued.
    for (auto it = s.scheduled.begin(); it != s.scheduled.end() && it->first <= frame;) {
        s.queue.push_back(it->second);
        it = s.scheduled.erase(it);
    }
    // Edges must be cleared before the queue is applied, and the touch updated after it, since
    // UpdateTouch reads the new edges.
    s.buttonDown = s.buttonUp = false;
    s.scrollDelta = {0, 0};
    s.secondary.down = s.secondary.up = false;
    s.anyKeyDown = false;
    for (auto& k : s.keys) k.down = k.up = false;
    ApplyQueue(s);
    UpdateTouch(s);
}

Event ButtonEvent(Event::Kind kind, bool down, float x, float y) {
    Event e;
    e.kind = kind;
    e.down = down;
    e.position = {x, y};
    return e;
}

void Enqueue(const Event& e) {
    // Comes before the push, because hooking to a replacement engine resets the state and would
    // wipe the new event.
    EnsureHooked();
    S().queue.push_back(e);
}

}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "Canceled";
}

int Input::touchCount() {
    EnsureHooked();
    return S().touchActive ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    // touchCount is at most 1, so index 0 is the single valid one. Other indexes log an error and
    // yield a default touch.
    if (index < 0 || index >= touchCount()) {
        Log::Error("Input.GetTouch: no touch at index " + std::to_string(index));
        return Touch{};
    }
    return S().touch;
}

bool Input::multiTouchEnabled() {
    EnsureHooked();
    return S().multiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    EnsureHooked();
    S().multiTouch = enabled;
}

bool Input::GetMouseButton(int button) {
    EnsureHooked();
    // Button 0 is the primary and 1 the secondary; other numbers report false.
    return button == 0 ? S().buttonHeld : button == 1 && S().secondary.held;
}

bool Input::GetMouseButtonDown(int button) {
    EnsureHooked();
    return button == 0 ? S().buttonDown : button == 1 && S().secondary.down;
}

bool Input::GetMouseButtonUp(int button) {
    EnsureHooked();
    return button == 0 ? S().buttonUp : button == 1 && S().secondary.up;
}

Vector3 Input::mousePosition() {
    EnsureHooked();
    return {S().pointer.x, S().pointer.y, 0};
}

Vector2 Input::mouseScrollDelta() {
    EnsureHooked();
    return S().scrollDelta;
}

bool Input::GetKey(KeyCode key) {
    EnsureHooked();
    return ValidKey(key) && S().keys[static_cast<int>(key)].held;
}

bool Input::GetKeyDown(KeyCode key) {
    EnsureHooked();
    return ValidKey(key) && S().keys[static_cast<int>(key)].down;
}

bool Input::GetKeyUp(KeyCode key) {
    EnsureHooked();
    return ValidKey(key) && S().keys[static_cast<int>(key)].up;
}

bool Input::anyKey() {
    EnsureHooked();
    for (const auto& k : S().keys)
        if (k.held) return true;
    return false;
}

bool Input::anyKeyDown() {
    EnsureHooked();
    return S().anyKeyDown;
}

void Input::FeedMouseButton(bool down, float x, float y) { Enqueue(ButtonEvent(Event::Kind::Button, down, x, y)); }

void Input::FeedSecondaryMouseButton(bool down, float x, float y) {
    Enqueue(ButtonEvent(Event::Kind::SecondaryButton, down, x, y));
}

void Input::FeedMouseMove(float x, float y) {
    Event e;
    e.kind = Event::Kind::Move;
    e.position = {x, y};
    Enqueue(e);
}

void Input::FeedMouseWheel(float x, float y) {
    Event e;
    e.kind = Event::Kind::Wheel;
    e.position = {x, y};
    Enqueue(e);
}

void Input::FeedKey(KeyCode key, bool down) {
    Event e;
    e.kind = Event::Kind::Key;
    e.key = key;
    e.down = down;
    Enqueue(e);
}

void Input::FeedQuit() {
    EnsureHooked();
    // Skips the queue, so quitRequested sees it at once without waiting for a poll.
    S().quit = true;
}

bool Input::quitRequested() {
    EnsureHooked();
    return S().quit;
}

// Drops queued and scheduled events and the multi-touch setting too, but leaves the engine hook in
// place.
void Input::Reset() { S() = State{}; }

namespace input_events {

int CurrentFrame() { return Engine::Current() ? Engine::Current()->framesRun() : 0; }

void Schedule(int frame, const Event& event) {
    // Hooked first for the same reason as in Enqueue: a reset would also empty scheduled.
    EnsureHooked();
    S().scheduled.emplace(frame, event);
}

void ClearScheduled() { S().scheduled.clear(); }

}  // namespace input_events

}  // namespace engine
