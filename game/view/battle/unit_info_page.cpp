/*
 * Builds the full-screen information page of one unit: clickable name, status, weapons, smoke,
 * ratings, passengers, armour, leader and kills. DrawUnitInfoPage first runs Opening, which finds
 * the centring offset, empties the help table and creates the shared panel that the later steps
 * add buttons to. The sections then run from top to bottom, each starting where the text cursor
 * was left, so moving one shifts those after it. A viewer without rights to the unit gets only the
 * background and the exit buttons.
 */
#include "game/view/battle/unit_info_page.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/core/files/data_files.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/settings.h"

#include "game/rules/battle/leader_titles.h"
#include "game/rules/combat/transport.h"
#include "game/rules/units/unit_status.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"
#include "game/view/toolkit/unit_photos.h"

// The range check comes first because the index is then used on gLoc. The editor may see both
// sides in full.
bool UnitInfoShowsAll(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return false;
    return gLoc[unit].Side == CurrentSide || InScenarioEditor == 1;
}

// Out-of-range altitudes are clamped: -1 reads as landed and 5 as high altitude.
const char* InfoAltitudeText(int altitude)
{
    static const char* const kTexts[3] = {"Landed", "Low altitude", "High altitude"};
    return kTexts[altitude < 0 ? 0 : altitude > 2 ? 2 : altitude];
}

// Splits the count into decimal digits for the marks, so 237 gives 2, 3 and 7. The hundreds are
// not capped at 9.
KillMarks KillMarksOf(unsigned kills)
{
    return {static_cast<int>(kills / 100), static_cast<int>(kills % 100 / 10), static_cast<int>(kills % 10)};
}

const char* PassengerText(std::int16_t unit)
{
    // The text lives in a static string, so the returned pointer holds only until the next call.
    static std::string text;
    text.clear();
    if (unit < 0 || unit >= kMaxUnits) return text.c_str();
    int count = 0;
    char name[64];
    // Passengers form a chain, each unit naming the next. A negative or out-of-range index ends
    // it, and the limit of 20 stops a chain that loops back on itself.
    for (std::int16_t p = gUnit[unit].Passenger; p >= 0 && p < kMaxUnits && count < 20; p = gUnit[p].Passenger) {
        const UnitRecord& r = gUnit[p];
        std::snprintf(name, sizeof name, "%s%d> %.15s", FormationLetters(r.Formation), r.FormationSlot, r.Name);
        text += name;
        // The count still leaves out this name: three names on the first line, two on the later ones.
        const std::int16_t next = r.Passenger;
        // A separator is added only if another name will really follow, so the twentieth name
        // leaves none trailing.
        if (next >= 0 && next < kMaxUnits && count + 1 < 20) text += count > 0 && count % 2 == 0 ? "\n" : ", ";
        ++count;
    }
    return text.c_str();
}

namespace {

// Offset of the centred page on the screen. Opening sets it, and X and Y add it to layout
// coordinates, so neither helper may be used before that.
int gOx = 0, gOy = 0;

std::int16_t X(int x) { return static_cast<std::int16_t>(gOx + x); }
std::int16_t Y(int y) { return static_cast<std::int16_t>(gOy + y); }

void At(int x, const char* format, int value)
{
    PrintAt(X(x), TextCursorY, format, value);
}
// A label at the cursor and its value at x 152 of the same line.
void Value(const char* label, const char* format, int value)
{
    PrintAt(X(50), TextCursorY, "%s", label);
    At(152, format, value);
}

const fmt::ShapeSheet* ActionSheet() { return &gResources.sheets[kActMenu]; }

// A frame number past the end of the sheet measures 0 instead of reading beyond it.
int FrameWidth(int frame)
{
    const fmt::ShapeSheet* s = ActionSheet();
    return frame < static_cast<int>(s->size()) ? (*s)[static_cast<std::size_t>(frame)].width : 0;
}
int FrameHeight(int frame)
{
    const fmt::ShapeSheet* s = ActionSheet();
    return frame < static_cast<int>(s->size()) ? (*s)[static_cast<std::size_t>(frame)].height : 0;
}

// Badges and kill marks are small pictures; a sheet whose frame is a whole
// screen frame (as the map screens draw) has no mark there.
constexpr int kLargestMark = 48;

// Takes layout coordinates and adds the page offset itself; passing screen coordinates would apply
// the offset twice.
void DrawAction(int frame, int x, int y)
{
    if (FrameWidth(frame) > kLargestMark || FrameHeight(frame) > kLargestMark) return;
    DrawShapeFrame(kPaneWholeScreen, ActionSheet(), static_cast<std::int16_t>(frame), X(x), Y(y));
}

// The limits belong to the higher badge: 49 gives frame 6, 50 gives 7, 80 gives 8 and 100 gives 9.
int ExperienceBadge(int experience)
{
    if (experience < 50) return 6;
    if (experience < 80) return 7;
    if (experience < 100) return 8;
    return 9;
}

// The name is itself a button, with id 1. Button ids on this page must stay distinct, since the
// help text is looked up by id: 2 is the leader, 10 to 13 the weapons, 25 the encyclopaedia, 50
// smoke, 51 armour, 100 and 200 altitude.
void Title(const UnitRecord& u)
{
    AddTextButtonAt(1, X(50), Y(56), &SharedPanel, "%s%d> %.15s\n", FormationLetters(u.Formation), u.FormationSlot,
                    u.Name);
    SetButtonHelp(1, "Change the unit name.");
    PrintAt(X(50), Y(72), "Unit Class: %s\n\n", UnitClassName[u.UnitClass]);
    DrawAction(ExperienceBadge(u.Experience), 284, 58);
}

void StatusLines(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    // Placed at a fixed row, whereas the lines after it follow the cursor down to the weapon
    // table.
    PrintAt(X(50), Y(82), "%s \n\n", UnitStatusText(unit, true));
    PrintAt(X(50), TextCursorY, "CHQ Link     %s\n", ContactText(u.ChqLink));
    PrintAt(X(50), TextCursorY, "Suppression  %3d\n\n\n", u.Suppression);
}

void WeaponRange(int range)
{
    // Codes 0 and 1 both multiply by 50 and differ only in the unit printed; any other code shows
    // the stored number. A range of 40 reads 2000 yd, 2000 m or 40.
    if (gSettings.QDXRangeCode == 0)
        PrintAt(X(305), TextCursorY, "%u yd\n", static_cast<unsigned>(range * 50));
    else if (gSettings.QDXRangeCode == 1)
        PrintAt(X(305), TextCursorY, "%u m\n", static_cast<unsigned>(range * 50));
    else
        PrintAt(X(305), TextCursorY, "%u\n", static_cast<unsigned>(range));
}

void WeaponTable(const UnitRecord& u)
{
    // Saved so that the column headings share one row; the newlines after the last one place the
    // first weapon.
    const std::int16_t y = TextCursorY;
    PrintAt(X(50), y, "WEAPON");
    PrintAt(X(180), y, "HE");
    PrintAt(X(210), y, "AP");
    PrintAt(X(240), y, "SABOT");
    PrintAt(X(270), y, "HEAT");
    PrintAt(X(300), y, "Range\n\n");
    for (int s = 0; s < 4; ++s) {
        const std::int16_t w = u.WeaponSlot[s];
        // A knocked-out weapon is listed like an empty slot and gets no button, so it cannot be
        // switched from here.
        if (w < 0 || w >= kWeaponSlots || u.WeaponKnockedOut[s] != 0) {
            PrintAt(X(50), TextCursorY, "  -\n");
            continue;
        }
        const auto id = static_cast<std::int16_t>(10 + s);
        const WeaponRecord& wr = WeaponCache[w];
        AddTextButtonAt(id, X(50), TextCursorY, &SharedPanel, "%.15s", wr.Name);
        if (u.WeaponActive[s] != 0) {
            SetButtonHelp(id, "%.15s active, press to make inactive.", wr.Name);
        } else {
            SetButtonHelp(id, "%.15s inactive, press to activate.", wr.Name);
            // An inactive weapon is drawn as a chosen button, which needs the button to have been
            // added first.
            ShowButtonChosen(&SharedPanel, id);
        }
        At(180, "%d", u.Ammo[s][AmmoHE]);
        At(210, "%d", u.Ammo[s][AmmoAP]);
        // Only the first slot shows sabot and HEAT counts. WeaponRange then ends the row for every
        // listed weapon.
        if (s == 0) {
            At(245, "%d", u.Ammo[s][AmmoSabot]);
            At(275, "%d", u.Ammo[s][AmmoHEAT]);
        }
        WeaponRange(wr.Range);
    }
}

void SmokeLine(const UnitRecord& u)
{
    PrintAt(X(50), TextCursorY, "\n");
    // With no weapon in the first slot and no dischargers there is nothing to report beyond the
    // blank line.
    if (u.WeaponSlot[0] < 0 && u.SmokeDischargers == 0) return;
    PrintAt(X(50), TextCursorY, "Smoke Ammo");
    At(152, " %3d", u.SmokeAmmo);
    // Without dischargers the row must be closed here, because the button text that would
    // otherwise end it is not printed.
    if (u.SmokeDischargers == 0) {
        PrintAtCursor(" \n");
        return;
    }
    AddTextButtonAt(50, X(175), TextCursorY, &SharedPanel, ":sd %d\n", u.SmokeDischargers);
    if (u.SmokeDischargersOff != 0) {
        SetButtonHelp(50, "Smoke dischargers off - unit will not fire in reaction to enemy action");
        ShowButtonChosen(&SharedPanel, 50);
    } else {
        SetButtonHelp(50, "Smoke dischargers free - unit may fire in reaction to enemy");
    }
    PrintAt(X(50), TextCursorY, "\n");
}

void EwLine(const UnitRecord& u)
{
    // Levels 1 to 4 stand for shot systems only on vehicles outside the air classes; elsewhere the
    // same numbers are plain EW levels.
    if (AirClasses(u.UnitClass) || u.IsVehicle == 0) {
        Value("EW ", " %3d\n", u.EwLevel);
        return;
    }
    switch (u.EwLevel) {
    // The count is written into the format, so the 0 passed as the value is not printed.
    case 3: Value("VIRSS Shots", "  1\n", 0); break;
    case 4: Value("VIRSS Shots", "  2 \n", 0); break;
    case 1: Value("CIWS Shots ", "  1\n", 0); break;
    case 2: Value("CIWS Shots", "  2\n", 0); break;
    default: Value("EW ", " %3d\n", u.EwLevel); break;
    }
}

void Ratings(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    Value("Damage ", " %3d\n\n", u.Damage);
    PrintAt(X(50), TextCursorY, "Speed ");
    // Printed directly because Value carries a single number and this row shows two.
    PrintAt(X(152), TextCursorY, " %d:%d\n", u.Speed, u.SwimSpeed);
    Value("Men ", " %3d \n", u.Strength);
    Value("Radio ", " %3d \n", u.Radio);
    Value("Fire Control", " %3d \n", u.FireControl);
    Value("Size ", " %3d\n", u.Size);
    Value("Cost ", " %3d\n", u.Cost);
    Value("Vision", " %3d\n", u.Vision);
    Value("Range Finder", " %3d\n", u.RangeFinder);
    Value("Carry cost ", " %3d\n", UnitCarryCost(unit));
    Value("Carry capacity ", " %3d\n", UnitCarryCapacity(unit));
    EwLine(u);
}

void Passengers(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    // Carried units take precedence: the boat is mentioned only when the passenger chain is empty.
    if (u.Passenger >= 0) {
        PrintAt(X(50), TextCursorY, "Passenger: ");
        PrintAtCursor("%s", PassengerText(unit));
        PrintAtCursor("\n");
        return;
    }
    if (u.CarriesBoat == 0) return;
    const int kind = UnitClassKind[u.UnitClass];
    if (kind == 4 || kind == 5)
        PrintAt(X(50), TextCursorY, "Carrys Inflatable Raft");
    else if (u.UnitClass == kBargeCarrierClass)
        PrintAt(X(50), TextCursorY, "Carrys a Barge");
}

void Armour(std::int16_t unit, int view)
{
    const UnitRecord& u = gUnit[unit];
    // Classes with move type 0 have no armour section, except fortifications.
    if (UnitClassMoveType[u.UnitClass] == 0 && u.UnitClass != kFortificationClass) return;
    static const char* const kNames[3] = {"Steel Armour", "Anti-HEAT Armour", "Reactive Armour"};
    static const char* const kHelps[3] = {"Showing Steel Armour - press to show HEAT",
                                          "Showing HEAT Armour - press to show Reactive",
                                          "Showing Reactive Armour - press to show Steel"};
    PrintAt(X(50), TextCursorY, "\n");
    // Fixed before the button is added, so the panel 12 pixels below does not depend on how the
    // button moves the cursor.
    const auto y = static_cast<std::int16_t>(TextCursorY + 4);
    AddTextButtonAt(51, X(120), y, &SharedPanel, "%s", kNames[view]);
    SetButtonHelp(51, "%s", kHelps[view]);
    DrawUnitDataPanel(X(50), static_cast<std::int16_t>(y + 12), unit, 0, static_cast<std::int16_t>(view));
}

void LeaderColumn(const UnitRecord& u)
{
    ShowUnitPhoto(u.Photo, static_cast<std::int16_t>(372), static_cast<std::int16_t>(90), static_cast<std::int16_t>(532),
                  static_cast<std::int16_t>(170));
    CurrentPane = kPaneWholeScreen;
    const std::int16_t l = u.LeaderLink;
    AddTextButtonAt(2, X(393), Y(180), &SharedPanel, "%s %.15s", LeaderRankTitle(l), LeaderName(l));
    SetButtonHelp(2, "Change the leader name.");
    // The link may not name a valid slot; the leader rows then show 0 instead of reading a record.
    const LeaderRecord* leader = IsUnitSlot(l) ? &gLeader[l] : nullptr;
    auto row = [](const char* label, const char* format, int value) {
        PrintAt(X(393), TextCursorY, "%s", label);
        PrintAt(X(495), TextCursorY, format, value);
    };
    // Puts the rows at a fixed height below the name button, wherever the cursor was.
    SetTextCursor(X(393), Y(200));
    row("Rally", " %d\n", leader != nullptr ? leader->Rally - leader->RallyPenalty : 0);
    // Experience and morale are the unit's own, while rally and the command ratings come from the
    // leader record.
    row("Experience ", "%3d  \n", u.Experience);
    row("Morale ", "%3d  \n", u.Morale);
    row("Inf Command", " %d\n", leader != nullptr ? leader->Command[0] : 0);
    row("Art Command", " %d\n", leader != nullptr ? leader->Command[1] : 0);
    row("Arm Command", " %d\n\n", leader != nullptr ? leader->Command[2] : 0);
    PrintAt(X(373), TextCursorY, "Kills:\n");
}

// One group of marks, perRow a row; returns the y below it.
int MarkGroup(int count, int frame, int perRow, int w, int h, int gap, int y)
{
    for (int i = 0; i < count; ++i) {
        // Seven marks at three a row fill columns 0 to 2 twice and leave one on a third row; y
        // drops by the mark height plus 1 at each new row.
        const int column = i % perRow;
        if (i > 0 && column == 0) y += h + 1;
        DrawAction(frame, 372 + column * (w + gap), y);
    }
    // An empty group takes no space, so the next group moves up into its place.
    return count > 0 ? y + h + 2 : y;
}

void Kills(const UnitRecord& u)
{
    if (!IsUnitSlot(u.LeaderLink)) return;
    const KillMarks k = KillMarksOf(gLeader[u.LeaderLink].Kills);
    // The cursor is in screen coordinates, but DrawAction adds the offset again, so it is taken
    // off here.
    int y = TextCursorY - gOy + 2;
    y = MarkGroup(k.hundreds, 10, 3, FrameWidth(10), FrameHeight(10), 2, y);
    // The tens are spaced by the size of frame 10, on the same three-column grid as the hundreds.
    y = MarkGroup(k.tens, 4, 3, FrameWidth(10), FrameHeight(10), 2, y);
    MarkGroup(k.units, 5, 5, FrameWidth(5), FrameHeight(5), 1, y);
}

// Sets the glyph ink of the six text colour tables, in table order.
void SetInks(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint8_t e, std::uint8_t f)
{
    const std::uint8_t inks[kTextColourTableCount] = {a, b, c, d, e, f};
    for (int i = 0; i < kTextColourTableCount; ++i) gTextColourTables[static_cast<std::size_t>(i)][kGlyphInk] = inks[i];
}

void ExitButtons()
{
    // The inks must be changed before the captions are drawn; DrawUnitInfoPage restores the
    // defaults once the page is complete.
    SetInks(11, 11, 14, 15, 13, 118);
    AddShapeTextButtonKey(&SharedPanel, kEscapeButtonId, X(298), Y(400), CurrentButtonShapes(), 8, kEscapeButtonId,
                          "Continue");
    SetButtonHelp(kEscapeButtonId, "Exit this screen.");
    AddShapeTextButtonKey(&SharedPanel, 25, X(464), Y(400), CurrentButtonShapes(), 8, 0, "Information");
    SetButtonHelp(25, "Show full Encyclopaedia data for the unit");
}

void AltitudeControls(const UnitRecord& u)
{
    // The backing frame goes down first, because the two buttons and the centred altitude text are
    // drawn over it.
    DrawShapeFrame(kPaneWholeScreen, CurrentButtonShapes(), 291, X(373), Y(55));
    AddShapeButton(&SharedPanel, 100, X(525), Y(58), CurrentButtonShapes(), 275, 0);
    SetButtonHelp(100, "Increase altitude");
    AddShapeButton(&SharedPanel, 200, X(525), Y(70), CurrentButtonShapes(), 280, 0);
    SetButtonHelp(200, "Decrease altitude");
    PrintCentred(X(378), Y(55), X(521), Y(81), "%s", InfoAltitudeText(u.Altitude));
}

void Opening()
{
    // Comes first because X, Y and the status line rectangle below depend on the offset it fills
    // in.
    CentreFixedPanes(gOx, gOy);
    ClearActivePanels();
    StopPaletteCycling();
    ResetPointer();
    ActivatePanel(&SharedPanel);
    // Clears help left by an earlier screen, and must run before the sections register theirs
    // under the same ids.
    ClearButtonHelp();
    MapHoverInfoOn = 0;
    CurrentPane = kPaneWholeScreen;
    DrawBackgroundShape("BIGLCD2.Shp");
    SelectButtonSheet("battle.shp");
    SetStatusLinePane(static_cast<std::int16_t>(gOx + 66), Y(4), static_cast<std::int16_t>(gOx + 572), Y(20));
    CurrentPane = kPaneWholeScreen;
    // The panel has to exist before the sections add buttons to it.
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    SelectFont(kFont1);
    TextBackground = -1;
    SetPlainInk(10);
}

} // namespace

void DrawUnitInfoPage(std::int16_t unit, int& ox, int& oy, int armourView)
{
    Opening();
    // Hands the page offset to the caller, which can then convert positions on the page.
    ox = gOx;
    oy = gOy;
    const UnitRecord& u = gUnit[unit];
    const bool full = UnitInfoShowsAll(unit);
    if (full) {
        // Plain labels: the weapon rows are one text line apart.
        ButtonStyle = ButtonStyleRecord{};
        ButtonStyle.Enabled = 1;
        Title(u);
        StatusLines(unit);
        WeaponTable(u);
        SmokeLine(u);
        Ratings(unit);
        Passengers(unit);
        // A view outside 0 to 2 falls back to steel armour, since Armour uses it to index its
        // tables unchecked.
        Armour(unit, armourView < 0 || armourView > 2 ? 0 : armourView);
        LeaderColumn(u);
        Kills(u);
        ButtonStyle = ButtonStyleRecord{};
    }
    ExitButtons();
    // Altitude buttons change the unit: only for one the viewer commands.
    if (full && HelicopterClasses(u.UnitClass) && u.IsAircraft != 0) AltitudeControls(u);
    SetDefaultTextColours();
    PresentScreen();
}
