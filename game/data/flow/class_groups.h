// Groups of unit classes that the battle rules single out. Each is a 256-entry
// table indexed by UnitClass, built at compile time from its list.
#pragma once

#include "game/data/records/class_sets.h"

inline constexpr int kHovercraftClass = 239;
inline constexpr int kDemolitionClass = 134;
inline constexpr int kGliderClass = 47;

inline constexpr ClassGroup IsCycleOrWagonClass{49, 109, 187, 188};
inline constexpr ClassGroup IsCommandoClass{83, 84, 85, 86, 87, 88, 111, 114, 145, 146, 147,
                                            246, 247, 248, 249, 250};
inline constexpr ClassGroup IsAircraftClass{44, 47, 50, 53, 60, 61, 62, 203, 204, 205, 214, 215,
                                            221, 222, 223, 253};
inline constexpr ClassGroup IsWireBarredClass{3, 41, 42, 43, 46, 49, 109, 150, 167, 172, 179, 182,
                                              187, 188, 197, 198, 199, 239};
inline constexpr ClassGroup IsHelicopterClassGroup{53, 203, 204, 205, 221, 222};
inline constexpr ClassGroup IsLevelBomberClass{62, 253};
inline constexpr ClassGroup IsEngineerClassGroup{20, 36, 37, 140, 141, 145, 166, 170, 171, 174, 195, 250};
// Main battle tanks, held back with armoured carriers as armoured platoons.
inline constexpr ClassGroup IsMainTankClass{13, 14, 59, 102, 103, 105, 107, 131, 175};
