// The computer's pick lists "game data/picklists/P%3.3d%4.4d.dat": 146
// decimal integers, one a line, fields F1 to F146. A field the file does not
// supply keeps its default; the defaults alone make a complete pick list.
#pragma once

#include <array>

namespace fmt {

inline constexpr int kPickListFields = 146;

inline constexpr std::array<int, kPickListFields> kPickListDefaults = {
    1, 6, 7, 1600, 20, 0, 0, 0, 39, 4,                   // F1 .. F10
    0, 0, 0, 0, 0, 0, 37, 63, 41, 65,                    // F11 .. F20
    0, 4, 43, 0, 2500, 10, 2, 30, 33, 18,                // F21 .. F30
    0, 19, 0, 20, 29, 0, 20, 49, 55, 600,                // F31 .. F40
    50, 56, 1000, 51, 57, 1500, 47, 53, 1500, 0,         // F41 .. F50
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                        // F51 .. F60
    0, 0, 0, 0, 9, 300, 0, 0, 0, 0,                      // F61 .. F70
    0, 0, 2, 850, 0, 0, 0, 0, 0, 0,                      // F71 .. F80
    0, 15, 0, 0, 0, 0, 0, 0, 150, 150,                   // F81 .. F90
    31, 0, 0, 0, 81, 0, 0, 0, 34, 0,                     // F91 .. F100
    17, 500, 0, 0, 0, 0, 0, 0, 0, 80,                    // F101 .. F110
    0, 46, 45, 0, 30, 35, 0, 8, 16, 0,                   // F111 .. F120
    0, 0, 30, 60, 0, 0, 3, 21, 0, 300,                   // F121 .. F130
    0, 0, 0, 0, 0, 0, 0, 0, 0, 2,                        // F131 .. F140
    32, 0, 42, 0, 0, 0,                                  // F141 .. F146
};

// The fields that name formation templates of the nation's OB (F58 starts a
// range of F59 templates).
inline constexpr int kPickListFormationFields[] = {
    2,   3,   6,   9,   10,  11,  14,  17,  18,  19,  20,  21,  23,  24,  28,  29,  30,  31,  32,  33,
    34,  35,  36,  38,  39,  41,  42,  44,  45,  47,  48,  50,  52,  55,  58,  60,  62,  65,  67,  70,
    73,  76,  79,  82,  83,  85,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101,
    103, 109, 110, 112, 113, 114, 116, 117, 118, 119, 120, 121, 128, 129, 131, 132, 134, 135, 136, 141,
    142, 143, 144, 145, 146,
};

} // namespace fmt
