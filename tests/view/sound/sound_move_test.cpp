/*
 * Checks which effect a moving unit makes, first as a pure choice from the unit's class, movement
 * class, size and speed, then as playback from the unit table. Playback tries the unit's own
 * MoveSound before the chosen effect, and a carried unit takes its carrier's sound. The playback
 * tests write into the shared gUnit table, so the fixture puts the two used slots back afterwards.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "game/data/records/records_tables.h"

#include "game/view/sound/sound_move.h"

#include "tests/common/sound_fixture.h"

namespace {

using sound_test::SoundTest;

// Carrier must be set to -1 after the zero fill, because 0 would be a valid unit index. MoveSound
// stays 0, which leaves the choice to the table.
UnitRecord Unit(int cls, int moveClass, int size, int speed)
{
    UnitRecord u;
    std::memset(&u, 0, sizeof u);
    u.UnitClass = static_cast<std::uint8_t>(cls);
    u.MoveClass = static_cast<std::uint8_t>(moveClass);
    u.Size = static_cast<std::uint8_t>(size);
    u.Speed = static_cast<std::uint8_t>(speed);
    u.Carrier = -1;
    return u;
}

// Several units could match more than one row, so the order of the rows matters. Class 3 with
// movement class 0 gives 17, where class 1 with the same movement class gives 36. Speed limits are
// tested on both sides: class 61 gives 203 at speed 79 and 202 at 80.
TEST(MoveSound, TheFirstMatchingRowChoosesTheEffect)
{
    struct Case {
        int cls, moveClass, size, speed, effect;
    } const cases[] = {
        {44, 7, 4, 9, 84},    {253, 7, 4, 8, 7},    // fixed-wing by speed, whatever the movement class
        {3, 0, 2, 8, 17},     {150, 2, 2, 8, 17},   // cavalry before the movement class
        {49, 1, 1, 8, 16},    {188, 3, 5, 8, 16},   // motorcycles
        {1, 0, 2, 6, 36},     {1, 5, 2, 6, 38},
        {10, 3, 4, 12, 33},   {10, 3, 3, 12, 31},
        {47, 7, 3, 30, 83},   {60, 7, 5, 30, 203},  {50, 7, 2, 30, 203},
        {53, 7, 3, 30, 133},  {205, 7, 3, 90, 133},
        {61, 7, 3, 79, 203},  {61, 7, 3, 80, 202},
        {30, 2, 3, 6, 222},   {30, 2, 3, 7, 34},    {30, 4, 3, 12, 34},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveSoundEffect(Unit(c.cls, c.moveClass, c.size, c.speed)), c.effect)
            << "class " << c.cls << " movement " << c.moveClass;
}

class MoveSoundTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        WriteSounds("[soundeffects]\nsound016=moto.wav\nsound133=rotor.wav\nsound034=wheels.wav\nsound040=own.wav\n"
                    "sound041=missing.wav\n",
                    {"moto.wav", "rotor.wav", "wheels.wav", "own.wav"});
        saved_[0] = gUnit[5];
        saved_[1] = gUnit[6];
    }
    void TearDown() override
    {
        gUnit[5] = saved_[0];
        gUnit[6] = saved_[1];
        SoundTest::TearDown();
    }
    // Returns the last file played, or an empty string, and then clears the record and the
    // channels so that each check sees only its own call.
    std::string Played()
    {
        const std::string f = output.plays.empty() ? "" : output.plays.back().file;
        output.plays.clear();
        ResetSoundChannels();
        return f;
    }
    UnitRecord saved_[2];
};

TEST_F(MoveSoundTest, OwnSoundFirstThenTheTableAndACarriedUnitSoundsLikeItsCarrier)
{
    gUnit[5] = Unit(49, 1, 1, 8);
    PlayMoveSound(5);
    EXPECT_EQ(Played(), "moto.wav");

    gUnit[5].MoveSound = 40;
    PlayMoveSound(5);
    EXPECT_EQ(Played(), "own.wav");
    gUnit[5].MoveSound = 41;  // named but missing: it still counts as played
    PlayMoveSound(5);
    EXPECT_EQ(Played(), "");
    gUnit[5].MoveSound = 42;  // not named: the table decides
    PlayMoveSound(5);
    EXPECT_EQ(Played(), "moto.wav");

    // Class 53 chooses effect 133, which is rotor.wav.
    gUnit[6] = Unit(53, 7, 3, 30);
    gUnit[5].Carrier = 6;
    PlayMoveSound(5);
    EXPECT_EQ(Played(), "rotor.wav");

    gUnit[5].Carrier = 1000;  // beyond the table: the unit's own
    gUnit[5].MoveSound = 0;
    PlayMoveSound(5);
    EXPECT_EQ(Played(), "moto.wav");
    // Indexes outside the table are accepted and play nothing.
    PlayMoveSound(-1);
    PlayMoveSound(1000);
    EXPECT_EQ(Played(), "");
}

} // namespace
