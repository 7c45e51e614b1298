// Fire-mission timing and the bombardment phase.
#include "tests/common/combat_fixture.h"

#include "game/rules/combat/artillery_display.h"
#include "game/rules/combat/bombardment.h"
#include "game/rules/combat/indirect_fire.h"
#include "game/data/combat/air_flags.h"
#include "game/core/numbers/random.h"

// Checks how long a called fire mission takes to arrive and what the bombardment phase does with
// it once it is due. The fixture sets up one howitzer battery of side 0 with a mission against
// (30, 20), and an observer holding the same target hex. Tests bend that arrangement through the
// global records, call FireMissionResponseTime or BombardmentPhase, and read the outcome from
// those records or from the lines the display recorded. Table-driven tests call SetUp again before
// each row, because the rows and the phase write to the shared records.
class BombardmentTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        // The queue is a global record that still holds its count after the impacts have been
        // shown, so it is emptied for each test; otherwise the exact count in the fast-artillery
        // test could include earlier impacts.
        ImpactQueue = ImpactQueueRecord{};
        ScenarioState.Turn = 2;
        ScenarioState.Year = 44;
        Weapon(3, 7, 6, 20, 150);  // a howitzer
        PlaceUnit(0, 5, 20, 0, 6);  // the battery
        gUnit[0].Experience = 50;
        gUnit[0].RateOfFire = 8;
        gUnit[0].Spotter = 0;
        Arm(0, 0, 3, 40);
        PlaceUnit(1, 20, 20, 0, 63);  // a forward observer
        gUnit[1].Experience = 60;
        gForm[0].InUse = 1;
        gForm[0].CommandUnit = 5;
        gForm[0].HqUnit = 7;
        // The index matches CommandUnit above. This rating of 100 takes two off the observer's
        // time: 16 with it, 18 in the rows where the commander is -1 or the formation number is
        // out of the table.
        gLeader[5].Command[1] = 100;
        // Countdown 0 makes the mission due at once, so a test that wants a waiting mission has to
        // set its own delay.
        Mission(0, kTargetBombardHex, 30, 20, 0);
        // The observer has no fire order of its own (-1) but holds the battery's target hex, which
        // is what makes the adjusting rows count as the same hex.
        Mission(1, -1, 30, 20, 0);
    }
    // The code is signed because -1 stands for no mission. The coordinates and the countdown are
    // narrowed to bytes, so callers must keep them within 0 to 255.
    static void Mission(int u, std::int16_t code, int x, int y, int delay)
    {
        gUnit[u].Target = code;
        gUnit[u].TargetX = static_cast<std::uint8_t>(x);
        gUnit[u].TargetY = static_cast<std::uint8_t>(y);
        gUnit[u].ArtilleryDelay = static_cast<std::uint8_t>(delay);
    }
    // The screen updates switched off and on, in order.
    std::vector<std::string> Updates() const
    {
        std::vector<std::string> updates;
        for (const std::string& l : display_.lines)
            if (l.rfind("screen-updates ", 0) == 0) updates.push_back(l);
        return updates;
    }
};

TEST_F(BombardmentTest, ResponseTimesByYearObserverAndSkill)
{
    // The fields a, s and adjust are passed on in that order: battery, spotter and whether fire is
    // being adjusted. With a equal to s the battery spots for itself, which costs three more than
    // the observer in 1944 (19 against 16).
    struct Case {
        const char* name;
        int year;
        std::int16_t a, s, adjust;
        void (*setUp)();
        int time;
    } cases[] = {
        {"own spotting starts from 10", 44, 0, 0, 0, nullptr, 19},
        {"an observer for another battery starts from 8", 44, 0, 1, 0, nullptr, 16},
        {"before 1925 twenty units longer", 20, 0, 0, 0, nullptr, 39},
        {"1925 to 1934 ten units longer", 30, 0, 0, 0, nullptr, 29},
        {"after 1990 two fifths off", 95, 0, 0, 0, nullptr, 12},
        {"1981 to 1990", 85, 0, 0, 0, nullptr, 13},
        {"the formation HQ spots like the battery itself", 44, 0, 7, 0,
         [] { PlaceUnit(7, 10, 10, 0, 1).Experience = 80; }, 16},
        {"an off-map battery one more", 44, 0, 0, 0, [] { gUnit[0].OffMap = 1; }, 20},
        {"naval guns two less", 44, 0, 0, 0, [] { WeaponCache[3].WeaponClass = 10; }, 17},
        {"a light aircraft 12 plus its spotter's step", 44, 0, 0, 0, [] { gUnit[0].UnitClass = 50; }, 15},
        {"a commander lost counts as rating 0", 44, 0, 1, 0, [] { gForm[0].CommandUnit = -1; }, 18},
        {"a formation out of the table counts as rating 0", 44, 0, 1, 0, [] { gUnit[1].Formation = 999; }, 18},
        {"adjusting the same hex, observer, 1944", 44, 0, 1, 1, nullptr, 1},
        {"adjusting the same hex, observer, 1920", 20, 0, 1, 1, nullptr, 3},
        {"adjusting the same hex, own spotting, 1930", 30, 0, 0, 1, nullptr, 2},
        {"adjusting another hex off the map without observer", 44, 0, 2, 1,
         [] {
             // Unit 2 becomes a spotter whose target (31, 20) differs from the battery's (30, 20),
             // so the short same-hex adjustment does not apply and the time is 9 instead of 1.
             gUnit[0].OffMap = 1;
             PlaceUnit(2, 12, 20, 0, 1);
             Mission(2, -1, 31, 20, 0);
         },
         9},
        {"priority hex, observer, 1920", 20, 0, 1, 0, [] { gPri[0][0] = {1, 0, 30, 20}; }, 12},
        {"priority hex, own spotting, 1920", 20, 0, 0, 0, [] { gPri[0][0] = {1, 0, 30, 20}; }, 20},
        {"priority hex, observer, 1995", 95, 0, 1, 0, [] { gPri[0][0] = {1, 0, 30, 20}; }, 3},
        {"priority hex, own spotting, 1975", 75, 0, 0, 0, [] { gPri[0][0] = {1, 0, 30, 20}; }, 6},
        {"no such battery", 44, -1, 1, 0, nullptr, 0},
        {"a spotter not in use", 44, 0, 9, 0, nullptr, 0},
        {"a spotter past the table", 44, 0, 1000, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScenarioState.Year = static_cast<std::uint8_t>(c.year);
        // The row's change comes last so that it overrides the fixture. Being a plain function
        // pointer, it can take only a lambda without captures, which is why the rows work on the
        // globals.
        if (c.setUp) c.setUp();
        EXPECT_EQ(FireMissionResponseTime(c.a, c.s, c.adjust), c.time);
    }
}

// The volleys are the rate of fire less the countdown left: 8 - 5 = 3 and 8 - 3 = 5. A countdown
// of 6 or more is not due, so nothing fires and the delay stays as it was, although 8 - 6 would
// still leave two.
TEST_F(BombardmentTest, TheCountdownLeftCostsVolleys)
{
    struct Case {
        int delay, volleys;
    } cases[] = {{5, 3}, {3, 5}, {0, 8}, {6, 0}, {20, 0}};
    for (const Case& c : cases) {
        SetUp();
        Mission(0, kTargetBombardHex, 30, 20, c.delay);
        BombardmentPhase(0);
        EXPECT_EQ(static_cast<int>(gUnit[0].ShotsAtTarget), c.volleys) << "countdown " << c.delay;
        EXPECT_EQ(static_cast<int>(gUnit[0].ArtilleryDelay), c.delay < 6 ? 0 : c.delay);
    }
}

// Rate 1 less countdown 5 would give -4 volleys; a mission that is due is raised to at least one.
TEST_F(BombardmentTest, AMissionAlwaysFiresOneVolley)
{
    gUnit[0].RateOfFire = 1;
    Mission(0, kTargetBombardHex, 30, 20, 5);
    BombardmentPhase(0);
    EXPECT_EQ(static_cast<int>(gUnit[0].ShotsAtTarget), 1);
}

// The light aircraft keeps its order and simply fires nothing. The strike classes have their
// countdown of 4 brought to 0 without a volley, and no air mission may still be marked as running
// when the phase returns.
TEST_F(BombardmentTest, LightAircraftAndStrikeAircraftFireNoVolleys)
{
    gUnit[0].UnitClass = 50;  // a light aircraft
    BombardmentPhase(0);
    EXPECT_EQ(static_cast<int>(gUnit[0].ShotsAtTarget), 0);
    EXPECT_EQ(static_cast<int>(gUnit[0].Target), kTargetBombardHex);
    for (int c : {44, 223}) {
        SetUp();
        gUnit[0].UnitClass = static_cast<std::uint8_t>(c);
        Mission(0, kTargetBombardHex, 30, 20, 4);
        BombardmentPhase(0);
        EXPECT_EQ(static_cast<int>(gUnit[0].ShotsAtTarget), 0) << c;  // its strike flies instead
        EXPECT_EQ(static_cast<int>(gUnit[0].ArtilleryDelay), 0) << c;
        EXPECT_EQ(AirMissionRunning, 0) << c;
    }
}

// Each row breaks one condition of a mission that would otherwise fire at once. The target hex is
// 25 columns away, inside the fixture's range of 150 but beyond 10, and nine shots exceed the rate
// of 8. Cancelling must reset both the order and the shot count, so that a new mission does not
// inherit old ranging shots.
TEST_F(BombardmentTest, MissionsThatCannotFireAreCancelled)
{
    struct Case {
        const char* name;
        void (*setUp)();
    } cases[] = {
        {"no rounds", [] { gUnit[0].Ammo[0][0] = 0; }},
        {"beyond the first weapon's range", [] { WeaponCache[3].Range = 10; }},
        {"ranged past its volleys", [] { gUnit[0].ShotsAtTarget = 9; }},
        {"a smoke mission fired four times", [] {
             gUnit[0].Target = kTargetFireSmoke;
             gUnit[0].SmokeAmmo = 5;
             gUnit[0].ShotsAtTarget = 5;
         }},
        {"cluster rounds without AP", [] { gUnit[0].Target = kTargetClusterHex; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setUp();
        BombardmentPhase(0);
        EXPECT_EQ(static_cast<int>(gUnit[0].Target), -1);
        EXPECT_EQ(static_cast<int>(gUnit[0].ShotsAtTarget), 0);
    }
}

// The battery belongs to side 0, so the phase for side 1 must leave its order in place and not
// cancel it.
TEST_F(BombardmentTest, OnlyTheSidesMissionsFire)
{
    BombardmentPhase(1);
    EXPECT_EQ(static_cast<int>(gUnit[0].ShotsAtTarget), 0);
    EXPECT_EQ(static_cast<int>(gUnit[0].Target), kTargetBombardHex);
}

// Countdown 9 keeps the mission from firing, so the cleared order shows that the hex is checked
// for waiting missions too.
TEST_F(BombardmentTest, ATargetHexOffTheMapIsCleared)
{
    Mission(0, kTargetBombardHex, 45, 20, 9);  // not due yet
    BombardmentPhase(0);
    EXPECT_EQ(static_cast<int>(gUnit[0].Target), -1);
}

// Countdown 3 leaves 8 - 3 = 5 volleys, each of which queues one impact.
TEST_F(BombardmentTest, FastArtilleryShowsTheQueuedImpactsAfterTheVolleys)
{
    gPref[PREF_FAST_ART] = 1;
    gPref[PREF_ANIMATION] = 1;
    gPref[PREF_DELAY] = 7;
    Mission(0, kTargetBombardHex, 30, 20, 3);
    BombardmentPhase(0);
    EXPECT_EQ(static_cast<int>(gUnit[0].ShotsAtTarget), 5);
    EXPECT_EQ(ImpactQueue.Count, 5);
    EXPECT_EQ(display_.Count("impact"), 5);
    // Exactly one off and on pair is expected, in that order; a missing "on" would leave the
    // screen frozen after the phase.
    EXPECT_EQ(Updates(), (std::vector<std::string>{"screen-updates 0", "screen-updates 1"}));
    // The player's delay setting must read the same after the phase as before it.
    EXPECT_EQ(gPref[PREF_DELAY], 7);
    for (const std::string& s : ShownLines()) EXPECT_EQ(s.find("bombardment >>>>>>"), std::string::npos) << s;
}

TEST_F(BombardmentTest, WithoutFastArtilleryTheMissionIsAnnounced)
{
    struct Case {
        int unitClass, nation;
        std::vector<std::string> sounds;
    } cases[] = {
        {5, 0, {"sound 21", "sound 21", "sound 71"}},
        {31, 0, {"sound 25"}},
        {43, 38, {"sound 232"}},
        {6, 0, {"sound 71"}},
    };
    for (const Case& c : cases) {
        SetUp();
        gUnit[0].UnitClass = static_cast<std::uint8_t>(c.unitClass);
        gUnit[0].UnitNation = static_cast<std::uint8_t>(c.nation);
        std::snprintf(gUnit[0].Name, sizeof gUnit[0].Name, "Guns");
        display_.Clear();
        BombardmentPhase(0);
        EXPECT_TRUE(Shown("print 4 4 Guns bombardment >>>>>>")) << c.unitClass;
        std::vector<std::string> sounds;
        // Sounds heard before the announcement are dropped, and collecting stops at the expected
        // number. Only the first sounds after the announcement are therefore compared, and later
        // ones do not fail the test.
        for (const std::string& s : ShownLines()) {
            if (s == "print 4 4 Guns bombardment >>>>>>") sounds.clear();
            if (s.rfind("sound ", 0) == 0 && sounds.size() < c.sounds.size()) sounds.push_back(s);
        }
        EXPECT_EQ(sounds, c.sounds) << c.unitClass;
    }
}
