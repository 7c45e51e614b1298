// The unit editor's rules over the records.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kLastObWeapon = 249;

// Reactive-armour block count: 0 below 0, 20 above.
std::int16_t ClampEraBlocks(std::int16_t value);
// A typed value kept in a byte field: 0 below 0, 255 above, so it never wraps.
std::uint8_t ClampToByte(std::int32_t value);
// A typed unit cost: 999 above 999 or below 0.
std::uint16_t ClampUnitCost(std::int16_t value);
// A typed leader rank: at most 10.
std::uint8_t ClampRank(std::int16_t value);

// The armour commands by button: front hull, side hull (both sides), rear
// hull, front turret, side turret (both sides), rear turret, top.
inline constexpr int kArmourCommands = 7;
// Steel goes into the three steel bytes of each facing of the command, HEAT
// into its HEAT byte, the reactive blocks (clamped) into its ERA byte.
void SetCommandArmour(std::int16_t unit, int command, std::int16_t steel, std::int16_t heat, std::int16_t era);

enum class WeaponPick : std::uint8_t { Fitted, Emptied, CacheFull };
// Slot 0..3 takes OB weapon id of the nation (ids above 249 become 249);
// id 0 or below empties the slot. A full weapon cache keeps the slot as it was.
WeaponPick FitWeapon(std::int16_t unit, int slot, std::int16_t nation, std::int16_t id);

// Whether the weapon picker lists the loaded OB file's weapon for the unit class.
bool WeaponListedFor(std::int16_t unitClass, int weapon);
