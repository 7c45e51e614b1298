// The e-mail campaign's arithmetic: its steps, player 2's battle points, the
// result counters of both sides and the players' campaign scores.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kCampaignEmail = 5;

// The step byte (`BattlePhase`): who opens the game next and what he does.
enum PbemStep : std::uint8_t {
    PbemStepNextBattle = 0,     // player 1: set-up, his points and purchase, then deployment
    PbemStepPlayer1Deploys = 1,
    PbemStepPlayer2Buys = 2,    // player 2: purchase and deployment
    PbemStepPlayer1Turn = 3,
    PbemStepPlayer2Turn = 4,
    PbemStepOver = 8,           // only the final summary
    PbemStepPlayer2Core = 11,   // player 2: password and core force
    PbemStepReport = 12,        // player 1: the report and his force update
    PbemStepScore = 13,         // player 2: the score, his update and rebuild
};

// Year marks of an ended e-mail campaign: by its end date, by its battles.
inline constexpr std::uint8_t kPbemOverByDate = 121;
inline constexpr std::uint8_t kPbemOverByBattles = 123;

// Player 2's points before a battle from both forces' values (c0 player 1's,
// c1 his own): a multiple of c0 by his mission (both advancing: c0), less c1,
// or 100 when c1 reaches it already; never above 65000.
std::uint16_t PbemPlayer2Points(std::uint32_t c0, std::uint32_t c1, std::uint8_t mission0, std::uint8_t mission1);
// With count not 0: side 0's counter of its last result level and side 1's of
// the opposite level grow by one; a level outside -2..2 counts nothing.
void CountPbemResult(std::int16_t count);
// A player's score (side 0 or 1), in 16 bits: CampaignResultScore, the
// campaign summary's 3, 2 and 1 for a decisive victory, a marginal one and a draw.
std::uint16_t PbemCampaignScore(std::int16_t side);
// "decisive defeat" .. "decisive victory" for levels -2..2; null otherwise.
const char* ResultLevelText(std::int32_t level);
// The final verdict of the two scores.
const char* PbemCampaignVerdict(std::uint16_t player1, std::uint16_t player2);
// The ten result counters to zero: a new campaign counts only its own battles.
void ClearResultCounters();
