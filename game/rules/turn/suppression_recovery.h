// How the units of a side shake off (or gather) suppression at the end of
// their half-turn, and whether they are in touch with their headquarters.
#pragma once

#include <cstdint>

// Weak-communication nations add this to the radio threshold.
bool NationHasWeakCommunications(std::int16_t nation);

void RecoverSuppression(std::int16_t side);
// Sets each unit's ChqLink and each formation's CommandLink: 2 direct, 1 radio, 0 none.
void CheckCommandContact(std::int16_t side);
