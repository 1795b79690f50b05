// Arbitrary text through the JSON record reader: as the stored progress record of
// each holder kind, and as an authoring text of the data set with its linked texts.
// Beyond not crashing: whatever a holder reads must save and read back as the same
// text, or progress would drift from one run to the next; and reading may only
// fail with the errors its callers catch.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/JsonMembers.h"
#include "data/Root.h"
#include "engine/log/Log.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "record reader fuzz: %s\n", what.c_str());
    std::abort();
}

// Records and texts in memory. Every linked text is the input itself, so one
// input exercises the reading of links at every level of the data set.
class MemoryFileSystem : public IJsonFileSystem {
public:
    std::string input;
    std::map<std::string, std::string> records;

    std::string Read(const std::string&) override { return input; }
    void Write(const std::string&, const std::string&) override {}
    std::string LoadContext(const std::string& key) override {
        auto it = records.find(key);
        return it == records.end() ? std::string() : it->second;
    }
    void SaveContext(const std::string& key, const std::string& text) override { records[key] = text; }
};

std::shared_ptr<MemoryFileSystem> hook;

// The input as the stored record of a holder of type H.
template <typename H>
void ReadRecord(const std::string& text) {
    const std::string key = "fuzz." + JsonMembers<typename H::Record>::Get().TypeName();
    hook->records[key] = text;
    std::string saved;
    {
        H holder;
        holder.key = key;
        holder.record();
        holder.SaveContext();
        saved = hook->records[key];
    }
    H again;
    again.key = key;
    if (!again.LoadContext()) Fail("a saved record does not read back: " + saved);
    again.SaveContext();
    if (hook->records[key] != saved) Fail("a record changed on its way through the store: " + saved);
}

// Reads as the authoring loader does, which catches exactly these two errors.
template <typename T>
void ReadText(const std::string& text) {
    try {
        JsonReader reader(text);
        reader.Deserialize<T>();
    } catch (const JsonFileNotFoundException&) {
    } catch (const JsonDeserializationException& e) {
        int line = 0, column = 0;
        e.GetLineAndColumn(e.Source(), line, column);
        if (line < 1 || column < 0) Fail("a parse error has no place in the text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every unreadable record logs an error; on stderr they would bury the fuzzer's report.
    engine::Log::SetStderr(false);
    hook = std::make_shared<MemoryFileSystem>();
    JsonFileSystem::SetFileSystem(hook);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    hook->input = text;
    hook->records.clear();

    ReadRecord<Data::Level>(text);
    ReadRecord<Data::Package>(text);
    ReadRecord<Data::UserData>(text);

    ReadText<Data::Root>(text);
    ReadText<std::vector<std::shared_ptr<Data::Package>>>(text);

    // A level written and read back writes the same text again.
    Data::Level level;
    try {
        level = JsonReader::Deserialize<Data::Level>(text);
    } catch (const JsonDeserializationException&) {
        return 0;
    }
    const std::string written = JsonWriter::Serialize(level);
    auto reread = JsonReader::Deserialize<Data::Level>(written);
    if (JsonWriter::Serialize(reread) != written) Fail("a level changed on its way through its text: " + written);
    return 0;
}
