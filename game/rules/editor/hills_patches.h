// The generator's relief and ground patches: stepped hills along short
// ridges (the first three by victory hex 0, their upper hexes kept as key
// positions for the towns), low ridges, terraces round level-20 ground,
// rough ground and walked patches of season ground, ground cover, lakes,
// marsh and mud.
#pragma once

#include <cstdint>

void BuildHills(std::int16_t density, std::int16_t maxHeight, std::int16_t baseSize);
void BuildLowRidges(std::int16_t density);
void TerraceHills(std::int16_t radius);
void ScatterRough(std::int16_t walks);
void WalkGrassland(std::int16_t steps);
void WalkTallGrass(std::int16_t steps);
void WalkLakes(std::int16_t steps);
void WalkMarshes(std::int16_t steps);
void WalkMudPatches(std::int16_t mudLevel);
