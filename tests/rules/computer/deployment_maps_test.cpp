// Both sides deployed by the computer on small, middle and the largest maps,
// for every pair of missions, on dry land, a beach and a river running north
// to south: after each, no unit stands off the map, in water it could walk
// out of, or beyond its side's line, and a picture of each is written.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/png_writer.h"

#include "game/core/numbers/random.h"

#include "game/data/battle/deployment_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/class_sets.h"

#include "game/rules/computer/computer_turn.h"

#include "tests/common/deployment_fixture.h"

namespace {

// Deploys both sides for every combination of map size, water kind and mission pair, and checks
// the result as a whole rather than single draws. For each case Prepare builds the map and the
// forces, the test seeds the generator and deploys side 1 and then side 0, and the helpers read
// the shared unit and map tables. They must finish before the next Prepare, which starts those
// tables again. The seed is worked out from the case, so a failure can be repeated.
enum class Water { Land, Beach, River };
// Indexed with the value of the enum above, so both must keep the same order.
const char* const kWaterNames[] = {"land", "beach", "river"};
// One letter for each mission number from 0 to 3: missions 0 and 3 on the smallest dry map give
// the name 40x30_AF_land.
const char* const kMissionLetters = "ASDF";  // Assault, Advance (S), Delay, Defend (F)

struct MapCase {
    int width, height, companies;
};
const MapCase kMaps[] = {{40, 30, 1}, {100, 100, 3}, {160, 200, 5}};

class DeploymentMapsTest : public DeploymentTest {
protected:
    void Prepare(const MapCase& m, Water water, int mission0, int mission1)
    {
        // Has to come first, because the roads, water and units below are laid on the map it sets
        // up.
        Map(m.width, m.height);
        Missions(mission0, mission1);
        ControlMode = 3;
        const int w = m.width, h = m.height;
        for (int x = 1; x < w - 1; ++x) SetFlags(x, h / 2, Terrain::SecondaryRoad);
        if (water == Water::Beach) {
            gBeach = 1;
            WaterColumns(0, w / 10);
        } else if (water == Water::River) {
            gWideRiver = 1;
            RandomRiverCourse = 0;
            // On the map of 160 columns the two numbers are 75 and 85, and the bridges below cross
            // columns 75 to 84.
            WaterColumns(w * 47 / 100, w * 53 / 100 + 1);
            // A crossing every 15 rows, starting at row 5, gives even the map of 30 rows two of
            // them, at rows 5 and 20.
            for (int y = 5; y < h - 1; y += 15)
                for (int x = w * 47 / 100; x <= w * 53 / 100; ++x)
                    SetFlags(x, y, Terrain::Water | Terrain::StoneBridge | Terrain::SecondaryRoad);
        }
        for (int v = 0; v < 3; ++v) {
            // Three hexes step diagonally across the middle: on the map of 160 by 200 they are
            // 77,66 then 80,99 and 83,132. The values must stay below 256 to fit the table.
            ScenarioState.VictoryHexTable.X[v] = static_cast<std::uint8_t>(w / 2 + 3 * (v - 1));
            ScenarioState.VictoryHexTable.Y[v] = static_cast<std::uint8_t>(h / 3 + v * h / 6);
        }
        // Only a side with mission 3 gets points. The test expects zero for both sides afterwards,
        // so the deployment has to use up all 60.
        BuildPoints[0] = mission0 == 3 ? 60 : 0;
        BuildPoints[1] = mission1 == 3 ? 60 : 0;
        TypicalForce(0, m.companies);
        TypicalForce(1, m.companies);
        AddFormation(0, 1, {53, 203});
        AddFormation(1, 1, {134, 134, 134});
    }

    // A bridge makes a water hex count as dry, so a unit on a crossing is accepted. The caller
    // must pass a hex on the map, since the cell is read without a check.
    static bool Wet(int x, int y)
    {
        const auto f = static_cast<std::uint32_t>(Cell(x, y).TerrainFlags);
        return (f & Terrain::Water) && !(f & (Terrain::WoodBridge | Terrain::StoneBridge));
    }

    // What must hold for each side once both have deployed.
    static void CheckSide(int side, const std::string& name)
    {
        // The value r is one step towards the side's own edge; both the line and the search for
        // dry land below depend on its sign.
        const int w = MapWidth, r = ScenarioState.HomeEdge[side] == 0 ? -1 : 1;
        const bool attacking = ScenarioState.Mission[side] <= 1;
        // The factor is cut to whole columns: 13 on a map 40 wide, which puts an attacker's line
        // at column 7 or 33. A defender has no reach, so its line is the middle column.
        const int reach = attacking ? static_cast<int>((w / 2) * 0.6667) : 0;
        const int line = w / 2 + (r > 0 ? reach : -reach);
        std::int16_t first = -1;
        for (std::int16_t u = 0; u < UnitCount; ++u)
            if (gUnit[u].InUse && gUnit[u].Side == side) {
                // Remembered because the line step gives a side's first unit a place of its own,
                // so it is left out of the line check below.
                first = u;
                break;
            }
        for (std::int16_t u = 0; u < UnitCount; ++u) {
            const UnitRecord& unit = gUnit[u];
            // Passengers, units not yet arrived or off the map, and those past the routed status
            // are skipped, as their location need not be a place on the ground.
            if (!unit.InUse || unit.Side != side || unit.Carrier >= 0 || unit.NotYetArrived || unit.OffMap ||
                unit.Status > StatusRouted)
                continue;
            const int x = gLoc[u].X, y = gLoc[u].Y;
            // A failure leaves this function at once, which also keeps an off-map position from
            // reaching the cell lookup below; the test then goes on.
            ASSERT_FALSE(IsOffMap(gLoc[u].X, gLoc[u].Y)) << name << " unit " << u << " at " << x << "," << y;
            const int g = UnitClassKind[unit.UnitClass];
            const bool walks = g == 1 || g == 2 || g == 4 || g == 5 || g == 6;
            // On a beach, units that can swim may stand in the water if their side has mission 0,
            // so they are exempt from the dry land check.
            const bool swimsAshore = unit.SwimSpeed > 0 && ScenarioState.Mission[side] == 0 && gBeach;
            if (walks && !IsAircraftClass(unit.UnitClass) && !swimsAshore && Wet(x, y)) {
                // Looks along the row towards the side's own edge. A unit at column 25 with r = -1
                // tests columns 24 down to 1; if they are all wet it had nowhere to walk and
                // passes.
                for (int bx = x + r; bx >= 1 && bx <= w - 1; bx += r)
                    EXPECT_TRUE(Wet(bx, y)) << name << " unit " << u << " stands in water at " << x << "," << y
                                            << " with dry land behind it";
            }
            if (u == first || unit.UnitClass == kDemolitionClass) continue;
            if (r < 0) EXPECT_LT(x, line) << name << " unit " << u << " class " << int{unit.UnitClass};
            else EXPECT_GT(x, line) << name << " unit " << u << " class " << int{unit.UnitClass};
        }
    }

    static int MostOnAHex()
    {
        std::vector<int> count(static_cast<std::size_t>(kHexes), 0);
        int most = 0;
        // The maximum is updated as each unit raises the count of its hex, so one pass is enough.
        // Passengers are not counted besides their carrier.
        for (std::int16_t u = 0; u < UnitCount; ++u)
            if (gUnit[u].InUse && gUnit[u].Carrier < 0 && gLoc[u].X >= 0 && gLoc[u].X < MapWidth)
                most = std::max(most, ++count[static_cast<std::size_t>(HexIndex(gLoc[u].X, gLoc[u].Y))]);
        return most;
    }

    // One square of a few pixels a hex: terrain, obstacles, victory hexes, units.
    static void WritePicture(const std::string& name)
    {
        const int w = MapWidth, h = MapHeight, s = w <= 40 ? 4 : 3;
        // One byte for each pixel, row by row, holding an index into the palette below.
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * s * h * s), 0);
        // Paints one hex as a square, leaving a border of inset pixels. With w = 40 and s = 4, hex
        // 2,1 starts at byte 4 * 160 + 8 = 648.
        auto fill = [&](int x, int y, std::uint8_t c, int inset) {
            for (int dy = inset; dy < s - inset; ++dy)
                for (int dx = inset; dx < s - inset; ++dx)
                    px[static_cast<std::size_t>((y * s + dy) * w * s + x * s + dx)] = c;
        };
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                const auto f = static_cast<std::uint32_t>(Cell(x, y).TerrainFlags);
                std::uint8_t c = 1;
                // Later lines win, so their order is the priority: a crossing is flagged as road,
                // water and bridge and ends as 3, and an obstacle hides the terrain below it.
                if (f & Terrain::SecondaryRoad) c = 4;
                if (f & Terrain::Water) c = 2;
                if (f & Terrain::StoneBridge) c = 3;
                const int i = HexIndex(x, y);
                if (gMine[i]) c = 7;
                if (gWire[i]) c = 8;
                if (gDragon[i]) c = 9;
                fill(x, y, c, 0);
            }
        for (int v = 0; v < kVictoryHexes; ++v)
            if (ScenarioState.VictoryHexTable.X[v] < w) fill(ScenarioState.VictoryHexTable.X[v], ScenarioState.VictoryHexTable.Y[v], 10, 0);
        // Units are drawn last. At four pixels a hex the inset of 1 lets the ground or victory hex
        // show around the unit; at three the unit covers it.
        for (std::int16_t u = 0; u < UnitCount; ++u)
            if (gUnit[u].InUse && gLoc[u].X >= 0 && gLoc[u].X < w && gLoc[u].Y >= 0 && gLoc[u].Y < h)
                fill(gLoc[u].X, gLoc[u].Y, gUnit[u].Side == 0 ? 5 : 6, s > 3 ? 1 : 0);
        plat::Palette palette{};
        // The position in this list is the index used by the fills above, so a colour can only be
        // inserted at the end without changing the others.
        const plat::Rgb colours[] = {{0, 0, 0},     {70, 120, 50},  {40, 80, 200},  {140, 90, 40},
                                     {150, 150, 150}, {230, 40, 40}, {250, 230, 60}, {200, 0, 200},
                                     {255, 255, 255}, {0, 230, 230}, {255, 140, 0}};
        std::copy(std::begin(colours), std::end(colours), palette.begin());
        const std::filesystem::path dir = std::filesystem::path(KRV_TEST_OUTPUT) / "deployment";
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(plat::WritePalettePng((dir / name).string(), w * s, h * s, px, palette, &error)) << error;
    }
};

TEST_F(DeploymentMapsTest, EveryMapSizeMissionPairAndWaterKindDeploysCleanly)
{
    // The smallest map keeps its own maximum because its limit at the end is looser.
    int pictures = 0, mostStacked = 0, mostStackedLarger = 0;
    for (const MapCase& m : kMaps)
        for (int water = 0; water < 3; ++water)
            for (int m0 = 0; m0 < 4; ++m0)
                for (int m1 = 0; m1 < 4; ++m1) {
                    Prepare(m, static_cast<Water>(water), m0, m1);
                    // The digits keep the cases apart: width 160, a river and missions 1 and 3
                    // give 160213.
                    SeedRandom(static_cast<std::uint32_t>(1000 * m.width + 100 * water + 10 * m0 + m1));
                    AutoDeploySide(1);
                    AutoDeploySide(0);
                    const std::string name = std::to_string(m.width) + "x" + std::to_string(m.height) + "_" +
                                             kMissionLetters[m0] + kMissionLetters[m1] + "_" + kWaterNames[water];
                    CheckSide(0, name);
                    CheckSide(1, name);
                    (m.width <= 40 ? mostStacked : mostStackedLarger) =
                        std::max(m.width <= 40 ? mostStacked : mostStackedLarger, MostOnAHex());
                    EXPECT_EQ(BuildPoints[0], 0) << name;
                    EXPECT_EQ(BuildPoints[1], 0) << name;
                    WritePicture("deploy_" + name + ".png");
                    ++pictures;
                }
    // Three maps, three kinds of water and sixteen mission pairs make 144 pictures; a new map case
    // has to be counted here too.
    EXPECT_EQ(pictures, 3 * 3 * 16);
    RecordProperty("most_units_on_one_hex", std::max(mostStacked, mostStackedLarger));
    // The spread leaves two a hex, and the corrections after it keep to that
    // where a hex has room. On the smallest map a swimmer still takes the
    // neighbour in direction 0 whatever it holds, and the line correction keeps
    // a unit on its row, where the six columns behind an attacker's line may
    // all hold two already.
    EXPECT_LE(mostStackedLarger, 2);
    EXPECT_LE(mostStacked, 4);
}

} // namespace
