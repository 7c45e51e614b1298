// The screens around the rules: the layout of each phase, the panels of a
// turn, the battle's score and the campaign's between-battle reports. The
// default shows none; the game installs its own (screens/shell/game_display.h).
#pragma once

#include <cstdint>

class PhaseScreens {
public:
    virtual ~PhaseScreens() = default;

    virtual void ApplyScreenLayout() {}
    virtual void FillPane(int /*pane*/, int /*colour*/) {}    // recorded for the replay
    virtual void ClearWholeScreen() {}
    virtual void ShowPhaseLayout() {}                         // the phase's screen layout, the whole screen cleared
    virtual void ShowFlightStart(bool /*clearPane*/) {}       // action icon at 640 wide (or always the cleared pane)
    virtual void ShowMission(int /*x*/, int /*y*/) {}         // action icon or cleared pane, map centred, minimap, pane 5
    // The message bar made ready for an engineer's report.
    virtual void PrepareEngineerBar() {}
    // The hourglass, the battle layout, the bars and map cleared, the map centred on its middle.
    virtual void PrepareTurnScreen() {}
    virtual void ShowMissionBanner(int /*side*/, int /*mission*/) {}
    virtual void PanelsForTurn() {}                           // panels and help cleared, the battle buttons
    virtual void PreferencesScreen() {}                       // then the battle screen rebuilt
    // The action picture on a 640-wide screen, else the whole screen cleared.
    virtual void PlanningScreen() {}

    virtual void ClearPanels() {}
    virtual void BattleReport() {}
    // The forces and the battle's ground of a new battle, for the side.
    virtual void BattleSummary(std::int16_t /*side*/) {}
    virtual void PrepareCoreUpdateScreen() {}
    virtual void UnitImproved(int /*unit*/) {}
    virtual void LeaderChange(int /*leader*/, int /*formation*/, int /*unit*/, int /*mode*/) {}
    virtual void RedrawCoreUpdateBackground() {}
};

// The installed phase screens; the headless default until the game installs its own.
PhaseScreens& CurrentPhaseScreens();
