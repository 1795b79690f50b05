#pragma once
// One button of the level map: the level's number on a coloured bubble once it is
// unlocked (a grey one before), its stars, the gift box on the levels that give one,
// and the marker on the level to play next. The map keeps thirty of them and moves
// each to the levels that come into view.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ZVRecycler.h"

namespace Data {
class Package;
class Level;
}  // namespace Data
namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class LevelHandler : public ZVRecycler {
public:
    static constexpr float kNumberFontSize = 6.4f;
    static constexpr float kLongNumberFontSize = 6.0f;
    static constexpr float kLockedFontScale = 0.9f;

    engine::Ref<engine::GameObject> lockObj, unlockObj;
    engine::Ref<engine::GameObject> curEffect, me;
    std::vector<engine::Ref<engine::GameObject>> star;
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::SpriteRenderer> btnSprite;
    engine::Ref<engine::TextMesh> levelnum;
    std::shared_ptr<Data::Package> package;
    std::shared_ptr<Data::Level> level;
    std::vector<std::string> colors{"green", "yellow", "blue", "purple", "red", "orange"};

    // The gift-box levels: 1-based 4, 12, 20, 28, ...
    static bool IsGiftBoxLevel(int levelNumber);

    void SetData(std::shared_ptr<Data::Package> package, std::shared_ptr<Data::Level> level, int levelTotalCount);
    // Refreshes the look from the level's record; levelTotalCount is the map's level count.
    void DoDataExchange(int levelTotalCount);
    // Forgets what it showed, so a free button holds nothing of a replaced data set.
    void Clear();
    void OnClick_Self();
    // The developer shortcut: every level before this one cleared with three stars.
    static void Cheat(const std::shared_ptr<Data::Package>& package, const std::shared_ptr<Data::Level>& level);

    static void Reflect(engine::TypeBuilder<LevelHandler>& t);
};
