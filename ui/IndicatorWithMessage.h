#pragma once
// The busy overlay: a dark screen-wide panel with a message, shown while the screen
// manager locks input with its curtain flag, together with the platform's activity
// indicator. Made on first use as the object "__IndicatorWithMessage__", kept
// across scene-file loads.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class IndicatorWithMessage : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "__IndicatorWithMessage__";

    std::string text;

    static void Show(const std::string& message);
    static void Hide();
    // The indicator's object, made when missing.
    static IndicatorWithMessage* Instance();
    static bool IsActivityIndicatorOn() { return activityIndicatorOn; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<IndicatorWithMessage>& t) { t.Field("text", &IndicatorWithMessage::text); }

private:
    static inline bool activityIndicatorOn = false;
    int overlayId = 0;
};
