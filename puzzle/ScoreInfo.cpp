/*
 * Keeps the score of a puzzle and turns each shot's pop and drop points into streak bonuses.
 * InitComboScore clears the shot's points, the Add methods fill them, and the two Set methods then
 * move the streaks and return a bonus, which the caller has to add itself.
 */
#include "puzzle/ScoreInfo.h"

#include <algorithm>
#include <limits>

#include "board/BubbleHandler.h"

void ScoreInfo::InitComboScore() {
    popScore = 0;
    dropScore = 0;
    popComboPositions.clear();
    dropComboPositions.clear();
    matchBubbles.clear();
}

// A shot without pop points resets the streak to -1. The first popping shot reaches 0 and pays
// nothing; with the default table a second one worth 300 pays 300 x 1, a third 300 x 2.
std::int32_t ScoreInfo::SetPopCombo() {
    if (popScore <= 0)
        popCombo = -1;
    else if (popCombo < boosterComboCount)
        ++popCombo;
    // The streaks are public fields; a level written from outside still indexes inside the table.
    if (popScore >= 1 && popCombo >= 1)
        return Saturate(std::int64_t{popScore} * popComboMultiple[std::min(popCombo, boosterComboCount)]);
    return 0;
}

// A shot that pops but drops nothing keeps the streak and pays 0. From -1, a first drop worth 500
// pays 500 x 2.
std::int32_t ScoreInfo::SetDropCombo() {
    if (popScore >= 1 && dropScore >= 1) {
        if (dropCombo < maxDropCombo) ++dropCombo;
    } else if (popScore <= 0) {
        dropCombo = -1;
    }
    if (dropScore >= 1 && dropCombo >= 0)
        return Saturate(std::int64_t{dropScore} * dropComboMultiple[std::min(dropCombo, maxDropCombo)]);
    return 0;
}

std::int32_t ScoreInfo::Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The sum is formed in 64 bits before clamping: 2147483000 + 1000 gives 2147483647.
void ScoreInfo::AddScore(std::int64_t points) { score = Saturate(score + points); }
void ScoreInfo::AddPopScore(std::int64_t points) { popScore = Saturate(popScore + points); }
void ScoreInfo::AddDropScore(std::int64_t points) { dropScore = Saturate(dropScore + points); }

bool ScoreInfo::HasMatchBubble(const BubbleHandler* piece) const {
    return std::any_of(matchBubbles.begin(), matchBubbles.end(),
                       [piece](const engine::Ref<BubbleHandler>& m) { return m.get() == piece; });
}

bool ScoreInfo::AddMatchBubble(BubbleHandler* piece) {
    if (!piece || HasMatchBubble(piece)) return false;
    matchBubbles.emplace_back(piece);
    return true;
}

void ScoreInfo::RemoveMatchBubble(const BubbleHandler* piece) {
    auto it = std::find_if(matchBubbles.begin(), matchBubbles.end(),
                           [piece](const engine::Ref<BubbleHandler>& m) { return m.get() == piece; });
    if (it != matchBubbles.end()) matchBubbles.erase(it);
}

std::int32_t ScoreInfo::StarsFor(std::int32_t score, const std::vector<int>& starScore) {
    std::int32_t stars = 0;
    for (std::size_t i = 0; i < starScore.size() && i < 3; ++i) {
        // Stops at the first unset or unreached threshold: 500 against {100, 200, 0} gives 2.
        if (starScore[i] <= 0 || score < starScore[i]) break;
        stars = static_cast<std::int32_t>(i + 1);
    }
    return stars;
}

engine::Vector3 ScoreInfo::GetComboPosition(const std::vector<engine::Vector3>& positions) {
    float minX = 999, maxX = -999, minY = 999;
    for (const auto& p : positions) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
    }
    return {(minX + maxX) / 2, minY - 1.5f, 0};
}
