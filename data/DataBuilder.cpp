/*
 * Converts level data between the Data structs and protobuf bytes. Encode fills a message through
 * the ToWire overloads and serializes it; Decode parses the whole message first and only then
 * copies it with FromWire, so a failed parse leaves the target untouched. The overloads nest as
 * the data does, from packages through levels to bubbles. Reading changes just the fields present
 * and appends to lists, so the outcome depends on what the target held; ReadRoot instead builds a
 * new Root.
 */
#include "data/DataBuilder.h"

#include <exception>

#include "data/leveldata.pb.h"

namespace {

// With zeros false, a bubble of x 3, y 0, c 2, t 0 stores only x and c, and a fresh Bubble reads
// the other two back as 0. With zeros true all four are stored.
void ToWire(const Data::Bubble& from, leveldata::Bubble& to, bool zeros) {
    if (zeros || from.x != 0) to.set_x(from.x);
    if (zeros || from.y != 0) to.set_y(from.y);
    if (zeros || from.c != 0) to.set_c(from.c);
    if (zeros || from.t != 0) to.set_t(from.t);
}

void ToWire(const Data::BoardCondition& from, leveldata::BoardCondition& to, bool zeros) {
    // List entries are stored even when they are 0, whatever zeros says: leaving one out would
    // shift those after it.
    for (int v : from.color) to.add_color(v);
    for (int v : from.startColor) to.add_start_color(v);
    for (int v : from.starScore) to.add_star_score(v);
    if (zeros || from.moveCount != 0) to.set_move_count(from.moveCount);
}

void ToWire(const Data::Level& from, leveldata::Level& to, bool zeros) {
    if (zeros || from.num != 0) to.set_num(from.num);
    if (zeros || from.isSpinner) to.set_is_spinner(from.isSpinner);
    if (zeros || from.rubberDuckCount != 0) to.set_rubber_duck_count(from.rubberDuckCount);
    // add_bubbles makes the entry before it is filled, so a bubble of four zeros still keeps its
    // place in the list as an empty message.
    for (const auto& b : from.bubbles) ToWire(b, *to.add_bubbles(), zeros);
    for (const auto& b : from.covers) ToWire(b, *to.add_covers(), zeros);
    for (const auto& b : from.creators) ToWire(b, *to.add_creators(), zeros);
    // mutable_board_condition marks the part as present even if nothing gets set in it, so reading
    // the level back replaces its condition.
    ToWire(from.boardCondition, *to.mutable_board_condition(), zeros);
    // The zeros switch does not reach strings: an empty key is left out either way.
    if (!from.key.empty()) to.set_key(from.key);
}

void ToWire(const Data::Package& from, leveldata::Package& to, bool zeros) {
    if (!from.name.empty()) to.set_name(from.name);
    if (zeros || from.levelCount != 0) to.set_level_count(from.levelCount);
    for (const auto& level : from.levels) {
        // Null levels are skipped, so the list read back can be shorter. levelCount comes from its
        // own field and is not adjusted to match.
        if (level) ToWire(*level, *to.add_levels(), zeros);
    }
    if (!from.key.empty()) to.set_key(from.key);
}

void ToWire(const Data::Root& from, leveldata::Root& to, bool zeros) {
    if (from.userdata) {
        // Creating the part even for an empty key lets ReadRoot tell a Root with user data from
        // one without.
        auto* userdata = to.mutable_userdata();
        if (!from.userdata->key.empty()) userdata->set_key(from.userdata->key);
    }
    for (const auto& package : from.packages) {
        if (package) ToWire(*package, *to.add_packages(), zeros);
    }
}

void FromWire(const leveldata::Bubble& from, Data::Bubble& to) {
    // An absent field leaves the target's value alone instead of setting it to 0.
    if (from.has_x()) to.x = from.x();
    if (from.has_y()) to.y = from.y();
    if (from.has_c()) to.c = from.c();
    if (from.has_t()) to.t = from.t();
}

void FromWire(const leveldata::BoardCondition& from, Data::BoardCondition& to) {
    // The values go after those already there: a palette of 1, 2 that reads a stored 3 becomes 1,
    // 2, 3.
    to.color.insert(to.color.end(), from.color().begin(), from.color().end());
    to.startColor.insert(to.startColor.end(), from.start_color().begin(), from.start_color().end());
    to.starScore.insert(to.starScore.end(), from.star_score().begin(), from.star_score().end());
    if (from.has_move_count()) to.moveCount = from.move_count();
}

void AppendBubbles(const google::protobuf::RepeatedPtrField<leveldata::Bubble>& from, std::vector<Data::Bubble>& to) {
    for (const auto& wire : from) {
        // A new bubble for each entry, so an absent field reads as 0 and not as the value of the
        // entry before.
        Data::Bubble bubble;
        FromWire(wire, bubble);
        to.push_back(bubble);
    }
}

void FromWire(const leveldata::Level& from, Data::Level& to) {
    if (from.has_num()) to.num = from.num();
    if (from.has_is_spinner()) to.isSpinner = from.is_spinner();
    if (from.has_rubber_duck_count()) to.rubberDuckCount = from.rubber_duck_count();
    AppendBubbles(from.bubbles(), to.bubbles);
    AppendBubbles(from.covers(), to.covers);
    AppendBubbles(from.creators(), to.creators);
    if (from.has_board_condition()) {
        // Filled apart and then moved in, so the level's old condition is replaced whole; its
        // lists do not grow on a repeated read as the bubble lists above do.
        Data::BoardCondition condition;
        FromWire(from.board_condition(), condition);
        to.boardCondition = std::move(condition);
    }
    if (from.has_key()) to.key = from.key();
}

void FromWire(const leveldata::Package& from, Data::Package& to) {
    if (from.has_name()) to.name = from.name();
    if (from.has_level_count()) to.levelCount = from.level_count();
    for (const auto& wire : from.levels()) {
        // Each stored level gets an object of its own, so the entries added here are never null,
        // even for an empty message.
        auto level = std::make_shared<Data::Level>();
        FromWire(wire, *level);
        to.levels.push_back(std::move(level));
    }
    if (from.has_key()) to.key = from.key();
}

template <typename Message, typename Value>
std::string Encode(const Value& value, bool zeros) {
    // Callers name the message type and the value type is deduced; the pair has to match one of
    // the ToWire overloads.
    Message message;
    ToWire(value, message, zeros);
    return message.SerializeAsString();
}

template <typename Message, typename Value>
bool Decode(std::string_view bytes, Value& into, std::string* error) {
    Message message;
    bool parsed = false;
    try {
        parsed = message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
    } catch (const std::exception& e) {
        // The error text is optional: callers that pass null learn of a failure from the result
        // alone.
        if (error) *error = e.what();
        return false;
    }
    if (!parsed) {
        if (error) *error = "the bytes are not a valid " + message.GetTypeName() + " message (truncated or damaged)";
        return false;
    }
    // Reached only after a complete parse, because the fields of a damaged message may be partly
    // filled.
    FromWire(message, into);
    return true;
}

}  // namespace

std::string DataBuilder::Write(const Data::Bubble& value, bool zeros) { return Encode<leveldata::Bubble>(value, zeros); }

std::string DataBuilder::Write(const Data::BoardCondition& value, bool zeros) {
    return Encode<leveldata::BoardCondition>(value, zeros);
}

std::string DataBuilder::Write(const Data::Level& value, bool zeros) { return Encode<leveldata::Level>(value, zeros); }

std::string DataBuilder::Write(const Data::Package& value, bool zeros) {
    return Encode<leveldata::Package>(value, zeros);
}

std::string DataBuilder::Write(const Data::Root& value, bool zeros) { return Encode<leveldata::Root>(value, zeros); }

bool DataBuilder::Read(std::string_view bytes, Data::Bubble& into, std::string* error) {
    return Decode<leveldata::Bubble>(bytes, into, error);
}

bool DataBuilder::Read(std::string_view bytes, Data::BoardCondition& into, std::string* error) {
    return Decode<leveldata::BoardCondition>(bytes, into, error);
}

// Reading the same bytes twice into one Level doubles its bubbles, covers and creators, while num
// is just set again. Pass a new Level to get the stored content alone.
bool DataBuilder::Read(std::string_view bytes, Data::Level& into, std::string* error) {
    return Decode<leveldata::Level>(bytes, into, error);
}

bool DataBuilder::Read(std::string_view bytes, Data::Package& into, std::string* error) {
    return Decode<leveldata::Package>(bytes, into, error);
}

std::shared_ptr<Data::Root> DataBuilder::ReadRoot(std::string_view bytes, std::string* error) {
    // ParseFromArray takes its length as an int, so anything above 2147483647 bytes is turned down
    // before the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        if (error) *error = "the level data is too large";
        return nullptr;
    }
    leveldata::Root message;
    bool parsed = false;
    try {
        parsed = message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    if (!parsed) {
        if (error) *error = "the bytes are not a valid level data message (truncated or damaged)";
        return nullptr;
    }
    auto root = std::make_shared<Data::Root>();
    // userdata stays null when the message has none; when it is present without a key, an object
    // with its default key is made.
    if (message.has_userdata()) {
        auto userdata = std::make_shared<Data::UserData>();
        if (message.userdata().has_key()) userdata->key = message.userdata().key();
        root->userdata = std::move(userdata);
    }
    for (const auto& wire : message.packages()) {
        // Built fresh for each entry, so names, counts and levels of one package can't carry over
        // into the next.
        auto package = std::make_shared<Data::Package>();
        FromWire(wire, *package);
        root->packages.push_back(std::move(package));
    }
    return root;
}
