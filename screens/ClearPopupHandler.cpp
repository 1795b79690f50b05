/*
 * Runs the popup that follows a cleared level: score, stars, progress towards a gift box and the
 * coins inside it. OnEnterPopup works out the state and pays a due box at once; the coroutines
 * then present it, from CoStarAnimation through CoRewardAnimation to CoTresureAnimation, which
 * puts up the claim buttons. A claim runs CoCoinAnimation, which makes the popup closeable again.
 * The steps share isCloseable, which gates leaving, and progressPercent, where 100 means a box is
 * waiting to be opened.
 */
#include "screens/ClearPopupHandler.h"

#include <algorithm>
#include <string>

#include "data/DataContainer.h"
#include "data/Level.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/ScoreInfo.h"
#include "screens/CoinFlight.h"
#include "screens/CoinLabel.h"
#include "screens/TutorialInfo.h"
#include "services/Wallet.h"
#include "ui/AnimateScaleUpAndDown.h"
#include "ui/Progress.h"
#include "ui/TextMeshEx.h"

ENGINE_REGISTER(ClearPopupHandler, engine::Behaviour, "ClearPopupHandler")

using engine::Vector3;

namespace {

// Indexed by star; CoStarAnimation moves each from here to kStarRest.
constexpr Vector3 kStarStarts[] = {{-1, 12, -2}, {0, 12, -2}, {1, 12, -2}};
constexpr Vector3 kStarRest{-0.05f, -0.04f, -2};
constexpr Vector3 kCoinsStart{0.03f, 1.88f, -4};
// From this level on a box can be doubled by a video (0-based: level 30).
constexpr int kDoubleRewardFrom = 29;
// The smallest count that fills a box. Percent(0) is 100 too, so without this floor a count of 0
// would pay one.
constexpr int kBoxFloor = 4;

void Shown(engine::GameObject* go, bool isOn) {
    if (go) go->SetActive(isOn);
}

void SetLocalZ(engine::GameObject* go, float z) {
    if (!go) return;
    Vector3 p = go->transform()->localPosition();
    p.z = z;
    go->transform()->SetLocalPosition(p);
}

}  // namespace

ClearPopupHandler::ClearPopupHandler() : levelClearCoin{10, 10, 20, 20, 30} {}

// Counts cleared levels up to the first missing or locked package; packages after that one are not
// looked at. A package marked clear adds all its levels without checking them singly: a clear one
// of 20 followed by an open one with 3 cleared levels gives 23.
int ClearPopupHandler::GetClearLevelCount() {
    auto root = Root::Data();
    if (!root) return 0;
    int count = 0;
    for (const auto& package : root->packages) {
        if (!package || package->record().locked) break;
        if (package->record().isClear) {
            count += static_cast<int>(package->levels.size());
            continue;
        }
        for (const auto& l : package->levels)
            if (l && l->record().isClear) ++count;
    }
    return count;
}

// Progress towards the next box after n clears. The first box takes 4 clears at 25 each, later
// ones 8 at 12.5, so boxes fall at 4, 12, 20, 28 and so on. For n = 7, k is 11 % 8 = 3, giving
// 37.5; for n = 12, k is 0, giving 100. Zero and negative counts also give 100, which callers must
// handle.
float ClearPopupHandler::Percent(int n) {
    n = std::max(n, 0);
    if (n < 5) return n % 4 == 0 ? 100.0f : static_cast<float>(n % 4) * 25.0f;
    const int k = (n + 4) % 8;
    return k == 0 ? 100.0f : static_cast<float>(k) * 12.5f;
}

// Boxes at 4, 12, 20 and 28 clears give indices 0 to 3, hence 10, 10, 20 and 20 coins; from 29 on
// it is 30. For n = 20 the index is 24 / 8 - 1 = 2. Counts below 4 are clamped to the first entry.
int ClearPopupHandler::BoxCoins(int n) const {
    if (n >= 29) return 30;
    const int index = std::clamp((n + 4) / 8 - 1, 0, static_cast<int>(levelClearCoin.size()) - 1);
    return levelClearCoin[static_cast<std::size_t>(index)];
}

// Copies the references on each call, so the indicator works with the ones the popup holds at that
// moment.
StarBoxIndicator& ClearPopupHandler::Indicator() {
    indicator.starBox = starBox;
    indicator.starBoxProgress = starBoxProgress;
    indicator.starBoxOpen = starBoxOpen;
    indicator.aniStarBox = aniStarBox;
    indicator.starText = starText;
    indicator.mask = mask;
    return indicator;
}

// Expects [level, score, first clear, edit]. The members are written before the check, so after a
// false result they may be partly filled. A missing score is accepted and counts as 0 points and
// no stars.
bool ClearPopupHandler::ReadParam(const engine::Value& param) {
    level = param[0].AsPayload<std::shared_ptr<Data::Level>>().value_or(nullptr);
    scoreInfo = param[1].AsPayload<std::shared_ptr<ScoreInfo>>().value_or(nullptr);
    isFirstClear = param[2].GetBool();
    isEdit = param[3].GetBool();
    return param.IsArray() && level && param[2].IsBool() && param[3].IsBool();
}

void ClearPopupHandler::HideRewards() {
    Shown(rewardCoinRoot.get(), false);
    Shown(btnDoubleReward.get(), false);
    Shown(btnClaim.get(), false);
    Shown(btnClaim2.get(), false);
}

void ClearPopupHandler::OnEnterPopup(const engine::Value& param) {
    ZVSoundHelper::Play("popup_in");
    // What an earlier showing may have left is undone before the parameter is read, so the early
    // return below also leaves a clean popup.
    Indicator().StopShake();
    HideRewards();
    CoinLabel::Lower(top.get());
    Shown(top.get(), false);
    for (auto& star : stars)
        if (star) star->gameObject()->SetActive(false);
    for (auto& coin : coins) Shown(coin.get(), false);
    isClaim = false;
    progressPercent = 0;
    if (!ReadParam(param)) {
        // Opened by name without the clear: an empty popup that closes at once.
        Zorvane::Diagnostics::Debugger::LogError("ClearPopup : opened without [level, score, first clear, edit]");
        level = nullptr;
        isCloseable = true;
        isShowStarBoxOpenTutorial = false;
        return;
    }
    if (levelNumber) levelNumber->text = "Level " + std::to_string(level->levelNumber + 1);
    if (score) score->text = TextMeshEx::FormatN0(scoreInfo ? scoreInfo->score : 0);
    // Read before GrantBox pays, so the label starts from the old amount and CoCoinText can count
    // up to the new one.
    coinCount = CoinLabel::Held();
    CoinLabel::Show(coinText.get(), coinCount);
    if (rewardbox) rewardbox->Play("idle");

    clearLevelCount = GetClearLevelCount();
    if (isFirstClear) {
        progressPercent = Percent(clearLevelCount);
        // A first clear outside the open packages counts no level, and opens no box.
        if (clearLevelCount < kBoxFloor && progressPercent >= 100) progressPercent = 0;
        if (!isEdit && progressPercent >= 100) {
            // Stays locked until the claim's coin flight has ended.
            isCloseable = false;
            rewardCoin = BoxCoins(clearLevelCount);
            GrantBox(rewardCoin);
        } else {
            // The first clear of level 0 is held until ShowStarBoxTutorial releases it.
            isCloseable = level->levelNumber != 0;
        }
        // The bar starts from the count before this clear and CoRewardAnimation moves it to
        // progressPercent: for 7 clears, from 25 to 37.5.
        clearLevelCount -= 1;
    } else {
        isCloseable = true;
    }
    if (progress) {
        // A full value is drawn as an empty bar, because that box is already behind: the fifth
        // clear runs from 0 to 12.5, not from 100.
        const float bar = Percent(clearLevelCount);
        progress->Percent(bar >= 100 ? 0 : bar);
    }
    // The flag must be cleared before SetStarBox, which may set it, and progressPercent must be
    // final by then because SetStarBox tests it.
    isShowStarBoxOpenTutorial = false;
    SetStarBox();
    StartCoroutine(CoStarAnimation(), "CoStarAnimation");
}

// Pays and saves straight away, before any coin is seen to move, so the animations only show what
// the wallet already has.
void ClearPopupHandler::GrantBox(int coins) {
    Zorvane::Wallet::Gain(CoinLabel::kCoin, coins, kBoxTag);
    Zorvane::Wallet::Save();
    level->record().isGainReward = true;
    level->SaveContext();
}

void ClearPopupHandler::OnLeavePopup() {
    ZVSoundHelper::Play("popup_out");
    Indicator().StopShake();
    CoinLabel::Lower(top.get());
}

engine::Routine ClearPopupHandler::CoStarAnimation() {
    co_yield engine::WaitForSeconds{0.4f};
    // Limited to the star sprites present; without a score no star is shown.
    const int earned = std::clamp(scoreInfo ? scoreInfo->star : 0, 0, static_cast<int>(stars.size()));
    // The stars are placed and enlarged while still inactive, so none appears at its resting place
    // before its drop.
    for (int i = 0; i < earned; ++i) {
        if (!stars[i]) continue;
        stars[i]->transform()->SetLocalScale({5, 5, 5});
        stars[i]->transform()->SetLocalPosition(kStarStarts[i % 3]);
        stars[i]->color = engine::Color::white();
    }
    for (int i = 0; i < earned; ++i) {
        engine::Ref<engine::SpriteRenderer> star = stars[i];
        if (!star) continue;
        star->gameObject()->SetActive(true);
        engine::Tween::LocalMove(star->transform(), kStarRest, 0.12f);
        engine::Tween::Scale(star->transform(), 0.8f, 0.12f);
        ZVSoundHelper::Play("clear_star" + std::to_string(i + 1));
        co_yield engine::WaitForSeconds{0.12f};
        // Tested again after the wait, during which the star may have gone.
        if (!star) continue;
        engine::Tween::Scale(star->transform(), 1.0f, 0.05f);
        for (auto* effects : {&particle1, &particle2})
            if (i < static_cast<int>(effects->size()) && (*effects)[i]) (*effects)[i]->Play();
        co_yield engine::WaitForSeconds{0.1f};
    }
    // A repeated clear earns no progress, so the bar and the box are skipped.
    if (isFirstClear) {
        if (level->levelNumber == 0) ShowStarBoxTutorial();
        StartCoroutine(CoRewardAnimation(), "CoRewardAnimation");
    }
    if (isShowStarBoxOpenTutorial && progressPercent != 100) ShowStarBoxTutorial2();
}

engine::Routine ClearPopupHandler::CoRewardAnimation() {
    if (progress) {
        // The tween callbacks hold this reference and test it, so they do nothing once the bar is
        // gone.
        engine::Ref<Progress> bar = progress;
        engine::Tween::To(
            bar.get(), [bar] { return bar ? bar->Percent() : 0.0f; },
            [bar](float v) {
                if (bar) bar->Percent(v);
            },
            progressPercent, 0.6f);
    }
    // As long as the bar's tween, so the box opens when the bar is full.
    co_yield engine::WaitForSeconds{0.6f};
    // The exact comparison works because Percent returns 100 itself for a full box and at most
    // 87.5 otherwise. In edit mode no box was paid, so none is opened.
    if (isEdit || progressPercent != 100) co_return;
    CoinLabel::Raise(top.get());
    StartCoroutine(CoTresureAnimation(), "CoTresureAnimation");
    if (progress) progress->Percent(0);
}

engine::Routine ClearPopupHandler::CoTresureAnimation() {
    if (rewardbox) rewardbox->Play("open");
    ZVSoundHelper::Play("clear_gift");
    co_yield engine::WaitForSeconds{0.1f};
    if (rewardCoinText) rewardCoinText->text = std::to_string(rewardCoin);
    if (rewardCoinRoot) {
        rewardCoinRoot->SetActive(true);
        rewardCoinRoot->transform()->SetLocalScale({0, 0, 0});
    }
    co_yield engine::WaitForSeconds{1.0f};
    if (rewardCoinRoot) engine::Tween::Scale(rewardCoinRoot->transform(), 1.0f, 0.3f);
    // Early levels get the lone claim button. Later ones get the doubling button first and the
    // plain claim a second after it, or the lone button again when no video is on offer.
    if (level->levelNumber < kDoubleRewardFrom) {
        Shown(btnClaim2.get(), true);
    } else if (offer.Offer()) {
        Shown(btnDoubleReward.get(), true);
        co_yield engine::WaitForSeconds{1.0f};
        Shown(btnClaim.get(), true);
    } else {
        Shown(btnClaim2.get(), true);
    }
    // The box counts as opened from here, so OnClickStarBox reacts again.
    progressPercent = 0;
}

void ClearPopupHandler::OnClickClaim() {
    // CoCoinAnimation holds this flag while it runs, so further clicks do not start a second
    // flight.
    if (isClaim) return;
    isCloseable = false;
    ZVSoundHelper::Play("common_button");
    StartCoroutine(CoCoinAnimation(), "CoCoinAnimation");
}

void ClearPopupHandler::OnClickDoubleReward() {
    if (isClaim) return;
    isCloseable = false;
    ZVSoundHelper::Play("common_button");
    engine::Ref<ClearPopupHandler> self = this;
    // The popup may be gone when the video ends, hence the reference that is tested first.
    const bool watching = offer.Watch([self](bool isRewarded) {
        if (!self) return;
        if (isRewarded && self->level) {
            // The box was already paid once on entering, so two more shares make three: for 20
            // coins the text says 60 and 40 are added.
            if (self->rewardCoinText) self->rewardCoinText->text = std::to_string(self->rewardCoin * 3);
            self->GrantBox(self->rewardCoin * 2);
        }
        // Runs without a reward too: the plain box still has to be shown, and the popup stays
        // locked until this coroutine ends.
        self->StartCoroutine(self->CoCoinAnimation(), "CoCoinAnimation");
    });
    if (!watching) StartCoroutine(CoCoinAnimation(), "CoCoinAnimation");
}

engine::Routine ClearPopupHandler::CoCoinAnimation() {
    isClaim = true;
    co_yield engine::WaitForSeconds{0.1f};
    // Started, not awaited, so the number climbs while the coins fly.
    StartCoroutine(CoCoinText(), "CoCoinText");
    if (!coins.empty() && coins.front()) coins.front()->transform()->parent()->SetLocalPosition(kCoinsStart);
    co_yield CoinFlight::CoFly(coins, topCoinIcon);
    co_yield engine::WaitForSeconds{0.2f};
    if (rewardbox) rewardbox->Play("idle");
    HideRewards();
    auto root = Root::Data();
    // Without loaded data no review is asked for.
    const bool reviewDue = root && !root->userdata->record().isOpendReview;
    // Level numbers count from 0, so these are shown to the player as 10 and 30. The review popup
    // takes precedence over the star box hint.
    if (level && (level->levelNumber == 9 || level->levelNumber == 29) && reviewDue)
        Scene::ShowPopup("HavingFunPopup");
    else if (isShowStarBoxOpenTutorial)
        ShowStarBoxTutorial2();
    isCloseable = true;
    isClaim = false;
}

engine::Routine ClearPopupHandler::CoCoinText() {
    // The box is already in the wallet, so this is the total including it.
    coinCount = CoinLabel::Held();
    co_yield CoinFlight::CoCountUp(coinText);
}

void ClearPopupHandler::SetStarBox() {
    // Takes back the depth ShowStarBoxTutorial2 gave the box, and the next line hides its hint.
    SetLocalZ(aniStarBox ? aniStarBox->gameObject() : nullptr, 3);
    Shown(starBoxOpenTutorial.get(), false);
    starCount = StarBoxIndicator::Available();
    auto root = Root::Data();
    // The hint is for a player who can fill a box but has never spent a star, and it does not
    // compete with a gift box about to open.
    if (starCount >= StarBoxIndicator::kStarsPerBox && root && root->userdata->record().useStarCount == 0 &&
        progressPercent != 100)
        isShowStarBoxOpenTutorial = true;
    Indicator().Show(starCount);
}

void ClearPopupHandler::OnClickStarBox() {
    // No star box while the gift box is still waiting to open.
    if (progressPercent == 100) return;
    if (StarBoxIndicator::Available() < StarBoxIndicator::kStarsPerBox) {
        Scene::ShowPopup("StarBoxPopup");
        return;
    }
    engine::Ref<ClearPopupHandler> self = this;
    // The reward may change both stars and coins, so both are read anew once its popup closes.
    Scene::ShowPopup("RewardPopup", {}, [self](const engine::Value&) {
        if (!self) return;
        self->SetStarBox();
        self->coinCount = CoinLabel::Held();
        CoinLabel::Show(self->coinText.get(), self->coinCount);
    });
}

void ClearPopupHandler::ShowStarBoxTutorial() {
    auto row = TutorialInfo::GetTutorial(1, 10);
    if (row && !isEdit) {
        engine::ValueArray targets{engine::Value(starBox)};
        Scene::ShowPopup("TutorialPopup",
                         engine::ValueArray{engine::Value::Payload(row), engine::Value(cam), engine::Value(targets)},
                         [](const engine::Value&) {});
    }
    // Set even when no tutorial is shown, or the first clear of level 0 would stay locked in edit
    // mode or without a tutorial row.
    isCloseable = true;
}

// Brings the star box to z -15 beside its hint and sets an arrow bobbing over it. The flag is
// dropped first, since OnClickNext refuses to work while it is set.
void ClearPopupHandler::ShowStarBoxTutorial2() {
    isShowStarBoxOpenTutorial = false;
    if (!aniStarBox) return;
    engine::Transform* box = aniStarBox->transform();
    SetLocalZ(aniStarBox->gameObject(), -15);
    if (starBoxOpenTutorial) {
        const Vector3 at = box->localPosition();
        starBoxOpenTutorial->transform()->SetLocalPosition({at.x, at.y, -15});
        starBoxOpenTutorial->SetActive(true);
    }
    if (arrow) {
        // The arrow is placed in world coordinates, so the box's world position is used here,
        // unlike for the hint above.
        const Vector3 at = box->position();
        arrow->transform()->SetPosition({at.x, at.y, -10});
    }
    if (arrowImg) {
        engine::Transform* img = arrowImg->transform();
        // The tween loops for ever, so one from an earlier showing must be stopped before the
        // image is put back, or two would move it. It then swings between y -2.5 and -1.5, half a
        // second each way.
        engine::Tween::Kill(engine::TweenId("StartArrowAnimation"));
        img->SetLocalPosition({0, -2.5f, 0});
        const Vector3 p = img->localPosition();
        engine::Tween::LocalMove(img, {0, p.y + 1, p.z}, 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(engine::TweenId("StartArrowAnimation"));
    }
}

void ClearPopupHandler::OnClickNext() {
    // Next also waits for a pending star box hint, while OnClickClose does not.
    if (!isCloseable || isShowStarBoxOpenTutorial) return;
    ZVSoundHelper::Play("common_button");
    if (Scene::IsPopupOpen(kName)) Scene::ClosePopup(kName, static_cast<int>(ClearType::Next));
}

void ClearPopupHandler::OnClickClose() {
    if (!isCloseable) return;
    ZVSoundHelper::Play("common_button");
    if (Scene::IsPopupOpen(kName)) Scene::ClosePopup(kName, static_cast<int>(ClearType::Close));
}

void ClearPopupHandler::OnEscape() {
    // While the hint is on screen the Back key does nothing, which leaves the player with the star
    // box.
    const bool hintShown = starBoxOpenTutorial && starBoxOpenTutorial->activeSelf();
    if (!isCloseable || hintShown || !Scene::IsPopupOpen(kName)) return;
    Scene::ClosePopup(kName, static_cast<int>(ClearType::Close));
}

void ClearPopupHandler::Reflect(engine::TypeBuilder<ClearPopupHandler>& t) {
    t.Field("cam", &ClearPopupHandler::cam)
        .Field("curtain", &ClearPopupHandler::curtain)
        .Field("stars", &ClearPopupHandler::stars)
        .Field("particle1", &ClearPopupHandler::particle1)
        .Field("particle2", &ClearPopupHandler::particle2)
        .Field("score", &ClearPopupHandler::score)
        .Field("levelNumber", &ClearPopupHandler::levelNumber)
        .Field("progress", &ClearPopupHandler::progress)
        .Field("coinText", &ClearPopupHandler::coinText)
        .Field("starText", &ClearPopupHandler::starText)
        .Field("top", &ClearPopupHandler::top)
        .Field("topCoinIcon", &ClearPopupHandler::topCoinIcon)
        .Field("coins", &ClearPopupHandler::coins)
        .Field("rewardbox", &ClearPopupHandler::rewardbox)
        .Field("aniStarBox", &ClearPopupHandler::aniStarBox)
        .Field("rewardCoinRoot", &ClearPopupHandler::rewardCoinRoot)
        .Field("rewardCoinText", &ClearPopupHandler::rewardCoinText)
        .Field("btnDoubleReward", &ClearPopupHandler::btnDoubleReward)
        .Field("btnClaim", &ClearPopupHandler::btnClaim)
        .Field("btnClaim2", &ClearPopupHandler::btnClaim2)
        .Field("starBox", &ClearPopupHandler::starBox)
        .Field("starBoxProgress", &ClearPopupHandler::starBoxProgress)
        .Field("starBoxOpen", &ClearPopupHandler::starBoxOpen)
        .Field("mask", &ClearPopupHandler::mask)
        .Field("starBoxOpenTutorial", &ClearPopupHandler::starBoxOpenTutorial)
        .Field("arrow", &ClearPopupHandler::arrow)
        .Field("arrowImg", &ClearPopupHandler::arrowImg)
        .Message("DoDataExchange", &ClearPopupHandler::DoDataExchange)
        .Message("OnEnterPopup", &ClearPopupHandler::OnEnterPopup)
        .Message("OnLeavePopup", &ClearPopupHandler::OnLeavePopup)
        .Message("OnClickNext", &ClearPopupHandler::OnClickNext)
        .Message("OnClickClose", &ClearPopupHandler::OnClickClose)
        .Message("OnClickClaim", &ClearPopupHandler::OnClickClaim)
        .Message("OnClickDoubleReward", &ClearPopupHandler::OnClickDoubleReward)
        .Message("OnClickStarBox", &ClearPopupHandler::OnClickStarBox)
        .Message("OnEscape", &ClearPopupHandler::OnEscape);
}
