// Off-map batteries answering the enemy's off-map batteries that fired this turn.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kCounterBatteryNations = 100;
inline constexpr int kCounterBatteryEras = 8;

// Counter-battery skill 0..6 of a nation in an era.
extern const std::array<std::array<std::int16_t, kCounterBatteryEras>, kCounterBatteryNations> CounterBatteryTable;

// The era of a battle year (years since 1900): 0..7.
int CounterBatteryEra(int year);
// The skill of the side's nation in the battle's era; 0 for a nation past the table.
int CounterBatterySkill(std::int16_t side);
void CounterBatteryFire(std::int16_t side);
