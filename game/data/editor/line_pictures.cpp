/*
 * Turns line pieces into picture numbers: StreamPieceFrame gives the frame, the scenario's season
 * and map state choose the bank, and Picture joins the two.
 */
#include "game/data/editor/line_pictures.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

namespace {
constexpr int kBank = 250;
constexpr int kStreamBank = 6, kFrozenStreamBank = 77, kMouthBank = 34, kFrozenMouthBank = 78;
constexpr int kHedgerowBank = 50, kWinterHedgerowBank = 51;
constexpr int kTrenchBank = 52, kWinterTrenchBank = 53, kDesertTrenchBank = 54;
constexpr std::uint8_t kDesert = 0, kWinter = 2;

// Each bank spans 250 numbers, so bank 6, frame 3 is 1503, and dividing by 250 gives the bank
// back.
std::int16_t Picture(int bank, int frame) { return static_cast<std::int16_t>(bank * kBank + frame); }
} // namespace

std::int16_t StreamPieceFrame(std::int16_t piece)
{
    // Closes the gap between the two piece ranges: 143 gives 10, while 157 would give 24 and so
    // takes the second branch, giving 11.
    return static_cast<std::int16_t>(piece - 133 <= 13 ? piece - 133 : piece - 146);
}

bool FrozenStreams()
{
    return ScenarioState.Season == kWinter && ScenarioState.Theme != 3 && gBeach == 0 && gWideRiver == 0 &&
           (ScenarioState.Month == 1 || ScenarioState.Month == 2);
}

std::int16_t SeasonTileId(std::int16_t piece)
{
    return Picture(FrozenStreams() ? kFrozenStreamBank : kStreamBank, StreamPieceFrame(piece));
}

bool IsStreamPicture(std::int16_t picture)
{
    const int bank = picture >= 0 ? picture / kBank : -1;
    return bank == kStreamBank || bank == kFrozenStreamBank;
}

std::int16_t StreamMouthPicture(std::int16_t streamPicture)
{
    // Moves the picture by whole banks, keeping its frame: unfrozen 1503 becomes 8503. The shift
    // follows the current FrozenStreams state, so the picture must have been chosen under the same
    // state.
    const int shift = FrozenStreams() ? kFrozenMouthBank - kFrozenStreamBank : kMouthBank - kStreamBank;
    return static_cast<std::int16_t>(streamPicture + kBank * shift);
}

std::int16_t HedgerowTileId(std::int16_t piece)
{
    return Picture(ScenarioState.Season == kWinter ? kWinterHedgerowBank : kHedgerowBank, StreamPieceFrame(piece));
}

std::int16_t TrenchTileId(std::int16_t piece)
{
    // Seasons other than desert and winter share the plain trench bank.
    const int bank = ScenarioState.Season == kDesert   ? kDesertTrenchBank
                     : ScenarioState.Season == kWinter ? kWinterTrenchBank
                                                       : kTrenchBank;
    return Picture(bank, StreamPieceFrame(piece));
}
