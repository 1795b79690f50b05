/*
 * Checks how the scene graph resource is parsed into scene files with their screens and popups,
 * and what a caller gets when the text is broken or absent. The fixture points the resource root
 * at a temporary folder, each test writes its own JSON there, and Get is then called on it. The
 * last test uses no fixture and therefore reads the shipped resource.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/res/Resources.h"
#include "framework/SceneGraph.h"
#include "support/EngineFixture.h"

using namespace engine;
using ZVCommon::SceneGraph;

namespace {

class SceneGraphTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        shippedRoot = Resources::Root();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("scenegraph_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Resources::SetRoot(folder.string());
    }
    void TearDown() override {
        // The root goes back first, so it does not point at a folder that is already deleted.
        Resources::SetRoot(shippedRoot);
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }
    void Write(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the rescan.
        std::ofstream(folder / "SceneGraph.json") << text;
        Resources::Rescan();
    }

    std::string shippedRoot;
    std::filesystem::path folder;
    LogCapture log;
};

TEST_F(SceneGraphTest, ReadsTheSceneFilesWithTheirScreensAndPopups) {
    Write(R"({"uScenes": [
        {"name": "Play", "scenes": ["LevelScene", "PlayScene"], "popups": ["ReadyPopup"]},
        {"name": "Editor", "scenes": ["EditScene"], "popups": []}
    ]})");
    const auto graph = SceneGraph::Get();
    ASSERT_TRUE(graph);
    ASSERT_EQ(graph->uScenes.size(), 2u);
    EXPECT_EQ(graph->uScenes[0].name, "Play");
    EXPECT_EQ(graph->uScenes[0].scenes, (std::vector<std::string>{"LevelScene", "PlayScene"}));
    EXPECT_EQ(graph->uScenes[0].popups, (std::vector<std::string>{"ReadyPopup"}));
    EXPECT_TRUE(graph->uScenes[1].popups.empty());
}

TEST_F(SceneGraphTest, ReadsTheResourceAgainOnEveryCall) {
    Write(R"({"uScenes": [{"name": "A", "scenes": [], "popups": []}]})");
    EXPECT_EQ(SceneGraph::Get()->uScenes[0].name, "A");
    Write(R"({"uScenes": [{"name": "B", "scenes": [], "popups": []}]})");
    EXPECT_EQ(SceneGraph::Get()->uScenes[0].name, "B");
}

TEST_F(SceneGraphTest, AMissingCommaYieldsNothingAndAnErrorWithItsLineAndColumn) {
    Write("{\"uScenes\": [\n  {\"name\": \"Play\"\n   \"scenes\": []}\n]}");
    EXPECT_FALSE(SceneGraph::Get());
    ASSERT_TRUE(log.Contains("SceneGraph JsonDeserializationException : "));
    EXPECT_TRUE(log.Contains(" on Line:3  Col:")) << "where the reader stopped, at the key after the gap";
}

TEST_F(SceneGraphTest, NoResourceYieldsNothingAndAnError) {
    // Nothing was written, so the folder is empty and Get returns an empty result instead of
    // throwing.
    EXPECT_FALSE(SceneGraph::Get());
    EXPECT_TRUE(log.Contains("SceneGraph.txt is not exist"));
}

TEST(ShippedSceneGraphTest, TheShippedResourceListsTheMainScreens) {
    LogCapture log;
    const auto graph = SceneGraph::Get();
    ASSERT_TRUE(graph);
    ASSERT_FALSE(graph->uScenes.empty());
    EXPECT_EQ(graph->uScenes[0].name, "Play");
    const auto& scenes = graph->uScenes[0].scenes;
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "PlayScene"), scenes.end());
}

}  // namespace
