// One step of a unit and what it sets off on the way.
#include <random>
#include <vector>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/target_codes.h"
#include "game/data/units/undo_move.h"

#include "game/rules/combat/minefields.h"
#include "game/rules/combat/move_one_hex.h"
#include "game/rules/combat/transport.h"

#include "tests/common/step_fixture.h"

namespace {

using namespace Terrain;

// Both builders place a side 0 unit and hand back its live record, so a test can go on changing
// fields after placement. A test that calls ResetBattle places its units again afterwards.
class MoveOneHexTest : public StepTest {
protected:
    static UnitRecord& Vehicle(int n, int x, int y, int unitClass, int moveClass, int speed)
    {
        UnitRecord& u = PlaceUnit(n, x, y, 0, unitClass, moveClass);
        u.Speed = static_cast<std::uint8_t>(speed);
        u.Strength = 3;
        u.Size = 2;
        u.Equipment = 1;
        // Directions run from 0 to 5, so 9 matches none of them: the unit has no last step, and no
        // order can count as sending it back the way it came.
        u.LastMoveDirection = 9;
        std::strcpy(u.Name, "Jeep");
        return u;
    }
    static UnitRecord& Squad(int n, int x, int y)
    {
        UnitRecord& u = PlaceUnit(n, x, y, 0, 1, 0);
        u.Strength = 6;
        u.Speed = 6;
        u.LastMoveDirection = 9;
        return u;
    }
    // The unary plus widens the narrow coordinate fields to int, to match the int pairs they are
    // compared with. An X of -1 means the object is off the map.
    static std::pair<int, int> At(int n) { return {+gLoc[n].X, +gLoc[n].Y}; }
    // Expected positions come from the game's own StepHex, one hex along the direction, so the
    // tests need no hand-worked coordinates for the slanting directions.
    static std::pair<int, int> Step(int dir, int x, int y)
    {
        std::int16_t nx, ny;
        StepHex(static_cast<std::int16_t>(dir), 1, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), nx, ny);
        return {nx, ny};
    }
};

// The jeep has 4 moves and the hex costs more, yet its first step succeeds. MovesUsed then holds
// the full cost rather than being cut to 4, which is why the second step is refused. If the cost
// were 4 or less the step would be affordable anyway and prove nothing, hence the assert on it.
TEST_F(MoveOneHexTest, TheFirstStepOfATurnIsAlwaysAffordable)
{
    // With breakdowns off, the vehicle cannot get stuck in the stream hex and spoil the result.
    gPref[PREF_BREAK] = 0;
    Vehicle(0, 10, 10, 26, 1, 4);
    SetFlags(11, 10, Stream | Trees);
    const int cost = HexMoveCost(11, 10, 0, 1);
    ASSERT_GT(cost, 4);
    ASSERT_LT(cost, 80);
    // The fourth argument is the number of tries at a direction and the sixth forces the step.
    // Here it is unforced, so the allowance for a first step is what lets the jeep through.
    EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 1, 0, 0), 1);
    EXPECT_EQ(At(0), (std::pair<int, int>{11, 10}));
    EXPECT_EQ(+gUnit[0].MovesUsed, cost);
    EXPECT_EQ(+gUnit[0].MoveCount, 1);
    EXPECT_EQ(+gUnit[0].LastMoveDirection, 0);
    EXPECT_EQ(MoveUnitOneHex(12, 10, 0, 2, 1, 0, 0), 0);  // nothing left for a second
}

TEST_F(MoveOneHexTest, ATankSentBackTheWayItCameTurnsAside)
{
    for (std::uint32_t roll : {0u, 1u}) {
        ResetBattle(40, 40);
        UnitRecord& t = Vehicle(0, 10, 10, 12, 3, 20);
        // The tank last moved in direction 0, east, and is now ordered to x 5, due west, which is
        // direction 3, the exact reverse. Instead of 3 it takes a neighbouring direction picked by
        // one draw: 0 gives 4 and 1 gives 2.
        t.LastMoveDirection = 0;
        ScriptedRandom script({roll});
        EXPECT_EQ(MoveUnitOneHex(5, 10, 0, 1, 0, 0, 0), 1);
        const int turned = roll == 0 ? 4 : 2;  // a neighbour of direction 3
        EXPECT_EQ(At(0), Step(turned, 10, 10)) << roll;
        EXPECT_EQ(+t.LastMoveDirection, turned);
    }
}

// The hold counts only for a unit of the side the computer plays: side 1 with AiMoved set is
// refused unforced and steps when forced, while side 0 with the same mark steps freely.
TEST_F(MoveOneHexTest, AComputerUnitItHoldsStaysUnlessForced)
{
    struct Case {
        int side;
        std::uint8_t forced;
        std::int16_t result;
    };
    ControlMode = 1;  // the computer plays side 1
    for (const Case& c : {Case{1, 0, 0}, Case{1, 1, 1}, Case{0, 0, 1}}) {
        ResetBattle(40, 40);
        // Set after the reset, so that the case does not depend on the mode a reset leaves behind.
        ControlMode = 1;
        UnitRecord& u = Squad(0, 10, 10);
        // The side is kept both in the unit record and in its map object, so the two are changed
        // together.
        u.Side = static_cast<std::uint8_t>(c.side);
        gLoc[0].Side = static_cast<std::int16_t>(c.side);
        u.AiMoved = 1;
        EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, c.forced, 0), c.result) << c.side << " forced " << int(c.forced);
    }
}

// A jeep of size 2 entering its fifth hex, Ready, experience 95, in mud:
// 100 x (2 + 15 + 25) = 4200, x 1.55 x 1.33, p = 90.
TEST_F(MoveOneHexTest, AJeepInMudBogsOnARollBelowNinety)
{
    struct Case {
        const char* name;
        std::uint32_t roll;   // RandomRange1(100) - 1
        bool breakdowns;
        int controlMode;
        bool bogs;
    };
    const Case cases[] = {
        {"roll 89", 88, true, 2, true},
        {"roll 90", 89, true, 2, false},
        {"roll 1, breakdowns off", 0, false, 2, false},
        {"roll 1, the computer's jeep", 0, true, 0, false},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        gPref[PREF_BREAK] = c.breakdowns ? 1 : 0;
        ControlMode = static_cast<std::int16_t>(c.controlMode);
        UnitRecord& j = Vehicle(0, 10, 10, 26, 1, 60);
        j.Experience = 95;
        j.MoveCount = 4;
        SetFlags(11, 10, Mud);
        // The third value is the bogging roll, counted from zero: 88 stands for a roll of 89,
        // which is below 90 and bogs, and 89 for a roll of 90, which does not. The last two cases
        // use the lowest roll to show that neither the switched-off preference nor a computer side
        // lets the jeep bog.
        ScriptedRandom script({50, 50, c.roll, 79});
        EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 1) << c.name;
        EXPECT_EQ(j.Speed == 0, c.bogs) << c.name;
        EXPECT_EQ(step_test::Shows(">>> Stuck in the mud <<<"), c.bogs) << c.name;
    }
}

// A unit killed by the mines of the hex it leaves: the step still counts, and
// it digs in where it lies, not in the hex it never reached.
TEST_F(MoveOneHexTest, AUnitStoppedByMinesOnLeavingDigsInWhereItIs)
{
    for (bool trenchHere : {false, true}) {
        ResetBattle(40, 40);
        UnitRecord& u = Squad(0, 10, 10);
        // One man only, so a single mine casualty wipes the squad out.
        u.Strength = 1;
        // The mine flag needs an obstacle object on the same hex, whose TurretFacing holds the
        // field's strength. A flag without its object is cleared and no mine goes off.
        gMine[HexIndex(10, 10)] = 1;
        gLoc[kObstacleFirst].X = 10;
        gLoc[kObstacleFirst].Y = 10;
        gLoc[kObstacleFirst].TurretFacing = 20;
        // The hex ahead has a trench in both rounds. DugIn staying 0 when the squad's own hex has
        // none shows that the trench it never reached is not used.
        SetFlags(11, 10, Trench);
        if (trenchHere)
            SetFlags(10, 10, Trench);
        // The first three draws set off the blast, keep the field and cost one man.
        ScriptedRandom script({0, 4, 0, 299, 99});
        EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 1);
        EXPECT_EQ(+u.Strength, 0);
        EXPECT_EQ(+u.DugIn, trenchHere ? 1 : 0) << trenchHere;
        // The call returned 1, yet MoveCount stays 0 because no hex was entered.
        EXPECT_EQ(+u.MoveCount, 0);
    }
}

TEST_F(MoveOneHexTest, WireCostsInfantryMenAndTrucksMayFlattenIt)
{
    gPref[PREF_BREAK] = 0;
    gWire[HexIndex(11, 10)] = 1;
    gLoc[kObstacleFirst].X = 11;
    gLoc[kObstacleFirst].Y = 10;
    // Wire is marked by kWireBase plus the number of strands, here 3, which sets it apart from a
    // minefield object holding a bare strength.
    gLoc[kObstacleFirst].TurretFacing = kWireBase + 3;
    UnitRecord& s = Squad(0, 10, 10);
    {
        ScriptedRandom script({0, 299, 99});
        EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 1);
    }
    EXPECT_GE(+s.Suppression, 5);
    EXPECT_EQ(gWire[HexIndex(11, 10)], 1);

    ResetBattle(40, 40);
    gPref[PREF_BREAK] = 0;
    gWire[HexIndex(11, 10)] = 1;
    gLoc[kObstacleFirst].X = 11;
    gLoc[kObstacleFirst].Y = 10;
    gLoc[kObstacleFirst].TurretFacing = kWireBase + 3;
    UnitRecord& t = Vehicle(0, 10, 10, 26, 1, 90);
    t.IsVehicle = 1;
    t.LoadCost = 30;
    std::strcpy(t.Name, "Truck");
    ScriptedRandom script({0, 0, 0});
    EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 1);
    // Flattening clears both halves of the wire, the flag on the hex and the object that stood for
    // it, and leaves no move to undo.
    EXPECT_EQ(gWire[HexIndex(11, 10)], 0);
    EXPECT_EQ(+gLoc[kObstacleFirst].X, -1);
    EXPECT_TRUE(step_test::Shows("Truck FLATTENS THE WIRE"));
    EXPECT_EQ(UndoMove.Unit, -1);
}

// Without an object there is nothing to flatten, so the flag stays even though the roll of 0 would
// have flattened the wire. A mine flag without its object is treated differently: that one is
// cleared.
TEST_F(MoveOneHexTest, WireWithoutItsObjectIsLeftAlone)
{
    gPref[PREF_BREAK] = 0;
    gWire[HexIndex(11, 10)] = 1;
    UnitRecord& t = Vehicle(0, 10, 10, 26, 1, 90);
    t.LoadCost = 30;
    ScriptedRandom script({0, 0, 0});
    EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 1);
    EXPECT_EQ(gWire[HexIndex(11, 10)], 1);
    EXPECT_EQ(script.Used(), 1u);  // the flattening roll only
}

// Launching the boat needs a free unit slot. Both halves return 0, so the result does not tell a
// launch from a refusal; the boat, the passenger and the new unit do.
TEST_F(MoveOneHexTest, ABargeCarrierWithoutAFreeSlotKeepsItsBoatAndLoad)
{
    SetFlags(11, 10, Water);
    UnitRecord& b = Vehicle(0, 10, 10, 48, 1, 20);
    b.CarriesBoat = 1;
    b.LiftCapacity = 30;
    Squad(1, 10, 10);
    // CanLoadOnto also does the loading: it returns the carrier's number, and the Passenger check
    // below relies on the squad being aboard after this call.
    ASSERT_EQ(CanLoadOnto(0, 1), 0);
    for (int n = 2; n < 502; ++n)
        PlaceUnit(n, 30, 30);  // the side is full
    // Set to a real unit first, so that the -1 found afterwards must come from the step.
    UndoMove.Unit = 0;
    EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 0);
    EXPECT_EQ(+b.CarriesBoat, 1);
    EXPECT_EQ(+b.Passenger, 1);
    EXPECT_EQ(UndoMove.Unit, -1) << "a refused launch still ends the move's undo";
    UndoMove.Unit = 0;

    // Slots 0 and 1 stay in use, so the launched boat is looked for in slot 2, the first one
    // freed.
    for (int n = 2; n < 502; ++n)
        gUnit[n].InUse = 0;
    EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 0);
    EXPECT_EQ(+b.CarriesBoat, 0);
    EXPECT_EQ(+b.Passenger, -1);
    EXPECT_EQ(At(1), (std::pair<int, int>{10, 10}));  // the squad stays ashore
    EXPECT_EQ(At(2), (std::pair<int, int>{11, 10}));  // the boat is in the water
    EXPECT_EQ(+gUnit[2].FormationSlot, 50);
    EXPECT_EQ(UndoMove.Unit, -1);
}

TEST_F(MoveOneHexTest, VictoryHexesDustAndCollapsingBuildings)
{
    ScenarioState.VictoryHexTable.X[0] = 11;
    ScenarioState.VictoryHexTable.Y[0] = 10;
    ScenarioState.VictoryHexTable.Owner[0] = 1;
    Squad(0, 10, 10);
    EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 1);
    EXPECT_EQ(+ScenarioState.VictoryHexTable.Owner[0], 0);

    ResetBattle(40, 40);
    ScenarioState.Theme = 0;
    ScenarioState.Visibility = 70;
    UnitRecord& t = Vehicle(0, 10, 10, 12, 3, 30);
    t.MoveCount = 4;
    EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 1);
    EXPECT_EQ(Cell(10, 10).SmokeFire, 24);  // 20, and 4 for a visibility above 54

    ResetBattle(40, 40);
    gPref[PREF_BREAK] = 0;
    Vehicle(0, 10, 10, 12, 3, 30);
    SetFlags(11, 10, StoneBuilding);
    // The collapse takes the building flag away, makes the hex rough and carries this value over
    // from gPaved to gRoad, where it is checked below.
    gPaved[HexIndex(11, 10)] = 1456;
    ScriptedRandom script(std::vector<std::uint32_t>(20, 99));
    EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 1);
    const std::uint32_t f = static_cast<std::uint32_t>(Cell(11, 10).TerrainFlags);
    EXPECT_EQ(f & StoneBuilding, 0u);
    EXPECT_NE(f & Rough, 0u);
    EXPECT_EQ(gRoad[HexIndex(11, 10)], 1456);
    EXPECT_TRUE(step_test::Shows("**** Structure Collapses ****"));
    EXPECT_EQ(+gUnit[0].Speed, 30);  // breakdowns off: never immobilised
}

// A victory hex passes to the side that steps onto it, whoever else stands
// there: a defender hidden on it keeps it only as long as nobody comes in.
TEST_F(MoveOneHexTest, AHiddenDefenderOnItsVictoryHexLosesItToAStepIn)
{
    ScenarioState.VictoryHexTable.X[0] = 11;
    ScenarioState.VictoryHexTable.Y[0] = 10;
    ScenarioState.VictoryHexTable.Owner[0] = 1;
    // The hidden enemy neither stops the step nor is pushed out: the squad ends on the same hex
    // and takes it.
    PlaceUnit(1, 11, 10, 1, 1, 0).Strength = 6;
    gLoc[1].Hidden = 1;
    Squad(0, 10, 10);
    EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 1);
    EXPECT_EQ(At(0), (std::pair<int, int>{11, 10}));
    EXPECT_EQ(+ScenarioState.VictoryHexTable.Owner[0], 0);
}

// Numbers outside the unit table, -1 and 1000, must be turned away before any record is read. The
// pinned squad is then made Ready in place, so its status alone explains the refusal.
TEST_F(MoveOneHexTest, BadUnitsAndBadDirectionsMakeNoStep)
{
    EXPECT_EQ(MoveUnitOneHex(11, 10, -1, 2, 0, 1, 0), 0);
    EXPECT_EQ(MoveUnitOneHex(11, 10, 1000, 2, 0, 1, 0), 0);
    Squad(0, 10, 10).Status = StatusPinned;
    EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 0);  // pinned soldiers stay down
    gUnit[0].Status = StatusReady;
    EXPECT_EQ(MoveUnitOneHex(10, 10, 0, 2, 0, 1, 0), 1);  // the same hex: direction 0 is tried
}

// A stabilised computer tank keeps its turret on a unit target, unit 0
// included; a target of 1000 is no unit and the turret follows the hull.
TEST_F(MoveOneHexTest, AlignTurretFollowsAUnitTargetOrTheHull)
{
    // Mode 0 gives side 0, and so this tank, to the computer.
    ControlMode = 0;
    PlaceUnit(0, 15, 10, 1);
    UnitRecord& t = Vehicle(1, 10, 10, 12, 3, 20);
    gLoc[1].TurretPicture = 7;
    gLoc[1].HullFacing = 3;
    t.Stabiliser = 1;
    t.Target = 0;
    AlignTurret(1, 1);
    EXPECT_EQ(+gLoc[1].TurretFacing, 0);  // towards the east
    EXPECT_EQ(+t.TurretFacing, 0);
    t.Target = 1000;
    AlignTurret(1, 1);
    EXPECT_EQ(+gLoc[1].TurretFacing, 3);
    // The map object keeps the turret as a hex direction and the unit record keeps it in degrees,
    // 60 to a direction: 3 becomes 180.
    EXPECT_EQ(+t.TurretFacing, 180);
    ControlMode = 2;  // a human player's turret is left alone
    gLoc[1].HullFacing = 1;
    AlignTurret(1, 1);
    EXPECT_EQ(+gLoc[1].TurretFacing, 3);
}

// Boats beaching: a landing barge puts its load ashore and stays afloat; an
// assault boat runs up the beach, and is spent once its squad is off.
TEST_F(MoveOneHexTest, BoatsPutTheirLoadsAshore)
{
    SetFlags(10, 10, Water);
    // Speed is 0 and only SwimSpeed is set, so the craft can move on water but not on the land hex
    // ahead.
    UnitRecord& barge = Vehicle(0, 10, 10, 41, 4, 0);
    barge.SwimSpeed = 8;
    barge.LiftCapacity = 240;
    Squad(1, 10, 10);
    ASSERT_EQ(CanLoadOnto(0, 1), 0);
    ScriptedRandom script(std::vector<std::uint32_t>(10, 299));
    // The result is 0 because the barge itself stays put, although its squad has been landed on
    // the hex ahead.
    EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 0);
    EXPECT_EQ(At(0), (std::pair<int, int>{10, 10}));
    EXPECT_EQ(At(1), (std::pair<int, int>{11, 10}));
    EXPECT_EQ(+gUnit[1].Carrier, -1);

    ResetBattle(40, 40);
    SetFlags(10, 10, Water);
    UnitRecord& boat = Vehicle(0, 10, 10, 42, 5, 0);
    boat.SwimSpeed = 10;
    boat.LiftCapacity = 12;
    boat.ObIndex = 246;
    Squad(1, 10, 10);
    ASSERT_EQ(CanLoadOnto(0, 1), 0);
    ScriptedRandom again(std::vector<std::uint32_t>(10, 299));
    EXPECT_EQ(MoveUnitOneHex(11, 10, 0, 2, 0, 1, 0), 0);
    EXPECT_EQ(At(1), (std::pair<int, int>{11, 10}));
    EXPECT_EQ(+gUnit[1].CarriesBoat, 1);  // the squad carries the boat on
    // The spent boat gives up its unit slot and its object leaves the map.
    EXPECT_EQ(+gUnit[0].InUse, 0);
    EXPECT_EQ(+gLoc[0].X, -1);
}

// The computer leaves a way unsearched when the step along it is sure to be
// refused: held, pinned, moves spent. Over random small battles, every unit
// so judged is refused a step into each hex within two of it, by either
// number of tries, with no draw and nothing changed (the spotting of a unit
// on the hex looked at included).
TEST_F(MoveOneHexTest, AStepRefusedEverywhereIsRefusedToEveryHexAndChangesNothing)
{
    constexpr int kUnits = 24;
    int firstBoatClass = -1;
    // Looked up in the class table, so the test still includes a boat if the classes are
    // renumbered.
    for (int c = 0; c < kUnitClasses && firstBoatClass < 0; ++c)
        if (UnitClassMoveType[c] == kBoatMoveType) firstBoatClass = c;
    ASSERT_GE(firstBoatClass, 0);
    const int classes[] = {1, 1, 12, 26, firstBoatClass};
    const std::uint32_t ground[] = {0, 0, Trees, Stream, Water, Rough};
    // The seed is fixed, so a failure reported by battle and unit number comes up again when the
    // same build is rerun.
    std::mt19937 rng(54);
    int judged = 0, held = 0, spentBesideSeen = 0;
    for (int battle = 0; battle < 40; ++battle) {
        ResetBattle(20, 20);
        ControlMode = 1;
        for (int x = 1; x < 19; ++x)
            for (int y = 1; y < 19; ++y) SetFlags(x, y, ground[rng() % std::size(ground)]);
        for (int n = 0; n < kUnits; ++n) {
            const int c = classes[rng() % std::size(classes)];
            // Coordinates fall between 3 and 16, so every hex within two of a unit lies between 1
            // and 18, inside the 20 by 20 map and on the ground laid above.
            UnitRecord& u = PlaceUnit(n, 3 + static_cast<int>(rng() % 14), 3 + static_cast<int>(rng() % 14),
                                      static_cast<int>(rng() % 2), c, UnitClassMoveType[c]);
            u.Strength = 5;
            u.Speed = static_cast<std::uint8_t>(rng() % 3 == 0 ? 0 : 6 + rng() % 10);
            // Half the units have spent their moves: with a speed of 6 they have used 6 to 8. The
            // others have used 0 to 3, below the lowest non-zero speed of 6.
            u.MovesUsed = static_cast<std::uint8_t>(rng() % 2 == 0 ? u.Speed + rng() % 3 : rng() % 4);
            u.Status = static_cast<std::uint8_t>(rng() % 6 == 0 ? StatusPinned : rng() % 8 == 0 ? 4 : StatusReady);
            u.AiMoved = static_cast<std::uint8_t>(rng() % 5 == 0);
            u.Target = static_cast<std::int16_t>(rng() % 3 == 0 ? rng() % kUnits : rng() % 9 == 0 ? kTargetBombardHex : -1);
            u.Stabiliser = static_cast<std::uint8_t>(rng() % 4 == 0);
            u.CarriesBoat = static_cast<std::uint8_t>(rng() % 10 == 0);
            u.LastMoveDirection = static_cast<std::uint8_t>(rng() % 6);
        }
        // Sightings are random too, so many units are still unseen and a step that wrongly spotted
        // one would change the table.
        for (int a = 0; a < kUnits; ++a)
            for (int b = 0; b < kUnits; ++b) gLosList[a][b] = static_cast<std::uint8_t>(rng() % 2);
        for (std::int16_t n = 0; n < kUnits; ++n) {
            // The check runs one way only: units not judged are skipped, and nothing is claimed
            // about whether they could step.
            if (!StepRefusedEverywhere(n)) continue;
            ++judged;
            held += gUnit[n].AiMoved == 1 && gUnit[n].Side == ControlMode;
            // The copies cover all the units, not just the one tried, since a step might alter a
            // neighbour. One set serves all 50 calls, 25 hexes by two numbers of tries, because
            // each call must leave everything as it was.
            const std::vector<UnitRecord> units(gUnit, gUnit + kUnits);
            const std::vector<MapObjectRecord> places(gLoc, gLoc + kUnits);
            const std::vector<std::uint8_t> seen(gLosList[n], gLosList[n] + kUnits);
            bool besideSeen = false;
            for (int d = 0; d < 6; ++d) {
                const auto [nx, ny] = Step(d, gLoc[n].X, gLoc[n].Y);
                besideSeen |= FirstUnitAtHex(static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny)) >= 0;
            }
            // Counts units that can move, have spent their moves and stand beside another unit,
            // where looking at the next hex could spot someone.
            spentBesideSeen += besideSeen && gUnit[n].MovesUsed >= gUnit[n].Speed && gUnit[n].Speed > 0;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    for (std::int16_t tries : {1, 2}) {
                        const auto x = static_cast<std::int16_t>(gLoc[n].X + dx), y = static_cast<std::int16_t>(gLoc[n].Y + dy);
                        // The script is empty and its list of requests must stay empty, so even
                        // one draw counts as a failure.
                        ScriptedRandom draws;
                        EXPECT_EQ(MoveUnitOneHex(x, y, n, tries, 1, 0, 0), 0) << battle << " unit " << n;
                        EXPECT_TRUE(draws.Requests().empty()) << battle << " unit " << n;
                        EXPECT_EQ(std::memcmp(units.data(), gUnit, sizeof(UnitRecord) * kUnits), 0) << battle << " unit " << n;
                        EXPECT_EQ(std::memcmp(places.data(), gLoc, sizeof(MapObjectRecord) * kUnits), 0) << battle << " unit " << n;
                        EXPECT_EQ(std::memcmp(seen.data(), gLosList[n], kUnits), 0) << battle << " unit " << n;
                    }
        }
    }
    // The cases the judgement rests on all came up.
    EXPECT_GT(held, 10);
    EXPECT_GT(spentBesideSeen, 10);
    EXPECT_GT(judged, 100);
}

}  // namespace
