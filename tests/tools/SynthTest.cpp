/*
 * Tests the sound recipes from text to samples to WAV bytes. Most tests write a short recipe,
 * parse and render it through renderText, and then measure the samples: their count, peak, pitch
 * or where they are silent. Others give the parser faulty recipes and look for the expected words
 * in its error, or look up note names directly.
 */
#include "Synth.h"
#include "Recipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<std::int16_t> renderText(const std::string& text, int* rate = nullptr) {
    tools::Recipe recipe;
    std::string error;
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. A recipe
    // that fails to parse is reported, and rendering still goes on.
    EXPECT_TRUE(tools::parseRecipe(text, "test.recipe", recipe, error)) << error;
    if (rate)
        *rate = recipe.rate;
    return tools::render(recipe);
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is made unsigned before the shift, because as an int a value of 128 or more
    // would move into the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Upward zero crossings per second over [from, to) seconds: the pitch of a
// plain tone.
double pitchOf(const std::vector<std::int16_t>& s, int rate, double from, double to) {
    int crossings = 0;
    const auto first = static_cast<std::size_t>(from * rate);
    const auto last = static_cast<std::size_t>(to * rate);
    for (std::size_t n = first + 1; n < last; ++n) {
        if (s[n - 1] < 0 && s[n] >= 0)
            ++crossings;
    }
    // A 1000 Hz tone over 0.8 seconds gives 800 crossings, and one crossing more or less shifts
    // the result by 1.25 Hz. Over 0.1 seconds one crossing is worth 10 Hz, so short windows need
    // wider tolerances.
    return crossings / (to - from);
}

// A recipe with the sample rate and the length in seconds that it must produce.
struct LengthCase {
    const char* name;
    const char* recipe;
    int rate;
    double seconds;
};

// Keeps test names readable: the case is named, not dumped as bytes.
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

class SynthLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SynthLength, WritesAValidWavOfTheAskedLength) {
    int rate = 0;
    const auto samples = renderText(GetParam().recipe, &rate);
    EXPECT_EQ(rate, GetParam().rate);
    // Rounds to the nearest sample: 1.25 seconds at 22050 is 27562.5, which becomes 27563.
    const auto expected = static_cast<std::size_t>(std::lround(GetParam().seconds * rate));
    EXPECT_EQ(samples.size(), expected);

    const auto wav = tools::wavBytes(samples, rate);
    ASSERT_EQ(wav.size(), 44 + samples.size() * 2);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own first 8 bytes. With 27563 samples the data takes 55126
    // bytes, the file 55170, and this field holds 55162.
    EXPECT_EQ(le32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(le32(wav, 16), 16u);
    EXPECT_EQ(le16(wav, 20), 1); // PCM
    EXPECT_EQ(le16(wav, 22), 1); // mono
    EXPECT_EQ(le32(wav, 24), static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two-byte samples, so twice the rate.
    EXPECT_EQ(le32(wav, 28), static_cast<std::uint32_t>(rate) * 2);
    EXPECT_EQ(le16(wav, 32), 2);
    EXPECT_EQ(le16(wav, 34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(le32(wav, 40), samples.size() * 2);

    // Audible, never clipped, and silent at the very edges (no clicks).
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000);
    EXPECT_LE(peak, 32200);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
}

// The last three derived lengths come from the end of the latest sound. In fromRepeats the fourth
// burst starts at 3 * 0.3 and lasts 0.1, giving 1.0. In fromMelody 120 beats a minute makes a beat
// 0.5 seconds, and 1 + 1 + 2 beats give 2.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SynthLength,
    ::testing::Values(
        LengthCase{"explicitLength", "rate 22050\nlength 1.25\ntone freq=440 dur=0.3\n", 22050, 1.25},
        LengthCase{"cutByLength", "length 0.1\ntone freq=440 dur=2 amp=3\n", 44100, 0.1},
        LengthCase{"fromVoices", "tone freq=440 dur=0.2\nnoise at=0.5 dur=0.25\n", 44100, 0.75},
        LengthCase{"fromRepeats", "rate 22050\nnoise dur=0.1 repeat=4 every=0.3 color=pink\n", 22050, 1.0},
        LengthCase{"fromMelody", "notes bpm=120 seq=\"C4/1 -/1 E4+G4/2\"\n", 44100, 2.0},
        LengthCase{"loudMixScaled", "tone freq=200 dur=0.5 amp=4\ntone freq=300 dur=0.5 amp=4\n", 44100,
                   0.5}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST(Synth, ToneSoundsAtItsPitchAndGlides) {
    const int rate = 44100;
    const auto steady = renderText("tone wave=sine freq=1000 dur=1\n");
    EXPECT_NEAR(pitchOf(steady, rate, 0.1, 0.9), 1000.0, 5.0);
    const auto square = renderText("tone wave=square freq=A4 dur=1 lowpass=1000\n");
    EXPECT_NEAR(pitchOf(square, rate, 0.1, 0.9), 440.0, 5.0);

    // 200 Hz up to 800 Hz, exponentially: the middle is at 400 Hz.
    const auto glide = renderText("tone wave=sine freq=200,800 dur=2\n");
    // The glide follows 200 * 4^(t / 2). The middle of this window, 0.05 seconds, gives about 207
    // Hz, and 1.95 seconds gives about 772 Hz in the last one.
    EXPECT_NEAR(pitchOf(glide, rate, 0.0, 0.1), 207.0, 12.0);
    EXPECT_NEAR(pitchOf(glide, rate, 0.95, 1.05), 400.0, 12.0);
    EXPECT_NEAR(pitchOf(glide, rate, 1.9, 2.0), 772.0, 25.0);
}

TEST(Synth, VoicesStartWhereTheySay) {
    const int rate = 22050;
    const auto s = renderText("rate 22050\nlength 1\ntone freq=500 at=0.5 dur=0.2 attack=0\n");
    auto energy = [&](double from, double to) {
        double sum = 0;
        for (auto n = static_cast<std::size_t>(from * rate); n < static_cast<std::size_t>(to * rate); ++n) {
            // Adds magnitudes, since the positive and negative halves of a wave would cancel out
            // in a plain sum.
            sum += std::abs(static_cast<double>(s[n]));
        }
        return sum;
    };
    // Silence must be exact zeros. The windows stop 1 ms before the tone starts at 0.5 and resume
    // 1 ms after it ends at 0.7.
    EXPECT_EQ(energy(0.0, 0.499), 0.0);
    EXPECT_GT(energy(0.5, 0.7), 1000.0);
    EXPECT_EQ(energy(0.701, 1.0), 0.0);
}

TEST(Synth, SameRecipeSameBytesAndNoiseDiffersByLine) {
    const std::string text =
        "rate 22050\necho delay=0.1 gain=0.3\nnoise color=crackle dur=0.4\n"
        "noise color=white dur=0.4 lowpass=300,3000 q=2\n"
        "tone wave=saw freq=300 fm=2 fmindex=1 vibrato=5 vibdepth=0.5 dur=0.4 repeat=2 vary=0.3\n";
    // The recipe mixes noise, crackle and varied repeats, so any randomness in them has to repeat
    // exactly from one render to the next.
    const auto a = tools::wavBytes(renderText(text), 22050);
    const auto b = tools::wavBytes(renderText(text), 22050);
    EXPECT_EQ(a, b);

    const auto one = renderText("noise dur=0.2\n");
    const auto two = renderText("\nnoise dur=0.2\n");
    EXPECT_NE(one, two);
}

struct ErrorCase {
    const char* name;
    const char* recipe;
    const char* message;
};

// Keeps test names readable: the case is named, not dumped as bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class SynthRejects : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SynthRejects, NamingRecipeAndLine) {
    tools::Recipe recipe;
    std::string error;
    EXPECT_FALSE(tools::parseRecipe(GetParam().recipe, "bad.recipe", recipe, error));
    // Only part of the error has to match, so cases that leave out the recipe name and line do not
    // test them.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SynthRejects,
    ::testing::Values(
        ErrorCase{"unknownCommand", "tone dur=1\nbeep\n", "bad.recipe:2: unknown command 'beep'"},
        ErrorCase{"unknownKey", "# c\n\ntone frq=3\n", "bad.recipe:3: unknown key 'frq' for tone"},
        ErrorCase{"keyOfOtherKind", "noise freq=300\n", "bad.recipe:1: unknown key 'freq' for noise"},
        ErrorCase{"badNumber", "tone dur=long\n", "'dur' wants a number, got 'long'"},
        ErrorCase{"negative", "tone at=-1\n", "'at' must not be negative"},
        ErrorCase{"badNote", "notes seq=\"C4 H2\"\n", "'H2' is not a note"},
        ErrorCase{"unclosedQuote", "notes seq=\"C4\n", "unclosed quote"},
        ErrorCase{"noEquals", "tone freq 440\n", "expected key=value"},
        ErrorCase{"badRate", "rate 8000\ntone\n", "bad.recipe:1: rate must be 44100 or 22050"},
        ErrorCase{"badWave", "tone wave=organ\n", "unknown wave 'organ'"},
        ErrorCase{"emptyMelody", "notes seq=\"-/1\"\n", "the melody has no notes"},
        ErrorCase{"nothingToPlay", "rate 22050\n", "bad.recipe: the recipe has no tone"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(Synth, NoteNames) {
    // A frequency of 0 marks a name that must be refused, such as one without an octave or with
    // two octave digits. Lower case is accepted, and Bb2 and A#2 are the same pitch.
    struct {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440.0},    {"A5", 880.0},    {"C4", 261.626}, {"F#3", 184.997},
                 {"Bb2", 116.541}, {"A#2", 116.541}, {"c5", 523.251}, {"H4", 0.0},
                 {"A", 0.0},       {"A44", 0.0},     {"Cx4", 0.0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(tools::noteFrequency(c.name), c.hz, 0.01) << c.name;
    }
}

} // namespace
