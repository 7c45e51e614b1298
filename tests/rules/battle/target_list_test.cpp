// The target list, target selection and the fire range choices of the
// target and fire range screens, over the combat rules' small battlefield.
#include <cstring>
#include <string>

#include "game/data/battle/op_fire_filters.h"

#include "game/rules/battle/fire_control.h"
#include "game/rules/battle/unit_view.h"
#include "game/rules/battle/visible_targets.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/units/unit_status.h"

#include "tests/common/combat_fixture.h"

namespace {

// Follows a target from sighting to selection and on to the fire range. BuildVisibleTargetList
// reads the unit's row of gLosList and fills the global VisibleTargetList, nearest first and ended
// by -1; it also clears sightings that no longer hold, so building a list changes the battle. The
// index functions walk that list and need it built first. Selecting a target may raise the unit's
// op-fire range, and setting that range clears its filter.
class TargetListTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        // The last argument is the gun's reach in hexes: 40 here, and 4 for the short gun in a
        // later test.
        WeaponRecord& gun = Weapon(1, 6, 4, 30, 40);
        gun.Penetration[0] = 10;
        gun.Penetration[1] = 60;
        gun.Penetration[3] = 40;
        PlaceUnit(0, 5, 10, 0, 13, 3);  // our tank
        Arm(0, 0, 1, 5, 5, 0, 5);
        gUnit[0].RateOfFire = 4;
        // Kept short on purpose: an enemy 5 hexes away lies outside it, which the selection test
        // relies on.
        gUnit[0].OpFireRange = 3;
        HitChancePreviewFlag = 1;
    }
    void TearDown() override
    {
        HitChancePreviewFlag = 0;
        CombatTest::TearDown();
    }
    // An enemy tank the unit sees.
    static void Enemy(int n, int x, int y)
    {
        PlaceUnit(n, x, y, 1, 13, 3);
        gUnit[n].Equipment = 1;
        // The same armour in all the entries, so the side an enemy turns to us makes no
        // difference.
        for (int f = 0; f < 9; ++f)
            for (int k = 0; k < 4; ++k) gUnit[n].Armour[f][k] = 30;
        // Writes the sighting straight into unit 0's row, so no spotting has to run.
        gLosList[0][n] = 1;
    }
    static std::vector<int> List()
    {
        std::vector<int> out;
        // The end mark is -1; the count guards against a list that has none.
        for (int k = 0; k < kMaxUnits && VisibleTargetList[k] != -1; ++k) out.push_back(VisibleTargetList[k]);
        return out;
    }
};

TEST_F(TargetListTest, NearestFirstAndEqualRangesKeepTheLowerSlot)
{
    // Placed out of slot order, so a list in slot or placing order would fail. Units 2 and 3 are
    // both 3 hexes away, and the lower slot goes first.
    Enemy(4, 12, 10);  // 7 hexes
    Enemy(2, 8, 10);   // 3 hexes
    Enemy(3, 5, 13);   // 3 hexes too
    Enemy(1, 10, 10);  // 5 hexes
    BuildVisibleTargetList(0);
    EXPECT_EQ(List(), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_EQ(VisibleTargetCount(), 4);
}

TEST_F(TargetListTest, OnlySeenEnemiesInPlayAndShownAreListed)
{
    // The one unit that meets all the conditions. The others each miss one, so a dropped check
    // shows up as an extra entry.
    Enemy(1, 8, 10);
    Enemy(2, 9, 10);
    gLosList[0][2] = 0;        // not seen
    Enemy(3, 10, 10);
    gUnit[3].Status = 4;       // out of play
    Enemy(4, 11, 10);
    gLoc[4].Hidden = 1;        // hidden
    PlaceUnit(5, 7, 10, 0, 13, 3);
    gLosList[0][5] = 1;        // a friend
    Enemy(6, 12, 10);
    gUnit[6].InUse = 0;        // an empty slot
    BuildVisibleTargetList(0);
    EXPECT_EQ(List(), (std::vector<int>{1}));
    // Unit 2 is not checked because it was never seen, nor is unit 5, since being a friend does
    // not make a sighting lost.
    for (int n : {3, 4, 6}) EXPECT_EQ(gLosList[0][n], 0) << n << ": a lost sighting is forgotten";
}

TEST_F(TargetListTest, AnEnemyNoWeaponCanEngageIsLeftOutAndForgotten)
{
    Weapon(2, 6, 4, 30, 4).Penetration[1] = 60;  // a short gun: 4 hexes
    Arm(0, 0, 2, 5, 5, 0, 5);
    Enemy(1, 8, 10);
    Enemy(2, 13, 10);
    // Makes sure unit 2, at 8 hexes, is within sight, so that only the gun's 4 hexes can keep it
    // off the list.
    ASSERT_LT(RangeToTarget(0, 2, UnitSightRange(0)), 999) << "seen, but out of the gun's reach";
    BuildVisibleTargetList(0);
    EXPECT_EQ(List(), (std::vector<int>{1}));
    EXPECT_EQ(gLosList[0][2], 0);
    EXPECT_EQ(gLosList[0][1], 1);
}

TEST_F(TargetListTest, AUnitAtOrAboveTheUnitCountBuildsNothing)
{
    Enemy(1, 8, 10);
    // A leftover entry: the refused call must still empty the list, or the screen would show old
    // targets.
    VisibleTargetList[0] = 7;
    BuildVisibleTargetList(static_cast<std::int16_t>(UnitCount));
    EXPECT_EQ(VisibleTargetList[0], -1);
    BuildVisibleTargetList(-1);
    EXPECT_EQ(VisibleTargetCount(), 0);
    // Neither refused call touches the sightings.
    EXPECT_EQ(gLosList[0][1], 1);
}

TEST_F(TargetListTest, ForgettingKeepsTheSightingsStillValid)
{
    Enemy(1, 8, 10);
    Enemy(2, 9, 10);
    gUnit[2].InUse = 0;
    PlaceUnit(3, 6, 10, 0, 13, 3);  // a friend still seen
    gLosList[0][3] = 1;
    ForgetLostSightings(0);
    EXPECT_EQ(gLosList[0][1], 1);
    EXPECT_EQ(gLosList[0][2], 0);
    EXPECT_EQ(gLosList[0][3], 1) << "only lost sightings go, friend or foe";
}

TEST_F(TargetListTest, ABrowsingTableOverTheList)
{
    Enemy(1, 8, 10);
    Enemy(2, 9, 10);
    Enemy(3, 10, 10);
    BuildVisibleTargetList(0);
    ASSERT_EQ(List(), (std::vector<int>{1, 2, 3}));
    struct Case {
        int start;  // the target passed in
        int first;  // the list position shown first
    };
    // The answer is a position in the list, not a unit number: unit 2 stands at position 1. A unit
    // that is not listed, or no unit at all, starts at 0.
    for (const Case c : {Case{2, 1}, Case{3, 2}, Case{7, 0}, Case{-1, 0}, Case{1005, 0}})
        EXPECT_EQ(StartTargetIndex(static_cast<std::int16_t>(c.start)), c.first) << c.start;
    EXPECT_EQ(NextTargetIndex(2), 0) << "next from the last shows the first";
    EXPECT_EQ(NextTargetIndex(0), 1);
    EXPECT_EQ(PreviousTargetIndex(0), 2) << "previous from the first shows the last";
    EXPECT_EQ(PreviousTargetIndex(2), 1);
    // The list now reads 1, 2, 2. From position 1 the next entry is the same unit again, so
    // browsing goes round to 0.
    VisibleTargetList[2] = 2;  // an entry repeating the current one
    EXPECT_EQ(NextTargetIndex(1), 0);
}

TEST_F(TargetListTest, SelectingRaisesTheFireRangeAndKeepsTheCountOnTheSameTarget)
{
    Enemy(1, 10, 10);  // 5 hexes, beyond the fire range of 3
    gUnit[0].Target = 1;
    gUnit[0].ShotsAtTarget = 4;
    SelectUnitTarget(0, 1);
    // One more than the 5 hexes to the target. The range is only ever raised here: the later
    // target at 2 hexes leaves it at 6.
    EXPECT_EQ(+gUnit[0].OpFireRange, 6);
    EXPECT_EQ(+gUnit[0].ShotsAtTarget, 4) << "the current target again keeps its shot count";
    Enemy(2, 7, 10);  // 2 hexes, inside the range
    SelectUnitTarget(0, 2);
    EXPECT_EQ(int{gUnit[0].Target}, 2);
    // A new target starts its shot count from 0.
    EXPECT_EQ(+gUnit[0].ShotsAtTarget, 0);
    EXPECT_EQ(+gUnit[0].OpFireRange, 6);
}

TEST_F(TargetListTest, SelectAndFireNeedsShotsInTheFirstSlotAndAnAbleUnit)
{
    EXPECT_TRUE(CanSelectAndFire(0));
    gUnit[0].Status = 2;
    EXPECT_FALSE(CanSelectAndFire(0));
    gUnit[0].Status = 1;
    EXPECT_TRUE(CanSelectAndFire(0));
    gUnit[0].WeaponSlot[0] = -1;
    EXPECT_FALSE(CanSelectAndFire(0));
}

TEST_F(TargetListTest, TheRangeLineByTheRangeUnitSetting)
{
    struct Case {
        int code;
        const char* text;
    };
    char out[32];
    // A hex counts as 50 yards or 50 metres, so 3 hexes give 150 in both. Codes other than 0 and 1
    // fall back to hexes.
    for (const Case c : {Case{0, "150 yards"}, Case{1, "150 metres"}, Case{2, "3 hexes"}, Case{7, "3 hexes"}}) {
        FormatTargetRange(out, sizeof out, 3, static_cast<std::int16_t>(c.code));
        EXPECT_STREQ(out, c.text) << c.code;
    }
}

TEST_F(TargetListTest, AWeaponWithoutRoundsOrKnockedOutLeavesTheMaximumAtTwo)
{
    EXPECT_EQ(FireRangeMaximum(0), 40);
    gUnit[0].WeaponKnockedOut[0] = 1;
    // With no usable weapon the maximum is 2, not 0, so the range buttons still have something to
    // work with.
    EXPECT_EQ(FireRangeMaximum(0), 2);
    // Repaired again, so that the missing rounds alone bring the maximum down.
    gUnit[0].WeaponKnockedOut[0] = 0;
    std::memset(gUnit[0].Ammo, 0, sizeof gUnit[0].Ammo);
    EXPECT_EQ(FireRangeMaximum(0), 2);
    EXPECT_EQ(FireRangeForButton(15, 2), 2) << "M.Max";
    EXPECT_EQ(FireRangeForButton(13, 2), 1) << "H.1/2";
}

TEST_F(TargetListTest, TheFireRangeButtons)
{
    struct Case {
        int id, maximum, range;
    };
    // Buttons 2 to 11 stand for ranges 0 to 9. Those from 12 to 15 give a quarter, a half, three
    // quarters and the whole of the maximum, rounded down: of 7 that makes 1, 3, 5 and 7. Other
    // buttons give -1, which is no range.
    for (const Case c : {Case{2, 40, 0}, Case{3, 40, 1}, Case{11, 40, 9}, Case{12, 40, 10}, Case{12, 7, 1},
                         Case{13, 7, 3}, Case{14, 7, 5}, Case{15, 7, 7}, Case{16, 7, -1}, Case{19, 7, -1}})
        EXPECT_EQ(FireRangeForButton(static_cast<std::int16_t>(c.id), static_cast<std::int16_t>(c.maximum)), c.range)
            << c.id << " of " << c.maximum;
}

TEST_F(TargetListTest, ATypedFireRange)
{
    struct Case {
        int answer, range;
    };
    // Negative answers become 0, but one above 255 becomes 200 and not 255.
    for (const Case c : {Case{-9999, 0}, Case{-1, 0}, Case{0, 0}, Case{12, 12}, Case{255, 255}, Case{256, 200},
                         Case{999, 200}})
        EXPECT_EQ(+TypedFireRange(c.answer), c.range) << c.answer;
}

TEST_F(TargetListTest, AFormationRangeClearsTheWholeFormationsFilters)
{
    // All the units start with range 9 and an active filter, so those left alone can be told from
    // those changed.
    auto member = [](int n, int side, int formation) {
        PlaceUnit(n, 5 + n, 12, side, 13, 3);
        gUnit[n].Formation = static_cast<std::int16_t>(formation);
        gUnit[n].OpFireRange = 9;
        gExtraBlock.OpFireFilter[n].FilterFlag = 1;
        gExtraBlock.OpFireFilter[n].AFVEngagementRange = 20;
    };
    member(0, 0, 4);
    member(1, 0, 4);
    member(2, 0, 5);  // another formation
    member(3, 1, 4);  // the other side
    member(4, 0, 4);
    // Side and formation match, so only InUse spares this unit.
    gUnit[4].InUse = 0;  // not in use
    ApplyFireRange(0, 2, true);
    for (int n : {0, 1}) {
        EXPECT_EQ(+gUnit[n].OpFireRange, 2) << n;
        EXPECT_EQ(+gExtraBlock.OpFireFilter[n].FilterFlag, 0) << n;
        EXPECT_EQ(int{gExtraBlock.OpFireFilter[n].OverwatchX}, -1) << n;
    }
    for (int n : {2, 3, 4}) {
        EXPECT_EQ(+gUnit[n].OpFireRange, 9) << n;
        EXPECT_EQ(+gExtraBlock.OpFireFilter[n].FilterFlag, 1) << n;
    }
    // With false the order stops at unit 1, although unit 0 is in the same formation.
    ApplyFireRange(1, 5, false);
    EXPECT_EQ(+gUnit[1].OpFireRange, 5);
    EXPECT_EQ(+gUnit[0].OpFireRange, 2) << "this unit only";
}

TEST_F(TargetListTest, TheUnitViewShadesWhatItCannotSeeAndLeavesTheEdgeColumns)
{
    // 7 is a marker value: if it is still there afterwards, the edge columns were not written.
    for (int y = 0; y < MapHeight; ++y) {
        gBlock[HexIndex(0, y)].Shading = 7;
        gBlock[HexIndex(MapWidth - 1, y)].Shading = 7;
    }
    // Shaded beforehand, so the 0 below proves that hexes in sight are cleared and not merely
    // skipped.
    gBlock[HexIndex(8, 10)].Shading = 1;
    gLoc[0].Hidden = 0;
    ShadeHexesOutOfSight(0);
    EXPECT_EQ(+gBlock[HexIndex(0, 3)].Shading, 7);
    EXPECT_EQ(+gBlock[HexIndex(MapWidth - 1, 3)].Shading, 7);
    EXPECT_EQ(+gBlock[HexIndex(8, 10)].Shading, 0) << "open ground in sight";
    int shaded = 0;
    // Leaves out both edge columns, whose 7s would make the sum positive even if nothing had been
    // shaded.
    for (int x = 1; x <= MapWidth - 2; ++x)
        for (int y = 0; y < MapHeight; ++y) shaded += gBlock[HexIndex(x, y)].Shading;
    EXPECT_GT(shaded, 0) << "beyond sight range";
}

} // namespace
