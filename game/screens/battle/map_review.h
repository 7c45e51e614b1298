// The map review: the whole battlefield with nothing hidden, after a battle.
#pragma once

#include <cstdint>

// 1: smoke is drawn on the map; the review's smoke button flips it.
extern std::uint8_t SmokeDisplay;

// Makes every unit, marker and minefield marker visible.
void RevealAllMapObjects();
// The unit the review starts on: side 0's first unit, passed over when it is
// Routed or worse; a carried unit gives way to its carrier. -1 when none.
std::int16_t MapReviewFocus();

void ShowMapReview();
