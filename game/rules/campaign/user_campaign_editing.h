// The edits of the EDIT CAMPAIGN screen on the user campaign in memory: the
// values its prompts take, a new campaign's defaults, and a scenario linked
// to a node or cleared from it.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kNodesPerPage = 25;
inline constexpr int kLastNodePage = 974;      // shows nodes 974 to 998
inline constexpr int kLastScenarioPage = 975;

// A victory level as typed, stored unsigned: above 9000 (a negative entry too) 9000.
std::uint16_t EditedVictoryLevel(std::int32_t typed);
// The divisor: above 9999 (unsigned) 9999.
std::uint16_t EditedDivisor(std::int32_t typed);
// A link: above 1000 (unsigned, so -1 too) the end, 1000.
std::int16_t EditedLink(std::int32_t typed);
// Buy and support points: above 65000 65000; negatives stay.
std::int32_t EditedPoints(std::int32_t typed);
// Air strikes within -1..50.
std::int16_t EditedAirStrikes(std::int32_t typed);
// The first node of the page before or after (step -1 or 1).
int MoveNodePage(int first, int step);
int MoveScenarioPage(int first, int step);

// A campaign with no name gets the nation, node 0's buy points 1000 and its
// support points 100.
void SetNewCampaignDefaults(std::uint8_t nation);
// The node's scenario gone: its title, in-use flag and links (to 0).
void ClearCampaignNode(int node);
// The in-use flags counted into the record.
void CountNodesInUse();

enum class LinkResult { Linked, NoScenario, NotSaved };
// Loads scenario slot `slot`, writes it as the node's battle file of the
// campaign and copies its date, nations, missions, length, water and build
// points into the node; the record is unchanged unless it was written.
LinkResult LinkScenarioToNode(std::int16_t campaign, int node, std::int32_t slot);
