/*
 * Digs in a side's units before the first turn and marks the result on the map. EntrenchAllUnits
 * first wipes the dug-in flags under the side's existing markers, then tests each unit with
 * CannotDigIn and hands those that pass to DigIn. DigIn sets the unit's state, places its marker
 * object and flags the hex. Unit and marker are tied by number alone, so running it again moves
 * the same markers instead of adding new ones.
 */
#include "game/rules/battle/entrenchment.h"

#include "game/core/numbers/random.h"

#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/terrain_code_names.h"

#include "game/rules/map/terrain_flags.h"

namespace {

// The marker of unit n is object 2221 + n, so unit 0 owns object 2221.
constexpr int kDugInMarkers = 2221;
constexpr std::uint32_t kDugInFlags = Terrain::InfantryEntrenchment | Terrain::VehicleEntrenchment;
constexpr std::uint32_t kNoDigging = Terrain::StoneBuilding | Terrain::WoodBuilding | Terrain::Stream |
                                     Terrain::Water | Terrain::Swamp | Terrain::Trench;
constexpr std::int16_t kFoxholePicture = 1464;
constexpr std::int16_t kVehiclePitPicture = 1430;

std::uint32_t FlagsAt(const MapObjectRecord& o)
{
    return static_cast<std::uint32_t>(gBlock[HexIndex(o.X, o.Y)].TerrainFlags);
}

bool CannotDigIn(std::int16_t n, std::uint8_t mission)
{
    const UnitRecord& u = gUnit[n];
    const MapObjectRecord& o = gLoc[n];
    // The terrain is looked up only for a position inside the map arrays; a unit elsewhere is
    // judged by the remaining tests.
    if (IsInMapArrays(o) && ((FlagsAt(o) & kNoDigging) || gTerId[HexIndex(o.X, o.Y)] == TerrainCodes::ThickIce)) return true;
    const std::uint8_t kind = UnitClassKind[u.UnitClass];
    // Mission 0 bars soft transports and the kinds numbered below KindGun; under other missions
    // they may dig in.
    if (mission == 0 && (kind == KindSoftTransport || kind < KindGun)) return true;
    const std::uint8_t move = UnitClassMoveType[u.UnitClass];
    // Carrier counts from 0 up, so only a negative number means that the unit is not carried.
    if (move == 4 || move == 7 || u.Carrier >= 0) return true;
    if (u.UnitClass == kLandingBargeClass || u.UnitClass == kAssaultBoatClass || u.UnitClass == kDemolitionClass) return true;
    return u.ReinforcementTurn != 0 || u.Status >= StatusDestroyed || u.OffMap != 0;
}

void DigIn(std::int16_t n)
{
    UnitRecord& u = gUnit[n];
    const MapObjectRecord& o = gLoc[n];
    u.DugIn = 1;
    const std::int16_t marker = static_cast<std::int16_t>(kDugInMarkers + n);
    PlaceMapObject(marker, o.X, o.Y);
    MapObjectRecord& m = gLoc[marker];
    m.Side = o.Side;
    // Markers are visible at once in the scenario editor and start hidden otherwise.
    m.Hidden = InScenarioEditor ? 0 : 1;
    HexCell& cell = gBlock[HexIndex(o.X, o.Y)];
    const std::uint8_t kind = UnitClassKind[u.UnitClass];
    const bool trench = (static_cast<std::uint32_t>(cell.TerrainFlags) & Terrain::Trench) != 0;
    if (kind == KindInfantry || (kind == KindInfantryWeapon && !trench)) {
        m.HullPicture = static_cast<std::int16_t>(kFoxholePicture + Random(3));
        cell.TerrainFlags |= static_cast<std::int32_t>(Terrain::InfantryEntrenchment);
    } else {
        m.HullPicture = static_cast<std::int16_t>(kVehiclePitPicture + Random(4));
        cell.TerrainFlags |= static_cast<std::int32_t>(Terrain::VehicleEntrenchment);
    }
    m.HullFacing = 5;
    m.TurretPicture = -1;
    m.TurretFacing = -1;
}

} // namespace

void EntrenchAllUnits(std::int16_t side)
{
    if (side < 0 || side > 1 || ScenarioState.Turn != 0) return;
    const std::uint8_t mission = ScenarioState.Mission[side];
    if (mission == 1 || mission == 2) return;
    // This must be a pass of its own before the digging. DigIn moves a unit's marker, after which
    // the old hex can no longer be found from it, and clearing inside the unit loop could erase
    // flags just set by an earlier unit in the same hex. It covers all kMaxUnits markers, even
    // those beyond UnitCount.
    for (int n = 0; n < kMaxUnits; ++n) {
        const MapObjectRecord& m = gLoc[kDugInMarkers + n];
        if (m.Side == side && IsInMapArrays(m))
            gBlock[HexIndex(m.X, m.Y)].TerrainFlags &= ~static_cast<std::int32_t>(kDugInFlags);
    }
    for (std::int16_t n = 0; n < UnitCount && n < kMaxUnits; ++n) {
        UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Side != side) continue;
        if (CannotDigIn(n, mission)) {
            u.DugIn = 0;
            continue;
        }
        const MapObjectRecord& o = gLoc[n];
        if (o.X <= 0 || o.Y < 0 || !IsInMapArrays(o) || o.Side != side) continue;
        // A block stops only new digging: a unit already dug in goes on to DigIn, which restores
        // the flags wiped above.
        if (u.DugIn == 0 && u.DigInBlocked > 0) continue;
        if (u.UnitClass == kFortificationClass) continue;
        DigIn(n);
    }
}
