// The month windows of the Iran-Iraq war: in each, an operation under way or a
// quieter front sector.
#pragma once

#include <cstdint>

namespace locations {

// One row is one span of the war. ApplyWindow compares a single draw s with the split to choose
// between the operation fields and the front fields, so the two groups are never mixed in one
// pick.
struct IranIraqWindow {
    // Both ends are inclusive and a window may cross a year end, as {12, 86, 2, 87} does. Years
    // are two-digit here and fit the signed byte.
    std::int8_t firstMonth, firstYear, lastMonth, lastYear;
    // In the September 1981 row it is null, so the name "Iran" set by PickIranIraqLocation before
    // the loop remains.
    const char* operation;       // nullptr: the name stays as it is
    // Null means no draw is made and the operation name is used as it stands.
    const char* operationAlt;    // a second name chosen by a draw
    // A fixed value replaces the draw, as the 12 for Khorramshahr in October 1980.
    std::int8_t operationUrban;  // 0: RandomRange1(3)
    // When not negative it overrides the 192, 71 or random theme chosen beforehand. It needs the
    // wider type, since 250 does not fit a signed byte.
    std::int16_t operationId;    // -1 keeps the window's id
    // When it is null, the remaining front fields and the split are not read at all.
    const char* front;           // nullptr: the operation applies whatever the draw
    // Needs a front beside it: with a null front this name is never reached.
    const char* frontAlt;
    // A nonzero value also skips the draw that could raise 4 to 5.
    std::int8_t frontUrban;      // 0: 4, raised to 5 by a draw
    // Set only for Bostan in February 1984, where 7 applies if the second name is drawn; the first
    // name, Near Mehran, still gets 4 or 5.
    std::int8_t frontAltUrban;   // 0: as frontUrban
    // Only the May 1988 row sets it, giving the front 250 while its operation uses 71.
    std::int16_t frontId;        // -1 keeps the window's id
    // Only May 1988 has its own value, 66: s = 65 gives Shalamcheh itself and s = 66 the country
    // near it.
    std::int8_t split;           // 0: by the date
};

// Rows are filled by position, so a new field or a changed order must be carried through all of
// them. The windows do not overlap, which matters because PickIranIraqLocation does not stop at a
// match and a later row would overwrite an earlier one. Months between windows have no row and get
// that function's fallback place.
inline constexpr IranIraqWindow kIranIraqWindows[] = {
    {9, 80, 9, 80, "Khuzestan province, Iran", nullptr, 0, 250, "Near Ahvaz, Iran", "Near Susangerd, Iran", 0, 0, -1, 0},
    {10, 80, 10, 80, "Khorramshahr, Iran", nullptr, 12, 250, nullptr, nullptr, 0, 0, -1, 0},
    {11, 80, 12, 80, "Near Abadan, Iran", nullptr, 0, 250, "Near Ahvaz, Iran", "Near Dezful, Iran", 0, 0, -1, 0},
    {1, 81, 3, 81, "Susangerd, Iran", nullptr, 9, 250, "Near Susangerd, Iran", nullptr, 0, 0, -1, 0},
    {5, 81, 6, 81, "Quasr-e-Shirin, Iran", nullptr, 9, 250, "Near Dehloran, Iran", nullptr, 0, 0, -1, 0},
    {9, 81, 9, 81, nullptr, nullptr, 1, 250, "Near Abadan, Iran", nullptr, 0, 0, -1, 0},
    {11, 81, 12, 81, "Op. Jerusalem Way", "Bostan, Iran", 0, 250, "Near Quasr-e Shirin, Iran", nullptr, 0, 0, -1, 0},
    {3, 82, 3, 82, "Op. Undeniable Victory", "Bostan, Iran", 0, 250, "Near Dezful, Iran", nullptr, 0, 0, -1, 0},
    {5, 82, 5, 82, "Operation Jerusalem", nullptr, 0, 250, "Near Khorramshahr, Iran", nullptr, 0, 0, -1, 0},
    {7, 82, 8, 82, "Operation Ramadan", nullptr, 0, 250, "Near Basra, Iraq", nullptr, 0, 0, -1, 0},
    {10, 82, 10, 82, "Op Muslim Ibn Aqil", nullptr, 0, 250, "Near Mandali, Iraq", nullptr, 0, 0, -1, 0},
    {11, 82, 11, 82, "Operation Muharram", nullptr, 0, 250, "Near Amara, Iraq", nullptr, 0, 0, -1, 0},
    {2, 83, 2, 83, "Operation Before Dawn", nullptr, 0, 250, "Near Musian, Iran", nullptr, 0, 0, -1, 0},
    {3, 83, 3, 83, "Operation Dawn", nullptr, 0, 250, "Near Amara, Iraq", nullptr, 0, 0, -1, 0},
    {7, 83, 7, 83, "Operation Dawn II", nullptr, 0, 250, "Near Hajj Omran, Kurdistan", nullptr, 0, 0, -1, 0},
    {8, 83, 8, 83, "Operation Dawn III", nullptr, 0, 250, "Near Mehran, Iran", nullptr, 0, 0, -1, 0},
    {10, 83, 11, 83, "Operation Dawn IV", nullptr, 0, 250, "Near Penjwin, Iraq", nullptr, 0, 0, -1, 0},
    {2, 84, 2, 84, "Operation Dawn V/VI", nullptr, 0, 250, "Near Mehran, Iran", "Bostan, Iran", 0, 7, -1, 0},
    {3, 84, 3, 84, "Operation Khaibar", nullptr, 0, 250, "Near Basra, Iraq", nullptr, 0, 0, -1, 0},
    {10, 84, 10, 84, "Operation Dawn VII", nullptr, 0, 250, "Near Mehran, Iran", nullptr, 0, 0, -1, 0},
    {1, 85, 2, 85, "Near Quasr-e Shirin, Iran", nullptr, 3, 250, "Near Quasr-e Shirin, Iran", nullptr, 0, 0, -1, 0},
    {3, 85, 3, 85, "Operation Badr", nullptr, 0, 250, "Near Basra, Iraq", nullptr, 0, 0, -1, 0},
    {6, 85, 6, 85, "Majnun Island, Iraq", nullptr, 1, 250, nullptr, nullptr, 0, 0, -1, 0},
    {7, 85, 7, 85, "Kurdistan", nullptr, 1, 250, "Kurdistan (Town)", nullptr, 5, 0, -1, 0},
    {1, 86, 1, 86, "Majnun Island, Iraq", nullptr, 1, 250, nullptr, nullptr, 0, 0, -1, 0},
    {2, 86, 2, 86, "Operation Dawn VIII", "Fao Peninsula, Iraq", 0, 250, "Near Abadan, Iran", nullptr, 0, 0, -1, 0},
    {3, 86, 3, 86, "Operation Dawn IX", nullptr, 1, 250, "Kurdistan (Town)", nullptr, 5, 0, -1, 0},
    {5, 86, 5, 86, "Near Mehran, Iran", nullptr, 3, 250, "Mehran, Iran", nullptr, 10, 0, -1, 0},
    {6, 86, 7, 86, "Op Karbala II (Mehran)", nullptr, 3, 250, "Mehran, Iran", nullptr, 11, 0, -1, 0},
    {8, 86, 8, 86, "Op Karbala II (Kurdistan)", nullptr, 1, 250, "Kurdistan (Town)", nullptr, 5, 0, -1, 0},
    {9, 86, 9, 86, "Operation Karbala III", "Fao Peninsula, Iraq", 0, 250, "Majnun Island, Iraq", nullptr, 1, 0, -1, 0},
    {12, 86, 2, 87, "Operation Karbala IV/V", nullptr, 0, 250, "Near Basra, Iraq", nullptr, 0, 0, -1, 0},
    {3, 87, 3, 87, "Op Karbala VII (Kurdistan)", nullptr, 1, 250, "Near Hajj Omran, Kurdistan", nullptr, 4, 0, -1, 0},
    {4, 87, 4, 87, "Operation Karbala VIII", nullptr, 0, 250, "Near Basra, Iraq", nullptr, 0, 0, -1, 0},
    {4, 88, 4, 88, "Fao Peninsula, Iraq", nullptr, 2, 250, nullptr, nullptr, 0, 0, -1, 0},
    {5, 88, 5, 88, "Shalamcheh, Iraq", nullptr, 10, 71, "Near Shalamcheh, Iraq", nullptr, 4, 0, 250, 66},
    {6, 88, 6, 88, "Majnun Island, Iraq", nullptr, 1, 250, nullptr, nullptr, 0, 0, -1, 0},
    {7, 88, 7, 88, "Iran", nullptr, 2, -1, nullptr, nullptr, 0, 0, -1, 0},
};

}  // namespace locations
