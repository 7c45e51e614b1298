// Which units the bombard screen's pages list and for which missions, how a
// page of them is cut, and whether an artillery unit can reach the spotter's
// target hex. Pure rules over the unit tables; the panels that draw the rows
// are in game/view/battle/bombard_panels.h.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kBombardPageRows = 21;
// "Next page" moves on by one row less than a page, so the last row comes again.
inline constexpr std::int16_t kBombardPageStep = 20;

// The side whose units the lists hold: the side copy of the unit's map object.
std::int16_t BombardListSide(std::int16_t unit);

// Each clears the lists it owns and fills BombardMissionList (and, for the
// bombard page, the smoke and cluster lists) with the side's units that may
// take such a mission now. The landing-zone page clears all three lists, the
// observation page only the bombard list.
void BuildLandingZoneLists(std::int16_t side);
void BuildObservationLists(std::int16_t side);
void BuildBombardLists(std::int16_t side);

bool InAnyMissionList(std::int16_t i);
bool InBombardMissionList(std::int16_t i);
void TakeOffMissionLists(std::int16_t i, bool cluster);

// One page of listed units in slot order, after the first firstRow listed
// ones; more is set when a listed unit found the page full.
struct BombardListPage {
    std::int16_t rows = 0;
    bool more = false;
    std::array<std::int16_t, kBombardPageRows> unit{};
};
// listed tells which units count (the page's own lists); with dropFinished
// every listed unit whose ranging count has reached its rate of fire loses
// its mission first, whether or not its row is on the page.
BombardListPage PageOfListedUnits(std::int16_t firstRow, bool (*listed)(std::int16_t), bool dropFinished);

// True when artillery unit i, without a current mission, can fire at (tx, ty)
// by its class, its distance, its damage and its first weapon's ranges.
bool CanTargetHex(std::int16_t i, std::int16_t tx, std::int16_t ty);

// How a bombard-page row shows: the button shown pressed (-1 none), the time
// printed ("%d.%d" of time / 6, time % 6) and whether the cancel button's
// help says the unit cannot target the hex.
struct BombardRowState {
    std::int16_t mark = -1;
    std::int16_t time = 0;
    bool cannotTarget = false;
};
// For listed unit i on the page of spotter `unit`.
BombardRowState BombardRowOf(std::int16_t i, std::int16_t unit);
// The pressed button of a row of the two air pages (-1 none): the pick
// button of a unit whose mission is plotted.
std::int16_t AirRowMark(std::int16_t i);
