// The nation table every nation picker uses: the flag-button grid with its
// nations, their help names and date windows, and the two date clamps of the
// battle set-up.
#pragma once

#include <cstdint>

// The flag buttons are 2..93, twelve columns by eight rows.
inline constexpr std::int16_t kNationGridFirstButton = 2;
inline constexpr std::int16_t kNationGridLastButton = 93;
inline constexpr int kNationGridColumns = 12;
inline constexpr int kNationGridRows = 8;

// The nations of the grid by row and column; -1 an empty cell.
extern const std::int16_t NationGrid[kNationGridRows][kNationGridColumns];

// The nation a flag button chooses (44 for button 2, b - 2 up to 45, b - 1
// from 46 on); -1 for an id outside 2..93.
std::int16_t NationOfGridButton(std::int16_t button);
// The flag button of a nation; -1 for a nation without one (0, 93..99).
std::int16_t GridButtonOfNation(std::int16_t nation);
// The screen corner of a grid cell (row and column from 0).
void NationGridCell(int row, int column, std::int16_t& x, std::int16_t& y);
// The flag button's help text: the nation's longer name.
const char* NationHelpName(std::int16_t nation);
// The flag button is shown at the battle date: the nation's window, and for
// Croatia 6/1991 on (the date clamps take it from 1946).
bool IsGridNationShown(std::int16_t nation);

// Moves the battle month into the months of the current year in which both
// nations can fight: to the first of them after a forward step, else to the last.
void ClampBattleMonth(std::uint8_t forward);
// Moves the battle date to the start (forward) or the end of the two nations'
// common window when one of them cannot fight at it.
void SnapBattleDate(std::uint8_t forward);
