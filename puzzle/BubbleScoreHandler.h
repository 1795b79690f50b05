#pragma once
// The points of one pop, floating up from where the piece was and fading out.
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "framework/ZVRecycler.h"

class BubbleScoreHandler : public ZVRecycler {
public:
    engine::Ref<engine::TextMesh> text;

    void SetData(const std::string& message);
    // The float: grow, settle, rise half a unit and fade; the object is destroyed after 0.6 s.
    void DoDataExchange();
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<BubbleScoreHandler>& t);

private:
    engine::TweenId seqId;
    bool hasSequence = false;
};
