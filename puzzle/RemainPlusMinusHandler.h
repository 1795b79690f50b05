#pragma once
// A change of the remaining moves shown over the launcher: "+ n" in green, "- n" in red.
#include <string>

#include "engine/render/TextMesh.h"
#include "framework/ZVRecycler.h"

class RemainPlusMinusHandler : public ZVRecycler {
public:
    engine::Ref<engine::TextMesh> text;

    void SetData(int count);
    void DoDataExchange();
    // A label taken off the screen is not reused.
    void OnDisable() override;

    static std::string TextFor(int count);
    static engine::Color ColorFor(int count);

    static void Reflect(engine::TypeBuilder<RemainPlusMinusHandler>& t);
};
