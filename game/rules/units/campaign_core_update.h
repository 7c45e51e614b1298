// Between the battles of a campaign: the banked gains of side 0's core units
// and leaders become experience, ratings and promotions.
#pragma once

#include <cstdint>

// What the update asks of the screens: the layout prepared before it, the
// reports it raises and the background redrawn after it. The campaign screens
// install the real hooks; tests install recorders; a missing hook does nothing.
struct CoreUpdateDisplay {
    void (*PrepareScreen)() = nullptr;
    void (*UnitImproved)(std::int16_t unit) = nullptr;
    void (*LeaderChange)(std::int16_t leader, std::int16_t formation, std::int16_t unit, std::int16_t mode) = nullptr;
    void (*RedrawBackground)() = nullptr;
};
void SetCoreUpdateDisplay(const CoreUpdateDisplay& display);

void UpdateCampaignCoreUnits();
