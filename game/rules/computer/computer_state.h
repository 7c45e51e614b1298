// What the computer opponent's half-turn shares between its parts: the
// sides' objective hexes, the activation's hex count, the hidden map cursor,
// and the small tests on units that its rules all ask.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/units/player_control_rules.h"

// The hex each side heads for when it has nothing better; -1 until the
// side's first computer turn chooses it. Not saved.
struct SideObjectiveHex {
    std::int16_t X = -1;
    std::int16_t Y = -1;
};
extern SideObjectiveHex SideObjective[2];
// Hexes moved in one activation (and in one formation move of a player).
extern std::int16_t MoveStepCount;
// 1 while the computer acts: the map cursor is not drawn.
extern std::uint8_t MapCursorHidden;
// Smooth movement of the map view, switched by the key m of the computer's turn.
extern std::uint8_t SmoothMoveFlag;

// What the last half-turn did, for the benchmarks and tests: its movement
// passes and the path searches of its moves.
struct ComputerTurnWork {
    int passes = 0;
    int pathSearches = 0;
};
extern ComputerTurnWork gComputerTurnWork;

inline bool IsFormationNumber(int f) { return f >= 0 && f < kMaxFormations; }
inline int GroupOf(int unit) { return UnitClassKind[gUnit[unit].UnitClass]; }
inline int MobilityOf(int unit) { return UnitClassMoveType[gUnit[unit].UnitClass]; }
// The side a unit's map object belongs to, which the searches compare.
inline int MapSideOf(int unit) { return gLoc[unit].Side; }
// A unit's hold-position flag: it stays put for the rest of the turn.
inline void Hold(int unit) { gUnit[unit].AiMoved = 1; }
inline bool Holds(int unit) { return gUnit[unit].AiMoved != 0; }
inline bool IsCrew(int unit) { return gUnit[unit].ObIndex == 249; }
// The game length, 30 for an open battle.
inline int GameLength30() { return ScenarioState.GameLength == 0 ? 30 : ScenarioState.GameLength; }
inline bool IsAttackerSide(int side) { return ScenarioState.Mission[side & 1] < 2; }
// The unit carries another (its cargo link holds a unit).
inline bool Carries(int unit) { return gUnit[unit].Passenger != -1; }
inline bool HexHasFlag(int x, int y, std::uint32_t flag)
{
    return x >= 0 && y >= 0 && x < kMapColumns && y < kMapRows &&
           (static_cast<std::uint32_t>(gBlock[HexIndex(x, y)].TerrainFlags) & flag) != 0;
}
// The hexes a unit holds in the map (its carrier's when carried).
void UnitHex(int unit, std::int16_t& x, std::int16_t& y);
// The unit faces the hex: hull direction and bearing, turret bearing, and
// the turret direction too unless it is infantry.
void FaceHex(int unit, std::int16_t x, std::int16_t y);
// A message of the computer's orders, shown only while the computer plays
// both sides: the map centred on the unit, the text at (16, 12) of the
// message bar, then the combat delay.
void ComputerMessage(int unit, const char* format, ...) __attribute__((format(printf, 2, 3)));
