#pragma once
// The bonus of a pop or drop combo: the points and a word of praise, floating up from
// above the counted bubbles.
#include <array>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Routine.h"
#include "framework/ZVRecycler.h"

class BubbleComboScoreHandler : public ZVRecycler {
public:
    static const std::array<std::string, 6> praiseWords;

    engine::Ref<engine::TextMesh> text;

    void SetData(const std::string& message);
    // The float, rising half a unit and coming 3 units nearer the viewer.
    void DoDataExchange();

    // "{bonus}\n{word}", the word drawn from the praise words.
    static std::string ComboText(int bonus);

    // The combo text of the controller: after returnTime seconds (0: the next frame) shows
    // the bonus under parent, centred over the counted pieces' positions and 55 units
    // nearer the viewer.
    static engine::Routine CoComboAnimation(float returnTime, engine::Transform* parent,
                                            std::vector<engine::Vector3> positions, int bonus);

    static void Reflect(engine::TypeBuilder<BubbleComboScoreHandler>& t);
};
