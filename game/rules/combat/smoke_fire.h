// Smoke, fire and terrain damage: smoke rising and drifting with the wind,
// buildings, woods and wrecks burning, buildings collapsing into rubble,
// bridges falling, craters and debris.
#pragma once

#include <cstdint>

// 1 when the smoke layer of the map must be redrawn; the map screens clear it.
extern std::uint8_t SmokeRedraw;

// Weapon numbers of ExplosionAtHex besides weapon-cache slots.
inline constexpr std::int16_t kAmmoExplosion = 999;   // class 9, warhead 50
inline constexpr std::int16_t kSmallExplosion = 888;  // class 11, warhead 30

inline constexpr std::uint8_t kBurning = 101;  // SmokeFire of a burning hex; above 100 never decays

void AddSmokeToHex(std::int16_t x, std::int16_t y, std::int16_t amount);
// One half-turn of decay and drift over the whole map.
void DecaySmokeAndFire();
// Moves a point n random hex steps and keeps it on the map.
void ScatterShot(std::int16_t n, std::int16_t x, std::int16_t y, std::int16_t& outX, std::int16_t& outY);
// Bridge collapse, craters and debris; strength -1 makes debris only.
void DamageTerrainAtHex(std::int16_t x, std::int16_t y, std::int16_t strength);
void ExplosionAtHex(std::int16_t x, std::int16_t y, std::int16_t weapon, bool forceTerrain);
// Neighbouring buildings collapse with a chance of the warhead w in 100.
void SpreadFire(std::int16_t x, std::int16_t y, std::int16_t warhead);
// Casualties among the foot units in the hex; nobody loses the last man.
void CasualtiesInHex(std::int16_t x, std::int16_t y, std::int16_t max);
