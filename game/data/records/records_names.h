// Constant tables every rule shares: nation names and the per-class tables,
// indexed by UnitRecord::UnitClass.
#pragma once

#include <cstdint>

inline constexpr int kNations = 100;
inline constexpr int kUnitClasses = 256;

extern const char* const NationName[kNations];
// The nations' short names, as status and summary lines name them.
inline const char* const (&NationShortNames)[kNations] = NationName;
// A nation's short name; empty for a number outside the table.
const char* NationShortName(int nation);
// The short name of the nation a side of this battle plays; empty outside the table.
const char* SideNationShortName(int side);
extern const char* const UnitClassName[kUnitClasses];
extern const std::uint8_t UnitClassKind[kUnitClasses];
extern const std::uint8_t UnitClassMoveType[kUnitClasses];
// 1 where the class carries a turret; a unit shows one only when its map
// object also has a turret picture.
extern const std::uint8_t UnitClassTurretTable[kUnitClasses];
// Names of the movement types of UnitClassMoveType (8, no unit, has none).
extern const char* const MoveTypeNames[8];
// Names of the ammunition kinds HE, AP, sabot, HEAT.
extern const char* const AmmoKindNames[4];

// Unit kinds of UnitClassKind.
enum UnitKind : std::uint8_t {
    KindNone = 0,
    KindArmoured = 1,
    KindCarrier = 2,
    KindGun = 3,
    KindInfantry = 4,
    KindInfantryWeapon = 5,
    KindSoftTransport = 6,
    KindOffMapOrBoat = 7,
};
