#include "game/data/campaign/user_campaign_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "formats/file_io.h"
#include "game/core/shell/data_files.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"

UserCampaignRecord gUserCampaign{};

namespace {
constexpr int kMissions = 4;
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
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(number, 0, kUserCampaignMaxNumber));
}

std::string UserCampaignFileName(std::int16_t number)
{
    char name[40];
    std::snprintf(name, sizeof name, "campaigns/ucamp%3.3d.dat", static_cast<int>(number));
    return name;
}

bool ReadUserCampaign(std::int16_t number)
{
    std::memset(&gUserCampaign, 0, sizeof gUserCampaign);
    std::FILE* f = OpenGameFile(UserCampaignFileName(number), "rb");
    if (f != nullptr) {
        (void)std::fread(&gUserCampaign, 1, sizeof gUserCampaign, f);
        std::fclose(f);
    }
    gUserCampaign.Name[sizeof gUserCampaign.Name - 1] = '\0';
    return gUserCampaign.Name[0] != '\0';
}

bool WriteUserCampaign(std::int16_t number)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&gUserCampaign);
    return fmt::WriteFileAtomic(ResolveGamePath(UserCampaignFileName(number)),
                                std::span<const std::uint8_t>(bytes, sizeof gUserCampaign));
}

const char* UserCampaignNodeFault(const UserCampaignRecord& record, int node)
{
    if (node < 0 || node >= kUserCampaignNodes) return "node";
    const int enemy = record.NodeEnemyNation[node];
    if (record.Nation >= kNations || NationName[record.Nation] == nullptr) return "nation";
    if (enemy < 0 || enemy >= kNations || NationName[enemy] == nullptr) return "enemy nation";
    for (int side = 0; side < 2; ++side)
        if (record.NodeMission[node][side] < 0 || record.NodeMission[node][side] >= kMissions) return "mission";
    if (record.NodeMonth[node] < 1 || record.NodeMonth[node] > 12) return "month";
    if (record.NodeYear[node] < 0 || record.NodeYear[node] > kLastYear) return "year";
    if (record.NodeLength[node] < 1 || record.NodeLength[node] > kLastTurn) return "game length";
    return "";
}

std::int16_t UserCampaignNextNode(const UserCampaignRecord& record, int node, int result)
{
    if (node < 0 || node >= kUserCampaignNodes) return kUserCampaignEnd;
    if (result < -2 || result > 2) return static_cast<std::int16_t>(node);
    // A shared file may hold any 16-bit value: negative links end the campaign like 999+.
    const std::int16_t next = record.NodeLink[node][result + 2];
    return next < 0 || next >= kUserCampaignEnd ? kUserCampaignEnd : next;
}
