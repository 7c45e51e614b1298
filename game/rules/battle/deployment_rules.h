// The deployment screen's rules: where a side's set-up area ends, which hex
// takes which unit, and the values its prompts accept.
#pragma once

#include <cstdint>

#include "game/data/records/class_sets.h"
#include "game/data/records/terrain_code_names.h"

// 0, or for an Assault or Advance side the whole part of (map width / 2) x 0.4.
std::int16_t DeploymentLineOffset(std::int16_t side);
// The column bounding the side's set-up area: the map's centre column moved
// back by the offset towards the home edge, or a user-campaign battle's own
// line of the side.
std::int16_t ComputeDeploymentLine(std::int16_t side, std::uint8_t homeEdge, std::int16_t offset);
// Darkens the column so that the line shows on the map.
void MarkDeploymentLine(std::int16_t column);
// Whether the column lies on the side's own side of the line (Deploy Entire
// Formation); the scenario editor allows every column.
bool FormationDeployAllowed(std::int16_t x, std::uint8_t homeEdge, std::int16_t line);
// Whether a map click may place the unit on (x, y): buildings refuse
// vehicles, the column must lie behind the line (demolition charges up to the
// centre), and off-map support and abandoned units never move.
bool MayPlaceUnitAt(std::int16_t unit, std::int16_t x, std::int16_t y, std::uint8_t homeEdge, std::int16_t line);
// Stream water without a bridge refuses a land unit that cannot swim, unless
// the side lands from the sea or the hex is on the map's border.
bool WaterRefusesPlacement(std::int16_t unit, std::int16_t x, std::int16_t y, bool amphibiousAttacker);
// Typed game length: -1 keeps the old one (Esc or negative), else 1..90.
std::int16_t GameLengthFromInput(std::int16_t typed);
// Typed visibility: -1 keeps the old one, else at most 90.
std::int16_t VisibilityFromInput(std::int16_t typed);
// The unit turns to face the hex: hull direction (and turret, unless
// infantry) and both bearings.
void FaceUnitTowards(std::int16_t unit, std::int16_t x, std::int16_t y);
// Every unit of the side and of the unit's formation takes its fire range.
void SpreadFireRangeToFormation(std::int16_t unit, std::int16_t side);

enum class NewHqResult : std::uint8_t { NotAnHq, CoreToSupport, Assigned };
// A click on picked while the unit looks for a new HQ: a unit of the view
// side in another formation takes the unit in as its last member; a core unit
// never joins a formation whose unit is not a core unit.
NewHqResult AssignToFormationOf(std::int16_t unit, std::int16_t picked, std::int16_t viewSide);

// The message bar's report of an e-mail game's save to its slot: a save is
// reported only when the file was written.
const char* EmailSaveReportFormat(bool written);
