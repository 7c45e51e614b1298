// What a unit costs to buy: the national base ratings by era, and the price
// of a unit type scaled by the quality of the side that buys it.
#pragma once

#include <cstdint>

inline constexpr int kRatingNations = 100;
inline constexpr int kRatingEras = 13;

// Base experience and base morale of each nation by era (nation-major).
extern const std::int16_t NationalExperienceTable[kRatingNations][kRatingEras];
extern const std::int16_t NationalMoraleTable[kRatingNations][kRatingEras];

// The era column of a battle year (years since 1900): 0 before 39, 1..6 for
// 39..44, then 7 for the late forties and one column a decade up to 12.
int NationalEraIndex(int year);

// The cost scaled by the experience and morale factors; at least 1.
std::uint16_t ScaleCostByQuality(std::int16_t morale, std::int16_t experience, std::uint16_t cost);
// The price of a unit type of that OB cost for the side at the scenario's
// date, by the side's base ratings plus the two modifiers; at least 1.
std::uint16_t UnitPurchaseCost(std::uint16_t baseCost, std::int16_t side, std::int16_t moraleModifier,
                               std::int16_t experienceModifier);
