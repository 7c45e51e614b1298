// The range over a line of sight and the two halves of the spotting test.
#include <functional>
#include <string>

#include "game/data/records/records_tables.h"

#include "game/rules/combat/range_to_target.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/units/unit_status.h"

#include "tests/common/spotting_fixture.h"

namespace {

// Unit 0 is the observer at (5, 10) on side 0 and unit 1 the target at (10, 10) on side 1. They
// stand five hexes apart on one row, which is why open ground gives a range of 5. The cases move
// or alter one of the two, or the hexes between columns 5 and 10.
class SpotRulesTest : public SpottingTest {
protected:
    // The base SetUp runs first so that the two soldiers are placed on a fresh battle. The table
    // tests call this again before each case, so everything a case changes has to be put back from
    // here.
    void SetUp() override
    {
        SpottingTest::SetUp();
        Soldier(0, 5, 10, 0);
        Soldier(1, 10, 10, 1);
    }
    // A hex of woods: cover eight high above its ground at the given price.
    static void Wood(int x, int y, int price)
    {
        // The height is relative to the hex's own ground, so a wood on level 0 tops out at 8 and a
        // sight line at level 10 passes over it.
        Cell(x, y).TopLevel = 8;
        Cell(x, y).FeatureValue = static_cast<std::int16_t>(price);
    }
};

// One row of a table test. The setup captures nothing and edits the global records directly, and
// it runs after SetUp has restored them. What expected means depends on the table: a range, a
// strength or a threshold.
struct Case {
    const char* name;
    std::function<void()> setup;
    std::int32_t expected;
};

// A result of 999 means no line of sight, while other results are the distance in hexes. Each row
// goes through a rebuilt battle, so rows can be added or reordered freely.
TEST_F(SpotRulesTest, RangeToTargetCases)
{
    const Case cases[] = {
        {"open ground", [] {}, 5},
        {"same hex", [] { gLoc[1].X = 5; }, 0},
        {"beyond sight", [] { gLoc[1].X = 30; }, 999},
        {"a hill between", [] { Cell(7, 10).Level = 10; }, 999},
        // A defender in woods two hexes off: one wood between whose cover is
        // dearer than the sight budget (visibility + 1) hides him; a thinner
        // one, the woods of both end hexes, a wood below a line from high
        // ground, and his being hidden do not.
        {"a wood between, dearer than the budget", [] { gLoc[1].X = 7; Wood(6, 10, UnitSightRangeCapped(0) + 1); }, 999},
        {"a wood between, within the budget", [] { gLoc[1].X = 7; Wood(6, 10, UnitSightRangeCapped(0)); }, 2},
        {"woods on both end hexes",
         [] {
             // With the defender in column 7, only hex (6, 10) lies between the two. The price of
             // 100 on both end hexes therefore never enters the sum, and the range stays 7 - 5 =
             // 2.
             gLoc[1].X = 7;
             Wood(5, 10, 100);
             Wood(7, 10, 100);
         },
         2},
        {"a wood below a line between heights",
         [] {
             // Both ends are raised to level 10 and the middle hex keeps its ground, so its cover
             // of 8 stays under the line. Raising just one end would slope the line and test
             // something else.
             gLoc[1].X = 7;
             Cell(5, 10).Level = 10;
             Cell(7, 10).Level = 10;
             Wood(6, 10, 100);
         },
         2},
        {"a hidden defender in the open", [] { gLoc[1].X = 7; Hide(1); }, 2},
        {"radar, aircraft in the air beyond sight, smoke on the way",
         [] {
             // This and the next four rows belong together. With radar an airborne target is
             // ranged at 30 - 5 = 25 even through smoke, a landed one only when the air is clear,
             // and without radar the distance gives 999.
             gUnit[0].FireControl = 100;
             gUnit[1].IsAircraft = 1;
             gLoc[1].X = 30;
             gLoc[1].Height = 5;
             // Columns 10 to 20 all lie between the observer in column 5 and the target in column
             // 30, so the line cannot miss the smoke.
             for (int x = 10; x <= 20; ++x)
                 Cell(x, 10).SmokeFire = 100;
         },
         25},
        {"radar, landed helicopter beyond sight, the same smoke",
         [] {
             gUnit[0].FireControl = 100;
             gUnit[1].IsAircraft = 1;
             gLoc[1].X = 30;
             gLoc[1].Height = 0;
             for (int x = 10; x <= 20; ++x)
                 Cell(x, 10).SmokeFire = 100;
         },
         999},
        {"radar, landed helicopter beyond sight, clear air",
         [] {
             gUnit[0].FireControl = 100;
             gUnit[1].IsAircraft = 1;
             gLoc[1].X = 30;
             gLoc[1].Height = 0;
         },
         25},
        {"no radar, aircraft in the air beyond sight",
         [] {
             gUnit[1].IsAircraft = 1;
             gLoc[1].X = 30;
             gLoc[1].Height = 5;
         },
         999},
        {"radar, aircraft slot not in use",
         [] {
             gUnit[0].FireControl = 100;
             gUnit[1].IsAircraft = 1;
             // This differs from the first radar row in the cleared InUse and the missing smoke.
             // Since smoke did not stop that row, the 999 here comes from the unused slot.
             gUnit[1].InUse = 0;
             gLoc[1].X = 30;
             gLoc[1].Height = 5;
         },
         999},
    };
    for (const Case& c : cases) {
        // The framework calls SetUp once per test, not once per row. Without this call the hill or
        // smoke of one row would still stand in the next.
        SetUp();
        c.setup();
        // The sight range is read after the row's setup, so a row that changes the observer also
        // changes the range passed in.
        EXPECT_EQ(RangeToTarget(0, 1, UnitSightRange(0)), c.expected) << c.name;
    }
}

// A negative second argument names a hex instead of a unit: its absolute value is the column and
// the third argument becomes the row. For a unit target that third argument is the sight range.
TEST_F(SpotRulesTest, RangeToAHexAndBadNumbers)
{
    EXPECT_EQ(RangeToTarget(0, -10, 10), 5);
    EXPECT_EQ(RangeToTarget(0, -10, -10), 5);  // the row is taken by its absolute value
    EXPECT_EQ(RangeToTarget(0, -30, 10), 999);
    // The same hill as in the table, now against a bare hex, shows that ground blocks the line for
    // both kinds of target.
    Cell(7, 10).Level = 10;
    EXPECT_EQ(RangeToTarget(0, -10, 10), 999);
    // Numbers outside the unit table, as observer or as target, give the same 999 as a blocked
    // line, so callers have one value to test for.
    EXPECT_EQ(RangeToTarget(1000, 1, 0), 999);
    EXPECT_EQ(RangeToTarget(-1, 1, 0), 999);
    EXPECT_EQ(RangeToTarget(0, 1000, 0), 999);
}

// The plain case of 9000 is the yardstick for the others. Pinned or swimming leaves a quarter,
// 2250; snorkelling leaves a sixteenth, 562.5 cut to 562; a spotting preference of 150 gives 9000
// x 150 / 100 = 13500. A strength of 0 is a refusal.
TEST_F(SpotRulesTest, StrengthCases)
{
    const Case cases[] = {
        {"plain", [] {}, 9000},
        {"retreating observer", [] { gUnit[0].Status = 2; }, 0},
        {"demolition observer", [] { gUnit[0].UnitClass = 134; }, 0},
        {"demolition target", [] { gUnit[1].UnitClass = 134; }, 0},
        {"target not below UnitCount", [] { UnitCount = 1; }, 0},
        {"pinned", [] { gUnit[0].Status = 1; }, 2250},
        {"swimming", [] { gUnit[0].Landing = 4; }, 2250},
        {"snorkelling", [] { gUnit[0].Landing = 5; }, 562},
        {"empty vehicle", [] { gUnit[0].IsVehicle = 1; }, 4500},
        {"vehicle carrying a unit", [] { gUnit[0].IsVehicle = 1; gUnit[0].Passenger = 5; }, 9000},
        {"spotting preference 150", [] { gPref[PREF_SPOT0] = 150; }, 13500},
        {"moved 5 hexes", [] { gUnit[0].MoveCount = 5; }, 6000},
        {"moved 12 hexes earlier this turn", [] { gUnit[0].DigInBlocked = 12; }, 3000},
        {"smoke 50 in its own hex", [] { Cell(5, 10).SmokeFire = 50; }, 4500},
        {"special sights ignore own smoke", [] { Cell(5, 10).SmokeFire = 50; gUnit[0].Vision = 40; }, 9000},
        {"facing away on foot", [] { gUnit[0].HullFacing = 180; }, 4500},
        {"tracked, no turret picture, facing away",
         [] {
             // The target lies along heading 0, so HullFacing is also the angle off the target.
             // Here 180 leaves 750, a twelfth of 9000, where a soldier on foot facing away keeps
             // half.
             gUnit[0].UnitClass = 13;
             gUnit[0].IsVehicle = 1;
             gUnit[0].HullFacing = 180;
         },
         750},
        {"aircraft 20 degrees off its heading", [] { gUnit[0].UnitClass = 44; gUnit[0].HullFacing = 20; }, 0},
        {"aircraft 10 degrees off its heading", [] { gUnit[0].UnitClass = 44; gUnit[0].HullFacing = 10; }, 9000},
        {"level bomber", [] { gUnit[0].UnitClass = 62; }, 4500},
        {"visibility 30, close Ready vehicle, observer on foot",
         [] {
             ScenarioState.Visibility = 30;
             gUnit[0].Experience = 61;
             gUnit[1].IsVehicle = 1;
         },
         10522},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup();
        EXPECT_EQ(SpotStrength(0, 1), c.expected) << c.name;
    }
}

// SpotStrength is not a pure query: it raises the observer's DigInBlocked to its MoveCount. The
// mark only goes up, so after 4 a later count of 2 leaves it at 4. Calling it an extra time can
// therefore change later results.
TEST_F(SpotRulesTest, StrengthRaisesTheMovementMark)
{
    gUnit[0].MoveCount = 4;
    SpotStrength(0, 1);
    // The unary plus yields a temporary value, so the macro's reference parameters bind to that
    // and not to the record's field.
    EXPECT_EQ(+gUnit[0].DigInBlocked, 4);
    gUnit[0].MoveCount = 2;
    SpotStrength(0, 1);
    EXPECT_EQ(+gUnit[0].DigInBlocked, 4);
}

// A low threshold makes the target easy to see, and 0 means seen at once. The first row, 5625, is
// the yardstick: one level of cover gives 5625 x 13 / 6 = 12187, a swimming observer doubles it,
// and one shot fired cuts it to a fifth, 1125.
TEST_F(SpotRulesTest, ThresholdCases)
{
    const Case cases[] = {
        {"hidden rifle squad at 5 hexes", [] {}, 5625},
        {"in view", [] { gLoc[1].Hidden = 0; }, 0},
        {"demolition target", [] { gUnit[1].UnitClass = 134; }, 999},
        {"demolition observer", [] { gUnit[0].UnitClass = 134; }, 999},
        {"dug in", [] { gUnit[1].DugIn = 1; }, 12187},
        {"in trees", [] { SetFlags(10, 10, Terrain::Trees); }, 12187},
        {"on higher ground", [] { Cell(10, 10).Level = 1; }, 12187},
        {"dug in among rough", [] { gUnit[1].DugIn = 1; SetFlags(10, 10, Terrain::Rough); }, 15937},
        {"observer swimming", [] { gUnit[0].Landing = 4; }, 11250},
        {"observer snorkelling", [] { gUnit[0].Landing = 5; }, 1247},
        {"fired one shot", [] { gUnit[1].ShotsFired = 1; }, 1125},
        {"fired one shot, hidden fire off", [] { gUnit[1].ShotsFired = 1; gPref[PREF_HIDDEN_FIRE] = 0; }, 0},
        {"moved 2, fired 2, movement hides the shots",
         [] {
             gUnit[1].MoveCount = 2;
             gUnit[1].ShotsFired = 2;
             gUnit[1].MovesUsed = 4;
         },
         2250},
        {"the same with hidden fire off: still seen at once",
         [] {
             // Same moves and shots as the row above, with only the preference changed, so the
             // drop from 2250 to 0 belongs to that preference alone.
             gUnit[1].MoveCount = 2;
             gUnit[1].ShotsFired = 2;
             gUnit[1].MovesUsed = 4;
             gPref[PREF_HIDDEN_FIRE] = 0;
         },
         0},
        {"adjacent, spotting 150", [] { gLoc[1].X = 6; gPref[PREF_SPOT0] = 150; }, 0},
        {"adjacent, spotting 125, fired", [] { gLoc[1].X = 6; gPref[PREF_SPOT0] = 125; gUnit[1].ShotsFired = 1; }, 0},
        {"adjacent, spotting 125, not fired", [] { gLoc[1].X = 6; gPref[PREF_SPOT0] = 125; }, 900},
        {"flying high", [] { gUnit[1].IsAircraft = 1; gUnit[1].Altitude = 2; }, 1406},
        {"flying low", [] { gUnit[1].IsAircraft = 1; gUnit[1].Altitude = 1; }, 2812},
        {"tank", [] { gUnit[1].UnitClass = 13; gUnit[1].IsVehicle = 1; }, 3375},
        {"tank that moved 4 hexes", [] { gUnit[1].UnitClass = 13; gUnit[1].IsVehicle = 1; gUnit[1].MoveCount = 4; },
         358},
        {"far beyond the visibility", [] { gLoc[1].X = 25; }, 49260},
        {"sniper", [] { gUnit[1].UnitClass = 45; }, 7031},
        {"strong sights, infantry in the open", [] { gUnit[0].Vision = 40; }, 2812},
    };
    for (const Case& c : cases) {
        SetUp();
        // This has to come before the row's setup, because the "in view" row clears the flag
        // again.
        gLoc[1].Hidden = 1;
        c.setup();
        EXPECT_EQ(SpotThreshold(0, 1), c.expected) << c.name;
    }
}

// A map object far beyond the columns (as a damaged save may hold) puts the
// threshold's products past 2^31; it must come out as the largest value, not
// wrapped to a small or negative one that would make the unit seen.
TEST_F(SpotRulesTest, AFarThresholdDoesNotWrap)
{
    gLoc[1].Hidden = 1;
    gLoc[1].X = 30000;
    gUnit[1].Experience = 255;
    // Taken before the observer is put in the water. Swimming doubles the threshold, as 5625 to
    // 11250 in the table shows, and that takes this one past the 32-bit limit, where it must stop
    // at INT32_MAX.
    const std::int32_t dry = SpotThreshold(0, 1);
    gUnit[0].Landing = 4;
    const std::int32_t swimming = SpotThreshold(0, 1);
    EXPECT_GT(dry, 1000000000);
    EXPECT_GE(swimming, dry);
    EXPECT_EQ(swimming, INT32_MAX);
}

// Pins single entries of the two tables, then follows one entry through the whole calculation. The
// leading 4 in the worked sum matches SizeCoverTable[6][2], so a changed entry shows up in both
// places.
TEST_F(SpotRulesTest, ThresholdBaseTables)
{
    EXPECT_EQ(SizeCoverTable[0][0], 130);
    EXPECT_EQ(SizeCoverTable[3][1], 55);
    EXPECT_EQ(SizeCoverTable[6][2], 4);
    EXPECT_EQ(FiredDivisor[0], 20);
    EXPECT_EQ(FiredDivisor[6], 600);
    // A bigger unit is easier to see: size 6 in the open at 5 hexes.
    gLoc[1].Hidden = 1;
    gUnit[1].Size = 6;
    EXPECT_EQ(SpotThreshold(0, 1), 750);  // 4 x 60 x 5 / 2 = 600, / 2, x 2, x 1.25
}

} // namespace
