#pragma once
// The busy overlay: a screen-wide dark panel with a message on an engine-UI overlay
// canvas, shown while the screen manager locks input with a message, together with
// the platform's activity indicator. Made in code on first use as the object
// "__IndicatorWithMessage__" ("Panel", and its "Text"), kept across scene-file loads.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

class IndicatorWithMessage : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "__IndicatorWithMessage__";

    // The label that shows the message.
    engine::Ref<engine::ui::Text> message;

    // Shows the overlay with the message and starts the activity indicator.
    static void Show(const std::string& message);
    // Stops the activity indicator and hides the overlay.
    static void Hide();
    // Makes the overlay when there is none.
    static void Initialize();
    // The overlay, made when missing.
    static IndicatorWithMessage* Instance();
    static bool IsActivityIndicatorOn() { return activityIndicatorOn; }

    std::string Text() const;
    void SetText(const std::string& text);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<IndicatorWithMessage>& t) {
        t.Field("message", &IndicatorWithMessage::message);
    }

private:
    void BuildContent();

    static inline bool activityIndicatorOn = false;
};
