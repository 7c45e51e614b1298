#include "game/campaign/leader_change.h"

// not yet built: the leader box of the campaigns; until it is, nothing is shown.
void ShowLeaderChange(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
