// The user campaign file's record, and the one copy of it in memory that the
// campaign screens, the driver and the editor read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kUserCampaignNodes = 999;
constexpr int kUserCampaignLinks = 5;          // one per result, decisive loss first
constexpr std::int16_t kUserCampaignEnd = 999; // a link of this or more ends the campaign
constexpr std::int16_t kUserCampaignMaxNumber = 1000;
constexpr std::int16_t kFixedCore = 1;

#pragma pack(push, 1)
// A whole user campaign file; its name is the NUL-terminated text from offset 1.
struct UserCampaignRecord {
    std::uint8_t Reserved0;
    char Name[32];                      // empty: no campaign
    std::int16_t NodesInUse;
    std::uint8_t Nation;                // the player's (side 0) nation
    std::uint16_t ScoreLevel[4];        // the summary's verdict thresholds, lowest first
    std::int16_t VictoryDivisor;        // above 0: the money divided by it adds to the score
    std::int16_t NodeYear[kUserCampaignNodes];   // from 1900
    std::int16_t NodeMonth[kUserCampaignNodes];
    std::int16_t NodeEnemyNation[kUserCampaignNodes];
    std::int16_t NodeMission[kUserCampaignNodes][2];
    std::int16_t NodeLength[kUserCampaignNodes];  // the battle's last turn
    std::int16_t NodeVisibility[kUserCampaignNodes];
    std::int16_t OpeningLocation;
    std::uint8_t Reserved14034[49948];
    char NodeTitle[kUserCampaignNodes][32];
    std::uint8_t NodeInUse[kUserCampaignNodes];
    std::uint8_t NodeWideRiver[kUserCampaignNodes];
    std::uint8_t NodeBeach[kUserCampaignNodes];
    std::int16_t NodeLink[kUserCampaignNodes][kUserCampaignLinks];
    std::int32_t NodeSupport[kUserCampaignNodes];  // a node's support points: < 0 set, > 0 cap
    std::int32_t NodeBuyPoints[kUserCampaignNodes];  // a node's repair points: < 0 set, > 0 cap
    std::int16_t NodeBuild[kUserCampaignNodes][2];   // build points of side 0 and side 1
    std::int16_t NodeAirStrikes[kUserCampaignNodes]; // -1 rolled, 0 none, 1..50 the player's
    std::int16_t CoreType;              // kFixedCore, anything else open
    std::uint8_t Reserved122925[17980];
};
#pragma pack(pop)
static_assert(sizeof(UserCampaignRecord) == 140905);
static_assert(offsetof(UserCampaignRecord, Name) == 1 && offsetof(UserCampaignRecord, NodesInUse) == 33);
static_assert(offsetof(UserCampaignRecord, Nation) == 35);
static_assert(offsetof(UserCampaignRecord, ScoreLevel) == 36 && offsetof(UserCampaignRecord, VictoryDivisor) == 44);
static_assert(offsetof(UserCampaignRecord, NodeYear) == 46 && offsetof(UserCampaignRecord, NodeMonth) == 2044);
static_assert(offsetof(UserCampaignRecord, NodeEnemyNation) == 4042);
static_assert(offsetof(UserCampaignRecord, NodeMission) == 6040 && offsetof(UserCampaignRecord, NodeLength) == 10036);
static_assert(offsetof(UserCampaignRecord, NodeVisibility) == 12034);
static_assert(offsetof(UserCampaignRecord, OpeningLocation) == 14032);
static_assert(offsetof(UserCampaignRecord, NodeTitle) == 63982 && offsetof(UserCampaignRecord, NodeInUse) == 95950);
static_assert(offsetof(UserCampaignRecord, NodeWideRiver) == 96949 && offsetof(UserCampaignRecord, NodeBeach) == 97948);
static_assert(offsetof(UserCampaignRecord, NodeLink) == 98947);
static_assert(offsetof(UserCampaignRecord, NodeSupport) == 108937);
static_assert(offsetof(UserCampaignRecord, NodeBuyPoints) == 112933);
static_assert(offsetof(UserCampaignRecord, NodeBuild) == 116929 && offsetof(UserCampaignRecord, NodeAirStrikes) == 120925);
static_assert(offsetof(UserCampaignRecord, CoreType) == 122923);

constexpr std::size_t UserCampaignNameOffset = offsetof(UserCampaignRecord, Name);

// The user campaign in play; all zero outside user campaigns.
extern UserCampaignRecord gUserCampaign;

// Empties gUserCampaign and gUsrCampNum: a campaign other than a user campaign starts.
void ClearUserCampaign();

// Number clamped to 0..1000.
std::int16_t ClampUserCampaignNumber(std::int32_t number);
// "campaigns/ucamp%3.3d.dat" of the number.
std::string UserCampaignFileName(std::int16_t number);
// Zeroes gUserCampaign and reads the file into it (a short file reads the rest
// as zeros, a longer one only its first bytes); false when the name is empty.
bool ReadUserCampaign(std::int16_t number);
// Writes gUserCampaign whole; false when the file cannot be written (what was
// on disk stays).
bool WriteUserCampaign(std::int16_t number);

// Why a node cannot be played ("" when it can): its nation, missions, month,
// year or length outside their ranges.
const char* UserCampaignNodeFault(const UserCampaignRecord& record, int node);
// Why the campaign file cannot be played ("" when it can): the first field,
// named with its node, outside its range. Every node's points, build
// points, air strikes, visibility, river, beach and title are checked; a node
// whose battle is linked also by UserCampaignNodeFault.
std::string UserCampaignFault(const UserCampaignRecord& record);
// The node that follows a result (-2..2) of node: kUserCampaignEnd for an
// end or an out-of-range link, node itself for a result outside -2..2.
std::int16_t UserCampaignNextNode(const UserCampaignRecord& record, int node, int result);
