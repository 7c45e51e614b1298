// What the unit rules do for combat: experience for shots and hits, smoke
// and explosions at a hex, scattered impacts and carried explosives.
#pragma once

#include <cstdint>

// Experience for a volley that hit / for every shot fired.
void AddUnitExperience(std::int16_t unit);
void AddKillExperience(std::int16_t unit);
// Sets off the unit's carried explosives; 0 when it has none to set off.
std::int16_t DetonateCarriedLoad(std::int16_t unit);
// Adds smoke to a hex (capped at 100); permanent levels and the border are left alone.
void AddSmokeToHex(std::int16_t x, std::int16_t y, std::int16_t amount);
// n random one-hex steps from (x, y), brought back onto the map; an off-map hex stays.
void ScatterShot(std::int16_t n, std::int16_t x, std::int16_t y, std::int16_t& outX, std::int16_t& outY);
// The explosion of a weapon-cache weapon (999, 888 ammunition blasts) at a hex.
void ExplosionAtHex(std::int16_t x, std::int16_t y, std::int16_t weapon, std::int16_t flag);
// The water bit of the hex.
bool HexIsWater(std::int16_t x, std::int16_t y);
