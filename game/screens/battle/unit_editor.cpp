/*
 * Edits unit and leader records in place through two modal pages, each with its own loop. A pass
 * rebuilds the page if needed, polls once, and hands the button id to a command function that
 * prompts for values and writes them straight to the record, so there is no undo or final save
 * step. Each command that does not leave triggers a full rebuild, since prompts and the weapon
 * list draw over the page. The leader page can run inside the unit page; both share one panel, one
 * page origin and the global text margin.
 */
#include "game/screens/battle/unit_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "formats/ob_layout.h"

#include "platform/clock.h"

#include "game/core/files/data_files.h"
#include "game/core/files/leader_names.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/editor/side_schemes.h"
#include "game/data/map/unit_icons.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/unit_loadout.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"
#include "game/view/toolkit/unit_photos.h"

namespace {

// The two pages number their exits apart, and each command function knows only its own. Esc
// reaches both as 9999 instead.
constexpr std::int16_t kExitId = 24;
constexpr std::int16_t kLeaderExitId = 25;
// Together these give 120 cells, the number quoted in the weapon list's heading.
constexpr int kPickerColumns = 3, kPickerRows = 40;
constexpr std::int16_t kPrompt = kPaneInfoArea;

// The offset of the page on the screen. X and Y add it to page coordinates, so anything placed
// through them must be drawn after CentreFixedPanes has been called with this pair.
int gOriginX = 0, gOriginY = 0;

std::int16_t X(int x) { return static_cast<std::int16_t>(x + gOriginX); }
std::int16_t Y(int y) { return static_cast<std::int16_t>(y + gOriginY); }

// Besides drawing the backdrop, it leaves the whole-screen pane, font and ink selected that the
// page text relies on, so it has to run before the text is printed.
void Background()
{
    CentreFixedPanes(gOriginX, gOriginY);
    SetStatusLinePane(X(66), Y(4), X(572), Y(20));
    SelectButtonSheet("BATTLE.SHP");
    DrawBackgroundShape("BIGLCD2.SHP");
    CurrentPane = kPaneWholeScreen;
    SelectFont(kQdFont4);
    SetPlainInk(14);
}

// The prompt pre-filled with the value; Esc (which empties the line) keeps
// the value rather than writing 0 over it.
std::int16_t Number(const char* prompt, std::int16_t value)
{
    // The margin is global and the page columns depend on it, so it is saved here and put back
    // before either return below.
    const std::int16_t margin = LeftMargin;
    LeftMargin = 1;
    CurrentPane = kPrompt;
    FillPaneRecorded(kPrompt, 0);
    PrintAt(3, 3, "%s", prompt);
    PresentScreen();
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    EditLineAtCursor(kPrompt, text, 0, sizeof text);
    LeftMargin = margin;
    if (text[0] == '\0') return value;
    // The number is limited before it is narrowed to 16 bits: 40000 becomes 32767 instead of
    // wrapping to a negative value.
    return static_cast<std::int16_t>(std::clamp(ParseInt(text), -32768, 32767));
}

// The prompt starts with the present value, so backing out with Esc writes the same byte again and
// leaves the field as it was.
std::uint8_t Byte(const char* prompt, std::uint8_t value) { return ClampToByte(Number(prompt, value)); }

// Number prompts that end in a byte field are clamped rather than wrapped.
std::uint8_t NumberToByte(const char* prompt, std::uint8_t value) { return ClampToByte(Number(prompt, value)); }

// Holds the screen for two seconds so the text can be read, because the rebuild that follows the
// command draws the page anew.
void Message(const char* text)
{
    ClearMessageBar();
    SetPlainInk(14);
    PrintAt(16, 12, "%s", text);
    PresentScreen();
    WaitMs(2000);
}

// ---- the data page ----

void WeaponLines(const UnitRecord& u)
{
    PrintAtCursor("Weapon\n\n");
    for (int s = 0; s < 4; ++s) {
        const std::int16_t w = u.WeaponSlot[s];
        // A slot counts as empty when its number is out of range, and is also shown as a dash when
        // the weapon is switched off, even though it still holds one.
        if (w < 0 || w >= kWeaponSlots || !u.WeaponActive[s]) {
            PrintAtCursor("  -  \n");
            continue;
        }
        // The line position is kept so that the ammunition columns land beside the name; only the
        // last print carries the line feed that moves on to the next slot.
        const std::int16_t y = TextCursorY;
        PrintAtCursor("%.15s ", WeaponCache[w].Name);
        PrintAt(X(200), y, "he %d", u.Ammo[s][0]);
        PrintAt(X(260), y, "ap %d\n", u.Ammo[s][1]);
    }
}

// Label and value share the row read at the start, and the line feed after the value leaves the
// cursor ready for the next call.
void ValueLine(const char* label, int value)
{
    const std::int16_t y = TextCursorY;
    PrintAt(X(73), y, "%s", label);
    PrintAt(X(170), y, "%3d\n", value);
}

void DataPage(std::int16_t unit, const char* letters)
{
    const UnitRecord& u = gUnit[unit];
    SetTextCursor(X(73), Y(145));
    PrintAtCursor("%s%d> ", letters, u.FormationSlot);
    PrintAtCursor("%.15s \n", u.Name);
    WeaponLines(u);
    // One saved row serves all four prints. The total at column 170 is printed last because it
    // carries the line feed.
    std::int16_t y = TextCursorY;
    PrintAt(X(73), y, "Smoke Ammo");
    PrintAt(X(200), y, "SD ");
    PrintAt(X(210), y, "%3d ", u.SmokeDischargers);
    PrintAt(X(170), y, "%3d\n", u.SmokeAmmo);
    ValueLine("Sabot Ammo", u.Ammo[0][2]);
    ValueLine("HEAT Ammo", u.Ammo[0][3]);
    PrintAtCursor("\n");
    y = TextCursorY;
    const auto& a = u.Armour;
    // Each pair is element 0 of a facing, the one the steel prompt edits, followed in brackets by
    // element 3, the HEAT one. Facings 2 and 6 are not printed, so hull and turret show a single
    // side figure each.
    PrintAt(X(73), y, "Armour Hull   %2d[%d] %2d[%d] %2d[%d]\n", a[0][0], a[0][3], a[1][0], a[1][3], a[3][0], a[3][3]);
    y = TextCursorY;
    PrintAt(X(73), y, "Armour Turret %2d[%d] %2d[%d] %2d[%d] %d[%d]\n", a[4][0], a[4][3], a[5][0], a[5][3], a[7][0],
            a[7][3], a[8][0], a[8][3]);
    ValueLine("Speed", u.Speed);
    ValueLine("Men ", u.Strength);
    ValueLine("Radio ", u.Radio);
    ValueLine("Fire Control ", u.FireControl);
    ValueLine("Exp ", u.Experience);
    ValueLine("Morale ", u.Morale);
    ValueLine("Size ", u.Size);
    ValueLine("Cost ", u.Cost);
    y = TextCursorY;
    PrintAt(X(73), y, "Class ");
    PrintAt(X(170), y, "%s\n\n", UnitClassName[u.UnitClass]);
}

// Used by both pages. Ids may repeat between them because each page passes its ids to its own
// command function.
struct Item {
    std::int16_t id;
    const char* label;
    const char* help;
};
// Order here sets only the order on the page, which is why 23 can stand between 9 and 10. The
// numbers matter, though: Command subtracts 3 from ids 3 to 6 to get a weapon slot, and 11 from
// ids 11 to 17 to get an armour row.
constexpr Item kItems[] = {
    {2, " Name\n", "Type in New Unit Name\n"},
    {3, " Weapon 1\n", "Change Weapon #1\n"},
    {4, " Weapon 2\n", "Change Weapon #2\n"},
    {5, " Weapon 3\n", "Change Weapon #3\n"},
    {6, " Weapon 4\n\n", "Change Weapon #4\n"},
    {7, " Speed\n", "Change the Unit's Speed\n"},
    {8, " Size\n", "Change the Unit's Size (1-6)\n"},
    {9, " Radio\n", "Set to 1 if Unit has a Radio\n"},
    {23, " Fire Control\n", "Set the Fire Control Rating for the Main Gun"},
    {10, " Men\n\n", "Change the Number of Men in the Unit\n"},
    {11, " Armour - Front Hull\n", "Change the Front Hull Armour\n"},
    {12, " Armour - Side Hull\n", "Change the Side Hull Armour\n"},
    {13, " Armour - Rear Hull\n", "Change the Rear Hull Armour\n"},
    {14, " Armour - Front Turret\n", "Change the Front Turret Armour\n"},
    {15, " Armour - Side Turret\n", "Change the Side Turret Armour\n"},
    {16, " Armour - Rear Turret\n", "Change the Rear Turret Armour\n"},
    {17, " Armour - Top\n\n", "Change the Top Armour\n"},
    {18, " Experience\n", "Change the Unit Experience\n"},
    {19, " Morale\n", "Change the Unit Morale\n"},
    {20, " Cost\n\n", "Change the Unit Value\n"},
    {27, "Miscellaneous", "Edit Misc Data items"},
};

void Rebuild(std::int16_t unit, const char* letters)
{
    // Sides, icon and sprite are worked out again on each rebuild, so an edit just made, such as a
    // new number of men, is taken into account before the page is shown.
    AssignSidesByNation();
    SetUnitDisplayIcon(static_cast<std::int16_t>(gLoc[unit].Side), unit);
    SetUnitSpriteByStrength(unit);
    ClearActivePanels();
    ActivatePanel(&SharedPanel);
    Background();
    // Lines end at the margin of the column they belong to.
    const std::int16_t margin = LeftMargin;
    LeftMargin = X(73);
    DataPage(unit, letters);
    LeftMargin = X(380);
    CreatePanel(&SharedPanel, X(380), Y(40), -1, "       EDIT UNIT DATA\n");
    for (const Item& i : kItems) {
        AddTextButton(i.id, &SharedPanel, "%s", i.label);
        SetButtonHelp(i.id, "%s", i.help);
    }
    // The caller's margin comes back once both columns are done; the photo and the shape buttons
    // below are placed by coordinates.
    LeftMargin = margin;
    ShowUnitPhotoAt(static_cast<std::uint16_t>(gUnit[unit].Photo), X(115), Y(55));
    CurrentPane = kPaneWholeScreen;
    const struct { std::int16_t id, x; const char* label; const char* help; } shapes[] = {
        {30, 58, "Clone", "Update all examples of this unit to these values"},
        {21, 190, "Unit Leader", "Edit Unit Leader Data\n"},
        {22, 322, "Formation Leader", "Edit Formation Leader Data\n"},
        {kExitId, 454, "Exit", "Exit and Return to the Map\n"},
    };
    for (const auto& s : shapes) {
        AddShapeTextButton(&SharedPanel, s.id, X(s.x), Y(395), CurrentButtonShapes(), 8, "%s", s.label);
        SetButtonHelp(s.id, "%s", s.help);
    }
    PresentScreen();
}

// ---- the commands ----

void Rename(std::int16_t unit)
{
    char buffer[120];
    std::snprintf(buffer, sizeof buffer, "%.15s", gUnit[unit].Name);
    // If the prompt reports false, the old name is kept untouched.
    if (!PromptLine(kPrompt, buffer, "New Name : ", 0, 119, 3, 3)) return;
    // The whole field is zeroed first so that a shorter name leaves no letters of the longer one
    // behind its end. At most 15 characters are then copied, which leaves room for the terminator.
    std::memset(gUnit[unit].Name, 0, sizeof gUnit[unit].Name);
    std::snprintf(gUnit[unit].Name, sizeof gUnit[unit].Name, "%.15s", buffer);
}

// Writes each answer as soon as it is given, so backing out of one prompt keeps that value but not
// the earlier ones. Elements 0 and 1 of a slot are HE and AP rounds.
void Ammunition(std::int16_t unit, int slot)
{
    UnitRecord& u = gUnit[unit];
    char prompt[40];
    std::snprintf(prompt, sizeof prompt, "Weapon %d HE Ammo : ", slot + 1);
    u.Ammo[slot][0] = Byte(prompt, u.Ammo[slot][0]);
    std::snprintf(prompt, sizeof prompt, "Weapon %d AP Ammo : ", slot + 1);
    u.Ammo[slot][1] = Byte(prompt, u.Ammo[slot][1]);
    // Smoke, sabot and HEAT are asked for with the first weapon only: the smoke counts belong to
    // the unit as a whole, and the page shows sabot and HEAT from slot 0.
    if (slot != 0) return;
    u.SmokeAmmo = NumberToByte("Smoke Ammo : ", u.SmokeAmmo);
    u.SmokeDischargers = Byte("Smoke Discharger Shots:", u.SmokeDischargers);
    u.Ammo[0][2] = Byte("Sabot Ammo : ", u.Ammo[0][2]);
    u.Ammo[0][3] = Byte("HEAT Ammo : ", u.Ammo[0][3]);
}

void Weapon(std::int16_t unit, int slot)
{
    // Side 1 picks the second nation and any other value the first, so the index stays within the
    // two entries.
    const std::int16_t nation = ScenarioState.Nation[gLoc[unit].Side == 1 ? 1 : 0];
    // Without the nation's OB file the list would show another file's weapons.
    if (LoadObFile(nation) == nullptr) {
        char text[120];
        std::snprintf(text, sizeof text, "Cannot read %s - weapon not changed", ObFileName(nation).c_str());
        Message(text);
        return;
    }
    // The loop repeats only to show another part of the list. Typing -2 sets the start to 2, which
    // lists from weapon 100, and asks again; any other answer is acted on once and ends the
    // command.
    std::int16_t listStart = 1;
    for (;;) {
        ShowWeaponPicker(gUnit[unit].UnitClass, listStart);
        char prompt[40];
        std::snprintf(prompt, sizeof prompt, "Weapon %d ID : ", slot + 1);
        const std::int16_t id = InputNumber(kPrompt, prompt);
        if (id >= -3 && id <= -1) {
            listStart = static_cast<std::int16_t>(-id);
            continue;
        }
        // An answer of -9999 is handed on as 0, the number the picker offers for no weapon.
        const WeaponPick pick = FitWeapon(unit, slot, nation, id == -9999 ? std::int16_t{0} : id);
        if (pick == WeaponPick::CacheFull) Message("The weapon list is full - weapon not changed");
        // Ammunition is asked for only when a weapon was really fitted; the other results leave
        // the counts alone here.
        if (pick == WeaponPick::Fitted) Ammunition(unit, slot);
        return;
    }
}

struct ArmourPrompt {
    const char* steel;
    const char* heat;
    const char* era;
};
// Indexed by the armour command, 0 to 6, and must keep the same order as the facing table below
// and the ids 11 to 17 of the page.
constexpr ArmourPrompt kArmourPrompts[kArmourCommands] = {
    {"Armour - Front Hull : ", "Armour - Front Hull (HEAT) :\t", "ERA blocks - Hull Front:"},
    {"Armour - Side Hull : ", "Armour - Side Hull (HEAT) : ", "ERA blocks - Hull Side:"},
    {"Armour - Rear Hull : ", "Armour - Rear Hull (HEAT) : ", "ERA blocks - Hull Rear:"},
    {"Armour - Front Turret : ", "Armour - Front Turret (HEAT) :\t", "ERA blocks - Turret Front:"},
    {"Armour - Side Turret : ", "Armour - Side Turret (HEAT) : ", "ERA blocks - Turret Side:"},
    {"Armour - Rear Turret : ", "Armour - Rear Turret (HEAT) : ", "ERA blocks - Turret Rear:"},
    {"Armour - Top : ", "Armour - Top (HEAT) : ", "ERA blocks - Top:"},
};
// Gives the facing whose present values fill the prompts. A side command reads its first side
// only.
constexpr int kFirstFacingOf[kArmourCommands] = {FacingHullFront, FacingHullSide1, FacingHullRear, FacingTurretFront,
                                                 FacingTurretSide1, FacingTurretRear, FacingTop};

// The record is only read here. All three answers are collected first and SetCommandArmour stores
// them together, taking the command number, not the facing. Id 14, for example, arrives as command
// 3 and reads the front turret.
void Armour(std::int16_t unit, int command)
{
    const UnitRecord& u = gUnit[unit];
    const int f = kFirstFacingOf[command];
    const ArmourPrompt& p = kArmourPrompts[command];
    const std::int16_t steel = Number(p.steel, u.Armour[f][0]);
    const std::int16_t heat = Number(p.heat, u.Armour[f][3]);
    const std::int16_t era = Byte(p.era, u.Era[f]);
    SetCommandArmour(unit, command, steel, heat, era);
}

// One button leads through five prompts in a row. Esc at one of them keeps that rating and moves
// on to the next; it does not end the series.
void Ratings(std::int16_t unit)
{
    UnitRecord& u = gUnit[unit];
    u.FireControl = Byte("Fire Control Rating : ", u.FireControl);
    u.RangeFinder = Byte("Range Finder Rating: ", u.RangeFinder);
    u.Stabiliser = Byte("Stabiliser Rating: ", u.Stabiliser);
    u.RateOfFire = Byte("Rate of Fire: ", u.RateOfFire);
    u.Vision = Byte("Vision : ", u.Vision);
}

void Miscellaneous(std::int16_t unit)
{
    UnitRecord& u = gUnit[unit];
    u.EwLevel = Byte("EW Rating: ", u.EwLevel);
    u.LoadCost = Byte("Cost to Carry: ", u.LoadCost);
    u.LiftCapacity = Byte("Carry Capacity: ", u.LiftCapacity);
    u.Damage = Byte("Damage Unit this amount: ", static_cast<std::uint8_t>(u.Damage & 0xFF));
    u.Enclosed = Byte("0=Passengers are riders, else APC: ", u.Enclosed);
    u.Survivability = Byte("Survivability: ", u.Survivability);
    // Stored strictly as 0 or 1: an answer of 5 becomes 1.
    u.Radio = Byte("Radio (0 or 1): ", u.Radio) != 0 ? 1 : 0;
}

void Clone(std::int16_t unit)
{
    CurrentPane = kPaneInfoArea;
    FillPaneRecorded(kPaneInfoArea, 0);
    SetPlainInk(14);
    PrintAt(16, 1, "Update all unit hardware to these values Y/N? ");
    PresentScreen();
    // A key still held from before the question would count as its answer, so it is dropped before
    // the wait.
    gInputState.lastKey = 0;
    WaitForKeyOrClick();
    const std::int16_t key = gInputState.lastKey;
    // The answer is used up here. Otherwise an Esc meant as "no" would still be there for
    // PollOnce, which would close the editor.
    gInputState.lastKey = 0;
    // Only Y goes ahead; a mouse click or another key counts as a refusal.
    if (key == 'y' || key == 'Y') CopyLoadoutToFormation(unit);
}

// True when the command leaves the editor.
bool Command(std::int16_t unit, std::int16_t id, std::int16_t leader, std::int16_t hqLeader)
{
    UnitRecord& u = gUnit[unit];
    // Each case writes to the live record and falls out to return false, which makes the caller
    // rebuild the page. Ids without a case do the same without changing anything.
    switch (id) {
    case 2: Rename(unit); break;
    case 3: case 4: case 5: case 6: Weapon(unit, id - 3); break;
    case 7:
        u.Speed = Byte("New Speed : ", u.Speed);
        u.SwimSpeed = Byte("New Water Speed: ", u.SwimSpeed);
        break;
    case 8: u.Size = Byte("New Size : ", u.Size); break;
    case 9: u.Radio = Byte("Radio 0=NO 1=YES : ", u.Radio); break;
    case 10: u.Strength = Byte("Number of Men : ", u.Strength); break;
    case 11: case 12: case 13: case 14: case 15: case 16: case 17: Armour(unit, id - 11); break;
    case 18: u.Experience = Byte("Unit Experience :", u.Experience); break;
    case 19: u.Morale = Byte("Unit Morale : ", u.Morale); break;
    case 20: u.Cost = ClampUnitCost(Number("Unit Cost : ", static_cast<std::int16_t>(u.Cost))); break;
    // A negative number means there is no leader to edit, and the button then does nothing. The
    // leader page runs to its own exit before this call returns.
    case 21: if (leader >= 0) EditLeaderData(leader); break;
    case 22: if (hqLeader >= 0) EditLeaderData(hqLeader); break;
    case 23: Ratings(unit); break;
    case 27: Miscellaneous(unit); break;
    case 30: Clone(unit); break;
    case kExitId: case 9999: return true;
    default: break;
    }
    return false;
}

// ---- the leader page ----

void LeaderPage(std::int16_t leader)
{
    const LeaderRecord& l = gLeader[leader];
    // Both indexes are held inside the title table: a nation at or above kNameNations uses row 0,
    // and a rank of 14 shows the title of rank 10.
    const int nation = l.Nation < kNameNations ? l.Nation : 0;
    const char* rank = gRankTitles[nation][l.Rank <= 10 ? l.Rank : 10];
    SetTextCursor(X(60), Y(90));
    PrintAtCursor("%s %.15s\n\n", rank, l.Name);
    // Labels and values are matched by position, so an addition must go into both arrays at the
    // same place and the loop count must follow.
    const char* labels[] = {"Rally", "Infantry Command", "Artillery Command", "Armour Command"};
    const int values[] = {l.Rally, l.Command[0], l.Command[1], l.Command[2]};
    for (int i = 0; i < 4; ++i) {
        const std::int16_t y = TextCursorY;
        PrintAt(X(60), y, "%s", labels[i]);
        PrintAt(X(180), y, "%3d\n", values[i]);
    }
}

void LeaderRebuild(std::int16_t leader)
{
    ClearActivePanels();
    // Ids 2 to 7 mean other things on the unit page, so its help texts are cleared before this
    // page sets its own.
    ClearButtonHelp();
    ActivatePanel(&SharedPanel);
    Background();
    const std::int16_t margin = LeftMargin;
    LeftMargin = X(60);
    LeaderPage(leader);
    LeftMargin = X(328);
    CreatePanel(&SharedPanel, X(328), Y(68), -1, "      EDIT LEADER DATA\n\n");
    const Item items[] = {
        {2, " Name\n", "Type in New Leader Name\n"},
        {3, " Rank\n", "Change Leader's Rank\n"},
        {4, " Rally Rating\n", "Change Leader's Rally Rating\n"},
        {5, " Infantry Command Rating\n", "Change Leader's Infantry Command Rating\n"},
        {6, " Artillery Command Rating\n", "Change Leader's Artillery Command Rating\n"},
        {7, " Armour Command Rating\n", "Change Leader's Armour Command Rating\n"},
    };
    for (const Item& i : items) {
        AddTextButton(i.id, &SharedPanel, "%s", i.label);
        SetButtonHelp(i.id, "%s", i.help);
    }
    LeftMargin = margin;
    AddShapeTextButton(&SharedPanel, kLeaderExitId, X(75), Y(395), CurrentButtonShapes(), 253, "%s", "Exit");
    SetButtonHelp(kLeaderExitId, "Exit the Leader Editor\n");
    PresentScreen();
}

// Works on a reference into the leader record, so the new value takes effect at once. This prompt
// does not show the old value.
void LeaderRating(std::uint8_t& field, const char* prompt, bool rank)
{
    const std::int16_t value = InputNumber(kPrompt, prompt);
    // Negative answers leave the rating unchanged.
    if (value < 0) return;
    // Ratings are bytes: a larger number is held at 255 rather than wrapped.
    field = rank ? ClampRank(value) : ClampToByte(value);
}

bool LeaderCommand(std::int16_t leader, std::int16_t id)
{
    LeaderRecord& l = gLeader[leader];
    switch (id) {
    case 2: {
        FillPaneRecorded(kPrompt, 0);
        CurrentPane = kPrompt;
        SetTextCursor(8, 3);
        PrintAtCursor("New Name >");
        char buffer[121] = {};
        EditLineAtCursor(kPrompt, buffer, 1, 120);
        // The line starts empty, so pressing on without typing keeps the present name.
        if (buffer[0] != '\0') {
            std::memset(l.Name, 0, sizeof l.Name);
            std::snprintf(l.Name, sizeof l.Name, "%.15s", buffer);
        }
        break;
    }
    case 3: LeaderRating(l.Rank, "Enter Rank # ", true); break;
    case 4: LeaderRating(l.Rally, "Enter Rally # ", false); break;
    case 5: LeaderRating(l.Command[0], "Enter Infantry Command # ", false); break;
    case 6: LeaderRating(l.Command[1], "Enter Artillery Command # ", false); break;
    case 7: LeaderRating(l.Command[2], "Enter Armour Command # ", false); break;
    case kLeaderExitId: case 9999: return true;
    default: break;
    }
    return false;
}

// One step of input shared by both page loops: it pumps the window, polls the buttons and updates
// the hover text.
std::int16_t PollOnce()
{
    GameWindowLayer().Pump();
    const std::int16_t id = PollButtons(1);
    ShowHoverInfo(-1, 0);
    // Esc counts only when the poll reported no button. It is cleared once seen, so that leaving
    // the leader page does not close the unit page as well.
    if (id < 0 && gInputState.lastKey == 27) {
        gInputState.lastKey = 0;
        return 9999;
    }
    return id;
}

} // namespace

void EditUnitData(std::int16_t unit)
{
    // Slots out of range or not in use are refused before anything is marked or drawn.
    if (unit < 0 || unit >= kMaxUnits || unit >= UnitCount || !gUnit[unit].InUse) return;
    CentreFixedPanes(gOriginX, gOriginY);
    StopPaletteCycling();
    // Set on entry, before any command, so a visit that changes nothing marks the unit too.
    gUnit[unit].Customised = 1;
    ClearActivePanels();
    const std::int16_t formation = gUnit[unit].Formation;
    char letters[8];
    std::snprintf(letters, sizeof letters, "%s", FormationLetters(formation));
    const std::int16_t leader = gUnit[unit].LeaderLink;
    // Stays -1 when the unit has no valid formation or the formation no valid headquarters unit;
    // the formation leader button is then ignored.
    std::int16_t hqLeader = -1;
    if (formation >= 0 && formation < kMaxFormations) {
        const std::int16_t hq = gForm[formation].HqUnit;
        if (hq >= 0 && hq < kMaxUnits) hqLeader = gUnit[hq].LeaderLink;
    }
    bool rebuild = true, leave = false;
    while (!leave && ScreenInputAvailable()) {
        if (rebuild) Rebuild(unit, letters);
        rebuild = false;
        const std::int16_t id = PollOnce();
        if (id > 1 || id == 9999) {
            leave = Command(unit, id, leader, hqLeader);
            // Each handled command, even one that was backed out of, has the page drawn again on
            // the next pass, unless it leaves the editor.
            rebuild = !leave;
            ResetPointer();
        }
        PresentScreen();
        plat::SleepMs(5);
    }
    ResetPointer();
    ClosePanel(&SharedPanel);
    ClearActivePanels();
}

void EditLeaderData(std::int16_t leader)
{
    // Leader numbers are checked against the unit limit.
    if (leader < 0 || leader >= kMaxUnits) return;
    bool rebuild = true, leave = false;
    while (!leave && ScreenInputAvailable()) {
        if (rebuild) LeaderRebuild(leader);
        rebuild = false;
        const std::int16_t id = PollOnce();
        if (id > 1 || id == 9999) {
            leave = LeaderCommand(leader, id);
            rebuild = !leave;
            ResetPointer();
        }
        PresentScreen();
        plat::SleepMs(5);
    }
    // Wipes the leader page before returning. When the unit editor opened it, that editor's own
    // rebuild then draws its page and recreates the shared panel closed here.
    FillPaneRecorded(kPaneWholeScreen, 0);
    ResetPointer();
    ClosePanel(&SharedPanel);
    ClearActivePanels();
}

void ShowWeaponPicker(std::int16_t unitClass, std::int16_t listStart)
{
    const int start = listStart == 1 ? 1 : listStart == 2 ? 100 : 200;
    Background();
    PrintAt(X(50), Y(40), "Showing up to 120 weapons starting at %d", start);
    PrintAt(X(50), Y(440), "Enter -1,-2 or -3 to change List Start, 0 for no weapon");
    int listed = 0;
    // The limit counts weapons listed, not numbers tried, so entries the class may not carry take
    // up no cell.
    for (int w = start; w <= kLastObWeapon && listed < kPickerColumns * kPickerRows; ++w) {
        if (!WeaponListedFor(unitClass, w)) continue;
        // Cells fill downwards, then to the right. The entry with 85 before it goes to column 2,
        // row 5, which is page position 410, 110.
        const int column = listed / kPickerRows, row = listed % kPickerRows;
        const std::string name = ObName(ob::kWeaponName, w);
        PrintAt(X(70 + 170 * column), Y(70 + 8 * row), "%3d. %.15s ", w, name.c_str());
        ++listed;
    }
    PresentScreen();
}
