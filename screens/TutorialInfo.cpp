/*
 * Holds the tutorial rows and finds one by level number and step in the current data set's table.
 * The rows are shared const objects built on the first lookup, so callers can keep what
 * GetTutorial returns, and two tables can point at the same row.
 */
#include "screens/TutorialInfo.h"

#include "data/DataContainer.h"

// Inside the initialisers each name means the parameter, so the moves empty the arguments and not
// the members.
TutorialInfo::Tutorial::Tutorial(int num, int step, std::string popupType, std::string spriteName, std::string title,
                                 std::string message, std::string arrowType, ArrowDirection arrowDirection,
                                 bool isFinger, std::vector<Point> points, bool isMask, int maskSize, bool isShowBg,
                                 float posY)
    : num(num),
      step(step),
      popupType(std::move(popupType)),
      spriteName(std::move(spriteName)),
      title(std::move(title)),
      message(std::move(message)),
      arrowType(std::move(arrowType)),
      arrowDirection(arrowDirection),
      isFinger(isFinger),
      points(std::move(points)),
      isMask(isMask),
      maskSize(maskSize),
      isShowBg(isShowBg),
      posY(posY) {}

namespace {

using Table = std::vector<std::shared_ptr<const TutorialInfo::Tutorial>>;

// Fills in what small rows have in common: the "small" type, no sprite and no title.
std::shared_ptr<const TutorialInfo::Tutorial> Small(int num, int step, const char* message, const char* arrowType,
                                                    ArrowDirection arrow, bool isFinger, std::vector<Point> points,
                                                    bool isMask, int maskSize, bool isShowBg, float posY) {
    return std::make_shared<const TutorialInfo::Tutorial>(num, step, "small", "", "", message, arrowType, arrow,
                                                          isFinger, std::move(points), isMask, maskSize, isShowBg, posY);
}

const Table& TableOf(const std::string& postfix) {
    // Declared before the tables, which copy its pointer when they are first built.
    static const auto starBox = Small(1, 10, "Collect 20 Stars to open\nStar Box!", "starbox", ArrowDirection::LeftUp,
                                      false, {}, true, 3, true, 3);
    static const Table a{starBox}, b{}, c{starBox}, d{};
    // A postfix other than B, C or D falls through to table a.
    if (postfix == "D") return d;
    if (postfix == "C") return c;
    if (postfix == "B") return b;
    return a;
}

}  // namespace

// The postfix is read on each call, so a switched data set counts from the next lookup. Level 1,
// step 10 finds the hint in tables a and c and gives null in b and d.
std::shared_ptr<const TutorialInfo::Tutorial> TutorialInfo::GetTutorial(int num, int step) {
    for (const auto& row : TableOf(Root::GetPostfix()))
        if (row->num == num && row->step == step) return row;
    return nullptr;
}
