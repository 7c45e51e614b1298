#include "game/rules/units/campaign_core_update.h"

namespace {
CoreUpdateDisplay gDisplay;
}  // namespace

void SetCoreUpdateDisplay(const CoreUpdateDisplay& display) { gDisplay = display; }

// not yet built: the between-battle update of the core units and leaders.
void UpdateCampaignCoreUnits() { (void)gDisplay; }
