/*
 * Decides where units may stand during set-up and carries out a few set-up orders on them.
 * ComputeDeploymentLine takes an offset such as DeploymentLineOffset returns, and the two
 * placement tests take the resulting column as their line. The tests only read the shared unit and
 * map tables, while the shading, facing, fire range and formation functions write to them. Unit
 * numbers are checked before they index a table.
 */
#include "game/rules/battle/deployment_rules.h"

#include "game/core/hex/hexgeom.h"

#include "game/data/battle/deployment_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/map/hex_queries.h"
#include "game/rules/map/terrain_flags.h"

namespace {
constexpr int kUserCampaign = 3;
constexpr std::uint32_t kBuildings = Terrain::StoneBuilding | Terrain::WoodBuilding;
constexpr std::uint32_t kBridges = Terrain::WoodBridge | Terrain::StoneBridge;

} // namespace

std::int16_t DeploymentLineOffset(std::int16_t side)
{
    if (side < 0 || side > 1 || ScenarioState.Mission[side] > 1) return 0;
    // The half width is a whole number before the multiplication: a width of 75 gives 37, then
    // 14.8, so the offset is 14.
    return static_cast<std::int16_t>(static_cast<double>(MapWidth / 2) * 0.4);
}

std::int16_t ComputeDeploymentLine(std::int16_t side, std::uint8_t homeEdge, std::int16_t offset)
{
    const auto centre = static_cast<std::int16_t>(MapWidth / 2);
    // With a width of 100 and an offset of 20 the line is column 30 for home edge 0 and column 70
    // otherwise.
    std::int16_t line = homeEdge == 0 ? static_cast<std::int16_t>(centre - offset)
                                      : static_cast<std::int16_t>(centre + offset);
    // A user campaign's line replaces the computed one outright, offset included; 0 means the side
    // has no line of its own.
    if (gCampNum == kUserCampaign && UserCampaignDeploymentLine(side) != 0) line = UserCampaignDeploymentLine(side);
    return line;
}

void MarkDeploymentLine(std::int16_t column)
{
    if (column < 0 || column >= kMapColumns) return;
    for (int y = 0; y < MapHeight && y < kMapRows; ++y) gBlock[HexIndex(column, y)].Shading = 1;
}

bool FormationDeployAllowed(std::int16_t x, std::uint8_t homeEdge, std::int16_t line)
{
    if (InScenarioEditor) return true;
    return homeEdge == 0 ? x <= line - 1 : x >= line + 1;
}

bool MayPlaceUnitAt(std::int16_t unit, std::int16_t x, std::int16_t y, std::uint8_t homeEdge, std::int16_t line)
{
    if (!IsBattleUnit(unit) || !IsOnMap(x, y)) return false;
    const UnitRecord& u = gUnit[unit];
    if (u.OffMap != 0 || u.Status >= StatusAbandoned) return false;
    const auto flags = static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags);
    if ((flags & kBuildings) && UnitClassMoveType[u.UnitClass] > 0) return false;
    // The editor is let through only here, so the map, status and building checks above bind it
    // too.
    if (InScenarioEditor) return true;
    const auto centre = static_cast<std::int16_t>(MapWidth / 2);
    // Demolition units may stand on the centre column itself, while the general rule below stops
    // one column short of the line.
    if (u.UnitClass == kDemolitionClass && (homeEdge == 0 ? x <= centre : x >= centre)) return true;
    return homeEdge == 0 ? x < line : x > line;
}

bool WaterRefusesPlacement(std::int16_t unit, std::int16_t x, std::int16_t y, bool amphibiousAttacker)
{
    if (!IsBattleUnit(unit) || !IsOnMap(x, y) || amphibiousAttacker) return false;
    const int i = HexIndex(x, y);
    // The terrain code alone is not enough, since a bridged hex can still carry the water code.
    if (gTerId[i] != TerrainCodes::Water || (static_cast<std::uint32_t>(gBlock[i].TerrainFlags) & kBridges)) return false;
    const UnitRecord& u = gUnit[unit];
    if (UnitClassMoveType[u.UnitClass] > 3 || u.SwimSpeed != 0) return false;
    return IsInsideMapBorder(x, y);
}

std::int16_t GameLengthFromInput(std::int16_t typed)
{
    if (typed < 0) return -1;
    // Typing 0 gives 1 and typing 120 gives 90.
    return typed == 0 ? std::int16_t{1} : typed > 90 ? std::int16_t{90} : typed;
}

std::int16_t VisibilityFromInput(std::int16_t typed)
{
    if (typed < 0) return -1;
    // Unlike the game length, a typed 0 stays 0.
    return typed > 90 ? std::int16_t{90} : typed;
}

void FaceUnitTowards(std::int16_t unit, std::int16_t x, std::int16_t y)
{
    if (!IsBattleUnit(unit)) return;
    MapObjectRecord& o = gLoc[unit];
    const std::int16_t direction = HexDirection(o.X, o.Y, x, y);
    o.HullFacing = direction;
    // The infantry exception covers only the map object's turret direction; the unit record's
    // turret bearing below is set for every class.
    if (UnitClassKind[gUnit[unit].UnitClass] != KindInfantry) o.TurretFacing = direction;
    const std::int16_t bearing = BearingBetweenHexes(o.X, o.Y, x, y);
    gUnit[unit].HullFacing = bearing;
    gUnit[unit].TurretFacing = bearing;
}

void SpreadFireRangeToFormation(std::int16_t unit, std::int16_t side)
{
    if (!IsBattleUnit(unit)) return;
    const UnitRecord& from = gUnit[unit];
    // Slot 0 is a unit like any other: the formation's first unit takes the range too.
    for (int n = 0; n < UnitCount && n < kMaxUnits; ++n) {
        UnitRecord& u = gUnit[n];
        // The side comes from the argument but the formation from the unit, and the unit itself
        // just gets its own range back.
        if (u.InUse && u.Side == side && u.Formation == from.Formation) u.OpFireRange = from.OpFireRange;
    }
}

NewHqResult AssignToFormationOf(std::int16_t unit, std::int16_t picked, std::int16_t viewSide)
{
    // Slot 0 is a unit like any other: only a negative number picks nothing.
    if (!IsBattleUnit(unit) || !IsBattleUnit(picked) || picked == unit) return NewHqResult::NotAnHq;
    UnitRecord& u = gUnit[unit];
    const UnitRecord& p = gUnit[picked];
    if (!p.InUse || p.Side != viewSide || p.Formation == u.Formation) return NewHqResult::NotAnHq;
    int members = 0;
    // The unit is not counted, because its formation was found to differ. Slots count from 0, so
    // joining four members gives slot 4.
    for (int n = 0; n < UnitCount && n < kMaxUnits; ++n)
        if (gUnit[n].InUse && gUnit[n].Side == u.Side && gUnit[n].Formation == p.Formation) ++members;
    // This refusal comes before the first write, so the unit keeps its formation and slot.
    if (u.CoreUnit && !p.CoreUnit) return NewHqResult::CoreToSupport;
    u.FormationSlot = static_cast<std::uint8_t>(members);
    u.Formation = p.Formation;
    return NewHqResult::Assigned;
}

const char* EmailSaveReportFormat(bool written)
{
    // Both texts take exactly one int, the slot, so the caller can pass the same argument either
    // way.
    return written ? "PBEM Game saved to slot %d\n" : "PBEM Game NOT saved to slot %d - the file could not be written\n";
}
