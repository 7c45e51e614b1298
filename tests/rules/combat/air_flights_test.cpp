// Air flights: dive attacks, gunship orbits, bomb runs, spotting runs, glider
// landings, paradrops and the landing of paratroopers.
#include <algorithm>
#include <cstdio>

#include "game/core/numbers/random.h"

#include "game/rules/combat/air_display.h"
#include "game/rules/combat/air_support.h"
#include "game/rules/combat/flight_common.h"
#include "game/rules/combat/missiles.h"
#include "game/rules/combat/air_services.h"
#include "game/rules/combat/computer_hooks.h"
#include "game/rules/map/terrain_flags.h"

#include "tests/common/combat_fixture.h"

namespace {

std::vector<Hex> gPath;

class AirTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        gPath.clear();
        ScenarioState.Turn = 2;
        ScenarioState.Year = 85;
        ScenarioState.Visibility = 30;
        ComputerSide[0] = ComputerSide[1] = 0;
        Weapon(10, 11, 6, 20, 1);    // a bomb, dropped from above the hex
        Weapon(11, 16, 8, 30, 80);   // an anti-radiation missile
        Weapon(12, 17, 9, 30, 60);   // a guided munition
        Weapon(13, 11, 3, 20, 20);   // the gunship's gun
        Weapon(14, 12, 3, 30, 40);   // a missile that cannot strike a hex
    }
    // The hexes the view followed the aircraft through.
    struct PathRecorder : RecordingDisplay {
        using RecordingDisplay::RecordingDisplay;
        void ScrollToHex(int x, int y) override
        {
            gPath.push_back({x, y});
            RecordingDisplay::ScrollToHex(x, y);
        }
    } path_{display_};

    // An aircraft off the map with a mission on (20, 20): in from the east, out to the west.
    static UnitRecord& Aircraft(int n, int unitClass, int side = 0)
    {
        UnitRecord& a = PlaceUnit(n, -1, -1, side, unitClass, 7);
        gLoc[n].X = gLoc[n].Y = -1;
        a.IsAircraft = 1;
        a.OffMap = 1;
        a.NotYetArrived = 1;
        a.Armour[0][0] = 10;
        a.Speed = 100;
        a.Experience = 70;
        a.Strength = 2;
        a.Size = 4;
        a.RateOfFire = 4;
        a.Spotter = -1;
        a.FlightPath[0] = 2;
        a.FlightPath[1] = 6;
        a.Target = kTargetBombardHex;
        a.TargetX = 20;
        a.TargetY = 20;
        std::snprintf(a.Name, sizeof a.Name, "Plane %d", n);
        return a;
    }
    bool ShownPrefix(const std::string& prefix) const
    {
        return std::any_of(ShownLines().begin(), ShownLines().end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }
    static std::string Named(int n, const char* rest)
    {
        char line[80];
        std::snprintf(line, sizeof line, "%.15s%s", gUnit[n].Name, rest);
        return line;
    }
    // Course changes of the recorded path: lengths of the straight runs between turns.
    static std::vector<int> Legs()
    {
        std::vector<int> legs;
        int run = 0, last = -1;
        for (std::size_t i = 1; i < gPath.size(); ++i) {
            const int d = HexDirection(gPath[i - 1].x, gPath[i - 1].y, gPath[i].x, gPath[i].y);
            if (d != last && last >= 0) {
                legs.push_back(run);
                run = 0;
            }
            last = d;
            ++run;
        }
        legs.push_back(run);
        return legs;
    }
};

TEST_F(AirTest, ZonesAboveSevenBecomeEntryOneAndExitFour)
{
    struct Case {
        int entry, exit, wantEntry, wantExit;
    } cases[] = {{8, 2, 1, 4}, {3, 9, 1, 4}, {255, 255, 1, 4}, {7, 7, 7, 7}, {0, 5, 0, 5}};
    for (const Case& c : cases) {
        UnitRecord& a = Aircraft(0, 44);
        a.FlightPath[0] = static_cast<std::uint8_t>(c.entry);
        a.FlightPath[1] = static_cast<std::uint8_t>(c.exit);
        FixFlightZones(a);
        EXPECT_EQ(+a.FlightPath[0], c.wantEntry) << c.entry << "/" << c.exit;
        EXPECT_EQ(+a.FlightPath[1], c.wantExit) << c.entry << "/" << c.exit;
    }
}

TEST_F(AirTest, AnAircraftWithoutCapacityGoesDownAtOnceAndSkipsItsStandOff)
{
    ScriptedRandom zeros;
    UnitRecord& a = Aircraft(0, 44);
    a.Armour[0][0] = 0;
    Arm(0, 0, 11, 2);                                 // a loaded ARM ...
    PlaceUnit(1, 22, 22, 1, 30, 3).FireControl = 110;  // ... and a radar to fire it at
    AirAttack(0);
    EXPECT_TRUE(Shown("print 12 4 " + Named(0, " GOING DOWN ***")));
    EXPECT_FALSE(ShownPrefix("print 16 16 " + Named(0, " firing ARM")));
    EXPECT_GE(+a.Status, +StatusDestroyed);
    EXPECT_EQ(+a.Ammo[0][0], 2);
    ASSERT_FALSE(gPath.empty());
    EXPECT_EQ(gPath.front(), (Hex{37, 22}));  // the first hex after the entry hex east of the radar
}

TEST_F(AirTest, AStrikeOnABridgeTakesTheHexUnlessAnArmIsLoaded)
{
    ScriptedRandom zeros;
    struct Case {
        const char* name;
        bool arm;
        int target, tx;
    } cases[] = {{"a bridge: the unit on it", false, 1, 20}, {"with a loaded ARM the radar elsewhere", true, -1, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        UnitRecord& a = Aircraft(0, 44);
        a.Target = -1;
        gBlock[HexIndex(20, 20)].TerrainFlags |= Terrain::WoodBridge;
        PlaceUnit(1, 20, 20, 1, 27, 1);                     // a truck on the bridge
        PlaceUnit(2, 24, 20, 1, 30, 3).FireControl = 110;  // a radar SAM nearby
        if (c.arm) Arm(0, 0, 11, 2);
        ChooseAircraftTarget(0);
        EXPECT_EQ(+a.Target, c.target);
        EXPECT_EQ(+a.TargetX, c.tx);
    }
}

TEST_F(AirTest, UnitsBeyondTheSearchRadiusAreNeverChosen)
{
    for (std::uint32_t draw : {0u, 60u, 99u}) {
        SetUp();
        ScriptedRandom same(std::vector<std::uint32_t>(20, draw));
        UnitRecord& a = Aircraft(0, 44);
        a.Experience = 200;  // no widening of the radius by inexperience
        PlaceUnit(1, 20, 51 - 20 + 20, 1, 59, 3);  // 31 hexes from the ordered hex: beyond even a doubled radius
        MapHeight = 60;
        ChooseAircraftTarget(0);
        EXPECT_EQ(+a.TargetX, 20) << draw;
        EXPECT_EQ(+a.TargetY, 20) << draw;
    }
}

// The records mark "no observer" with -1; any number that is not a unit in
// play is none, and no status or experience is read for it. The draws stay.
TEST_F(AirTest, AnObserverOutsideTheUnitTableIsNone)
{
    struct Case {
        const char* name;
        int observer;
        bool doubled;
    } cases[] = {{"a real observer of no experience fails its test", 2, true},
                 {"-1 is no observer: only the even chance can widen", -1, false},
                 {"a stray number is no observer either", 5000, false},
                 {"one past the units in play", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScriptedRandom draws({0, 99, 0});  // radius kept, observer test 99, even chance 0
        UnitRecord& a = Aircraft(0, 44);
        a.Experience = 200;
        a.Spotter = static_cast<std::int16_t>(c.observer);
        PlaceUnit(1, 20, 40, 1, 59, 3);  // 20 hexes off: inside only a doubled radius
        PlaceUnit(2, 5, 5, 0, 63).Experience = 0;
        MapHeight = 60;
        ChooseAircraftTarget(0);
        EXPECT_EQ(+a.TargetY, c.doubled ? 40 : 20);
        EXPECT_EQ(draws.Requests().size(), c.observer == 2 ? 3u : 4u);  // the last: the own observer as a candidate
    }
}

TEST_F(AirTest, ASeadAircraftEndsItsMissionWithItsFirstMissile)
{
    struct Case {
        const char* name;
        int unitClass;
        bool completes;
    } cases[] = {{"SEAD", 214, true}, {"a fighter-bomber that fired only an ARM dives on", 44, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScriptedRandom zeros;
        UnitRecord& a = Aircraft(0, c.unitClass);
        Arm(0, 0, 11, 2);
        UnitRecord& sam = PlaceUnit(1, 30, 20, 1, 30, 3);
        sam.FireControl = 110;
        sam.Strength = 3;
        AirAttack(0);
        EXPECT_TRUE(ShownPrefix("print 16 16 " + Named(0, " firing ARM at")));
        EXPECT_EQ(Shown("print 16 16 " + Named(0, " Completes Stand-Off Attack")), c.completes);
        EXPECT_EQ(gPath.empty(), c.completes);  // no dive after a completed stand-off attack
        EXPECT_EQ(StandOffAttackFlag, 0);
        EXPECT_EQ(+a.NotYetArrived, 1);
        EXPECT_EQ(+a.Target, -1);
    }
}

TEST_F(AirTest, AfterARunTheSortiesAndTheDamageMarkAreKept)
{
    struct Case {
        const char* name;
        int rounds, sorties, damage;
        int wantSorties, wantDamage;
    } cases[] = {{"rounds left use up a sortie", 4, 2, 0, 1, 0},
                 {"no sortie left stays at none", 4, 0, 0, 0, 0},
                 {"no rounds and no damage: marked as flown", 0, 2, 0, 2, 1},
                 {"no rounds with damage: the damage stays", 0, 2, 3, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScriptedRandom zeros;
        UnitRecord& a = Aircraft(0, 44);
        Arm(0, 0, 14, c.rounds);  // cannot be fired at a hex: the rounds stay
        a.Armour[8][AmmoHEAT] = static_cast<std::uint8_t>(c.sorties);
        a.Damage = static_cast<std::uint16_t>(c.damage);
        AirAttack(0);
        EXPECT_EQ(+a.Armour[8][AmmoHEAT], c.wantSorties);
        EXPECT_EQ(+a.Damage, c.wantDamage);
    }
}

// One dive attack from the entry hex to the exit edge with its draws in order.
TEST_F(AirTest, OneDiveAttackFromEntryToExitDrawsInOrder)
{
    ScriptedRandom zeros;
    UnitRecord& a = Aircraft(0, 44);
    a.Experience = 40;
    AirAttack(0);
    const std::vector<std::int32_t> want = {
        150, 100, 100,  // target choice: radius, observer test, even chance
        100,            // the altitude
        150, 100, 100,  // the second choice after the stand-off phase
        100, 250, 100,  // the break-off tests inside release distance (6)
        100, 15, 200,   // the hex attack at 4 hexes: experience, fire control, suppression
    };
    ASSERT_GE(zeros.Requests().size(), want.size());
    EXPECT_EQ(std::vector<std::int32_t>(zeros.Requests().begin(), zeros.Requests().begin() + 13), want);
    ASSERT_FALSE(gPath.empty());
    EXPECT_EQ(gPath.front(), (Hex{37, 20}));
    EXPECT_EQ(gPath.back().x, 0);  // straight on to the west edge
    for (const Hex& h : gPath) EXPECT_EQ(h.y, 20);
    EXPECT_TRUE(Shown("print 18 4 " + Named(0, " diving in to attack")));
    EXPECT_TRUE(Shown("print 18 4 " + Named(0, " climbing away")));
    EXPECT_EQ(+a.NotYetArrived, 1);
    EXPECT_EQ(+a.Target, -1);
    EXPECT_EQ(+gLoc[0].X, -1);
    EXPECT_EQ(gPref[PREF_DELAY], 0);
}

TEST_F(AirTest, AGunshipWithAnEmptyFirstSlotTurnsForHome)
{
    ScriptedRandom zeros;
    UnitRecord& a = Aircraft(0, 215);
    a.Speed = 40;
    Arm(0, 1, 13, 40);  // rounds only in the second slot
    AirStrikeRun(0);
    EXPECT_TRUE(Shown("print 18 4 " + Named(0, " performing run")));
    EXPECT_TRUE(Shown("print 18 4 " + Named(0, " returns to base!")));
    EXPECT_FALSE(Shown("print 18 4 " + Named(0, " completes run")));
    EXPECT_EQ(+a.NotYetArrived, 1);
}

TEST_F(AirTest, AGunshipCirclesItsTargetAndFiresFromEachCorner)
{
    ScriptedRandom zeros;
    UnitRecord& a = Aircraft(0, 215);
    a.Speed = 40;
    Arm(0, 0, 13, 40);
    AirStrikeRun(0);
    EXPECT_TRUE(Shown("print 18 4 " + Named(0, " completes run")));
    const std::vector<int> legs = Legs();
    ASSERT_GE(legs.size(), 8u);
    for (std::size_t i = 1; i <= 7; ++i) EXPECT_EQ(legs[i], 5) << i;  // seven legs of five hexes
    EXPECT_LT(+a.Ammo[0][0], 40);
}

TEST_F(AirTest, ABomberWithFourDamageAbortsAtItsNextStep)
{
    ScriptedRandom zeros;
    UnitRecord& a = Aircraft(0, 62);
    a.Speed = 60;
    a.Damage = 4;
    Arm(0, 0, 10, 10);
    FlyBombRun(0);
    EXPECT_TRUE(Shown("print 12 4 " + Named(0, " aborts ")));
    EXPECT_EQ(+a.Ammo[0][0], 10);  // nothing dropped
    EXPECT_EQ(+a.OffMap, 1);
    EXPECT_EQ(+a.NotYetArrived, 1);
}

TEST_F(AirTest, ABombRunsAimPointStaysOnTheMap)
{
    struct Case {
        int tx, ty;
        std::uint32_t draw;
        const char* message;
    } cases[] = {{0, 0, 0, " begins bomb run for target hex 1:1"},
                 {39, 39, 19, " begins bomb run for target hex 39:39"},
                 {2, 38, 7, " begins bomb run for target hex 9:39"}};
    for (const Case& c : cases) {
        SetUp();
        ScriptedRandom draws({0, c.draw, 0, c.draw, 0});  // poor aim: x and y scatter by Random(20) - Random(20)
        ScenarioState.Visibility = 5;
        ScenarioState.Year = 44;
        UnitRecord& a = Aircraft(0, 62);
        a.Experience = 90;
        a.TargetX = static_cast<std::uint8_t>(c.tx);
        a.TargetY = static_cast<std::uint8_t>(c.ty);
        FlyBombRun(0);
        EXPECT_TRUE(Shown("print 18 4 " + Named(0, c.message))) << c.tx << "," << c.ty;
    }
}

TEST_F(AirTest, ABomberAimsAtTheTargetHexAndDropsWhileItHasRounds)
{
    ScriptedRandom zeros;
    UnitRecord& a = Aircraft(0, 62);
    a.Speed = 60;
    a.Experience = 0;  // the aim roll never fails: the target hex itself
    Arm(0, 0, 10, 3);
    FlyBombRun(0);
    EXPECT_TRUE(Shown("print 18 4 " + Named(0, " begins bomb run for target hex 20:20")));
    EXPECT_EQ(gPref[PREF_AMMO], 1);
    EXPECT_EQ(+a.OffMap, 1);
    EXPECT_EQ(+a.NotYetArrived, 1);
    EXPECT_EQ(+a.Damage, 1);  // flown
    ASSERT_FALSE(gPath.empty());
    EXPECT_EQ(gPath.back().x, 0);
    EXPECT_LT(+a.Ammo[0][0], 3) << "the bombs fall on the hexes below the bomber";

    Arm(0, 0, 10, 3);
    gPref[PREF_AMMO] = 0;
    EXPECT_TRUE(DropBombsAtHex(0, 12, 13));
    EXPECT_EQ(+a.Target, -1);
    EXPECT_EQ(+a.TargetX, 12);
    EXPECT_EQ(+a.TargetY, 13);
    EXPECT_EQ(gPref[PREF_AMMO], 0);
    a.Ammo[0][0] = 0;
    a.Target = 5;
    EXPECT_FALSE(DropBombsAtHex(0, 14, 15));
    EXPECT_EQ(+a.Target, 5);  // nothing to drop: the order is left alone
    EXPECT_FALSE(DropBombsAtHex(-1, 1, 1));
}

TEST_F(AirTest, ASpottingRunFliesTwoCircuitsBeforeItLeaves)
{
    ScriptedRandom zeros;
    UnitRecord& a = Aircraft(0, 50);
    a.Speed = 18;  // legs of 4, then 7
    RunSpottingRuns(0);
    EXPECT_TRUE(Shown("print 18 4 " + Named(0, " performing spotting run")));
    EXPECT_TRUE(Shown("print 18 4 " + Named(0, " completes spotting run")));
    const std::vector<int> legs = Legs();
    ASSERT_GE(legs.size(), 14u);
    const std::vector<int> circuits(legs.begin() + 1, legs.begin() + 14);
    EXPECT_EQ(circuits, (std::vector<int>{4, 4, 4, 4, 4, 4, 7, 7, 7, 7, 7, 7, 7}));
    EXPECT_EQ(+a.Target, -1);
    EXPECT_EQ(+a.ArtilleryDelay, 0);
    EXPECT_EQ(AirMissionRunning, 0);
}

TEST_F(AirTest, NothingLandsOnTurnZero)
{
    ScenarioState.Turn = 0;
    UnitRecord& g = Aircraft(0, 47);
    UnitRecord& t = Aircraft(1, 60);
    g.ArtilleryDelay = 2;
    t.ArtilleryDelay = 3;
    RunAirLandings(0);
    EXPECT_EQ(+g.ArtilleryDelay, 6);  // put off a turn
    EXPECT_EQ(+t.ArtilleryDelay, 3);  // the pass ended
    EXPECT_TRUE(gPath.empty());
}

// A glider's landing hex decides how it comes down.
TEST_F(AirTest, GliderLandingsByTheLandingHex)
{
    struct Case {
        const char* name;
        void (*hex)();
        const char* message;
        bool destroyed, removed;
    } cases[] = {
        {"open ground", [] {}, " lands OK", false, false},
        {"water: always a crash, the glider sinks", [] { gBlock[HexIndex(20, 20)].TerrainFlags |= Terrain::Water; },
         " crash lands!", true, true},
        {"dragon's teeth: every obstacle slot before it adds to the risk",
         [] {
             gDragon[HexIndex(20, 20)] = 1;
             gLoc[kBuiltObjectFirst + 2].X = 20;
             gLoc[kBuiltObjectFirst + 2].Y = 20;
             gLoc[kBuiltObjectFirst + 2].TurretFacing = 5;
         },
         " crash lands!", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScriptedRandom draws(std::vector<std::uint32_t>(400, 50));
        UnitRecord& g = Aircraft(0, 47);
        g.Speed = 10;
        g.Experience = 0;  // the landing point is the zone itself
        c.hex();
        RunAirLandings(0);
        EXPECT_TRUE(Shown("print 12 4 " + Named(0, c.message)));
        EXPECT_EQ(g.Status >= StatusDestroyed, c.destroyed);
        if (!c.destroyed) {
            EXPECT_EQ(+g.Status, +StatusAbandoned);  // a hulk
        }
        EXPECT_EQ(gLoc[0].X == -1, c.removed);
        EXPECT_EQ(+g.Target, -1);
    }
}

TEST_F(AirTest, AGliderAtItsCapacityGlidesOnGoingDownAndCrashesShort)
{
    ScriptedRandom zeros;
    UnitRecord& g = Aircraft(0, 47);
    g.Speed = 10;
    g.Experience = 0;
    g.Armour[0][0] = 0;
    RunAirLandings(0);
    EXPECT_TRUE(Shown("print 12 4 " + Named(0, " GOING DOWN ***")));
    EXPECT_GE(+g.Status, +StatusDestroyed);
}

TEST_F(AirTest, AParadropSpreadsItsStickAlongThePath)
{
    ScriptedRandom zeros;
    UnitRecord& t = Aircraft(0, 60);
    t.Experience = 0;
    int last = -1;  // packed records: the chain is linked by number, not through pointers
    for (int n = 1; n <= 3; ++n) {
        UnitRecord& p = PlaceUnit(n, -1, -1, 0, 96);
        gLoc[n].X = gLoc[n].Y = -1;
        p.Strength = 9;
        p.Carrier = 0;
        p.NotYetArrived = 1;
        // Assigned field by field: a reference to a packed field would be misaligned.
        if (last < 0)
            t.Passenger = static_cast<std::int16_t>(n);
        else
            gUnit[last].Passenger = static_cast<std::int16_t>(n);
        last = n;
    }
    RunAirLandings(0);
    EXPECT_TRUE(Shown("print 18 4 " + Named(0, " on finals for DZ 20:20")));
    EXPECT_TRUE(Shown("print 12 4 " + Named(0, " returns to base ")));
    EXPECT_EQ(+t.Passenger, -1);
    // The first jumps behind the transport over the drop zone, the others two hexes apart.
    EXPECT_EQ(+gLoc[1].X, 21);
    EXPECT_EQ(+gLoc[2].X, 19);
    EXPECT_EQ(+gLoc[3].X, 17);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(+gUnit[n].Landing, 1) << n;
        EXPECT_EQ(+gLoc[n].HullPicture, 2129) << n;
        EXPECT_EQ(+gLoc[n].TurretPicture, -1) << n;
        EXPECT_EQ(+gUnit[n].NotYetArrived, 0) << n;
    }
    EXPECT_EQ(+t.NotYetArrived, 1);
    EXPECT_EQ(+t.TargetX, 0);
    EXPECT_EQ(+t.TargetY, 0);
}

TEST_F(AirTest, ATransportWithThreeDamageAborts)
{
    ScriptedRandom zeros;
    UnitRecord& t = Aircraft(0, 61);
    t.Damage = 3;
    t.Experience = 0;
    RunAirLandings(0);
    EXPECT_TRUE(Shown("print 12 4 " + Named(0, " aborts ")));
}

// The replacement drop point lies up to 14 rows below the middle; on a short
// map that is past the band, so it is held inside it.
TEST_F(AirTest, AReplacementDropPointStaysInsideTheBand)
{
    struct Case {
        int unitClass;
        const char* message;
    } cases[] = {{60, " on finals for DZ 20:22"}, {47, " on finals for LZ 20:22"}};
    for (const Case& c : cases) {
        SetUp();
        MapHeight = 24;
        ScriptedRandom draws({0, 0, 0, 7, 7});  // the point stays, then x 20 - 0 + 0, y 12 + 7 + 7
        UnitRecord& a = Aircraft(0, c.unitClass);
        a.Experience = 0;
        a.TargetY = 30;  // outside the band of a 24-row map
        RunAirLandings(0);
        EXPECT_TRUE(Shown("print 18 4 " + Named(0, c.message))) << c.unitClass;
    }
}

TEST_F(AirTest, DropNextParatrooperRefusesAnEmptyOrBrokenLoad)
{
    Aircraft(0, 60);
    EXPECT_FALSE(DropNextParatrooper(0));
    gUnit[0].Passenger = 900;
    EXPECT_FALSE(DropNextParatrooper(0));
    gUnit[0].Passenger = -7;
    EXPECT_FALSE(DropNextParatrooper(0));
    EXPECT_FALSE(DropNextParatrooper(-1));
    EXPECT_FALSE(DropNextParatrooper(1000));
}

class LandingTest : public AirTest {
protected:
    static UnitRecord& Descending(int n, int unitClass, int strength, int x = 20, int y = 20)
    {
        UnitRecord& u = PlaceUnit(n, x, y, 0, unitClass);
        u.Strength = static_cast<std::uint8_t>(strength);
        u.Landing = 1;
        u.SavedHullPicture = 4;
        u.SavedTurretPicture = -1;
        gLoc[n].HullPicture = 2130;
        gLoc[n].Height = 2;
        std::snprintf(u.Name, sizeof u.Name, "Para %d", n);
        return u;
    }
};

TEST_F(LandingTest, LandingOutcomes)
{
    struct Case {
        const char* name;
        int unitClass, strength;
        std::vector<std::uint32_t> draws;
        void (*hex)();
        int wantStrength;
        const char* message;
    } cases[] = {
        {"a trained squad on open ground lands", 96, 9, {0, 99}, [] {}, 9, " lands "},
        {"... unless its roll falls below the risk", 96, 9, {0, 0, 0}, [] {}, 8, " takes 1 casualties on landing"},
        {"an ammunition carrier of one never takes damage", 56, 1, {}, [] { gBlock[HexIndex(20, 20)].TerrainFlags |= Terrain::Trees; }, 1, " lands "},
        {"all drown on water", 96, 9, {}, [] { gBlock[HexIndex(20, 20)].TerrainFlags |= Terrain::Water; }, 0, ""},
        {"a one-man team wiped out keeps its man on the coin", 45, 1, {99, 0, 0, 0},
         [] { gBlock[HexIndex(20, 20)].TerrainFlags |= Terrain::Trees; }, 1, " lands "},
        {"... or loses him", 45, 1, {99, 0, 0, 1}, [] { gBlock[HexIndex(20, 20)].TerrainFlags |= Terrain::Trees; }, 0,
         " takes 1 casualties on landing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScriptedRandom draws(c.draws);
        UnitRecord& u = Descending(1, c.unitClass, c.strength);
        c.hex();
        ApplyLandingDamage(0);
        EXPECT_EQ(+u.Strength, c.wantStrength);
        EXPECT_EQ(+u.Landing, 0);
        EXPECT_EQ(+u.IsAircraft, 0);
        EXPECT_EQ(+gLoc[1].Height, 0);
        if (*c.message && c.wantStrength > 0) {
            EXPECT_TRUE(Shown("print 12 4 " + Named(1, c.message)));
        }
    }
}

TEST_F(LandingTest, AParatrooperOutsideTheInnerBandIsTakenOffTheMap)
{
    UnitRecord& u = Descending(1, 96, 9, 0, 20);
    ApplyLandingDamage(0);
    EXPECT_EQ(+gLoc[1].X, -1);
    EXPECT_EQ(+u.Strength, 9);
    EXPECT_TRUE(ShownLines().empty() || !Shown("print 12 4 " + Named(1, " lands ")));
}

TEST_F(AirTest, TurnZeroTakesTheAirUnitsAndTheirLoadsOffTheMap)
{
    UnitRecord& t = PlaceUnit(0, 5, 5, 0, 60, 7);
    t.IsAircraft = 1;
    int last = -1;  // packed records: the chain is linked by number, not through pointers
    for (int n = 1; n <= 15; ++n) {  // a chain longer than the walk follows
        PlaceUnit(n, 5, 5, 0, 96).Carrier = 0;
        // Assigned field by field: a reference to a packed field would be misaligned.
        if (last < 0)
            t.Passenger = static_cast<std::int16_t>(n);
        else
            gUnit[last].Passenger = static_cast<std::int16_t>(n);
        last = n;
    }
    UnitRecord& tank = PlaceUnit(16, 8, 8, 1, 59, 3);
    gLosList[16][0] = 1;
    PrepareAirUnits();
    EXPECT_EQ(gLosList[16][0], 0);
    EXPECT_EQ(+gLoc[0].X, -1);
    EXPECT_EQ(+t.OffMap, 1);
    EXPECT_EQ(+t.NotYetArrived, 1);
    EXPECT_EQ(+t.IndirectFire, 1);
    for (int n = 1; n <= 13; ++n) EXPECT_EQ(+gUnit[n].NotYetArrived, 1) << n;
    EXPECT_EQ(+gUnit[14].NotYetArrived, 0);  // past the twelve further links
    EXPECT_EQ(+gLoc[16].Hidden, 1);
    EXPECT_EQ(+tank.NotYetArrived, 0);
}

TEST_F(AirTest, AnAircraftSeesOnlyAheadWithinFifteenHexes)
{
    UnitRecord& a = PlaceUnit(0, 10, 10, 0, 44, 7);
    a.HullFacing = 0;  // east
    PlaceUnit(1, 20, 10, 1);  // ahead, 10 hexes
    PlaceUnit(2, 26, 10, 1);  // ahead, 16 hexes
    PlaceUnit(3, 4, 10, 1);   // behind
    PlaceUnit(4, 14, 16, 1);  // well off the nose
    PlaceUnit(5, 15, 10, 1);
    gLoc[5].Hidden = 1;       // not seen by anyone
    RefreshAircraftSightings(0);
    EXPECT_EQ(gLosList[0][1], 1);
    EXPECT_EQ(gLosList[0][2], 0);
    EXPECT_EQ(gLosList[0][3], 0);
    EXPECT_EQ(gLosList[0][4], 0);
    EXPECT_EQ(gLosList[0][5], 0);
}

TEST_F(AirTest, GuidedMunitionsAndArmsCountOnlyWithRounds)
{
    UnitRecord& a = Aircraft(0, 44);
    EXPECT_FALSE(HasLoadedGuidedMunition(0));
    EXPECT_FALSE(HasLoadedClass16Weapon(0));
    Arm(0, 2, 12, 0, 4);  // AP rounds only: not loaded
    Arm(0, 3, 11, 0);
    EXPECT_FALSE(HasLoadedGuidedMunition(0));
    EXPECT_FALSE(HasLoadedClass16Weapon(0));
    a.Ammo[2][0] = 1;
    a.Ammo[3][0] = 1;
    EXPECT_TRUE(HasLoadedGuidedMunition(0));
    EXPECT_TRUE(HasLoadedClass16Weapon(0));
    EXPECT_FALSE(HasLoadedGuidedMunition(-1));
    EXPECT_FALSE(HasLoadedClass16Weapon(1000));
}

TEST_F(AirTest, NearbyUnitsAreWeighedByDistance)
{
    Aircraft(0, 44);
    PlaceUnit(1, 20, 20, 1, 1);      // the unit weighed
    PlaceUnit(2, 21, 20, 1, 1);      // enemy of the aircraft, next to it: 3
    PlaceUnit(3, 23, 20, 1, 1);      // 3 hexes: 2
    PlaceUnit(4, 25, 20, 1, 1);      // 5 hexes: 1
    PlaceUnit(5, 30, 20, 1, 1);      // 10 hexes: nothing
    PlaceUnit(6, 21, 21, 1, 59, 3);  // a tank (kind 1) does not count
    PlaceUnit(7, 20, 21, 0, 1);      // own infantry beside it
    gLoc[0].Side = 0;
    EXPECT_EQ(CountNearbyUnits(0, 1, 0), 3 + 3 + 2 + 1);  // counting unit 1 itself at distance 0
    EXPECT_EQ(CountNearbyUnits(0, 1, 1), 3);
    gUnit[3].Status = StatusRetreating;  // an enemy that falls back no longer counts
    EXPECT_EQ(CountNearbyUnits(0, 1, 0), 3 + 3 + 1);
}

TEST_F(AirTest, AComputerSideFlightFallsBackToItsHomeEdge)
{
    struct Case {
        int homeEdge, row;
        std::uint32_t coin;
        int entry, exit;
    } cases[] = {{1, 20, 999, 1, 5}, {1, 20, 0, 5, 1}, {1, 12, 0, 0, 2}, {1, 5, 0, 0, 4},
                 {0, 20, 999, 2, 4}, {0, 20, 0, 4, 2}, {0, 30, 0, 3, 1}, {0, 8, 0, 3, 5}};
    for (const Case& c : cases) {
        SetUp();
        ScriptedRandom draws({c.coin});
        ComputerSide[0] = 1;
        ScenarioState.HomeEdge[0] = static_cast<std::uint8_t>(c.homeEdge);
        UnitRecord& a = Aircraft(0, 44);
        a.TargetY = static_cast<std::uint8_t>(c.row);
        SetAircraftFlightDirections(0);
        EXPECT_EQ(+a.FlightPath[0], c.entry) << c.homeEdge << " row " << c.row << " coin " << c.coin;
        EXPECT_EQ(+a.FlightPath[1], c.exit) << c.homeEdge << " row " << c.row << " coin " << c.coin;
    }
}

TEST_F(AirTest, NoStandOffLaunchWithoutALoadedMissileOrATarget)
{
    UnitRecord& a = Aircraft(0, 214);
    std::uint8_t arm = 9, pgm = 9;
    EXPECT_FALSE(FireGuidedMissiles(0, arm, pgm));
    EXPECT_EQ(arm, 0);
    EXPECT_EQ(pgm, 0);
    Arm(0, 0, 11, 2);
    EXPECT_FALSE(FireAircraftMissile(0, true));  // no radar anywhere
    PlaceUnit(1, 22, 22, 1, 30, 3).FireControl = 90;
    EXPECT_FALSE(FireAircraftMissile(0, true));  // no radar fire control
    a.Status = StatusDestroyed;
    gUnit[1].FireControl = 110;
    EXPECT_FALSE(FireAircraftMissile(0, true));
    EXPECT_FALSE(FireGuidedMissiles(-1, arm, pgm));
}

} // namespace

namespace {

class ActivityTest : public AirTest {
protected:
    static UnitRecord& Battery(int n, int x, int y)
    {
        UnitRecord& b = PlaceUnit(n, x, y, 1, 154);
        b.IndirectFire = 1;
        b.Experience = 60;
        Arm(n, 0, 20, 30);
        return b;
    }
    void SetUp() override
    {
        AirTest::SetUp();
        Weapon(20, 7, 6, 20, 40);  // a howitzer of 40 hexes
        ControlMode = 1;           // the computer plays side 1
        ScenarioState.Turn = 3;
    }
};

TEST_F(ActivityTest, TheComputersArtilleryAnswersActivityItMayReach)
{
    struct Case {
        const char* name;
        int controlMode, x, y, chance;
        void (*setUp)();
        std::vector<std::uint32_t> draws;
        bool assigned;
    } cases[] = {
        {"a free battery in reach", 1, 20, 20, 50, [] {}, {0, 0}, true},
        {"both sides played by the computer", 3, 20, 20, 50, [] {}, {0, 0}, true},
        {"a human plays the side", 2, 20, 20, 50, [] {}, {0, 0}, false},
        {"the activity of its own side", 0, 20, 20, 50, [] {}, {0, 0}, false},
        {"no chance", 1, 20, 20, 0, [] {}, {0, 0}, false},
        {"on the map's border", 1, 0, 20, 50, [] {}, {0, 0}, false},
        {"the first draw above the chance", 1, 20, 20, 50, [] {}, {51}, false},
        {"the battery's own draw fails", 1, 20, 20, 50, [] {}, {0, 51}, false},
        {"the battery's draw at the chance", 1, 20, 20, 50, [] {}, {0, 50}, true},
        {"at turn 0", 1, 20, 20, 50, [] { ScenarioState.Turn = 0; }, {0, 0}, false},
        {"exactly at its range", 1, 20, 20, 50, [] { gLoc[1].X = 60; gLoc[1].Y = 20; MapWidth = 100; }, {0, 0}, false},
        {"a low chance raised to 33 on the coin", 1, 20, 20, 10, [] {}, {0, 51, 32}, true},
        {"a busy battery", 1, 20, 20, 50, [] { gUnit[1].Target = kTargetFireSmoke; }, {0, 0}, false},
        {"a broken battery", 1, 20, 20, 50, [] { gUnit[1].Status = StatusRetreating; }, {0, 0}, false},
        {"beyond its reach", 1, 20, 20, 50, [] { gLoc[1].X = 70; MapWidth = 100; }, {0, 0}, false},
        {"off-map artillery always reaches", 1, 20, 20, 50,
         [] {
             gUnit[1].UnitClass = 155;
             gUnit[1].OffMap = gUnit[1].NotYetArrived = 1;
             gLoc[1].X = gLoc[1].Y = -1;
         },
         {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ControlMode = static_cast<std::int16_t>(c.controlMode);
        UnitRecord& b = Battery(1, 10, 10);
        c.setUp();
        const std::int16_t before = b.Target;
        ScriptedRandom draws(c.draws);
        ReactToActivityAtHex(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y),
                             static_cast<std::int16_t>(c.chance), 0);
        if (c.assigned) {
            EXPECT_EQ(+b.Target, kTargetBombardHex);
            EXPECT_EQ(+b.TargetX, c.x);
            EXPECT_EQ(+b.TargetY, c.y);
            EXPECT_EQ(+b.Spotter, 1);
            EXPECT_EQ(+b.ArtilleryDelay, FireMissionResponseTime(1, 1, 0));
        } else {
            EXPECT_EQ(+b.Target, before);
        }
    }
}

TEST_F(ActivityTest, EachBatteryAssignedLowersTheChance)
{
    for (int n = 1; n <= 6; ++n) Battery(n, 10, 10 + n);
    // Chance 60: 50, 40, 30, then at most 20 once more than three are taken.
    ScriptedRandom draws({0, 59, 49, 39, 29, 19, 19});
    ReactToActivityAtHex(20, 20, 60, 0);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(+gUnit[n].Target, n <= 5 ? kTargetBombardHex : -1) << n;
    EXPECT_EQ(draws.Requests().size(), 7u);
}

} // namespace

namespace {

// Whatever the zone it comes from, a flight's course leads back over the hex it was aimed at.
TEST_F(AirTest, EveryZoneLeadsOverTheLandingZone)
{
    for (int zone = 0; zone < 8; ++zone) {
        for (int ty : {20, 21}) {
            SetUp();
            ScriptedRandom zeros;
            UnitRecord& g = Aircraft(0, 47);
            g.Speed = 10;
            g.Experience = 0;
            g.FlightPath[0] = static_cast<std::uint8_t>(zone);
            g.TargetY = static_cast<std::uint8_t>(ty);
            RunAirLandings(0);
            EXPECT_EQ(+gLoc[0].X, 20) << "zone " << zone << " row " << ty;
            EXPECT_EQ(+gLoc[0].Y, ty) << "zone " << zone;
            EXPECT_EQ(+g.Status, +StatusAbandoned) << "zone " << zone;
        }
    }
}

} // namespace

namespace {

TEST_F(AirTest, AGliderAtItsLimitGlidesOnToItsZoneWithThreeTimesTheRisk)
{
    ScriptedRandom zeros;
    UnitRecord& g = Aircraft(0, 47);
    g.Speed = 10;
    g.Experience = 0;
    g.TargetX = 33;  // five hexes in from the entry hex: its height lasts
    g.Armour[0][0] = 2;
    g.Damage = 2;  // risk (5 + 20) x 3 = 75 against a roll of 1: a crash landing
    RunAirLandings(0);
    const auto downs = std::count(ShownLines().begin(), ShownLines().end(), "print 12 4 " + Named(0, " GOING DOWN ***"));
    EXPECT_GE(downs, 4);  // at every step on the way
    EXPECT_TRUE(Shown("print 12 4 " + Named(0, " crash lands!")));
    EXPECT_GE(+g.Status, +StatusDestroyed);
}

} // namespace


namespace {

// In its dive an aircraft may take its own side's unit for the enemy: a
// fighter-bomber passes it over on a draw above 50, a COIN fighter above 30.
TEST_F(AirTest, OwnUnitsAheadAreTakenForTargetsByChance)
{
    struct Case {
        int unitClass;
        bool targeted;
    } cases[] = {{44, true}, {223, false}};
    for (const Case& c : cases) {
        SetUp();
        ScriptedRandom draws(std::vector<std::uint32_t>(400, 40));  // RandomRange1(100) gives 41
        UnitRecord& a = Aircraft(0, c.unitClass);
        a.Experience = 200;
        UnitRecord& own = PlaceUnit(1, 24, 20, 0, 59, 3);  // a tank of its own side on its course
        own.Strength = 4;
        std::snprintf(own.Name, sizeof own.Name, "Own Tank");
        AirAttack(0);
        EXPECT_EQ(Shown("print 16 16 targeting Own Tank"), c.targeted) << c.unitClass;
    }
}

} // namespace
