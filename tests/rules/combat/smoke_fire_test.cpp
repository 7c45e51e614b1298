// Smoke rising and drifting, fires, falling bridges, debris and casualties.
#include "game/core/numbers/random.h"

#include "game/data/map/mapobjects.h"

#include "game/rules/combat/smoke_fire.h"

#include "tests/common/step_fixture.h"

namespace {

using namespace Terrain;

class SmokeFireTest : public StepTest {};

TEST_F(SmokeFireTest, AddingSmokePicksThePictureByDensity)
{
    struct Case {
        int before, amount, after;
        int firstFrame, lastFrame;  // -1: no picture
    };
    const Case cases[] = {{50, 60, 100, 0, 4}, {10, 5, 15, 15, 19}, {20, 15, 35, 5, 14}, {0, 10, 10, -1, -1}};
    for (const Case& c : cases) {
        Cell(10, 10).SmokeFire = static_cast<std::uint8_t>(c.before);
        ScriptedRandom script({3});
        AddSmokeToHex(10, 10, static_cast<std::int16_t>(c.amount));
        EXPECT_EQ(Cell(10, 10).SmokeFire, c.after) << c.before << " + " << c.amount;
        const int picture = gSmoke[HexIndex(10, 10)];
        if (c.firstFrame < 0) {
            EXPECT_EQ(picture, -1);
        } else {
            EXPECT_GE(picture, 8000 + c.firstFrame);
            EXPECT_LE(picture, 8000 + c.lastFrame);
        }
    }
}

TEST_F(SmokeFireTest, TheOuterColumnsAndBurningHexesTakeNoSmoke)
{
    AddSmokeToHex(0, 10, 50);
    AddSmokeToHex(39, 10, 50);
    EXPECT_EQ(Cell(0, 10).SmokeFire, 0);
    EXPECT_EQ(Cell(39, 10).SmokeFire, 0);
    Cell(10, 10).SmokeFire = kBurning;
    AddSmokeToHex(10, 10, 50);
    EXPECT_EQ(Cell(10, 10).SmokeFire, kBurning);
}

TEST_F(SmokeFireTest, DecayAndDriftByTurn)
{
    struct Case {
        int turn;
        std::uint32_t driftRoll;  // Random(100) above 25: no drift
        int left;
    };
    const Case cases[] = {{3, 99, 31}, {1, 99, 45}, {2, 99, 45}, {3, 0, 34}, {1, 0, 34}};
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        std::fill(std::begin(gSmoke), std::end(gSmoke), std::int16_t{-1});
        ScenarioState.Turn = static_cast<std::uint8_t>(c.turn);
        Cell(10, 10).SmokeFire = 45;
        // After turn 2 the decayed hex draws its picture before the drift roll.
        ScriptedRandom script(c.turn > 2 ? std::vector<std::uint32_t>{0, c.driftRoll}
                                         : std::vector<std::uint32_t>{c.driftRoll});
        DecaySmokeAndFire();
        EXPECT_EQ(Cell(10, 10).SmokeFire, c.left) << "turn " << c.turn << " roll " << c.driftRoll;
    }
}

// Smoke that drifts into a hex during the pass is not that hex's smoke of the
// half-turn: it neither decays nor drifts on until the next pass.
TEST_F(SmokeFireTest, DriftReadsEachHexAsItWasBeforeThePass)
{
    ScenarioState.Wind = 0;  // to the right
    Cell(10, 10).SmokeFire = kBurning;
    ScriptedRandom script;
    DecaySmokeAndFire();
    EXPECT_EQ(Cell(11, 10).SmokeFire, 10);  // 101 / 10
    EXPECT_EQ(Cell(12, 10).SmokeFire, 0);
    EXPECT_EQ(Cell(10, 10).SmokeFire, kBurning);
    for (std::int32_t n : script.Requests())
        EXPECT_NE(n, 100) << "no hex but the fire was looked at";
}

TEST_F(SmokeFireTest, ScatterShotOfNoStepsKeepsThePoint)
{
    std::int16_t x = 0, y = 0;
    ScatterShot(0, 12, 13, x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 13);
    ScatterShot(3, 0, 13, x, y);  // the border is left alone
    EXPECT_EQ(x, 0);
}

TEST_F(SmokeFireTest, TerrainDamageByStrength)
{
    int damaged5 = 0, damaged48 = 0;
    for (std::uint32_t roll = 0; roll < 100; ++roll) {
        SetFlags(10, 10, 0);
        ScriptedRandom a({roll, 0, 0});
        DamageTerrainAtHex(10, 10, 5);
        damaged5 += (static_cast<std::uint32_t>(Cell(10, 10).TerrainFlags) & Hole) != 0;
        ScriptedRandom b({roll, 0, 0});
        DamageTerrainAtHex(10, 10, 48);
        damaged48 += (static_cast<std::uint32_t>(Cell(10, 10).TerrainFlags) & Hole) != 0;
    }
    EXPECT_EQ(damaged5, 0);
    EXPECT_EQ(damaged48, 98);
}

TEST_F(SmokeFireTest, AFallingWoodBridgeLeavesTheStreamAndTakesTheUnitsAndTheWrecksDown)
{
    SetFlags(10, 10, Stream | WoodBridge | SecondaryRoad);
    UnitRecord& truck = PlaceUnit(0, 10, 10, 0, 26, 1);
    truck.Equipment = 1;
    std::strcpy(truck.Name, "TRUCK");
    PlaceUnit(1, 10, 10, 1, 1, 0).Strength = 5;
    UnitRecord& wreck = PlaceUnit(2, 10, 10, 0, 56, 1);  // a burnt-out ammunition carrier
    wreck.Status = StatusDestroyed;
    wreck.Equipment = 1;
    PlaceMapObject(kWreckObject + 2, 10, 10);
    PlaceUnit(3, 11, 10, 0, 56, 1).Status = StatusDestroyed;  // a wreck on the next hex stays
    ScriptedRandom script({99, 0});
    DamageTerrainAtHex(10, 10, 20);
    EXPECT_EQ(static_cast<std::uint32_t>(Cell(10, 10).TerrainFlags), Stream);
    EXPECT_EQ(+gUnit[0].Status, StatusDestroyed);
    EXPECT_EQ(+gUnit[1].Status, StatusDestroyed);
    EXPECT_EQ(+gLoc[0].X, -1);
    EXPECT_TRUE(step_test::Shows("TRUCK Destroyed ****"));
    EXPECT_EQ(step_test::Printed().size(), 2u);  // the two living units, not the wreck
    EXPECT_FALSE(step_test::Shows("Ammo Explosion at 10,10!"));
    EXPECT_EQ(+gLoc[2].X, -1) << "the wreck went down with the bridge";
    EXPECT_EQ(+gLoc[kWreckObject + 2].X, -1);
    EXPECT_EQ(+gLoc[3].X, 11);
}

TEST_F(SmokeFireTest, DebrisClimbsItsStagesAndStops)
{
    // Kind 0 from a first roll of 0, stage 0 kept by a second roll of 1.
    ScriptedRandom script({0, 1});
    const std::int16_t expected[] = {1408, 1409, 1410, 1410};
    for (std::int16_t picture : expected) {
        DamageTerrainAtHex(10, 10, -1);
        EXPECT_EQ(+gLoc[6221].HullPicture, picture);
    }
    EXPECT_EQ(+gLoc[6221].X, 10);
    EXPECT_NE(static_cast<std::uint32_t>(Cell(10, 10).TerrainFlags) & Hole, 0u);
}

TEST_F(SmokeFireTest, NobodyLosesTheirLastManToFallingMasonry)
{
    PlaceUnit(0, 10, 10).Strength = 1;
    PlaceUnit(1, 10, 10).Strength = 5;
    ScriptedRandom script({3, 3});
    CasualtiesInHex(10, 10, 3);
    EXPECT_EQ(+gUnit[0].Strength, 1);
    EXPECT_EQ(+gUnit[1].Strength, 2);
    EXPECT_EQ(+gUnit[1].MenLost, 3);
}

// The smaller explosion has no cache slot: its neighbours' buildings fall
// with its own warhead of 30 in 100.
TEST_F(SmokeFireTest, ASmallerExplosionSpreadsWithItsOwnWarhead)
{
    InScenarioEditor = 1;
    SetFlags(10, 10, WoodBuilding);
    gPaved[HexIndex(10, 10)] = 1450;
    SetFlags(11, 10, WoodBuilding);
    gPaved[HexIndex(11, 10)] = 1450;
    SetFlags(10, 11, WoodBuilding);  // direction 1 from an even row
    gPaved[HexIndex(10, 11)] = 1450;
    // Debris kind and stage, the fire roll (missed), the collapse roll, the
    // smoke picture and rubble roll, then one roll a neighbour: 29 brings the
    // first down (its smoke and debris rolls follow), 30 spares the second.
    ScriptedRandom script({0, 1, 149, 0, 0, 0, 29, 0, 0, 1, 30, 99, 99, 99, 99});
    ExplosionAtHex(10, 10, kSmallExplosion, false);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{2, 2, 150, 90, 5, 99, 100, 10, 2, 2, 100, 100, 100,
                                                            100, 100}));
    EXPECT_EQ(static_cast<std::uint32_t>(Cell(10, 10).TerrainFlags) & WoodBuilding, 0u);
    EXPECT_EQ(static_cast<std::uint32_t>(Cell(11, 10).TerrainFlags) & WoodBuilding, 0u);
    EXPECT_NE(static_cast<std::uint32_t>(Cell(10, 11).TerrainFlags) & WoodBuilding, 0u);
}

}  // namespace
