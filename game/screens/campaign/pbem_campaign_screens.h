// The e-mail campaign's own screens: the summary between battles and at the
// end, the message after a save, and the password prompt of a player.
#pragma once

#include <cstdint>

// PBEM CAMPAIGN SUMMARY (final 0) or the final score (final 1), until a button.
void ShowPbemCampaignSummary(std::uint8_t final);
// PBEM CAMPAIGN MESSAGE: 1 saved, send it; 2 choose a save slot; until a button.
void ShowPbemCampaignMessage(std::int16_t id);
// The side's player types the password on a screen of its own; true on a match.
bool PbemPasswordScreen(std::int16_t side);
