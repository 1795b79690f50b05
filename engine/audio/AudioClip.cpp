/*
 * Makes clips by name from a JSON table of recipes, or from samples handed in, and keeps them for
 * the run. The table is read at the first lookup that needs it: plain recipes are stored first,
 * then the entries that vary another one. Find looks among the clips already made before it turns
 * to the table, so a name keeps giving the same pointer until Create takes it over. A table clip
 * carries its recipe until its samples are first asked for.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"

namespace engine {

namespace {

constexpr const char* kTablePath = "sounds/clips.json";
constexpr int kDefaultRate = 22050;

struct Table {
    bool read = false;
    int sampleRate = kDefaultRate;
    std::map<std::string, SoundRecipe> recipes;
};

struct State {
    Table table;
    // Owns the clips; byName only points at them. Each is allocated separately, so those pointers
    // stay valid as the vector grows.
    std::vector<std::unique_ptr<AudioClip>> clips;  // every clip ever made
    std::map<std::string, AudioClip*> byName;
    std::set<std::string> warnedMissing;
};

State& S() {
    static State* state = new State();  // clips outlive every handle, also at exit
    return *state;
}

void TableError(const std::string& what) { Log::Error(std::string("Sound table ") + kTablePath + ": " + what); }

// Resolves "like" entries after every plain recipe is known; a chain of likes is
// followed, a cycle is refused.
void ResolveLikes(Table& table, const std::map<std::string, nlohmann::json>& likes) {
    std::set<std::string> resolving;
    std::function<bool(const std::string&)> resolve = [&](const std::string& name) -> bool {
        // Covers plain recipes and likes resolved earlier, so a base shared by several entries is
        // worked out once.
        if (table.recipes.count(name)) return true;
        auto it = likes.find(name);
        if (it == likes.end()) return false;
        // The set holds the names on the current chain. If a is like b and b is like a, resolving
        // a reaches b and then a again; the second insert fails and neither gets a recipe.
        if (!resolving.insert(name).second) {
            TableError("clip '" + name + "': \"like\" goes round in a circle");
            return false;
        }
        const nlohmann::json& e = it->second;
        std::string base = e["like"].get<std::string>();
        bool ok = resolve(base);
        resolving.erase(name);
        if (!ok) {
            TableError("clip '" + name + "': no clip '" + base + "' to be like");
            return false;
        }
        double speed = e.value("speed", 1.0), gain = e.value("gain", 1.0);
        // The base is complete by now, so in a chain each entry varies the already varied recipe
        // of the one before it.
        table.recipes.emplace(name, table.recipes.at(base).Varied(speed, gain));
        return true;
    };
    for (auto& [name, _] : likes) resolve(name);
}

void ReadTable(Table& table) {
    // Set before anything can fail, so a missing or broken table is reported once and not read
    // again at every lookup until ForgetTable.
    table.read = true;
    auto text = Resources::LoadText(kTablePath);
    if (!text) {
        Log::Warning(std::string("No sound table at ") + kTablePath + "; no clips can be loaded by name");
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        TableError("not a JSON object");
        return;
    }
    if (auto rate = j.find("sampleRate"); rate != j.end()) {
        // A bad rate gives up the whole table, while a bad clip entry further down costs only that
        // clip.
        if (!rate->is_number_integer() || rate->get<int>() < 8000 || rate->get<int>() > 96000) {
            TableError("\"sampleRate\" must be an integer from 8000 to 96000");
            return;
        }
        table.sampleRate = rate->get<int>();
    }
    auto clips = j.find("clips");
    if (clips == j.end() || !clips->is_object()) {
        TableError("\"clips\" must be an object of recipes by name");
        return;
    }
    std::map<std::string, nlohmann::json> likes;
    for (auto it = clips->begin(); it != clips->end(); ++it) {
        const auto& e = it.value();
        if (e.is_object() && e.contains("like")) {
            bool ok = e["like"].is_string();
            for (auto m = e.begin(); m != e.end() && ok; ++m)
                ok = m.key() == "like" || ((m.key() == "speed" || m.key() == "gain") && m.value().is_number());
            // Relies on the checks above: value() throws when a member has the wrong type. Absent
            // members count as 1.
            ok = ok && e.value("speed", 1.0) > 0 && e.value("gain", 1.0) >= 0;
            if (!ok) TableError("clip '" + it.key() + "': a \"like\" entry takes only \"like\", \"speed\" and \"gain\"");
            else likes[it.key()] = e;
            continue;
        }
        std::string error;
        auto recipe = SoundRecipe::FromJson(e, error);
        if (!recipe) {
            TableError("clip '" + it.key() + "': " + error);
            continue;
        }
        table.recipes.emplace(it.key(), std::move(*recipe));
    }
    ResolveLikes(table, likes);
}

Table& LoadedTable() {
    auto& s = S();
    if (!s.table.read) ReadTable(s.table);
    return s.table;
}

}  // namespace

// Answers from the recipe before rendering, so asking for a length synthesises nothing.
int AudioClip::sampleCount() const { return recipe ? recipeSamples : static_cast<int>(pcm.size()); }

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (recipe) {
        // Runs once: dropping the recipe afterwards marks the clip as rendered and makes
        // sampleCount read the PCM. The returned reference stays tied to the clip.
        pcm = recipe->Render(sampleRate);
        recipe.reset();
    }
    return pcm;
}

AudioClip* AudioClip::Find(const std::string& name) {
    auto& s = S();
    if (auto it = s.byName.find(name); it != s.byName.end()) return it->second;
    Table& table = LoadedTable();
    auto r = table.recipes.find(name);
    if (r == table.recipes.end()) return nullptr;
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->SetName(name);
    clip->sampleRate = table.sampleRate;
    clip->recipeSamples = r->second.SampleCount(table.sampleRate);
    // A copy, so the clip can still render after ForgetTable has dropped the table.
    clip->recipe = r->second;
    AudioClip* raw = clip.get();
    s.clips.push_back(std::move(clip));
    s.byName[name] = raw;
    return raw;
}

AudioClip* AudioClip::Load(const std::string& name) {
    AudioClip* clip = Find(name);
    // The insert succeeds only the first time, so a name looked up every frame warns once.
    if (!clip && S().warnedMissing.insert(name).second) Log::Warning("No audio clip named '" + name + "'");
    return clip;
}

std::vector<std::string> AudioClip::TableNames() {
    std::vector<std::string> names;
    for (auto& [name, _] : LoadedTable().recipes) names.push_back(name);
    return names;
}

AudioClip* AudioClip::Create(const std::string& name, std::vector<std::int16_t> samples, int frequency) {
    auto& s = S();
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->SetName(name);
    // At least 1, because lengthSeconds divides by it.
    clip->sampleRate = std::max(frequency, 1);
    clip->pcm = std::move(samples);
    AudioClip* raw = clip.get();
    s.clips.push_back(std::move(clip));
    // Only the name moves to the new clip; an earlier one stays in clips, so pointers to it remain
    // good.
    s.byName[name] = raw;
    return raw;
}

void AudioClip::ForgetTable() {
    auto& s = S();
    // The fresh table has read unset, so the next LoadedTable reads the file again. byName is left
    // alone, so names already made do not pick up new recipes.
    s.table = Table{};
    s.warnedMissing.clear();
}

}  // namespace engine
