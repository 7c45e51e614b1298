/*
 * Checks the path of a sound from table line to WAV bytes. ParseSoundTable turns lines into
 * recipes plus effect and track numbers, SoundsIniText writes those numbers out as an ini text,
 * SynthesiseSound renders a recipe to 16-bit samples, and EncodeWav puts a header before them. The
 * stages are tested separately, so a failure points at one of them.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "starter/builder/sounds_wav.h"

namespace {

using namespace starter;

TEST(SoundRecipes, TheTableNamesFilesForEffectsAndTracks)
{
    SoundTable t;
    std::string error;
    // One wav line may serve several numbers: a.wav is given to effects 255 and 0. The ini text
    // lists them in ascending order, not in the order written.
    ASSERT_TRUE(ParseSoundTable({"wav a.wav click 40 freq=900", "wav b.wav music 500 tempo=100 melody=60,-,64",
                                 "effect a.wav 255 0", "track b.wav 1"},
                                t, error))
        << error;
    ASSERT_EQ(t.recipes.size(), 2u);
    EXPECT_EQ(t.recipes[0].params.at("freq"), "900");
    EXPECT_EQ(t.effects.at(255), "a.wav");
    EXPECT_EQ(t.effects.at(0), "a.wav");
    EXPECT_EQ(t.tracks.at(1), "b.wav");
    EXPECT_EQ(SoundsIniText(t), "[soundeffects]\r\nsound000=a.wav\r\nsound255=a.wav\r\n\r\n[soundtracks]\r\ntrack01=b.wav\r\n");
}

TEST(SoundRecipes, BadLinesAreRefusedWithTheirReason)
{
    // Only the last line of each table is at fault, which is why the failure message prints
    // lines.back().
    const std::vector<std::vector<std::string>> bad = {
        {"wav a.wav click"},                        // no length
        {"wav a.wav click 999999"},                 // too long
        {"wav ../a.wav click 40"},                  // not a plain name
        {"wav a.txt click 40"},
        {"wav a.wav click 40 freq"},                // parameter without a value
        {"effect a.wav 1"},                         // no recipe above it
        {"wav a.wav click 40", "effect a.wav 256"},  // out of range
        {"wav a.wav click 40", "track a.wav 10"},
        {"wav a.wav click 40", "effect a.wav x"},
        {"wav a.wav click 40", "effect a.wav"},
        {"wav a.wav click 40", "effect a.wav 3 3"},  // named twice
        {"sound a.wav 1"},
    };
    for (const auto& lines : bad) {
        SoundTable t;
        std::string error;
        EXPECT_FALSE(ParseSoundTable(lines, t, error)) << lines.back();
        EXPECT_FALSE(error.empty());
    }
    std::vector<std::int16_t> s;
    std::string error;
    // A hand-built recipe skips the parser, so the synthesiser itself must refuse a kind it does
    // not know.
    EXPECT_FALSE(SynthesiseSound(SoundRecipe{"a.wav", "whistle", 40, {}}, s, error));
}

TEST(SoundRecipes, EveryRecipeIsDeterministicAndAudible)
{
    for (const char* kind : {"click", "shot", "explosion", "engine", "jet", "rotor", "steps", "clank", "sweep", "music"}) {
        // All kinds get the same parameters, so each must accept settings meant for another.
        SoundRecipe r{"x.wav", kind, 300, {{"melody", "60,62"}, {"bass", "36"}, {"clatter", "9"}}};
        std::vector<std::int16_t> a, b;
        std::string error;
        ASSERT_TRUE(SynthesiseSound(r, a, error)) << kind << error;
        ASSERT_TRUE(SynthesiseSound(r, b, error));
        EXPECT_EQ(a, b) << kind;
        // Multiplying before dividing matters, since 300 / 1000 is 0 in integers. At 22050 samples
        // a second, 300 ms give 6615.
        ASSERT_EQ(a.size(), 300u * kSoundRate / 1000);
        int peak = 0;
        for (std::int16_t v : a) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 10000) << kind;
        EXPECT_LT(std::abs(a.front()) + std::abs(a.back()), 200) << kind << ": starts and ends quietly";
    }
}

TEST(SoundRecipes, WavFilesAre22050HzSixteenBitMono)
{
    const std::vector<std::uint8_t> f = EncodeWav({1, -2, 300});
    ASSERT_EQ(f.size(), 44u + 6u);
    EXPECT_EQ(std::memcmp(f.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(f.data() + 8, "WAVEfmt ", 8), 0);
    // WAV numbers are little-endian, so the lower byte comes first.
    const auto u16 = [&](std::size_t at) { return f[at] | (f[at + 1] << 8); };
    const auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    // The RIFF size leaves out its own first 8 bytes: 50 - 8 = 42.
    EXPECT_EQ(u32(4), 42u);
    EXPECT_EQ(u16(20), 1);   // PCM
    EXPECT_EQ(u16(22), 1);   // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 6u);
    // The second sample sits at 44 + 2. It is read back unsigned, so -2 shows as its bit pattern.
    EXPECT_EQ(u16(46), 0xFFFE);  // -2
}

} // namespace
