#include "game/campaign/screens/campaign_reports.h"

#include "game/data/ob/slots.h"

// not yet built: the battle report; returns as if the player left it at once.
void BattleReportScreen() {}

// not yet built: the auxiliary-unit messages.
void ShowAuxiliaryRuleMessage(std::int16_t) {}

// not yet built: the leader-change box.
void ShowLeaderChange(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

namespace {
// The slot rules announce new commanders through this.
struct InstallLeaderChangeNotice {
    InstallLeaderChangeNotice() { gLeaderChangeNotice = ShowLeaderChange; }
} kInstall;
} // namespace

// not yet built: the improvement report.
void UnitImprovementReport(std::int16_t) {}
