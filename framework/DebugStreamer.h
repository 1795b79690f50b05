/*
 * Splits the work between DebugStreamer, which keeps the history and the settings, and
 * DebugStreamerText, which holds just what is to be drawn. Posting means assigning the static
 * message, so callers need no instance; a streamer finds the change by comparing it with its own
 * copy in Update. The anchor and offset are watched the same way and may be changed while it runs.
 */
#pragma once
// Shows the last few posted messages as text on the screen, newest at the bottom.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/render/Font.h"

// The screen-space text element of the streamer: drawn in the overlay pass at a
// viewport position (0..1) with a pixel offset.
class DebugStreamerText : public engine::Behaviour {
public:
    // Nothing is drawn while this is empty.
    std::string text;
    engine::Vector2 viewportPosition{0, 0};
    engine::TextAnchor anchor = engine::TextAnchor::LowerLeft;
    engine::TextAlignment alignment = engine::TextAlignment::Left;
    engine::Vector2 pixelOffset{0, 0};
    float pixelSize = 14;
    engine::Color color{1, 1, 1, 1};

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<DebugStreamerText>&) {}

private:
    int overlayId = 0;
};

class DebugStreamer : public engine::Behaviour {
public:
    // Shared by all streamers and never cleared by them.
    static inline std::string message;

    bool showLineMovement = false;
    engine::TextAnchor anchorAt = engine::TextAnchor::LowerLeft;
    // Applied when a new message arrives, so a lower number doesn't shorten the text on screen
    // until then.
    int numberOfLines = 5;
    int pixelOffset = 5;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void SetPosition();

    const std::string& displayText() const { return shown; }
    const std::vector<std::string>& history() const { return messageHistory; }

    static void Reflect(engine::TypeBuilder<DebugStreamer>& t) {
        // The anchor is stored by name and the other settings as plain values.
        t.Field("showLineMovement", &DebugStreamer::showLineMovement)
            .Property(
                "anchorAt", [](const DebugStreamer& d) { return std::string(engine::TextAnchorName(d.anchorAt)); },
                [](DebugStreamer& d, const std::string& name) {
                    if (!engine::ParseTextAnchor(name, d.anchorAt)) engine::Log::Error("Unknown text anchor - " + name);
                })
            .Field("numberOfLines", &DebugStreamer::numberOfLines)
            .Field("pixelOffset", &DebugStreamer::pixelOffset);
    }

private:
    engine::Ref<engine::GameObject> guiObj;
    engine::Ref<DebugStreamerText> guiTxt;
    // The settings last passed to SetPosition and the message last taken; a difference from the
    // public fields is what triggers work in Update.
    engine::TextAnchor _anchorAt = engine::TextAnchor::LowerLeft;
    float _pixelOffset = 5;
    std::string _message;
    std::vector<std::string> messageHistory;  // newest first
    int messageHistoryLength = 0;
    std::string shown;
    int patternIndex = 0;
    static constexpr const char* pattern[4] = {"-", "\\", "|", "/"};
};
