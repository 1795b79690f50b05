// The data-protection notice and the terms agreement made from their templates, and
// the event log holding its records back while the notice's consent is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenBackend.h"
#include "framework/Platform.h"
#include "framework/Scene.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"
#include "services/PlatformContext.h"
#include "services/Profile.h"
#include "services/ServiceSettings.h"
#include "services/ZVGDPR.h"
#include "services/ZVTerms.h"
#include "tests/support/EngineFixture.h"
#include "ui/OrientationObserver.h"

namespace {

using engine::PlayerPrefs;

// Looks at the object's own flag and not at its parents'. A path that finds nothing also gives
// false, so a false here does not prove that the object exists.
bool Active(engine::GameObject* root, const std::string& path) {
    engine::Transform* t = root->transform()->Find(path);
    return t && t->gameObject()->activeSelf();
}

class ConsentNoticeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Close();
        ZVGDPR::countryCode.clear();
        ZVGDPR::isChangedAndroidEscape = false;
        Scene::EnableAndroidEscapeEvent(false);
        KELTALight::SetSender([](const std::string&) {});
        // Pages are recorded instead of opened, and true reports success to the caller. The lambda
        // holds this fixture, so TearDown has to remove it.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        engine::Application::SetOpenUrlAllowed(true);
    }
    void TearDown() override {
        ZVGDPR::countryCode.clear();
        // The callback handed to ShowGDPR refers to the test's hidden vector, so it must not
        // outlive the test.
        ZVGDPR::OnHidedGDPR = nullptr;
        Scene::EnableAndroidEscapeEvent(false);
        KELTALight::SetSender(nullptr);
        KELTAHelper::SetSender(nullptr);
        KELTAHelper::analyticsLogURL.clear();
        engine::Application::SetUrlOpener(nullptr);
        engine::Application::SetOpenUrlAllowed(false);
        // Drops the site hosts that a test wrote into the shared settings.
        Zorvane::ServiceSettings::Reload();
        PlayerPrefs::Close();
        EngineTest::TearDown();
    }
    std::vector<bool> hidden;
    std::vector<std::string> opened;
};

TEST_F(ConsentNoticeTest, AfterConsentTheNoticeOnlyReportsFalse) {
    PlayerPrefs::SetInt(Zorvane::Platform::kGDPRAgreedKey, 1);
    ZVGDPR::ShowGDPR(nullptr, [&](bool agreed) { hidden.push_back(agreed); });
    // With consent already stored the callback runs at once, and no notice is made. False here
    // means that nothing was agreed just now, not that the player refused.
    EXPECT_EQ(hidden, std::vector<bool>{false});
    EXPECT_FALSE(ZVGDPR::instance);
    EXPECT_EQ(engine::GameObject::Find("ZVGDPR"), nullptr);
}

TEST_F(ConsentNoticeTest, TwoContinuesStoreConsentAndTheBackKeyComesBackOnlyIfTheNoticeTookIt) {
    for (bool backKeyOn : {true, false}) {
        SCOPED_TRACE(backKeyOn ? "back key on" : "back key off");
        // The first round stores consent. Without this, the second ShowGDPR would only report
        // false and show no notice.
        PlayerPrefs::DeleteAll();
        hidden.clear();
        Scene::EnableAndroidEscapeEvent(backKeyOn);
        ZVGDPR::ShowGDPR(nullptr, [&](bool agreed) { hidden.push_back(agreed); });
        ASSERT_TRUE(ZVGDPR::instance);
        engine::GameObject* notice = ZVGDPR::instance->gameObject();
        EXPECT_TRUE(notice->activeSelf());
        // The notice switches the back key off while it is shown, whatever its setting was before.
        EXPECT_FALSE(Scene::EnableAndroidEscapeEvent());
        EXPECT_TRUE(Active(notice, "Form/Texts/TextBalloon1"));
        EXPECT_FALSE(Active(notice, "Form/Texts/TextBalloon2"));

        ZVGDPR::instance->OnClickContinue();
        EXPECT_EQ(ZVGDPR::instance->page, 2);
        EXPECT_FALSE(Active(notice, "Form/Texts/TextBalloon1"));
        EXPECT_TRUE(Active(notice, "Form/Texts/TextBalloon2"));
        EXPECT_TRUE(hidden.empty());

        ZVGDPR::instance->OnClickContinue();
        EXPECT_EQ(hidden, std::vector<bool>{true});
        EXPECT_EQ(PlayerPrefs::GetInt(Zorvane::Platform::kGDPRAgreedKey), 1);
        EXPECT_FALSE(notice->activeSelf());
        // The key comes back only when the notice was what turned it off. In the second round it
        // was off beforehand and has to stay off.
        EXPECT_EQ(Scene::EnableAndroidEscapeEvent(), backKeyOn);
        EXPECT_EQ(ZVGDPR::instance->page, 1) << "the notice is back on its first page";
    }
}

TEST_F(ConsentNoticeTest, CloseOnlyExplainsAndThePageButtonsOpenTheConfiguredSites) {
    ZVGDPR::ShowGDPR(nullptr, [&](bool agreed) { hidden.push_back(agreed); });
    ZVGDPR* notice = ZVGDPR::instance.get();
    ASSERT_NE(notice, nullptr);
    notice->OnClickClose();
    EXPECT_TRUE(notice->gameObject()->activeSelf()) << "closing never dismisses the notice";
    EXPECT_TRUE(Active(notice->gameObject(), "Form/MiniPopup"));
    EXPECT_TRUE(Active(notice->gameObject(), "Form/MiniPopup/Form/Texts/TextBalloon1"));
    notice->OnClickMiniPopupClose();
    EXPECT_FALSE(Active(notice->gameObject(), "Form/MiniPopup"));
    notice->OnClickContinue();
    notice->OnClickClose();
    // The explanation follows the page of the notice: the first text on page 1, the second on page
    // 2.
    EXPECT_TRUE(Active(notice->gameObject(), "Form/MiniPopup/Form/Texts/TextBalloon2"));
    EXPECT_FALSE(Active(notice->gameObject(), "Form/MiniPopup/Form/Texts/TextBalloon1"));
    EXPECT_TRUE(hidden.empty());

    notice->OnClickPrivacyPolice();
    EXPECT_TRUE(opened.empty()) << "no host set, no page";
    // The hosts are set while the notice is already showing, so they must be read at the click and
    // not when the notice is made.
    Zorvane::ServiceSettings::Get().webSiteHost = "www.example.com";
    Zorvane::ServiceSettings::Get().helpSiteHost = "help.example.com";
    notice->OnClickPrivacyPolice();
    notice->OnClickTermsOfService();
    notice->OnClickAdsPartners();
    notice->OnClickLearnMore();
    // The first three pages are built on webSiteHost with http, the last one on helpSiteHost with
    // https. The comparison also checks that each click opened exactly one page.
    EXPECT_EQ(opened, (std::vector<std::string>{"http://www.example.com/privacy-policy/",
                                                "http://www.example.com/terms-of-service/",
                                                "http://www.example.com/advertising-here/",
                                                "https://help.example.com/faq/terms_private/127"}));
}

TEST_F(ConsentNoticeTest, TheNoticesDrawOverTheScreen) {
    engine::render::Graphics::Install(*engine, std::make_unique<engine::render::OffscreenBackend>(720, 1280));
    ZVGDPR::ShowGDPR(nullptr, nullptr);
    Frames(2);
    auto frame = engine::render::Graphics::CaptureFrame();
    ASSERT_NE(frame, nullptr);
    const auto dir = std::filesystem::temp_directory_path() / "pelloquin-shots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(engine::render::Graphics::SaveScreenshot((dir / "consent-notice.png").string()));
    // 80 pixels to a world unit; the panel is 8.4 wide, the veil covers the rest.
    const engine::Color veil = frame->GetPixel(20, 20);
    // Three units from the centre both ways, at pixel (600, 880). The panel reaches 4.2 units or
    // 336 pixels to each side, up to x = 696, so the point is well inside its width.
    const engine::Color panel = frame->GetPixel(360 + 3 * 80, 640 + 3 * 80);
    // The three channels add up to 3 for white. The veil has to stay dark, below 1.2, and the
    // panel close to white, above 2.5.
    EXPECT_LT(veil.r + veil.g + veil.b, 1.2f);
    EXPECT_GT(panel.r + panel.g + panel.b, 2.5f);

    // The notice is hidden first so that it does not appear in the picture of the terms. One tick
    // is set to show a checked box, and the terms stay open because the second one is missing.
    ZVGDPR::instance->gameObject()->SetActive(false);
    ZVTerms::ShowTerms();
    ZVTerms::instance->OnClickTermsOfService();
    Frames(2);
    EXPECT_TRUE(engine::render::Graphics::SaveScreenshot((dir / "terms-notice.png").string()));
    engine::render::Graphics::Shutdown();
}

TEST_F(ConsentNoticeTest, TermsNeedBothTicks) {
    ZVTerms::ShowTerms();
    ZVTerms* terms = ZVTerms::instance.get();
    ASSERT_NE(terms, nullptr);
    EXPECT_TRUE(terms->gameObject()->activeSelf());
    EXPECT_TRUE(Active(terms->gameObject(), "Portrait"));
    EXPECT_FALSE(Active(terms->gameObject(), "Landscape")) << "the portrait screen keeps the portrait layout";
    // Each tick is drawn by two images, and both must follow every click. That is why the checks
    // below look at index 0 and index 1.
    ASSERT_EQ(terms->checkTermsOfService.size(), 2u);

    terms->OnClickTermsOfService();
    // The click handler toggles: a second click takes the tick away again, so an even number of
    // clicks agrees to nothing.
    EXPECT_EQ(terms->checkTermsOfService[0]->sprite, "on");
    terms->OnClickTermsOfService();
    EXPECT_EQ(terms->checkTermsOfService[0]->sprite, "off");
    EXPECT_EQ(terms->checkTermsOfService[1]->sprite, "off");
    EXPECT_FALSE(ZVTerms::IsTermsAgree());

    terms->OnClickProtectionPolicy();
    EXPECT_TRUE(terms->gameObject()->activeSelf());
    // The second tick completes the agreement at once: the key is stored and the window hides,
    // with no further button to press.
    terms->OnClickTermsOfService();
    EXPECT_TRUE(ZVTerms::IsTermsAgree());
    EXPECT_EQ(PlayerPrefs::GetInt(ZVTerms::kAgreeKey), 1);
    EXPECT_FALSE(terms->gameObject()->activeSelf());
    EXPECT_EQ(terms->checkProtectionPolicy[1]->sprite, "on");
}

TEST_F(ConsentNoticeTest, InALandscapeScreenTheTermsKeepTheLandscapeLayout) {
    OrientationObserver::screen().orientation = ScreenOrientation::LandscapeLeft;
    ZVTerms::ShowTerms();
    // The layout is chosen inside ShowTerms and does not follow this reset. The reset stands
    // before the fatal assertion, so a failure there cannot leave the landscape setting behind for
    // other tests.
    OrientationObserver::Reset();
    ASSERT_TRUE(ZVTerms::instance);
    EXPECT_FALSE(Active(ZVTerms::instance->gameObject(), "Portrait"));
    EXPECT_TRUE(Active(ZVTerms::instance->gameObject(), "Landscape"));
}

TEST_F(ConsentNoticeTest, TheEventLogWaitsForConsentWhereTheNoticeApplies) {
    EXPECT_FALSE(ZVGDPR::IsEU()) << "no country source: the notice never applies by itself";
    EXPECT_EQ(ZVGDPR::EUCountryCodes().size(), 28u);
    // Setting a country from the list by hand makes the notice apply; with no consent stored, the
    // consent is then pending.
    ZVGDPR::countryCode = "FR";
    ASSERT_TRUE(ZVGDPR::IsConsentPending());
    // A port nothing listens on: a request that goes out fails and comes back to the queue.
    KELTAHelper::analyticsLogURL = "http://127.0.0.1:9/";
    auto* module = new engine::GameObject("ModuleContext");
    module->AddComponent<KELTAHelper>();

    KELTAHelper::logEvent("Play", {engine::Value(1)});
    // The record is kept in the queue and not dropped, which is what lets it go out after the
    // consent.
    EXPECT_EQ(KELTAHelper::QueuedRecords().size(), 1u);
    EXPECT_EQ(engine::WebRequest::InFlight(), 0);
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        EXPECT_EQ(engine::WebRequest::InFlight(), 0) << "nothing leaves before consent";
    }

    ZVGDPR::ShowGDPR(nullptr, nullptr);
    // The first click only turns to page 2; the second one stores the consent.
    ZVGDPR::instance->OnClickContinue();
    ZVGDPR::instance->OnClickContinue();
    EXPECT_FALSE(ZVGDPR::IsConsentPending());
    bool sent = false;
    // Asked after every frame, because the request fails soon and would no longer be in flight
    // later on. The limit of 240 frames equals the silent stretch above, so that silence was long
    // enough for a send to have shown up.
    for (int i = 0; i < 240 && !sent; ++i) {
        Frames(1);
        sent = engine::WebRequest::InFlight() > 0;
    }
    EXPECT_TRUE(sent) << "the waiting record goes once the player agreed";
}

}  // namespace
