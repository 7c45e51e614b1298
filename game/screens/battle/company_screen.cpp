/*
 * Runs two modal list screens over the formation and unit tables: one shows a company's HQ members
 * and its platoons, the other, opened from it, picks a new company for one platoon. Membership
 * rests on a single link, the platoon's HigherHqUnit, which holds the number of the company's HQ
 * unit and not of its formation. The first screen rebuilds its platoon list on each pass, so a
 * change made in the second shows on return. Both keep their page and selection in a ListVisit and
 * turn list rows into button ids from 100 up.
 */
#include "game/screens/battle/company_screen.h"

#include "platform/clock.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/flow/turn_state.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"

#include "game/rules/battle/hq_rules.h"
#include "game/rules/battle/leader_titles.h"
#include "game/rules/battle/short_status.h"
#include "game/rules/combat/combat_pacing.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

// Walks the formation table in order, so positions in the result stay the same between calls until
// the records change. A negative companyHq gives an empty list, even if some platoons carry that
// same negative link.
std::vector<std::int16_t> CompanyPlatoons(std::int16_t companyHq, std::int16_t side)
{
    std::vector<std::int16_t> out;
    for (std::int16_t f = 0; f < kMaxFormations; ++f) {
        const FormationRecord& r = gForm[f];
        // A platoon-level company commanding itself is its own HQ platoon, not one of its platoons.
        const bool own = companyHq >= 0 && companyHq < kMaxUnits && gUnit[companyHq].Formation == f;
        if (r.InUse != 0 && r.Side == side && r.Level == 0 && r.HigherHqUnit == companyHq && companyHq >= 0 && !own)
            out.push_back(f);
    }
    return out;
}

// Lists the side's formations above platoon level, leaving out the company the platoon is shown
// under. A core platoon is offered only companies whose own HQ unit is core; a support platoon is
// offered both kinds. A platoon without a valid HQ unit counts as support.
std::vector<std::int16_t> CrossAttachCandidates(std::int16_t platoon, std::int16_t company, std::int16_t side)
{
    std::vector<std::int16_t> out;
    const std::int16_t hq = gForm[platoon].HqUnit;
    const bool core = hq >= 0 && hq < kMaxUnits && gUnit[hq].CoreUnit != 0;
    for (std::int16_t f = 0; f < kMaxFormations; ++f) {
        const FormationRecord& r = gForm[f];
        if (r.InUse == 0 || r.Side != side || f == company || r.Level == 0) continue;
        const std::int16_t chq = r.HqUnit;
        if (core && (chq < 0 || chq >= kMaxUnits || gUnit[chq].CoreUnit == 0)) continue;
        out.push_back(f);
    }
    return out;
}

// Writes nothing but the link, and checks no range: both arguments must be valid formation
// numbers.
void AssignPlatoon(std::int16_t platoon, std::int16_t company) { gForm[platoon].HigherHqUnit = gForm[company].HqUnit; }

namespace {

// Offset from the fixed layout to the real screen. Opening passes it to CentreFixedPanes, so it
// has to run before X and Y are used for drawing.
int gOx = 0, gOy = 0;
std::int16_t X(int x) { return static_cast<std::int16_t>(gOx + x); }
std::int16_t Y(int y) { return static_cast<std::int16_t>(gOy + y); }

// Begins each repaint by clearing the active panels, so callers add all their buttons again
// afterwards. The sheet selected here is the one ExitButton later takes its shapes from.
void Opening()
{
    CentreFixedPanes(gOx, gOy);
    CurrentPane = kPaneWholeScreen;
    ClearActivePanels();
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("battle.shp");
    DrawBackgroundShape("BIGLCD2.SHP");
    SetStatusLinePane(X(66), Y(4), X(572), Y(20));
    CurrentPane = kPaneWholeScreen;
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    TextBackground = -1;
}

// A living commander is printed in the caller's ink. The dead text uses ink 15 and leaves ink 11
// behind, whatever was set before, so callers choose their ink again where it matters.
void Commander(int x, int y, std::int16_t formation, const char* dead)
{
    if (!FormationLeaderAlive(formation)) {
        SetPlainInk(15);
        PrintAt(X(x), Y(y), "%s", dead);
        SetPlainInk(11);
        return;
    }
    const std::int16_t l = gForm[formation].CommandUnit;
    PrintAt(X(x), Y(y), "Commander : %s %.15s\n", LeaderRankTitle(l), LeaderName(l));
}

// The tail carries the line breaks. They move TextCursorY, which is where MemberLines starts its
// first row.
void UnitLine(int x, int y, std::int16_t unit, const char* tail)
{
    const UnitRecord& u = gUnit[unit];
    PrintAt(X(x), Y(y), "Unit: %s%d%s %.15s %s", FormationLetters(u.Formation), u.FormationSlot, ForceMark(unit), u.Name,
            tail);
}

// Prints one row for each unit of the formation, starting at TextCursorY. The columns of a row are
// separate prints at the same height, so only the last of them may end the line.
void MemberLines(std::int16_t formation, int xName, int xStatus, int xLeader)
{
    const int side = gForm[formation].Side;
    for (std::int16_t u = 0; u < kMaxUnits; ++u) {
        const UnitRecord& r = gUnit[u];
        if (r.InUse == 0 || r.Formation != formation || r.Side != side) continue;
        SetPlainInk(gForm[formation].HqUnit == u ? 11 : 10);
        PrintAt(X(xName - 30), TextCursorY, "%s%d%s>", FormationLetters(formation), r.FormationSlot, ForceMark(u));
        PrintAt(X(xName), TextCursorY, "%-15.15s ", r.Name);
        // A unit with a status beyond routed gets no leader column, so its status text has to end
        // the row itself.
        if (r.Status > StatusRouted) {
            SetPlainInk(15);
            PrintAt(X(xStatus), TextCursorY, "%s\n", ShortUnitStatusText(u, 0));
            continue;
        }
        SetPlainInk(r.Status == StatusReady ? 10 : 14);
        PrintAt(X(xStatus), TextCursorY, "%s", ShortUnitStatusText(u, 0));
        SetPlainInk(10);
        PrintAt(X(xLeader), TextCursorY, "%s %.15s", LeaderRankTitle(r.LeaderLink), LeaderName(r.LeaderLink));
        PrintAt(X(570), TextCursorY, "\n");
    }
    SetPlainInk(10);
}

void ExitButton(const char* label)
{
    SetDefaultTextColours();
    AddShapeTextButtonKey(&SharedPanel, 900, X(85), Y(420), CurrentButtonShapes(), 8, kEscapeButtonId, "%s", label);
    SetButtonHelp(900, "Exit this screen [Esc]");
}

// Buttons 100 + row from y on, one formation each; returns how many fit.
int ListButtons(const std::vector<std::int16_t>& list, int first, int y, const char* format, const char* help)
{
    int row = 0;
    for (int i = first; i < static_cast<int>(list.size()); ++i, ++row) {
        // Rows are 15 apart and stop at 375, above the page buttons at 390. Starting from 86, row
        // 19 lands on 371 and row 20 would need 386, so 20 rows fit, well within the ids 100 to
        // 129 that the screens accept.
        if (y + 15 * row > 375) break;
        const std::int16_t f = list[static_cast<std::size_t>(i)];
        const auto id = static_cast<std::int16_t>(100 + row);
        ButtonStyle.Enabled = 1;
        ButtonStyle.PaintCallback = SetTextColourScheme2;
        AddShapeTextButton(&SharedPanel, id, X(35), Y(y + 15 * row), &gResources.sheets[kMenuBut1], 10, format,
                           FormationLetters(f), gForm[f].Name);
        // ButtonStyle is shared by the whole program, so it is put back before any other button is
        // added.
        ButtonStyle.Enabled = 0;
        ButtonStyle.PaintCallback = nullptr;
        SetButtonHelp(id, help, FormationLetters(f));
    }
    return row;
}

// The selection is a position in the whole list, not on the page, and so survives paging; its row
// is selected - first.
struct ListVisit {
    int first = 0, shown = 0;
    int selected = -1;  // list index
    bool paging = false;
};

void PageButtons(ListVisit& v, int total)
{
    // Once set, paging stays set for the visit. With 30 entries and 20 shown, page one sets it; on
    // page two 20 + 10 is no longer below 30, yet the buttons are still needed to get back.
    if (v.first + v.shown < total) v.paging = true;
    if (!v.paging) return;
    AddTextButtonAt(901, X(35), Y(390), &SharedPanel, "First Page");
    SetButtonHelp(901, "Move to first page of platoons listing");
    AddTextButtonAt(902, X(150), Y(390), &SharedPanel, "Next Page");
    SetButtonHelp(902, "Move to next page of platoons listing");
}

void Press(std::int16_t id)
{
    ShowButtonChosen(&SharedPanel, id);
}

} // namespace

void CompanyStructureScreen(std::int16_t formation, std::int16_t side)
{
    if (formation < 0 || formation >= kMaxFormations) return;
    ClearActivePanels();
    MapHoverInfoOn = 0;
    ResetPointer();
    StopPaletteCycling();
    const FormationRecord& self = gForm[formation];
    const std::int16_t companyHq = CompanyHqUnitOf(formation);
    // Levels 1 and 3 are companies themselves, 3 being titled as a battle group HQ. For other
    // levels the company is the formation of the HQ unit found above.
    const std::int16_t company = self.Level == 1 || self.Level == 3 ? formation : FormationOfUnit(companyHq);
    if (company < 0 || company >= kMaxFormations) return;
    ListVisit v;
    bool redraw = true, leave = false;
    while (ScreenInputAvailable() && !leave) {
        GameWindowLayer().Pump();
        const std::vector<std::int16_t> platoons = CompanyPlatoons(companyHq, side);
        if (redraw) {
            Opening();
            SelectFont(kQdFont1);
            SetPlainInk(240);
            if (gForm[company].Level == 3)
                PrintAt(X(50), Y(37), "STRUCTURE OF BATTLE GROUP HQ (%s COMPANY)", FormationLetters(company));
            else
                PrintAt(X(50), Y(37), "STRUCTURE OF %s COMPANY", FormationLetters(company));
            if (companyHq >= 0 && companyHq < kMaxUnits && gUnit[companyHq].CoreUnit != 0) PrintAt(X(400), Y(37), "CORE");
            SelectFont(kFont1);
            SetPlainInk(11);
            PrintAt(X(50), Y(55), "Company Name : %.15s\n", gForm[company].Name);
            Commander(250, 55, company, "Commander : DEAD!\n");
            if (companyHq >= 0 && companyHq < kMaxUnits) UnitLine(460, 55, companyHq, "\n");
            SelectFont(kQdFont1);
            SetPlainInk(13);
            PrintAt(X(50), Y(66), "HQ Platoon\n");
            SelectFont(kFont1);
            MemberLines(company, 80, 180, 280);
            // TextCursorY is already a screen position, while ListButtons adds gOy again through
            // Y, so it is taken off first. With the cursor at 150 and gOy at 60 the list gets 110
            // and is drawn at 170, 20 below the members.
            v.shown = ListButtons(platoons, v.first, TextCursorY - gOy + 20, " %s Platoon - %.15s", "Show details of %s platoon");
            // A later page can become empty once its last platoon is attached elsewhere. The
            // continue leaves redraw set, so the next pass paints page one.
            if (v.shown == 0 && v.first > 0) {
                v.first = 0;
                continue;
            }
            if (v.selected < 0 && v.shown > 0) v.selected = v.first;
            ExitButton("EXIT");
            PageButtons(v, static_cast<int>(platoons.size()));
            // Details and the attach button appear only while the selection is on the current
            // page. With first at 20 and selected at 23, the pressed button is 103.
            if (v.selected >= v.first && v.selected < v.first + v.shown) {
                const std::int16_t p = platoons[static_cast<std::size_t>(v.selected)];
                Press(static_cast<std::int16_t>(100 + v.selected - v.first));
                // Platoons can change company only before the first turn or in the scenario
                // editor.
                if (ScenarioState.Turn == 0 || InScenarioEditor == 1) {
                    AddTextButtonAt(903, X(350), Y(435), &SharedPanel, "Cross-Attach Platoon");
                    SetButtonHelp(903, "Place this platoon under a different Company Commander");
                }
                const std::int16_t phq = gForm[p].HqUnit;
                SetPlainInk(118);
                const bool core = phq >= 0 && phq < kMaxUnits && gUnit[phq].CoreUnit != 0;
                PrintAt(X(270), Y(157), core ? "%s Platoon - %.15s CORE" : "%s Platoon - %.15s", FormationLetters(p),
                        gForm[p].Name);
                SetPlainInk(14);
                Commander(270, 170, p, "Commander is Dead!");
                SetPlainInk(10);
                if (phq >= 0 && phq < kMaxUnits)
                    UnitLine(450, 170, phq, "\n\n");
                else
                    PrintAt(X(450), Y(170), "\n\n");
                MemberLines(p, 300, 400, 490);
            }
            PresentScreen();
            redraw = false;
        }
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 0);
        if (id == 900 || id == kEscapeButtonId) {
            leave = true;
        } else if (id >= 100 && id < 130) {
            v.selected = v.first + id - 100;
            redraw = true;
        } else if (id == 901) {
            v.first = 0;
            redraw = true;
        } else if (id == 902) {
            // Next Page wraps to the start: with first 20 and 10 shown out of 30, it goes back to
            // 0. It also wraps when the next page would start at 400 or beyond.
            v.first = v.first + v.shown >= static_cast<int>(platoons.size()) || v.first + v.shown >= 400 ? 0 : v.first + v.shown;
            redraw = true;
        } else if (id == 903 && v.selected >= 0 && v.selected < static_cast<int>(platoons.size())) {
            const std::int16_t p = platoons[static_cast<std::size_t>(v.selected)];
            // A result of 1 means nothing was changed, so the selection stays. Otherwise the
            // platoon may have left this list and the old position could name another one, so the
            // repaint selects the first on the page.
            if (CrossAttachPlatoon(p, gForm[p].HqUnit, company, side) != 1) v.selected = -1;
            redraw = true;
        }
        if (id > 0) ResetPointer();
        PresentScreen();
        plat::SleepMs(5);
    }
    ClosePanel(&SharedPanel);
}

// Returns 1 for a platoon out of range or the CANCEL button. It returns 0 after an assignment, and
// also for the escape id or when input ends.
std::uint8_t CrossAttachPlatoon(std::int16_t platoon, std::int16_t platoonHqUnit, std::int16_t company, std::int16_t side)
{
    if (platoon < 0 || platoon >= kMaxFormations) return 1;
    ClearButtonHelp();
    // Built once, because nothing here alters the records until an assignment, which leaves the
    // screen at once.
    const std::vector<std::int16_t> list = CrossAttachCandidates(platoon, company, side);
    ListVisit v;
    bool redraw = true;
    while (ScreenInputAvailable()) {
        GameWindowLayer().Pump();
        if (redraw) {
            Opening();
            SelectFont(kQdFont1);
            SetPlainInk(240);
            const bool core = platoonHqUnit >= 0 && platoonHqUnit < kMaxUnits && gUnit[platoonHqUnit].CoreUnit != 0;
            PrintAt(X(50), Y(37), core ? "Cross Attaching Core Platoon %s" : "Cross Attaching Support Platoon %s",
                    FormationLetters(platoon));
            SelectFont(kFont1);
            SetPlainInk(11);
            PrintAt(X(50), Y(55), "Platoon Name : %.15s\n", gForm[platoon].Name);
            // A platoon whose commander fell has no leader to name.
            Commander(250, 55, platoon, "Commander : DEAD!\n");
            if (platoonHqUnit >= 0 && platoonHqUnit < kMaxUnits) UnitLine(460, 55, platoonHqUnit, "\n");
            v.shown = ListButtons(list, v.first, 86, " %s Co - %.15s", "Place under Command of %s Company HQ");
            // On the first paint the top company is preselected, so its details and the assign
            // button are there without a click.
            if (v.selected < 0 && v.shown > 0) v.selected = v.first;
            ExitButton("CANCEL");
            PageButtons(v, static_cast<int>(list.size()));
            if (v.selected >= v.first && v.selected < v.first + v.shown) {
                const std::int16_t c = list[static_cast<std::size_t>(v.selected)];
                Press(static_cast<std::int16_t>(100 + v.selected - v.first));
                AddTextButtonAt(903, X(350), Y(435), &SharedPanel, "Assign to this CHQ");
                SetButtonHelp(903, "Assign this platoon to this Company");
                const std::int16_t chq = gForm[c].HqUnit;
                const bool ccore = chq >= 0 && chq < kMaxUnits && gUnit[chq].CoreUnit != 0;
                PrintAt(X(270), Y(157), ccore ? "%s Co - %.15s CORE \n" : "%s Co - %.15s \n", FormationLetters(c),
                        gForm[c].Name);
                Commander(270, 170, c, "Commander : DEAD!\n");
            }
            PresentScreen();
            redraw = false;
        }
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 0);
        if (id > 0) ResetPointer();
        if (id >= 100 && id < 130) {
            v.selected = v.first + id - 100;
            redraw = true;
            continue;
        }
        if (id == kEscapeButtonId) return 0;
        if (id == 900) return 1;
        if (id == 901) v.first = 0, redraw = true;
        if (id == 902) {
            // Wraps to the first page once the last has been shown. The selection stays where it
            // was, so no company is detailed until one on the new page is pressed or its own page
            // returns.
            v.first = v.first + v.shown >= static_cast<int>(list.size()) ? 0 : v.first + v.shown;
            redraw = true;
        }
        if (id == 903 && v.selected >= 0 && v.selected < static_cast<int>(list.size())) {
            const std::int16_t c = list[static_cast<std::size_t>(v.selected)];
            AssignPlatoon(platoon, c);
            SetPlainInk(14);
            PrintAt(X(350), Y(425), "%s Platoon Assigned To %s Company", FormationLetters(platoon), FormationLetters(c));
            // The message has to be presented before the delay, or the pause would pass with the
            // old picture on screen.
            PresentScreen();
            CombatMessageDelay();
            return 0;
        }
        PresentScreen();
        plat::SleepMs(5);
    }
    return 0;
}
