// Taking back the last move.
#include <cstring>

#include "game/rules/battle/move_undo.h"
#include "game/rules/combat/move_one_hex.h"

#include "tests/common/map_screen_recorder.h"

namespace {

// Takes a snapshot of a unit, moves it and checks what the undo gives back. SaveUndoMove fills the
// single global UndoMove, MoveUnitOneHex changes the unit, and UndoLastMove writes the saved
// values back, so the save has to come before the first step. UndoMove.Unit decides whether there
// is anything to take back, and -1 means there is not.
class MoveUndoTest : public MapScreenTest {
protected:
    // The unit and its map object both have a hull and a turret facing. All four get different
    // values, so that a mix-up between them shows in the checks.
    static UnitRecord& Squad(int n, int x, int y)
    {
        UnitRecord& u = PlaceUnit(n, x, y);
        u.Speed = 20;
        u.Strength = 6;
        u.LastMoveDirection = 9;
        u.HullFacing = 60;
        u.TurretFacing = 120;
        gLoc[n].HullFacing = 1;
        gLoc[n].TurretFacing = 2;
        return u;
    }
};

TEST_F(MoveUndoTest, AMoveIsTakenBackButTheMapObjectKeepsItsFacings)
{
    UnitRecord& u = Squad(0, 10, 10);
    // One save covers both steps that follow, so the undo returns to (10, 10) and not to (11, 10).
    SaveUndoMove(0);
    ASSERT_EQ(MoveUnitOneHex(11, 10, 0, 2, 1, 0, 0), 1);
    ASSERT_EQ(MoveUnitOneHex(12, 10, 0, 2, 1, 0, 0), 1);
    ASSERT_EQ(UndoMove.Unit, 0);
    // Status and facings are changed by hand after the save. The unit's own must come back, while
    // the 4 and 5 written to gLoc must stay.
    u.Status = StatusPinned;
    u.HullFacing = 240;
    u.TurretFacing = 300;
    gLoc[0].HullFacing = 4;
    gLoc[0].TurretFacing = 5;
    ASSERT_GT(+u.MovesUsed, 0);
    ASSERT_EQ(+u.MoveCount, 2);
    UndoLastMove();
    EXPECT_EQ(+gLoc[0].X, 10);
    EXPECT_EQ(+gLoc[0].Y, 10);
    EXPECT_EQ(+u.MovesUsed, 0);
    EXPECT_EQ(+u.Status, StatusReady);
    EXPECT_EQ(+u.MoveCount, 0);
    EXPECT_EQ(+u.HullFacing, 60);
    EXPECT_EQ(+u.TurretFacing, 120);
    EXPECT_EQ(+gLoc[0].HullFacing, 4);
    EXPECT_EQ(+gLoc[0].TurretFacing, 5);
    EXPECT_EQ(map_screen_test::Centred(), (std::vector<std::pair<int, int>>{{10, 10}}));
    // The movement range is shown again from the hex it went back to.
    EXPECT_EQ(Cell(11, 10).Shading, 0);
    // Shading 1 marks a hex outside the movement range: this one is far beyond a speed of 20,
    // while the neighbour at (11, 10) is clear.
    EXPECT_EQ(Cell(35, 35).Shading, 1);
}

TEST_F(MoveUndoTest, NothingToUndoChangesNothing)
{
    struct Case {
        const char* what;
        std::int16_t unit;
    };
    // Only unit 0 is placed, so 1 is already the first number outside the units in play.
    const Case cases[] = {{"turned (cleared)", -1}, {"past the units in play", 1}, {"far out", 999}};
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        map_screen_test::Record();
        UnitRecord& u = Squad(0, 10, 10);
        SaveUndoMove(0);
        ASSERT_EQ(MoveUnitOneHex(11, 10, 0, 2, 1, 0, 0), 1);
        // The rest of the snapshot stays valid and the unit has really moved, so only the unit
        // number can stop the undo.
        UndoMove.Unit = c.unit;
        const std::uint8_t spent = u.MovesUsed;
        UndoLastMove();
        EXPECT_EQ(+gLoc[0].X, 11) << c.what;
        EXPECT_EQ(+u.MovesUsed, spent) << c.what;
        EXPECT_TRUE(map_screen_test::Centred().empty()) << c.what;
    }
}

TEST_F(MoveUndoTest, SavingAUnitOutsideTheUnitsInPlayKeepsTheRecord)
{
    Squad(0, 10, 10);
    SaveUndoMove(0);
    // A copy by value, compared byte for byte below, so a refused save may not alter even one
    // field.
    const UndoMoveRecord kept = UndoMove;
    for (std::int16_t unit : {std::int16_t{-1}, std::int16_t{1}, std::int16_t{1000}}) {
        SaveUndoMove(unit);
        EXPECT_EQ(std::memcmp(&UndoMove, &kept, sizeof kept), 0) << unit;
    }
    EXPECT_EQ(+kept.Unit, 0);
    EXPECT_EQ(+kept.X, 10);
    EXPECT_EQ(+kept.HullFacing, 60);
}

// Saving a selected unit runs its spotting: when it finds an enemy that was
// hidden, what it learnt cannot be taken back, so the undo goes.
TEST_F(MoveUndoTest, SavingAUnitThatFindsAHiddenEnemyLeavesNothingToUndo)
{
    // Both passes must end with the enemy sighted. Only its hidden state differs, so that alone
    // decides whether the undo survives.
    for (bool hidden : {false, true}) {
        ResetBattle(40, 40);
        gPref[PREF_SPOT0] = 100;
        gPref[PREF_SPOT1] = 100;
        UnitRecord& u = Squad(0, 5, 10);
        u.Experience = 60;
        u.Size = 2;
        u.HullFacing = 0;  // towards the enemy
        UnitRecord& enemy = PlaceUnit(1, 10, 10, 1);
        enemy.Strength = 10;
        enemy.Size = 2;
        // The hidden state is set alike on the enemy's own object, its nation tag and its
        // entrenchment object.
        gLoc[1].Hidden = hidden;
        gLoc[kNationTagObject + 1].Hidden = hidden;
        gLoc[kEntrenchmentObject + 1].Hidden = hidden;
        SaveUndoMove(0);
        EXPECT_EQ(gLosList[0][1], 1) << hidden;
        EXPECT_EQ(UndoMove.Unit, hidden ? -1 : 0) << hidden;
    }
}

// An e-mail game is one where either side set a password, and the undo is
// refused in all of them.
TEST_F(MoveUndoTest, UndoIsRefusedInEveryEmailGame)
{
    struct Case {
        const char* side0;
        const char* side1;
        bool allowed;
    };
    const Case cases[] = {{"", "", true}, {"alpha", "", false}, {"", "bravo", false}, {"alpha", "bravo", false}};
    for (const Case& c : cases) {
        // Both sides are written on each pass, so no password from the case before is left behind.
        std::strcpy(gEmail.Password[0], c.side0);
        std::strcpy(gEmail.Password[1], c.side1);
        EXPECT_EQ(UndoAllowed(), c.allowed) << c.side0 << "/" << c.side1;
    }
}

}  // namespace
