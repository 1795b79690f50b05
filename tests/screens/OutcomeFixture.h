#pragma once
// The real play screen and its popups on the manual clock, with the event log going to
// a recording sink, the sounds to a recording device and a wallet of the shipped
// catalogue. Buttons are pressed through their UI items; the Back key through input.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/BubbleHandler.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "framework/Scene.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/ScoreInfo.h"
#include "screens/PlaySceneHandler.h"
#include "services/KELTAHelper.h"
#include "services/Wallet.h"
#include "support/PlaySceneFixture.h"
#include "support/RecordingAudio.h"
#include "ui/UIItem.h"

namespace screens_test {

// One event as the sink received it: its name and its values as text.
struct SentEvent {
    std::string name;
    std::vector<std::string> values;
    std::string Text() const {
        std::string out = name;
        for (const auto& v : values) out += "|" + v;
        return out;
    }
};

inline SentEvent ParseRecord(const std::string& query) {
    SentEvent e;
    std::stringstream in(query);
    std::string part;
    while (std::getline(in, part, '&')) {
        const auto eq = part.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = part.substr(0, eq), value = KELTAHelper::UnEscapeDataString(part.substr(eq + 1));
        if (key == "e") e.name = value;
        else if (key.size() > 1 && key[0] == 'v') e.values.push_back(value);
    }
    return e;
}

class OutcomeTest : public testing_support::PlaySceneTest {
protected:
    void SetUp() override {
        drawn = false;
        PlaySceneTest::SetUp();
        engine::Audio::SetBackend(std::make_unique<testing_support::RecordingBackend>(&sounds));
        ASSERT_TRUE(RunUntil([this] { return IsReady(); }, 900)) << "level 1 starts";
    }
    void BeforeLoad() override {
        KELTAHelper::SetSender([this](const std::string& query) { events.push_back(ParseRecord(query)); });
    }
    void TearDown() override {
        // A failing case shows what the game logged on the way.
        if (HasFailure())
            for (const auto& entry : log.Entries()) std::cerr << "  log: " << entry.message << "\n";
        engine::AdsService::SetCurrent(nullptr);
        engine::Audio::Reset();
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        PlaySceneTest::TearDown();
        // The wallet outlives the engine; the next case starts from an empty one.
        Zorvane::Wallet::current(nullptr);
    }

    static engine::GameObject* Popup(const std::string& name) {
        engine::Transform* t = engine::GameObject::Find(Scene::kPopupWndName)->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    template <typename T>
    static T* HandlerOf(const std::string& name) {
        engine::GameObject* popup = Popup(name);
        return popup ? popup->GetComponent<T>() : nullptr;
    }
    static engine::GameObject* Part(const std::string& popup, const std::string& path) {
        engine::GameObject* p = Popup(popup);
        engine::Transform* t = p ? p->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static bool Shown(const std::string& popup, const std::string& path) {
        engine::GameObject* g = Part(popup, path);
        return g && g->activeInHierarchy();
    }

    // The popup is on top and has finished its show.
    bool WaitOpen(const std::string& name, int frames = 300) {
        return RunUntil(
            [&] {
                engine::GameObject* top = Scene::CurrentPopup();
                return top && top->name() == name && !Scene::IsPopupShowing() && !Scene::IsPopupClosing();
            },
            frames);
    }
    bool WaitClosed(const std::string& name, int frames = 300) {
        return RunUntil([&] { return !Scene::IsPopupOpen(name) && !Scene::IsPopupClosing(); }, frames);
    }
    // Presses a button of a popup as the bridge clicks it.
    void Click(const std::string& popup, const std::string& path) {
        engine::GameObject* button = Part(popup, path);
        ASSERT_NE(button, nullptr) << popup << "/" << path;
        ASSERT_TRUE(button->activeInHierarchy()) << popup << "/" << path << " is shown";
        auto* item = button->GetComponent<UIItem>();
        ASSERT_NE(item, nullptr) << popup << "/" << path << " is a UI item";
        item->SimulateClick();
    }
    // The Back key, as the player presses it.
    void Back() {
        Frames(61);  // the key answers at most once a second
        engine::ScriptedInput().PressKey(engine::KeyCode::Escape);
        Frames(3);
    }

    // Spends the level's moves on one shot that leaves the board standing, so the level fails.
    void FailLevel() {
        pc->remainCount = 1;
        Touch(pc->shooter->transform()->position() + engine::Vector3{-3, 4, 0});
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    std::vector<SentEvent> Named(const std::string& name) const {
        std::vector<SentEvent> found;
        for (const auto& e : events)
            if (e.name == name) found.push_back(e);
        return found;
    }
    std::vector<std::string> Texts(const std::vector<std::string>& keep) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            for (const auto& k : keep)
                if (e.name == k) out.push_back(e.Text());
        return out;
    }
    int Coins() const { return Zorvane::Wallet::GetItemCount("coin"); }
    bool Played(const std::string& clip) const {
        for (const auto& s : sounds)
            if (s == clip) return true;
        return false;
    }

    std::vector<SentEvent> events;
    std::vector<std::string> sounds;
    engine::LogCapture log;
};

}  // namespace screens_test
