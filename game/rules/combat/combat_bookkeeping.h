// The books every combat rule keeps: hex distance, rounds left and spent,
// shots fired and the movement firing costs, wreck markers and the
// hull-down test.
#pragma once

#include <cstdint>

// Hex distance between two hexes.
std::int16_t HexDistanceInt(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
// Rounds of one kind in the slot, or of all four kinds when kind is below 0; 0 for a bad unit or slot.
std::int16_t SumAmmo(std::int16_t unit, std::int16_t slot, std::int16_t kind);
// Spends one round when rounds are counted (PREF_AMMO) and the slot has one.
void UseAmmo(std::int16_t unit, std::int16_t slot, std::int16_t kind);
// The round a direct shot, a missile or an assault spends: none while the
// battle's ammunition is unlimited (UnlimitedAmmo).
void UseFireRound(std::int16_t unit, std::int16_t slot, std::int16_t kind);
// n shots on one slot (0..3; counted as fired when `fired`), or on all four slots.
void AddShotsFired(std::int16_t unit, std::int16_t slot, std::uint8_t n, bool fired);
// Firing costs movement (PREF_MOVE_SHOOT); called by AddShotsFired only.
void ChargeShotMovement(std::int16_t unit, std::int16_t slot);
// Puts the unit's wreck marker (map object 1000 + unit) on its hex.
void PlaceWreckMarker(std::int16_t unit, std::int16_t picture, std::int16_t spread);
// True when the target is hull-down as the firer sees it.
bool IsHullDownTo(std::int16_t target, std::int16_t firer);
// Does nothing; the hit rules call it.
void EmptyCombatHook();
