#pragma once
// The real editor screen of the shipped scene file on a fresh engine, entered by name
// as a designer or the bridge enters it, over a level folder of the test's own (a
// temporary "Assets/Data/text/" whose data set MASTER holds the files a case needs).
// Alerts are recorded and answered by script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "data/AuthoringTexts.h"
#include "data/DataContainer.h"
#include "data/JsonMembers.h"
#include "editor/EditCtrl.h"
#include "editor/EditLevelConditions.h"
#include "editor/EditSceneHandler.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/platform/Alert.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/res/SceneFiles.h"
#include "engine/ui/Text.h"
#include "framework/Scene.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"
#include "support/EngineFixture.h"

namespace editortest {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A scratch folder, removed with the fixture.
class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        path = fs::temp_directory_path() / ("pelloquin-editor-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// A level that says which one it is: moves 100 + k and one red bubble in column k % 11.
inline Data::Level Marked(int k) {
    Data::Level level;
    level.boardCondition.moveCount = 100 + k;
    level.boardCondition.color = {0, 1, 2, 5};
    level.boardCondition.starScore = {10, 2000, 3000};
    level.bubbles = {Data::Bubble{k % 11, 0, 0, 0}};
    return level;
}

class EditorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedSizeX = Coordinate::sizeX;
        savedSizeY = Coordinate::sizeY;
        engine::Random::Seed(1);
        engine::Input::Reset();
        engine::ScriptedInput::ClearAll();
        engine::PlayerPrefs::DeleteAll();
        engine::Alert::Reset();
        KELTALight::SetSender([](const std::string&) {});
        KELTAHelper::SetSender([](const std::string&) {});
        fs::create_directories(Split());
        AuthoringTexts::SetRoot(texts.path.string());
        Root::SetPostfix("MASTER");
        Root::Reload();
        ASSERT_TRUE(engine::SceneFiles::Load("Play"));
        ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene() && !Scene::IsLocked(); }, 600)) << "the game's first screen";
        engine::GameObject* screen = engine::GameObject::Find(Scene::kGameSceneName)->transform()->Find("EditScene")->gameObject();
        handler = screen->GetComponent<EditSceneHandler>();
        ASSERT_NE(handler, nullptr);
        panel = handler->conditions.get();
        board = handler->editCtrl.get();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(board, nullptr);
    }
    void TearDown() override {
        engine::ScriptedInput::ClearAll();
        engine::Alert::Reset();
        KELTALight::SetSender(nullptr);
        KELTAHelper::SetSender(nullptr);
        Coordinate::PC = nullptr;
        AuthoringTexts::SetRoot("");
        EngineTest::TearDown();
        Coordinate::sizeX = savedSizeX;
        Coordinate::sizeY = savedSizeY;
    }

    // Enters the editor by name and lets the change finish; alerts shown so far are forgotten.
    void Enter() {
        Scene::ChangeTo("EditScene");
        ASSERT_TRUE(RunUntil([this] { return IsCurrent() && !Scene::IsLocked(); }, 600)) << "the editor is entered";
        engine::Alert::Reset();
    }
    bool IsCurrent() const { return Scene::CurrentScene() == handler->gameObject(); }

    fs::path Split() const { return texts.path / "MASTER" / "split"; }
    fs::path File(int n) const { return Split() / (std::to_string(n) + ".txt"); }
    void PutLevel(int n, const Data::Level& level) { WriteText(File(n), JsonWriter::Serialize(level)); }
    // Files 1..count, each the marked level of its own number.
    void PutLevels(std::initializer_list<int> numbers) {
        for (int n : numbers) PutLevel(n, Marked(n));
    }

    // Which marked level each level file holds (0 for an unmarked level), by number.
    std::map<int, int> Files() const {
        std::map<int, int> files;
        for (const auto& name : AuthoringTexts::List(Split(), ".txt")) {
            const int n = std::stoi(name);
            const auto level = JsonReader::Deserialize<Data::Level>(ReadText(Split() / name));
            const int moves = level.boardCondition.moveCount;
            files[n] = moves > 100 ? moves - 100 : 0;
        }
        return files;
    }
    // The same for the newest backup folder; empty when there is none.
    std::map<int, int> NewestBackup() const {
        const fs::path backups = texts.path / "MASTER" / "backup";
        std::set<std::string> folders;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(backups, ec)) folders.insert(entry.path().filename().string());
        std::map<int, int> kept;
        if (folders.empty()) return kept;
        for (const auto& name : AuthoringTexts::List(backups / *folders.rbegin(), ".txt")) {
            const auto level = JsonReader::Deserialize<Data::Level>(ReadText(backups / *folders.rbegin() / name));
            kept[std::stoi(name)] = level.boardCondition.moveCount > 100 ? level.boardCondition.moveCount - 100 : 0;
        }
        return kept;
    }
    int BackupFolders() const {
        int count = 0;
        std::error_code ec;
        for (fs::directory_iterator it(texts.path / "MASTER" / "backup", ec), end; !ec && it != end; it.increment(ec)) ++count;
        return count;
    }

    std::vector<std::string> AlertTitles() const {
        std::vector<std::string> titles;
        for (const auto& a : engine::Alert::Shown()) titles.push_back(a.title);
        return titles;
    }
    std::vector<std::pair<std::string, std::string>> Alerts() const {
        std::vector<std::pair<std::string, std::string>> alerts;
        for (const auto& a : engine::Alert::Shown()) alerts.emplace_back(a.title, a.message);
        return alerts;
    }

    // The lines logged while act runs.
    static std::vector<std::string> Logged(const std::function<void()>& act) {
        std::vector<std::string> lines;
        const int id = engine::Log::AddListener(
            [&lines](const std::string& message, const std::string&, engine::LogType) { lines.push_back(message); });
        act();
        engine::Log::RemoveListener(id);
        return lines;
    }
    static bool HasLine(const std::vector<std::string>& lines, const std::string& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    // The screen point over a cell of the board as it stands now.
    engine::Vector3 ScreenOf(int x, int y) const {
        const engine::Vector3 local = Coordinate::PuzzleToWorld(x, y);
        const engine::Vector3 world = board->board->transform()->TransformPoint(local);
        return handler->cam->WorldToScreenPoint(world);
    }

    TempFolder texts;
    EditSceneHandler* handler = nullptr;
    EditLevelConditions* panel = nullptr;
    EditCtrl* board = nullptr;
    float savedSizeX = 1, savedSizeY = 0.866f;
};

}  // namespace editortest
