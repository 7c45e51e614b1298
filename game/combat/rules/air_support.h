// Air landings, bombardments and spotting flights of the end-of-turn phase.
#pragma once

#include <cstdint>

#include "game/combat/rules/combat_state.h"

// 1 while an air part of a landing, bombardment or spotting run is resolved.
extern std::uint8_t AirMissionRunning;
// 1 while an air step shows one side's actions; the minimap then shows the other side's view.
extern std::uint8_t ComputerPhaseView;

void ApplyLandingDamage(std::int16_t side);
void BombardmentPhase(std::int16_t side);
void CounterBatteryFire(std::int16_t side);
void PrepareAirUnits();
void RunAirLandings(std::int16_t side);
void RunSpottingRuns(std::int16_t side);
