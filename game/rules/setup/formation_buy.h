// Buying formations: an OB formation template becomes the unit types in
// service at the battle date (the expansion), which are then bought as
// units, leaders and formation records within the points.
#pragma once

#include <cstdint>

inline constexpr int kFormationBuyEntries = 60;

struct FormationBuyEntry {
    std::int16_t UnitType;   // OB unit type; 0 nothing to buy
    std::int16_t Group;      // entries of one group become one battle formation
    std::int16_t Template;   // the OB template the entry came from
};
static_assert(sizeof(FormationBuyEntry) == 6);

// What the last expansion left; the formation buy screen may swap types in it.
extern FormationBuyEntry FormationBuyList[kFormationBuyEntries];
// 1 where the side may buy the OB unit type at the date; the preferred type of
// each class (0 none). Filled by BuildAvailableTypes.
extern std::uint8_t TypeAvailable[1000];
extern std::int16_t BestTypeOfClass[256];

// True when the template or a sub-formation it lists holds a type of the set;
// with directOnly, only the template's own unit slots count.
bool FormationHasHelicopter(std::int16_t formation);
bool FormationHasAircraft(std::int16_t formation);
bool FormationHasAirStrike(std::int16_t formation, bool directOnly);

// True when the OB unit type of the loaded OB serves at the battle month and year.
bool IsUnitTypeInService(std::int16_t type);
// True when the template of the loaded OB is in its date range at the battle date.
bool IsTemplateInDateRange(std::int16_t formation);

// Loads the side's OB file. When it cannot be read the player is told once,
// with the file's name, and the caller buys nothing: types of a file not in
// memory would become units without name, type or strength.
bool LoadSideObFile(std::int16_t side);

// Fills FormationBuyList from the template for the side; the total price.
std::uint16_t ExpandFormationTemplate(std::int16_t formation, std::int16_t side);
// Buys FormationBuyList for the side; the template gives the modifiers.
void BuyFormation(std::int16_t side, std::int16_t formation);
// Template 1, the force HQ every side receives before it buys.
void BuyDefaultFormation(std::int16_t side);
// Fills TypeAvailable and BestTypeOfClass for the side's OB at the battle date.
void BuildAvailableTypes(std::int16_t side);
// The preferred type of the class of the template's first member; 0 none.
std::int16_t BestTypeForTemplate(std::int16_t formation);
