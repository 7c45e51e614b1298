// The unit photos beside the full-screen lists and the turn menus: 93 rows
// of three photo numbers, one row picked at random for each drawing.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kListPhotoRows = 93;
extern const std::array<std::array<std::uint16_t, 3>, kListPhotoRows> ListPhotoTable;

// A row drawn with Random(93).
std::int16_t PickListPhotoRow();
// A row other than `other` from one Random(93): a repeat gives the next row (a menu's second column).
std::int16_t PickOtherListPhotoRow(std::int16_t other);
