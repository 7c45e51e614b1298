// What a unit's Target field holds besides a unit number (0..999) or -1.
#pragma once

#include <cstdint>

enum TargetCode : std::int16_t {
    kTargetNone = -1,
    kTargetBombardHex = 1001,    // bombard a hex (also an air mission)
    kTargetFireSmoke = 1002,     // fire smoke at a hex
    kTargetLaySmoke = 1003,      // lay smoke
    kTargetAreaFire = 1004,      // area fire at a hex
    kTargetNoFireOrder = 1005,   // no fire order
    kTargetClusterHex = 1006,    // bombard a hex with cluster munitions
    kTargetStandingOrder = 1100, // a further standing order
};

// The hex orders, 1001..1006: a target hex rather than a unit.
inline constexpr std::int16_t kFirstHexTarget = kTargetBombardHex;
inline constexpr std::int16_t kLastHexTarget = kTargetClusterHex;
