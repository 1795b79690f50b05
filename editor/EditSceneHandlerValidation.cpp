// What a level must satisfy before it is saved or played, and the star-score tools.
#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/BubbleColor.h"
#include "board/BubbleScore.h"
#include "board/BubbleType.h"
#include "data/JsonMembers.h"
#include "editor/EditLevelConditions.h"
#include "editor/EditSceneHandler.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "framework/Platform.h"

namespace fs = std::filesystem;

namespace {

// The same code the palette stores for its random brushes; it must stay equal to the 99 used
// there, or BoardColors would count those pieces as coloured.
constexpr int kRandomColor = 99;
constexpr const char* kStarTableResource = "editor/StarScoreTable";

// The callback ignores the answer, so a notice only informs: the caller records the failure in its
// own flag.
void Notice(const std::string& title, const std::string& message) {
    Zorvane::Platform::SystemAlert(title, message, "확인", "", [](bool) {});
}

// The colours a board shows, in order of first appearance: one-colour codes, the
// higher half of a two-colour code, ducks and ghosts; random codes add nothing.
std::vector<int> BoardColors(const Data::Level& level) {
    // A vector with a linear search, not a set, because first-appearance order also decides the
    // order of the notices in IsValidLevel.
    std::vector<int> colors;
    auto add = [&](int c) {
        if (std::find(colors.begin(), colors.end(), c) == colors.end()) colors.push_back(c);
    };
    for (const auto& b : level.bubbles) {
        // Has to come before the division below, which would turn 99 into colour 9.
        if (b.c == kRandomColor) continue;
        // Codes up to 9 are one colour. A larger code holds two digits and only the tens digit
        // counts: 25 adds colour 2, and the 5 is not recorded.
        if (b.t == static_cast<int>(BubbleType::Normal)) add(b.c <= 9 ? b.c : b.c / 10);
        else if (b.t == static_cast<int>(BubbleType::RubberDuck) || b.t == static_cast<int>(BubbleType::GhostEnable) ||
                 b.t == static_cast<int>(BubbleType::GhostDisable))
            add(b.c);
    }
    return colors;
}

}  // namespace

// Sums one table entry per bubble, chosen by kind; colour plays no part, and an empty board scores
// 0. The kind is used directly as the index, so each kind placed on a board needs an entry in
// matchScore.
int EditSceneHandler::GetStar1Score(const Data::Level& level) {
    int score = 0;
    for (const auto& b : level.bubbles) score += BubbleScore::matchScore[b.t];
    return score;
}

// Runs every check even after one has failed, so one call can raise several notices. The level
// itself is not changed.
bool EditSceneHandler::IsValidLevel(const Data::Level& level) {
    bool valid = true;
    if (level.bubbles.empty()) {
        Notice("보드", "보드에 버블이 존재하지 않음.");
        valid = false;
    }

    const auto& palette = level.boardCondition.color;
    for (auto it = palette.begin(); it != palette.end(); ++it) {
        // Searches only the entries before the current one; find returns the end of that range,
        // which is it, when there is no earlier equal. With 1, 3, 1 the third entry finds the
        // first. The break keeps this to one notice.
        if (std::find(palette.begin(), it, *it) != it) {
            Notice("컬러 중복", "설정에 컬러값 중복.");
            valid = false;
            break;
        }
    }

    const std::vector<int> colors = BoardColors(level);
    if (colors.size() > palette.size()) {
        Notice("색상지정오류", fmt::format("보드에 컬러종류가 {0}개 존재하고, 설정에는 {1}개로 되어있다.", colors.size(), palette.size()));
        valid = false;
    }
    // Each board colour absent from the palette gets its own notice. The reverse is allowed: a
    // palette colour that no bubble shows raises nothing.
    for (int c : colors) {
        if (std::find(palette.begin(), palette.end(), c) != palette.end()) continue;
        Notice("존재하지 않음", fmt::format("보드에 {0} 컬러가 존재.", ToString(static_cast<BubbleColor>(c))));
        valid = false;
    }

    const auto ducks = std::count_if(level.bubbles.begin(), level.bubbles.end(),
                                     [](const Data::Bubble& b) { return b.t == static_cast<int>(BubbleType::RubberDuck); });
    // Without conditions the level is judged as AllBurst, so outside a spinner level a single duck
    // makes it invalid.
    const EditClearType clearType = conditions ? conditions->clearType : EditClearType::AllBurst;
    // Tested before the clear type, so a spinner level may hold no ducks even when the clear type
    // is CollectRubberDuck.
    if (level.isSpinner) {
        if (ducks > 0) {
            Notice("Spinner", fmt::format("{0}개의 러버덕이 존재한다.", ducks));
            valid = false;
        }
    } else if (clearType == EditClearType::CollectRubberDuck) {
        // The counts must match exactly; too many ducks on the board fail just like too few.
        if (level.rubberDuckCount != ducks) {
            Notice("Collect Rubber Duck",
                   fmt::format("보드에는 {0}개의 러버덕이 있지만, 클리어조건에는 {1}개로 되어있다.", ducks, level.rubberDuckCount));
            valid = false;
        }
    } else if (ducks > 0) {
        Notice("All Burst", fmt::format("{0}개의 러버덕이 존재한다.", ducks));
        valid = false;
    }
    return valid;
}

void EditSceneHandler::OnClickStarCheck() {
    std::string list;
    if (editPackage) {
        for (std::size_t i = 0; i < editPackage->levels.size(); ++i) {
            const auto& l = editPackage->levels[i];
            // Empty slots are skipped, and so are levels with no thresholds at all; neither is
            // listed as invalid.
            if (!l) continue;
            const auto& stars = l->boardCondition.starScore;
            if (stars.empty()) continue;
            // Three thresholds of at least 1 are required, so both 1000, 2000 and 0, 2000, 3000
            // are listed. Their order is not compared. The list shows i + 1, so index 0 appears as
            // level 1.
            if (stars.size() != 3 || std::any_of(stars.begin(), stars.end(), [](int s) { return s < 1; }))
                list += std::to_string(i + 1) + ", ";
        }
    } else {
        engine::Log::Error("EditScene : no package to check the star scores of");
    }
    engine::Log::Info("NotValid Level : " + list);
}

// Maps a level number to its star2 and star3 scores. A missing or unusable table gives an empty
// map, which makes the loop in Score do nothing.
std::map<int, std::pair<int, int>> EditSceneHandler::SetScore() {
    std::map<int, std::pair<int, int>> table;
    const auto text = engine::Resources::LoadText(kStarTableResource);
    if (!text) {
        engine::Log::Error("EditScene : the star table " + std::string(kStarTableResource) + " is missing");
        return table;
    }
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the check below.
    const auto rows = nlohmann::json::parse(*text, nullptr, false);
    // The order of the tests matters: rows is const, and indexing a const object by a key it lacks
    // is undefined, so contains must come first.
    if (!rows.is_object() || !rows.contains("rows") || !rows["rows"].is_array()) {
        engine::Log::Error("EditScene : the star table " + std::string(kStarTableResource) + " holds no rows");
        return table;
    }
    for (const auto& row : rows["rows"]) {
        // The size is tested before the elements are indexed. A bad row is logged and skipped
        // while the others still count.
        if (!row.is_array() || row.size() != 3 || !row[0].is_number_integer() || !row[1].is_number_integer() ||
            !row[2].is_number_integer()) {
            engine::Log::Error("EditScene : a star table row is not [level, star2, star3]: " + row.dump());
            continue;
        }
        // The row [12, 20000, 30000] stores 20000 and 30000 under 12. If a level appears twice,
        // the later row wins.
        table[row[0].get<int>()] = {row[1].get<int>(), row[2].get<int>()};
    }
    return table;
}

void EditSceneHandler::Score() {
    const std::string root = AuthoringTexts::Root();
    if (root.empty()) {
        AuthoringTexts::LogUnavailable("EditScene.Score");
        return;
    }
    const fs::path folder = fs::path(root) / "A" / "split";
    AuthoringTexts::Backup backup(fs::path(root) / "A", "score");
    // The map is sorted, so levels are handled in ascending number. The first file that can't be
    // read or written ends the run, and higher levels are not reached.
    for (const auto& [n, scores] : SetScore()) {
        const fs::path file = folder / (std::to_string(n) + ".txt");
        auto rewritten = ReadLevelFile(file, false);
        if (!rewritten) {
            engine::Log::Error("EditScene : " + file.string() + " is missing or no level; the score rewrite stops");
            return;
        }
        auto& stars = rewritten->boardCondition.starScore;
        // A level with fewer than three thresholds gets the missing ones as 0 first.
        if (stars.size() < 3) stars.resize(3, 0);
        // Only the second and third thresholds come from the table; the first keeps the value read
        // from the file unless the check below lowers it.
        stars[1] = scores.first;
        stars[2] = scores.second;
        engine::Log::Info(std::to_string(n) + " star2 : " + std::to_string(stars[1]) + " star3 : " + std::to_string(stars[2]));
        // The first threshold must lie below the second. With 5000 stored and a new star2 of 4500,
        // it becomes 3500.
        if (stars[0] >= stars[1]) {
            engine::Log::Error(std::to_string(n) + " 레벨 starScore1이 starScore2보다 크거나 같습니다.");
            stars[0] = stars[1] - 1000;
        }
        if (!WriteLevelFile(file, *rewritten, backup)) return;
        engine::Log::Info("write : " + file.string());
    }
}
