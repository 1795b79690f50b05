/*
 * Carries numbered level files into the packages of a root. Read turns a folder into a list of
 * levels or a problem text, and Apply deals that list out over the packages in order, replacing
 * just the levels whose content or position differs.
 */
#include "data/SplitLevels.h"

#include <algorithm>
#include <charconv>

#include "data/AuthoringTexts.h"
#include "data/JsonMembers.h"

namespace Data {

int SplitLevels::LastNumber(const std::vector<std::string>& names) {
    int last = 0;
    for (const auto& name : names) {
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
        const char* stemEnd = name.data() + name.size() - 4;
        int n = 0;
        const auto [end, ec] = std::from_chars(name.data(), stemEnd, n);
        // The whole stem has to be a number that fits an int: "12.txt" counts as 12, while
        // "12a.txt" and ".txt" are passed over.
        if (ec == std::errc() && end == stemEnd) last = std::max(last, n);
    }
    return last;
}

std::optional<std::vector<Level>> SplitLevels::Read(const std::filesystem::path& folder, std::string& problem) {
    const auto names = AuthoringTexts::List(folder, ".txt");
    const int last = LastNumber(names);
    // Files 1, 2 and 4 give 3 names against a last number of 4 and are refused. A stray name can
    // still make the counts agree, as with 1, 3 and "x.txt"; the loop below then stops at the
    // absent 2.
    if (static_cast<int>(names.size()) != last) {
        problem = folder.string() + " holds " + std::to_string(names.size()) + " level files, not files 1 to " + std::to_string(last);
        return std::nullopt;
    }
    std::vector<Level> levels;
    levels.reserve(names.size());
    for (int n = 1; n <= last; ++n) {
        const auto file = folder / (std::to_string(n) + ".txt");
        const auto text = AuthoringTexts::Read(file);
        if (!text) {
            problem = file.string() + " does not read";
            return std::nullopt;
        }
        try {
            if (!JsonReader::Parse(*text, file.string()).is_object()) {
                problem = file.string() + " holds no level";
                return std::nullopt;
            }
            levels.push_back(JsonReader::Deserialize<Level>(*text));
        } catch (const JsonDeserializationException& e) {
            problem = file.string() + ": " + e.what();
            return std::nullopt;
        }
    }
    return levels;
}

bool SplitLevels::SameLevel(const Level& a, const Level& b) {
    return a.isSpinner == b.isSpinner && a.rubberDuckCount == b.rubberDuckCount && a.bubbles == b.bubbles &&
           a.covers == b.covers && a.creators == b.creators && a.boardCondition == b.boardCondition;
}

bool SplitLevels::Apply(Root& root, const std::vector<Level>& split, bool& changed, std::string& problem) {
    changed = false;
    if (root.packages.empty()) {
        problem = "the data set has no package to take the levels";
        return false;
    }
    std::size_t before = 0;
    for (std::size_t p = 0; p + 1 < root.packages.size(); ++p)
        before += root.packages[p] ? root.packages[p]->levels.size() : 0;
    // With 40 levels before the last package, 40 split levels are refused and 41 leave one for the
    // last. This test comes before the first write, which is what keeps a refused root unchanged.
    if (split.size() <= before) {
        problem = "split/ holds " + std::to_string(split.size()) + " levels, but the packages before the last hold " +
                  std::to_string(before) + " and the last needs one";
        return false;
    }
    std::size_t next = 0;
    for (std::size_t p = 0; p < root.packages.size(); ++p) {
        auto& package = root.packages[p];
        if (!package) continue;
        const bool isLast = p + 1 == root.packages.size();
        // next counts the levels already dealt out, so the last package takes the remainder.
        const std::size_t count = isLast ? split.size() - next : package->levels.size();
        if (package->levels.size() != count) {
            changed = true;
            package->levels.resize(count);
        }
        for (std::size_t i = 0; i < count; ++i, ++next) {
            auto& slot = package->levels[i];
            // A matching level keeps its object, so pointers to it stay good; a differing one is
            // replaced by a new object.
            if (slot && SameLevel(*slot, split[next]) && slot->num == static_cast<int>(i)) continue;
            changed = true;
            slot = std::make_shared<Level>(split[next]);
            // Counted from 0 within the package, unlike the file numbers, which start at 1 and run
            // across packages.
            slot->num = static_cast<int>(i);
            // The key the writer stamps on the level when the episode is written.
            slot->key = package->key + ".levels." + std::to_string(i);
        }
        if (package->levelCount != static_cast<int>(count)) {
            changed = true;
            package->levelCount = static_cast<int>(count);
        }
    }
    return true;
}

}  // namespace Data
