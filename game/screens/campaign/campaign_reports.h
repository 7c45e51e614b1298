// Reports and messages of the campaigns shown during and after battles.
// The battle report is the battle driver's (flow/battle_report.h).
#pragma once

#include <cstdint>

// Announces a leader change; mode 2 shows nothing.
void ShowLeaderChange(std::int16_t unit, std::int16_t formation, std::int16_t value, std::int16_t mode);
// After a battle: the unit improved.
void UnitImprovementReport(std::int16_t unit);
// The between-battle update's fresh screen before it and the background after it.
void PrepareCoreUpdateScreen();
void RedrawCoreUpdateBackground();
