// Placing a whole formation around a hex, for the deployment screen and the
// computer's deployment.
#pragma once

#include <cstdint>

struct HexOffset {
    std::int8_t dx;
    std::int8_t dy;
};
// Members' offsets around the centre by the side's home edge and the member
// number modulo 10.
extern const HexOffset FormationDeployOffsets[2][10];

// Places every eligible member of the formation around (x, y): on the map,
// with no reinforcement turn, strength left, not fixed, carried, off-map
// support or waiting to enter. Members face as the formation's HQ does.
void DeployFormationAtHex(std::int16_t formation, std::int16_t x, std::int16_t y);
