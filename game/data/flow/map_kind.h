// Flags of the battle's map that the deployment and the computer's purchase
// read besides gBeach and gWideRiver. Not saved: the battle location and the
// map generator set them again for every new battle.
#pragma once

#include <cstdint>

// 1 when the wide river takes a random course, 0 when it runs north to south.
extern std::uint8_t RandomRiverCourse;
// 1 on a town map: the defender's minefields give way to reserve points.
extern std::uint8_t UrbanMapFlag;
