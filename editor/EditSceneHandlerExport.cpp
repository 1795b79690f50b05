// The level statistics export and the levels generated from bubble patterns.
#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "board/BubbleType.h"
#include "data/DataContainer.h"
#include "data/JsonMembers.h"
#include "editor/EditLevelConditions.h"
#include "editor/EditSceneHandler.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "framework/Platform.h"

namespace fs = std::filesystem;

namespace {

// OnGenerator makes this many levels for each of the ten generator names, so a full run yields 300
// levels.
constexpr int kGeneratedLevels = 30;
// Limits the row where the next chunk may begin, not the height of the level: a chunk that begins
// at row 40 is still laid down whole.
constexpr int kLastChunkRow = 40;
// Every generated cell gets this color. It lies just above the 10 to 98 range that GetBubbleInfo
// counts as fusion, so these cells count as Normal.
constexpr int kRandomColor = 99;

// Seven level fields, twenty kind counts and one column for other kinds. LevelInfoText writes the
// seven and GetBubbleInfo the rest, so a column added or moved here has to change there and in
// kCategoryKinds too.
constexpr const char* kHeader =
    "Episode Num,Level Num,mode,move,color,bubble,bubble row,기본버블,러버덕,물폭탄,스피너,복제버블,비치공,레고,로프,"
    "가시버블,퓨전버블,꿀,턴가시버블,변신버블,두꺼비,나뭇잎,날개,플러스&마이너스버블,벌,피냐타,무당벌레,기타버블\n";

// The kinds of the twenty fixed category columns, in column order.
constexpr BubbleType kCategoryKinds[] = {
    BubbleType::Normal, BubbleType::RubberDuck, BubbleType::WaterBomb, BubbleType::Spinner,  BubbleType::Copy,
    BubbleType::Beachball, BubbleType::Lego,     BubbleType::Rope,      BubbleType::Spike,    BubbleType::Fusion,
    BubbleType::Honey,     BubbleType::SpikeEnable, BubbleType::Morph,  BubbleType::FrogOpen, BubbleType::Leaves,
    BubbleType::Wing,      BubbleType::PlusTurn, BubbleType::Bee,       BubbleType::Pinata,   BubbleType::Ladybird,
};

int Kind(BubbleType t) { return static_cast<int>(t); }

// The lambda takes unsigned char because std::tolower is undefined for a negative char.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The ten generator names in key order: each pattern, then its pairs with the later ones.
std::vector<std::string> GeneratorNames(const std::array<std::string, 4>& patterns) {
    // With the default patterns this gives hexa, hexa_quad, hexa_tri, hexa_ver, quad, quad_tri and
    // so on down to ver. OnGenerator joins its file names by the same rule; if the two differ, the
    // reader looks for files that were not written.
    std::vector<std::string> names;
    for (std::size_t a = 0; a < patterns.size(); ++a) {
        names.push_back(patterns[a]);
        for (std::size_t b = a + 1; b < patterns.size(); ++b) names.push_back(patterns[a] + "_" + patterns[b]);
    }
    return names;
}

// Shared by OnGenerator, which writes these files, and OnGetRandomGeneratorLevel, which reads them
// back.
std::string GeneratorFile(const std::string& name) { return "generator_" + name + "_package.txt"; }

}  // namespace

// The order of the tests decides: a spinner level that also holds rubber ducks is reported as
// "spinner".
std::string EditSceneHandler::GetMode(const Data::Level& level) {
    if (level.isSpinner) return "spinner";
    if (level.rubberDuckCount > 0) return "collect";
    return "all clear";
}

// Counts bubbles, covers and creators together by kind. The counts sit in a vector, not a map, so
// the fixed kinds keep their column order and unlisted kinds follow in the order they are first
// met.
std::string EditSceneHandler::GetBubbleInfo(const Data::Level& level) {
    std::vector<std::pair<int, int>> counts;
    for (BubbleType t : kCategoryKinds) counts.emplace_back(Kind(t), 0);
    auto count = [&](int key) {
        auto it = std::find_if(counts.begin(), counts.end(), [key](const auto& entry) { return entry.first == key; });
        if (it == counts.end()) {
            engine::Log::Warning("추가하세요 : " + ToString(static_cast<BubbleType>(key)));
            counts.emplace_back(key, 0);
            // emplace_back may move the vector's storage, so the iterator is taken again before it
            // is used below.
            it = counts.end() - 1;
        }
        ++it->second;
    };
    for (const auto& b : level.bubbles) {
        // Fusion bubbles are stored as Normal with a color from 10 to 98: color 12 counts as
        // Fusion, while 5 and 99 stay Normal. The branches below likewise fold the two states of a
        // kind into one column.
        if (b.t == Kind(BubbleType::Normal)) count(b.c >= 10 && b.c <= 98 ? Kind(BubbleType::Fusion) : b.t);
        else if (b.t == Kind(BubbleType::SpikeDisable)) count(Kind(BubbleType::SpikeEnable));
        else if (b.t == Kind(BubbleType::MinusTurn)) count(Kind(BubbleType::PlusTurn));
        else count(b.t);
    }
    // Open and closed frogs share one column, as the spike and turn pairs do above.
    for (const auto& b : level.covers) count(b.t == Kind(BubbleType::FrogClose) ? Kind(BubbleType::FrogOpen) : b.t);
    for (const auto& b : level.creators) count(b.t);

    std::string text;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i > 0) text += ",";
        const auto& [key, n] = counts[i];
        // A fixed column is a bare number because the header names it. An extra kind has no header
        // of its own, so it carries its name, as in "name:3/".
        if (i < std::size(kCategoryKinds)) text += std::to_string(n);
        else text += ToString(static_cast<BubbleType>(key)) + ":" + std::to_string(n) + "/";
    }
    return text;
}

std::string EditSceneHandler::LevelInfoText(const std::vector<std::vector<std::shared_ptr<Data::Level>>>& packages) {
    std::string text = kHeader;
    // Runs on across packages: if the first holds 20 levels, the second starts at 21. A null entry
    // is skipped and uses up no number.
    int running = 0;
    for (std::size_t i = 0; i < packages.size(); ++i) {
        for (const auto& l : packages[i]) {
            if (!l) continue;
            ++running;
            // A level without bubbles has no rows.
            const int rows = l->bubbles.empty() ? 0 : l->bubbles.back().y + 1;
            // The package index is written from 1, to match the episode file names. These seven
            // fields must stay in the order of kHeader.
            text += std::to_string(i + 1) + "," + std::to_string(running) + "," + GetMode(*l) + "," +
                    std::to_string(l->boardCondition.moveCount) + "," + std::to_string(l->boardCondition.color.size()) + "," +
                    std::to_string(l->bubbles.size()) + "," + std::to_string(rows) + "," + GetBubbleInfo(*l) + "\n";
        }
    }
    return text;
}

// An empty JSON array gives an empty list, which is not the same as none: none means the file was
// missing or could not be read as levels, and the reason is already logged.
std::optional<std::vector<std::shared_ptr<Data::Level>>> EditSceneHandler::ReadLevels(const fs::path& file) const {
    const auto text = AuthoringTexts::Read(file);
    if (!text) {
        engine::Log::Error("EditScene : can't find " + file.string());
        return std::nullopt;
    }
    try {
        // This parse only checks the outer shape, so a file holding a single object gets a clear
        // message. The levels themselves are read from the text again below.
        if (!JsonReader::Parse(*text, file.string()).is_array()) {
            engine::Log::Error("EditScene : " + file.string() + " holds no list of levels");
            return std::nullopt;
        }
        return JsonReader::Deserialize<std::vector<std::shared_ptr<Data::Level>>>(*text);
    } catch (const std::exception& e) {
        engine::Log::Error("EditScene : " + file.string() + " is no list of levels: " + e.what());
        return std::nullopt;
    }
}

void EditSceneHandler::OnMakeLevelInfo() {
    Zorvane::Platform::SystemAlert("확인", "Build/UpdateBinary후 사용이 맞습니까?", "확인", "취소", [](bool) {});
    const auto folder = DataSetFolder();
    if (!folder) return;
    const fs::path list = *folder / "packages.txt";
    const auto text = AuthoringTexts::Read(list);
    if (!text) {
        engine::Log::Error("EditScene : can't find " + list.string());
        return;
    }
    // Only the package count is used; the links it names are checked, never followed.
    const auto packages = nlohmann::json::parse(*text, nullptr, false);
    // The parse above is told not to throw, so broken JSON comes back as a discarded value, which
    // is no array and ends here as well.
    if (!packages.is_array()) {
        engine::Log::Error("EditScene : " + list.string() + " holds no list of packages");
        return;
    }
    for (const auto& package : packages) {
        // An entry that is no object, or has no text under "levels", gives an empty link and
        // passes the check; it still counts as a package.
        const auto link = package.is_object() && package.contains("levels") && package["levels"].is_string()
                              ? package["levels"].get<std::string>()
                              : std::string();
        if (!link.empty() && !AuthoringTexts::IsSafeLinkName(link)) {
            engine::Log::Error("EditScene : " + list.string() + " links \"" + link + "\", which names a folder; no export");
            return;
        }
    }
    std::vector<std::vector<std::shared_ptr<Data::Level>>> levels;
    for (std::size_t i = 1; i <= packages.size(); ++i) {
        auto episode = ReadLevels(*folder / ("Episode" + std::to_string(i) + "_package.txt"));
        // One unreadable episode ends the export. Leaving it out would shift the episode and level
        // numbers of all that follow.
        if (!episode) return;
        levels.push_back(std::move(*episode));
    }
    const fs::path out = AuthoringTexts::StatisticsFolder();
    std::error_code ec;
    // A folder that already exists is no error here; ec is set only when the folder can't be made.
    fs::create_directories(out, ec);
    if (ec) {
        engine::Log::Error("EditScene : can't make " + out.string() + ": " + ec.message());
        return;
    }
    // The postfix in the name keeps the statistics of different data sets in separate files.
    const fs::path file = out / ("LevelInfo" + Root::GetPostfix() + ".csv");
    if (AuthoringTexts::Write(file, LevelInfoText(levels))) engine::Log::Info("outPath : " + file.string());
}

// Stacks randomly drawn pattern levels, here called chunks, from row 0 on. A chunk supplies only
// the positions of its bubbles, and the same chunk may be drawn more than once.
std::shared_ptr<Data::Level> EditSceneHandler::GetPatternLevel(const std::vector<std::shared_ptr<Data::Level>>& pool) {
    std::vector<std::shared_ptr<Data::Level>> chunks;
    for (const auto& l : pool)
        if (l) chunks.push_back(l);
    if (chunks.empty()) {
        engine::Log::Error("EditScene : no pattern to build a level from");
        return nullptr;
    }
    std::vector<Data::Bubble> cells;
    auto filler = [&](int row, int count) {
        for (int x = 0; x < count; ++x) cells.push_back({x, row, kRandomColor, Kind(BubbleType::Normal)});
    };
    // The level row being filled. It carries over from chunk to chunk, while m below starts again
    // at 0 for each chunk and holds the highest chunk row reached.
    int r = 0;
    // The upper end is exclusive, as the index draw below also needs, so a level is built from
    // four to six chunks.
    const int n = engine::Random::Range(4, 7);
    for (int k = 1; k <= n; ++k) {
        const auto& chunk = chunks[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(chunks.size())))]->bubbles;
        int m = 0;
        for (std::size_t j = 0; j < chunk.size(); ++j) {
            const Data::Bubble& record = chunk[j];
            if (j == 0) {
                // A chunk row lands on a level row of its parity: odd rows sit half a cell over.
                const bool odd = r % 2 != 0;
                if (!odd && record.y == 1) {
                    // With r = 4, row 4 is filled with eleven bubbles; then record.y = 1 exceeds m
                    // = 0 below, and the chunk's first row lands on row 5.
                    filler(r, 11);
                } else if (odd && record.y == 0) {
                    // With r = 5, row 5 is filled with ten bubbles and the chunk begins on row 6.
                    filler(r, 10);
                    ++r;
                } else if (odd && record.y == 1) {
                    // The parity already fits, but the step below will add one because record.y =
                    // 1 exceeds m = 0. Taking one off first keeps the chunk on its row: 5, 4, 5.
                    --r;
                }
            }
            // The level row goes up by one whenever the chunk's row rises, however far it jumps.
            // This relies on the chunk's bubbles being listed in ascending row order.
            if (record.y > m) {
                m = record.y;
                ++r;
            }
            cells.push_back({record.x, r, kRandomColor, Kind(BubbleType::Normal)});
        }
        // The next chunk starts on a fresh row. After the last chunk r is left alone, as nothing
        // follows.
        if (k < n) {
            ++r;
            if (r > kLastChunkRow) break;
        }
    }
    auto generated = std::make_shared<Data::Level>();
    generated->bubbles = std::move(cells);
    // Only the cells, one color entry and three ascending star scores are set; the other fields
    // keep the defaults of Data::Level. Saving as an update computes the first star score anew.
    generated->boardCondition.color = {0};
    generated->boardCondition.starScore = {2000, 4000, 6000};
    return generated;
}

// Joins the lists of the named patterns. One unreadable file empties the whole result, so callers
// test for an empty pool and never build from part of the patterns.
std::vector<std::shared_ptr<Data::Level>> EditSceneHandler::PatternPool(const std::vector<std::string>& names) const {
    std::vector<std::shared_ptr<Data::Level>> pool;
    for (const auto& name : names) {
        auto levels = ReadLevels(fs::path(AuthoringTexts::Root()) / ("pattern_" + name + "_package.txt"));
        if (!levels) return {};
        pool.insert(pool.end(), levels->begin(), levels->end());
    }
    return pool;
}

void EditSceneHandler::OnGenerator() {
    // The answer may come after the handler is gone; the reference lets the callback notice that
    // and stop.
    engine::Ref<EditSceneHandler> self = this;
    Zorvane::Platform::SystemAlert("경고", "패턴별 패키지를 다시 생성할까요?", "생성", "취소", [self](bool create) {
        if (!self || !create) return;
        const std::string root = AuthoringTexts::Root();
        if (root.empty()) {
            AuthoringTexts::LogUnavailable("EditScene.Generator");
            return;
        }
        // One backup serves the whole run, so the files it replaces are kept together.
        AuthoringTexts::Backup backup(root, "generator");
        const auto& patterns = self->patternNames;
        for (std::size_t a = 0; a < patterns.size(); ++a)
            for (std::size_t b = a; b < patterns.size(); ++b) {
                // b starts at a: the first round draws from one pattern alone, the later ones from
                // that pattern together with another.
                std::vector<std::string> names{patterns[a]};
                if (b != a) names.push_back(patterns[b]);
                const auto pool = self->PatternPool(names);
                // Ends the whole run, not just this name. Files written in earlier rounds stay as
                // they are.
                if (pool.empty()) return;
                std::vector<std::shared_ptr<Data::Level>> generated;
                for (int i = 0; i < kGeneratedLevels; ++i)
                    if (auto l = self->GetPatternLevel(pool)) generated.push_back(std::move(l));
                const std::string name = b == a ? patterns[a] : patterns[a] + "_" + patterns[b];
                const fs::path file = fs::path(root) / GeneratorFile(name);
                if (!AuthoringTexts::Replace(file, JsonWriter::Serialize(generated), backup)) return;
                engine::Log::Info("write : " + file.string());
            }
    });
}

void EditSceneHandler::OnRandomGenerator() {
    if (!AuthoringTexts::IsAvailable()) {
        AuthoringTexts::LogUnavailable("EditScene.RandomGenerator");
        return;
    }
    const auto pool = PatternPool({patternNames.begin(), patternNames.end()});
    if (pool.empty()) return;
    if (auto generated = GetPatternLevel(pool)) {
        // Replaced only once a level has been built, so a failed attempt leaves the current level
        // alone. The result goes to the board and no file is written.
        level = std::move(generated);
        LoadLevel();
    }
}

void EditSceneHandler::OnGetRandomGeneratorLevel() {
    if (!conditions) return;
    // The files are read while the map is empty; after a complete read, later calls draw from
    // memory.
    if (generatorLevel.empty() && AuthoringTexts::IsAvailable()) {
        // Filled whole or not at all, so a missing file is looked for again next time.
        std::map<std::string, std::vector<std::shared_ptr<Data::Level>>> filled;
        bool complete = true;
        for (const auto& name : GeneratorNames(patternNames)) {
            auto levels = ReadLevels(fs::path(AuthoringTexts::Root()) / GeneratorFile(name));
            if (!levels) {
                complete = false;
                break;
            }
            filled[name] = std::move(*levels);
        }
        if (complete) generatorLevel = std::move(filled);
    }
    // The map keys are lower case, so the panel's choice is lowered to match. Apart from case its
    // text must equal a generator name or "all".
    const std::string selected = Lower(ToString(conditions->selectGeneratorPackageName));
    std::vector<std::shared_ptr<Data::Level>> candidates;
    if (selected == "all") {
        for (const auto& name : GeneratorNames(patternNames))
            if (auto it = generatorLevel.find(name); it != generatorLevel.end())
                candidates.insert(candidates.end(), it->second.begin(), it->second.end());
    } else if (auto it = generatorLevel.find(selected); it != generatorLevel.end()) {
        candidates = it->second;
    }
    // A JSON null in a package becomes a null pointer, which must not be drawn.
    std::erase(candidates, nullptr);
    if (candidates.empty()) {
        Zorvane::Platform::SystemAlert("Generator 레벨이 없습니다.", "Generator 버튼부터 누르세요.", "확인", "", [](bool) {});
        return;
    }
    // The pointer is shared with generatorLevel, not copied, so a change made in place to this
    // level would also show when it is drawn again.
    level = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    LoadLevel();
}
