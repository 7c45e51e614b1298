/*
 * Runs the menu on which a campaign side spends its points on core units: a loop draws the page,
 * polls the buttons, acts on the one pressed and draws again until Continue. RebuildState carries
 * the mode and page from one turn to the next; listing the units fills in its rows and next page,
 * and a click on a row is looked up there. The points are in gMoney, which the purchase screen
 * shares. Leaving refits the side's core units. The unit data screen at the end also serves the
 * menu's Review mode.
 */
#include <cstdint>

#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/busy_cursor.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/unit_order_list.h"
#include "game/data/flow/battledate.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/campaign/campaign_rules.h"
#include "game/rules/campaign/pbem_campaign_rules.h"
#include "game/rules/setup/purchase_rules.h"
#include "game/rules/units/unit_status.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_data_pages.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

#include "game/screens/battle/unit_info_screen.h"
#include "game/screens/campaign/campaign_screens.h"
#include "game/screens/pages/preferences_screen.h"
#include "game/screens/setup/change_unit.h"
#include "game/screens/setup/encyclopaedia.h"
#include "game/screens/setup/purchase.h"

namespace {

// Unit rows take the ids 1 to kUnitsPerPage, so the command ids must stay above them. Fix, Change
// and Review must stay consecutive and in this order, since the mode is the id less kFix.
constexpr std::int16_t kFixAll = 101, kContinue = 102, kFix = 200, kChange = 201, kReview = 202, kEncyclopaedia = 203,
                       kExpand = 205, kPreferences = 206, kNextPage = 300, kFirstPage = 301;
constexpr int kUnitsPerPage = 25;
constexpr std::int16_t kBailOutCrew = 249;
constexpr std::uint8_t kRebuildMark = 1;
// Entries of gPref that are set to -1 on entry and again after the preferences screen.
constexpr int kPrefAirStrikes0 = 38, kPrefAirStrikes1 = 39;
constexpr std::uint8_t kCampUser = 3;

ScenarioRecord& S() { return ScenarioState; }

struct RebuildState {
    std::int16_t side = 0;
    int mode = 0;               // 0 Fix, 1 Change, 2 Review
    // An index into UnitOrderList, not a page or unit number, because entries skipped on the way
    // make pages cover uneven stretches of the list.
    int pageStart = 0;
    // The list index of the first unit that did not fit, or -1 when the page reaches the end.
    int nextPage = -1;
    // The unit number behind each row button. Entries past the count that ListUnits returned are
    // left over from an earlier page.
    std::int16_t rows[kUnitsPerPage] = {};
    bool redraw = true;
};

// Status is not tested here, so a core unit that has been lost is not left out on that account.
bool Listed(const UnitRecord& u, std::int16_t side)
{
    return u.InUse && u.Side == side && u.CoreUnit && u.ObIndex != kBailOutCrew;
}

// The unit rows run down the right-hand box under the title, one a line.
constexpr std::int16_t kListX = 298;
// Row 0 stands at y 86 and row 24 at 350. The First Unit and Next Unit buttons take the two rows
// after the last unit, 361 and 372 on a full page.
std::int16_t RowY(int row) { return static_cast<std::int16_t>(86 + 11 * row); }

// Lists the page's units as buttons 1, 2, ...; the number listed.
int ListUnits(RebuildState& s)
{
    // The order is built anew at every draw, so units bought or changed since the last one are
    // taken into account.
    BuildFormationLists(s.side);
    int shown = 0;
    s.nextPage = -1;
    for (int i = s.pageStart; i < UnitOrderCount && i < kUnitOrderEntries; ++i) {
        const std::int16_t n = UnitOrderList[i].Unit;
        if (n < 0 || n >= kMaxUnits) continue;
        UnitRecord& u = gUnit[n];
        // Listing also changes the units: each valid entry walked over loses its DugIn, and a core
        // unit outside the barge carrier class its CarriesBoat, even if it then gets no row.
        u.DugIn = 0;
        if (u.CoreUnit && u.UnitClass != kBargeCarrierClass) u.CarriesBoat = 0;
        if (!Listed(u, s.side)) continue;
        // Tested only once a further listed unit turns up, so exactly 25 units give no Next Unit
        // button, while with 26 the last one's index starts the next page.
        if (shown == kUnitsPerPage) {
            s.nextPage = i;
            break;
        }
        s.rows[shown] = n;
        // Ids count from 1 and rows from 0: the first unit gets button 1, rows[0] and the line at
        // RowY(0).
        const auto id = static_cast<std::int16_t>(++shown);
        AddTextButtonAt(id, kListX, RowY(shown - 1), &SharedPanel, "%-s%-d %-15.15s Fix Cost %3d\n",
                        FormationLetters(u.Formation), u.FormationSlot, u.Name, ShownFixCost(n));
        SetButtonHelp(id, "%.15s", u.Name);
    }
    return shown;
}

void AddCommand(std::int16_t id, std::int16_t y, const char* label, const char* help)
{
    AddShapeTextButton(&SharedPanel, id, 88, y, CurrentButtonShapes(), 5, "%s", label);
    SetButtonHelp(id, "%s", help);
}

// In the e-mail campaign each side's points live in gMoney2: the purchase
// screen reloads gMoney from there, so what the rebuild earned and spent is
// kept back in the side's entry at every redraw and on leaving.
void KeepSidePoints(std::int16_t side)
{
    if (gCampNum == kCampaignEmail) gMoney2[side == 1 ? 1 : 0] = gMoney;
}

void DrawRebuild(RebuildState& s)
{
    KeepSidePoints(s.side);
    ActivatePanel(&SharedPanel);
    SetStatusLineAtTop();
    SelectButtonSheet("batbut.shp");
    DrawBackgroundShape("BIGLCD2.SHP");
    CurrentPane = kPaneWholeScreen;
    CreatePanel(&SharedPanel, 290, 68, -1, "\n");
    SelectFont(kQdFont4);
    SetPlainInk(13);
    PrintAt(298, 71, "SELECT UNIT TO REBUILD     Points: %d\n", gMoney);
    // A month read from a file outside 1..12 names nothing.
    const char* monthName = MonthName(S().Month);
    // Year counts from 1900: 85 prints as 1985 and 104 as 2004, the two-digit format supplying the
    // zero.
    if (S().Year < 100) PrintCentred(80, 40, 200, 50, "Timeline: %s 19%.2d", monthName, S().Year);
    else PrintCentred(80, 40, 200, 50, "Timeline: %s 20%.2d", monthName, S().Year - 100);
    PrintAt(90, 60, "FORCE VALUE %u", SumForceCost(s.side));
    const int rows = ListUnits(s);
    if (s.pageStart > 0) {
        AddTextButtonAt(kFirstPage, kListX, RowY(rows), &SharedPanel, " First Unit\n");
        SetButtonHelp(kFirstPage, "Go to the first unit");
    }
    if (s.nextPage >= 0) {
        AddTextButtonAt(kNextPage, kListX, RowY(rows + 1), &SharedPanel, " Next Unit\n");
        SetButtonHelp(kNextPage, "Go to the next unit");
    }
    AddCommand(kFixAll, 80, "Fix All", "Repair All Damaged Units");
    AddCommand(kFix, 120, "Fix", "Repair Unit Damage");
    AddCommand(kChange, 150, "Change", "Change to a Different Type of Unit");
    AddCommand(kReview, 180, "Review", "Inspect your troops data");
    // RebuildScreen tests the points again when the button comes in, so the two conditions should
    // be kept alike.
    if (gMoney > 0)
        AddCommand(kExpand, 210, "Expand Core", "Use your repair/upgrade points to purchase more core troops");
    if (gCampNum != kCampUser)
        AddCommand(kPreferences, 240, "MAP/Preferences",
                   "Access game preferences. Set your map sizes before proceding further!");
    AddCommand(kEncyclopaedia, 330, "Encyclopaedia", "View Weapons Encyclopaedia");
    AddCommand(kContinue, 360, "Continue", "Exit the Rebuild Menu");
    // Turns the mode back into its button: mode 1 gives 201, so Change is drawn pressed.
    const auto mode = static_cast<std::int16_t>(kFix + s.mode);
    SetButtonState(&SharedPanel, mode, kButtonPressed);
    RedrawButton(&SharedPanel, mode);
    PumpAndRefresh();
}

// Runs the ordinary purchase screen under special flags. CampaignBattle is forced to 1 and put
// back afterwards, and RebuildPurchase stays set until the spending has been settled.
void ExpandCore(std::int16_t side)
{
    const std::int16_t campBefore = CampaignBattle;
    CampaignBattle = 1;
    gMineBuy = 0;
    RebuildPurchase = 1;
    // Taken before anything is bought, since the force value passed in must be that of the old
    // core; SettleExpandCore needs the returned figure once the purchase is over.
    const std::uint16_t spentBefore = ExpandCorePoints(SumForceCost(side));
    PurchaseExitHidden = 1;
    PurchaseScreen(side);
    PurchaseExitHidden = 0;
    SettleExpandCore(spentBefore);
    CampaignBattle = campBefore;
    RebuildPurchase = 0;
    ShowBusyCursor(false);
}

void ActOnUnit(const RebuildState& s, std::int16_t unit)
{
    if (s.mode == 0) {
        // In Fix mode a click on an undamaged unit does nothing.
        if (gUnit[unit].Damage > 0) RepairUnit(unit);
    } else if (s.mode == 1) {
        ChangeUnitScreen(unit);
    } else {
        UnitDataScreen(unit);
    }
}

// Continue: the core units come back to their types' speeds, the lost ones
// leave the map, and every core unit is refitted.
void LeaveRebuild(std::int16_t side)
{
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse || !u.CoreUnit || u.Side != side) continue;
        // A unit whose type slot lies outside the cache keeps the speeds it has.
        if (u.TypeSlot >= 0 && u.TypeSlot < kUnitTypeSlots) {
            u.Speed = UnitTypeCache[u.TypeSlot].Speed;
            u.SwimSpeed = UnitTypeCache[u.TypeSlot].SwimSpeed;
        }
        if (u.Status >= StatusAbandoned) PlaceMapObject(static_cast<std::int16_t>(i), -1, -1);
    }
    // The rebuild's picture does not stay under the next screen's map.
    plat::FillPane(gPanes[kPaneMapView], 0);
    ClosePanel(&SharedPanel);
    ResetPointer();
    ClearActivePanels();
    // A pass of its own, so refitting starts only when the whole core has its speeds back and the
    // lost units are off the map.
    for (int i = 0; i < kMaxUnits; ++i)
        if (gUnit[i].InUse && gUnit[i].CoreUnit && gUnit[i].Side == side) RefitUnit(static_cast<std::int16_t>(i));
}

} // namespace

// Without screen input the loop is skipped, but the repair points are still added, the units
// refitted and the points kept, so a headless campaign goes on with a rebuilt core.
void RebuildScreen(std::int16_t side)
{
    AddRepairPoints(side);
    InRebuild = 1;
    ClearActivePanels();
    ClearButtonHelp();
    gSpent = 0;
    gPref[kPrefAirStrikes0] = gPref[kPrefAirStrikes1] = -1;
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    StopPaletteCycling();
    // Every record is written, not just the side's, so no mark from an earlier rebuild survives.
    for (UnitRecord& u : gUnit) u.ListMark = u.InUse && u.CoreUnit && u.Side == side ? kRebuildMark : 0;
    RebuildState s;
    s.side = side;
    bool done = !ScreenInputAvailable();
    while (!done) {
        if (s.redraw) DrawRebuild(s);
        // Assumes the coming poll leads to an action; the last branch below takes it back, so an
        // idle turn does not redraw the page.
        s.redraw = true;
        PumpAndRefresh();
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(0, 0);
        if (id >= 1 && id <= kUnitsPerPage) ActOnUnit(s, s.rows[id - 1]);
        else if (id == kFirstPage) s.pageStart = 0;
        else if (id == kNextPage && s.nextPage >= 0) s.pageStart = s.nextPage;
        else if (id == kFixAll) RepairAllUnits(side);
        else if (id >= kFix && id <= kReview) s.mode = id - kFix;
        else if (id == kExpand && gMoney > 0) ExpandCore(side);
        else if (id == kPreferences && gCampNum != kCampUser) {
            PreferencesScreen(1, 1);
            // The preferences screen may have written these two, so they go back to the value they
            // had on entry.
            gPref[kPrefAirStrikes0] = gPref[kPrefAirStrikes1] = -1;
        } else if (id == kEncyclopaedia) {
            EncyclopaediaScreen();
            // The encyclopaedia may leave another nation's data loaded; the list and the unit
            // pages need that of the side being rebuilt.
            LoadObFile(S().Nation[side == 1 ? 1 : 0]);
        } else if (id == kContinue) done = true;
        else s.redraw = false;
        PresentScreen();
    }
    LeaveRebuild(side);
    KeepSidePoints(side);
    InRebuild = 0;
}

// Returns 0 for an invalid slot and for strike aircraft, otherwise what UnitInfoScreen returns.
// The order of battle of the unit's own side is loaded first, so it need not be the one in memory.
std::uint8_t UnitDataScreen(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return 0;
    LoadObFile(S().Nation[gUnit[unit].Side == 1 ? 1 : 0]);
    // An aircraft shows its data page only.
    if (StrikeAircraftClasses(gUnit[unit].UnitClass)) {
        DrawUnitDataPage(unit);
        return 0;
    }
    return UnitInfoScreen(unit);
}
