// Reports and messages of the campaigns shown during and after battles.
#pragma once

#include <cstdint>

// The BATTLE REPORT screen of the ended battle.
void BattleReportScreen();
// Shows the auxiliary-unit rule message of a code.
void ShowAuxiliaryRuleMessage(std::int16_t code);
// Announces a leader change; mode 2 shows nothing.
void ShowLeaderChange(std::int16_t unit, std::int16_t formation, std::int16_t value, std::int16_t mode);
// After a battle: the unit improved.
void UnitImprovementReport(std::int16_t unit);
// The between-battle update's fresh screen before it and the background after it.
void PrepareCoreUpdateScreen();
void RedrawCoreUpdateBackground();
