// The op-fire filter's reset, its overwatch marker and circle, and the edits
// of the filter screen on its copy of a unit's filter.
#include <cstring>
#include <string>

#include "formats/profile.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/battle/op_fire_filters.h"
#include "game/data/ob/slots.h"
#include "game/data/save/opfire_presets.h"

#include "game/rules/battle/op_fire_filter_edits.h"

#include "game/view/battle/overwatch_circle.h"
#include "game/view/map/map_view_geometry.h"

#include "tests/common/small_battle.h"

namespace {

// Edits op-fire filters the way the filter screen does, on a copy. StartFilterVisit loads a unit's
// record from gExtraBlock.OpFireFilter into the visit, edits go to v.copy, and WriteFilterCopy or
// ApplyFilterToFormation stores them; going to another unit before that loses them. SetUp clears
// the filters and places six tanks of one side in formation 2, with slot numbers equal to their
// unit numbers. The last two tests cover the size of the overwatch circle and whether it is drawn.
class FilterEditTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        ClearAllOpFireFilters();
        for (int n = 0; n < 6; ++n) {
            PlaceUnit(n, 5 + n, 10, 0, 13, 3);
            gUnit[n].Formation = 2;
            gUnit[n].FormationSlot = static_cast<std::uint8_t>(n);
            std::snprintf(gUnit[n].Name, sizeof gUnit[n].Name, "Tank %d", n);
        }
    }
    static std::string UnitLine(const OpFireFilterVisit& v)
    {
        char out[120];
        FormatFilterUnitLine(v, out, sizeof out);
        return out;
    }
    static std::string OverwatchLine(const OpFireFilterVisit& v)
    {
        char out[120];
        FormatOverwatchLine(v, out, sizeof out);
        return out;
    }
};

TEST_F(FilterEditTest, AfterClearingAllEveryUnitIsUnfilteredWithNoOverwatchHex)
{
    // Record 999 lies far beyond the six tanks, which shows that clearing does not stop at the
    // units in play.
    OpFireFilterRecord& f = gExtraBlock.OpFireFilter[999];
    // Fills the record with non-zero bytes, so a field that clearing skips would stand out.
    std::memset(&f, 0x55, sizeof f);
    ClearAllOpFireFilters();
    EXPECT_EQ(+f.FilterFlag, 0);
    EXPECT_EQ(+f.AFVArmourMin, 0);
    EXPECT_EQ(+f.AFVArmourMax, 0);
    EXPECT_EQ(+f.AFVEngagementRange + f.InfEngagementRange + f.SoftVehicleEngagementRange + +f.ATGEngagementRange, 0);
    EXPECT_EQ(+f.CircleEngageAFV + f.CircleEngageInfantry + f.CircleEngageSoftVehicles + +f.CircleEngageATG, 0);
    EXPECT_EQ(+f.AAAHold, 0);
    EXPECT_EQ(int{f.OverwatchX}, -1);
    EXPECT_EQ(int{f.OverwatchY}, -1);
    EXPECT_EQ(int{f.OverwatchRadius}, 0);
    EXPECT_EQ(+f.Reserved[3], 0x55) << "the reserved bytes keep their place";

    OpFireFilterVisit v = StartFilterVisit(1);
    v.shownRadius = v.copy.OverwatchRadius;
    EXPECT_EQ(OverwatchLine(v), " Overwatch Hex -001:-001 Radius 00 -:-:-:-");
    EXPECT_FALSE(FilterOverwatchSet(v));
    EXPECT_EQ(UnitLine(v), std::string("Unit ") + FormationLetters(2) + "1 - Tank 1 (NOT Filtered)");
}

TEST_F(FilterEditTest, TheMarkerStandsOnItsHexOnlyInsideTheMap)
{
    gLoc[3].Side = 0;
    PlaceOverwatchMarker(3, 12, 14);
    // A marker is found by adding the unit's number to kOverwatchMarkerObject, so unit 3 has its
    // own.
    const MapObjectRecord& m = gLoc[kOverwatchMarkerObject + 3];
    EXPECT_EQ(int{m.X}, 12);
    EXPECT_EQ(int{m.Y}, 14);
    EXPECT_EQ(+m.Hidden, 1);
    EXPECT_EQ(int{m.Side}, 0);
    EXPECT_EQ(int{m.HullPicture}, kOverwatchMarkerPicture);
    struct Case {
        int x, y;
    };
    // A zero in either coordinate is enough to refuse the hex, even when the other one is good, as
    // in (0, 14) and (12, 0).
    for (const Case c : {Case{-1, -1}, Case{0, 0}, Case{0, 14}, Case{12, 0}}) {
        // Puts the marker back on a good hex first, so the -1 below can only come from the second
        // call.
        PlaceOverwatchMarker(3, 12, 14);
        PlaceOverwatchMarker(3, static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
        EXPECT_EQ(int{m.X}, -1) << c.x << "," << c.y;
    }
}

TEST_F(FilterEditTest, ANegativeRadiusClearsTheHexAndTheMarker)
{
    OpFireFilterVisit v = StartFilterVisit(1);
    ASSERT_TRUE(SetFilterOverwatchHex(v, 20, 20));
    SetFilterRadius(v, 4);
    EXPECT_EQ(int{v.copy.OverwatchRadius}, 4);
    EXPECT_EQ(v.shownRadius, 4);
    // A negative answer is more than a radius of 0: it also drops the overwatch hex and takes the
    // marker off the map.
    SetFilterRadius(v, -9999);  // Esc
    EXPECT_EQ(int{v.copy.OverwatchRadius}, 0);
    // The hex reads 000:000 here but -001:-001 after ClearAllOpFireFilters. Both count as not set,
    // so code that tests for -1 alone would miss this one.
    EXPECT_EQ(OverwatchLine(v), " Overwatch Hex 000:000 Radius 00 -:-:-:-");
    EXPECT_FALSE(FilterOverwatchSet(v)) << "no circle";
    EXPECT_EQ(int{gLoc[kOverwatchMarkerObject + 1].X}, -1);
}

TEST_F(FilterEditTest, AClickSetsTheHexInsideTheBorderRingOnly)
{
    OpFireFilterVisit v = StartFilterVisit(1);
    v.copy.OverwatchRadius = 2;
    struct Case {
        int x, y;
        bool set;
    };
    // Hexes from 1 to MapWidth - 2 and from 1 to MapHeight - 2 are accepted; the outermost ring is
    // refused.
    for (const Case c : {Case{0, 5, false}, Case{5, 0, false}, Case{MapWidth - 1, 5, false}, Case{5, MapHeight - 1, false},
                         Case{1, 1, true}, Case{MapWidth - 2, MapHeight - 2, true}}) {
        // Unset before each click, so that a refused click leaves no hex from the case before.
        v.copy.OverwatchX = v.copy.OverwatchY = -1;
        EXPECT_EQ(SetFilterOverwatchHex(v, static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)), c.set)
            << c.x << "," << c.y;
        EXPECT_EQ(FilterOverwatchSet(v), c.set);
    }
    EXPECT_EQ(int{v.copy.OverwatchRadius}, 2) << "the radius is kept";
    EXPECT_EQ(int{gExtraBlock.OpFireFilter[1].OverwatchX}, -1) << "only the copy changes until APPLY";
}

TEST_F(FilterEditTest, TheArmourBandAndTheRanges)
{
    OpFireFilterRecord c{};
    // The order matters. With the maximum still at 0, a minimum of 120 would be lowered to 0 and
    // not to 80.
    SetFilterArmourMaximum(c, 80);
    SetFilterArmourMinimum(c, 120);
    EXPECT_EQ(+c.AFVArmourMin, 80) << "a minimum above the maximum is lowered to it";
    // The minimum is 80 by now, so asking for 40 gives 80 and the band never turns upside down.
    SetFilterArmourMaximum(c, 40);
    EXPECT_EQ(+c.AFVArmourMax, 80) << "a maximum below the minimum is raised to it";
    struct Case {
        int answer, value;
    };
    // Answers are held to 0 to 255. Cut down to a byte instead, 300 would become 44.
    for (const Case k : {Case{-9999, 0}, Case{-3, 0}, Case{0, 0}, Case{66, 66}, Case{255, 255}, Case{300, 255}})
        EXPECT_EQ(+FilterAnswerValue(k.answer), k.value) << k.answer;
}

TEST_F(FilterEditTest, AStandardFilterLoadsUnfilteredAndApplyTurnsItOn)
{
    fmt::Profile p;
    // The section name carries the preset's number, which is the 2 passed to ReadOpFirePresetFrom
    // below.
    WritePresetNumber(p, "opfire2", "AFVEngagementRange", 30);
    WritePresetFlag(p, "opfire2", "CircleEngageInfantry", 1);
    OpFireFilterVisit v = StartFilterVisit(1);
    ASSERT_TRUE(SetFilterOverwatchHex(v, 20, 20));
    // Applied once before loading, so the stored record has its flag on and a hex at (20, 20).
    // Loading the preset must then clear both in the copy.
    WriteFilterCopy(v, 1);
    ReadOpFirePresetFrom(p, 2, v.copy);
    EXPECT_EQ(UnitLine(v).find("(NOT Filtered)") != std::string::npos, true);
    EXPECT_FALSE(FilterOverwatchSet(v));
    WriteFilterCopy(v, 1);
    const OpFireFilterRecord& stored = gExtraBlock.OpFireFilter[1];
    EXPECT_EQ(+stored.FilterFlag, 1);
    EXPECT_EQ(+stored.AFVEngagementRange, 30);
    EXPECT_EQ(+stored.CircleEngageInfantry, 1);
    // The second apply replaces the whole stored hex: the 20 from the first one is gone.
    EXPECT_EQ(int{stored.OverwatchX}, -1);
}

TEST_F(FilterEditTest, ThePlatoonCommandCountsTheUnitAndSparesOthers)
{
    gUnit[4].Formation = 3;  // another formation
    gUnit[5].Side = 1;       // the other side
    // Right side and right formation, so only InUse keeps this unit out of the count.
    PlaceUnit(6, 20, 20, 0, 13, 3);
    gUnit[6].Formation = 2;
    gUnit[6].InUse = 0;  // a slot not in use
    gUnit[3].Formation = 2;
    OpFireFilterVisit v = StartFilterVisit(0);
    v.copy.InfEngagementRange = 7;
    // Units 0 to 3, the visited unit 0 included.
    EXPECT_EQ(ApplyFilterToFormation(v), 4);
    for (int n : {0, 1, 2, 3}) {
        EXPECT_EQ(+gExtraBlock.OpFireFilter[n].FilterFlag, 1) << n;
        EXPECT_EQ(+gExtraBlock.OpFireFilter[n].InfEngagementRange, 7) << n;
    }
    for (int n : {4, 5, 6}) EXPECT_EQ(+gExtraBlock.OpFireFilter[n].FilterFlag, 0) << n;
}

TEST_F(FilterEditTest, FindingTheCurrentUnitOfAPassengerLoadsTheCarriersFilter)
{
    gUnit[2].Carrier = 4;  // unit 2 rides in unit 4
    gExtraBlock.OpFireFilter[2].AFVEngagementRange = 12;
    gExtraBlock.OpFireFilter[4].AFVEngagementRange = 40;
    gExtraBlock.OpFireFilter[4].FilterFlag = 1;
    OpFireFilterVisit v = StartFilterVisit(2);
    // Switching to the carrier must reload the copy too. If it still held the passenger's 12, the
    // apply below would write that over the carrier's 40.
    FindFilterCurrentUnit(v);
    EXPECT_EQ(v.unit, 4);
    EXPECT_EQ(+v.copy.AFVEngagementRange, 40) << "the copy is the carrier's";
    WriteFilterCopy(v, 1);
    EXPECT_EQ(+gExtraBlock.OpFireFilter[4].AFVEngagementRange, 40) << "APPLY keeps the carrier's settings";
    EXPECT_EQ(+gExtraBlock.OpFireFilter[2].AFVEngagementRange, 12);
}

TEST_F(FilterEditTest, MovingToAnotherUnitDropsUnappliedEdits)
{
    OpFireFilterVisit v = StartFilterVisit(1);
    v.copy.ATGEngagementRange = 9;
    MoveFilterVisitTo(v, 2);
    MoveFilterVisitTo(v, 1);
    EXPECT_EQ(+v.copy.ATGEngagementRange, 0);
    EXPECT_EQ(+gExtraBlock.OpFireFilter[1].ATGEngagementRange, 0);
}

TEST_F(FilterEditTest, TheCircleRadiusInPixelsByZoom)
{
    SetZoomLevel(3);  // hexes 47 pixels wide
    ViewState.ViewOriginX = ViewState.ViewOriginY = 0;
    // The circle reaches half a hex past the radius: 2 * 47 + 23 = 117, the half of 47 being
    // rounded down.
    EXPECT_EQ(OverwatchCircleFor(4, 4, 2).radius, 117);
    EXPECT_EQ(OverwatchCircleFor(4, 4, 0).radius, 23) << "half a hex";
    SetZoomLevel(5);
    EXPECT_EQ(OverwatchCircleFor(4, 4, 1).radius, 78 + 39);
    // 2555865 pixels, far past what 16 bits hold, so the product has to be worked out in a wider
    // type.
    EXPECT_EQ(OverwatchCircleFor(4, 4, 32767).radius, 32767 * 78 + 39) << "no 16-bit overflow";
    // The zoom level is shared state, so the default is put back for whatever runs next.
    SetZoomLevel(kDefaultZoomLevel);
}

TEST_F(FilterEditTest, OnlyACircleCrossingThePaneIsDrawn)
{
    struct Case {
        int cx, cy, radius;
        bool drawn;
    };
    // What counts is whether the line of the circle meets the pane. At a radius of 5000000 the
    // pane lies wholly inside and nothing is drawn; from x = -400 a radius of 50 ends at -350,
    // while 450 reaches x = 50.
    for (const Case c : {Case{100, 100, 50, true}, Case{100, 100, 5000000, false}, Case{-400, 100, 50, false},
                         Case{-400, 100, 450, true}, Case{100, 100, 0, true}, Case{900, 900, 100, false}})
        EXPECT_EQ(CircleCrossesPane({c.cx, c.cy, c.radius}, 440, 380), c.drawn) << c.cx << "," << c.cy << " r " << c.radius;
}

} // namespace
