#include "screens/TutorialInfo.h"

#include <map>
#include <utility>

#include "data/DataContainer.h"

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

using Tutorial = TutorialInfo::Tutorial;
using A = ArrowDirection;

// A row's contents without its level and step: the tables share them.
struct Content {
    std::string popupType, spriteName, title, message, arrowType;
    ArrowDirection arrowDirection;
    bool isFinger;
    std::vector<Point> points;
    bool isMask;
    int maskSize;
    bool isShowBg;
    float posY;
};

Content Small(const char* message, const char* arrowType, A arrow, bool isFinger, std::vector<Point> points,
              bool isMask, int maskSize, bool isShowBg, float posY) {
    return {"small", "", "", message, arrowType, arrow, isFinger, std::move(points), isMask, maskSize, isShowBg, posY};
}

Content Full(const char* spriteName, const char* title, const char* message, const char* arrowType) {
    return {"full", spriteName, title, message, arrowType, A::None, false, {}, false, 1, true, 0};
}

const std::map<std::string, Content>& Contents() {
    static const std::map<std::string, Content> rows{
        {"S1", Small("Drag to aim,\nRelease to shoot!", "guide", A::None, true, {}, false, 2, false, 5.5f)},
        {"S2", Small("Collect 20 Stars to open\nStar Box!", "starbox", A::LeftUp, false, {}, true, 3, true, 3)},
        {"S3", Small("Bounce off walls\nto drop bubbles!", "guide2", A::None, true, {}, false, 2, false, 5.5f)},
        {"S4", Small("Tap here to switch\nbubbles!", "switch", A::None, true, {}, true, 4, true, 2)},
        {"S5", Small("Save Rubber Ducks\nby popping same bubbles!", "point", A::None, false, {{5, 6}, {1, 11}, {8, 11}},
                     true, 2, true, -2)},
        {"S6", Small("If you dropped\n20+ bubbles,\nyou can get the Bomb!", "bomb", A::Down, false, {}, true, 3, true, 2)},
        {"S7", Small("Bomb explodes\nnearby bubbles!", "shooter", A::None, false, {}, true, 3, true, 2)},
        {"S8", Small("Save a Mom Duck\nby popping bubbles\naround it!", "point", A::None, false, {{9, 10}}, true, 2, true,
                     -2)},
        {"S9", Small("If you popped 7 times\nin a row,\nyou can get the Rocket!", "rocket", A::Down, false, {}, true, 3,
                     true, 2)},
        {"S10", Small("Rocket blasts\neverything in its way", "shooter", A::None, false, {}, true, 3, true, 2)},
        {"S11", Small("Rainbow is unlocked.\nUnlimited use\non this level only.", "rainbow", A::Down, false, {}, true, 2,
                      true, 2)},
        {"S12", Small("Don't forget\nto use the item!", "rainbow", A::Down, false, {}, true, 2, true, 2)},
        {"S13", Small("Lightning is unlocked.\nUnlimited use\non this level only.", "lightning", A::Down, false, {}, true,
                      2, true, 2)},
        {"S14", Small("Don't forget\nto use the item!", "lightning", A::Down, false, {}, true, 2, true, 2)},
        {"S15", Small("Save Rubber Ducks\nby popping same bubbles!", "point", A::None, false, {{1, 5}, {9, 8}, {4, 11}},
                      true, 2, true, -2)},
        {"S16", Small("Bomb explodes\nnearby bubbles!", "point", A::None, false, {{2, 10}, {8, 10}, {5, 14}}, true, 2,
                      true, -2)},
        {"S17", Small("Lightning Bubbles remove\na row of bubbles!", "point", A::None, false, {{5, 17}}, true, 2, true,
                      -2)},
        {"F1", Full("img_tuto_waterbomb", "Check It!", "When Water Bombs popped,\nthey explode surrounding\nbubbles.",
                    "null")},
        {"F2", Full("img_tuto_copybubble", "Check It!", "White Bubbles copy\nthe color of nearby matches.", "null")},
        {"F3", Full("img_tuto_rainbow", "New item!", "Rainbow Bubbles can be\nmatched with any color!", "null")},
        {"F4", Full("img_tuto_ball", "Check It!", "Hit Balls with any bubble\nto break them.", "null")},
        {"F5", Full("img_tuto_lightning", "New item!", "Lightning Bubbles remove\na row of bubbles!", "lightning")},
        {"F6", Full("img_tuto_brick", "Check It!", "Bricks can't be popped.\nTry to drop them!", "null")},
        {"F7", Full("img_tuto_rope", "Check It!", "Ropes can hold up other\nbubbles. Pop the center\nbubble of the Rope!",
                    "null")},
        {"F8", Full("img_tuto_spike", "Check It!", "Pink Spikes will pop\nany unmatched bubbles\nthat touch them.", "null")},
        {"F9", Full("img_tuto_fusionbubble", "Check It!", "Fusion Bubbles must be\nmatched twice.", "null")},
        {"F10", Full("img_tuto_honey", "Check It!", "Honey can be removed\nwith the same color.", "null")},
        {"F11", Full("img_tuto_sleepyspike", "Check It!",
                     "When Sleepy Spikes awoke,\nthey pop any unmatched\nbubbles that touch them.", "null")},
        {"F12", Full("img_tuto_morphbubble", "Check It!", "Morph Bubbles change\ncolor every move.", "null")},
        {"F13", Full("img_tuto_toad", "Check It!", "When Toads closed their\nmouth, you can't match.", "null")},
        {"F14", Full("img_tuto_leaves", "Check It!", "Hit or match around Leaves\nto reveal what's behind.", "null")},
        {"F15", Full("img_tuto_wing", "Check It!", "When Wings dropped,\nthey fly to another place.\nTry to pop them!",
                     "null")},
    };
    return rows;
}

struct Entry {
    int num, step;
    const char* row;
};

TutorialInfo::Table Build(std::initializer_list<Entry> entries) {
    TutorialInfo::Table table;
    for (const Entry& e : entries) {
        const Content& c = Contents().at(e.row);
        table.push_back(std::make_shared<const Tutorial>(e.num, e.step, c.popupType, c.spriteName, c.title, c.message,
                                                         c.arrowType, c.arrowDirection, c.isFinger, c.points, c.isMask,
                                                         c.maskSize, c.isShowBg, c.posY));
    }
    return table;
}

}  // namespace

const TutorialInfo::Table& TutorialInfo::tutorialsA() {
    static const Table table = Build({{1, 0, "S1"},    {1, 10, "S2"},   {2, 0, "S3"},   {3, 0, "S4"},   {4, 0, "F1"},
                                      {5, 0, "S5"},    {7, 0, "S6"},    {7, 2, "S7"},   {10, 0, "S8"},  {11, 0, "S9"},
                                      {11, 4, "S10"},  {12, 0, "F2"},   {14, 0, "S11"}, {14, 5, "F3"},  {14, 6, "S12"},
                                      {17, 0, "F4"},   {19, 0, "S13"},  {19, 5, "F5"},  {19, 6, "S14"}, {22, 0, "F6"},
                                      {31, 0, "F7"},   {51, 0, "F8"},   {71, 0, "F9"},  {91, 0, "F10"}, {111, 0, "F11"},
                                      {131, 0, "F12"}, {151, 0, "F13"}, {171, 0, "F14"}, {191, 0, "F15"}});
    return table;
}

const TutorialInfo::Table& TutorialInfo::tutorialsB() {
    static const Table table = Build({{1, 0, "S1"},   {2, 1, "S6"},   {2, 2, "S7"},   {3, 0, "S4"},   {4, 0, "S3"},
                                      {6, 3, "S9"},   {6, 4, "S10"},  {11, 0, "F6"},  {12, 0, "S11"}, {12, 5, "F3"},
                                      {12, 6, "S12"}, {19, 0, "S13"}, {19, 5, "F5"},  {19, 6, "S14"}, {31, 0, "F2"},
                                      {71, 0, "F8"},  {131, 0, "F12"}});
    return table;
}

const TutorialInfo::Table& TutorialInfo::tutorialsC() {
    static const Table table = Build({{1, 0, "S1"},   {1, 10, "S2"},  {2, 0, "S15"},  {3, 0, "S4"},   {5, 0, "S3"},
                                      {11, 0, "F6"},  {12, 0, "S11"}, {12, 5, "F3"},  {12, 6, "S12"}, {13, 0, "S16"},
                                      {14, 0, "S6"},  {14, 2, "S7"},  {18, 0, "S17"}, {19, 0, "S13"}, {19, 5, "F5"},
                                      {19, 6, "S14"}, {20, 0, "S8"},  {21, 0, "S9"},  {21, 4, "S10"}, {31, 0, "F2"},
                                      {71, 0, "F8"},  {131, 0, "F12"}});
    return table;
}

const TutorialInfo::Table& TutorialInfo::tutorialsD() {
    static const Table table = Build({{1, 0, "S1"},    {2, 1, "S6"},    {2, 2, "S7"},    {3, 0, "S4"},   {4, 0, "S3"},
                                      {5, 0, "S5"},    {6, 3, "S9"},    {6, 4, "S10"},   {10, 0, "S8"},  {11, 0, "F6"},
                                      {12, 0, "S11"},  {12, 5, "F3"},   {12, 6, "S12"},  {19, 0, "S13"}, {19, 5, "F5"},
                                      {19, 6, "S14"},  {31, 0, "F2"},   {51, 0, "F8"},   {53, 0, "F7"},  {56, 0, "F4"},
                                      {71, 0, "F9"},   {91, 0, "F10"},  {111, 0, "F11"}, {131, 0, "F12"}, {151, 0, "F13"},
                                      {171, 0, "F14"}, {191, 0, "F15"}});
    return table;
}

TutorialInfo::Row TutorialInfo::GetTutorial(int num, int step) {
    const std::string& postfix = Root::GetPostfix();
    const Table& table = postfix == "D"   ? tutorialsD()
                         : postfix == "C" ? tutorialsC()
                         : postfix == "B" ? tutorialsB()
                                          : tutorialsA();
    for (const auto& row : table)
        if (row->num == num && row->step == step) return row;
    return nullptr;
}
