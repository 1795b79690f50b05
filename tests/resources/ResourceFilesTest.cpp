// Every scene file, template and settings object under resources/ must load with no
// unknown type, no unknown field and no unresolved reference.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/res/Asset.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneLoader.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Walks the resource listing, parses the .json files and lets KindOf choose the loader: scenes and
// templates are built into the fixture's world, settings come from their registered factory and
// are filled field by field. Loaders append to a per-file error list, and one expectation at the
// end prints the joined lists. The files share one world, so it is cleared after each build.
enum class Kind { Scene, Template, Settings, Other };

// The folder decides before the content, and a string "type" decides before "components" or
// "children". A top-level array is Other.
Kind KindOf(const std::string& path, const nlohmann::json& j) {
    if (path.rfind("scenes/", 0) == 0) return Kind::Scene;
    if (!j.is_object()) return Kind::Other;
    if (j.contains("type") && j["type"].is_string()) {
        const TypeInfo* t = TypeRegistry::Find(j["type"].get<std::string>());
        if (t && t->factory) {
            auto made = t->factory();
            if (dynamic_cast<Asset*>(made.get())) return Kind::Settings;
        }
        return Kind::Settings;  // an unknown settings type is reported below
    }
    if (j.contains("components") || j.contains("children")) return Kind::Template;
    return Kind::Other;  // data tables (sprites, sounds, levels) have loaders of their own
}

class ResourceFilesTest : public testing_support::EngineTest {};

TEST_F(ResourceFilesTest, EverySceneTemplateAndSettingsFileLoadsCleanly) {
    std::vector<std::string> problems;
    int checked = 0;
    for (const std::string& rel : Resources::List()) {
        // The length test comes first because size() - 5 would wrap for a four-letter name and
        // substr would throw.
        if (rel.size() < 5 || rel.substr(rel.size() - 5) != ".json") continue;
        auto text = Resources::LoadText(rel);
        // With exceptions off, bad JSON comes back as a discarded value, so one broken file does
        // not end the walk.
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded()) {
            problems.push_back(rel + ": not valid JSON");
            continue;
        }
        std::vector<std::string> errors;
        switch (KindOf(rel, j)) {
            case Kind::Scene:
                SceneLoader::BuildScene(j, &world(), rel, errors);
                break;
            case Kind::Template:
                SceneLoader::BuildTemplate(j, &world(), rel, errors);
                break;
            case Kind::Settings: {
                const TypeInfo* t = TypeRegistry::Find(j["type"].get<std::string>());
                auto made = t && t->factory ? t->factory() : nullptr;
                // A null made covers both an unregistered type and one without a factory, so the
                // else branch can dereference t.
                if (!made || !dynamic_cast<Asset*>(made.get())) errors.push_back(rel + ": unknown settings type");
                else SceneLoader::ApplyAssetFields(*made, *t, j, rel, errors);
                break;
            }
            case Kind::Other:
                continue;
        }
        ++checked;
        problems.insert(problems.end(), errors.begin(), errors.end());
        world().Clear();
    }
    // An empty listing would otherwise pass with nothing checked.
    EXPECT_GT(checked, 0);
    std::string all;
    for (auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

TEST_F(ResourceFilesTest, LookupIgnoresCaseAndExtension) {
    EXPECT_FALSE(Resources::Find("zvpoolsetting").empty());
    EXPECT_EQ(Resources::Find("ZVPoolSetting"), Resources::Find("ZVPOOLSETTING.json"));
    EXPECT_TRUE(Resources::Find("no/such/thing").empty());
}

}  // namespace
