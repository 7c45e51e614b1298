// Numbers from a scenario file that point outside their tables: every
// window's fill and every tool reads them without reaching past a table
// (run under AddressSanitizer in CI), and shows them as problems.
#include <cstring>

#include "game/data/save/save_file.h"

#include "tools/scenutil/model/change_unit.h"
#include "tools/scenutil/model/formations.h"
#include "tools/scenutil/model/session.h"
#include "tools/scenutil/model/unit_tools.h"

#include "tests/common/hostile_save.h"

#include "scenutil_fixture.h"

using namespace scenutil;

namespace {

class HostileIndexes : public ScenutilTest {};

void Spoil()
{
    for (int u = 0; u < kUnitSlots; ++u) {
        UnitRecord& r = gUnit[u];
        if (!r.InUse) continue;
        r.Formation = static_cast<std::int16_t>(u % 2 ? -1 : 30000);
        r.LeaderLink = static_cast<std::int16_t>(u % 2 ? -32768 : 32767);
        r.ObIndex = static_cast<std::int16_t>(u % 3 ? -1 : 1000);
        r.ObNumber = static_cast<std::uint8_t>(u % 4 ? 255 : 12);
        r.UnitClass = 255;
        for (int j = 0; j < 4; ++j) r.WeaponSlot[j] = static_cast<std::int16_t>(j % 2 ? 32767 : 500);
        r.Ammo[0][0] = 9;
        gLeader[u].Active = 1;
        gLeader[u].Nation = 255;
        gLeader[u].Rank = 200;
        std::memset(gLeader[u].Name, 'L', sizeof gLeader[u].Name);  // no terminator
        std::memset(r.Name, 'N', sizeof r.Name);
    }
    for (FormationRecord& f : gForm) {
        f.InUse = 1;
        f.CommandUnit = 30000;
        f.HqUnit = -30000;
        f.Designation = 32767;
        f.Level = 200;
        std::memset(f.Name, 'F', sizeof f.Name);
    }
}

void EveryToolReads(Session& s)
{
    s.Grid().FillReportGrid();
    for (int f = -1; f <= kFormationSlots; ++f) {
        if (f >= 0 && f < kFormationSlots) {
            EXPECT_FALSE(FormationListEntry(f).empty());
        }
        SubUnits(f);
        ShowFormationDetails(f);
    }
    CellGrid leaders(kLeaderRows, kLeaderColumns);
    FillLeaderGrid(leaders);
    EXPECT_FALSE(SaveLeaderGrid(leaders));
    for (int p = 0; p < 2; ++p) {
        ChangeUnitState st;
        st.player = p;
        FillUnitList(st, s.Grid());
        FillTargetTypes(st);
        TargetTypeLabels(st, 0);
    }
    for (int u = 0; u < kUnitSlots; ++u) UnitLabels(u);
    ProblemUnitLines("x", s.Grid());
    SearchIcons(0);
    IconReplaceChoice c;
    ReplaceIcons(c, s.Grid());
    EXPECT_FALSE(s.Grid().StoreGrid());
}

TEST_F(HostileIndexes, InMemory)
{
    Session s;
    ASSERT_TRUE(s.LoadAndFill(1));
    Spoil();
    ScenarioState.Nation[0] = 250;  // the loader refuses these in a file
    ScenarioState.Nation[1] = 99;
    EveryToolReads(s);
    EXPECT_TRUE(s.Grid().Problem());
    for (int u = 0; u < kUnitSlots; ++u)
        if (gUnit[u].InUse) {
            EXPECT_NE(s.Grid().Cells().At(u + 1, ColProblem), "No") << u;
        }
}

TEST_F(HostileIndexes, ThroughAFile)
{
    Session s;
    ASSERT_TRUE(s.LoadAndFill(1));
    Spoil();
    ASSERT_TRUE(WriteUncheckedSave(SaveTypeScenario, 40));
    Session again;
    // The game's loader may refuse such a file; then nothing is loaded, the
    // tables keep the spoiled values, and the tools still read them without harm.
    if (!again.LoadAndFill(40)) {
        EXPECT_EQ(again.LoadedSlot(), -1);
        EXPECT_FALSE(SaveFileError().empty());
    }
    EveryToolReads(again);
}

} // namespace
