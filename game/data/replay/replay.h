// Playing a recorded turn back: the events a channel holds are performed one
// by one on the battle records and shown through the installed Display. It
// stands above the recorder and the unit slots, since a replayed unit
// reloads its weapons.
#pragma once

#include <cstdint>

// Reads and performs one event; false at the end, on a code not in the
// table, on a field cut short, or on a number outside its table.
bool ReplayEvent(std::int16_t channel);
// Replays up to `most` events from the read position; returns how many.
std::int32_t ReplayChannel(std::int16_t channel, std::int32_t most);
// Shows the turn recorded in `channel` and puts the present state back: the
// present is kept in the scratch channel meanwhile. False (and nothing shown)
// when the scratch channel cannot hold the whole present state.
bool WatchRecordedTurn(std::int16_t channel);
