// The nation numbers the location choice keys on.
#pragma once

namespace nation {
// The numbers run from 1 to 92 without gaps or repeats, and 0 belongs to no nation. Pickers
// compare them with plain integers, so a changed number would silently alter the meaning of any
// value already stored; a new nation is best added after 92. Some states hold several entries:
// USArmy and USMC are separate, so a rule for American forces has to test both, as Kuwait and
// Occupation do. The inline keyword applies to the whole list, giving one definition however many
// files include it.
inline constexpr int Egypt = 1, Poland = 2, Syria = 3, Israel = 4, Japan = 5, France = 6, GB = 7, PLO = 8,
                     Jordan = 9, Iran = 10, Russia = 11, USArmy = 12, USMC = 13, China = 14, Australia = 15,
                     GulfStates = 16, Iraq = 17, India = 18, NKorea = 19, SKorea = 20, Taiwan = 21,
                     Mujahadeen = 22, NVietnam = 23, SVietnam = 24, Pakistan = 25, Afghanistan = 26,
                     Belgium = 27, Netherlands = 28, Norway = 29, Canada = 30, Greece = 31, Turkey = 32,
                     Spain = 33, Italy = 34, Denmark = 35, DDR = 36, Czechoslovakia = 37, Hungary = 38,
                     Romania = 39, Libya = 40, Yugoslavia = 41, Green = 42, Red = 43, WestGermany = 44,
                     Argentina = 45, Austria = 46, Cyprus = 47, Brazil = 48, Cuba = 49, Algeria = 50,
                     Slovakia = 51, SouthAfrica = 52, Switzerland = 53, Thailand = 54, Albania = 55, Angola = 56,
                     Bosnia = 57, Cambodia = 58, Chile = 59, Croatia = 60, Nigeria = 61, Chad = 62, Ethiopia = 63,
                     SaudiArabia = 64, Finland = 65, Sweden = 66, Sudan = 67, Lebanon = 68, Kenya = 69,
                     Chechnya = 70, Indonesia = 71, VietCong = 72, Portugal = 73, Malaysia = 74, Zimbabwe = 75,
                     SouthYemen = 76, Yemen = 77, Eritrea = 78, Ukraine = 79, UnitedNations = 80,
                     Mozambique = 81, Ecuador = 82, ElSalvador = 83, Nicaragua = 84, Peru = 85, Rhodesia = 86,
                     Bulgaria = 87, Somalia = 88, Tanzania = 89, Uganda = 90, Uruguay = 91, Paraguay = 92;
}  // namespace nation
