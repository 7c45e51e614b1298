// The battle recorder's entry for events that carry one number: the object of
// a placement (4), the unit of a unit record (3), the leader (5), the pane of a
// refresh (6), the milliseconds of a pause (10), the object a wreck marker
// centres on (11) and the sound of a sound event (13).
#pragma once

#include <cstdint>
#include <initializer_list>

inline constexpr std::int32_t kEventUnit = 3;
inline constexpr std::int32_t kEventPlacement = 4;
inline constexpr std::int32_t kEventLeader = 5;
inline constexpr std::int32_t kEventRefresh = 6;
inline constexpr std::int32_t kEventPause = 10;
inline constexpr std::int32_t kEventWreckMarker = 11;
inline constexpr std::int32_t kEventSound = 13;

inline constexpr std::int32_t kEventShot = 2;
inline constexpr std::int32_t kEventFill = 9;

void RecordEvent(std::int32_t code, std::int32_t value);
// The events that carry several fields: a shot (2: source column and row,
// target column and row, shot kind, two parameters, the hit-effect byte) and
// a pane fill (9: pane and colour), each field in the width its code gives.
void RecordEvent(std::int32_t code, std::initializer_list<std::int32_t> fields);
