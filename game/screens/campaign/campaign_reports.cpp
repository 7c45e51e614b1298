/*
 * Draws short reports over the map pane: a leader's new ratings, or a unit's improved experience
 * with its grade. Both reports check the slot and the availability of input before they touch the
 * screen, then switch CurrentPane to the map, draw a cleared box, pause and set CurrentPane to the
 * whole screen. Two small helpers prepare the screen and the background for the update between
 * battles.
 */
#include "game/screens/campaign/campaign_reports.h"

#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/flow/battle_state.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/leader_titles.h"
#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/setup/battle_score.h"
#include "game/rules/units/campaign_core_update.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

namespace {

constexpr std::uint8_t kTextInk = 13;
constexpr std::uint8_t kBoxOutline = 14;
constexpr std::int16_t kPromoted = 1, kSilentChange = 2;

// A box of the map pane cleared to black and outlined.
void ClearedBox(int x0, int y0, int x1, int y1)
{
    const plat::Pane& pane = gPanes[kPaneMapView];
    plat::FillRect(pane, plat::Rect{x0, y0, x1, y1}, 0);
    plat::DrawLine(pane, x0, y0, x1, y0, kBoxOutline);
    plat::DrawLine(pane, x0, y1, x1, y1, kBoxOutline);
    plat::DrawLine(pane, x0, y0, x0, y1, kBoxOutline);
    plat::DrawLine(pane, x1, y0, x1, y1, kBoxOutline);
}

// Label and value are printed separately so that the values line up at x 310 whatever the label's
// length.
void Rating(std::int16_t y, const char* label, int value, const char* format)
{
    PrintAt(208, y, "%s", label);
    PrintAt(310, y, format, value);
}

} // namespace

// The unit's leader has the unit's number.
void ShowLeaderChange(std::int16_t unit, std::int16_t formation, std::int16_t value, std::int16_t kind)
{
    if (kind == kSilentChange || !IsUnitSlot(unit)) return;
    const std::int16_t leader = unit;
    const UnitRecord& u = gUnit[unit];
    // Nothing is announced for a unit with a non-zero AuxStatus or an unused slot, or while either
    // e-mail password is set.
    if (u.AuxStatus > 0 || !u.InUse || gEmail.Password[0][0] != '\0' || gEmail.Password[1][0] != '\0') return;
    if (!ScreenInputAvailable()) return;
    const LeaderRecord& l = gLeader[leader];
    CurrentPane = kPaneMapView;
    ClearedBox(200, 30, 340, 190);
    SelectFont(kQdFont4);
    SetPlainInk(kTextInk);
    // Other kinds that get this far show the same box without the headline.
    if (kind == kPromoted) PrintAt(208, 40, "LEADER PROMOTED\n");
    PrintAt(208, 52, "Leader %u\n", static_cast<unsigned>(leader));
    PrintAt(208, 62, "%s %.15s\n\n", LeaderRankTitle(leader), l.Name);
    Rating(82, "Rally", l.Rally, " %d\n");
    Rating(92, "Inf Command", l.Command[0], " %d\n");
    Rating(102, "Art Command", l.Command[1], " %d\n");
    Rating(112, "Arm Command", l.Command[2], " %d\n");
    Rating(122, "Kills", l.Kills, " %d\n\n");
    // The value selects what the last line names: 199 still gives the single unit, 200 gives the
    // formation passed in.
    if (value > 199) PrintAt(208, 142, "Formation %s", FormationLetters(formation));
    else PrintAt(208, 142, "Unit %s%d", FormationLetters(u.Formation), u.FormationSlot);
    PresentScreen();
    // A fixed pause that input does not shorten, unlike the wait in UnitImprovementReport.
    WaitMs(1500);
    CurrentPane = kPaneWholeScreen;
}

// The between-battle update runs on a fresh screen with no battle flags left over.
void PrepareCoreUpdateScreen()
{
    ApplyScreenLayout();
    ResetBattleFlags();
    ClosePanel(&SharedPanel);
}

void RedrawCoreUpdateBackground() { DrawTiledBackground(0); }

void UnitImprovementReport(std::int16_t unit)
{
    if (!IsUnitSlot(unit) || !ScreenInputAvailable()) return;
    const UnitRecord& u = gUnit[unit];
    CurrentPane = kPaneMapView;
    // The whole screen is blanked before the map is redrawn, so nothing of the earlier screen is
    // left around the map pane.
    plat::FillPane(gPanes[kPaneWholeScreen], 0);
    RedrawTacticalMap(0, 0);
    ClearedBox(160, 30, 450, 190);
    SelectFont(kQdFont4);
    SetPlainInk(kTextInk);
    PrintAt(168, 40, "%s%d> %.15s improves\n\n", FormationLetters(u.Formation), u.FormationSlot, u.Name);
    const int e = u.Experience;
    // Each limit belongs to the higher grade: 49 is green, 50 average, 80 veteran and 100 elite.
    // The picture frame chosen below uses the same limits and must change with them.
    const char* grade = e < 50 ? "and is a green unit\n" : e < 80 ? "and is an average unit\n"
                      : e < 100 ? "and is veteran unit\n" : "and is an elite unit\n";
    PrintAt(168, 60, "%s", grade);
    PrintAt(168, 70, "\nExperience : %d\n\n", e);
    // The data panel is left out for a unit that is destroyed or off the map; the text and the
    // grade picture still appear.
    if (u.Status != StatusDestroyed && !u.OffMap) DrawUnitDataPanel(168, 100, unit, 0, 0);
    // Frames 6 to 9 follow the four grades, so experience 85 picks frame 8.
    DrawShapeFrame(kPaneMapView, &gResources.sheets[kActMenu], static_cast<std::int16_t>(e < 50 ? 6 : e < 80 ? 7 : e < 100 ? 8 : 9),
                   168 + 220, 40);
    PumpAndRefreshPane(kPaneMapView);
    WaitMsOrInput(1000);
    PauseForMessage(500);
    CurrentPane = kPaneWholeScreen;
}
