#pragma once
// The goal a level sets, as the ready popups and the fail popup show it.
#include <string>

namespace Data {
class Level;
}

struct LevelGoal {
    std::string readyText;
    float readyFontSize;
    std::string ribbonText;
    std::string icon;
    bool showSpinner;
    // The fail popup sets the same text a little smaller where it is long.
    float failFontSize;

    // A rotating board wins over ducks, ducks over popping everything.
    static LevelGoal Of(const Data::Level& level);
};
