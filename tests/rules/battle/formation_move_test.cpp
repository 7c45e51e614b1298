// Moving a whole formation with one order.
#include "game/rules/battle/formation_move.h"

#include "game/rules/combat/combat_state.h"
#include "game/data/flow/battle_state.h"
#include "tests/common/map_screen_recorder.h"

namespace {

class FormationMoveTest : public MapScreenTest {
protected:
    // A member of formation 3 at (x, y), ready and with moves to spare.
    static UnitRecord& Member(int n, int position, int x, int y, int moveClass = 0, int unitClass = 1)
    {
        UnitRecord& u = PlaceUnit(n, x, y, 0, unitClass, moveClass);
        u.Formation = 3;
        u.FormationSlot = static_cast<std::uint8_t>(position);
        u.Speed = 60;
        u.Strength = 6;
        u.LastMoveDirection = 0;
        return u;
    }
    static std::pair<int, int> At(int n) { return {+gLoc[n].X, +gLoc[n].Y}; }
};

// Who moves with the formation: foot and soft wheeled units only when Ready,
// tracked and armoured units also when Pinned, nobody retreating or worse.
TEST_F(FormationMoveTest, PinnedUnitsMoveByTheirKindOfMovement)
{
    struct Case {
        const char* what;
        int moveClass;
        int unitClass;
        std::uint8_t status;
        bool moves;
    };
    const Case cases[] = {
        {"ready infantry", 0, 1, StatusReady, true},
        {"pinned infantry", 0, 1, StatusPinned, false},
        {"ready truck", 1, 20, StatusReady, true},
        {"pinned truck", 1, 20, StatusPinned, false},
        {"ready tank", 3, 12, StatusReady, true},
        {"pinned tank", 3, 12, StatusPinned, true},
        {"retreating tank", 3, 12, StatusRetreating, false},
        {"routed infantry", 0, 1, StatusRouted, false},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        map_screen_test::Record();
        Member(0, 0, 10, 20, c.moveClass, c.unitClass).Status = c.status;
        MoveFormationAlongPath(3, 14, 20);
        EXPECT_EQ(At(0) != (std::pair<int, int>{10, 20}), c.moves) << c.what;
        EXPECT_EQ(map_screen_test::MoveSounds().size(), c.moves ? 1u : 0u) << c.what;
        EXPECT_EQ(+gUnit[0].LastMoveDirection, c.moves ? 0 : 9) << c.what;  // 9 even for one that stays
    }
}

TEST_F(FormationMoveTest, MembersHeadForTheirOwnHexesByTheHomeEdge)
{
    for (int edge : {0, 1}) {
        ResetBattle(40, 40);
        ScenarioState.HomeEdge[0] = static_cast<std::uint8_t>(edge);
        const int positions[] = {0, 1, 2, 4, 55};  // 55: a crew in its vehicle's place 5
        for (int n = 0; n < 5; ++n) Member(n, positions[n], 10, 14 + 2 * n);
        ASSERT_GT(HexMoveCost(20, 20, 0, 0), 1);
        MoveFormationAlongPath(3, 20, 20);
        const int side = edge == 0 ? -1 : 1;
        EXPECT_EQ(At(0), (std::pair<int, int>{20, 20})) << edge;
        EXPECT_EQ(At(1), (std::pair<int, int>{20, 19})) << edge;
        EXPECT_EQ(At(2), (std::pair<int, int>{20, 21})) << edge;
        EXPECT_EQ(At(3), (std::pair<int, int>{20 + side, 20})) << edge;
        EXPECT_EQ(At(4), (std::pair<int, int>{20 + side, 19})) << edge;
    }
}

TEST_F(FormationMoveTest, OnlyMembersWithMovesLeftGo)
{
    Member(0, 0, 10, 20);
    Member(1, 1, 10, 22).MovesUsed = 60;  // spent
    UnitRecord& other = Member(2, 2, 10, 24);
    other.Formation = 4;
    Member(3, 4, 19, 20);  // already on its hex
    UnitRecord& barge = Member(4, 5, 10, 26, 0, 41);  // an empty landing barge
    barge.Passenger = -1;
    MoveFormationAlongPath(3, 20, 20);
    EXPECT_EQ(At(0), (std::pair<int, int>{20, 20}));
    EXPECT_EQ(At(1), (std::pair<int, int>{10, 22}));
    EXPECT_EQ(At(2), (std::pair<int, int>{10, 24}));
    EXPECT_EQ(+gUnit[2].LastMoveDirection, 0);  // another formation is left alone
    EXPECT_EQ(At(3), (std::pair<int, int>{19, 20}));
    EXPECT_EQ(At(4), (std::pair<int, int>{10, 26}));
    EXPECT_EQ(map_screen_test::MoveSounds(), std::vector<int>{0});
}

TEST_F(FormationMoveTest, AGoalThatCostsOneOrLessDrawsEveryMemberOntoIt)
{
    Member(0, 0, 10, 20, 1, 20);
    Member(1, 1, 10, 22, 1, 20);
    for (int x = 8; x < 20; ++x)
        for (int y = 16; y < 24; ++y) SetFlags(x, y, Terrain::PavedRoad);
    ASSERT_LE(HexMoveCost(16, 20, 0, 0), 1);
    MoveFormationAlongPath(3, 16, 20);
    EXPECT_EQ(At(0), (std::pair<int, int>{16, 20}));
    EXPECT_EQ(At(1), (std::pair<int, int>{16, 20}));
}

TEST_F(FormationMoveTest, AMemberWhoseHexFallsOffTheMapStays)
{
    Member(0, 0, 10, 20);
    Member(1, 4, 10, 22);  // its hex is one column nearer the home edge: the border
    MoveFormationAlongPath(3, 1, 20);
    EXPECT_EQ(At(0), (std::pair<int, int>{1, 20}));
    EXPECT_EQ(At(1), (std::pair<int, int>{10, 22}));
}

TEST_F(FormationMoveTest, APositionOutsideTheTableTakesTheGoalItself)
{
    Member(0, 12, 10, 20);
    std::int16_t gx, gy;
    FormationMemberGoal(0, 0, 20, 20, gx, gy);
    EXPECT_EQ(gx, 20);
    EXPECT_EQ(gy, 20);
}

TEST_F(FormationMoveTest, UnitsAreTakenFromTheHighestSlotDown)
{
    Member(0, 0, 10, 20);
    Member(1, 1, 10, 22);
    Member(2, 2, 10, 24);
    MoveFormationAlongPath(3, 20, 20);
    EXPECT_EQ(map_screen_test::MoveSounds(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(MoveInterruptedFlag, 0);
}

// A member hit on the way (reaction fire sets the interruption) stops the
// whole order: the members after it stay where they are.
TEST_F(FormationMoveTest, AnInterruptedMemberStopsTheWholeOrder)
{
    Member(0, 0, 10, 20);
    Member(1, 1, 10, 22);
    Member(2, 2, 10, 24);
    struct HitOnTheWay : RecordingDisplay {
        using RecordingDisplay::RecordingDisplay;
        void FollowHex(int, int) override { MoveInterruptedFlag = 1; }
    } display{CurrentDisplay()};
    MoveFormationAlongPath(3, 20, 20);
    EXPECT_NE(At(2), (std::pair<int, int>{10, 24}));
    EXPECT_EQ(+gUnit[2].MoveCount, 1);  // one step, then stopped
    EXPECT_EQ(At(1), (std::pair<int, int>{10, 22}));
    EXPECT_EQ(At(0), (std::pair<int, int>{10, 20}));
    EXPECT_EQ(map_screen_test::MoveSounds(), std::vector<int>{2});
}

}  // namespace
