/*
 * Lets the player browse one nation's unit types in a paged list with hover previews, change the
 * nation or the sort order, and open a full sheet for a type. A loop polls the buttons and turns a
 * press into changes of a small state record, whose flags tell the next pass whether to redraw and
 * whether to rebuild the list. The previews read global tables indexed by button id, so the row
 * buttons must be laid out before the first data page. Browsing changes side 0's nation and the OB
 * image, and both are put back on the way out.
 */
#include "game/screens/setup/encyclopaedia.h"

#include <cstdio>
#include <vector>

#include "formats/ob_layout.h"

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/state_resets.h"

#include "game/data/map/nation_flags.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"

#include "game/rules/battle/encyclopaedia_list.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"
#include "game/view/toolkit/unit_photos.h"

#include "game/screens/pages/unit_type_sheet.h"
#include "game/screens/setup/nation_pick.h"

std::uint8_t EncyclopaediaOpen = 0;

namespace {

// Rows of the three photo runs 11211.., 11286.. and 11361.., taken in turn.
std::array<std::array<std::int16_t, 3>, kSortScreenPhotoRows> MakeSortPhotos()
{
    std::array<std::array<std::int16_t, 3>, kSortScreenPhotoRows> rows{};
    std::int16_t a = 11211, b = 11286, c = 11361;
    std::size_t r = 0;
    // Photo 1 takes the place of 11211 here, so b and c are one step ahead of a when the loop
    // starts: k = 1 gives {11362, 11211, 11287}, k = 2 gives {11288, 11363, 11212}.
    rows[r++] = {1, b++, c++};
    // The column order rotates so that a run does not stay in one place. The loop ends after 74
    // passes, when b has gone past 11360, with a at 11285 and c at 11436.
    for (int k = 1; a <= 11285 && b <= 11360; ++k) {
        if (k % 3 == 1) rows[r++] = {c++, a++, b++};
        else if (k % 3 == 2) rows[r++] = {b++, c++, a++};
        else rows[r++] = {a++, b++, c++};
    }
    rows[r++] = {11211, 11286, 11361};
    // The loop leaves photo 11285 and photos 11436 to 11485, 51 in all, which make 17 rows and
    // fill the table exactly: 1 + 74 + 1 + 17 = 93.
    std::vector<std::int16_t> rest;
    while (a <= 11285) rest.push_back(a++);
    while (c <= 11485) rest.push_back(c++);
    for (std::size_t i = 0; i + 2 < rest.size() && r < rows.size(); i += 3) rows[r++] = {rest[i], rest[i + 1], rest[i + 2]};
    return rows;
}

} // namespace

// Filled by a run-time function, so initialisers of globals in other source files must not count
// on it being ready.
const std::array<std::array<std::int16_t, 3>, kSortScreenPhotoRows> SortScreenPhotoTable = MakeSortPhotos();

std::string EncyclopaediaNationName(int nation)
{
    // A nation byte past the name table (a loaded file) is shown as its number.
    if (nation < 0 || nation >= kNations || NationName[nation] == nullptr) return std::to_string(nation);
    return NationName[nation];
}

namespace {

// Act takes ids 102 to 198 as rows, so a page can hold at most 97 rows before its ids would run
// into kExitId.
constexpr std::int16_t kFlagId = 55, kExitId = 199, kNextId = 201, kPreviousId = 202, kSortId = 204;
constexpr std::int16_t kFirstRowId = 102;

// State of one visit. rebuild asks for the list to be made again for the nation, redraw only for
// the screen; entryNation keeps what ScenarioState held on entry and does not follow the browsing.
struct Encyclopaedia {
    EncyclopaediaList list;
    int nation = 0;
    int entryNation = 0;
    bool redraw = true, rebuild = true, firstDataPage = true;
    int ox = 0, oy = 0;
};

std::int16_t At(int origin, int v) { return static_cast<std::int16_t>(origin + v); }

const fmt::ShapeSheet* MenuButtons() { return &gResources.sheets[kMenuBut1]; }

// Puts the hover photo and the data page in the left-hand box. The photo's place is relative to
// the origin, so CentreFixedPanes must have filled s.ox and s.oy first.
void HoverPreviewOn(const Encyclopaedia& s)
{
    LargeDataPage = 1;
    HoverPhotoMode = 1;
    HoverDataPageMode = 1;
    gUnitPhotoPlace.X = At(s.ox, 275);
    gUnitPhotoPlace.Y = At(s.oy, 121);
    DataPageX = 45;
    DataPageY = 70;
}

void HoverPreviewDefaults()
{
    HoverPhotoMode = 0;
    HoverDataPageMode = 0;
    gUnitPhotoPlace.X = 240;
    gUnitPhotoPlace.Y = 40;
    DataPageX = 250;
    DataPageY = 180;
}

// A row's id is 102 plus its offset from pageStart, and the hover tables are indexed by that id;
// Act turns the id back into a place in the same way.
void ListButtons(Encyclopaedia& s)
{
    // Only this page's rows show a unit: not the buttons, nor rows a longer page left.
    HoverTypeTable.fill(kNoHoverType);
    HoverPhotoTable.fill(0);
    SelectFont(kQdFont4);
    for (int place = s.list.pageStart, r = 0; place < s.list.pageLimit; ++place, ++r) {
        const std::int16_t e = s.list.places[static_cast<std::size_t>(place)];
        // An empty place still uses up its row number, so the rows below keep ids that match their
        // places.
        if (e < 0) continue;
        const auto id = static_cast<std::int16_t>(kFirstRowId + r);
        const std::string name = ObName(ob::kUnitName, e);
        AddShapeTextButton(&SharedPanel, id, At(s.ox, 444), At(s.oy, 40 + 14 * r), MenuButtons(), 40, "%.15s",
                           name.c_str());
        HoverPhotoTable[static_cast<std::size_t>(id)] = ObInt16(ob::kUnitPhoto, e);
        HoverTypeTable[static_cast<std::size_t>(id)] = e;
        if (gSettings.QDXShowIDNos)
            SetButtonHelp(id, "%.15s %d", name.c_str(), e);
        else
            SetButtonHelp(id, "%.15s", name.c_str());
    }
}

void FixedButtons(const Encyclopaedia& s)
{
    AddShapeButton(&SharedPanel, kFlagId, At(s.ox, 334), At(s.oy, 87), CurrentButtonShapes(),
                   NationFlagShape(static_cast<std::int16_t>(s.nation), 1), 0);
    SetButtonHelp(kFlagId, "Click here to select a different nation");
    SelectFont(kQdFont1);
    auto button = [&s](std::int16_t id, int x, const char* label, const char* help) {
        AddShapeTextButton(&SharedPanel, id, At(s.ox, x), At(s.oy, 407), MenuButtons(), 5, "%s", label);
        SetButtonHelp(id, "%s", help);
    };
    button(kExitId, 40, "EXIT", "Exit the Encyclopaedia");
    if (s.list.count > s.list.pageLimit) button(kNextId, 240, "NEXT", "Go to the End of the List");
    if (s.list.pageStart > 0) button(kPreviousId, 340, "PREVIOUS", "Go to the Top of the List");
    button(kSortId, 140, "SORT", "Sort Unit listing");
}

// Fills the preview box before the mouse has touched a row. The type comes from the hover table,
// so ListButtons must have run for the present page.
void FirstDataPage(const Encyclopaedia& s)
{
    DefinePane(kPanePicture, At(s.ox, 45), At(s.oy, 70), At(s.ox, 265), At(s.oy, 390));
    plat::FillPane(gPanes[kPanePicture], 0);
    SelectFont(kFont1);
    SetPlainInk(11);
    TextBackground = -1;
    CurrentPane = kPaneWholeScreen;
    // An empty list leaves the box blank rather than showing an entry of no row.
    if (s.list.count > 0) DrawUnitTypeDataPage(HoverTypeTable[kFirstRowId], -1, 0);
    TextBackground = 15;
    SelectFont(kQdFont4);
    SetPlainInk(10);
}

void Redraw(Encyclopaedia& s)
{
    CentreFixedPanes(s.ox, s.oy);
    ActivatePanel(&SharedPanel);
    SetStatusLinePane(At(s.ox, 66), At(s.oy, 4), At(s.ox, 572), At(s.oy, 20));
    SelectButtonSheet("battle.shp");
    CurrentPane = kPaneWholeScreen;
    DrawBackgroundShape("BIGLCD3.shp");
    TextBackground = -1;
    SetPlainInk(10);
    SelectFont(kFont1);
    LeftMargin = 250;
    CreatePanel(&SharedPanel, At(s.ox, 250), At(s.oy, 10), -1, "");
    SelectFont(kQdFont1);
    SetPlainInk(14);
    PrintAt(At(s.ox, 200), At(s.oy, 37), "ENCYCLOPAEDIA");
    SetPlainInk(242);
    PrintCentred(At(s.ox, 245), At(s.oy, 53), At(s.ox, 265), At(s.oy, 63), "%s",
                 EncyclopaediaNationName(s.nation).c_str());
    SelectFont(kQdFont4);
    SetPlainInk(118);
    PrintCentred(At(s.ox, 41), At(s.oy, 440), At(s.ox, 436), At(s.oy, 452), "%s", ObName(ob::kComment, 0).c_str());
    SetPlainInk(10);
    // The list comes first, then the row buttons that read it, then the data page that reads the
    // first row's hover type; rebuild is cleared only after its second use below.
    if (s.rebuild) BuildEncyclopaediaList(s.list, s.nation);
    ListButtons(s);
    FixedButtons(s);
    if (s.firstDataPage || s.rebuild) FirstDataPage(s);
    s.firstDataPage = false;
    s.rebuild = false;
    PumpAndRefresh();
    s.redraw = false;
}

// The picker writes its choice into ScenarioState.Nation[0] and returns it, or returns the nation
// shown before if the player cancels. It changes the button help and the hover modes, so these are
// set up again afterwards.
void PickNation(Encyclopaedia& s)
{
    HoverPreviewDefaults();
    s.nation = NationPickScreen(0);
    ClearButtonHelp();
    HoverPreviewOn(s);
    LoadObFile(static_cast<std::int16_t>(s.nation));
    s.rebuild = s.redraw = true;
}

void Act(Encyclopaedia& s, std::int16_t id)
{
    if (id == kFlagId) {
        PickNation(s);
    } else if (id >= kFirstRowId && id <= 198) {
        // Undoes the numbering of ListButtons: with pageStart 40, id 105 is place 43. A place past
        // the table or with a negative entry opens nothing and only redraws.
        const int place = id - kFirstRowId + s.list.pageStart;
        if (place < kEncyclopaediaPlaces && s.list.places[static_cast<std::size_t>(place)] >= 0)
            ShowUnitTypeInfo(s.list.places[static_cast<std::size_t>(place)], static_cast<std::int16_t>(s.nation));
        s.redraw = true;
    } else if (id == kNextId) {
        EncyclopaediaNextPage(s.list);
        s.redraw = true;
    } else if (id == kPreviousId) {
        EncyclopaediaPreviousPage(s.list);
        s.redraw = true;
    } else if (id == kSortId) {
        // The sort screen calls ShowHoverInfo in its own loop, so the data page is held off until
        // it returns. The list is rebuilt even if nothing was changed there.
        HoverDataPageMode = 0;
        EncyclopaediaSortScreen();
        s.rebuild = s.redraw = true;
        HoverDataPageMode = 1;
    }
}

} // namespace

void EncyclopaediaScreen()
{
    Encyclopaedia s;
    CentreFixedPanes(s.ox, s.oy);
    StopPaletteCycling();
    ClearActivePanels();
    ResetPointer();
    s.nation = s.entryNation = ScenarioState.Nation[0];
    LoadObFile(static_cast<std::int16_t>(s.nation));
    ClearButtonHelp();
    HoverPreviewOn(s);
    HoverPhotoTable.fill(0);
    HoverTypeTable.fill(kNoHoverType);
    EncyclopaediaOpen = 1;
    while (ScreenInputAvailable()) {
        GameWindowLayer().Pump();
        if (s.redraw) Redraw(s);
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(15, 0);
        if (id == kExitId) break;
        Act(s, id);
        PresentScreen();
        plat::SleepMs(5);
    }
    CurrentPane = kPaneWholeScreen;
    // Undoes any nation picked while browsing; the OB file is loaded again so that the image and
    // the scenario agree on the nation.
    ScenarioState.Nation[0] = static_cast<std::uint8_t>(s.entryNation);
    LoadObFile(static_cast<std::int16_t>(s.entryNation));
    HoverPreviewDefaults();
    LargeDataPage = 0;
    SetStatusLinePane(1, 2, 534, 16);
    ClosePanel(&SharedPanel);
    ResetPointer();
    ClearActivePanels();
    EncyclopaediaOpen = 0;
}

namespace {

// The id carries the setting: 1 to 4 become sort types 0 to 3, and 50 and 51 become date filter 0
// and 1. A null help marks the button whose help is composed with the scenario date.
struct SortButton {
    std::int16_t id;
    const char* label;
    std::int16_t x, y;
    const char* help;
};
constexpr SortButton kSortButtons[] = {
    {1, "DEFAULT", 219, 127, "Use default sort on unit ID number"},
    {2, "UNIT CLASS", 219, 157, "Sort on Unit Class"},
    {3, "UNIT TYPE", 219, 187, "Sort on Unit Type (Armour, APC, etc )"},
    {4, "DATE AVAIL", 219, 217, "Sort on Unit Availability Date"},
    {50, "ALL DATES", 324, 127, "Show units for all dates"},
    {51, "CURRENT DATE", 324, 157, nullptr},
    {100, "SET DEFAULTS", 272, 300, "Set default values and exit this screen"},
    {kEscapeButtonId, "EXIT", 272, 330, "Quit this screen"},
};

void SortStateLines(int ox, int oy)
{
    static const char* const kSortNames[4] = {"DEFAULT SORT", "SORT ON UNIT CLASS", "SORT ON UNIT TYPE",
                                              "SORT ON UNIT AVAILABILITY DATE"};
    SetPlainInk(14);
    const int type = EncyclopaediaSortType >= 0 && EncyclopaediaSortType <= 3 ? EncyclopaediaSortType : 0;
    PrintAt(At(ox, 212), At(oy, 61), "%s", kSortNames[type]);
    SetPlainInk(118);
    // The year counts from 1900: 85 prints as 1985, and 105 takes the last branch, which prints 20
    // followed by 05.
    const int month = ScenarioState.Month, year = ScenarioState.Year;
    if (EncyclopaediaDateFilter == 0)
        PrintAt(At(ox, 212), At(oy, 71), "SHOW ALL UNITS");
    else if (year < 100)
        PrintAt(At(ox, 212), At(oy, 71), "SHOW ONLY CURRENTLY AVAILABLE UNITS (%d/19%2.2d)", month, year);
    else
        PrintAt(At(ox, 212), At(oy, 71), "SHOW ONLY CURRENTLY AVAILABLE UNITS (%d/20%2.2d)", month, year - 100);
}

void SortPhotos(int ox, int oy)
{
    // The draws serve as row indices, so they must lie in 0 to 92. The second is repeated until it
    // differs, so the two columns do not show the same row; a redraw picks new photos.
    const std::int16_t r1 = Random(kSortScreenPhotoRows);
    std::int16_t r2 = Random(kSortScreenPhotoRows);
    while (r2 == r1) r2 = Random(kSortScreenPhotoRows);
    for (int i = 0; i < 3; ++i) {
        ShowUnitPhotoAt(SortScreenPhotoTable[static_cast<std::size_t>(r1)][static_cast<std::size_t>(i)], At(ox, 50),
                        At(oy, 95 + 100 * i));
        ShowUnitPhotoAt(SortScreenPhotoTable[static_cast<std::size_t>(r2)][static_cast<std::size_t>(i)], At(ox, 430),
                        At(oy, 95 + 100 * i));
    }
}

void RedrawSortScreen()
{
    int ox = 0, oy = 0;
    CurrentPane = kPaneWholeScreen;
    CentreFixedPanes(ox, oy);
    SelectButtonSheet("MenuBut1.shp");
    DrawBackgroundShape("biglcd.shp");
    SelectFont(kQdFont1);
    SetPlainInk(13);
    PrintAt(At(ox, 228), At(oy, 40), "Encyclopaedia Sort Selection");
    SelectFont(kFont1);
    ActivatePanel(&SharedPanel);
    CreatePanel(&SharedPanel, At(ox, 110), At(oy, 330), -1, "");
    ClearButtonHelp();
    SetStatusLinePane(1, 2, 534, 16);
    SetPlainInk(14);
    PrintAt(At(ox, 244), At(oy, 113), "Sort Type");
    for (const SortButton& b : kSortButtons) {
        AddShapeTextButton(&SharedPanel, b.id, At(ox, b.x), At(oy, b.y), MenuButtons(), 5, "%s", b.label);
        if (b.help != nullptr)
            SetButtonHelp(b.id, "%s", b.help);
        else
            SetButtonHelp(b.id, "Show ONLY units available at this scenario date (%d/%d)", ScenarioState.Month,
                          ScenarioState.Year);
    }
    SetPlainInk(118);
    PrintAt(At(ox, 345), At(oy, 113), "Date Filter");
    SortStateLines(ox, oy);
    SortPhotos(ox, oy);
    PumpAndRefreshPane(kPaneWholeScreen);
}

} // namespace

// Choices go straight into the global sort type and date filter, so EXIT keeps what was last
// pressed, while SET DEFAULTS zeroes both and leaves. The shared panel is closed here, so the
// caller has to lay out its own buttons again afterwards.
void EncyclopaediaSortScreen()
{
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    StopPaletteCycling();
    ClosePanel(&SharedPanel);
    TextBackground = -1;
    bool redraw = true;
    while (ScreenInputAvailable()) {
        GameWindowLayer().Pump();
        if (redraw) RedrawSortScreen();
        redraw = false;
        const std::int16_t id = PollButtons(1);
        if (id >= 1 && id <= 4) {
            EncyclopaediaSortType = static_cast<std::int16_t>(id - 1);
            redraw = true;
        } else if (id == 50 || id == 51) {
            EncyclopaediaDateFilter = static_cast<std::uint8_t>(id - 50);
            redraw = true;
        } else if (id == 100) {
            EncyclopaediaSortType = 0;
            EncyclopaediaDateFilter = 0;
            break;
        } else if (id == kEscapeButtonId) {
            break;
        }
        ShowHoverInfo(-1, 0);
        PresentScreen();
        plat::SleepMs(5);
    }
    PumpAndRefreshPane(kPaneWholeScreen);
    ClosePanel(&SharedPanel);
}

namespace {
KRV_BATTLE_TABLE(EncyclopaediaOpen);
} // namespace
