#pragma once
// The score record of one puzzle: the running score, stars, the pop and drop combo
// streaks with their multipliers, the per-shot scores and positions, and the pops
// still outstanding. The combo rules live here so that every caller applies them alike.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

class BubbleHandler;

class ScoreInfo {
public:
    static constexpr int boosterComboCount = 7;  // cap of the pop streak
    static constexpr int maxDropCombo = 2;

    std::array<std::int32_t, 11> popComboMultiple{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::array<std::int32_t, 3> dropComboMultiple{2, 4, 6};
    std::int32_t score = 0;
    std::int32_t star = 0;
    std::int32_t popCombo = -1;
    std::int32_t boosterPopCombo = -1;
    std::int32_t dropCombo = -1;
    std::int32_t dropCount = 0;
    std::int32_t popScore = 0;
    std::int32_t dropScore = 0;
    std::vector<engine::Vector3> popComboPositions;
    std::vector<engine::Vector3> dropComboPositions;
    std::vector<engine::Ref<BubbleHandler>> matchBubbles;

    ScoreInfo() = default;

    // Clears the per-shot part when a shot parks; score, streaks and dropCount stay.
    void InitComboScore();
    // Advances the pop streak and answers the bonus due now (0 when none); the bonus is
    // computed here, not when the text shows, so a shot parked meanwhile cannot zero it.
    std::int32_t SetPopCombo();
    // Advances the drop streak after the drop filled dropScore; answers the bonus due.
    std::int32_t SetDropCombo();
    // Adds points, saturating instead of overflowing.
    void AddScore(std::int64_t points);
    void AddPopScore(std::int64_t points);
    void AddDropScore(std::int64_t points);

    bool HasMatchBubble(const BubbleHandler* piece) const;
    // False when it was already outstanding.
    bool AddMatchBubble(BubbleHandler* piece);
    void RemoveMatchBubble(const BubbleHandler* piece);

    // Stars (0..3) reached by a score against ascending thresholds; absent or zero
    // thresholds give no star for that step rather than a free one.
    static std::int32_t StarsFor(std::int32_t score, const std::vector<int>& starScore);
    // Midpoint of the extreme x, 1.5 below the lowest y; (0, 997.5, 0) for no positions.
    static engine::Vector3 GetComboPosition(const std::vector<engine::Vector3>& positions);

    static std::int32_t Saturate(std::int64_t value);
};
