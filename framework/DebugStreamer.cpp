/*
 * Checks the posted message once per frame and, when it has changed, puts it at the front of a
 * bounded history, rebuilds the joined text and hands it to a text element on an object of its
 * own. That element draws through an overlay entry it holds while enabled. Awake creates and
 * places it, Update places it again when the anchor or offset changes, and OnDisable destroys it.
 */
#include "framework/DebugStreamer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Overlay.h"

ENGINE_REGISTER(DebugStreamerText, engine::Behaviour, "DebugStreamerText")
ENGINE_REGISTER(DebugStreamer, engine::Behaviour, "DebugStreamer")

using engine::TextAlignment;
using engine::TextAnchor;

void DebugStreamerText::OnEnable() {
    overlayId = engine::Overlay::Add(
        -900,
        [this](engine::OverlayCanvas& canvas) {
            if (text.empty()) return;
            // With a viewport x of 1, a width of 800 and an offset of -5, the anchor point lies at
            // 795.
            engine::Vector2 at{viewportPosition.x * canvas.width() + pixelOffset.x,
                               viewportPosition.y * canvas.height() + pixelOffset.y};
            canvas.DrawText(text, at, pixelSize, color, anchor, alignment);
        },
        this);
}

void DebugStreamerText::OnDisable() {
    // Zero stands for having no entry, so a second call removes nothing.
    if (overlayId) engine::Overlay::Remove(overlayId);
    overlayId = 0;
}

void DebugStreamer::Awake() {
    auto* obj = new engine::GameObject("Debug Streamer");
    // The drawing uses only the viewport position and pixel offset, so this scale doesn't affect
    // the text.
    obj->transform()->SetLocalScale({0, 0, 1});
    guiObj = obj;
    guiTxt = obj->AddComponent<DebugStreamerText>();
    // The copies start equal to the settings, so the first Update sees no change. A message posted
    // before this point counts as already seen.
    _anchorAt = anchorAt;
    _pixelOffset = static_cast<float>(pixelOffset);
    _message = message;
    SetPosition();
}

void DebugStreamer::SetPosition() {
    DebugStreamerText* t = guiTxt.get();
    if (!t) return;
    const float p = static_cast<float>(pixelOffset);
    struct Row {
        TextAnchor anchor;
        engine::Vector2 position;
        TextAlignment alignment;
        engine::Vector2 offset;
    };
    // The offsets point inward from the edge or corner, and the centre row has none. A pixelOffset
    // of 5 at UpperRight becomes (-5, -5).
    static const Row table[] = {
        {TextAnchor::UpperLeft, {0, 1}, TextAlignment::Left, {1, -1}},
        {TextAnchor::UpperCenter, {0.5f, 1}, TextAlignment::Center, {0, -1}},
        {TextAnchor::UpperRight, {1, 1}, TextAlignment::Right, {-1, -1}},
        {TextAnchor::MiddleLeft, {0, 0.5f}, TextAlignment::Left, {1, 0}},
        {TextAnchor::MiddleCenter, {0.5f, 0.5f}, TextAlignment::Center, {0, 0}},
        {TextAnchor::MiddleRight, {1, 0.5f}, TextAlignment::Right, {-1, 0}},
        {TextAnchor::LowerLeft, {0, 0}, TextAlignment::Left, {1, 1}},
        {TextAnchor::LowerCenter, {0.5f, 0}, TextAlignment::Center, {0, 1}},
        {TextAnchor::LowerRight, {1, 0}, TextAlignment::Right, {-1, 1}},
    };
    for (const Row& row : table)
        if (row.anchor == anchorAt) {
            t->viewportPosition = row.position;
            t->anchor = anchorAt;
            t->alignment = row.alignment;
            t->pixelOffset = {row.offset.x * p, row.offset.y * p};
        }
}

void DebugStreamer::Update() {
    if (anchorAt != _anchorAt || static_cast<float>(pixelOffset) != _pixelOffset) {
        _anchorAt = anchorAt;
        _pixelOffset = static_cast<float>(pixelOffset);
        SetPosition();
    }
    // The same text posted twice in a row is taken once, and of several messages posted between
    // two updates only the last is seen.
    if (message == _message) return;
    _message = message;
    messageHistory.insert(messageHistory.begin(),
                          showLineMovement ? message + "\t" + pattern[patternIndex] : message);
    // Advances with every new message, even while the moving mark isn't shown.
    patternIndex = (patternIndex + 1) % 4;
    while (static_cast<int>(messageHistory.size()) > numberOfLines) messageHistory.pop_back();
    messageHistoryLength = static_cast<int>(messageHistory.size());
    shown.clear();
    // The history is newest first, so it is walked backwards: a, b and c posted in turn are stored
    // as c, b, a and shown as a, b, c from the top.
    for (auto it = messageHistory.rbegin(); it != messageHistory.rend(); ++it) {
        if (!shown.empty()) shown += "\n";
        shown += *it;
    }
    if (auto* t = guiTxt.get()) t->text = shown;
}

void DebugStreamer::OnDisable() {
    if (auto* g = guiObj.get()) engine::DestroyImmediate(g);
    guiObj.reset();
    guiTxt.reset();
}
