// The spotting pass: who sees the acting unit, what it sees, the hidden state
// that follows, the units that never observe, and the draws of a launch.
#include <random>
#include <vector>

#include "game/core/numbers/random.h"

#include "game/data/records/records_tables.h"
#include "game/data/units/undo_move.h"

#include "game/rules/combat/spotting.h"

#include "tests/common/spotting_fixture.h"

namespace {

class SpottingPassTest : public SpottingTest {
protected:
    void SetUp() override
    {
        SpottingTest::SetUp();
        UndoMove = {};
    }
};

TEST_F(SpottingPassTest, AnEnemyThatSeesTheMoverRevealsIt)
{
    Soldier(0, 5, 10, 0);
    Soldier(1, 10, 10, 1);
    Hide(0);
    UpdateSpottingAndReactionFire(0, kSpotAfterMove, 0);
    EXPECT_EQ(gLosList[1][0], 1);
    EXPECT_EQ(+gLoc[0].Hidden, 0);
    EXPECT_EQ(+gLoc[4221].Hidden, 0);
    EXPECT_EQ(+gLoc[2221].Hidden, 0);
    EXPECT_EQ(SpottingPassActive, 0);
}

TEST_F(SpottingPassTest, AMoverNobodySeesHidesAgain)
{
    Soldier(0, 5, 10, 0);
    Soldier(1, 10, 10, 1);
    gLosList[1][0] = 1;  // seen before the move
    Cell(7, 10).Level = 20;
    UpdateSpottingAndReactionFire(0, kSpotAfterMove, 0);
    EXPECT_EQ(gLosList[1][0], 0);
    EXPECT_EQ(+gLoc[0].Hidden, 1);
    EXPECT_EQ(+gLoc[4221].Hidden, 1);
}

TEST_F(SpottingPassTest, TheMoverFindsAHiddenEnemyAndCannotUndoTheMove)
{
    Soldier(0, 5, 10, 0);
    Soldier(1, 10, 10, 1);
    Hide(1);
    UndoMove.Unit = 0;
    UpdateSpottingAndReactionFire(0, kSpotOnly, 0);
    EXPECT_EQ(gLosList[0][1], 1);
    EXPECT_EQ(+gLoc[1].Hidden, 0);
    EXPECT_EQ(+gLoc[4221 + 1].Hidden, 0);
    EXPECT_EQ(+gLoc[2221 + 1].Hidden, 0);
    EXPECT_EQ(UndoMove.Unit, -1);
}

TEST_F(SpottingPassTest, SeeingAnEnemyAlreadyInViewKeepsTheUndo)
{
    Soldier(0, 5, 10, 0);
    Soldier(1, 10, 10, 1);
    UndoMove.Unit = 0;
    UpdateSpottingAndReactionFire(0, kSpotOnly, 0);
    EXPECT_EQ(gLosList[0][1], 1);
    EXPECT_EQ(UndoMove.Unit, 0);
}

TEST_F(SpottingPassTest, KindsUpdateTheirColumnAndRow)
{
    Soldier(0, 5, 10, 0);
    Soldier(1, 10, 10, 1);
    Soldier(2, 6, 10, 0);  // a friend: its entries are written 0
    gLosList[2][0] = 1;
    gLosList[0][2] = 1;
    UpdateSpottingAndReactionFire(0, kSpotAfterFire, 0);
    EXPECT_EQ(gLosList[1][0], 1);
    EXPECT_EQ(gLosList[0][1], 0);  // a fire pass leaves what u sees alone
    EXPECT_EQ(gLosList[2][0], 0);
    EXPECT_EQ(gLosList[0][2], 1);
    UpdateSpottingAndReactionFire(0, kSpotOnly, 0);
    EXPECT_EQ(gLosList[0][1], 1);
    EXPECT_EQ(gLosList[0][2], 0);
}

TEST_F(SpottingPassTest, UnitsThatNeverObserve)
{
    struct Case {
        const char* name;
        void (*setup)();
        std::uint8_t routedSpot;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"an observer", [] {}, 0, 1},
        {"not in use", [] { gUnit[1].InUse = 0; }, 0, 0},
        {"abandoned", [] { gUnit[1].Status = 4; }, 0, 0},
        {"carried", [] { gUnit[1].Carrier = 3; }, 0, 0},
        {"routed", [] { gUnit[1].Status = 3; }, 0, 0},
        {"routed, routed units spot", [] { gUnit[1].Status = 3; }, 1, 0},  // too weak to see a hidden unit
        {"routed, routed units spot, target in view", [] { gUnit[1].Status = 3; gLoc[0].Hidden = 0; }, 1, 1},
        {"column 160", [] { gLoc[1].X = 160; }, 0, 0},
        {"off the map at -1, -1", [] { gLoc[1].X = -1; gLoc[1].Y = -1; }, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Soldier(0, 5, 10, 0);
        Soldier(1, 10, 10, 1);
        Hide(0);
        gLosList[1][0] = 1;
        c.setup();
        UpdateSpottingAndReactionFire(0, kSpotAfterMove, c.routedSpot);
        EXPECT_EQ(gLosList[1][0], c.expected) << c.name;
        EXPECT_EQ(+gLoc[0].Hidden, c.expected ? 0 : 1) << c.name;
    }
}

// A unit taken off the map stands at (-1, -1): it must not see or reveal
// anything, be it another off-map unit or an aircraft near the map's corner.
TEST_F(SpottingPassTest, OffMapUnitsSpotNothing)
{
    Soldier(0, -1, -1, 0);  // an aircraft between missions, in view
    Soldier(1, -1, -1, 1);  // an off-map battery
    UpdateSpottingAndReactionFire(0, kSpotAfterFire, 1);
    EXPECT_EQ(gLosList[1][0], 0);
    EXPECT_EQ(+gLoc[0].Hidden, 1);
    UpdateSpottingAndReactionFire(1, kSpotOnly, 1);
    EXPECT_EQ(gLosList[1][0], 0);

    // A radar battery off the map and a strike aircraft's stand-off attack by the corner.
    SetUp();
    Soldier(0, 1, 1, 0, 44);
    Soldier(1, -1, -1, 1);
    gUnit[1].FireControl = 100;
    StandOffAttackFlag = 1;
    UpdateSpottingAndReactionFire(0, kSpotAfterFire, 0);
    EXPECT_EQ(gLosList[1][0], 0);
    EXPECT_EQ(+gLoc[0].Hidden, 1);
    // The same battery on the map sees the attack at 50 hexes, line or not.
    gLoc[1].X = 30;
    gLoc[1].Y = 30;
    gLoc[0].Hidden = 0;
    UpdateSpottingAndReactionFire(0, kSpotAfterFire, 0);
    EXPECT_EQ(gLosList[1][0], 1);
    EXPECT_EQ(+gLoc[0].Hidden, 0);
}

TEST_F(SpottingPassTest, ANoLongerEligibleObserverDoesNotKeepTheUnitSeen)
{
    Soldier(0, 5, 10, 0);
    Soldier(1, 10, 10, 1);
    Soldier(2, 12, 10, 1);
    Cell(7, 10).Level = 20;
    gLosList[2][0] = 1;
    gUnit[2].Carrier = 1;  // it boarded: its old entry is cleared
    UpdateSpottingAndReactionFire(0, kSpotAfterMove, 0);
    EXPECT_EQ(gLosList[2][0], 0);
    EXPECT_EQ(+gLoc[0].Hidden, 1);
}

TEST_F(SpottingPassTest, AUnitWithoutMenIsDestroyed)
{
    Soldier(0, 5, 10, 0);
    Soldier(1, 10, 10, 1).Strength = 0;
    gLosList[0][1] = 1;
    UpdateSpottingAndReactionFire(0, kSpotAfterMove, 0);
    EXPECT_GE(+gUnit[1].Status, 5);
    EXPECT_EQ(+gUnit[1].ShotsFired, 20);
    EXPECT_EQ(gLosList[0][1], 0);
    EXPECT_EQ(gLosList[1][0], 0);
}

TEST_F(SpottingPassTest, NothingHappensDuringDeploymentOrInsideAPass)
{
    for (int blocked = 0; blocked < 2; ++blocked) {
        SetUp();
        Soldier(0, 5, 10, 0);
        Soldier(1, 10, 10, 1);
        Hide(0);
        if (blocked == 0)
            DeploymentScreenOpenFlag = 1;
        else
            SpottingPassActive = 1;
        UpdateSpottingAndReactionFire(0, kSpotAfterMove, 0);
        EXPECT_EQ(gLosList[1][0], 0);
        EXPECT_EQ(+gLoc[0].Hidden, 1);
        EXPECT_EQ(SpottingPassActive, blocked == 0 ? 0 : 1);  // the outer pass's flag stays
    }
}

TEST_F(SpottingPassTest, BadUnitNumbersAreIgnored)
{
    Soldier(0, 5, 10, 0);
    UpdateSpottingAndReactionFire(-1, kSpotAfterMove, 0);
    UpdateSpottingAndReactionFire(1, kSpotAfterMove, 0);  // not below UnitCount
    UpdateSpottingAndReactionFire(1000, kSpotAfterMove, 0);
    gUnit[0].UnitClass = 134;
    Soldier(1, 10, 10, 1);
    gLosList[1][0] = 1;
    UpdateSpottingAndReactionFire(0, kSpotAfterMove, 0);
    EXPECT_EQ(gLosList[1][0], 1);
}

TEST_F(SpottingPassTest, TheCursorFollowsTheActingUnit)
{
    Soldier(0, 5, 10, 0);
    Soldier(1, 10, 10, 1);
    display_.Clear();
    UpdateSpottingAndReactionFire(0, kSpotOnly, 0);
    EXPECT_EQ(display_.Count("cursorhex"), 0);
    UpdateSpottingAndReactionFire(0, kSpotAfterMove, 0);
    EXPECT_TRUE(display_.Shows("cursorhex 5 10"));
    EXPECT_EQ(display_.Count("scroll"), 0);
    UpdateSpottingAndReactionFire(0, kSpotAfterFire, 0);
    EXPECT_EQ(display_.Count("scroll"), 1);
    Cell(7, 10).Level = 20;  // unseen now: no scroll
    UpdateSpottingAndReactionFire(0, kSpotAfterFire, 0);
    EXPECT_EQ(display_.Count("scroll"), 1);
}

int gNestedCalls;

// A pass asked for while one runs (as the fire order of a reaction asks for
// the reactor's fire pass) is dropped, also inside a launch re-spotting pass.
TEST_F(SpottingPassTest, APassInsideAPassIsDropped)
{
    struct NestingDisplay : RecordingDisplay {
        void SetCursorHex(int, int) override
        {
            ++gNestedCalls;
            UpdateSpottingAndReactionFire(1, kSpotAfterMove, 0);
        }
    } nesting;
    Soldier(0, 5, 10, 0);
    Soldier(1, 10, 10, 1);
    Hide(1);
    gNestedCalls = 0;
    LaunchRespottingPass = 1;
    ScriptedRandom draws({0, 0});
    UpdateSpottingAndReactionFire(0, kSpotAfterFire, 0);
    LaunchRespottingPass = 0;
    EXPECT_EQ(gNestedCalls, 1);
    EXPECT_EQ(gLosList[1][0], 1);  // the outer pass ran
    EXPECT_EQ(gLosList[0][1], 0);  // the nested one did not: unit 0 would see unit 1
    EXPECT_EQ(+gLoc[1].Hidden, 1);
    EXPECT_EQ(SpottingPassActive, 0);
    UpdateSpottingAndReactionFire(1, kSpotAfterMove, 0);  // outside a pass it runs (and drops its own nested one)
    EXPECT_EQ(gNestedCalls, 2);
    EXPECT_EQ(gLosList[0][1], 1);
}

TEST_F(SpottingPassTest, TwoUnitsInOneHexSeeEachOther)
{
    Soldier(0, 5, 10, 0);
    Soldier(1, 5, 10, 1);
    Hide(0);
    Hide(1);
    UpdateSpottingAndReactionFire(0, kSpotAfterMove, 0);
    EXPECT_EQ(gLosList[1][0], 1);
    EXPECT_EQ(gLosList[0][1], 1);
    EXPECT_EQ(+gLoc[0].Hidden, 0);
    EXPECT_EQ(+gLoc[1].Hidden, 0);
}

TEST_F(SpottingPassTest, WithHiddenFireOffAFiringUnitIsSeenByEveryObserverWithALine)
{
    gPref[PREF_HIDDEN_FIRE] = 0;
    Soldier(0, 5, 10, 0).ShotsFired = 1;
    gUnit[0].MoveCount = 3;  // its movement would otherwise hide the shot
    gUnit[0].MovesUsed = 6;
    Hide(0);
    Soldier(1, 25, 10, 1);          // far, but with a line
    Soldier(2, 9, 12, 1).Experience = 0;  // no spotting strength at all
    Soldier(3, 5, 20, 1);           // behind a ridge
    Soldier(4, 5, 40, 1);           // beyond sight
    for (int x = 0; x < 40; ++x)
        Cell(x, 15).Level = 20;
    gUnit[1].Vision = 25;
    UpdateSpottingAndReactionFire(0, kSpotAfterFire, 0);
    EXPECT_EQ(gLosList[1][0], 1);
    EXPECT_EQ(gLosList[2][0], 1);
    EXPECT_EQ(gLosList[3][0], 0);
    EXPECT_EQ(gLosList[4][0], 0);
    EXPECT_EQ(+gLoc[0].Hidden, 0);
}

// During a launch re-spotting pass each observer that sees the firer draws
// Random(100) against the range and, when that passes, Random(100) against
// its experience, in unit order.
TEST_F(SpottingPassTest, LaunchRespottingDrawsInObserverOrder)
{
    Soldier(0, 5, 10, 0);
    Soldier(1, 10, 10, 1);           // 5 hexes
    Soldier(2, 5, 12, 1).Experience = 70;  // 2 hexes
    Soldier(3, 30, 10, 1);           // out of sight: no draw
    Soldier(4, 8, 10, 1);            // 3 hexes
    gUnit[2].HullFacing = 270;
    gUnit[4].HullFacing = 180;
    LaunchRespottingPass = 1;
    ScriptedRandom draws({3, 99, 50, 1, 2});
    UpdateSpottingAndReactionFire(0, kSpotAfterFire, 0);
    LaunchRespottingPass = 0;
    const std::vector<std::int32_t> expected = {100, 100, 100, 100, 100};
    EXPECT_EQ(draws.Requests(), expected);
    EXPECT_EQ(gLosList[1][0], 1);
    EXPECT_EQ(gLosList[2][0], 1);
    EXPECT_EQ(gLosList[3][0], 0);
    EXPECT_EQ(gLosList[4][0], 1);
}

// After fire passes for every unit, each unit's hidden byte says whether an
// eligible enemy's entry in its column is 1; after a spotting-only pass every
// unit the acting unit sees is in view.
TEST_F(SpottingPassTest, HiddenBytesMatchTheMatrix)
{
    std::mt19937 rng(77);
    for (int n = 0; n < 200; ++n) {
        UnitRecord& u = Soldier(n, static_cast<int>(rng() % 38) + 1, static_cast<int>(rng() % 38) + 1,
                                static_cast<int>(rng() % 2), static_cast<int>(rng() % 3) == 0 ? 13 : 1);
        u.IsVehicle = u.UnitClass == 13;
        u.Experience = static_cast<std::uint8_t>(rng() % 100);
        u.HullFacing = static_cast<std::int16_t>(rng() % 360);
        u.MoveCount = static_cast<std::uint8_t>(rng() % 5);
        u.ShotsFired = static_cast<std::uint8_t>(rng() % 3);
        u.Status = static_cast<std::uint8_t>(rng() % 4);
        if (rng() % 2)
            Hide(n);
    }
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y)
            if (rng() % 6 == 0)
                SetFlags(x, y, Terrain::Trees);
    for (std::int16_t u = 0; u < UnitCount; ++u)
        UpdateSpottingAndReactionFire(u, kSpotAfterFire, 1);
    for (std::int16_t u = 0; u < UnitCount; ++u) {
        bool seen = false;
        for (std::int16_t i = 0; i < UnitCount; ++i)
            seen = seen || (gLosList[i][u] == 1 && gUnit[i].Side != gUnit[u].Side);
        EXPECT_EQ(+gLoc[u].Hidden, seen ? 0 : 1) << "unit " << u;
    }
    for (std::int16_t u = 0; u < UnitCount; ++u) {
        UpdateSpottingAndReactionFire(u, kSpotOnly, 1);
        for (std::int16_t i = 0; i < UnitCount; ++i) {
            if (gLosList[u][i] == 1) {
                EXPECT_NE(+gUnit[i].Side, +gUnit[u].Side);
                EXPECT_EQ(+gLoc[i].Hidden, 0) << u << " sees " << i;
            }
        }
    }
}


// The pass weighs the threshold first and leaves out the strength when the
// outcome is already known; the strength's lasting effect, the observer's
// raised "most moved" mark, stays, and a negative spotting preference (whose
// strength falls below even a threshold of 0) still sees nothing.
TEST_F(SpottingPassTest, TheStrengthLeftOutStillRaisesTheMarkAndANegativePreferenceSeesNothing)
{
    struct Case {
        const char* what;
        std::int16_t preference;
        bool hidden;
        int experience;  // of the observed unit: a large threshold when hidden
        int column;      // of the observed unit; the observer stands at 5, both in sight
        std::uint8_t seen;
    };
    const Case cases[] = {
        {"a unit in plain view is seen", 100, false, 60, 9, 1},
        {"not with a negative preference", -50, false, 60, 9, 0},
        {"a threshold far beyond the strength's reach", 100, true, 250, 13, 0},
        {"one within it", 100, true, 0, 9, 1},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        UndoMove = {};
        gPref[PREF_SPOT0] = c.preference;
        UnitRecord& o = Soldier(0, 5, 10, 0);
        o.MoveCount = 5;
        o.DigInBlocked = 0;
        Soldier(1, c.column, 10, 1).Experience = static_cast<std::uint8_t>(c.experience);
        if (c.hidden) Hide(1);
        UpdateSpottingAndReactionFire(0, kSpotOnly, 0);
        EXPECT_EQ(gLosList[0][1], c.seen) << c.what;
        EXPECT_EQ(+gUnit[0].DigInBlocked, 5) << c.what;
    }
}

} // namespace
