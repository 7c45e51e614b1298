/*
 * Brings numbers typed for a user campaign into range and keeps the node entries of gUserCampaign.
 * The number functions only return a value, while the node functions change the record in memory.
 * Linking a scenario loads it into the live battle state, writes that out as the node's battle
 * file and then copies its main facts into the node's entry.
 */
#include "game/rules/campaign/user_campaign_editing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/data/campaign/user_campaign_record.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"

namespace {
constexpr std::uint16_t kMostVictoryLevel = 9000, kMostDivisor = 9999;
constexpr std::int32_t kMostPoints = 65000;
constexpr std::int16_t kEndLink = 1000;
constexpr std::uint8_t kCampUser = 3;

bool ValidNode(int node) { return node >= 0 && node < kUserCampaignNodes; }
} // namespace

std::uint16_t EditedVictoryLevel(std::int32_t typed)
{
    // The cap works on the low 16 bits, so -1 reads as 65535 and gives 9000.
    return std::min(static_cast<std::uint16_t>(typed), kMostVictoryLevel);
}

std::uint16_t EditedDivisor(std::int32_t typed) { return std::min(static_cast<std::uint16_t>(typed), kMostDivisor); }

std::int16_t EditedLink(std::int32_t typed)
{
    // Compared unsigned, so a negative entry counts as a huge number and becomes kEndLink.
    return static_cast<std::int16_t>(std::min<std::uint32_t>(static_cast<std::uint32_t>(typed), kEndLink));
}

std::int32_t EditedPoints(std::int32_t typed) { return std::min(typed, kMostPoints); }

std::int16_t EditedAirStrikes(std::int32_t typed) { return static_cast<std::int16_t>(std::clamp(typed, -1, 50)); }

// The step counts pages, not nodes; going back from 0 stays at 0.
int MoveNodePage(int first, int step) { return std::clamp(first + kNodesPerPage * step, 0, kLastNodePage); }

int MoveScenarioPage(int first, int step) { return std::clamp(first + kNodesPerPage * step, 0, kLastScenarioPage); }

void SetNewCampaignDefaults(std::uint8_t nation)
{
    gUserCampaign.Nation = nation;
    gUserCampaign.NodeBuyPoints[0] = 1000;
    gUserCampaign.NodeSupport[0] = 100;
}

void ClearCampaignNode(int node)
{
    if (!ValidNode(node)) return;
    gUserCampaign.NodeTitle[node][0] = '\0';
    // NodesInUse keeps its old count until CountNodesInUse runs.
    gUserCampaign.NodeInUse[node] = 0;
    for (int l = 0; l < kUserCampaignLinks; ++l) gUserCampaign.NodeLink[node][l] = 0;  // packed: no references
}

void CountNodesInUse()
{
    std::int16_t n = 0;
    for (std::uint8_t used : gUserCampaign.NodeInUse) n = static_cast<std::int16_t>(n + (used != 0 ? 1 : 0));
    gUserCampaign.NodesInUse = n;
}

LinkResult LinkScenarioToNode(std::int16_t campaign, int node, std::int32_t slot)
{
    // A bad node number returns before the read, so the live state is not replaced.
    if (!ValidNode(node) || !ReadSaveFile(SaveTypeScenario, slot, 0)) return LinkResult::NoScenario;
    ReadScenarioComment(slot);
    // Set after the read, which replaces ScenarioState, and before the write, so that the node's
    // file carries this campaign's number.
    ScenarioState.UserCampaign = campaign;
    gCampNum = kCampUser;
    gUsrCampNum = campaign;
    // The entry is filled only once the file is written: a failed write leaves the node's fields
    // below unset, though the live state already holds the scenario.
    if (!WriteSaveFile(SaveTypeCampaignEdit, campaign, node)) return LinkResult::NotSaved;
    UserCampaignRecord& r = gUserCampaign;
    const ScenarioRecord& s = ScenarioState;
    r.NodeEnemyNation[node] = s.Nation[1];
    r.NodeLength[node] = s.GameLength;
    r.NodeMission[node][0] = s.Mission[0];
    r.NodeMission[node][1] = s.Mission[1];
    r.NodeWideRiver[node] = gWideRiver;
    r.NodeBeach[node] = gBeach;
    r.NodeVisibility[node] = s.Visibility;
    r.NodeInUse[node] = 1;
    r.NodeMonth[node] = s.Month;
    r.NodeYear[node] = s.Year;
    std::snprintf(r.NodeTitle[node], sizeof r.NodeTitle[node], "%.31s", ScenarioCommentText);
    r.NodeBuild[node][0] = static_cast<std::int16_t>(gMineBuy2[0]);
    r.NodeBuild[node][1] = static_cast<std::int16_t>(gMineBuy2[1]);
    return LinkResult::Linked;
}
