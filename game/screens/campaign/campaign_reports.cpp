#include "game/screens/campaign/campaign_reports.h"

#include "game/rules/campaign/campaign_forces.h"
#include "game/data/ob/slots.h"
#include "game/rules/units/campaign_core_update.h"
#include "game/view/shell/drawing_surfaces.h"
#include "game/data/shell/waits.h"
#include "game/view/shell/message_bar.h"
#include "game/view/shell/panels.h"
#include "game/view/shell/text_output.h"

// not yet built: the battle report; returns as if the player left it at once.
void BattleReportScreen() {}

void ShowAuxiliaryRuleMessage(std::int16_t code)
{
    static const char* const kMessages[] = {
        "This option is not available for 'Fixed Auxiliary' units in deployment",
        "Loading/unloading is not available for 'Fixed Auxiliary' units in deployment",
        "HQ option is not available for Auxiliary units",
        "Cannot change deployment position of 'Fixed Auxiliary' units",
        "Cannot change deployment facing of 'Fixed Auxiliary' units",
        "The HQ unit will NOT form part of the auxiliary troops for the User Campaign scenario - ignored",
        "Auxiliary status is only valid for the Human player in User Campaign scenarios - ignored",
    };
    ClearMessageBar();
    PrintAt(3, 3, "%s", kMessages[code >= 1 && code <= 6 ? code : 0]);
    PresentScreen();
    WaitMs(1000);
}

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
