// The rules behind the HQ and company screens' buttons.
#pragma once

#include <cstdint>

// Classes whose formations cannot be picked, way-pointed or switched (off-map
// artillery and strike aircraft).
bool HqExcludedClass(int unitClass);

// A number prompt's answer for the reaction turn; Esc (-9999) keeps the old turn.
std::uint8_t ReactionTurnFromAnswer(std::uint8_t old, std::int16_t answer);
// The answer for a formation level: 1 and 3 as typed, anything else 0; Esc keeps the old level.
std::uint8_t LevelFromAnswer(std::uint8_t old, std::int16_t answer);

// The HQ unit that commands the formation's company (the formation's own HQ
// for a company or battle group HQ); -1 when none.
std::int16_t CompanyHqUnitOf(std::int16_t formation);
// The formation of a unit number, -1 outside the table.
std::int16_t FormationOfUnit(std::int16_t unit);
// True when the formation's commander lives.
bool FormationLeaderAlive(std::int16_t formation);
