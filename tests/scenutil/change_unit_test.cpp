// Change Unit Data, the problem list, the check of every slot, and a whole
// repair: load, convert, save, load again.
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "formats/ob_layout.h"

#include "game/core/numbers/random.h"

#include "game/data/ob/ob_image.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/save/save_file.h"

#include "game/rules/units/unit_costs.h"

#include "tools/scenutil/model/change_unit.h"
#include "tools/scenutil/model/session.h"
#include "tools/scenutil/model/slot_files.h"

#include "scenutil_fixture.h"

using namespace scenutil;

namespace {

// The helpers read the global tables that a Session load fills, so their answers hold for the
// scenario loaded last and change with the next load or conversion.
class ChangeUnitTest : public ScenutilTest {
protected:
    // The bytes of every chunk of the scenario file, by chunk name.
    static std::map<std::string, std::vector<std::uint8_t>> Chunks()
    {
        std::map<std::string, std::vector<std::uint8_t>> out;
        for (const SaveChunkEntry& e : SaveChunkRegistry) {
            // An entry counts if its id is positive and on the default chunk list; registry blocks
            // outside that list stay out of the comparison.
            if (e.Id <= 0 || !ChunkListHas(e.Id, DefaultChunkList())) continue;
            const auto size = ChunkSize(e);
            const auto* bytes = static_cast<const std::uint8_t*>(e.Block);
            // The bytes are copied out of the live block, so a map taken before a repair stays as
            // it was while later steps write over the same memory. A chunk of size zero still gets
            // an entry, with no bytes.
            out[e.Name] = size > 0 ? std::vector<std::uint8_t>(bytes, bytes + size) : std::vector<std::uint8_t>{};
        }
        return out;
    }
    static int UnitNamed(const char* name, int nth = 0)
    {
        // nth counts down after the in-use and name checks have passed, so nth = 1 skips the first
        // unit of that name and gives the second. With no such unit the result is -1.
        for (int u = 0; u < kUnitSlots; ++u)
            if (gUnit[u].InUse && std::strcmp(gUnit[u].Name, name) == 0 && nth-- == 0) return u;
        return -1;
    }
    // Gives a position in the target list, not an OB entry number, so the list must have been
    // filled for the same state. The names come from the OB file of the side's nation, which is
    // loaded before the search.
    static int TargetPosition(const ChangeUnitState& s, const char* name)
    {
        LoadObFile(ScenarioState.Nation[s.player]);
        // rfind from position 0 tests the beginning of the name, so the first type that starts
        // with the given text wins, even if its full name is longer.
        for (std::size_t i = 0; i < s.targetTypeIndexMap.size(); ++i)
            if (ObName(ob::kUnitName, s.targetTypeIndexMap[i]).rfind(name, 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

// The arguments are first and last year, first and last month, then the scenario's month and year.
// For June 85 a type that starts in 7/85 is not there yet, but one that starts in 6/85 is: the end
// months count as inside.
TEST_F(ChangeUnitTest, TypeAvailabilityByDate)
{
    EXPECT_TRUE(TypeAvailable(80, 90, 1, 12, 6, 85));
    EXPECT_FALSE(TypeAvailable(85, 90, 7, 12, 6, 85));  // first year, first month after the scenario's
    EXPECT_TRUE(TypeAvailable(85, 90, 6, 12, 6, 85));
    EXPECT_FALSE(TypeAvailable(80, 85, 1, 5, 6, 85));   // last year, last month before
    EXPECT_TRUE(TypeAvailable(80, 85, 1, 6, 6, 85));
    EXPECT_FALSE(TypeAvailable(86, 90, 1, 12, 6, 85));
    EXPECT_FALSE(TypeAvailable(70, 84, 1, 12, 6, 85));
}

TEST_F(ChangeUnitTest, TargetTypesAreTheNationsTypesOfTheDateByClassThenEntry)
{
    Session s;
    ASSERT_TRUE(s.LoadAndFill(1));
    ChangeUnitState st;
    const auto names = FillTargetTypes(st);
    ASSERT_FALSE(names.empty());
    ASSERT_EQ(names.size(), st.targetTypeIndexMap.size());
    LoadObFile(12);
    // Starting from -1 lets the first type pass. The order is strict, so a type listed twice would
    // fail as well as one out of place.
    int lastClass = -1, lastEntry = -1;
    for (std::uint16_t j : st.targetTypeIndexMap) {
        const int c = ObByte(ob::kUnitClass, j);
        EXPECT_TRUE(c > lastClass || (c == lastClass && j > lastEntry));
        EXPECT_EQ(ObByte(ob::kUnitNation, j), 12);
        EXPECT_TRUE(TypeAvailable(ObByte(ob::kUnitFirstYear, j), ObByte(ob::kUnitLastYear, j), ObByte(ob::kUnitFirstMonth, j),
                                  ObByte(ob::kUnitLastMonth, j), 9, 86));
        lastClass = c;
        lastEntry = j;
    }
    ScenarioState.Year = 10;  // no type of 1910
    EXPECT_TRUE(FillTargetTypes(st).empty());
    EXPECT_FALSE(TargetTypeLabels(st, 0));
}

TEST_F(ChangeUnitTest, UnitListAndProblemFilters)
{
    Session s;
    ASSERT_TRUE(s.LoadAndFill(0));  // no problems
    ChangeUnitState st;
    st.onlyProblemUnits = true;
    auto units = FillUnitList(st, s.Grid());
    // The filter keeps the row of a unit it leaves out and puts a placeholder in it, so the row
    // number is still the unit number: row 9 is an enemy unit, row 999 an unused slot.
    EXPECT_EQ(units[0], "000 -Non Problem Unit-");
    EXPECT_EQ(units[9], "009 -Enemy Unit-");
    EXPECT_EQ(units[999], "999 ---");
    st.onlyProblemClasses = true;
    EXPECT_TRUE(FillTargetTypes(st).empty());
    st.onlyProblemUnits = st.onlyProblemClasses = false;
    units = FillUnitList(st, s.Grid());
    EXPECT_EQ(units[0].substr(0, 18), "000 - A0 - M60A1 -");
}

TEST_F(ChangeUnitTest, OkWithoutATargetChangesNothing)
{
    Session s;
    ASSERT_TRUE(s.LoadAndFill(0));
    ChangeUnitState st;
    std::vector<bool> checked(kUnitSlots, true);
    const UnitRecord before = gUnit[0];
    // Position 0 is refused because the list is empty; below, the list is filled and -1 is refused
    // because no row is chosen.
    EXPECT_FALSE(ConvertCheckedUnits(st, 0, checked));  // no list filled
    FillTargetTypes(st);
    EXPECT_FALSE(ConvertCheckedUnits(st, -1, checked));
    EXPECT_EQ(std::memcmp(&before, &gUnit[0], sizeof before), 0);
    EXPECT_TRUE(checked[0]);
}

TEST_F(ChangeUnitTest, ConvertKeepsRatingsAndChargesEachTime)
{
    Session s;
    ASSERT_TRUE(s.LoadAndFill(0));
    const int u = 4;  // a Bradley squad of side 0
    gUnit[u].Experience = 91;
    gUnit[u].Morale = 62;
    // Damage must start above zero, or the check that a conversion clears it would prove nothing.
    gUnit[u].Damage = 3;
    ChangeUnitState st;
    FillTargetTypes(st);
    const int target = TargetPosition(st, "Mech Inf Sqd");
    ASSERT_GE(target, 0);
    const int formation = gUnit[u].Formation;
    const int leader = gUnit[u].LeaderLink;
    gSpent = 10;
    gMoney = 1000;
    ConvertUnit(u, st, target);
    const std::uint16_t price =
        UnitPurchaseCost(static_cast<std::uint16_t>(ObInt16(ob::kUnitCost, st.targetTypeIndexMap[static_cast<std::size_t>(target)])), 0, 0, 0);
    EXPECT_STREQ(gUnit[u].Name, "Mech Inf Sqd");
    EXPECT_EQ(+gUnit[u].Experience, 91);
    EXPECT_EQ(+gUnit[u].Morale, 62);
    EXPECT_EQ(+gUnit[u].Damage, 0);
    EXPECT_EQ(+gUnit[u].Cost, price);
    EXPECT_EQ(+gUnit[u].Formation, formation);
    EXPECT_EQ(+gUnit[u].LeaderLink, leader);
    EXPECT_EQ(gSpent, 10 + price);
    EXPECT_EQ(gMoney, 1000 - price);
    st.keepNames = true;
    std::snprintf(gUnit[u].Name, sizeof gUnit[u].Name, "Old Name");
    // The second conversion is to the same type and is charged in full again, with nothing given
    // back: from 10 spent, two conversions give 10 + 2 * price.
    ConvertUnit(u, st, target);
    EXPECT_STREQ(gUnit[u].Name, "Old Name");
    EXPECT_EQ(gSpent, 10 + 2 * price);
}

TEST_F(ChangeUnitTest, ProblemListLines)
{
    Session s;
    ASSERT_TRUE(s.LoadAndFill(1));
    const auto lines = ProblemUnitLines("Hunfeld", s.Grid());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Hunfeld");
    EXPECT_EQ(lines[1], "===========================");
    EXPECT_EQ(lines[2], "");
    // The expected line start pads the number to three digits for slots below 100: 9 gives 009 and
    // 12 gives 012. If no T-72B is in use, the -1 matches no line and found stays false.
    const int t72 = UnitNamed("T-72B");
    bool found = false;
    for (const std::string& l : lines)
        if (l.rfind((t72 < 10 ? "00" : "0") + std::to_string(t72) + " - T-72B - OOB 11 ", 0) == 0) {
            found = true;
            EXPECT_NE(l.find("(OOB Index "), std::string::npos);
            EXPECT_NE(l.find(" <Slot 1 bad HEAT Ammo>"), std::string::npos) << l;
        }
    EXPECT_TRUE(found);
    EXPECT_NE(lines[3].find("[Weapon slot 4 = "), std::string::npos) << lines[3];
}

TEST_F(ChangeUnitTest, CheckAllListsProblemSlotsAndFilesThatDoNotLoad)
{
    std::ofstream("scenarios/qdscn017.dat", std::ios::binary) << "not a save";
    Session s;
    const auto lines = CheckAllScenarios(s);
    EXPECT_EQ(lines.front(), "Start Run");
    EXPECT_EQ(lines.back(), "Run Complete");
    // Three lines at each end are cut off and the rest is compared as a whole, so a further
    // report, a missing one or a changed order fails the test.
    const std::vector<std::string> middle(lines.begin() + 3, lines.end() - 3);
    EXPECT_EQ(middle, (std::vector<std::string>{
                          "Problem Found in scenario 1  --- Hunfeld Crossroads: problem cases, 9/1986",
                          "Problem Found in scenario 2  --- 2 - UNUSED - ",
                          "Scenario file does not load: 17  --- 17 - UNUSED - ",
                      }));
    EXPECT_EQ(s.LoadedSlot(), 0);
}

// The whole repair of each problem the starter scenario holds, as a
// designer does it: load, convert the problem units, save, load again.
TEST_F(ChangeUnitTest, HeadlessRepairOfTheStarterScenarios)
{
    for (int slot : {0, 1, 2}) {
        Session s;
        // The load repaints the map border with random pictures: the same seed
        // before both loads keeps them the same.
        SeedRandom(7);
        ASSERT_TRUE(s.LoadAndFill(slot)) << slot;
        const auto chunksBefore = Chunks();
        const ScenarioRecord stateBefore = ScenarioState;
        for (int player = 0; player < 2; ++player) {
            ChangeUnitState st;
            st.player = player;
            st.keepNames = true;
            st.onlyProblemUnits = true;
            const auto units = FillUnitList(st, s.Grid());
            FillTargetTypes(st);
            std::vector<bool> checked(kUnitSlots, false);
            std::vector<int> chosen;
            // Row u + 1 of the cells belongs to unit u. A cell with anything but "no" counts as a
            // problem here.
            for (int u = 0; u < kUnitSlots; ++u)
                if (gUnit[u].InUse && gUnit[u].Side == player && Lower(s.Grid().Cells().At(u + 1, ColProblem)) != "no") {
                    checked[static_cast<std::size_t>(u)] = true;
                    chosen.push_back(u);
                }
            // A side without problem units is left alone. Slot 0 has none, so for it the test
            // checks a plain load, save and load.
            if (chosen.empty()) continue;
            // The type the first problem unit should have been: the first of its class on offer.
            const char* replacement = player == 0 ? "M1A1 Abrams" : "T-72B";
            st.onlyProblemClasses = false;
            FillTargetTypes(st);
            const int target = TargetPosition(st, replacement);
            ASSERT_GE(target, 0);
            ASSERT_TRUE(ConvertCheckedUnits(st, target, checked));
            // The conversion is not given the grid, so the cells still describe the old units
            // until they are filled again from the records.
            s.Grid().FillReportGrid();
        }
        // The OB number past the nations is repaired by the save itself.
        ASSERT_EQ(s.Save(SlotTitle(slot) == std::to_string(slot) + kUnusedMark ? "Untitled Ridge" : SlotTitle(slot)),
                  std::nullopt);
        SeedRandom(7);
        ASSERT_TRUE(s.LoadAndFill(slot));
        EXPECT_FALSE(s.Grid().Problem()) << "slot " << slot;
        for (int u = 0; u < kUnitSlots; ++u)
            EXPECT_EQ(Lower(s.Grid().Cells().At(u + 1, ColProblem)).find("yes"), std::string::npos) << slot << " " << u;
        // What the repair changed: the units with their map pictures, the
        // purchase counters and, once, the scenario mark and a leader nation
        // past the table; nothing else, and every object stands where it stood.
        const auto chunksAfter = Chunks();
        for (const auto& [name, bytes] : chunksBefore) {
            if (name == "gUnit" || name == "gSpent" || name == "gMoney" || name == "gScenario" || name == "gLeader") continue;
            if (name == "gLoc") {
                ASSERT_EQ(chunksAfter.at(name).size(), bytes.size());
                // The records are copied out of the byte vector before their fields are read,
                // which avoids misaligned access. Only the position is compared, because the
                // pictures of converted units may differ.
                for (std::size_t i = 0; i + sizeof(MapObjectRecord) <= bytes.size(); i += sizeof(MapObjectRecord)) {
                    MapObjectRecord a{}, b{};
                    std::memcpy(&a, bytes.data() + i, sizeof a);
                    std::memcpy(&b, chunksAfter.at(name).data() + i, sizeof b);
                    EXPECT_TRUE(a.X == b.X && a.Y == b.Y) << "slot " << slot << " object " << i / sizeof a;
                }
                continue;
            }
            EXPECT_TRUE(chunksAfter.at(name) == bytes) << "slot " << slot << " chunk " << name;
        }
        // gScenario was left out of the byte comparison above, so the parts of it that must
        // survive are checked here one by one.
        EXPECT_EQ(std::memcmp(&stateBefore.VictoryHexTable, &ScenarioState.VictoryHexTable, sizeof stateBefore.VictoryHexTable), 0);
        EXPECT_EQ(+ScenarioState.GameLength, stateBefore.GameLength);
        EXPECT_EQ(+ScenarioState.ScenarioLoaded, 1);
    }
    EXPECT_EQ(SlotTitle(2), "Untitled Ridge");
}

} // namespace
