// The pictures of line pieces. Streams, hedgerows and trenches are pieces
// 133..143 and 157..168 (frame piece - 133 up to 13, else piece - 146); road
// and rail pieces are 936..985 and 988..1037 (frame piece - 936).
#pragma once

#include <cstdint>

// The frame of a stream, hedgerow or trench piece in its bank.
std::int16_t StreamPieceFrame(std::int16_t piece);
// True in winter, outside the jungle, on a map with neither a beach nor a
// wide river, in January and February.
bool FrozenStreams();
// The stream picture of a piece, frozen or not.
std::int16_t SeasonTileId(std::int16_t piece);
// True for a picture of the stream banks (frozen or not); hedgerows and
// trenches share the stream plane with pictures of their own banks.
bool IsStreamPicture(std::int16_t picture);
// The stream-mouth picture of the same frame as a stream picture.
std::int16_t StreamMouthPicture(std::int16_t streamPicture);
// The hedgerow picture of a piece: the winter bank in winter.
std::int16_t HedgerowTileId(std::int16_t piece);
// The trench picture of a piece in the season's trench bank.
std::int16_t TrenchTileId(std::int16_t piece);
