// Between the battles of a campaign: the banked gains of side 0's core units
// and leaders become experience, ratings and promotions.
#pragma once

#include <cstdint>

// The update asks the installed Display for the layout before it, the reports
// it raises and the background after it.

void UpdateCampaignCoreUnits();
