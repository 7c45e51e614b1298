// What the turn menus, the player-control screen and the security menu share:
// the unit photos down both edges, the player's name and flag, the password
// gate and the end-game question.
#pragma once

#include <cstdint>

// Starts a drawing of a menu screen: the fixed panes centred, the status line
// back in place, the background "BIGLCD2.Shp" under the sheet "BATTLE.SHP",
// the shared panel created at (x, y) and active, no help texts yet, no text
// background, the standard font.
void OpenMenuScreen(std::int16_t x, std::int16_t y);
// Two different rows of the list photos, down the left (x 50) and the right (x 430) edge.
void ShowMenuPhotos();
// "%s Player" with the side's nation centred in (x0, y0)-(x1, y1) of the menu.
void PrintPlayerTitle(std::int16_t side, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
// "PASSWORD: " and one "*" a character of the side's password at (x, y).
void PrintMaskedPassword(std::int16_t side, std::int16_t x, std::int16_t y);
// Prints the question on the status line and waits; true for "y" or "Y".
bool ConfirmEndGame(const char* question);
// A short message in a temporary pane for a while (or until input).
void ShowTimedMessage(const char* text, int x0, int y0, int x1, int y1, std::uint32_t ms);
