/*
 * Keeps the running totals that firing changes on the unit records, and turns a unit's hex into a
 * wreck site. Rounds go through UseFireRound to UseAmmo, while shot counts go through
 * AddShotsFired to ChargeShotMovement; neither path triggers the other, so a shot that needs both
 * takes two calls. The unit, map-object and hex tables are shared and changed in place. The
 * exported functions check a unit number before using it as an index, and the file-local helpers
 * leave that to their callers.
 */
#include "game/rules/combat/combat_bookkeeping.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/setup/setup_state.h"
#include "game/data/units/unit_moves.h"

#include "game/rules/combat/combat_state.h"

namespace {

constexpr std::int32_t kWaterBit = 0x800;
constexpr std::int32_t kBridgeBits = 0x100 | 0x200;
constexpr std::int16_t kBurningWreck = 1467;

bool ValidSlot(std::int16_t slot)
{
    return slot >= 0 && slot < 4;
}

// The hex cell under the unit's map object; null when the object is off the table.
const HexCell* UnitCell(std::int16_t unit)
{
    // The unit number must already be checked, since it indexes gLoc directly. An object at X -1,
    // for example, yields null instead of a read outside gBlock.
    const MapObjectRecord& o = gLoc[unit];
    if (o.X < 0 || o.Y < 0 || o.X >= kMapColumns || o.Y >= kMapRows) return nullptr;
    return &gBlock[HexIndex(o.X, o.Y)];
}

bool UnitOnWater(std::int16_t unit)
{
    const HexCell* cell = UnitCell(unit);
    return cell && (cell->TerrainFlags & kWaterBit) != 0;
}

// Steps of 6 and more are capped by experience.
int ShotsPerMoveStep(const UnitRecord& u, std::int16_t slot)
{
    int warhead = 2;
    const std::int16_t w = u.WeaponSlot[slot];
    if (w >= 0 && w < kWeaponSlots) warhead = std::max<int>(WeaponCache[w].Warhead, 2);
    // The divisor is at least 2 even for an empty slot, so this cannot divide by zero. With
    // RateOfFire 6, a warhead of 2 and Experience 75, g is 3 and h becomes 75 / 25 + 3 = 6.
    const double g = std::max(static_cast<double>(u.RateOfFire) / warhead, 1.0);
    int h = std::max(static_cast<int>(u.Experience / 25 + g), 2);
    // A result above 6 is replaced by the figure of its experience bracket, which can also raise
    // it: Experience 150 with g at 1 gives 7, and 9 is returned.
    if (h > 6) {
        if (u.Experience < 100) h = 6;
        else if (u.Experience < 125) h = 7;
        else if (u.Experience < 150) h = 8;
        else h = 9;
    }
    return h;
}

} // namespace

std::int16_t HexDistanceInt(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
{
    return HexDistance(x0, y0, x1, y1);
}

std::int16_t SumAmmo(std::int16_t unit, std::int16_t slot, std::int16_t kind)
{
    if (unit < 0 || unit >= kMaxUnits || !ValidSlot(slot) || kind > 3) return 0;
    const UnitRecord& u = gUnit[unit];
    if (kind >= 0) return u.Ammo[slot][kind];
    // Each count is one byte, so the sum is at most 1020 and fits the 16-bit result.
    return static_cast<std::int16_t>(u.Ammo[slot][0] + u.Ammo[slot][1] + u.Ammo[slot][2] + u.Ammo[slot][3]);
}

void UseAmmo(std::int16_t unit, std::int16_t slot, std::int16_t kind)
{
    if (!IsBattleUnit(unit) || !ValidSlot(slot) || kind < 0 || kind >= 4) return;
    if (gPref[PREF_AMMO] == 0) return;
    std::uint8_t& rounds = gUnit[unit].Ammo[slot][kind];
    // The test keeps an empty slot at 0; an unsigned byte would wrap to 255 rounds.
    if (rounds > 0) --rounds;
}

void UseFireRound(std::int16_t unit, std::int16_t slot, std::int16_t kind)
{
    if (UnlimitedAmmo == 1) return;
    UseAmmo(unit, slot, kind);
}

void AddShotsFired(std::int16_t unit, std::int16_t slot, std::uint8_t n, bool fired)
{
    if (!IsBattleUnit(unit)) return;
    UnitRecord& u = gUnit[unit];
    // This path returns before the fired counters and the movement cost, whatever `fired` says.
    if (!ValidSlot(slot)) {
        for (std::uint8_t& shots : u.WeaponShots)
            shots = static_cast<std::uint8_t>(shots + n);
        return;
    }
    u.WeaponShots[slot] = static_cast<std::uint8_t>(u.WeaponShots[slot] + n);
    if (!fired) return;
    u.ShotsFired2 = 1;
    // The flag is only read here. While it is 0, a fired call adds to ShotsFired and charges
    // movement; once it is set, further shots leave both alone.
    if (ShotFiredFlag == 0) {
        u.ShotsFired = static_cast<std::uint8_t>(u.ShotsFired + n);
        ChargeShotMovement(unit, slot);
    }
}

void ChargeShotMovement(std::int16_t unit, std::int16_t slot)
{
    if (!IsBattleUnit(unit) || !ValidSlot(slot) || gPref[PREF_MOVE_SHOOT] == 0) return;
    UnitRecord& u = gUnit[unit];
    switch (u.UnitClass) {
    case 44: case 47: case 60: case 61: case 223:
    case 10: case 31: case 155: case 156:
        return;
    default:
        break;
    }
    if (UnitOnWater(unit)) return;
    const int h = ShotsPerMoveStep(u, slot);
    // FireMark remembers what has been charged, so that firing stops costing movement at a
    // ceiling. From a mark of 0, two shots cost a step each up to Speed 4, and three do at Speed 5
    // and 6.
    std::uint8_t& counter = u.FireMark;
    if (u.Speed == 0) {
        counter = 1;
        u.MovesUsed = 1;
    } else if (u.Speed <= 4) {
        if (counter <= 1) {
            ++counter;
            ++u.MovesUsed;
        }
    } else if (u.Speed <= 6) {
        if (counter <= 2) {
            ++counter;
            ++u.MovesUsed;
        }
    } else if (counter < u.Speed / 2) {
        // Half the speed is spread over h shots and rounded to the nearest whole step. Speed 12
        // with h at 3 gives 2.5, so each shot spends 2 and the mark runs 0, 2, 4, 6, where it is
        // no longer below 12 / 2.
        const double c = u.Speed * 0.5 / h + 0.5;
        SpendMoves(u, static_cast<int>(c));
        counter = static_cast<std::uint8_t>(static_cast<int>(counter + c));
    }
}

void PlaceWreckMarker(std::int16_t unit, std::int16_t picture, std::int16_t spread)
{
    // The unit number is tested before its hex is read: a bad number from a
    // save would otherwise read past the map-object table.
    if (!IsBattleUnit(unit)) return;
    const HexCell* cell = UnitCell(unit);
    // A burning wreck in water without a bridge leaves no marker, fire or event; the unit's own
    // object is removed instead. Off the map there is no cell, so this case is skipped.
    if (picture == kBurningWreck && cell && (cell->TerrainFlags & kWaterBit) &&
        (cell->TerrainFlags & kBridgeBits) == 0) {
        RemoveMapObject(unit);
        return;
    }
    const std::int16_t x = gLoc[unit].X;
    const std::int16_t y = gLoc[unit].Y;
    const auto wreck = static_cast<std::int16_t>(kWreckObject + unit);
    MapObjectRecord& o = gLoc[wreck];
    o.HullPicture = static_cast<std::int16_t>(picture + Random(spread));
    o.TurretPicture = static_cast<std::int16_t>(picture + Random(spread));
    o.HullFacing = 5;
    o.TurretFacing = 5;
    o.Hidden = 0;
    PlaceMapObject(wreck, x, y);
    o.Side = 2;
    // An off-map wreck has no cell to set burning, and HexIndex must not be used on its
    // coordinates.
    if (picture == kBurningWreck && !IsOffMap(x, y)) gBlock[HexIndex(x, y)].SmokeFire = 102;
    RecordEvent(11, unit);
}

bool IsHullDownTo(std::int16_t target, std::int16_t firer)
{
    if (target < 0 || target >= kMaxUnits || firer < 0 || firer >= kMaxUnits) return false;
    const UnitRecord& t = gUnit[target];
    // Tested first, so a dug-in target counts whatever its movement, terrain or map position.
    if (t.DugIn) return true;
    if (t.MoveCount > 0 || t.IsAircraft) return false;
    const HexCell* tc = UnitCell(target);
    if (!tc) return false;
    if (tc->TerrainFlags & (0x10 | 0x1000)) return true;
    const HexCell* fc = UnitCell(firer);
    // The target must stand at least two levels higher: level 3 against 1 counts, 2 against 1 does
    // not.
    return fc && tc->Level > fc->Level + 1;
}

void EmptyCombatHook() {}
