/*
 * Turns the record of one level into the look of one map button and hands taps on it to the map.
 * SetData binds a package and a level and redraws through DoDataExchange, which reads the record
 * and writes nothing to it. A tap looks up LevelSceneHandler at the scene root and passes the
 * bound pair on; with cheats enabled, Cheat first rewrites and saves the records on the way to the
 * tapped level.
 */
#include "screens/LevelHandler.h"

#include <algorithm>

#include "data/DataContainer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "screens/LevelSceneHandler.h"
#include "services/Profile.h"

ENGINE_REGISTER(LevelHandler, ZVRecycler, "LevelHandler")

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// levelNumber counts from 0: 11 + 5 = 16 divides by 8, so the button that reads 12 has a box.
bool LevelHandler::IsGiftBoxLevel(int levelNumber) { return levelNumber == 3 || (levelNumber + 5) % 8 == 0; }

void LevelHandler::SetData(std::shared_ptr<Data::Package> newPackage, std::shared_ptr<Data::Level> newLevel,
                           int levelTotalCount) {
    package = std::move(newPackage);
    level = std::move(newLevel);
    DoDataExchange(levelTotalCount);
}

// Drops the data but leaves the look as it was, so the map also deactivates the button.
void LevelHandler::Clear() {
    package = nullptr;
    level = nullptr;
}

void LevelHandler::DoDataExchange(int levelTotalCount) {
    if (!level) return;
    const auto& record = level->record();
    const int number = level->levelNumber + 1;
    float fontSize = number >= 100 ? kLongNumberFontSize : kNumberFontSize;
    if (record.locked) {
        Show(unlockObj, false);
        fontSize *= kLockedFontScale;
    } else {
        Show(unlockObj, true);
        // Package index 8 with the six default colours gives 8 % 6 = 2, hence "bbl_blue".
        const std::size_t color = package && !colors.empty() ? static_cast<std::size_t>(package->index) % colors.size() : 0;
        if (btnSprite && !colors.empty()) btnSprite->SetSprite("bbl_" + colors[color]);
    }
    if (levelnum) {
        levelnum->text = std::to_string(number);
        levelnum->fontSize = fontSize;
    }
    const int stars = std::clamp(record.starCount, 0, static_cast<int>(star.size()));
    for (std::size_t i = 0; i < star.size(); ++i) Show(star[i], static_cast<int>(i) < stars);
    // Must follow the lock branch, since an unclaimed box hides both bubbles whatever that branch
    // set. Without a box lockObj is on even for an unlocked level; unlockObj tells the two apart.
    const bool showBox = IsGiftBoxLevel(level->levelNumber) && !record.isGainReward;
    Show(box, showBox);
    if (showBox) {
        Show(lockObj, false);
        Show(unlockObj, false);
    } else {
        Show(lockObj, true);
    }
    if (levelnum) levelnum->transform()->SetLocalPosition({-0.002f, showBox ? -0.36f : -0.26f, -0.15f});
    const bool next = !record.locked && !record.isClear;
    Show(curEffect, next);
    // The last level keeps the marker once it is cleared, when next is false for it.
    Show(me, next || (levelTotalCount == level->levelNumber + 1 && record.isClear));
}

void LevelHandler::OnClick_Self() {
    ZVSoundHelper::Play("common_button");
    engine::GameObject* root = Scene::FindSceneRoot(gameObject());
    auto* map = root ? root->GetComponent<LevelSceneHandler>() : nullptr;
    if (!map || !level) return;
    if (Zorvane::Profile::IsEnableCheat())
        Cheat(package, level);
    else if (level->record().locked)
        return;
    map->OnClickLevel(package, level);
}

// Walks the packages in order up to the tapped level, which is unlocked but keeps its own clear
// state and score. A package is marked cleared when the walk reaches the one after it, so the
// tapped package keeps its flag. Tapping the third level of the second package clears the first
// package and two levels of the second.
void LevelHandler::Cheat(const std::shared_ptr<Data::Package>& tappedPackage,
                         const std::shared_ptr<Data::Level>& tapped) {
    auto root = Root::Data();
    if (!root || !tapped) return;
    std::shared_ptr<Data::Package> previous;
    for (const auto& p : root->packages) {
        if (!p) continue;
        p->record().locked = false;
        p->SaveContext();
        if (previous) {
            previous->record().isClear = true;
            previous->SaveContext();
        }
        for (const auto& l : p->levels) {
            if (!l) continue;
            auto& record = l->record();
            record.locked = false;
            if (l == tapped) {
                l->SaveContext();
                return;
            }
            record.isClear = true;
            record.isGainReward = true;
            record.starCount = 3;
            const auto& scores = l->boardCondition.starScore;
            record.bestScore = scores.size() > 2 ? scores[2] : record.bestScore;
            l->SaveContext();
        }
        if (p == tappedPackage) return;
        previous = p;
    }
}

void LevelHandler::Reflect(engine::TypeBuilder<LevelHandler>& t) {
    t.Field("lockObj", &LevelHandler::lockObj)
        .Field("unlockObj", &LevelHandler::unlockObj)
        .Field("curEffect", &LevelHandler::curEffect)
        .Field("me", &LevelHandler::me)
        .Field("star", &LevelHandler::star)
        .Field("box", &LevelHandler::box)
        .Field("btnSprite", &LevelHandler::btnSprite)
        .Field("levelnum", &LevelHandler::levelnum)
        .Field("colors", &LevelHandler::colors)
        .Message("OnClick_Self", &LevelHandler::OnClick_Self);
}
