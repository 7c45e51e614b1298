// The drawing the set-up screens share: frames of the button sheet and headings.
#pragma once

#include <cstdint>

// A frame of the current button sheet on the whole screen.
void DrawSheetFrame(std::int16_t frame, std::int16_t x, std::int16_t y);
// A heading in the small heading font and ink, leaving the text font selected.
void SetupHeading(std::int16_t x, std::int16_t y, const char* text);

// The five missions of the set-up screens' mission picture, left to right:
// the two sides' mission codes and the caption above the picture.
struct SetupMission {
    std::uint8_t side0, side1;
    const char* title;
};
extern const SetupMission kSetupMissions[5];
// The help of the five mission hot areas (ids first..first+4), by the sides' nations.
void SetMissionHelp(std::int16_t first);

// The battle date box at the right with its month, decade and year arrows.
void DrawBattleDateBox();
// The visibility box in the middle and its two arrows; the caption is the screen's own.
void DrawVisibilityBox();
// The year a step forward or back within 1946..2020: held at the ends, or
// wrapped round to the other end.
enum class YearEnds { Held, Wrapped };
void StepBattleYear(int by, YearEnds ends);
// The month a step forward or back, wrapping the year round, and the date kept in range.
void StepBattleMonth(int by);

// Opens the shared panel of a set-up screen on its picture (frame 0 of the
// button sheet) with the nation flag grid, its help cleared and the status line at the top.
void OpenSetupPanel();
// Opens the shared panel of a menu screen on the LCD background of the
// button sheet "battle.shp", its help cleared and the status line at the top.
void OpenLcdMenuPanel();

// Leaves a set-up screen: its panel closed, the whole screen current, and the
// players' control choices kept for an e-mail game.
void LeaveSetupScreen();
