/*
 * Writes the unit editor's typed values and weapon picks into the unit records. The clamp
 * functions turn a typed number into one its field can hold, and SetCommandArmour passes its
 * values through them before it writes a facing. FitWeapon ties a unit's slot to a record in the
 * shared weapon cache, while WeaponListedFor just reads the loaded OB data to decide what may be
 * picked.
 */
#include "game/rules/battle/unit_edits.h"

#include <algorithm>

#include "formats/ob_layout.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/records_tables.h"

namespace {

struct ArmourCommand {
    int first, second;  // facings; second -1 for one facing
};
constexpr ArmourCommand kArmour[kArmourCommands] = {
    {FacingHullFront, -1},   {FacingHullSide1, FacingHullSide2},     {FacingHullRear, -1},
    {FacingTurretFront, -1}, {FacingTurretSide1, FacingTurretSide2}, {FacingTurretRear, -1},
    {FacingTop, -1},
};

bool IsOffMapGunClass(std::int16_t c) { return c == 10 || c == 155 || c == 156; }

void SetFacing(UnitRecord& u, int facing, std::uint8_t steel, std::uint8_t heat, std::uint8_t era)
{
    for (int k = 0; k < 3; ++k) u.Armour[facing][k] = steel;
    u.Armour[facing][3] = heat;
    u.Era[facing] = era;
}

} // namespace

std::int16_t ClampEraBlocks(std::int16_t value)
{
    return value < 0 ? std::int16_t{0} : value > 20 ? std::int16_t{20} : value;
}

std::uint8_t ClampToByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

std::uint16_t ClampUnitCost(std::int16_t value)
{
    // A negative cost becomes the dearest one, not 0: -5 gives 999, just as 1200 does.
    return value < 0 || value > 999 ? std::uint16_t{999} : static_cast<std::uint16_t>(value);
}

std::uint8_t ClampRank(std::int16_t value)
{
    return static_cast<std::uint8_t>(std::clamp<std::int16_t>(value, 0, 10));
}

void SetCommandArmour(std::int16_t unit, int command, std::int16_t steel, std::int16_t heat, std::int16_t era)
{
    if (unit < 0 || unit >= kMaxUnits || command < 0 || command >= kArmourCommands) return;
    UnitRecord& u = gUnit[unit];
    // Clamped before the cast, so a typed 300 ends as 20 blocks and does not wrap to 44.
    const auto e = static_cast<std::uint8_t>(ClampEraBlocks(era));
    const ArmourCommand c = kArmour[command];
    SetFacing(u, c.first, ClampToByte(steel), ClampToByte(heat), e);
    // Command 1 writes both hull sides with the same values; command 0 has second -1 and stops
    // after one facing.
    if (c.second >= 0) SetFacing(u, c.second, ClampToByte(steel), ClampToByte(heat), e);
}

WeaponPick FitWeapon(std::int16_t unit, int slot, std::int16_t nation, std::int16_t id)
{
    if (unit < 0 || unit >= kMaxUnits || slot < 0 || slot > 3) return WeaponPick::Emptied;
    UnitRecord& u = gUnit[unit];
    if (id <= 0) {
        u.WeaponActive[slot] = 0;
        u.WeaponSlot[slot] = -1;
        return WeaponPick::Emptied;
    }
    // The cap also keeps the number within the byte that WeaponObIndex takes below: 300 becomes
    // 249.
    const std::int16_t weapon = std::min(id, kLastObWeapon);
    // Loaded before the unit is touched, so the CacheFull return leaves no half-changed slot.
    const std::int16_t cacheSlot = LoadWeaponRecord(nation, weapon);
    // A full cache gives no slot: the unit keeps the weapon it had.
    if (cacheSlot < 0 || cacheSlot >= kWeaponSlots) return WeaponPick::CacheFull;
    u.WeaponSlot[slot] = cacheSlot;
    u.WeaponObNumber[slot] = static_cast<std::uint8_t>(nation);
    u.WeaponObIndex[slot] = static_cast<std::uint8_t>(weapon);
    u.WeaponActive[slot] = 1;
    u.Customised = 1;
    return WeaponPick::Fitted;
}

bool WeaponListedFor(std::int16_t unitClass, int weapon)
{
    const std::uint8_t c = ObByte(ob::kWeaponClass, weapon);
    if (c == 10 && !IsOffMapGunClass(unitClass)) return false;
    // The off-map classes are limited the other way too: weapon classes 0 to 5 are not listed for
    // them.
    if (IsOffMapGunClass(unitClass) && c < 6) return false;
    if (c == 15 && unitClass != 210) return false;
    return ObByte(ob::kWarheadSize, weapon) != 0;
}
