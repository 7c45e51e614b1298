// The line pieces of streams, hedgerows and trench lines (the stream
// pieces) and of roads, railways and tramlines (the road pieces), with the
// sides of the hex each joins. Side s of a piece in a hex faces the neighbour
// in direction (s + 3) mod 6, so a line heading d enters a hex by side d.
#pragma once

#include <array>
#include <cstdint>

struct LinePiece {
    std::int16_t piece;
    std::uint8_t sides;  // bit s: joins side s
};

inline constexpr std::uint8_t SideBit(int s) { return static_cast<std::uint8_t>(1 << s); }
inline constexpr bool HasSide(const LinePiece& p, int s) { return (p.sides & SideBit(s)) != 0; }

// Picture number of a road or rail picture frame.
inline constexpr std::uint16_t LineFeatureTileId(std::int16_t frame)
{
    return static_cast<std::uint16_t>(24 * 250 + frame - 936);
}

// Rows 0-2 straight, 0-14 two-sided, 15-22 the three-way junctions.
extern const std::array<LinePiece, 23> StreamPieceTable;
inline constexpr int kTurnStraight = 0, kTurnLeft = 1, kTurnRight = 2;  // turn 1: heading d - 1; turn 2: d + 1
// The stream piece by heading d and turn.
extern const std::array<std::array<std::int16_t, 3>, 6> StreamTurnTable;

// Rows 0-2 straight, 3-8 curves, 9-11 straight bridges, 12-13 column pieces,
// 14-15 column bridges, 16-29 three-way, 30-40 four-way. Secondary-road
// piece numbers; the paved road's are the same + 52.
extern const std::array<LinePiece, 41> RoadPieceTable;
inline constexpr std::int16_t kPavedPieceOffset = 52;
// The secondary-road piece by heading d and turn (paved + 52).
extern const std::array<std::array<std::int16_t, 3>, 6> RoadTurnTable;
// When one plane of a hex holds a and the plane above or below it b, both
// give way to the junction piece.
struct RoadJunction {
    std::int16_t a, b, junction;
};
extern const std::array<RoadJunction, 44> RoadJunctionTable;
