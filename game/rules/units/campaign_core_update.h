// Between the battles of a campaign: the banked gains of side 0's core units
// and leaders become experience, ratings and promotions.
#pragma once

#include <cstdint>

// The update asks the installed phase screens for the layout before it, the
// reports it raises and the background after it.

struct UnitRecord;

// The steps of a core unit's and a leader's update, shared with the e-mail
// campaign's per-side update. The morale follows the result r and the losses;
// eliteFloor keeps units marked 5 or more at 70 at least.
void UpdateCoreMorale(UnitRecord& u, std::int16_t r, bool eliteFloor);
// The unit's pool grows and buys experience points, announcing new grades.
void RaiseCoreExperience(std::int16_t unit);
// The unit's price from its type's cost and its new quality.
void RecostCoreUnit(std::int16_t unit);
// The leader's pools grow and buy ratings; the merit follows the result r.
void UpdateCoreLeader(std::int16_t leader, std::int16_t r);

void UpdateCampaignCoreUnits();
