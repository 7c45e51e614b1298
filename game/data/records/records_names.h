// Constant tables every rule shares: nation names and the per-class tables,
// indexed by UnitRecord::UnitClass.
#pragma once

#include <cstdint>

inline constexpr int kNations = 100;
inline constexpr int kUnitClasses = 256;

extern const char* const NationName[kNations];
extern const char* const UnitClassName[kUnitClasses];
extern const std::uint8_t UnitClassKind[kUnitClasses];
extern const std::uint8_t UnitClassMoveType[kUnitClasses];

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
