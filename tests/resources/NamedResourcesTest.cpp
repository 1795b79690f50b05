// Sounds, sprites and text keys are named by text in the game's sources and files; a
// name that is not in the sound bank, the sprite tables or the string tables plays
// nothing, draws nothing or shows the bare key, and the game only logs it. These
// cases read the names where they are written: every scene file and template as
// loaded, and the explicit calls of the game's source folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteCollection.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneLoader.h"
#include "framework/ZVSound.h"
#include "screens/Director.h"
#include "support/EngineFixture.h"
#include "ui/Locale.h"

using namespace engine;

namespace {

const char* const kGameFolders[] = {"framework", "data",    "board",  "puzzle",    "ui",
                                    "services",  "screens", "editor", "automation"};

// A name written in a source file, and whether a number is appended to it there.
// A name completed by other text (a colour, a kind) is checked through its table.
struct Named {
    std::string name;
    bool numbered = false;
    bool completed = false;
    std::string where;
};

// The first capture of pattern in every source file of the game's folders; the
// pattern's second group marks a name completed at run time, its third a number.
std::vector<Named> NamesInSources(const std::regex& pattern) {
    const std::filesystem::path root = std::filesystem::path(PELLOQUIN_RESOURCES).parent_path();
    std::vector<Named> found;
    for (const char* folder : kGameFolders) {
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator m(source.begin(), source.end(), pattern), end; m != end; ++m)
                found.push_back({(*m)[1].str(), (*m)[3].matched, (*m)[2].matched && !(*m)[3].matched,
                                 entry.path().filename().string()});
        }
    }
    return found;
}

bool Known(const Named& n, const std::function<bool(const std::string&)>& exists) {
    if (n.completed) return true;
    if (!n.numbered) return exists(n.name);
    for (int i = 0; i <= 9; ++i)
        if (exists(n.name + std::to_string(i)) || exists(n.name + "0" + std::to_string(i))) return true;
    return false;
}

class NamedResourcesTest : public testing_support::EngineTest {
protected:
    // Builds every scene file and template once and hands each component to visit.
    void ForEachLoadedComponent(const std::function<void(const Component&, const TypeInfo&, const std::string&)>& visit) {
        for (const std::string& rel : Resources::List()) {
            if (rel.size() < 5 || rel.substr(rel.size() - 5) != ".json") continue;
            auto j = nlohmann::json::parse(*Resources::LoadText(rel), nullptr, false);
            if (!j.is_object()) continue;
            std::vector<std::string> errors;
            if (rel.rfind("scenes/", 0) == 0) SceneLoader::BuildScene(j, &world(), rel, errors);
            else if (!j.contains("type") && (j.contains("components") || j.contains("children")))
                SceneLoader::BuildTemplate(j, &world(), rel, errors);
            else continue;
            for (GameObject* g : world().AllObjects(true))
                for (const auto& c : g->Components())
                    if (const TypeInfo* t = TypeRegistry::Of(*c)) visit(*c, *t, rel + ": " + g->name());
            world().Clear();
        }
    }
};

std::vector<std::string> Texts(const Value& v) {
    if (v.IsString()) return {v.GetString()};
    std::vector<std::string> out;
    if (v.IsArray())
        for (const Value& e : *v.AsArray())
            if (e.IsString()) out.push_back(e.GetString());
    return out;
}

bool EndsWithIgnoringCase(std::string s, const std::string& tail) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(NamedResourcesTest, EverySoundTheCodeOrAButtonPlaysIsInTheSoundBank) {
    ZVSound* bank = ZVSound::Instance();
    ASSERT_NE(bank, nullptr);
    bank->Initialize();
    ASSERT_FALSE(bank->clipDic.empty()) << "the bank lists its clips";
    const auto exists = [bank](const std::string& name) { return bank->clipDic.count(name) > 0; };

    std::vector<std::string> missing;
    const std::regex call(
        R"re(ZVSoundHelper::(?:Play|PlayBGM|Stop|IsPlaying|SetMaxChannelForClip)\(\s*"([^"]+)"(\s*\+\s*(std::to_string)?)?)re");
    const auto played = NamesInSources(call);
    EXPECT_FALSE(played.empty()) << "the sources are where the test looks for them";
    for (const Named& n : played)
        if (!Known(n, exists)) missing.push_back(n.where + ": " + n.name + (n.numbered ? "<n>" : ""));

    ForEachLoadedComponent([&](const Component& c, const TypeInfo& t, const std::string& where) {
        if (t.name != "UISound") return;
        for (const std::string& clip : Texts(t.FindField("buttonSounds")->get(c)))
            if (!clip.empty() && !exists(clip)) missing.push_back(where + ": " + clip);
    });
    for (const auto& m : missing) ADD_FAILURE() << "no clip " << m;
}

TEST_F(NamedResourcesTest, EverySpriteAFileOrTheCodeNamesIsInTheSpriteTables) {
    const auto exists = [](const std::string& name) { return SpriteCollection::FindSprite(name) != nullptr; };
    std::vector<std::string> missing;

    // Sprite names written as data: the text fields called "...sprite" or "...spriteName(s)".
    ForEachLoadedComponent([&](const Component& c, const TypeInfo& t, const std::string& where) {
        for (const FieldInfo* f : t.AllFields()) {
            if (f->isReference) continue;
            if (!EndsWithIgnoringCase(f->name, "sprite") && !EndsWithIgnoringCase(f->name, "spritename") &&
                !EndsWithIgnoringCase(f->name, "spritenames"))
                continue;
            for (const std::string& sprite : Texts(f->get(c)))
                if (!sprite.empty() && !exists(sprite)) missing.push_back(where + "." + f->name + ": " + sprite);
        }
        // A level button takes its package's bubble colour.
        if (t.name == "LevelHandler")
            for (const std::string& colour : Texts(t.FindField("colors")->get(c)))
                if (!exists("bbl_" + colour)) missing.push_back(where + ".colors: bbl_" + colour);
    });

    const std::regex set(R"re((?:SetSprite\(|\bsprite\s*=)\s*"([^"]+)"(\s*\+\s*(std::to_string)?)?)re");
    for (const Named& n : NamesInSources(set))
        if (!Known(n, exists)) missing.push_back(n.where + ": " + n.name + (n.numbered ? "<n>" : ""));
    for (const std::string& background : Director::spriteNames)
        if (!exists(background)) missing.push_back("Director::spriteNames: " + background);
    for (const auto& m : missing) ADD_FAILURE() << "no sprite " << m;
}

TEST_F(NamedResourcesTest, EveryTextKeyTheCodeAsksForIsInAStringTable) {
    Locale::Reset();
    const auto keys = NamesInSources(std::regex(R"re(Locale::GetString\(\s*"([^"]+)"\s*\))re"));
    EXPECT_FALSE(keys.empty());
    for (const Named& n : keys) {
        // An unknown key comes back as itself.
        const std::string text = Locale::GetString(n.name);
        EXPECT_NE(text, n.name) << n.where << " asks for '" << n.name << "', which no table holds";
        EXPECT_FALSE(text.empty()) << n.where << ": '" << n.name << "' has an empty text";
    }
    Locale::Reset();
}

}  // namespace
