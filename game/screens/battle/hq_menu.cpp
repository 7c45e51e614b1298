/*
 * Shows the current side's units grouped by formation and lets the player pick a formation, switch
 * its control, edit its way-points or open its company screen. HqMenu loops: Draw builds the page
 * with its buttons, PollButtons gives an id, and Act changes the visit or the game records and
 * asks for a new page. An id carries its target as a base plus a number, so 4012 is formation 12.
 * UnitColumn decides which formations fit on the page, and LeftColumn then draws rows for just
 * those. Both paging and grouping need UnitOrderList sorted by formation.
 */
#include "game/screens/battle/hq_menu.h"

#include "platform/clock.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/battle/selection_state.h"
#include "game/data/battle/unit_order_list.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/formation_numbers.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/battle/hq_rules.h"
#include "game/rules/battle/leader_titles.h"
#include "game/rules/campaign/campaign_forces.h"

#include "game/view/battle/formation_info.h"
#include "game/view/battle/hover_help.h"
#include "game/view/computer/way_points.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

#include "game/screens/battle/company_screen.h"

namespace {

// What a visit keeps from one redraw to the next. UnitColumn sets nextStart while drawing, and Act
// reads it when Next is pressed.
struct HqVisit {
    std::int16_t formation = 0;
    int pageStart = 0;  // formation number the right column starts at
    int nextStart = -1; // where the next page starts; -1 when the list ended
    bool redraw = true;
};

int gOx = 0, gOy = 0;

// The range test comes first, so a formation without an HQ unit (-1) counts as excluded and never
// indexes gUnit.
bool Excluded(std::int16_t unit) { return unit < 0 || unit >= kMaxUnits || HqExcludedClass(gUnit[unit].UnitClass); }

// Counts the run of entries that starts at the given index and stops at the first other formation,
// so it is right only while a formation's units lie side by side.
int MembersOf(int from, int formation)
{
    int n = 0;
    for (int i = from; i < UnitOrderCount && UnitOrderList[i].Formation == formation; ++i) ++n;
    return n;
}

// Sets the ink on each path; levels outside 1 to 3 share the platoon letter and ink.
const char* LevelLetter(int level, std::uint8_t& ink)
{
    switch (level) {
    case 3: ink = 15; return "H";
    case 2: ink = 243; return "B";
    case 1: ink = 14; return "C";
    default: ink = 118; return "P";
    }
}

// The right column; returns the formations shown, in order.
int UnitColumn(HqVisit& v, std::int16_t* shown)
{
    int y = 35, formations = 0, last = -1;
    v.nextStart = -1;
    for (int i = 0; i < UnitOrderCount; ++i) {
        const UnitOrderEntry& e = UnitOrderList[i];
        // Formations before the page start are passed over by number, which works as paging only
        // because the list rises by formation.
        if (e.Formation < v.pageStart || gUnit[e.Unit].Side != CurrentSide) continue;
        if (e.Formation != last) {
            if (last >= 0) {
                y += 3;
                // A formation is not split over two pages. At y 410 one with 4 units would reach
                // 438 and moves to the next page, while one with 3 reaches 431 and stays. The
                // first formation on a page skips this test, so Next always gets past even a very
                // long one. The limit of 19 keeps the left column's rows between 40 and 400.
                if (formations >= 19 || y + 7 * MembersOf(i, e.Formation) >= 436) {
                    v.nextStart = e.Formation;
                    break;
                }
            }
            last = e.Formation;
            shown[formations++] = e.Formation;
        }
        const UnitRecord& u = gUnit[e.Unit];
        const auto row = static_cast<std::int16_t>(y);
        // The formation's HQ unit is marked with its level letter, the others with a dash further
        // right.
        if (gForm[e.Formation].HqUnit == e.Unit) {
            std::uint8_t ink = 11;
            const char* letter = LevelLetter(gForm[e.Formation].Level, ink);
            SetPlainInk(ink);
            PrintAt(455, row, "%s", letter);
        } else {
            SetPlainInk(11);
            PrintAt(475, row, "-");
        }
        SetPlainInk(10);
        SetTextCursor(455, row);
        DrawUnitStateTag(e.Unit);
        const auto id = static_cast<std::int16_t>(5000 + e.Unit);
        // Outside a campaign, and for core units, the name stands alone after the formation
        // letters. Other campaign units get an "x" or "s" that depends on AuxStatus.
        if (gCampNum == 0 || u.CoreUnit != 0)
            AddTextButtonAt(id, 505, row, &SharedPanel, "%s> %.15s\n", FormationLetters(e.Formation), u.Name);
        else
            AddTextButtonAt(id, 505, row, &SharedPanel, "%s%s> %.15s\n", FormationLetters(e.Formation),
                            u.AuxStatus != 0 ? "x" : "s", u.Name);
        y += 7;
    }
    // Paging back goes straight to the start, as the starts of earlier pages are not kept.
    if (v.pageStart > 0) {
        AddTextButtonAt(8000, 540, 445, &SharedPanel, "First\n");
        SetButtonHelp(8000, "Back to the first unit.");
    }
    if (v.nextStart >= 0) {
        AddTextButtonAt(8001, 488, 445, &SharedPanel, "Next\n");
        SetButtonHelp(8001, "Start with the next formation.");
    }
    return formations;
}

// Draws one row for each formation that UnitColumn listed: way-points, control and leader buttons.
// It changes the current button sheet, so sheets taken before it may no longer be the selected
// one.
void LeftColumn(const std::int16_t* shown, int count)
{
    SelectButtonSheet("newbut.shp");
    int row = 40;
    for (int i = 0; i < count; ++i) {
        const std::int16_t f = shown[i];
        const FormationRecord& r = gForm[f];
        const std::int16_t hq = r.HqUnit;
        // Without an HQ unit that is in use and below the abandoned status a formation gets no row
        // here, though its units still stand in the right column.
        if (hq < 0 || hq >= kMaxUnits || gUnit[hq].InUse == 0 || gUnit[hq].Status >= StatusAbandoned) continue;
        const bool na = HqExcludedClass(gUnit[hq].UnitClass) && gUnit[hq].UnitClass != 223;
        const auto y = static_cast<std::int16_t>(row);
        AddShapeTextButtonKey(&SharedPanel, static_cast<std::int16_t>(1000 + f), 35, y, CurrentButtonShapes(), 510, 'w', "%s", "");
        SetButtonHelp(static_cast<std::int16_t>(1000 + f), "%s", na ? "not available" : "Set Movement Way-Points");
        // Only the button for the other state is offered: 2000 + f hands the formation to the
        // computer, 3000 + f gives it back to the player.
        if (gFormCon[f] == 0) {
            AddShapeTextButtonKey(&SharedPanel, static_cast<std::int16_t>(2000 + f), 57, y, CurrentButtonShapes(), 515, 'h', "%s", "");
            SetButtonHelp(static_cast<std::int16_t>(2000 + f), "%s", na ? "not available" : "Toggle to Computer Control\n");
        } else {
            AddShapeTextButtonKey(&SharedPanel, static_cast<std::int16_t>(3000 + f), 57, y, CurrentButtonShapes(), 520, 'c', "%s", "");
            SetButtonHelp(static_cast<std::int16_t>(3000 + f), "%s", na ? "not available" : "Toggle to Human Control\n");
        }
        // Each label is a format that takes the formation letters. Levels above 3 show just the
        // letters.
        const char* label = r.Level == 0 ? "%s>" : r.Level == 1 ? "%s>     Company HQ"
                            : r.Level == 2 ? "%s>     Batallion HQ" : r.Level == 3 ? "%s>     Battle Group HQ" : "%s>";
        // The same inks as LevelLetter for levels 0 to 3, so a formation has one colour in both
        // columns.
        const std::uint8_t ink = r.Level == 0 ? 118 : r.Level == 1 ? 14 : r.Level == 2 ? 243 : r.Level == 3 ? 15 : 11;
        SetPlainInk(ink);
        PrintAt(80, static_cast<std::int16_t>(row + 6), label, FormationLetters(f));
        SetPlainInk(10);
        const std::int16_t l = gUnit[hq].LeaderLink;
        AddTextButtonAt(static_cast<std::int16_t>(4000 + f), 96, static_cast<std::int16_t>(row + 3), &SharedPanel, " %s %.15s",
                        LeaderRankTitle(l), LeaderName(l));
        row += 20;
    }
}

// Builds the whole page and all its buttons again, as the ids present depend on the page and on
// each formation's control state.
void Draw(HqVisit& v)
{
    ClearActivePanels();
    ActivatePanel(&SharedPanel);
    StopPaletteCycling();
    CentreFixedPanes(gOx, gOy);
    CurrentPane = kPaneWholeScreen;
    DrawBackgroundShape("BIGLCD2.SHP");
    TextBackground = -1;
    SetStatusLinePane(static_cast<std::int16_t>(gOx + 66), static_cast<std::int16_t>(gOy + 4),
                      static_cast<std::int16_t>(gOx + 572), static_cast<std::int16_t>(gOy + 20));
    CurrentPane = kPaneWholeScreen;
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    CurrentFormation = v.formation;
    const std::int16_t hq = gForm[v.formation].HqUnit;
    // The HQ unit's side is used when there is one; otherwise the side in the formation record.
    BuildFormationLists(hq >= 0 && hq < kMaxUnits ? gUnit[hq].Side : gForm[v.formation].Side);
    SelectButtonSheet("batbut.shp");
    SelectFont(kFont1);
    std::int16_t shown[kMaxFormations];
    // Rows 7 pixels apart want the small font and plain, unbevelled labels.
    SelectFont(kQdFont4);
    ButtonStyle = ButtonStyleRecord{};
    ButtonStyle.Enabled = 1;
    // Must run before LeftColumn, which needs the list and count it produces.
    const int count = UnitColumn(v, shown);
    // Takes back the small plain style, so the buttons that follow get the usual look and font.
    ButtonStyle = ButtonStyleRecord{};
    SelectFont(kFont1);
    FormationInfo(v.formation);
    // The map cursor follows the HQ of the formation shown; without a valid HQ it stays where it
    // was.
    if (hq >= 0 && hq < kMaxUnits) {
        CursorX = gLoc[hq].X;
        CursorY = gLoc[hq].Y;
    }
    // Act does not test for the editor on ids 8 and 9; it is the absence of these buttons that
    // keeps them out of normal play.
    if (InScenarioEditor == 1) {
        AddTextButtonAt(8, 268, 400, &SharedPanel, "REACTION");
        SetButtonHelp(8, "Set the AI defenders Reaction Turn\n");
        AddTextButtonAt(9, 268, 380, &SharedPanel, "FIX CMD");
        SetButtonHelp(9, "fix cmd level ID (old scenarios)");
    }
    if (ScenarioState.Turn == 0) {
        PrintAt(125, 445, "Formations : %d", CountSideFormations(CurrentSide));
        PrintAt(225, 445, "Units : %d", RecountUnits(CurrentSide));
        PrintAt(299, 445, "FORCE VALUE %d", static_cast<int>(SumForceCost(CurrentSide)));
    }
    // The start-up copy of "menubut1.shp": the current sheet changes below, and a
    // button must not keep a sheet that another selection frees.
    const fmt::ShapeSheet* menu = &gResources.sheets[kMenuBut1];
    AddShapeTextButtonKey(&SharedPanel, 10, 268, 340, menu, 10, 0, "Show Company Details");
    SetButtonHelp(10, "Show this company's organisational detail");
    AddShapeTextButtonKey(&SharedPanel, 12, 268, 360, menu, 10, 0, "Show/Hide Formation IDs");
    SetButtonHelp(12, "Show or hide the organisational detail labels on the troops");
    AddShapeTextButtonKey(&SharedPanel, 7, 299, 420, menu, 20, 0, "EXIT");
    SetButtonHelp(7, "Quit the HQ Menu\n");
    LeftColumn(shown, count);
    PresentScreen();
    v.redraw = false;
}

// A redraw is assumed, and the branches that leave the page as it was take the request back.
void Act(HqVisit& v, std::int16_t id)
{
    v.redraw = true;
    // The ranges must not overlap: unit ids have to end below 8000, where the paging buttons
    // start, and formation ids within their block of 1000.
    if (id >= 5000 && id < 5000 + kMaxUnits) {
        const auto u = static_cast<std::int16_t>(id - 5000);
        v.formation = gUnit[u].Formation;
        // A unit of an excluded class still brings up its formation, but it is not offered to the
        // caller as the selection.
        if (!Excluded(u)) LastSelectedUnit = u;
    } else if (id >= 4000 && id < 4000 + kMaxFormations) {
        v.formation = static_cast<std::int16_t>(id - 4000);
        if (!Excluded(gForm[v.formation].HqUnit)) LastSelectedUnit = gForm[v.formation].HqUnit;
    } else if (id >= 2000 && id < 2000 + kMaxFormations) {
        // For example, id 2005 sets gFormCon[5] to 1 and id 3005 sets it back to 0. An excluded HQ
        // leaves the control as it is.
        if (!Excluded(gForm[id - 2000].HqUnit)) gFormCon[id - 2000] = 1;
    } else if (id >= 3000 && id < 3000 + kMaxFormations) {
        if (!Excluded(gForm[id - 3000].HqUnit)) gFormCon[id - 3000] = 0;
    } else if (id >= 1000 && id < 1000 + kMaxFormations) {
        // The excluded HQ classes (aircraft, off-map batteries) take no way-points.
        if (!Excluded(gForm[id - 1000].HqUnit)) EditFormationWayPoints(static_cast<std::int16_t>(id - 1000));
    } else if (id == 8) {
        FormationRecord& f = gForm[v.formation];
        f.HoldOrders = ReactionTurnFromAnswer(f.HoldOrders, InputNumber(kPaneStatusLine, "Enter Reaction Turn : "));
    } else if (id == 9) {
        FormationRecord& f = gForm[v.formation];
        f.Level = LevelFromAnswer(f.Level, InputNumber(kPaneStatusLine, "Enter correct level (0=Plt 1=Co 3=BGHQ) :"));
    } else if (id == 10) {
        const std::int16_t hq = gForm[v.formation].HqUnit;
        CompanyStructureScreen(v.formation, hq >= 0 && hq < kMaxUnits ? gUnit[hq].Side : gForm[v.formation].Side);
    } else if (id == 12) {
        ShowFormationTags = ShowFormationTags != 0 ? 0 : 1;
        v.redraw = false;
    } else if (id == 8000) {
        v.pageStart = 0;
    } else if (id == 8001 && v.nextStart >= 0) {
        v.pageStart = v.nextStart;
    } else {
        v.redraw = false;
    }
}

} // namespace

std::int16_t HqMenu(std::int16_t formation)
{
    if (formation < 0 || formation >= kMaxFormations) {
        // The selection is set here too, so the caller may act on it. With no unit on the side the
        // answer is formation 0.
        LastSelectedUnit = FirstUnitOfSide(CurrentSide);
        return LastSelectedUnit >= 0 ? gUnit[LastSelectedUnit].Formation : 0;
    }
    HqVisit v;
    v.formation = formation;
    LoadObFile(ScenarioState.Nation[CurrentSide != 0 ? 1 : 0]);
    // Only a click during this visit may name a unit for the caller, so an older selection is
    // dropped.
    LastSelectedUnit = -1;
    ClearButtonHelp();
    MapHoverInfoOn = 0;
    bool leave = false;
    while (ScreenInputAvailable() && !leave) {
        GameWindowLayer().Pump();
        if (v.redraw) Draw(v);
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 0);
        // Leaving is settled here, so Act never sees these two ids.
        if (id == 7 || id == kEscapeButtonId) {
            leave = true;
        } else if (id > 0) {
            Act(v, id);
            ResetPointer();
        }
        PresentScreen();
        plat::SleepMs(5);
    }
    ClosePanel(&SharedPanel);
    // Hover information is switched on when the menu ends, whatever it was set to before.
    MapHoverInfoOn = 1;
    return v.formation;
}
