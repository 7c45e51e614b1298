// Creating units and leaders from the order of battle.
#pragma once

#include <cstdint>

// Clears the used marks of the leader names.
void ClearLeaderNamesUsed();
// Creates the leader of the unit; the leader number, or -1.
std::int16_t CreateLeader(std::int16_t side, std::int16_t kind, std::int16_t quality, std::int16_t unit);
// Fills unit record `unit` from an entry of the side's order of battle; the
// number of in-use units of the side after it, or -1 for a slot or entry
// outside the tables.
std::int16_t CreateUnitFromType(std::int16_t unit, std::int16_t entry, std::int16_t side, std::int16_t withLeader);
// The experience and morale modifiers of the formation template bought last;
// every later creation adds them.
extern std::int8_t FormationExperienceMod;
extern std::int8_t FormationMoraleMod;
// True for the helicopter classes.
bool IsHelicopterClass(std::int16_t unitClass);
// Renumbers the members of every formation and refreshes its HQ unit.
void RenumberFormationMembers();
// Hands CreateLeader and RenumberFormationMembers to the formation repair of the loaders.
void InstallFormationServices();
