// Reinforcements: units held back off the map that enter on a set turn, with
// a chance per turn, at a stored hex (or, for off-map support, as an off-map
// asset). The settings live in the unit record; these rules take
// reinforcements off the map at battle start and bring them in.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kMaxReinforcementTurn = 50;
inline constexpr std::uint8_t kMinArrivalChance = 10;
inline constexpr std::uint8_t kMaxArrivalChance = 100;
// Links followed below the first carried unit of a load chain.
inline constexpr int kMaxLoadChainLinks = 12;

// A unit may become a reinforcement only while it stands on the map: its
// hex is where it will enter.
bool CanBeReinforcement(std::int16_t unit);
// The editor's answers applied: typed turn (below 1 or Esc clears) and typed
// chance (below 10 or Esc keeps 100). False, and nothing changed, for a unit
// that cannot be a reinforcement.
bool SetUnitReinforcement(std::int16_t unit, std::int32_t typedTurn, std::int32_t typedChance);
// The unit and the chain of units it carries get the same turn.
void SetLoadChainReinforcementTurn(std::int16_t unit, std::uint8_t turn);
// Battle start: every reinforcement and not-yet-in unit leaves the map.
void ResetReinforcementUnits();
// Start of the side's half-turn: the due units roll for arrival.
void ArriveReinforcements(std::int16_t side);
// The units carried by an arriving unit arrive with it.
void ReleaseArrivedLoads(std::int16_t unit);
// Every loaded carrier of the side on the map unloads.
void UnloadAllCarriers(std::int16_t side);
