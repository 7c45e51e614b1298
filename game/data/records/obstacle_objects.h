// The obstacle objects: one map object for each mined or wired hex, in the
// free object range. A minefield object's TurretFacing is its strength; a
// wire object's is kWireBase plus the strands left, so a wire object has a
// TurretFacing above kWireBase and one with none left above it is gone.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"

inline constexpr int kObstacleFirst = kFreeObjectFirst;  // 5221..6220
inline constexpr int kObstacleLast = 6220;
inline constexpr std::int16_t kWireBase = 1000;

// True for a wire object's TurretFacing, false for a minefield's.
constexpr bool IsWireStrength(std::int16_t turretFacing) { return turretFacing > kWireBase; }
