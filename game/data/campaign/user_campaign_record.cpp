/*
 * Loads, saves, checks and steps through a user campaign, whose packed record is the file's exact
 * byte image. Reading and writing work on gUserCampaign, while the checks and the link lookup take
 * any record and change nothing. Reading reports just whether a name is present, so the field
 * ranges are tested separately by UserCampaignFault. The node lookup guards its own indexes and
 * does not depend on that check.
 */
#include "game/data/campaign/user_campaign_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "formats/file_io.h"

#include "game/core/files/data_files.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"

UserCampaignRecord gUserCampaign{};

namespace {
constexpr int kMissions = 4;
// 120 is the year 2020.
constexpr int kLastYear = 120;        // years since 1900
constexpr int kLastTurn = 98;         // turns above it mean the player left
} // namespace

void ClearUserCampaign()
{
    std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
    gUsrCampNum = 0;
}

std::int16_t ClampUserCampaignNumber(std::int32_t number)
{
    // Clamping comes before narrowing: 70000 gives 1000, where a plain cast to 16 bits would wrap
    // to 4464.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(number, 0, kUserCampaignMaxNumber));
}

std::string UserCampaignFileName(std::int16_t number)
{
    char name[40];
    // Three digits are a minimum width: 7 gives ucamp007.dat and 1000 gives ucamp1000.dat.
    std::snprintf(name, sizeof name, "campaigns/ucamp%3.3d.dat", static_cast<int>(number));
    return name;
}

bool ReadUserCampaign(std::int16_t number)
{
    // Zeroing first means a missing file leaves an empty name, which the return value reports as
    // failure, and no data of the previous campaign.
    std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
    std::FILE* f = OpenGameFile(UserCampaignFileName(number), "rb");
    if (f != nullptr) {
        (void)std::fread(&gUserCampaign, 1, sizeof gUserCampaign, f);
        std::fclose(f);
    }
    // A file may fill all 32 bytes; the forced end keeps string reads inside the field.
    gUserCampaign.Name[sizeof gUserCampaign.Name - 1] = '\0';
    return gUserCampaign.Name[0] != '\0';
}

bool WriteUserCampaign(std::int16_t number)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&gUserCampaign);
    return fmt::WriteFileAtomic(ResolveGamePath(UserCampaignFileName(number)),
                                std::span<const std::uint8_t>(bytes, sizeof gUserCampaign));
}

// Returns the first failing test as a fixed string, never nullptr, so callers can test its first
// character. The node index is checked before any array is read.
const char* UserCampaignNodeFault(const UserCampaignRecord& record, int node)
{
    if (node < 0 || node >= kUserCampaignNodes) return "node";
    const int enemy = record.NodeEnemyNation[node];
    // Nation is unsigned and needs no lower bound, unlike the signed enemy nation; a number
    // without a name in the table also counts as a fault.
    if (record.Nation >= kNations || NationName[record.Nation] == nullptr) return "nation";
    if (enemy < 0 || enemy >= kNations || NationName[enemy] == nullptr) return "enemy nation";
    for (int side = 0; side < 2; ++side)
        if (record.NodeMission[node][side] < 0 || record.NodeMission[node][side] >= kMissions) return "mission";
    if (record.NodeMonth[node] < 1 || record.NodeMonth[node] > 12) return "month";
    if (record.NodeYear[node] < 0 || record.NodeYear[node] > kLastYear) return "year";
    if (record.NodeLength[node] < 1 || record.NodeLength[node] > kLastTurn) return "game length";
    return "";
}

namespace {

// The ranges of the node fields the driver takes as they stand; what the campaign editor writes lies inside them.
constexpr std::int32_t kMostNodePoints = 65000;  // support and buy points: negative sets, positive caps
constexpr std::int16_t kMostBuildPoints = 32767;
constexpr std::int16_t kMostAirStrikes = 50;     // -1 rolls them
constexpr std::int16_t kMostVisibility = 255;    // the battle header's byte
constexpr int kLocations = 350;

// One checked value with its inclusive bounds; 64 bits hold the 16-bit and 32-bit record fields
// alike.
struct FieldRange {
    const char* field;
    std::int64_t value, low, high;
};

// Builds the message text: node 12 with 60 air strikes gives "node 12 air strikes 60 (-1 to 50)".
// A negative node marks a field of the whole campaign and drops the prefix.
std::string OutOfRange(int node, const FieldRange& f)
{
    std::string text = node < 0 ? std::string() : "node " + std::to_string(node) + " ";
    return text + f.field + " " + std::to_string(f.value) + " (" + std::to_string(f.low) + " to " + std::to_string(f.high) + ")";
}

std::string NodeRangeFault(const UserCampaignRecord& r, int n)
{
    const FieldRange fields[] = {
        {"support points", r.NodeSupport[n], -kMostNodePoints, kMostNodePoints},
        {"buy points", r.NodeBuyPoints[n], -kMostNodePoints, kMostNodePoints},
        {"side 0 build points", r.NodeBuild[n][0], 0, kMostBuildPoints},
        {"side 1 build points", r.NodeBuild[n][1], 0, kMostBuildPoints},
        {"air strikes", r.NodeAirStrikes[n], -1, kMostAirStrikes},
        {"visibility", r.NodeVisibility[n], 0, kMostVisibility},
        {"wide river", r.NodeWideRiver[n], 0, 1},
        {"beach", r.NodeBeach[n], 0, 1},
    };
    for (const FieldRange& f : fields)
        if (f.value < f.low || f.value > f.high) return OutOfRange(n, f);
    // The title must end within its 32 bytes, or reading it as a string would run into the next
    // node's title.
    if (std::memchr(r.NodeTitle[n], '\0', sizeof r.NodeTitle[n]) == nullptr) return "node " + std::to_string(n) + " title has no end";
    return {};
}

} // namespace

// Stops at the first fault, campaign-wide fields before nodes and nodes in number order. The
// result is empty when all tests pass.
std::string UserCampaignFault(const UserCampaignRecord& record)
{
    const FieldRange whole[] = {
        {"opening location", record.OpeningLocation, 0, kLocations - 1},
        {"buy-point divisor", record.VictoryDivisor, 0, 9999},
    };
    for (const FieldRange& f : whole)
        if (f.value < f.low || f.value > f.high) return OutOfRange(-1, f);
    for (int n = 0; n < kUserCampaignNodes; ++n) {
        // This range test covers unused nodes too; the nation, mission and date test is added for
        // nodes in use, and only when no range fault was found.
        std::string fault = NodeRangeFault(record, n);
        // A node with its battle linked is played as it stands: its nations, missions, date and length too.
        if (fault.empty() && record.NodeInUse[n] != 0 && *UserCampaignNodeFault(record, n) != '\0')
            fault = "node " + std::to_string(n) + " " + UserCampaignNodeFault(record, n);
        if (!fault.empty()) return fault;
    }
    return {};
}

std::int16_t UserCampaignNextNode(const UserCampaignRecord& record, int node, int result)
{
    if (node < 0 || node >= kUserCampaignNodes) return kUserCampaignEnd;
    // An unknown result keeps the campaign on the same node. The rest map to link columns 0 to 4:
    // -2 reads column 0 and 2 reads column 4.
    if (result < -2 || result > 2) return static_cast<std::int16_t>(node);
    // A shared file may hold any 16-bit value: negative links end the campaign like 999+.
    const std::int16_t next = record.NodeLink[node][result + 2];
    // A link from 0 to 998 is returned as it stands, without looking at NodeInUse.
    return next < 0 || next >= kUserCampaignEnd ? kUserCampaignEnd : next;
}
