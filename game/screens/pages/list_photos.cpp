#include "game/screens/pages/list_photos.h"

#include "game/core/numbers/random.h"

namespace {

// Row 0 and row 1 lead into three runs through the photos 11211 to 11436, one
// a column; the last rows take the rest in threes, ending with 11483 to 11485.
constexpr std::array<std::array<std::uint16_t, 3>, kListPhotoRows> BuildTable()
{
    std::array<std::array<std::uint16_t, 3>, kListPhotoRows> t{};
    t[0] = {1, 11286, 11361};
    constexpr int kRunRows = 75;
    for (int i = 1; i <= kRunRows; ++i)
        t[static_cast<std::size_t>(i)] = {static_cast<std::uint16_t>(11361 + i), static_cast<std::uint16_t>(11210 + i),
                                          static_cast<std::uint16_t>(11286 + i)};
    for (int i = kRunRows + 1; i < kListPhotoRows; ++i) {
        const int first = 11483 - 3 * (kListPhotoRows - 1 - i);
        t[static_cast<std::size_t>(i)] = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(first + 1),
                                          static_cast<std::uint16_t>(first + 2)};
    }
    return t;
}

} // namespace

const std::array<std::array<std::uint16_t, 3>, kListPhotoRows> ListPhotoTable = BuildTable();

std::int16_t PickListPhotoRow()
{
    return static_cast<std::int16_t>(Random(kListPhotoRows));
}

std::int16_t PickOtherListPhotoRow(std::int16_t other)
{
    // One draw; a repeat takes the next row, so no draw sequence can hold the menu.
    const std::int16_t row = PickListPhotoRow();
    return row != other ? row : static_cast<std::int16_t>((row + 1) % kListPhotoRows);
}
