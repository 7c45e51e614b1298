// The auxiliary status of a unit in a user-campaign scenario.
#pragma once

#include <cstdint>

// Cycles none, auxiliary, fixed auxiliary; a fixed auxiliary keeps its hex.
// Side 1's units and side 0's HQ are refused with a message. The units the
// unit carries take the same status.
void CycleAuxiliaryStatus(std::int16_t unit);
// Shows the auxiliary-unit rule message of a code on the message bar.
void ShowAuxiliaryRuleMessage(std::int16_t code);
