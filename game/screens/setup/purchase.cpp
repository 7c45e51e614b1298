/*
 * Runs the screens on which a side spends its points on formations. The main screen lists
 * templates by category and reloads the OB image when an ally is chosen; pressing a template opens
 * a second screen that expands it into a member list, lets the player swap types class by class,
 * and buys it. Both use one polling loop and the same unit list, whose rows delete formations.
 * Button ids are turned back into list positions from what was last drawn, so data and buttons
 * have to be refreshed together. The side's own nation is restored on leaving.
 */
#include "game/screens/setup/purchase.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/ob_layout.h"

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/busy_cursor.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/deployment_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/formation_numbers.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/unit_finders.h"
#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/setup/formation_buy.h"
#include "game/rules/setup/purchase_rules.h"
#include "game/rules/units/player_control_rules.h"
#include "game/rules/units/unit_creation.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_data_pages.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_panes.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"
#include "game/view/toolkit/unit_photos.h"

#include "game/screens/pages/help_screen.h"
#include "game/screens/pages/menu_frame.h"
#include "game/screens/pages/unit_type_sheet.h"
#include "game/screens/setup/battle_setup.h"
#include "game/screens/setup/change_unit.h"
#include "game/screens/setup/encyclopaedia.h"
#include "game/screens/setup/nation_pick.h"
#include "game/screens/setup/unit_list_pages.h"

namespace {
// Null until InstallPurchaseMapView supplies a view, which has to happen before the View map
// button is used.
PurchaseMapView gMapView = nullptr;
} // namespace

void InstallPurchaseMapView(PurchaseMapView view) { gMapView = view; }
PurchaseMapView InstalledPurchaseMapView() { return gMapView; }

namespace {

constexpr std::int16_t kDone = 999, kExit = kEscapeButtonId;
constexpr std::int16_t kCategoryButton = 1000;  // + category 1..4
constexpr std::int16_t kAllies = 7000, kMines = 2001;
constexpr std::int16_t kMission = 101, kEncyclopaedia = 102, kMaxPoints = 103, kViewMap = 104, kRepair = 105;
constexpr std::int16_t kNextPage = 8001, kPreviousPage = 8002;
constexpr std::int16_t kBuy = 2, kLeave = 4, kInformation = 333, kUnitData = 334;
// Ids are unique only within one screen: 1001 is the ARMOUR category on the purchase screen and
// the Next block button on the buy screen.
constexpr std::int16_t kFirstBlock = 1000, kNextBlock = 1001, kFirstType = 101;
constexpr int kCorePurchase = 1;
constexpr int kCoreUnitLimit = 200;
constexpr int kDefend = 3;

int gOx = 0, gOy = 0;

// Both draw routines call this first, so that their buttons go onto a newly created panel and the
// pane, font and button style of the previous screen do not carry over.
void BeginScreen()
{
    ClearActivePanels();
    ActivatePanel(&SharedPanel);
    StopPaletteCycling();
    CentreFixedPanes(gOx, gOy);
    CurrentPane = kPaneWholeScreen;
    TextBackground = -1;
    SetStatusLinePane(static_cast<std::int16_t>(gOx + 66), static_cast<std::int16_t>(gOy + 4),
                      static_cast<std::int16_t>(gOx + 572), static_cast<std::int16_t>(gOy + 20));
    CurrentPane = kPaneWholeScreen;
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    SelectFont(kFont1);
    ButtonStyle = ButtonStyleRecord{};
}

bool CorePurchase()
{
    return CampaignBattle == kCorePurchase;
}

int UnitLimit()
{
    return CorePurchase() ? kCoreUnitLimit : kMaxUnitsPerSide;
}

// A unit-list row deletes its formation; the paging buttons page. False for any other id.
bool ActOnUnitList(UnitListPages& pages, std::int16_t id, std::int16_t side)
{
    if (id >= kUnitListRow && id < kUnitListRow + kMaxUnits) {
        // The press counts as handled even when the deletion is refused, so the caller redraws
        // over any message that was shown.
        const auto unit = static_cast<std::int16_t>(id - kUnitListRow);
        DeleteLastFormation(unit);
        pages.AfterDelete(unit, side);
        return true;
    }
    return pages.Act(id, side);
}

std::string Designation(const UnitRecord& u)
{
    std::string d = FormationLetters(u.Formation);
    if (CampaignBattle > 0 && u.ListMark == 1) d += "c";
    return d;
}

int TypePhoto(int type)
{
    return ObInt16(ob::kUnitPhoto, type);
}

// A button drawn pressed: the current category, the type a class holds.
void ShowButtonChosen(std::int16_t id)
{
    if (SetButtonState(&SharedPanel, id, kButtonPressed)) RedrawButton(&SharedPanel, id);
}

void PrintInk(std::uint8_t ink, int x, int y, const char* text)
{
    SetPlainInk(ink);
    PrintAt(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), "%s", text);
}

// --- The purchase screen -------------------------------------------------

struct PurchaseVisit {
    std::int16_t side = 0;
    int category = 1;
    int page = 0;
    int pages = 0;
    // Points left when the screen opened; a difference means that something was bought, deleted or
    // added since.
    int leftAtEntry = 0;
    TemplateAirTests tests{};
    // The templates as last drawn; a row press is looked up here, so the list must change only
    // together with the buttons.
    std::vector<PurchaseRow> rows;
    UnitListPages units;
    bool redraw = true;
};

int PointsLeft()
{
    return gAllowed - gSpent;
}

// Repair points in a campaign battle after the first, while the points stay
// below a ceiling by side 0's mission.
bool RepairOffered()
{
    // Each ceiling lies 750 below a limit, so one more press cannot pass it: 64250 + 750 = 65000,
    // 31750 + 750 = 32500, 25250 + 750 = 26000. Missions above 3 use the last entry.
    static constexpr int kBelow[4] = {64250, 64250, 31750, 25250};
    const int mission = std::min<int>(ScenarioState.Mission[0], 3);
    return CampaignBattle > 0 && ScenarioState.BattlesFought > 0 && !RebuildPurchase && gMoney >= 1000 &&
           gAllowed < kBelow[mission];
}

void PurchaseTexts(const PurchaseVisit& v)
{
    const std::int16_t side = v.side;
    SetPlainInk(14);
    PrintCentred(340, 135, 350, 136, CampaignBattle >= 2 ? " %s  SUPPORT POINTS %d    \n" : " %s  POINTS %d     \n",
                 SideNationName(side), PointsLeft());
    SetPlainInk(13);
    PrintAt(290, 149, "FORCE VALUE %d", static_cast<int>(SumForceCost(side)));
    SetPlainInk(10);
    PrintAt(260, 139, "Base Experience: %d Morale: %d", GetNationBaseExperience(side), GetNationBaseMorale(side));
    PrintInk(14, 65, 40, "SELECT FORMATION");
    const int units = RecountUnits(side);
    if (CorePurchase()) {
        SetPlainInk(units >= kCoreUnitLimit ? 14 : 13);
        if (units >= kCoreUnitLimit) PrintAt(240, 34, "Max Core Troops ~= %d - limit reached", kCoreUnitLimit);
        else PrintAt(240, 34, "Max Core Troops ~= %d [%d remain]", kCoreUnitLimit, kCoreUnitLimit - units);
    }
    const char* labels[] = {"Units", "Formations", "Mines/DT/Trench/BW", "Remaining Air Strikes"};
    const int values[] = {units, CountSideFormations(side), gMineBuy, gAirControl[side]};
    for (int i = 0; i < 4; ++i) {
        PrintInk(242, 277, 401 + 10 * i, labels[i]);
        SetPlainInk(118);
        PrintAt(377, static_cast<std::int16_t>(401 + 10 * i), "%d", values[i]);
    }
}

void Button(std::int16_t id, int x, int y, const char* label, const char* help)
{
    AddTextButtonAt(id, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), &SharedPanel, "%s", label);
    SetButtonHelp(id, "%s", help);
}

void PurchaseButtons(const PurchaseVisit& v)
{
    const std::int16_t side = v.side;
    if (!PurchaseExitHidden)
        Button(kExit, 286, 365, "EXIT", "Exit back to opening menu. CAUTION!! This cancels any purchasing!");
    Button(1001, 336, 169, "ARMOUR", "Select Armoured Units");
    Button(1002, 230, 208, "ARTILLERY", "Select Gun and Artillery Units");
    Button(1003, 230, 169, "INFANTRY", "Select Infantry Type Units");
    Button(1004, 336, 208, "MISC", "Select Miscellaneous Units");
    // Must follow the four category buttons, since it changes the state of one that is already on
    // the panel.
    ShowButtonChosen(static_cast<std::int16_t>(kCategoryButton + v.category));
    if (!CorePurchase()) Button(kAllies, 230, 245, "ALLIES", "Choose units from a different nation");
    Button(kDone, 336, 245, "DONE", "End Unit Selection and begin your deployment");
    // One press costs 10, so the button needs at least 10 points left.
    if (ScenarioState.Mission[side] == kDefend && !CorePurchase() && PointsLeft() > 9)
        Button(kMines, 258, 279, "Mines/DT/Trenches/BW x5",
               "Spend 10 to Purchase 5 Mines/Dragon Teeth/Barbed Wire or Trenches");
    if (!CorePurchase()) Button(kViewMap, 258, 294, "View map", "Go view the map");
    Button(kEncyclopaedia, 258, 309, "Encyclopaedia", "View Weapons Encyclopaedia");
    if (!CorePurchase()) Button(kMission, 258, 324, "Mission", "Show Mission Data");
    // Outside a campaign side 0 may take the maximum while its points are untouched; after the
    // first purchase the button goes.
    if (CampaignBattle == 0 && side == 0 && PointsLeft() == v.leftAtEntry) {
        Button(kMaxPoints, 258, 339, "Max Points", "Set Purchase Points to Maximum");
    } else if (RepairOffered()) {
        AddTextButtonAt(kRepair, 258, 339, &SharedPanel, "%s", "Use Repair Points");
        SetButtonHelp(kRepair,
                      "Spend 1000 Campaign Repair Points (%d remain) to gain 750 Build Points for support troops now",
                      static_cast<int>(gMoney));
    }
}

void PurchaseRows(PurchaseVisit& v)
{
    v.rows = ListPurchaseTemplates(v.side, v.category, v.tests);
    const int count = static_cast<int>(v.rows.size());
    v.pages = count / kPurchaseRowsPerPage;
    // A shorter list can leave the page number past the end; the list then starts over at page 0.
    if (v.page > v.pages) v.page = 0;
    for (int r = 0; r < kPurchaseRowsPerPage; ++r) {
        const int i = v.page * kPurchaseRowsPerPage + r;
        if (i >= count) break;
        const PurchaseRow& row = v.rows[static_cast<std::size_t>(i)];
        // Row ids run from 2 upward and have to stay below 101, where the action buttons begin.
        // The id also indexes the hover tables.
        const auto id = static_cast<std::int16_t>(2 + r);
        const std::string name = ObName(ob::kFormationName, row.Template);
        const auto y = static_cast<std::int16_t>(55 + 14 * r);
        if (gSettings.QDXShowIDNos) AddTextButtonAt(id, 52, y, &SharedPanel, "%d - %.15s", row.Template, name.c_str());
        else AddTextButtonAt(id, 52, y, &SharedPanel, "%.15s", name.c_str());
        SetButtonHelp(id, "%.15s", ObName(ob::kUnitName, row.ShownType).c_str());
        HoverPhotoTable[static_cast<std::size_t>(id)] = static_cast<std::int16_t>(TypePhoto(row.ShownType));
        HoverTypeTable[static_cast<std::size_t>(id)] = row.ShownType;
    }
    const bool paging = count > kPurchaseRowsPerPage || v.page > 0;
    if (paging) AddTextButtonAt(kNextPage, 52, 418, &SharedPanel, "%s", "Next Formations Page");
    if (count >= kPurchaseRowsPerPage + 1) AddTextButtonAt(kPreviousPage, 52, 432, &SharedPanel, "%s", "Previous Formations Page");
    if (paging) {
        SetPlainInk(14);
        PrintAt(100, 405, "Page %d of %d\n", v.page + 1, v.pages + 1);
    }
}

void DrawPurchase(PurchaseVisit& v)
{
    BeginScreen();
    // Comes first because it paints the background, which would cover anything drawn earlier. The
    // last unit it showed is kept so that the list's Next button knows where to go on.
    v.units.SetLast(UnitListScreen(1, v.units.First(), 1, 1, -1));
    SelectFont(kFont1);
    PurchaseTexts(v);
    PurchaseButtons(v);
    PurchaseRows(v);
    PresentScreen();
    v.redraw = false;
}

void StartSideOb(PurchaseVisit& v)
{
    // The file is loaded before the air tests and the available types are worked out, as these
    // depend on the nation in the image. Both page positions start over because the old ones
    // belong to another list.
    LoadObFile(ScenarioState.Nation[v.side]);
    ComputeTemplateAirTests(v.tests);
    BuildAvailableTypes(v.side);
    v.units.Reset(v.side);
    v.page = 0;
}

// Acts on one button; 0 or 1 when the screen is to close with that result.
int ActPurchase(PurchaseVisit& v, std::int16_t id)
{
    const std::int16_t side = v.side;
    // Assumes that the press changes something; only an id that no branch handles takes this back
    // at the end.
    v.redraw = true;
    if (id == kDone) return 1;
    if (id == kExit) return 0;
    if (id > kCategoryButton && id <= kCategoryButton + kPurchaseCategories) {
        v.category = id - kCategoryButton;
        v.page = 0;
    } else if (id == kAllies && !CorePurchase()) {
        // The choice stays in ScenarioState.Nation for the rest of the visit, so further templates
        // come from the ally; PurchaseScreen puts the side's own nation back at the end.
        NationPickScreen(side);
        StartSideOb(v);
    } else if (id == kMines) {
        gMineBuy = static_cast<std::uint16_t>(gMineBuy + 5);
        gSpent = static_cast<std::uint16_t>(gSpent + 10);
    } else if (id == kViewMap) {
        // The flag is set only for side 0 at turn 0, outside campaign number 3 and outside the
        // scenario editor.
        ViewMapEditFlag = side == 0 && ScenarioState.Turn == 0 && gCampNum != 3 && InScenarioEditor == 0;
        gMapView(2);
        // Set again after the view, because the unit list goes by CurrentSide.
        CurrentSide = side;
    } else if (id == kEncyclopaedia) {
        EncyclopaediaScreen();
        // The encyclopaedia leaves side 0's nation loaded, which is the wrong image when side 1 is
        // buying, and it turns the hover photo off.
        LoadObFile(ScenarioState.Nation[side]);
        HoverPhotoMode = 1;
    } else if (id == kMission) {
        BattleSummaryText(side);
    } else if (id == kMaxPoints) {
        // For mission 3 the 26000 equals what the repair points can reach: 25250 + 750.
        gAllowed = ScenarioState.Mission[0] == kDefend ? 26000 : 65000;
    } else if (id == kRepair) {
        gMoney -= 1000;
        gAllowed = static_cast<std::uint16_t>(gAllowed + 750);
        // Campaign number 5 keeps a separate sum for each side, from which PurchaseScreen loads
        // gMoney on entry.
        if (gCampNum == 5) gMoney2[side] = gMoney;
    } else if (id >= 2 && id < 2 + kPurchaseRowsPerPage) {
        // Turns the button id back into a list index: on page 1, id 5 is row 3 counted from 0, so
        // index kPurchaseRowsPerPage + 3. List length, formation count and unit count are all
        // checked; if one fails, the press only redraws.
        const std::size_t i = static_cast<std::size_t>(v.page * kPurchaseRowsPerPage + id - 2);
        if (i < v.rows.size() && CountSideFormations(side) < kMaxFormationsPerSide && RecountUnits(side) < UnitLimit())
            FormationBuyScreen(side, v.rows[i].Template);
    } else if (id == kNextPage) {
        // Both directions wrap: Next on the last page goes to page 0, Previous on page 0 goes to
        // the last.
        v.page = v.page >= v.pages ? 0 : v.page + 1;
    } else if (id == kPreviousPage) {
        v.page = v.page <= 0 ? v.pages : v.page - 1;
    } else if (!ActOnUnitList(v.units, id, side)) {
        v.redraw = false;
    }
    return -1;
}

// --- The formation buy screen --------------------------------------------

struct BuyVisit {
    std::int16_t side = 0;
    std::int16_t formation = 0;
    std::uint16_t price = 0;
    std::int16_t shown = 0;
    int scroll = 0;
    int leftOff = -1;   // the first class block left off, -1 none
    int lastShownClass = -1;
    // Type number of each type button, in id order from kFirstType; ClassBlocks refills it on a
    // redraw.
    std::vector<std::int16_t> typeOfButton;
    UnitListPages units;
    bool redraw = true;
};

std::vector<int> ListClasses()
{
    // Keeps the classes in the order they first occur: members of classes 4, 7, 4 give 4, 7.
    // Entries without a positive type are empty and skipped.
    std::vector<int> classes;
    for (const FormationBuyEntry& e : FormationBuyList) {
        if (e.UnitType <= 0) continue;
        const int c = ObByte(ob::kUnitClass, e.UnitType);
        if (std::find(classes.begin(), classes.end(), c) == classes.end()) classes.push_back(c);
    }
    return classes;
}

std::int16_t ListTypeOfClass(int c)
{
    // Once a type has been chosen, the members of its class all hold it, so the first one can
    // stand for the class.
    for (const FormationBuyEntry& e : FormationBuyList)
        if (e.UnitType > 0 && ObByte(ob::kUnitClass, e.UnitType) == c) return e.UnitType;
    return 0;
}

void TypeButton(std::int16_t id, int y, int t)
{
    const std::string name = ObName(ob::kUnitName, t);
    const int c = ObByte(ob::kUnitClass, t);
    // Guns are marked with one star, or with two when their size is above 2. Fighter-bomber
    // classes show the value read below in brackets when it is not zero.
    const bool gun = UnitClassKind[c] == 3;
    const int heat = ObByte(ob::kUnitArmour, t, 13);
    const bool ids = gSettings.QDXShowIDNos;
    const auto x = std::int16_t{32}, yy = static_cast<std::int16_t>(y);
    if (gun && ObByte(ob::kUnitSize, t) > 2) {
        if (ids) AddTextButtonAt(id, x, yy, &SharedPanel, " %d - %.15s**\n", t, name.c_str());
        else AddTextButtonAt(id, x, yy, &SharedPanel, "  %.15s**\n", name.c_str());
    } else if (gun) {
        if (ids) AddTextButtonAt(id, x, yy, &SharedPanel, "  %d - %.15s*\n", t, name.c_str());
        else AddTextButtonAt(id, x, yy, &SharedPanel, "  %.15s*\n", name.c_str());
    } else if (FighterBomberClasses(c) && heat != 0) {
        if (ids) AddTextButtonAt(id, x, yy, &SharedPanel, " %d - %.15s (%d)\n", t, name.c_str(), heat);
        else AddTextButtonAt(id, x, yy, &SharedPanel, "  %.15s (%d)\n", name.c_str(), heat);
    } else {
        if (ids) AddTextButtonAt(id, x, yy, &SharedPanel, " %d - %.15s\n", t, name.c_str());
        else AddTextButtonAt(id, x, yy, &SharedPanel, "  %.15s\n", name.c_str());
    }
}

// The class blocks with their type buttons; the number of type buttons made.
int ClassBlocks(BuyVisit& v)
{
    const std::vector<int> classes = ListClasses();
    v.typeOfButton.clear();
    v.leftOff = -1;
    int y = 71;
    for (std::size_t k = static_cast<std::size_t>(v.scroll); k < classes.size(); ++k) {
        const int c = classes[k];
        std::vector<int> types;
        // Stops at 23 types because a block of 23 still fits from the top: 71 + 10 + 15 * 23 =
        // 426, below the limit of 428. So the first block of a page is drawn whatever its class,
        // and Next always moves on.
        for (int t = 0; t < 1000 && types.size() < 23; ++t)
            if (TypeAvailable[t] && ObByte(ob::kUnitClass, t) == c) types.push_back(t);
        const int top = y;
        // A block takes 10 for the heading and 15 for each type: five types move y from 71 to 156.
        y += 10 + 15 * static_cast<int>(types.size());
        if (y >= 428) {
            v.leftOff = static_cast<int>(k);
            break;
        }
        SetPlainInk(14);
        PrintAt(32, static_cast<std::int16_t>(top), "  %s", UnitClassName[c]);
        const std::int16_t held = ListTypeOfClass(c);
        for (std::size_t i = 0; i < types.size(); ++i) {
            const auto id = static_cast<std::int16_t>(kFirstType + v.typeOfButton.size());
            TypeButton(id, top + 10 + 15 * static_cast<int>(i), types[i]);
            if (types[i] == held) ShowButtonChosen(id);
            v.typeOfButton.push_back(static_cast<std::int16_t>(types[i]));
        }
    }
    if (v.scroll > 0) AddTextButtonAt(kFirstBlock, 33, 438, &SharedPanel, "%s", "First\n");
    if (v.leftOff >= 0) AddTextButtonAt(kNextBlock, 160, 438, &SharedPanel, "%s", "Next\n");
    return static_cast<int>(v.typeOfButton.size());
}

void BuyHeader(const BuyVisit& v)
{
    const std::string name = ObName(ob::kFormationName, v.formation);
    SetPlainInk(243);
    if (gSettings.QDXShowIDNos) PrintAt(270, 36, "[%d] %.15s\n", v.formation, name.c_str());
    else PrintAt(270, 36, "%.15s\n", name.c_str());
    SetPlainInk(240);
    PrintAt(270, 54, "Cost: %u   Points Remaining: %u\n", unsigned{v.price}, static_cast<unsigned>(PointsLeft()));
    SetPlainInk(14);
    // The modifiers are stored as bytes but are signed: 251 is read as -5.
    PrintAt(270, 64, "Experience Mod: %d  Morale Mod: %d \n\n",
            static_cast<std::int8_t>(ObByte(ob::kFormationExperience, v.formation)),
            static_cast<std::int8_t>(ObByte(ob::kFormationMorale, v.formation)));
}

// The member lines; the y below the last one.
int MemberList(BuyVisit& v)
{
    int y = 80;
    v.lastShownClass = -1;
    for (const FormationBuyEntry& e : FormationBuyList) {
        if (e.UnitType <= 0) continue;
        // The last member line that fits is the 34th, at y 410. The note then stands at 420, which
        // is also the y returned.
        if (y + 10 >= 430) {
            PrintInk(14, 300, y, "--- More (not listed) ---\n");
            break;
        }
        const int c = ObByte(ob::kUnitClass, e.UnitType);
        const std::uint8_t ink = e.Group % 2 == 0 ? 40 : 99;
        PrintInk(ink, 260, y, UnitClassName[c]);
        SetPlainInk(ink);
        PrintAt(377, static_cast<std::int16_t>(y), "%.15s\n", ObName(ob::kUnitName, e.UnitType).c_str());
        // ActBuy tests the move type of this class after a purchase to decide whether to close the
        // screen.
        v.lastShownClass = c;
        y += 10;
    }
    return y;
}

bool FormationTextExists(std::int16_t formation)
{
    char name[64];
    // Both numbers are padded to three digits: nation 7 and formation 45 give ft007045.txt. A
    // negative size is taken to mean that there is no such file.
    std::snprintf(name, sizeof name, "game data/text/ft%-.3d%-.3d.txt", ScenarioState.Nation[CurrentSide],
                  formation);
    return GetDataFileSize(name) >= 0;
}

// False when nothing at all can be bought from the template.
bool DrawBuy(BuyVisit& v)
{
    BeginScreen();
    v.units.SetLast(UnitListScreen(1, v.units.First(), 1, 1, -1));
    SelectFont(kFont1);
    // No type button on the first page of blocks is taken to mean that nothing is available for
    // the template; a scrolled page without buttons does not close the screen.
    if (ClassBlocks(v) == 0 && v.scroll == 0) return false;
    BuyHeader(v);
    const int end = MemberList(v);
    // Photo and data page share the column with the member list and give way to it: the photo
    // needs at most 9 members (80 + 90 = 170), the data page at most 15 (80 + 150 = 230).
    if (end < 175) ShowUnitPhotoInLayout(TypePhoto(v.shown), 270, 175);
    if (end < 240) {
        FormationExperienceMod = static_cast<std::int8_t>(ObByte(ob::kFormationExperience, v.formation));
        FormationMoraleMod = static_cast<std::int8_t>(ObByte(ob::kFormationMorale, v.formation));
        DataPageX = 270;
        DataPageY = 240;
        DrawUnitTypeDataPage(v.shown, v.side, 1);
    }
    Button(kBuy, 33, 36, "BUY", "Buy this formation");
    Button(kLeave, 130, 36, "EXIT", "Back to the formations");
    if (FormationTextExists(v.formation)) Button(kInformation, 35, 64, "Information", "About this formation");
    Button(kUnitData, 151, 64, "Unit Data", "The data of the unit shown");
    PresentScreen();
    v.redraw = false;
    return true;
}

void Reprice(BuyVisit& v)
{
    // Summed in 32 bits and cut at 65535, so an expensive formation shows the highest price
    // instead of wrapping round to a low one.
    std::uint32_t total = 0;
    const auto morale = static_cast<std::int8_t>(ObByte(ob::kFormationMorale, v.formation));
    const auto experience = static_cast<std::int8_t>(ObByte(ob::kFormationExperience, v.formation));
    for (const FormationBuyEntry& e : FormationBuyList)
        if (e.UnitType > 0)
            total += UnitPurchaseCost(static_cast<std::uint16_t>(ObInt16(ob::kUnitCost, e.UnitType)), v.side, morale,
                                      experience);
    v.price = static_cast<std::uint16_t>(std::min<std::uint32_t>(total, 0xFFFF));
}

// True when the screen is to close.
bool ActBuy(BuyVisit& v, std::int16_t id)
{
    v.redraw = true;
    const std::int16_t side = v.side;
    if (id == kLeave || id == kExit) return true;
    if (id == kBuy) {
        // The screen stays open after a purchase so that the formation can be bought again, unless
        // the side has reached its formation limit or the last listed class moves by air and no
        // air strikes remain. The scenario editor ignores the strikes.
        BuyFormation(side, v.formation);
        const bool airGone = v.lastShownClass >= 0 && UnitClassMoveType[v.lastShownClass] == 7 &&
                             gAirControl[side] == 0 && InScenarioEditor == 0;
        return CountSideFormations(side) >= kMaxFormationsPerSide || airGone;
    }
    if (id >= kFirstType && id < kFirstType + static_cast<int>(v.typeOfButton.size())) {
        const std::int16_t t = v.typeOfButton[static_cast<std::size_t>(id - kFirstType)];
        const int c = ObByte(ob::kUnitClass, t);
        // The chosen type replaces the type of all members in its class, not just one, so the
        // price has to be worked out again.
        for (FormationBuyEntry& e : FormationBuyList)
            if (e.UnitType > 0 && ObByte(ob::kUnitClass, e.UnitType) == c) e.UnitType = t;
        Reprice(v);
        v.shown = t;
    } else if (id == kInformation) {
        ShowFormationText(ScenarioState.Nation[side], v.formation);
    } else if (id == kUnitData) {
        ShowUnitTypeInfo(v.shown, ScenarioState.Nation[side]);
        // Makes sure that the side's own OB is in the image before the next redraw reads it.
        LoadObFile(ScenarioState.Nation[side]);
    } else if (id == kFirstBlock) {
        v.scroll = 0;
    } else if (id == kNextBlock && v.leftOff >= 0) {
        v.scroll = v.leftOff;
    } else if (!ActOnUnitList(v.units, id, side)) {
        v.redraw = false;
    }
    return false;
}

// Polling loop of both screens. draw is called only while redraw is set and clears that flag
// itself; the loop ends when draw returns false, when act returns true or when input is lost. It
// does not report which of these happened, so a caller that needs to know keeps its own variable.
template <typename Draw, typename Act>
void RunLoop(bool& redraw, Draw draw, Act act)
{
    while (ScreenInputAvailable()) {
        GameWindowLayer().Pump();
        if (redraw && !draw()) return;
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(-1, 0);
        if (id > 0 && act(id)) return;
        if (id > 0) ResetPointer();
        PresentScreen();
        plat::SleepMs(5);
    }
}

void LogDeletionFailure(std::int16_t unit)
{
    if (std::FILE* f = OpenGameFile("PBEMPaths.txt", "a")) {
        std::fprintf(f, "Crash detected in DeleteLastFormation with index %d \n", unit);
        std::fclose(f);
    }
}

} // namespace

// Lists the side's units in formation order starting at first and returns the last one listed, or
// -1 for none, which the callers hand to their list pages. With selected at -1 a row deletes its
// formation; with another value a row picks its unit.
std::int16_t UnitListScreen(std::int16_t background, std::int16_t first, std::int16_t withButtons,
                            std::int16_t withNavigation, std::int16_t selected)
{
    if (background == 1) DrawBackgroundShape(gChangeUnitScreenOpen ? "BIGLCD4.SHP" : "BIGLCD2.SHP");
    const std::int16_t side = CurrentSide;
    SelectFont(kQdFont4);
    SetPlainInk(118);
    PrintAt(474, 35, "UNIT LIST  Cost %u\n", unsigned{gSpent});
    const std::int16_t start = FirstUnitOfSide(side);
    // A first unit that is gone or belongs to the other side falls back to the side's first unit.
    std::int16_t u = IsUnitInUse(first) && gUnit[first].Side == side ? first : start;
    std::int16_t last = -1;
    int y = 45, lastFormation = -1;
    bool stopped = false;
    ButtonStyle = ButtonStyleRecord{};
    ButtonStyle.Enabled = 1;
    // guard limits the walk to kMaxUnits steps, in case the order does not lead back to the start.
    for (int guard = 0; u >= 0 && guard < kMaxUnits; ++guard) {
        const UnitRecord& unit = gUnit[u];
        if (unit.InUse && unit.Side == side) {
            if (lastFormation >= 0 && unit.Formation != lastFormation) y += 3;
            lastFormation = unit.Formation;
            const std::string d = Designation(unit);
            const bool plain = unit.CoreUnit == 1 || CampaignBattle == 0;
            const char* format = plain ? "%s>  %.15s" : "%ss> %.15s";
            const auto id = static_cast<std::int16_t>(kUnitListRow + u);
            // In delete mode the units of formation 0 are printed as plain text, so they cannot be
            // pressed.
            if (withButtons && !(unit.Formation == 0 && selected == -1)) {
                AddTextButtonAt(id, 478, static_cast<std::int16_t>(y), &SharedPanel, format, d.c_str(), unit.Name);
                if (u == selected) ShowButtonChosen(id);
                if (selected == -1) SetButtonHelp(id, "Delete formation %s", d.c_str());
                else if (!gChangeUnitScreenOpen) SetButtonHelp(id, "Select this unit %s", d.c_str());
            } else {
                SetPlainInk(13);
                PrintAt(478, static_cast<std::int16_t>(y), plain ? "%s>  %.15s\n" : "%ss> %.15s\n", d.c_str(), unit.Name);
            }
            last = u;
            y += 7;
            // Without gaps 56 rows fit, from y 45 in steps of 7 to y 430; the gaps between
            // formations lower that.
            if (y > 430) {
                stopped = true;
                break;
            }
        }
        const std::int16_t next = NextUnitInFormationOrder(u, side, 1);
        if (next < 0 || next == start || next == u) break;
        u = next;
    }
    ButtonStyle = ButtonStyleRecord{};
    if (withNavigation) {
        const bool previous = first >= 0 && first != start;
        // Next is offered when the page was cut off and units remain; on the last of several pages
        // First Unit takes its place.
        const bool next = stopped && NextUnitInFormationOrder(last, side, 1) != start;
        if (previous) {
            AddTextButtonAt(kUnitListPrevious, 550, 440, &SharedPanel, "%s", "Previous");
            SetButtonHelp(kUnitListPrevious, "Previous units");
        }
        if (next) {
            AddTextButtonAt(kUnitListNext, 460, 440, &SharedPanel, "%s", "Next");
            SetButtonHelp(kUnitListNext, "Next units");
        } else if (previous) {
            AddTextButtonAt(kUnitListFirst, 460, 440, &SharedPanel, "%s", "First Unit");
            SetButtonHelp(kUnitListFirst, "Go to first unit");
        }
    }
    return last;
}

void ShowNoUnitsAvailable()
{
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    const int pane = AllocTempPane(200 + ox, 200 + oy, 500 + ox, 230 + oy);
    if (pane < 0) return;
    // The text is printed with the box as current pane, and the old pane is put back before
    // anything else prints. The screen must be presented before the wait, or the message would not
    // be seen.
    const std::int32_t saved = CurrentPane;
    CurrentPane = pane;
    plat::FillPane(gPanes[static_cast<std::size_t>(pane)], 12);
    SetPlainInk(11);
    PrintAt(8, 8, "%s", "No units are available for this formation at this date!");
    PrintAt(8, 18, "%s", "           - Contact The OOB designer");
    CurrentPane = saved;
    PresentScreen();
    WaitMsOrInput(2000);
    FreeTempPane(pane);
}

void DeleteLastFormation(std::int16_t unit)
{
    // Numbers outside the tables are refused, with the line the crash guard wrote.
    if (unit < 0 || unit >= kMaxUnits || gUnit[unit].Formation < 0 || gUnit[unit].Formation >= kMaxFormations) {
        LogDeletionFailure(unit);
        return;
    }
    SetPlainInk(12);
    switch (CheckFormationDeletion(unit)) {
    case DeleteVerdict::Refused: return;
    case DeleteVerdict::Auxiliary:
        ShowTimedMessage("You cannot delete an auxiliary troop formation!", 190, 41, 450, 55, 1000);
        return;
    case DeleteVerdict::CoreRefused:
        ShowTimedMessage("You cannot delete an existing core formation!", 190, 41, 450, 55, 1000);
        return;
    case DeleteVerdict::AskCore: {
        const int pane = ShowFramedMessage("Delete existing core formation? Y/N", 190, 41, 450, 55);
        // Without a box to ask in, a core formation is not deleted unasked.
        if (pane < 0) return;
        WaitForKeyOrClick();
        const std::int16_t key = gInputState.lastKey;
        // The answer is used up here, so that the calling screen does not find the same key again.
        gInputState.lastKey = 0;
        FreeTempPane(pane);
        if (key != 'y' && key != 'Y') return;
        DeleteFormationOfUnit(unit, ScenarioState.BattlesFought > 0);
        return;
    }
    case DeleteVerdict::Allowed: DeleteFormationOfUnit(unit, false); return;
    }
}

void FormationBuyScreen(std::int16_t side, std::int16_t formation)
{
    BuyVisit v;
    v.side = side;
    v.formation = formation;
    LoadObFile(ScenarioState.Nation[side]);
    // Fills FormationBuyList with the template's members, which needs the OB file loaded above.
    // The whole buy screen then reads and changes that shared list.
    v.price = ExpandFormationTemplate(formation, side);
    v.shown = FormationBuyList[0].UnitType;
    v.units.Reset(side);
    // Tells an empty template from a normal exit, since RunLoop returns nothing.
    bool empty = false;
    RunLoop(
        v.redraw,
        [&] {
            if (DrawBuy(v)) return true;
            empty = true;
            return false;
        },
        [&](std::int16_t id) { return ActBuy(v, id); });
    if (empty) ShowNoUnitsAvailable();
    ClosePanel(&SharedPanel);
}

// Returns true only for DONE; EXIT, the loss of input and a side other than 0 or 1 give false.
bool PurchaseScreen(std::int16_t side)
{
    if (side != 0 && side != 1) return false;
    PurchaseVisit v;
    v.side = side;
    if (RebuildPurchase) gAirControl[side] = 99;
    v.leftAtEntry = PointsLeft();
    const std::uint8_t nation = ScenarioState.Nation[side];
    // The unit list and the name of the formation text file depend on CurrentSide, so it must be
    // set before the first draw.
    CurrentSide = side;
    if (gCampNum == 5) gMoney = gMoney2[side];
    StartSideOb(v);
    // The arrow for the screen; the hourglass is left on the way out, for the work that follows.
    ShowBusyCursor(false);
    SideBroken[0] = SideBroken[1] = 0;
    ResetPointer();
    int result = 0;
    bool closed = false;
    RunLoop(
        v.redraw,
        [&] {
            DrawPurchase(v);
            return true;
        },
        [&](std::int16_t id) {
            result = ActPurchase(v, id);
            closed = result >= 0;
            return closed;
        });
    HoverPhotoMode = 0;
    ShowBusyCursor(true);
    ClosePanel(&SharedPanel);
    // A cancelled purchase also ends the campaign battle and blanks the screen.
    if (!closed || result == 0) {
        CampaignBattle = 0;
        ClearActivePanels();
        plat::FillPane(gPanes[kPaneWholeScreen], 0);
    }
    ScenarioState.Nation[side] = nation;
    CapturedMode = 0;
    return closed && result == 1;
}
