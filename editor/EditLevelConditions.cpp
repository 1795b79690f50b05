/*
 * Supplies the condition panel's display names, reset values and shape size limits, and publishes
 * the panel to the engine's reflection. The ToString overloads share one table lookup, which
 * relies on the tables standing in enum order. Init restores conditions without raising an event;
 * Reflect exposes fields and raising methods by name.
 */
#include "editor/EditLevelConditions.h"

ENGINE_REGISTER(EditLevelConditions, engine::Behaviour, "EditLevelConditions")

namespace {

// N is deduced from the table, and a value outside it comes back as its number: 3 in a three-name
// table gives "3". A negative value becomes a huge unsigned index, so the single test i < N covers
// both ends.
template <typename E, std::size_t N>
std::string NameIn(const char* const (&names)[N], E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::to_string(static_cast<int>(value));
}

}  // namespace

std::string ToString(EditClearType type) {
    static const char* const names[] = {"AllBurst", "CollectRubberDuck", "Spinner"};
    return NameIn(names, type);
}

std::string ToString(BOARD_SHAPE shape) {
    // A name's position must equal its enum value (HEXAGON 1, RECTANGLE 7). The compiler does not
    // check this, and a member inserted in only one of the lists shifts the names after it.
    static const char* const names[] = {"CUSTOM", "HEXAGON", "TRIANGLE", "STAR", "CIRCLE",
                                        "DIAMOND", "PARALLELOGRAM", "RECTANGLE", "MAX_COUNT"};
    return NameIn(names, shape);
}

std::string ToString(GENERATOR_PACKAGE_NAME name) {
    static const char* const names[] = {"ALL", "HEXA", "QUAD", "TRI", "VER", "HEXA_QUAD",
                                        "HEXA_TRI", "HEXA_VER", "QUAD_TRI", "QUAD_VER", "TRI_VER"};
    return NameIn(names, name);
}

// Repeats the member initialisers of the class, so a changed default has to be changed in both
// places.
void EditLevelConditions::Init() {
    move = 40;
    color = {BubbleColor::Red, BubbleColor::Green, BubbleColor::Blue, BubbleColor::Orange};
    starCount = {0, 0, 0};
    fixedBubble.clear();
    clearType = EditClearType::AllBurst;
}

// Relies on HEXAGON to RECTANGLE being consecutive; CUSTOM and MAX_COUNT get 0 here and in
// GetMaxShapeSize.
int EditLevelConditions::GetMinShapeSize(BOARD_SHAPE shape) {
    return shape >= BOARD_SHAPE::HEXAGON && shape <= BOARD_SHAPE::RECTANGLE ? 2 : 0;
}

int EditLevelConditions::GetMaxShapeSize(BOARD_SHAPE shape) {
    switch (shape) {
        case BOARD_SHAPE::HEXAGON:
        case BOARD_SHAPE::CIRCLE:
        case BOARD_SHAPE::RECTANGLE: return 4;
        case BOARD_SHAPE::TRIANGLE:
        case BOARD_SHAPE::STAR:
        case BOARD_SHAPE::DIAMOND:
        case BOARD_SHAPE::PARALLELOGRAM: return 3;
        default: return 0;
    }
}

void EditLevelConditions::Reflect(engine::TypeBuilder<EditLevelConditions>& t) {
    t.Field("levelNumber", &EditLevelConditions::levelNumber)
        .Field("move", &EditLevelConditions::move)
        .Field("color", &EditLevelConditions::color)
        .Field("starCount", &EditLevelConditions::starCount)
        .Field("fixedBubble", &EditLevelConditions::fixedBubble)
        .Field("clearType", &EditLevelConditions::clearType)
        .Field("rubberDuckCount", &EditLevelConditions::rubberDuckCount)
        .Field("isSpinner", &EditLevelConditions::isSpinner)
        .Field("shape", &EditLevelConditions::shape)
        .Field("shapeSize", &EditLevelConditions::shapeSize)
        .Field("selectGeneratorPackageName", &EditLevelConditions::selectGeneratorPackageName)
        // The raising methods that take no argument are bound to controls by name.
        .Message("DeleteLevel", &EditLevelConditions::DeleteLevel)
        .Message("New", &EditLevelConditions::New)
        .Message("Add", &EditLevelConditions::Add)
        .Message("SaveLevel", &EditLevelConditions::SaveLevel)
        .Message("StarCheck", &EditLevelConditions::StarCheck)
        .Message("MakeBoard", &EditLevelConditions::MakeBoard)
        .Message("MakeLevelInfo", &EditLevelConditions::MakeLevelInfo)
        .Message("Generator", &EditLevelConditions::Generator)
        .Message("RandomGenerator", &EditLevelConditions::RandomGenerator)
        .Message("GetRandomGeneratorLevel", &EditLevelConditions::GetRandomGeneratorLevel)
        .Message("SetSpinner", &EditLevelConditions::SetSpinner)
        .Message("ChangeClearType", &EditLevelConditions::ChangeClearType)
        .Message("LoadLevel", &EditLevelConditions::LoadLevel);
}
