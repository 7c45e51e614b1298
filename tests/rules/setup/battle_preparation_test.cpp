// Clearing a side's force before a purchase and preparing a loaded battle's
// units, markers and entrenchment flags for its first screen.
#include <cstring>

#include <gtest/gtest.h>

#include "game/data/map/unit_icons.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/terrain_flags.h"
#include "game/rules/setup/battle_preparation.h"

#include "tests/common/battle_test.h"

namespace {

constexpr std::uint8_t kWinter = 2, kSummer = 1, kTemperate = 1;
// The one type record the fixture fills; units refer to it through TypeSlot.
constexpr std::int16_t kTypeSlot = 3;

// A class the strength pictures leave alone, so the map shows the icon.
std::uint8_t ArmouredClass()
{
    for (int c = 1; c < 256; ++c)
        if (UnitClassKind[c] == KindArmoured) return static_cast<std::uint8_t>(c);
    // Reached only when no class from 1 up is armoured; class 0 itself is not tried.
    return 0;
}

class BattlePreparation : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        MapWidth = 40;
        MapHeight = 30;
        ScenarioState.Season = kSummer;
        ScenarioState.Theme = kTemperate;
        UnitTypeRecord& t = UnitTypeCache[kTypeSlot];
        t.InUse = 1;
        // The type's icons 10 to 12 and armour 60 differ from the 40 to 42 and 5 that AddUnit
        // gives a unit, so any value read later tells which record it came from.
        t.Icon = 10;
        t.WinterIcon = 11;
        t.DesertIcon = 12;
        for (int f = 0; f < 7; ++f) t.Armour[f] = 60;
    }
    // An armoured unit of the side standing at (x, y), with its own icons 40, 41, 42.
    static void AddUnit(int n, std::uint8_t side, std::int16_t x, std::int16_t y)
    {
        UnitRecord& u = gUnit[n];
        u.InUse = 1;
        u.Side = side;
        u.UnitClass = ArmouredClass();
        u.TypeSlot = kTypeSlot;
        u.Carrier = -1;
        u.Icon = 40;
        u.WinterIcon = 41;
        u.DesertIcon = 42;
        for (auto& facing : u.Armour) facing[AmmoHE] = 5;
        gLoc[n].X = x;
        gLoc[n].Y = y;
        gLoc[n].StackIndex = 0;
        gLoc[n].StackCount = 1;
        // UnitCount must lie above the highest unit used, because the rules stop looking there. It
        // is only ever raised here, so units can be added in any order.
        if (n + 1 > UnitCount) UnitCount = static_cast<std::int16_t>(n + 1);
    }
};

TEST_F(BattlePreparation, RemovingASidesUnitsLeavesTheOtherSideButTakesEveryEntrenchmentMarkerOff)
{
    AddUnit(0, 0, 5, 5);
    AddUnit(1, 1, 30, 5);
    AddUnit(2, 0, 6, 5);
    // Four markers stand in slots 0 to 3 while the three units make UnitCount 3, so the last
    // marker lies just past the scan.
    for (int i = 0; i < 4; ++i) gLoc[kEntrenchmentObject + i].X = gLoc[kEntrenchmentObject + i].Y = 7;
    RemovePlayerUnitsFromMap(0);
    EXPECT_EQ(int{gUnit[0].InUse}, 0);
    EXPECT_EQ(int{gUnit[2].InUse}, 0);
    EXPECT_EQ(+gLoc[0].X, -1);
    EXPECT_EQ(int{gUnit[1].InUse}, 1);
    EXPECT_EQ(+gLoc[1].X, 30);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(+gLoc[kEntrenchmentObject + i].X, -1) << i;
    EXPECT_EQ(+gLoc[kEntrenchmentObject + 3].X, 7) << "a slot at or above UnitCount is not looked at";
}

TEST_F(BattlePreparation, RemovingASidesFormationsLeavesTheOthers)
{
    for (int f = 0; f < 4; ++f) {
        gForm[f].InUse = 1;
        // Sides alternate 0, 1, 0, 1, so the formations to remove lie between ones that must stay.
        gForm[f].Side = static_cast<std::int16_t>(f % 2);
        gForm[f].Name[0] = 'A';
    }
    RemovePlayerFormations(1);
    EXPECT_EQ(int{gForm[0].InUse}, 1);
    EXPECT_EQ(int{gForm[1].InUse}, 0);
    EXPECT_EQ(int{gForm[2].InUse}, 1);
    EXPECT_EQ(int{gForm[3].InUse}, 0);
    EXPECT_EQ(+gForm[3].Name[0], '\0');
}

// One row of the icon test: the turn, the unit's state before preparation, and the icons and front
// armour expected after it.
struct IconCase {
    const char* what;
    std::uint8_t turn;
    std::uint8_t edited;
    std::int16_t typeSlot;
    std::int16_t icons[3];      // the unit's own before: icon, winter, desert
    std::int16_t typeWinter;
    std::int16_t expected[3];
    std::uint8_t armour;        // steel of the front after
};

class PreparedIcons : public BattlePreparation, public ::testing::WithParamInterface<IconCase> {};

TEST_P(PreparedIcons, ComeFromTheTypeBeforeTheBattleUnlessEdited)
{
    const IconCase& c = GetParam();
    UnitTypeCache[kTypeSlot].WinterIcon = c.typeWinter;
    AddUnit(0, 0, 5, 5);
    UnitRecord& u = gUnit[0];
    u.Customised = c.edited;
    u.TypeSlot = c.typeSlot;
    u.Icon = c.icons[0];
    u.WinterIcon = c.icons[1];
    u.DesertIcon = c.icons[2];
    ScenarioState.Turn = c.turn;
    PrepareBattleUnits();
    EXPECT_EQ(+u.Icon, c.expected[0]);
    EXPECT_EQ(+u.WinterIcon, c.expected[1]);
    EXPECT_EQ(+u.DesertIcon, c.expected[2]);
    // Armour shows whether the type's data was copied in: 60 if it was, 5 if the unit kept its
    // own.
    EXPECT_EQ(int{u.Armour[0][AmmoHE]}, int{c.armour});
    // The slot must come through unchanged, even when it points outside the cache.
    EXPECT_EQ(+u.TypeSlot, c.typeSlot);
}

// At turn 0 an unedited unit takes icons and armour from its type; a later turn or an edit keeps
// its own. Missing icons of an edited unit are filled from the type while its armour stays 5. With
// no winter icon in either record, the unit's normal icon 40 fills the gap. A slot of -1 or
// kUnitTypeSlots leaves everything as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreparedIcons,
    ::testing::Values(IconCase{"scenario at turn 0", 0, 0, kTypeSlot, {40, 41, 42}, 11, {10, 11, 12}, 60},
                      IconCase{"saved game at turn 5", 5, 0, kTypeSlot, {40, 41, 42}, 11, {40, 41, 42}, 5},
                      IconCase{"edited at turn 0 keeps its icons", 0, 1, kTypeSlot, {40, 41, 42}, 11, {40, 41, 42}, 5},
                      IconCase{"edited, icons missing", 0, 1, kTypeSlot, {0, 0, 0}, 11, {10, 11, 12}, 5},
                      IconCase{"edited, type without a winter icon", 0, 1, kTypeSlot, {40, 0, 42}, 0, {40, 40, 42}, 5},
                      IconCase{"type slot below the cache", 0, 0, -1, {40, 41, 42}, 11, {40, 41, 42}, 5},
                      IconCase{"type slot past the cache", 0, 0, kUnitTypeSlots, {40, 41, 42}, 11, {40, 41, 42}, 5}),
    [](const ::testing::TestParamInfo<IconCase>& info) {
        // Test names may hold only letters, digits and underscores, so the spaces and commas of
        // the label are replaced. Labels must still differ after that, since duplicate names are
        // rejected.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(BattlePreparation, AnEditedUnitWhoseTypeHasNoWinterIconShowsItsNormalIconInWinter)
{
    UnitTypeCache[kTypeSlot].WinterIcon = 0;
    AddUnit(0, 1, 5, 5);
    gUnit[0].Customised = 1;
    gUnit[0].WinterIcon = 0;
    ScenarioState.Season = kWinter;
    gLoc[0].HullPicture = 1;  // what an old file may hold
    PrepareBattleUnits();
    // The season asks for the winter icon, but unit and type both have 0 there, so the picture is
    // that of the normal icon 40. The stale 1 must be gone.
    EXPECT_EQ(+gLoc[0].HullPicture, IconPictureTable[40].hull);
    // AddUnit does not set the map object's side, so the 1 was copied from the unit.
    EXPECT_EQ(+gLoc[0].Side, 1);
}

TEST_F(BattlePreparation, EveryUnitGetsItsMapPicturesAndStrikeAircraftLeaveTheMap)
{
    AddUnit(0, 0, 5, 5);
    AddUnit(1, 1, 30, 6);
    AddUnit(2, 1, 31, 6);
    gUnit[2].UnitClass = 44;  // a fighter-bomber
    // Every picture starts with a wrong value, so a unit passed over by the preparation would show
    // up.
    for (int n = 0; n < 3; ++n) gLoc[n].HullPicture = gLoc[n].TurretPicture = 1;
    PrepareBattleUnits();
    // It is summer and the units are unedited, so the type's icon 10 has replaced their own 40
    // before the pictures were looked up.
    EXPECT_EQ(+gLoc[0].HullPicture, IconPictureTable[10].hull);
    EXPECT_EQ(+gLoc[0].TurretPicture, IconPictureTable[10].turret);
    EXPECT_EQ(+gLoc[1].HullPicture, IconPictureTable[10].hull);
    EXPECT_EQ(+gLoc[1].Side, 1);
    EXPECT_EQ(+gLoc[2].X, -1);
    // The last-seen markers stand on the units again; the aircraft's is gone.
    EXPECT_EQ(+gLoc[kNationTagObject + 0].X, 5);
    EXPECT_EQ(+gLoc[kNationTagObject + 1].X, 30);
    EXPECT_EQ(+gLoc[kNationTagObject + 2].X, -1);
}

TEST_F(BattlePreparation, ObstacleMarkersTakeTheirPictureFromTheirValue)
{
    struct Marker {
        std::int16_t value;
        std::int16_t picture;
        std::uint8_t hidden;
    };
    // The pairs 39 and 40, and 1000 and 1001, sit on either side of a change of picture. Above
    // 1000 the marker is also revealed: Hidden goes from 1 to 0.
    const Marker markers[] = {{5, 1426, 1}, {25, 1427, 1}, {39, 1428, 1}, {40, 1429, 1},
                              {1000, 1429, 1}, {1001, 1491, 0}, {1003, 1491, 0}};
    int slot = 5221;
    for (const Marker& m : markers) {
        gLoc[slot].X = 10;
        // Slots from 5221 on give rows 21 to 27, so each marker has its own hex inside the 30
        // rows.
        gLoc[slot].Y = static_cast<std::int16_t>(slot - 5200);
        // Obstacle markers keep their value in TurretFacing, and the preparation must read it
        // without changing it.
        gLoc[slot].TurretFacing = m.value;
        gLoc[slot].Hidden = 1;
        ++slot;
    }
    PrepareBattleUnits();
    slot = 5221;
    for (const Marker& m : markers) {
        EXPECT_EQ(+gLoc[slot].HullPicture, m.picture) << m.value;
        EXPECT_EQ(int{gLoc[slot].Hidden}, int{m.hidden}) << m.value;
        EXPECT_EQ(+gLoc[slot].TurretFacing, m.value);
        ++slot;
    }
}

TEST_F(BattlePreparation, AnEntrenchmentFlagStaysOnlyWhereAnOwnedMarkerStands)
{
    const auto flag = static_cast<std::int32_t>(Terrain::InfantryEntrenchment);
    const auto vehicle = static_cast<std::int32_t>(Terrain::VehicleEntrenchment);
    gBlock[HexIndex(3, 4)].TerrainFlags = flag;            // a marker of side 0 stands on it
    // Two flags share this hex, so the test can tell clearing one bit from wiping the whole field.
    gBlock[HexIndex(5, 6)].TerrainFlags = flag | vehicle;  // a marker without an owner
    gBlock[HexIndex(7, 8)].TerrainFlags = flag;            // nothing stands on it
    // On a 40 by 30 map (39, 29) is the far corner, which a scan ending one column or row early
    // would miss.
    gBlock[HexIndex(39, 29)].TerrainFlags = flag;          // the map's last hex
    gLoc[kEntrenchmentObject + 10] = MapObjectRecord{3, 4, 0, -1, -1, 0, 0, 0, 0, 0, 1};
    // The two records differ in position and in the ninth value, the owner: 0 above and -1 here.
    // Slot 999 also shows that the search runs far beyond the first markers.
    gLoc[kEntrenchmentObject + 999] = MapObjectRecord{5, 6, 0, -1, -1, 0, 0, 0, -1, 0, 1};
    ClearUnoccupiedHexMarks();
    EXPECT_EQ(+gBlock[HexIndex(3, 4)].TerrainFlags, flag);
    // The infantry flag goes because the marker has no owner, while the vehicle flag on the same
    // hex is left alone.
    EXPECT_EQ(+gBlock[HexIndex(5, 6)].TerrainFlags, vehicle);
    EXPECT_EQ(+gBlock[HexIndex(7, 8)].TerrainFlags, 0);
    EXPECT_EQ(+gBlock[HexIndex(39, 29)].TerrainFlags, 0);
}

} // namespace
