#pragma once
// The level editor's files of a data set, "split/N.txt" (level N counted across the
// packages, N from 1 without gaps), and the episode files the level data is compiled
// from. Taking the split files into the episodes is how an edited level reaches the
// shipped level data: every package keeps its size except the last, which takes
// the levels added or gives up those deleted.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/Level.h"
#include "data/Root.h"

namespace Data {

class SplitLevels {
public:
    // The highest N among file names "N.txt" (0 when none is one): with no gaps, the
    // number of level files.
    static int LastNumber(const std::vector<std::string>& names);
    // Levels 1..L of a split folder; none, with the problem, when the files are not
    // numbered 1..L or one of them is no level.
    static std::optional<std::vector<Level>> Read(const std::filesystem::path& folder, std::string& problem);
    // Whether two levels are the same level, whatever their keys and positions.
    static bool SameLevel(const Level& a, const Level& b);
    // Puts the split levels into the root's packages in order. False, with the
    // problem and nothing changed, when the packages before the last would not be
    // filled; changed tells whether any level or package size is new.
    static bool Apply(Root& root, const std::vector<Level>& split, bool& changed, std::string& problem);
};

}  // namespace Data
