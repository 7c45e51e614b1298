// Guided missiles: the flight, the target's defences and the hit.
#pragma once

#include <cstdint>

// Fires slot `slot` of the firer as a guided missile at the target unit.
void FireMissile(std::int16_t firer, std::int16_t slot, std::int16_t target);
// The map-edge hex an off-map firer's shots start from.
void OffMapEntryHex(std::int16_t unit, std::int16_t& x, std::int16_t& y);
// The unit dodges: a helicopter breaks away from the threat towards its own edge.
void TakesEvasiveAction(std::int16_t unit);
// Smoke into the three hexes ahead of the unit; the unit, or -1 for a bad number.
std::int16_t FireSmokeDischargers(std::int16_t unit);
// The defender turns to the firer and fires a VIRSS charge / its close-in weapon.
std::int16_t FireVirss(std::int16_t defender, std::int16_t firer);
void FireCloseInWeapon(std::int16_t defender, std::int16_t firer);
// A vehicle fired at may turn to face the firer and fire its smoke dischargers.
void AnswerIncomingShot(std::int16_t target, std::int16_t firer);
// An aircraft's stand-off launch at the best radar (anti-radiation) or the best
// target near its target hex (precision-guided); true when a missile was fired.
bool FireAircraftMissile(std::int16_t aircraft, bool antiRadiation);
// Both launches in turn; the flags say which fired; true when either did.
bool FireGuidedMissiles(std::int16_t aircraft, std::uint8_t& armFired, std::uint8_t& pgmFired);
