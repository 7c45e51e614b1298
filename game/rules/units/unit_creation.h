// Creating units and leaders from the order of battle.
#pragma once

#include <cstdint>

#include "game/data/setup/setup_state.h"

// While 1, every unit created gets the garrison mark (the computer's purchase).
extern std::uint8_t GarrisonMark;

// The nation whose ratings and leaders the side's new units get: its nation,
// or its home nation while it buys captured equipment.
std::uint8_t RatingNation(std::int16_t side);
// The side's base ratings at the battle date, by its nation (for display).
std::int16_t GetNationBaseExperience(std::int16_t side);
std::int16_t GetNationBaseMorale(std::int16_t side);

// Clears the used marks of the leader names.
void ClearLeaderNamesUsed();
// Gives leader slot `leader` a name of the side's rating nation, seldom one already given.
void NameLeader(std::int16_t side, std::int16_t leader);
// Creates the leader of unit slot `unit` (command branch 0 infantry, 1
// artillery, 2 armour, 3 all); the leader number (the unit slot), or -1.
std::int16_t CreateLeader(std::int16_t side, std::int16_t branch, std::int16_t rank, std::int16_t unit);
// Fills unit record `unit` from an entry of the side's order of battle; the
// number of in-use units of the side after it, or -1 for a slot or entry
// outside the tables.
std::int16_t CreateUnitFromType(std::int16_t unit, std::int16_t entry, std::int16_t side, std::int16_t withLeader);
// The experience and morale modifiers of the formation template bought last;
// every later creation adds them.
extern std::int8_t FormationExperienceMod;
extern std::int8_t FormationMoraleMod;
// Renumbers the members of every formation and refreshes its HQ unit.
void RenumberFormationMembers();
// Hands CreateLeader and RenumberFormationMembers to the formation repair of the loaders.
void InstallFormationServices();
