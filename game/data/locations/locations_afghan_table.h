// The Soviet war in Afghanistan, month window by month window.
#pragma once

#include <cstdint>

namespace locations {

// One row of the war's calendar: a span of months and the choices ApplyWindow draws from for it.
// ApplyWindow settles the valley id first, then the area name, and then steps on to villages, town
// or city as its draws allow. Initialisers are positional: the two local rows in March80 fill the
// same twelve fields in the same order, so a field added or moved must be carried through there as
// well as in the table.
struct AfghanWindow {
    // Years count from 1900, and both end months belong to the window: 11, 83, 3, 84 runs from
    // November 1983 through March 1984. A single month is given as both first and last, as in 9,
    // 80, 9, 80.
    std::int8_t firstMonth, firstYear, lastMonth, lastYear;
    // Passed to SetName without a null test, unlike the other names, so each row must give one.
    const char* area;
    const char* areaAlt;   // replaces the area by a Random(99) above 66
    // Drawn separately from areaAlt; if both draws pass, this name remains, as Andarab Valley over
    // Alishang Valley in April 1984.
    const char* areaAlt2;  // then replaces it by another such draw
    // Also a gate for the city: when a row has a town and its draw fails, ApplyWindow returns
    // before it looks at the city.
    const char* town;      // nullptr: none
    // With a town the city needs two passed draws, the town's and its own; without one, as in
    // February 1981, its own is enough. It overwrites the town's level and name.
    const char* city;      // nullptr: none
    // Read only once the city is chosen, so it has no effect in a row whose city is nullptr.
    const char* cityAlt;   // replaces the city by a Random(99) above 50
    bool valley239;        // a Random(100) below 60 takes the valley id 239
    // Returns before the village, town and city draws, so names in those fields would not be used.
    // Andkhoy has 5, a town; 0 leaves the level to the draws.
    std::int8_t urban;     // non-zero: the place is this built-up whatever the draws
};

inline constexpr const char* kPaktiaTown = "Paktia Province (Town)";
inline constexpr const char* kKhostPaktia = "Khost City, Paktia Province";
inline constexpr const char* kGardez = "Gardez City, Paktia Province";

// DuringTheWar searches from the top and takes the first row that holds the date. The rows are in
// date order and do not overlap, so a month has at most one; a new row should keep to that. There
// are gaps, such as November 1985 to February 1986 or July 1986: a date there matches no row and
// keeps the general place chosen before the search.
inline constexpr AfghanWindow kAfghanWindows[] = {
    {4, 80, 5, 80, "Pandshir Valley", nullptr, nullptr, "Pandshir Valley (Town)", nullptr, nullptr, true, 0},
    {6, 80, 8, 80, "Ghazni Province", nullptr, nullptr, "Ghazni Province (Town)", nullptr, nullptr, false, 0},
    {9, 80, 9, 80, "Pandshir I Operation", nullptr, nullptr, "Pandshir I - Town", nullptr, nullptr, true, 0},
    {10, 80, 10, 80, "Pandshir II Operation", nullptr, nullptr, "Pandshir II - Town", nullptr, nullptr, true, 0},
    {11, 80, 12, 80, "Lowgar Valley Offensive", nullptr, nullptr, "Lowgar Valley (Town)", nullptr, nullptr, false, 0},
    {1, 81, 1, 81, "Kandahar Province", nullptr, nullptr, "Kandahar Province (Town)", "Kandahar City", nullptr, false, 0},
    {2, 81, 3, 81, "Kandahar Province", nullptr, nullptr, nullptr, "Kandahar City", nullptr, false, 0},
    {4, 81, 4, 81, "Pandshir III Operation", nullptr, nullptr, "Pandshir III - Town", nullptr, nullptr, true, 0},
    {5, 81, 5, 81, "Kandahar Province", nullptr, nullptr, "Kandahar Province (Town)", "Kandahar City", nullptr, false, 0},
    {6, 81, 7, 81, "Nangarhar Province", nullptr, nullptr, "Nangarhar Province (Town)", "Jalalabad City", nullptr, false, 0},
    {8, 81, 8, 81, "Pandshir IV Operation", nullptr, nullptr, "Pandshir IV - Town", nullptr, nullptr, true, 0},
    {9, 81, 9, 81, "Farah Province", nullptr, nullptr, "Farah Province - Town", "Farah City", nullptr, false, 0},
    {10, 81, 11, 81, "Herat Province", nullptr, nullptr, "Herat Province - Town", "Herat City",
     "Islam Qata City, Herat Province", false, 0},
    {12, 81, 12, 81, "Nangarhar Province", nullptr, nullptr, "Nangarhar Province - Town", "Jalalabad City", nullptr, false, 0},
    {1, 82, 1, 82, "Herat Province", nullptr, nullptr, "Herat Province - Town", "Herat City",
     "Islam Qata City, Herat Province", false, 0},
    {2, 82, 2, 82, "Kandahar City", nullptr, nullptr, nullptr, nullptr, nullptr, false, 0},
    {3, 82, 4, 82, "Kandahar Province", nullptr, nullptr, "Kandahar Province (Town)", "Kandahar City", nullptr, false, 0},
    {5, 82, 6, 82, "Pandshir V Operation", nullptr, nullptr, "Pandshir V - Town", nullptr, nullptr, true, 0},
    {7, 82, 7, 82, "Paghman Hills", nullptr, nullptr, nullptr, nullptr, nullptr, false, 0},
    {8, 82, 10, 82, "Pandshir VI Operation", nullptr, nullptr, "Pandshir VI - Town", nullptr, nullptr, true, 0},
    {11, 82, 12, 82, "Laghman Valley", nullptr, nullptr, nullptr, nullptr, nullptr, true, 0},
    {1, 83, 3, 83, "Lowgar Valley", nullptr, nullptr, nullptr, nullptr, nullptr, false, 0},
    {4, 83, 5, 83, "Herat Province", nullptr, nullptr, "Herat Province - Town", "Herat City",
     "Islam Qata City, Herat Province", false, 0},
    {6, 83, 7, 83, "Ghazni Province", nullptr, nullptr, "Ghazni Province (Town)", nullptr, nullptr, false, 0},
    {8, 83, 10, 83, "Paktia Province", nullptr, nullptr, kPaktiaTown, kKhostPaktia, kGardez, false, 0},
    {11, 83, 3, 84, "Shomali Valley", nullptr, nullptr, nullptr, nullptr, nullptr, false, 0},
    {4, 84, 5, 84, "Pandshir VII Operation", "Alishang Valley", "Andarab Valley", "Pandshir VII - Town", nullptr, nullptr, true, 0},
    {6, 84, 6, 84, "Herat Province", nullptr, nullptr, "Herat Province - Town", "Herat City",
     "Islam Qata City, Herat Province", false, 0},
    {7, 84, 7, 84, "Shomali Valley", "Lowgar Valley", nullptr, nullptr, nullptr, nullptr, false, 0},
    {8, 84, 8, 84, "Paktia Province", nullptr, nullptr, kPaktiaTown, kKhostPaktia, kGardez, false, 0},
    {9, 84, 9, 84, "Pandshir VIII Operation", nullptr, nullptr, "Pandshir VIII - Town", nullptr, nullptr, true, 0},
    {10, 84, 10, 84, "Herat Province", nullptr, nullptr, "Herat Province - Town", "Herat City",
     "Islam Qata City, Herat Province", false, 0},
    {11, 84, 11, 84, "Paktia Province", nullptr, nullptr, kPaktiaTown, kKhostPaktia, kGardez, false, 0},
    {12, 84, 1, 85, "Kunar Valley", nullptr, nullptr, nullptr, nullptr, nullptr, true, 0},
    {2, 85, 3, 85, "Kunar Valley", nullptr, nullptr, nullptr, nullptr, nullptr, false, 0},
    {4, 85, 4, 85, "Maidan Valley", nullptr, nullptr, nullptr, nullptr, nullptr, false, 0},
    {5, 85, 5, 85, "Kunar", nullptr, nullptr, nullptr, "Asadabad City, Kunar Province", nullptr, false, 0},
    {6, 85, 6, 85, "Pandshir IX Operation", nullptr, nullptr, "Pandshir IX - Town", nullptr, nullptr, true, 0},
    {7, 85, 7, 85, "Kandahar Province", nullptr, nullptr, "Kandahar Province (Town)", "Kandahar City", nullptr, false, 0},
    {8, 85, 10, 85, "Paktia Province", nullptr, nullptr, kPaktiaTown, kKhostPaktia, "Zawahr City, Paktia Province", false, 0},
    {3, 86, 3, 86, "Andkhoy", nullptr, nullptr, nullptr, nullptr, nullptr, false, 5},
    {4, 86, 4, 86, "Paktia Province", nullptr, nullptr, kPaktiaTown, kKhostPaktia, "Zawahr City, Paktia Province", false, 0},
    {5, 86, 5, 86, "Arghandab Area", nullptr, nullptr, nullptr, nullptr, nullptr, false, 0},
    {6, 86, 6, 86, "Khejob Valley", nullptr, nullptr, nullptr, nullptr, nullptr, true, 0},
    {8, 86, 8, 86, "Lowgar Valley", nullptr, nullptr, nullptr, nullptr, nullptr, false, 0},
    {11, 86, 12, 86, "Naizan Valley", nullptr, nullptr, nullptr, nullptr, nullptr, false, 0},
    {5, 87, 6, 87, "Paktia Province", nullptr, nullptr, kPaktiaTown, kKhostPaktia, "Zawahr City, Paktia Province", false, 0},
    {11, 87, 1, 88, "Operation Magistral (Paktia)", nullptr, nullptr, kPaktiaTown, kKhostPaktia, kGardez, false, 0},
    {3, 88, 3, 88, "Urgun, Paktia Province", nullptr, nullptr, nullptr, nullptr, nullptr, false, 5},
};

}  // namespace locations
