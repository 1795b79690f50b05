// The catalogue context of the shipped module template makes, loads and saves the wallet.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/Module.h"
#include "services/CofferyContext.h"
#include "services/Context.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"
#include "services/Wallet.h"
#include "support/EngineFixture.h"

namespace {

using engine::PlayerPrefs;
using Zorvane::Wallet;

// Both KELTA senders are replaced by ones that drop their input. Each test starts without a
// current wallet, so a valid one afterwards was made by the module's context.
class CofferyContextTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        KELTALight::SetSender([](const std::string&) {});
        KELTAHelper::SetSender([](const std::string&) {});
        Wallet::current(nullptr);
    }
    void TearDown() override {
        Wallet::current(nullptr);
        KELTALight::SetSender(nullptr);
        KELTAHelper::SetSender(nullptr);
        EngineTest::TearDown();
    }
    // Starts the module and returns its catalogue context, or null when there is no holder or the
    // holder lacks the component. The tests therefore assert on the result before using it.
    CofferyContext* StartModule() {
        Zorvane::Module::Init();
        engine::GameObject* holder = Zorvane::Module::Holder();
        return holder ? holder->GetComponent<CofferyContext>() : nullptr;
    }
};

TEST_F(CofferyContextTest, TheModuleMakesTheWalletFromItsTemplatesBeforeAnyScreen) {
    CofferyContext* context = StartModule();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(Zorvane::Context::Coffery.get(), context);
    ASSERT_TRUE(Wallet::IsValid()) << "current and loaded";
    for (const char* id : {"coin", "adfree", "rainbow", "bomb", "lightning", "rocket"}) {
        SCOPED_TRACE(id);
        ASSERT_NE(context->GetInventoryItemByID(id), nullptr);
        // A count of 0 alone does not show that an item is known, which is why the catalogue is
        // asked for the same id first.
        EXPECT_EQ(Wallet::GetItemCount(id), 0);
    }
    EXPECT_FALSE(context->GetInventoryItemByID("adfree")->consumable) << "owning it makes a payer";
    EXPECT_EQ(context->GetInventoryItemByID("gem"), nullptr);
}

TEST_F(CofferyContextTest, StoredCountsAreLoadedAndBackgroundingSavesTheChanges) {
    // The stored form is one flat list of id and count in turn. It has to be there before the
    // module starts, because that is when the wallet loads it.
    PlayerPrefs::SetString(Wallet::kInventoryKey, R"(["coin",120,"bomb",2])");
    CofferyContext* context = StartModule();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(Wallet::GetItemCount("coin"), 120);
    EXPECT_EQ(Wallet::GetItemCount("bomb"), 2);

    Wallet::Gain("rocket", 1);
    // The key is removed after the gain and again before the quit. Its return can then only come
    // from the call under test, and not from an earlier save.
    PlayerPrefs::DeleteKey(Wallet::kInventoryKey);
    context->OnApplicationPause(false);
    EXPECT_FALSE(PlayerPrefs::HasKey(Wallet::kInventoryKey)) << "coming back saves nothing";
    context->OnApplicationPause(true);
    EXPECT_NE(PlayerPrefs::GetString(Wallet::kInventoryKey).find("\"rocket\", 1"), std::string::npos);
    PlayerPrefs::DeleteKey(Wallet::kInventoryKey);
    context->OnApplicationQuit();
    EXPECT_NE(PlayerPrefs::GetString(Wallet::kInventoryKey).find("\"coin\", 120"), std::string::npos);
}

}  // namespace
