// The formation editor's lists and its leader grid, and the ratings tool
// that sets one nation's unit and leader ratings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/scenutil/model/cells.h"

namespace scenutil {

inline constexpr int kFormationSlots = 400;
inline constexpr int kLeaderColumns = 15;
inline constexpr int kLeaderRows = 1001;

extern const char* const kLeaderTitles[kLeaderColumns];
extern const int kLeaderColumnWidths[kLeaderColumns];
extern const char* const kFormationLevelEntries[4];

// The rank title of a rank; "?" outside 0..10.
std::string RankTitle(int rank);
// The level's name: "Platoon", "Company", "Force HQ" or "UNKNOWN!".
std::string FormationLevelName(int level);
std::string FormationListEntry(int f);

struct SubUnitEntry {
    std::string text;
    int leader = -1;
};
// The units of formation f, or nothing for a formation outside the table.
std::optional<std::vector<SubUnitEntry>> SubUnits(int f);

struct FormationDetails {
    std::string panel, leaderId, leaderName, rank, rankTitle, formationName, commandUnit, commandUnitName;
    int levelIndex = -1;
};
std::optional<FormationDetails> ShowFormationDetails(int f);

// The level chosen in the list; "2 = UNUSED!" stores 1. False when no level
// was chosen, which changes nothing.
bool SetFormationName(int f, const std::string& name);
bool SetFormationLevel(int f, int levelIndex);

void FillLeaderGrid(CellGrid& grid);
// Stores the starred columns of active leaders, clamped to their limits;
// a cell that is not a number is named and nothing is stored.
std::optional<BadCell> SaveLeaderGrid(const CellGrid& grid);
void RenationaliseLeaders(int from, int to);

// The name search of a grid column: the row found after `position`, wrapping;
// the position moves to the last slot examined.
std::optional<int> SearchNameColumn(const CellGrid& grid, int column, const std::string& needle, int& position);

struct RatingGroup {
    bool on = true;
    std::string low = "50";
    std::string high = "65";
    bool useRange = true;
};
enum RatingGroupIndex { RateMorale, RateExperience, RateRally, RateInfantry, RateArmour, RateArtillery, kRatingGroups };
struct RatingsChoice {
    std::string nation = "0";
    RatingGroup groups[kRatingGroups];
};
extern const char* const kRatingGroupNames[kRatingGroups];
extern const char* const kRatingRangeNames[kRatingGroups];
extern const int kRatingSpinMax[kRatingGroups];
// Applies the ratings; the group's message when a limit is not a number
// (then nothing changes). The choice's edits are corrected as the dialog shows them.
std::optional<std::string> ApplyRatings(RatingsChoice& choice);

} // namespace scenutil
