#pragma once
// The real level map of the shipped scene file on a fresh engine, on the portrait
// screen, with the player's records written before the file loads: Open(n) starts
// with levels 1..n cleared and the next one open, and runs until the map is shown.
#include <gtest/gtest.h>

#include <string>

#include "data/DataContainer.h"
#include "data/Package.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/res/SceneFiles.h"
#include "framework/Scene.h"
#include "screens/LevelHandler.h"
#include "screens/LevelSceneHandler.h"
#include "screens/SettingOverlayHandler.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"
#include "support/EngineFixture.h"
#include "ui/PortraitScreenFixture.h"
#include "ui/QuorrelBannerAnchor.h"
#include "ui/UIScrollableArea.h"

namespace screens_test {

// Levels 1..cleared of the data set cleared with the given stars (3 when none left), the next open.
inline void ClearLevels(int cleared, const std::vector<int>& stars = {}) {
    auto root = Root::Data();
    int n = 0;
    for (const auto& package : root->packages) {
        for (const auto& level : package->levels) {
            if (n > cleared) return;
            if (level->num == 0) {
                package->record().locked = false;
                if (n + static_cast<int>(package->levels.size()) <= cleared) package->record().isClear = true;
                package->SaveContext();
            }
            auto& record = level->record();
            record.locked = false;
            record.isClear = n < cleared;
            record.isGainReward = n < cleared;
            record.starCount = n < cleared ? (n < static_cast<int>(stars.size()) ? stars[static_cast<std::size_t>(n)] : 3) : 0;
            level->SaveContext();
            ++n;
        }
    }
}

class LevelMapTest : public ui_test::PortraitScreenTest {
protected:
    void SetUp() override {
        PortraitScreenTest::SetUp();
        QuorrelBannerAnchor::Reset();
        engine::Input::Reset();
        engine::ScriptedInput::ClearAll();
        engine::PlayerPrefs::DeleteAll();
        KELTALight::SetSender([](const std::string&) {});
        KELTAHelper::SetSender([](const std::string&) {});
        Root::SetPostfix("MASTER");
        Root::Reload();
    }
    void TearDown() override {
        engine::ScriptedInput::ClearAll();
        KELTALight::SetSender(nullptr);
        KELTAHelper::SetSender(nullptr);
        PortraitScreenTest::TearDown();
        QuorrelBannerAnchor::Reset();
    }

    // Starts the game with levels 1..cleared cleared and runs until the map has settled.
    void Open(int cleared, const std::vector<int>& stars = {}) {
        ClearLevels(cleared, stars);
        ASSERT_TRUE(engine::SceneFiles::Load("Play"));
        ASSERT_TRUE(RunUntil([] { return Scene::CurrentScene() && Scene::CurrentScene()->name() == "LevelScene"; }, 120));
        map = Scene::CurrentScene()->GetComponent<LevelSceneHandler>();
        ASSERT_NE(map, nullptr);
        Frames(40);  // the change's second half
        scroll = map->scroll.get();
        ASSERT_NE(scroll, nullptr);
    }

    LevelHandler* ButtonOf(int i) const {
        auto it = map->levelItems.find(i);
        return it == map->levelItems.end() ? nullptr : it->second.get();
    }
    std::shared_ptr<Data::Level> LevelAt(int i) const { return map->levels[static_cast<std::size_t>(i)]; }
    engine::Vector2 ScreenOf(const engine::GameObject* g) const {
        const engine::Vector3 p = map->cam->WorldToScreenPoint(g->transform()->position());
        return {p.x, p.y};
    }
    // The running level number at the middle of the window.
    float CentreY() const { return map->cam->transform()->position().y; }
    SettingOverlayHandler* Overlay() const {
        engine::GameObject* g = engine::GameObject::Find("UIOverlay/SettingOverlay");
        return g ? g->GetComponent<SettingOverlayHandler>() : nullptr;
    }

    LevelSceneHandler* map = nullptr;
    UIScrollableArea* scroll = nullptr;
};

}  // namespace screens_test
