#pragma once
// The points of one pop, floating up from where the piece was and fading out.
#include <string>

#include "engine/math/Math.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "framework/ZVRecycler.h"

class BubbleScoreHandler : public ZVRecycler {
public:
    engine::Ref<engine::TextMesh> text;
    engine::Sequence seq;  // the running float or quest-point fade; empty when none runs

    void SetData(const std::string& message);
    // The float: white text grows, settles, rises half a unit and fades; destroyed after 0.6 s.
    void DoDataExchange();
    // A number in the given colour at 1.2 times its size, fading for one second before
    // it goes back to the pool. A format that does not take the number shows it plainly.
    void ShowQuestPoint(int point, const std::string& format, engine::Color color);
    // A label taken off the screen is not reused: it goes with its sequence.
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<BubbleScoreHandler>& t);

private:
    void StopSequence();
};
