// The computer's landing craft for a beach assault.
#pragma once

#include <cstdint>

// In a beach landing an assaulting side gets landing craft for every unit
// that cannot swim ashore, and its units board them (in the scenario editor
// after the designer agrees).
void OfferLandingCraft(std::int16_t side);
