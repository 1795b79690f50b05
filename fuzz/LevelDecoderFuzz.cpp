// Arbitrary bytes through the decoder the game runs on its binary level data
// resource, with the mending done at load and the passes start-up makes over the
// data set. Beyond not crashing: a mended data set must write and read back as
// itself with nothing left to mend, or a saved export would load differently.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/DataBuilder.h"
#include "data/DataContainer.h"
#include "data/LevelCheck.h"
#include "engine/log/Log.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "level decoder fuzz: %s\n", what.c_str());
    std::abort();
}

bool SameLevel(const Data::Level& a, const Data::Level& b) {
    return a.key == b.key && a.num == b.num && a.isSpinner == b.isSpinner && a.rubberDuckCount == b.rubberDuckCount &&
           a.bubbles == b.bubbles && a.covers == b.covers && a.creators == b.creators &&
           a.boardCondition == b.boardCondition;
}

void ExpectSameDataSet(const Data::Root& a, const Data::Root& b) {
    if ((a.userdata == nullptr) != (b.userdata == nullptr)) Fail("the user data holder came and went");
    if (a.userdata && a.userdata->key != b.userdata->key) Fail("the user data key changed");
    if (a.packages.size() != b.packages.size()) Fail("the package count changed");
    for (std::size_t p = 0; p < a.packages.size(); ++p) {
        const auto& want = *a.packages[p];
        const auto& got = *b.packages[p];
        if (got.name != want.name || got.key != want.key || got.levelCount != want.levelCount) {
            Fail("package " + std::to_string(p) + " changed");
        }
        if (got.levels.size() != want.levels.size()) Fail("package " + std::to_string(p) + " lost or gained levels");
        for (std::size_t l = 0; l < want.levels.size(); ++l) {
            if (!SameLevel(*want.levels[l], *got.levels[l])) {
                Fail("level " + std::to_string(l) + " of package " + std::to_string(p) + " changed");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every mended placement logs an error; on stderr they would bury the fuzzer's report.
    engine::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The authoring rules are checked on whatever decodes, as the level compiler does.
    if (auto raw = DataBuilder::ReadRoot(bytes)) {
        for (const auto& package : raw->packages) {
            for (const auto& level : package->levels) Data::LevelCheck::Problems(*level);
        }
    }

    auto root = Root::Decode(bytes, "fuzz input");
    if (!root) return 0;

    // What start-up and the package screens do with a fresh data set (no stored
    // progress: no JSON file hook is installed, so every record starts fresh).
    root->NumberLevels();
    root->StarCount();
    root->PerfectStarCount();
    for (const auto& package : root->packages) {
        if (!package) Fail("a decoded package is null");
        for (const auto& level : package->levels) {
            if (!level) Fail("a decoded level is null");
            Data::LevelCheck::Problems(*level);
        }
    }

    const std::string encoded = Root::EncodeBinary(*root);
    std::string error;
    auto again = DataBuilder::ReadRoot(encoded, &error);
    if (!again) Fail("the export of a loaded data set does not decode: " + error);
    for (const auto& package : again->packages) {
        for (const auto& level : package->levels) {
            auto changes = Data::LevelCheck::Sanitize(*level);
            if (!changes.empty()) Fail("a mended level needs mending again: " + changes.front());
        }
    }
    ExpectSameDataSet(*root, *again);
    return 0;
}
