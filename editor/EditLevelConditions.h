#pragma once
// The editor's condition panel: the conditions of the level being edited (its file
// number, moves, palette, start colours, star scores, clear goal, rubber ducks,
// rotating board), the settings of the preset shapes and of the generator, and the
// fifteen events through which the panel's controls ask the editor's scene to act.
// The panel does no work of its own: each raising method only raises its event.
#include <string>
#include <vector>

#include "board/BubbleColor.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

enum class EditClearType { AllBurst = 0, CollectRubberDuck = 1, Spinner = 2 };

enum class BOARD_SHAPE { CUSTOM = 0, HEXAGON, TRIANGLE, STAR, CIRCLE, DIAMOND, PARALLELOGRAM, RECTANGLE, MAX_COUNT };

enum class GENERATOR_PACKAGE_NAME {
    ALL = 0,
    HEXA,
    QUAD,
    TRI,
    VER,
    HEXA_QUAD,
    HEXA_TRI,
    HEXA_VER,
    QUAD_TRI,
    QUAD_VER,
    TRI_VER,
};

// The member names ("AllBurst", "HEXAGON", "HEXA_QUAD").
std::string ToString(EditClearType type);
std::string ToString(BOARD_SHAPE shape);
std::string ToString(GENERATOR_PACKAGE_NAME name);

class EditLevelConditions : public engine::Behaviour {
public:
    int levelNumber = 1;
    int move = 40;
    std::vector<BubbleColor> color{BubbleColor::Red, BubbleColor::Green, BubbleColor::Blue, BubbleColor::Orange};
    // One-, two- and three-star scores.
    std::vector<int> starCount{0, 0, 0};
    std::vector<BubbleColor> fixedBubble;
    EditClearType clearType = EditClearType::AllBurst;
    int rubberDuckCount = 0;
    bool isSpinner = false;
    BOARD_SHAPE shape = BOARD_SHAPE::CUSTOM;
    int shapeSize = 1;
    GENERATOR_PACKAGE_NAME selectGeneratorPackageName = GENERATOR_PACKAGE_NAME::ALL;

    engine::Event<int> OnLevelLoad;
    engine::Event<> OnDeleteLevel;
    engine::Event<int, int> OnChangeLevel;
    engine::Event<> OnNew;
    engine::Event<> OnAdd;
    engine::Event<> OnSaveLevel;
    engine::Event<int, int> OnCopyLevel;
    engine::Event<> OnStarCheck;
    engine::Event<> OnMakeBoard;
    engine::Event<> OnMakeLevelInfo;
    engine::Event<> OnGenerator;
    engine::Event<> OnRandomGenerator;
    engine::Event<> OnGetRandomGeneratorLevel;
    engine::Event<bool> OnSetSpinner;
    engine::Event<> OnChangeClearType;

    void LoadLevel(int index) { OnLevelLoad.Invoke(index); }
    void DeleteLevel() { OnDeleteLevel.Invoke(); }
    void ChangeLevel(int level1, int level2) { OnChangeLevel.Invoke(level1, level2); }
    void New() { OnNew.Invoke(); }
    void Add() { OnAdd.Invoke(); }
    void SaveLevel() { OnSaveLevel.Invoke(); }
    void CopyLevel(int toLevelNumber, int fromLevelNumber) { OnCopyLevel.Invoke(toLevelNumber, fromLevelNumber); }
    void StarCheck() { OnStarCheck.Invoke(); }
    void MakeBoard() { OnMakeBoard.Invoke(); }
    void MakeLevelInfo() { OnMakeLevelInfo.Invoke(); }
    void Generator() { OnGenerator.Invoke(); }
    void RandomGenerator() { OnRandomGenerator.Invoke(); }
    void GetRandomGeneratorLevel() { OnGetRandomGeneratorLevel.Invoke(); }
    void SetSpinner(bool value) { OnSetSpinner.Invoke(value); }
    void ChangeClearType() { OnChangeClearType.Invoke(); }

    // The conditions of a new level; the file number, the rotating-board flag, the
    // duck count and the shape and generator settings stay.
    void Init();

    static int GetMinShapeSize(BOARD_SHAPE shape);
    static int GetMaxShapeSize(BOARD_SHAPE shape);

    static void Reflect(engine::TypeBuilder<EditLevelConditions>& t);
};
