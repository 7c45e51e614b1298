// Stepping through a side's units by formation order, and from formation to
// formation.
#include "game/data/flow/turn_state.h"

#include "game/rules/battle/unit_finders.h"

#include "tests/common/small_battle.h"

namespace {

class UnitFindersTest : public RulesTest {
protected:
    // A unit of side 0 ready for orders at (formation, position).
    static UnitRecord& Member(int n, int formation, int position, int side = 0)
    {
        UnitRecord& u = PlaceUnit(n, 5 + n, 5, side);
        u.Formation = static_cast<std::int16_t>(formation);
        u.FormationSlot = static_cast<std::uint8_t>(position);
        return u;
    }
    // The units NextUnitInFormationOrder visits from `start`, `count` steps.
    static std::vector<int> NextChain(int start, int count, std::uint8_t includeAll = 0)
    {
        std::vector<int> out;
        std::int16_t u = static_cast<std::int16_t>(start);
        for (int i = 0; i < count; ++i) out.push_back(u = NextUnitInFormationOrder(u, 0, includeAll));
        return out;
    }
    static std::vector<int> PreviousChain(int start, int count)
    {
        std::vector<int> out;
        std::int16_t u = static_cast<std::int16_t>(start);
        for (int i = 0; i < count; ++i) out.push_back(u = PreviousUnitInFormationOrder(u));
        return out;
    }
};

TEST_F(UnitFindersTest, UnitsAreTakenByFormationThenPositionAndTheOrderWrapsRound)
{
    Member(0, 2, 1);
    Member(1, 1, 3);
    Member(2, 2, 0);
    Member(3, 1, 0);
    Member(4, 0, 5, 1);  // the other side
    EXPECT_EQ(NextChain(-1, 5), (std::vector<int>{3, 1, 2, 0, 3}));
    EXPECT_EQ(PreviousChain(3, 5), (std::vector<int>{0, 2, 1, 3, 0}));
}

TEST_F(UnitFindersTest, OneFormationStillGoesRound)
{
    Member(0, 4, 0);
    Member(1, 4, 1);
    Member(2, 4, 2);
    EXPECT_EQ(NextUnitInFormationOrder(2, 0, 0), 0);
    EXPECT_EQ(PreviousUnitInFormationOrder(0), 2);
}

TEST_F(UnitFindersTest, EqualPlacesKeepTheLowestSlot)
{
    Member(0, 1, 0);
    Member(1, 2, 4);
    Member(2, 2, 4);
    EXPECT_EQ(NextUnitInFormationOrder(0, 0, 0), 1);
    EXPECT_EQ(PreviousUnitInFormationOrder(0), 1);
}

// Which units the step counts, outside and inside the scenario editor and
// with every unit included.
TEST_F(UnitFindersTest, WhoCountsDependsOnTheUnitAndTheMode)
{
    struct Case {
        const char* what;
        void (*set)(UnitRecord&);
        bool counts;        // includeAll 0, in a battle
        bool inEditor;      // includeAll 0, in the scenario editor
        bool withAll;       // includeAll 1
    };
    const Case cases[] = {
        {"ready", [](UnitRecord&) {}, true, true, true},
        {"routed", [](UnitRecord& u) { u.Status = StatusRouted; }, true, true, true},
        {"abandoned", [](UnitRecord& u) { u.Status = StatusAbandoned; }, false, true, true},
        {"carried", [](UnitRecord& u) { u.Carrier = 0; }, false, false, true},
        {"not yet in", [](UnitRecord& u) { u.NotYetArrived = 1; }, false, true, true},
        {"off-map support", [](UnitRecord& u) { u.OffMap = 1; }, false, true, true},
        {"reinforcement", [](UnitRecord& u) { u.ReinforcementTurn = 4; }, false, true, true},
        {"not in use", [](UnitRecord& u) { u.InUse = 0; }, false, false, false},
        {"other side", [](UnitRecord& u) { u.Side = 1; }, false, false, false},
    };
    for (const Case& c : cases) {
        for (int mode = 0; mode < 3; ++mode) {
            ResetBattle(40, 40);
            Member(0, 1, 0);
            c.set(Member(1, 1, 1));
            Member(2, 1, 2);
            InScenarioEditor = mode == 1;
            const bool expected = mode == 0 ? c.counts : mode == 1 ? c.inEditor : c.withAll;
            const int next = NextUnitInFormationOrder(0, 0, static_cast<std::uint8_t>(mode == 2));
            EXPECT_EQ(next, expected ? 1 : 2) << c.what << " mode " << mode;
            if (mode < 2) {
                EXPECT_EQ(PreviousUnitInFormationOrder(2), expected ? 1 : 0) << c.what << " mode " << mode;
            }
        }
    }
}

TEST_F(UnitFindersTest, TheUnitItselfComesBackWhenNoOtherQualifies)
{
    Member(0, 1, 0);
    Member(1, 1, 1).Status = StatusDestroyed;
    Member(2, 3, 0, 1);
    EXPECT_EQ(NextUnitInFormationOrder(0, 0, 0), 0);
    EXPECT_EQ(PreviousUnitInFormationOrder(0), 0);
    EXPECT_EQ(NextFormationFirstUnit(2), 2);
    EXPECT_EQ(NextUnitInFormationOrder(-1, 1, 0), 2);
    EXPECT_EQ(NextUnitInFormationOrder(-1, 0, 0), 0);
    // A side with no unit that counts: the unit given is handed back.
    gUnit[0].Status = StatusDestroyed;
    EXPECT_EQ(NextUnitInFormationOrder(-1, 0, 0), -1);
}

TEST_F(UnitFindersTest, NextFormationGivesTheLowestSlotOnTheMapOfTheNextFormationNumber)
{
    Member(0, 3, 0);
    Member(1, 5, 2);
    Member(2, 5, 0);
    Member(3, 4, 1);
    gLoc[3].X = -1;  // off the map: its formation is passed over
    Member(4, 7, 0, 1);
    EXPECT_EQ(NextFormationFirstUnit(0), 1);
    EXPECT_EQ(NextFormationFirstUnit(2), 0);  // wraps to the lowest formation
    EXPECT_EQ(NextFormationFirstUnit(3), 1);
    gLoc[0].X = static_cast<std::int16_t>(MapWidth);  // past the last column
    EXPECT_EQ(NextFormationFirstUnit(1), 1);
}

}  // namespace
