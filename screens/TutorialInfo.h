#pragma once
// The in-level tutorial messages of each data set, keyed by the 1-based level number
// and the step that raises them. The tables are fixed program data; for now they hold
// the clear popup's star box hint, and the level tutorials join them with their popup.
#include <memory>
#include <string>
#include <vector>

#include "board/Point.h"

enum class ArrowDirection { Up = 0, Down = 1, RightUp = 2, RightDown = 3, Left = 4, None = 5, LeftUp = 6, LeftDown = 7 };

class TutorialInfo {
public:
    struct Tutorial {
        int num = 0;
        int step = 0;
        std::string popupType = "full";
        std::string spriteName = "level_1";
        std::string title;
        std::string message;
        std::string arrowType = "none";
        ArrowDirection arrowDirection = ArrowDirection::None;
        bool isFinger = false;
        std::vector<Point> points;
        bool isMask = false;
        int maskSize = 1;
        bool isShowBg = true;
        float posY = 5.5f;

        Tutorial() = default;
        Tutorial(int num, int step, std::string popupType, std::string spriteName, std::string title,
                 std::string message, std::string arrowType, ArrowDirection arrowDirection, bool isFinger,
                 std::vector<Point> points, bool isMask, int maskSize, bool isShowBg, float posY);
    };

    // The row of the current data set's table for the level and step, or none.
    static std::shared_ptr<const Tutorial> GetTutorial(int num, int step);
};
