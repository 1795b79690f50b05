/*
 * Tests the spinner first, so a spinner level that also holds rubber ducks still gets the Mom Duck
 * goal.
 */
#include "screens/LevelGoal.h"

#include "data/Level.h"

LevelGoal LevelGoal::Of(const Data::Level& level) {
    if (level.isSpinner) return {"Save a Mom Duck", 8, "Save a Mom Duck!", "icon_momduck", true, 7.4f};
    if (level.rubberDuckCount > 0) return {"Save Rubber Ducks", 6.8f, "Save Rubber Ducks!", "icon_duck", false, 6.8f};
    return {"Pop All Bubbles", 8, "Pop All Bubbles!", "icon_bubbles", false, 8};
}
