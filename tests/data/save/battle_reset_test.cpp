// The one reset of the battle state: every registered table and variable,
// filled with a pattern, comes back to the bytes start-up left in it; the
// preferences outlive the battle reset and come back only in the reset of
// the whole process state. A reset that misses one table is caught by name.
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/shell/state_resets.h"

#include "game/data/flow/battle_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"

#include "tests/common/source_tree.h"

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
                             "FiringUnit", "PathHexes", "ControlMode", "UnitCount",
                             "gPbem", "SmokeDisplay", "UnitTypeCache", "WeaponCache", "gPref"})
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
    // The winter a player chose on the map generator holds for the rest of the run too.
    EXPECT_EQ(TablesNotReset(ResetAllStartUpState, false), (std::vector<std::string>{"gPref", "RunClimate"}));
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

namespace {

// Globals of the battle levels kept out of the tables, each for a reason.
const std::set<std::string> kResetByItsOwner = {
    // plain resets their owners register (state_resets.h Registrar)
    "ImpactQueue", "CombatEventFlag",
    "TargetDisplaced", "HexUnitCount", "RangeFromHex", "SideObjective", "MoveStepCount",
    "MapCursorHidden", "VisibleTargetList", "CurrentSide", "InScenarioEditor", "SideBroken", "AirMissionRunning",
    "ComputerPhaseView", "ImpactSound", "Playing", "gRecorderBuffer", "ShowFormationTags", "ShowMapLabels",
    "CurrentFormation", "ClickedUnit", "BombardMissionList", "SmokeMissionList", "ClusterMissionList",
    "CurrentUnit", "LastSelectedUnit", "CurrentUnitCanFire", "PickingPriorityHex", "PickingTargetHex",
    "TargetHexNeedsRange", "FormationMoveMode", "AreaFireAimFlag", "UndoMove", "UnitOrderList", "UnitOrderCount",
    "LeaveTurnMenuFlag", "MidTurnSaveFlag", "PlayerEndedGameFlag"};
const std::set<std::string> kNotBattleSide = {
    "gSettings",                 // the settings file, read at start-up
    "ObFileImage", "gObFileNumber", "gLedgerTable",  // file images, valid whatever battle runs
    "SaveChunkRegistry",         // the save container's own description
    "gBattleSteps",              // the battle driver's step hooks, routines and no state
    "LastGeneratorOptions", "RiverWidthChoice", "RandomRiverCourse",  // the player's map choices
    "EncyclopaediaSortType", "EncyclopaediaDateFilter",               // the player's list choices
    // a campaign's state between its battles, which a battle's load keeps
    "gUserCampaign", "gSecondCoreMerge", "SetupPlayerNations", "SpecialBattleReminder"};

// The names the headers of the battle levels declare `extern`, but for
// constants and display or step hooks (function pointers).
std::vector<std::string> DeclaredGlobals(const std::map<std::string, std::string>& files)
{
    std::vector<std::string> names;
    for (const auto& [path, text] : files) {
        if (path.size() < 2 || path.compare(path.size() - 2, 2, ".h") != 0) continue;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("extern ", 0) != 0 || line.rfind("extern const", 0) == 0) continue;
            if (line.find("(*") != std::string::npos) continue;
            line = line.substr(0, line.find(';'));
            std::istringstream parts(line);
            for (std::string part; std::getline(parts, part, ',');) {
                part = part.substr(0, part.find('['));
                while (!part.empty() && part.back() == ' ') part.pop_back();
                const auto start = part.find_last_of(" *&");
                names.push_back(start == std::string::npos ? part : part.substr(start + 1));
            }
        }
    }
    return names;
}

std::vector<std::string> Unregistered(const std::map<std::string, std::string>& files)
{
    std::set<std::string> known(kResetByItsOwner.begin(), kResetByItsOwner.end());
    known.insert(kNotBattleSide.begin(), kNotBattleSide.end());
    for (const TableEntry& t : battle_reset::Tables()) known.insert(t.Name);
    // The saved blocks go by their chunk names; their variables by these.
    for (const char* saved : {"gUnit", "gLeader", "gForm", "gLoc", "gBlock", "gEdge", "gLosList", "gTerrain", "gRiver",
                              "gRoad", "gPaved", "gField", "gSmoke", "gTerId", "gMine", "gWire", "gDragon", "gMineDetect",
                              "gMapText", "MapWidth", "MapHeight", "ScenarioState", "gEmail", "gAllowed", "gSpent",
                              "gCompDeploy", "gCompBuy", "gPri", "CampaignBattle", "gWideRiver", "gPbemBlock", "gPBEMMode"})
        known.insert(saved);
    std::vector<std::string> missing;
    for (const std::string& name : DeclaredGlobals(files))
        if (!known.count(name)) missing.push_back(name);
    return missing;
}

TEST(BattleReset, EveryGlobalOfTheBattleLevelsIsRegisteredOrKeptOutForAReason)
{
    EXPECT_EQ(Unregistered(ReadSources({"game/data", "game/rules", "game/screens"})), std::vector<std::string>{});
}

TEST(BattleReset, APlantedGlobalWithoutARegistrationIsNamed)
{
    const std::map<std::string, std::string> planted = {
        {"game/rules/x/planted.h", "#pragma once\nextern std::uint8_t PlantedFlag;  // a flag\n"
                                   "extern std::int16_t PlantedX, PlantedY[4];\nextern const int kConstant;\n"
                                   "extern void (*PlantedHook)(int);\nextern std::uint8_t SideBroken[2];\n"}};
    EXPECT_EQ(Unregistered(planted), (std::vector<std::string>{"PlantedFlag", "PlantedX", "PlantedY"}));
}

} // namespace
