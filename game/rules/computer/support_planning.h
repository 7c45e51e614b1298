// The computer's artillery, smoke and air planning that the half-turn and the
// unit moves call: mortar smoke, bombardment targets, smoke screens and
// missions, support fire and the shift of bombardments at the turn's end.
#pragma once

#include <cstdint>

void PlanMortarSmoke(std::int16_t side);
void ChooseAiBombardTarget(std::int16_t unit);
void PlanSmokeScreen(std::int16_t unit);
// A smoke mission on the hex for the unit's side.
void AssignSmokeMission(std::int16_t unit, std::int16_t x, std::int16_t y);
void CallSupportFire(std::int16_t unit);
void ShiftBombardTargets(std::int16_t side);
