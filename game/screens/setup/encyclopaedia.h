// The unit-type encyclopaedia and its sort selection screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/data/battle/encyclopaedia_state.h"

inline constexpr int kSortScreenPhotoRows = 93;
// Three unit photos a row, decorating the sort screen.
extern const std::array<std::array<std::int16_t, 3>, kSortScreenPhotoRows> SortScreenPhotoTable;

// The nation's name, or its number when a loaded file holds one past the name table.
std::string EncyclopaediaNationName(int nation);

// Runs until EXIT; the OB image holds side 0's nation file again afterwards.
void EncyclopaediaScreen();
// Edits the sort type and the date filter.
void EncyclopaediaSortScreen();
