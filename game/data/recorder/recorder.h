// The battle recorder: what happens on screen and to the battle records
// during a turn, appended as events to every recording channel, and replayed
// event by event so that the other player can watch the turn.
//
// An event is an int32 code and its fields (little-endian int16 unless said
// otherwise; a text is an int16 length and its bytes):
//   1 text printed into fixed pane 1..9: pane, x, y, colour, text
//   2 shot: source column and row, target column and row, uint8 kind, two
//     parameters, the hit-effect byte
//   3 unit: number and the whole UnitRecord     4 map object and its record
//   5 leader and its record                      6 a pane refreshed
//   8 full map repaint: view column and row      9 pane fill: pane, colour
//  10 wait: int32 milliseconds                  11 centre on a map object
//  13 sound effect
// Playing them back is game/data/replay's.
#pragma once

#include <cstdint>
#include <initializer_list>

inline constexpr std::int32_t kEventText = 1;
inline constexpr std::int32_t kEventShot = 2;
inline constexpr std::int32_t kEventUnit = 3;
inline constexpr std::int32_t kEventPlacement = 4;
inline constexpr std::int32_t kEventLeader = 5;
inline constexpr std::int32_t kEventRefresh = 6;
inline constexpr std::int32_t kEventMapRedraw = 8;
inline constexpr std::int32_t kEventFill = 9;
inline constexpr std::int32_t kEventPause = 10;
inline constexpr std::int32_t kEventWreckMarker = 11;
inline constexpr std::int32_t kEventSound = 13;

// Replayed waits last at most this long, whatever a stream asks.
inline constexpr std::uint32_t kLongestReplayWaitMs = 5000;
// Texts of a stream longer than the print buffer end the replay.
inline constexpr std::int16_t kLongestRecordedText = 621;

// Events of one number: 3, 4, 5, 6, 10, 11, 13.
void RecordEvent(std::int32_t code, std::int32_t value);
// Events of several fields: 2 (eight fields), 8 and 9 (two), each in the width
// its code gives; missing fields record 0.
void RecordEvent(std::int32_t code, std::initializer_list<std::int32_t> fields);
// Event 1.
void RecordText(std::int16_t pane, std::int16_t x, std::int16_t y, std::uint8_t colour, const char* text);
// The whole battle state as events 3, 4 and 5.
void RecordSnapshot();
// Starts recording a new turn in the channel: a fresh buffer of the full
// capacity, both positions 0 and a snapshot first.
void StartRecording(std::int16_t channel);
// What RecordSnapshot appends, in bytes.
std::int64_t RecordedSnapshotBytes();

// The direct-link transport: no link game is ever set up.
bool SendTurnOverLink();
bool ReceiveTurnOverLink(std::int16_t side);
bool SendReplyOverLink();
