/*
 * Checks sound recipes and the clips made from them, from JSON text down to single samples.
 * Recipes that should be accepted go through Parse, while the refusal test calls FromJson itself
 * to read the reason. Expected lengths and sample values are worked out by hand from the recipe's
 * numbers. Named clips are static state that the tests share, so the test that counts warnings
 * forgets the table first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// A refused recipe is recorded as a failure and a default SoundRecipe is returned, so the caller
// never dereferences an empty result. Text that is not JSON throws inside nlohmann's parse, before
// FromJson sees it.
SoundRecipe Parse(const std::string& text) {
    std::string error;
    auto r = SoundRecipe::FromJson(nlohmann::json::parse(text), error);
    EXPECT_TRUE(r) << error;
    return r ? *r : SoundRecipe();
}

TEST(AudioClipTest, EveryClipOfTheShippedTableLoadsWithItsLengthAndSound) {
    // Opened before the names are read and the clips loaded, so an error logged by either step is
    // counted at the end.
    LogCapture log;
    auto names = AudioClip::TableNames();
    for (const char* wanted : {"button", "shoot", "bounce", "land", "pop", "drop", "combo", "clear", "fail", "star",
                               "coin", "bgm_main", "bgm_play"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    for (const auto& name : names) {
        AudioClip* clip = AudioClip::Load(name);
        ASSERT_NE(clip, nullptr) << name;
        // Taken before samples() is called, to be compared with the length reported once the
        // samples exist.
        float length = clip->length();
        const auto& pcm = clip->samples();
        EXPECT_EQ(static_cast<int>(pcm.size()), clip->sampleCount()) << name;
        EXPECT_FLOAT_EQ(clip->length(), length) << name << ": rendering must not change the length";
        EXPECT_GT(length, 0.01f) << name;
        int peak = 0;
        for (auto s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // The peak covers both signs, and 2000 is about 6% of the 16-bit full scale of 32767.
        EXPECT_GT(peak, 2000) << name << " is (nearly) silent";
    }
    EXPECT_EQ(log.Count(LogType::Error), 0) << "the shipped table has a broken entry";
}

TEST(AudioClipTest, LoopingMusicIsExactlyItsStatedLength) {
    for (const char* name : {"bgm_main", "bgm_play"}) {
        AudioClip* clip = AudioClip::Load(name);
        ASSERT_NE(clip, nullptr);
        // EXPECT_DOUBLE_EQ allows only a rounding difference, so a single surplus sample at the
        // loop point would fail here.
        EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 8.0) << name;
    }
}

TEST(AudioClipTest, AnUnknownClipIsNullAndWarnedOnce) {
    AudioClip::ForgetTable();  // what was warned before is forgotten with the table
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("no_such_clip"), nullptr);
    EXPECT_EQ(AudioClip::Load("no_such_clip"), nullptr);
    EXPECT_EQ(log.CountContaining("No audio clip named 'no_such_clip'"), 1);
    // Find is the quiet lookup: a missing name gives null and no log line, where Load warns the
    // first time.
    EXPECT_EQ(AudioClip::Find("another_missing_clip"), nullptr);
    EXPECT_EQ(log.CountContaining("another_missing_clip"), 0);
}

TEST(AudioClipTest, ARecipeKnowsItsLengthFromItsParts) {
    // Without a stated length, a recipe ends where its last part ends: 0.3 + 0.2 = 0.5. In notes,
    // ":3" holds a note for three beats and "-" is a rest of one, so "C4 D4:3 - E4" is 6 beats of
    // 0.1 s. A stated length of 2 outlasts a part of 0.1 s.
    struct Case {
        const char* recipe;
        double seconds;
    } cases[] = {
        {R"({"parts":[{"duration":0.25}]})", 0.25},
        {R"({"parts":[{"duration":0.1},{"start":0.3,"duration":0.2}]})", 0.5},
        {R"({"parts":[{"beat":0.1,"notes":"C4 D4:3 - E4"}]})", 0.6},
        {R"({"length":2,"parts":[{"duration":0.1}]})", 2.0},
        {R"({"parts":[{"start":1,"beat":0.5,"notes":"A4:2"}]})", 2.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Parse(c.recipe).seconds(), c.seconds) << c.recipe;
}

TEST(AudioClipTest, AFasterVariantIsShorterByItsSpeed) {
    // The speed has to divide the starts as well as the durations. At speed 2 the second part runs
    // from 0.15 to 0.3; with its start left at 0.3 the recipe would last 0.45.
    SoundRecipe base = Parse(R"({"parts":[{"duration":0.3},{"start":0.3,"duration":0.3}]})");
    EXPECT_DOUBLE_EQ(base.Varied(2, 1).seconds(), 0.3);
    EXPECT_DOUBLE_EQ(base.Varied(0.5, 1).seconds(), 1.2);
}

TEST(AudioClipTest, ABrokenRecipeIsRefusedWithTheReason) {
    struct Case {
        const char* recipe;
        // A fragment that the error must contain. Where it quotes a member or a note, the message
        // has to name the culprit: in "C4 H4" that is the second note, not the valid first one.
        const char* reason;
    } cases[] = {
        {R"([])", "JSON object"},
        {R"({"parts":[]})", "non-empty array"},
        {R"({"parts":[{"wave":"organ","duration":0.1}]})", "unknown wave"},
        {R"({"parts":[{"freq":440}]})", "\"duration\" is missing"},
        {R"({"parts":[{"duration":0.1,"volume":2}]})", "\"volume\" is out of range"},
        {R"({"parts":[{"duration":"long"}]})", "\"duration\" is not a number"},
        {R"({"parts":[{"duration":0.1,"vibrato":3}]})", "unknown member \"vibrato\""},
        {R"({"parts":[{"notes":"C4 H4"}]})", "bad note \"H4\""},
        {R"({"parts":[{"notes":"C4:0"}]})", "bad note length"},
        {R"({"parts":[{"notes":""}]})", "holds no note"},
        {R"({"parts":[{"duration":500}]})", "out of range"},
        {R"({"colour":1,"parts":[{"duration":0.1}]})", "unknown member \"colour\""},
    };
    for (const auto& c : cases) {
        std::string error;
        auto r = SoundRecipe::FromJson(nlohmann::json::parse(c.recipe), error);
        EXPECT_FALSE(r) << c.recipe;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.recipe << " gave: " << error;
    }
}

TEST(AudioClipTest, NotesSoundAtTheirEqualTemperedPitch) {
    // A plain sine without envelope: every sample is sin(2 pi f t).
    struct Case {
        const char* note;
        // Each semitone away from A4 is a factor of 2^(1/12). C4 lies 9 below, so 440 * 2^(-9/12)
        // = 261.6256; F#3 lies 15 below and Bb2 23 below.
        double hz;
    } cases[] = {{"A4", 440.0}, {"A5", 880.0}, {"C4", 261.6256}, {"F#3", 184.9972}, {"Bb2", 116.5409}};
    const int rate = 22050;
    for (const auto& c : cases) {
        // With no attack, no release and a gate of 1, the tone keeps its full level through the
        // one-second beat, so late samples can be checked like early ones.
        std::string text = std::string(R"({"parts":[{"wave":"sine","attack":0,"release":0,"beat":1,"gate":1,"notes":")") +
                           c.note + "\"}]}";
        auto pcm = Parse(text).Render(rate);
        ASSERT_EQ(pcm.size(), static_cast<std::size_t>(rate)) << c.note;
        for (int i : {1, 7, 100, 5000, 20000}) {
            double expected = std::sin(2 * 3.14159265358979 * c.hz * i / rate) * 32767;
            // Late samples are the strict ones, because a pitch error adds up as phase. At sample
            // 20000 an error of 0.01 Hz could shift the value by over 1800, while the four-decimal
            // rounding of hz costs less than 10.
            EXPECT_NEAR(pcm[static_cast<std::size_t>(i)], expected, 40) << c.note << " at sample " << i;
        }
    }
}

TEST(AudioClipTest, AnEnvelopeRisesAndFadesToSilence) {
    // A square wave's magnitude is the envelope itself. At 1000 samples a second the attack fills
    // samples 0 to 500 and the release starts at 750, so 250 and 875 lie halfway along their
    // slopes.
    auto pcm = Parse(R"({"parts":[{"wave":"square","duration":1,"attack":0.5,"release":0.25}]})").Render(1000);
    ASSERT_EQ(pcm.size(), 1000u);
    EXPECT_EQ(pcm[0], 0);
    EXPECT_NEAR(std::abs(pcm[250]), 32767 / 2, 200);  // halfway up the attack
    EXPECT_NEAR(std::abs(pcm[600]), 32767, 1);         // full between attack and release
    EXPECT_NEAR(std::abs(pcm[875]), 32767 / 2, 200);  // halfway down the release
    // One sample before the end, 1/250 of the release is left: 32767 / 250 is about 131.
    EXPECT_LT(std::abs(pcm[999]), 200);
}

TEST(AudioClipTest, AClipMadeInCodeIsFoundByNameAndTimedByItsSamples) {
    AudioClip* clip = AudioClip::Create("made_in_code", std::vector<std::int16_t>(11025, 100), 22050);
    EXPECT_EQ(AudioClip::Find("made_in_code"), clip);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 0.5);
    // A second Create takes the name over without touching the first clip, so pointers handed out
    // earlier keep their half second; this one lasts 100 / 1000 = 0.1 s.
    AudioClip* again = AudioClip::Create("made_in_code", std::vector<std::int16_t>(100, 1), 1000);
    EXPECT_EQ(AudioClip::Find("made_in_code"), again);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 0.5) << "the replaced clip stays whole for its holders";
}

TEST(AudioClipTest, AClipFieldReadsANameAndWritesItBack) {
    Ref<AudioClip> field;
    EXPECT_TRUE(ValueCodec<Ref<AudioClip>>::From(Value("pop"), field));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->name(), "pop");
    EXPECT_EQ(ValueCodec<Ref<AudioClip>>::To(field).AsString(), std::optional<std::string>("pop"));
    LogCapture quiet;
    EXPECT_FALSE(ValueCodec<Ref<AudioClip>>::From(Value("not_a_clip"), field));
    EXPECT_EQ(field->name(), "pop") << "a failed read leaves the field as it was";
    // An empty Value is a successful read that clears the field, unlike an unknown name, which
    // fails and changes nothing.
    EXPECT_TRUE(ValueCodec<Ref<AudioClip>>::From(Value(), field));
    EXPECT_FALSE(field);
}

}  // namespace
