// The lines of the gRiver plane: streams, hedgerows and trench lines, laid
// by one walk from a start hex towards a target hex that turns at most one
// direction a hex and paints the piece joining the side it came in by to the
// side it leaves by. The step functions give a hex the piece that fits the
// pieces of its neighbours; a stream, a hedgerow and a trench only join
// pieces whose pictures match. Every hex a walk or a step touches is checked
// against the 160 x 200 arrays: outside them a read sees a cleared hex and a
// write is dropped.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kNoSingleJoin = 99;

// The marsh, rough and bank codes of the season's water.
struct WaterCodes {
    std::int16_t marsh, rough, bank;
};
WaterCodes SeasonWaterCodes();

// The stream picture that fits the hex; out is 99, or the joining side when
// exactly one neighbour joins.
std::int16_t StreamHexStep(std::int16_t x, std::int16_t y, std::int16_t& out);
std::int16_t HedgerowHexStep(std::int16_t x, std::int16_t y, std::int16_t& out);
std::int16_t TrenchLineHexStep(std::int16_t x, std::int16_t y, std::int16_t& out);

// Lays a stream; the result is the last heading (0..5), or -1 when the walk
// left the arrays (what was laid stays).
std::int16_t BuildStream(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t& out);
// Paints the stream's own ground on the neighbours by the stream level.
void DressStreamBanks(std::int16_t x, std::int16_t y, std::int16_t ground, std::int16_t marsh, std::int16_t rough);
// The generator's river course: two streams from the top edge to the bottom.
void BuildRiverCourse();
std::int16_t BuildHedgerow(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t& out);
// Outside the editor each new trench hex costs CurrentSide one build point;
// -1 at once, or at the hex where the points run out (the dug hexes stay).
std::int16_t BuildTrenchLine(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t& out);
