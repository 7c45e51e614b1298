// The campaign rules between and around battles: missions and special
// battles, the date, the points of each battle's purchases, the repair and
// refit of the core force and the reset after a battle. They never draw:
// the special battle's question reaches the screen through the installed
// messages (game/data/display/messages.h).
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kCampaignOverYear = 121;
inline constexpr std::int16_t kSpecialMustFight = 1;
inline constexpr std::int16_t kSpecialMayAttack = 2;
inline constexpr std::int16_t kSpecialCampaignLost = 99;
inline constexpr std::int16_t kDeclineAttack = 2;

// Set with a must-fight special battle: its text is shown again once both sides deployed.
extern std::uint8_t SpecialBattleReminder;

// Rolls the next battle's missions and may make it a special battle.
void ChooseBattleMissions();
// After a battle: may make the next battle special; true when it did.
bool RollSpecialBattle();
// The side's force commander is lost.
bool IsFirstUnitOutOfAction(std::int16_t side);
// The largest of three Random(6): the brighter classes are the likelier.
std::uint8_t RollVisibilityClass();
// Moves the date on by one battle's step and ends the campaign past its end
// date or its number of battles.
void AdvanceCampaignDate();

// The player's points preference for a new campaign's core force (0 = none).
// The entry holds 0..65000, so it is read unsigned: a value above 32767 counts.
std::uint16_t CorePointsPreference();
// The points side 0 gets for the next campaign battle (before the purchase).
std::uint16_t Side0CampaignPoints();
// A side's campaign score from its result counters: 3 a decisive victory, 2 a
// marginal one, 1 a draw, as the campaign summary counts it. Every screen
// that shows a campaign score takes it from here (the record table's note of
// 1 to 5 points a result, and the e-mail summary's, counted otherwise).
std::int32_t CampaignResultScore(std::int16_t side);
// The computer's points from side 0's force value after its purchase.
std::uint16_t ComputerCampaignPoints();

// The repair points the side earns from its last battle, added to gMoney.
void AddRepairPoints(std::int16_t side);
// The fix cost the rebuild list shows (rounded up) and the price charged (rounded down).
std::int32_t ShownFixCost(std::int16_t unit);
std::int32_t RepairPrice(std::int16_t unit);
void RepairUnit(std::int16_t unit);
void RepairAllUnits(std::int16_t side);
// Expand Core's purchase points from the force value and the money; returns gSpent at the start.
std::uint16_t ExpandCorePoints(std::uint32_t forceValue);
// After Expand Core's purchase: the money falls by what was spent.
void SettleExpandCore(std::uint16_t spentBefore);
void RefitUnit(std::int16_t unit);
void RefitCoreUnits();
void ResetUnitsAfterBattle();
// Long campaign: the water, place name and map hint of the last battle are forgotten.
void ClearBattleWaterFlags();
// Before a campaign battle's location is chosen: the last place name is
// forgotten, and with it (the second) the location's map hint.
void ClearPlaceName();
void ClearPlaceAndMapHint();
// Clears the map to the season's base terrain before a campaign battle's map is made.
void StartMapGeneration();

// The window of months in which all four nations can fight.
void CommonNationWindow(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, std::int16_t& firstMonth,
                        std::int16_t& firstYear, std::int16_t& lastMonth, std::int16_t& lastYear);
// The four nations of the campaign set-up (players 1..4).
extern std::int16_t SetupPlayerNations[4];
void ClampCampaignDates(std::int16_t& startMonth, std::int16_t& startYear, std::int16_t& endMonth,
                        std::int16_t& endYear);
bool IsDateRangeInWindow(std::int16_t firstMonth, std::int16_t firstYear, std::int16_t lastMonth,
                         std::int16_t lastYear, std::int16_t startMonth, std::int16_t startYear,
                         std::int16_t endMonth, std::int16_t endYear);
bool AreNationsAvailable(const std::int16_t nations[4], std::int16_t startMonth, std::int16_t startYear,
                         std::int16_t endMonth, std::int16_t endYear, std::uint8_t flag0, std::uint8_t flag1);
