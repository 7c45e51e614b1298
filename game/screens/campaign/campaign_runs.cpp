#include "game/screens/campaign/campaign_runs.h"

// not yet built: user campaigns; returns as if the player left at once.
void PlayUserCampaign(std::int16_t) {}

// not yet built: generated campaigns; returns as if the player left at once.
void RunGeneratedCampaign() {}

// not yet built: long campaigns; returns as if the player left at once.
void RunLongCampaign() {}

// not yet built: e-mail campaigns; returns as if the player left at once.
void RunPbemCampaign() {}

// not yet built: the user campaign editor; returns as if the player left at once.
void UserCampaignEditor(std::int16_t) {}
