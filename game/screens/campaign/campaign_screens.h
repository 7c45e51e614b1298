// The screens of the generated and long campaigns: the set-up, the special
// battle question, the summary between battles and the rebuild.
#pragma once

#include <cstdint>

// CAMPAIGN SET UP; true after CONTINUE (the campaign fields are written).
bool CampaignSetupScreen();
// PBEM CAMPAIGN SET UP: the same screen for two players; true after CONTINUE.
bool SetUpPbemCampaign();

// What the campaign screens share: the fixed panes at the screen origin with
// the palette still and no panel open; a
// button of the shared panel waited for (Esc gives 9999); a random row of the
// list photos down the column at x.
void EnterCampaignScreen();
std::int16_t WaitForCampaignButton();
void ShowCampaignPhotoTriple(std::int16_t x);
// The special battle text of the number and its buttons; the pressed
// button (1 or 2, 9999 for Esc). Another number than 1..9 or 99 shows nothing.
std::int16_t SpecialBattleDialog(std::int16_t number);
// The summary between battles (final 0) or at the end (final 1).
void ShowCampaignSummary(std::int16_t final);
// The summaries' "Date: m/yyyy" line under the heading.
void PrintSummaryDate();
// The verdict of a user campaign's score against its four levels.
const char* CampaignVerdict(std::uint32_t score);
// The campaign score of side 0's results (and a user campaign's money).
std::int32_t CampaignScore();
// SELECT UNIT TO REBUILD: repair points, then repairs, changes and purchases until Continue.
void RebuildScreen(std::int16_t side);
// One unit's data; 1 when its flight height changed.
std::uint8_t UnitDataScreen(std::int16_t unit);
