// The one reset of the battle state: every registered table and variable,
// filled with a pattern, comes back to the bytes start-up left in it; the
// preferences outlive the battle reset and come back only in the reset of
// the whole process state. A reset that misses one table is caught by name.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/core/shell/state_resets.h"
#include "game/data/flow/battle_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"

namespace {

using battle_reset::Kind;
using battle_reset::TableEntry;

// Every byte differs from the start byte, so no byte can pass by chance.
void Spoil(const TableEntry& t)
{
    auto* bytes = static_cast<unsigned char*>(t.Address);
    for (std::size_t k = 0; k < t.Size; ++k) bytes[k] = static_cast<unsigned char>(t.Start[k] ^ 0x5A);
}

bool HoldsStart(const TableEntry& t) { return std::memcmp(t.Address, t.Start.data(), t.Size) == 0; }

bool HoldsPattern(const TableEntry& t)
{
    const auto* bytes = static_cast<const unsigned char*>(t.Address);
    for (std::size_t k = 0; k < t.Size; ++k)
        if (bytes[k] != static_cast<unsigned char>(t.Start[k] ^ 0x5A)) return false;
    return true;
}

const TableEntry* Find(const std::string& name)
{
    for (const TableEntry& t : battle_reset::Tables())
        if (name == t.Name) return &t;
    return nullptr;
}

// Fills every registered table with the pattern, runs `reset`, and names the
// tables it did not put right: a table it covers must hold its start bytes,
// one that outlives it must still hold the pattern.
std::vector<std::string> TablesNotReset(const std::function<void()>& reset, bool coversOutliving)
{
    for (const TableEntry& t : battle_reset::Tables()) Spoil(t);
    reset();
    std::vector<std::string> wrong;
    for (const TableEntry& t : battle_reset::Tables()) {
        const bool covered = coversOutliving || t.WhatReset != Kind::Outlives;
        if (covered ? !HoldsStart(t) : !HoldsPattern(t)) wrong.emplace_back(t.Name);
    }
    ResetAllStartUpState();
    return wrong;
}

TEST(BattleReset, EveryRegisteredTableComesBackToItsStartBytes)
{
    ResetAllStartUpState();
    EXPECT_EQ(TablesNotReset(ResetAllStartUpState, true), std::vector<std::string>{});
    EXPECT_EQ(TablesNotReset(ResetAllBattleState, false), std::vector<std::string>{})
        << "the battle reset keeps the preferences as the player set them";
}

TEST(BattleReset, TheSavedBlocksTheRulesFlagsAndTheCachesAreRegistered)
{
    for (const char* name : {"gUnit", "gLoc", "gScenario", "gExtraBlock", "ViewingSide", "OrdersEnded",
                             "FiringUnit", "PathBudgetMap", "ControlMode", "UnitCount",
                             "PbemState", "SmokeDisplay", "UnitTypeCache", "WeaponCache", "gPref"})
        EXPECT_NE(Find(name), nullptr) << name;
    EXPECT_EQ(Find("gPref")->WhatReset, Kind::Outlives);
    EXPECT_EQ(Find("UnitTypeCache")->WhatReset, Kind::Empty);
    EXPECT_EQ(Find("gUnit")->WhatReset, Kind::StartUp);
}

// Planted faults: the check names the one table a reset leaves as it was.
TEST(BattleReset, AResetThatMissesOneTableIsCaughtByName)
{
    const auto missing = [](const char* name) {
        return [name] {
            ResetAllBattleState();
            Spoil(*Find(name));  // as if the table's reset had been taken out
        };
    };
    EXPECT_EQ(TablesNotReset(missing("SideColourGroup"), false), std::vector<std::string>{"SideColourGroup"});
    EXPECT_EQ(TablesNotReset(missing("gUnit"), false), std::vector<std::string>{"gUnit"});
    // The battle reset must not undo the player's preferences either.
    EXPECT_EQ(TablesNotReset(ResetAllStartUpState, false), std::vector<std::string>{"gPref"});
}

// The start bytes are what start-up leaves: taken again, a value start-up
// wrote is what the reset puts back, and a cache still comes back empty.
TEST(BattleReset, TheResetPutsBackWhatStartUpLeft)
{
    ResetAllStartUpState();
    const TableEntry& unitCache = *Find("UnitTypeCache");
    ScenarioState.Nation[0] = 12;
    gPref[0] = 3;
    std::memset(unitCache.Address, 1, 8);
    battle_reset::TakeStartUpValues();

    ScenarioState.Nation[0] = 44;
    gPref[0] = 4;
    SideColourGroup[1] = 3;
    ResetAllBattleState();
    EXPECT_EQ(+ScenarioState.Nation[0], 12);
    EXPECT_EQ(+SideColourGroup[1], 0);
    EXPECT_EQ(gPref[0], 4) << "changed at the menu: kept";
    EXPECT_EQ(*static_cast<unsigned char*>(unitCache.Address), 0) << "the caches start empty";
    ResetAllStartUpState();
    EXPECT_EQ(gPref[0], 3);

    // Back to the program's own start values for the cases after this one.
    ScenarioState.Nation[0] = 0;
    gPref[0] = 0;
    battle_reset::TakeStartUpValues();
    ResetAllStartUpState();
}

} // namespace
