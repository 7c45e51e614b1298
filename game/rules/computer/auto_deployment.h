// Automatic deployment of a side before the first turn (AutoDeploySide is
// declared with the computer's turn): the deployment line and row band, each
// formation's centre by its HQ class, the support zones, and the start-hex
// test the corrections use.
#pragma once

#include <cstdint>

#include "game/rules/computer/computer_turn.h"

// Lowest and highest row of a side's deployment band, written by each
// AutoDeploySide; the water craft and the opening bombardment read it.
struct DeploymentBandRecord {
    std::int16_t Low;
    std::int16_t High;
};
extern DeploymentBandRecord DeploymentBand[2];

// Places the formation's eligible units around the centre (x, y): from the
// formation's template, or scattered behind lineX.
void PlaceFormation(std::int16_t formation, std::int16_t homeEdge, std::int16_t lineX, std::int16_t mission,
                    std::int16_t nation, std::int16_t x, std::int16_t y);
// Places a support formation (platoonFlag 0) or a split-off platoon (1) on
// the cheapest free hexes of a flank or rear zone.
void PlaceSupportFormation(std::int16_t formation, std::int16_t platoonFlag);
// Whether the unit may stand on the hex at the start of the battle.
bool IsHexSuitableForUnit(std::int16_t x, std::int16_t y, std::int16_t unit);

// How many columns behind the line a formation's centre stands, drawn by
// its HQ class (n: the formation's place among the side's formations).
std::int16_t FormationDepth(std::int16_t side, std::int16_t hqClass, std::int16_t n);
// The deployment line of the side (a column), before the step toward its edge.
std::int16_t DeploymentLineColumn(std::int16_t side);
