#include "game/rules/setup/battle_score.h"

#include <cstring>

#include "game/data/display/phase_screens.h"
#include "game/data/flow/battle_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/settings.h"

#include "game/rules/combat/destruction.h"

namespace {

constexpr int kAircraftLosses = 8, kAirTransportLosses = 9;
constexpr std::uint16_t kMostMen = 0xFFFF;

// The loss counters of ScenarioState: side 0's and side 1's running totals
// (+279, +319), this battle's men (+359, +363), this battle's units (+367, +407).
constexpr int kTotals = 0, kBattleMen = 20, kBattleUnits = 22;

ScenarioRecord& S() { return ScenarioState; }

// Where a side's counters stand in LossCounters. The record is packed, so the
// counters are read and written in place, never through a reference.
int BattleUnitsIndex(int side, int category) { return kBattleUnits + (side == 1 ? kLossCategories : 0) + category % kLossCategories; }
int TotalUnitsIndex(int side, int category) { return kTotals + (side == 1 ? kLossCategories : 0) + category % kLossCategories; }
int BattleMenIndex(int side) { return kBattleMen + (side == 1 ? 1 : 0); }

void ClearBattleResults()
{
    S().LossCounters[kBattleMen] = S().LossCounters[kBattleMen + 1] = 0;
    for (int side = 0; side < 2; ++side)
        for (int c = 0; c < kLossCategories; ++c) S().LossCounters[BattleUnitsIndex(side, c)] = 0;
    S().ScoreValues[0] = S().ScoreValues[1] = 0;
}

// Victory points are kept unsigned in their 32-bit field.
void AddPoints(int side, std::uint32_t points)
{
    const auto now = static_cast<std::uint32_t>(S().ScoreValues[side]);
    S().ScoreValues[side] = static_cast<std::int32_t>(now + points);
}

void ScoreVictoryHexes()
{
    const VictoryHexTableRecord& t = S().VictoryHexTable;
    for (int i = 0; i < kVictoryHexes; ++i)
        if (t.Owner[i] <= 1) AddPoints(t.Owner[i], t.Value[i]);
}

// Abandoned vehicles of the side that does not lead are lost; damage counts
// at most what the unit cost.
void SettleUnits(int leading)
{
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse) continue;
        if (u.Damage > u.Cost) u.Damage = u.Cost;
        if (u.Status == StatusAbandoned && gLoc[i].Side != leading) DestroyUnit(static_cast<std::int16_t>(i), true, -1);
    }
}

// A crewed vehicle left standing beyond the map's edge is not counted.
bool LeftOut(int i)
{
    const UnitRecord& u = gUnit[i];
    return u.Equipment != 0 && u.IsAircraft == 0 && u.OffMap == 0 && u.Carrier < 0 && gLoc[i].X >= MapWidth;
}

void AddMenLost(int side, int men)
{
    S().LossCounters[BattleMenIndex(side)] += men;
    // The campaign total is 16 bits: it stops at its top instead of wrapping.
    const int total = MenLostTotal(side) + men;
    S().MenLostTotal[side] = static_cast<std::int16_t>(total > kMostMen ? kMostMen : total);
}

void TallyUnit(int i)
{
    const UnitRecord& u = gUnit[i];
    const int side = gLoc[i].Side;
    if (side != 0 && side != 1) return;
    if (u.UnitClass != kCrewClass && u.TypeSlot >= 0) {
        int men = u.MenLost;
        if (IsUnitSlot(u.CrewLink)) men += gUnit[u.CrewLink].MenLost;
        AddMenLost(side, men);
    }
    const int category = LossCategoryOfClass(u.UnitClass);
    if (u.Status == StatusDestroyed || u.Status == StatusDestroyedBurning) {
        AddPoints(1 - side, u.Cost);
        ++S().LossCounters[BattleUnitsIndex(side, category)];
        ++S().LossCounters[TotalUnitsIndex(side, category)];
    } else if (u.Damage > 0) {
        AddPoints(1 - side, u.Damage);
    }
}

constexpr std::uint8_t kEmailCampaignKind = 5;

void ApplyForcedResult()
{
    static constexpr std::uint32_t kForced[5][2] = {{2000, 0}, {2000, 500}, {0, 2000}, {500, 2000}, {1000, 1000}};
    // An e-mail campaign's forced result was made on the other player's
    // machine and came in its save: this machine's debug setting does not drop it.
    const bool handedOver = gCampNum == kEmailCampaignKind;
    if ((!gSettings.FLAGCheatOn && !handedOver) || ForcedBattleResult < 1 || ForcedBattleResult > 5) return;
    S().ScoreValues[0] = static_cast<std::int32_t>(kForced[ForcedBattleResult - 1][0]);
    S().ScoreValues[1] = static_cast<std::int32_t>(kForced[ForcedBattleResult - 1][1]);
    ForcedBattleResult = 0;
}

} // namespace

int LossCategoryOfClass(std::uint8_t unitClass)
{
    if (StrikeAircraftClasses(unitClass)) return kAircraftLosses;
    if (UnitClassMoveType[unitClass] == kAircraftMoveType) return kAirTransportLosses;
    return UnitClassKind[unitClass] < kLossCategories ? UnitClassKind[unitClass] : 0;
}

std::int32_t UnitsLostThisBattle(int side, int category) { return S().LossCounters[BattleUnitsIndex(side, category)]; }

std::int32_t UnitsLostTotal(int side, int category) { return S().LossCounters[TotalUnitsIndex(side, category)]; }

std::int32_t MenLostThisBattle(int side) { return S().LossCounters[BattleMenIndex(side)]; }

std::uint16_t MenLostTotal(int side) { return static_cast<std::uint16_t>(S().MenLostTotal[side == 1 ? 1 : 0]); }

std::uint32_t VictoryPoints(int side) { return static_cast<std::uint32_t>(S().ScoreValues[side == 1 ? 1 : 0]); }

std::int16_t ResultLevel(int side) { return S().LastResult[side == 1 ? 1 : 0]; }

void WorkOutResultLevels()
{
    const double s0 = VictoryPoints(0), s1 = VictoryPoints(1);
    std::int16_t level = 0;
    if (s0 > 7.99 * s1) level = 2;
    else if (2 * s1 < s0) level = 1;
    else if (8 * s0 < s1) level = -2;
    else if (2 * s0 < s1) level = -1;
    S().LastResult[0] = level;
    S().LastResult[1] = static_cast<std::int16_t>(-level);
}

void ScoreBattle()
{
    if (GameExited) return;
    CurrentPhaseScreens().ClearPanels();
    ClearBattleResults();
    ScoreVictoryHexes();
    const int leading = VictoryPoints(0) > VictoryPoints(1) ? 0 : 1;
    SettleUnits(leading);
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i)
        if (gUnit[i].InUse && !LeftOut(i)) TallyUnit(i);
    ApplyForcedResult();
    CurrentPhaseScreens().BattleReport();
    CurrentPhaseScreens().ClearPanels();
}

