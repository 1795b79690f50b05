#pragma once
// The level editor's screen "EditScene": it wires the condition panel to its
// operations, owns the level being edited, and does the file work. One JSON file per
// level lives in "<level folder>/<data set>/split/N.txt", numbered from 1 without
// gaps; the editor loads a level onto the board, saves the board and the panel back
// as a level (appending, inserting or overwriting), copies, swaps and deletes level
// files keeping the numbering whole, play-tests the level in "PlayScene", switches
// the data set and asks before leaving on the Back key. It also validates levels,
// exports the level statistics and generates levels from bubble patterns.
//
// No file is ever lost: refused operations touch nothing, every write goes through a
// temporary file, an insert, delete or swap puts its whole new set of files in place
// in one step (so a kill leaves the old set or the new one), and whatever an
// operation replaces, renumbers or deletes is first copied into "<data set>/backup/".
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/AuthoringTexts.h"
#include "data/Level.h"
#include "data/Package.h"
#include "editor/LevelSetFiles.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/IHandlerBase.h"

namespace engine {
class Camera;
namespace ui {
class Text;
}
}  // namespace engine
class BubbleHandler;
class EditCtrl;
class EditLevelConditions;

class EditSceneHandler : public engine::Behaviour, public IGameScene {
public:
    static constexpr const char* kName = "EditScene";

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<EditCtrl> editCtrl;
    engine::Ref<EditLevelConditions> conditions;
    engine::Ref<BubbleHandler> currentBubble;
    engine::Ref<engine::GameObject> btn;
    engine::Ref<engine::ui::Text> dataSet;
    std::map<std::string, std::vector<std::shared_ptr<Data::Level>>> generatorLevel;
    std::shared_ptr<Data::Package> editPackage;
    std::shared_ptr<Data::Level> level;
    std::array<std::string, 4> patternNames{"hexa", "quad", "tri", "ver"};

    void OnEnterScene(const engine::Value& param) override;
    void OnLeaveScene() override;
    void DoDataExchange() override {}
    void OnEscape();
    void OnDestroy() override;

    // Panel events.
    void OnLevelLoad(int index);
    void OnDeleteLevel();
    void OnChangeLevel(int a, int b);
    void OnNew();
    void OnAdd();
    void OnSaveLevel();
    void OnCopyLevel(int to, int from);
    void OnClickStarCheck();
    void OnSetSpinner(bool isSpinner);
    void OnMakeBoard();
    void OnMakeLevelInfo();
    void OnGenerator();
    void OnRandomGenerator();
    void OnGetRandomGeneratorLevel();

    // Controls.
    void OnClickPlay();
    void OnClickClear();
    void OnClickDataSet();

    // The brush palette.
    void OnClickRamdomColor();
    void OnClickRed();
    void OnClickGreen();
    void OnClickBlue();
    void OnClickYellow();
    void OnClickPurple();
    void OnClickOrange();
    void OnClickRandomFusion();
    void OnClickGhostEnable();
    void OnClickGhostDisable();
    void OnClickBomb();
    void OnClickLightning();
    void OnClickLego();
    void OnClickCopy();
    void OnClickSpike();
    void OnClickMorph();
    void OnClickRainbow();
    void OnClickCloud();
    void OnClickSpikeEnable();
    void OnClickSpikeDisable();
    void OnClickWood1();
    void OnClickWood2();
    void OnClickWood3();
    void OnClickPlus();
    void OnClickMinus();
    void OnClickPaint();
    void OnClickHoney();
    void OnClickWaterBomb();
    void OnClickWaterballoon();
    void OnClickBeachball();
    void OnClickPinata();
    void OnClickRope();
    void OnClickFrogOpen();
    void OnClickFrogClose();
    void OnClickLeaves();
    void OnClickWing();
    void OnClickPlusTurn();
    void OnClickMinusTurn();
    void OnClickBee();
    void OnClickLadybird();
    void OnClickRubberDuck();

    // Files.
    void LoadFile(int n);
    void LoadLevel();
    int GetLastNumber();
    bool Save(const std::string& type);
    void DeleteLevel();
    void ChangeLevel(int a, int b);
    void CopyLevel(int to, int from);
    std::shared_ptr<Data::Level> GetLevel() const;
    void Init();

    // The level folder D of the current data set, ending in "/"; none while the level
    // files are off (no level folder, or a data-set postfix that is no folder name).
    std::optional<std::filesystem::path> LevelFolder() const;
    // The folder of the current data set's texts ("<level folder>/<postfix>/").
    std::optional<std::filesystem::path> DataSetFolder() const;
    // Clears what an operation cut off by a kill left in the level folder (logged).
    void RecoverLevelFolder();
    // The highest level number a save or copy may write: L + 1 while the files are
    // numbered 1..L, else the highest number present.
    int WritableUpTo() const;

    // Validation and star scores.
    bool IsValidLevel(const Data::Level& level);
    static int GetStar1Score(const Data::Level& level);
    void Score();
    // Level number -> {two-star score, three-star score}, from the editor's star table.
    static std::map<int, std::pair<int, int>> SetScore();

    // Statistics and generators.
    static std::string GetMode(const Data::Level& level);
    static std::string GetBubbleInfo(const Data::Level& level);
    // The statistics text of a data set's packages, header first.
    static std::string LevelInfoText(const std::vector<std::vector<std::shared_ptr<Data::Level>>>& packages);
    std::shared_ptr<Data::Level> GetPatternLevel(const std::vector<std::shared_ptr<Data::Level>>& pool);

    static void Reflect(engine::TypeBuilder<EditSceneHandler>& t);

private:
    void Subscribe();
    void Unsubscribe();
    // Sets the brush and shows it on the preview piece.
    void SetBrush(std::optional<int> color, int kind);
    void ShowBrush();
    void SetDataSetLabel();
    void FindEditPackage();
    // A level file of the current data set, or none (with the alert or log saying why).
    std::optional<std::filesystem::path> LevelFile(int n) const;
    // Reads a level file, mended as the game's loader mends levels (each change
    // logged) unless asked not to; none when it is missing or is no level.
    std::shared_ptr<Data::Level> ReadLevelFile(const std::filesystem::path& file, bool mend = true) const;
    // A level's JSON text; none (logged) when it cannot be written.
    static std::optional<std::string> LevelText(const std::filesystem::path& file, const Data::Level& level);
    // Writes a level over a file, keeping what it replaces in backup.
    bool WriteLevelFile(const std::filesystem::path& file, const Data::Level& level, AuthoringTexts::Backup& backup);
    // Changes several files of the level folder in one step, keeping each file it
    // replaces or removes in backup first.
    bool ReplaceLevelSet(const std::filesystem::path& folder, const LevelSetFiles::Change& change, AuthoringTexts::Backup& backup);
    void AlertMissingFile(int k) const;
    bool IsInRange(int n, int last, const std::string& operation) const;
    // A JSON array of levels from a text of the level folder; none when missing or broken.
    std::optional<std::vector<std::shared_ptr<Data::Level>>> ReadLevels(const std::filesystem::path& file) const;
    std::vector<std::shared_ptr<Data::Level>> PatternPool(const std::vector<std::string>& names) const;

    std::vector<int> subscriptions;
};
