#include "game/campaign/screens/campaign_reports.h"

#include "game/campaign/rules/campaign_forces.h"
#include "game/data/ob/slots.h"
#include "game/rules/units/campaign_core_update.h"
#include "game/shell/ui/drawing_surfaces.h"
#include "game/shell/ui/panels.h"

// not yet built: the battle report; returns as if the player left it at once.
void BattleReportScreen() {}

// not yet built: the auxiliary-unit messages.
void ShowAuxiliaryRuleMessage(std::int16_t) {}

// not yet built: the leader-change box.
void ShowLeaderChange(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

namespace {

// The between-battle update runs on a fresh screen with no battle flags left over.
void PrepareCoreUpdateScreen()
{
    ApplyScreenLayout();
    ResetBattleFlags();
    ClosePanel(&SharedPanel);
}

void RedrawCoreUpdateBackground() { DrawTiledBackground(0); }

// The slot rules announce new commanders through this; the between-battle
// update reports through its display.
struct InstallLeaderChangeNotice {
    InstallLeaderChangeNotice()
    {
        gLeaderChangeNotice = ShowLeaderChange;
        SetCoreUpdateDisplay(CoreUpdateDisplay{PrepareCoreUpdateScreen, UnitImprovementReport, ShowLeaderChange,
                                               RedrawCoreUpdateBackground});
    }
} kInstall;
} // namespace

// not yet built: the improvement report.
void UnitImprovementReport(std::int16_t) {}
