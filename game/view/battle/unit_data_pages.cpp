/*
 * Draws text pages of unit data: two layouts for a unit type, a separate one for aircraft types,
 * and a framed page for a unit in play. The type pages read bytes from the OB blocks, while the
 * page in play reads the unit's own record. Rows are chained through the shared text cursor: a
 * heading places it, and the newline in a row's last print moves it on, so the order of the calls
 * is the layout. The type pages also share a left edge and the caller's font, which must be set
 * before the helpers run.
 */
#include "game/view/battle/unit_data_pages.h"

#include <string>

#include "formats/ob_layout.h"

#include "platform/draw_primitives.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/units/unit_costs.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/unit_photos.h"

PurchaseModifiers gPurchaseModifiers;

const char* const DataPageMonthNames[13] = {"",     "Jan",  "Feb",  "March", "April", "May", "June",
                                            "July", "Aug",  "Sept", "Oct",   "Nov",   "Dec"};

namespace {

// Left edge and body font of the type page being drawn; each type page sets both before it uses
// the helpers below.
int gX0 = 0;
int gNormalFont = kFont1;

std::int16_t X(int dx) { return static_cast<std::int16_t>(gX0 + dx); }

// Prints on the cursor's current row without moving down unless the format holds a newline, so
// several calls can fill one row.
void Text(int dx, std::uint8_t ink, const char* format, int value)
{
    SetPlainInk(ink);
    PrintAt(X(dx), TextCursorY, format, value);
}
void Text(int dx, std::uint8_t ink, const char* text)
{
    SetPlainInk(ink);
    PrintAt(X(dx), TextCursorY, "%s", text);
}
// A label at x0 + 10 and its value at x0 + 120.
void Value(const char* label, const char* format, int value, std::uint8_t ink = 10)
{
    Text(10, ink, label);
    Text(120, ink, format, value);
}

// Reads byte k of the entry's record in the block.
int U(const ob::Block& b, int entry, int k = 0) { return ObByte(b, entry, k); }

// A month outside 1 to 12 is printed as its number, which keeps the name table from being indexed
// out of range.
std::string MonthName(int m) { return m >= 1 && m <= 12 ? DataPageMonthNames[m] : std::to_string(m); }

// Classes 62 and 253 count as fixed-wing but keep the general page instead of the aircraft one.
bool AircraftPageClass(int unitClass) { return FixedWingClasses(unitClass) && unitClass != 62 && unitClass != 253; }

void Heading(int entry, int unitClass, bool encyclopaedia, std::int16_t brightHeading, int y0)
{
    const int dx = encyclopaedia ? 10 : 2;
    SelectFont(kQdFont1);
    SetPlainInk(118);
    PrintAt(X(dx), static_cast<std::int16_t>(y0 + (encyclopaedia ? 1 : 13)), "%.15s     \n",
            ObName(ob::kUnitName, entry).c_str());
    SelectFont(kQdFont4);
    SetPlainInk(14);
    PrintAt(X(dx), static_cast<std::int16_t>(y0 + (encyclopaedia ? 13 : 25)), "%s     \n", UnitClassName[unitClass]);
    SelectFont(gNormalFont);
    // Kept in a variable because the newlines of the first print move the cursor, and the second
    // print must land on the same row.
    const auto y = static_cast<std::int16_t>(y0 + (encyclopaedia ? 25 : 40));
    SetPlainInk(10);
    PrintAt(X(dx), y, "WEAPONS\n\n");
    SetPlainInk(14);
    PrintAt(X(dx), y, "WEAPONS                   AMMO\n\n");
    SetPlainInk(encyclopaedia ? (brightHeading != 0 ? 10 : 13) : 241);
    // The two newlines at the end place the cursor for the first weapon row.
    PrintAt(X(encyclopaedia ? 10 : 8), static_cast<std::int16_t>(y0 + (encyclopaedia ? 35 : 50)),
            "                    HE   AP  SABOT HEAT\n\n");
}

void WeaponRows(int entry, int unitClass)
{
    // Rounds lie in pairs, so slot 2 reads bytes 4 and 5. Weapon 0 marks an empty slot, which
    // still takes a row so that four rows are always printed.
    for (int slot = 0; slot < 4; ++slot) {
        const int w = ObUnitWeapon(entry, slot);
        const int he = U(ob::kUnitRounds, entry, slot * 2), ap = U(ob::kUnitRounds, entry, slot * 2 + 1);
        const std::string name = ObName(ob::kWeaponName, w);
        if (StrikeAircraftClasses(unitClass)) {
            if (w == 0) {
                Text(20, 10, "  -   \n");
                continue;
            }
            SetPlainInk(10);
            PrintAt(X(10), TextCursorY, "%.15s ", name.c_str());
            // For strike aircraft a nonzero second byte is the count after the x and the first
            // byte goes in brackets: 6 and 2 print as "x 2 (6)", while 4 and 0 print as "x 4".
            Text(130, 10, "x %d ", ap != 0 ? ap : he);
            if (ap != 0)
                Text(150, 10, "(%d) \n", he);
            else
                Text(150, 10, "\n ");
            continue;
        }
        if (w == 0) {
            Text(10, 10, "  -  \n");
            continue;
        }
        SetPlainInk(10);
        PrintAt(X(10), TextCursorY, "%.15s ", name.c_str());
        Text(105, 10, " %d ", he);
        Text(130, 10, " %d", ap);
        // Sabot and HEAT rounds are stored once per entry, not per slot, so they appear on the
        // first row only. The other rows need a newline of their own.
        if (slot == 0) {
            Text(162, 10, " %d", U(ob::kUnitSabotRounds, entry));
            Text(192, 10, " %d \n", U(ob::kUnitHeatRounds, entry));
        } else {
            Text(130, 10, "\n");
        }
    }
}

void VisionLine(int entry)
{
    // Values from 40 up get the TI/GSR label, in ink 14 up to 49 and ink 13 from 50. The row is
    // left open here; the caller ends it with the EW text or a bare newline.
    const int vision = U(ob::kUnitVision, entry);
    if (vision < 40)
        Value("Vision", " %3d", vision);
    else
        Value("TI/GSR", " %3d", vision, vision < 50 ? 14 : 13);
}

void PurchaseEw(int entry, int unitClass)
{
    // The same byte is read differently by class. For air classes it is a plain level; for the
    // others 15 is special, and 1 to 4 name shot systems if the class has a nonzero move type.
    // Each path ends the row that VisionLine left open.
    const int ew = U(ob::kUnitEw, entry);
    if (AirClasses(unitClass)) {
        Text(150, 10, "EW%3d\n", ew);
        return;
    }
    if (ew == 15) {
        if (ObserverClasses(unitClass))
            Text(150, 14, "GPS Arty F/C\n");
        else
            Text(150, 10, "\n");
        return;
    }
    if (UnitClassMoveType[unitClass] != 0) {
        static const char* const kShots[5] = {nullptr, "CIWS Shots 1\n", "CIWS Shots 2\n", "VIRSS Shots 1\n",
                                              "VIRSS Shots 2\n"};
        // Keeps the index inside kShots and away from its null entry 0, so an EW of 0 falls
        // through to the plain number.
        if (ew >= 1 && ew <= 4) {
            Text(150, 14, kShots[ew]);
            return;
        }
    }
    Text(150, 10, "EW%3d\n", ew);
}

// A year since 1900 as printed after "19" or "20".
std::string ServiceDate(int month, int year)
{
    char text[32];
    // Year 85 prints as 1985 and year 105 as 2005, where the precision in the format pads the 5 to
    // two digits.
    if (year >= 100)
        std::snprintf(text, sizeof text, "%s 20%.2d", MonthName(month).c_str(), year - 100);
    else
        std::snprintf(text, sizeof text, "%s 19%d", MonthName(month).c_str(), year);
    return text;
}

void ServiceLine(int entry)
{
    const int m0 = U(ob::kUnitFirstMonth, entry), m1 = U(ob::kUnitLastMonth, entry);
    // Without both months there is no availability line at all.
    if (m0 <= 0 || m1 <= 0) return;
    int y0 = U(ob::kUnitFirstYear, entry);
    // A first year of 0 is shown as 1910.
    if (y0 == 0) y0 = 10;
    const int y1 = U(ob::kUnitLastYear, entry);
    SetPlainInk(242);
    PrintAt(X(10), TextCursorY, "Available %s to %s", ServiceDate(m0, y0).c_str(), ServiceDate(m1, y1).c_str());
}

// The cost is read as a signed 16-bit value and turned back to unsigned, so a stored 40000, read
// as -25536, comes out as 40000 again.
std::uint16_t Cost(int entry) { return static_cast<std::uint16_t>(ObInt16(ob::kUnitCost, entry)); }

std::int16_t Y(int y) { return static_cast<std::int16_t>(y); }

// The picture and armour panel under the page; foot entries but fortifications have none.
void PicturePanel(std::int16_t entry, int unitClass, bool encyclopaedia)
{
    if (UnitClassMoveType[unitClass] == 0 && unitClass != kFortificationClass) return;
    const int cursor = TextCursorY;
    // The fixed-wing and helicopter panels sit at fixed rows that ignore DataPageY, while the
    // small panel follows the end of the text.
    if (encyclopaedia) {
        if (FixedWingClasses(unitClass))
            DrawUnitInfoPanel(X(40), 180, entry);
        else if (HelicopterClasses(unitClass))
            DrawUnitInfoPanel(X(40), 225, entry);
        else
            DrawUnitInfoPanelSmall(X(7), Y(cursor + 20), entry);
        return;
    }
    if (IsLevelBomberClass(unitClass))
        DrawUnitInfoPanel(X(40), 320, entry);
    else if (HelicopterClasses(unitClass))
        DrawUnitInfoPanel(X(40), Y(cursor - 60), entry);
    else
        DrawUnitInfoPanelSmall(X(0), Y(cursor + 5), entry);
}

} // namespace

void DrawUnitTypeDataPage(std::int16_t entry, std::int16_t player, std::int16_t brightHeading)
{
    // An entry outside the unit block has no page.
    if (entry < 0 || entry >= ob::kUnits) return;
    const bool encyclopaedia = LargeDataPage == 1;
    const int unitClass = U(ob::kUnitClass, entry);
    // Handed over before the shared left edge and font are touched, since the aircraft page sets
    // them itself.
    if (!encyclopaedia && AircraftPageClass(unitClass)) {
        DrawAircraftTypeDataPage(entry);
        return;
    }
    gX0 = DataPageX;
    // Must be taken before Heading, which selects two other fonts and then returns to this one.
    gNormalFont = SelectedFont();
    Heading(entry, unitClass, encyclopaedia, brightHeading, DataPageY);
    WeaponRows(entry, unitClass);
    Text(10, 10, "\n");
    const int speed = U(ob::kUnitSpeed, entry), swim = U(ob::kUnitSwimSpeed, entry);
    if (swim == 0) {
        Value("Speed", " %3d\n", speed);
    } else {
        // These prints share one row: leading spaces push ": Amphibious" past "Speed" and the swim
        // speed past the land speed. Only the last print ends the row.
        Text(10, 10, "Speed");
        Text(10, 10, "      : Amphibious");
        Text(120, 10, "  %d:  ", speed);
        Text(120, 10, "     %d\n", swim);
    }
    Value("Carry capacity", " %3d \n", U(ob::kUnitLift, entry));
    Value("Men ", " %3d \n", U(ob::kUnitCrew, entry));
    const int fireControl = U(ob::kUnitFireControl, entry);
    // A fire control value of 100 or more is relabelled as AA radar and drawn in ink 14.
    if (fireControl < 100)
        Value("Fire Control ", " %3d \n", fireControl);
    else
        Value("AA Radar F/C", " %3d \n", fireControl, 14);
    Value("Size ", " %3d \n", U(ob::kUnitSize, entry));
    VisionLine(entry);
    if (encyclopaedia)
        Text(120, 10, "\n");
    else
        PurchaseEw(entry, unitClass);
    int cost = Cost(entry);
    // The encyclopaedia prices the unit with zero morale and experience modifiers; the purchase
    // layout uses those of the formation being bought.
    if (player >= 0)
        cost = encyclopaedia ? UnitPurchaseCost(Cost(entry), player, 0, 0)
                             : UnitPurchaseCost(Cost(entry), player, gPurchaseModifiers.Morale, gPurchaseModifiers.Experience);
    Value("Cost ", " %3d \n\n", cost);
    if (encyclopaedia) ServiceLine(entry);
    PicturePanel(entry, unitClass, encyclopaedia);
    // Gives the caller its font back after the panel has been drawn.
    SelectFont(gNormalFont);
}

// Entered from the purchase layout of the general page or directly, so it repeats the range check
// and sets the shared left edge and font itself.
void DrawAircraftTypeDataPage(std::int16_t entry)
{
    if (entry < 0 || entry >= ob::kUnits) return;
    gX0 = DataPageX;
    const int y0 = DataPageY;
    gNormalFont = SelectedFont();
    const int unitClass = U(ob::kUnitClass, entry);
    SelectFont(kQdFont1);
    SetPlainInk(118);
    PrintAt(X(10), static_cast<std::int16_t>(y0 + 18), "%.15s     \n", ObName(ob::kUnitName, entry).c_str());
    SelectFont(kQdFont4);
    SetPlainInk(14);
    PrintAt(X(10), static_cast<std::int16_t>(y0 + 29), "%s     \n", UnitClassName[unitClass]);
    SelectFont(gNormalFont);
    SetPlainInk(10);
    PrintAt(X(10), static_cast<std::int16_t>(y0 + 40), "WEAPONS\n\n");
    for (int slot = 0; slot < 4; ++slot) {
        const int w = ObUnitWeapon(entry, slot);
        if (w == 0) {
            Text(20, 10, "  -                  \n");
            continue;
        }
        const int he = U(ob::kUnitRounds, entry, slot * 2), ap = U(ob::kUnitRounds, entry, slot * 2 + 1);
        SetPlainInk(10);
        PrintAt(X(10), TextCursorY, "%.15s ", ObName(ob::kWeaponName, w).c_str());
        // Same choice as for strike aircraft on the general page: a nonzero second byte is the
        // count, and the first is then shown as ammo.
        Text(130, 10, "x %d ", ap != 0 ? ap : he);
        if (ap != 0)
            Text(164, 10, "ammo %d \n", he);
        else
            Text(164, 10, "\n");
    }
    Text(10, 10, "\n");
    Value("Speed ", " %3d \n", U(ob::kUnitSpeed, entry));
    Value("Fire Control ", " %3d \n", U(ob::kUnitFireControl, entry));
    Value("Size ", " %3d \n", U(ob::kUnitSize, entry));
    // This is the raw OB cost; no player or purchase modifier is applied here.
    Value("Cost ", " %3d \n", Cost(entry));
    Value("Carry capacity", " %3d \n", U(ob::kUnitLift, entry));
    VisionLine(entry);
    Text(150, 10, "EW%3d\n", U(ob::kUnitEw, entry));
    DrawUnitInfoPanel(X(20), 330, entry);
}

namespace {

// Null stands for an empty slot or an index outside the weapon cache; UnitPage prints a dash for
// it.
const char* WeaponName(const UnitRecord& u, int slot)
{
    const int w = u.WeaponSlot[slot];
    return w >= 0 && w < kWeaponSlots ? WeaponCache[w].Name : nullptr;
}

// Takes a plain pane x, because the page in play has a fixed place and does not use the shared
// left edge.
void UnitLine(int x, const char* format, int value)
{
    PrintAt(static_cast<std::int16_t>(x), TextCursorY, format, value);
}

// Expects a unit index already checked and the map pane already current; DrawUnitDataPage does
// both.
void UnitPage(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    SetPlainInk(10);
    PrintAt(8, 8, "%s%d>  ", FormationLetters(u.Formation), static_cast<int>(u.FormationSlot));
    PrintAt(TextCursorX, 8, "%.15s\n\n", u.Name);
    PrintAt(8, TextCursorY, "WEAPON\n\n");
    for (int slot = 0; slot < 4; ++slot) {
        const char* name = WeaponName(u, slot);
        if (name == nullptr) {
            PrintAt(8, TextCursorY, "  -                  \n");
            continue;
        }
        const int he = u.Ammo[slot][0], ap = u.Ammo[slot][1];
        PrintAt(8, TextCursorY, "%.15s ", name);
        // As on the type pages, a nonzero second count goes after the x and the first becomes
        // ammo, but here the numbers are the unit's present ones.
        UnitLine(130, "x %d ", ap != 0 ? ap : he);
        if (ap != 0)
            UnitLine(190, "ammo %d \n", he);
        else
            UnitLine(190, "\n", 0);
    }
    PrintAt(8, TextCursorY, "\n");
    auto row = [](const char* label, const char* format, int value) {
        PrintAt(8, TextCursorY, "%s", label);
        UnitLine(90, format, value);
    };
    row("Experience ", " %3d  \n", u.Experience);
    row("Morale ", " %3d \n\n", u.Morale);
    row("Kills ", " %3d\n", gLeader[unit].Kills);
    row("Damage ", " %3d\n", u.Damage);
    row("Suppression ", " %3d\n\n", u.Suppression);
    // An aircraft keeps its durability and armour in the first two armour bytes.
    row("Durability ", " %2d \n", u.Armour[0][0]);
    row("Armour ", " %2d \n\n", u.Armour[0][1]);
    row("Size ", " %3d \n", u.Size);
    row("Cost ", " %3d \n", u.Cost);
    // The mask keeps the index into the move type names within 0 to 7.
    PrintAt(8, TextCursorY, "Class ");
    PrintAt(90, TextCursorY, "%s ( %s )\n\n", MoveTypeNames[UnitClassMoveType[u.UnitClass] & 7],
            UnitClassName[u.UnitClass]);
    RemapPaneRect(kPaneWholeScreen, 290, 150, 470, 250);
    ShowUnitPhoto(u.Photo, -1, 0, 0, 0);
    DrawUnitInfoPanel(120, 55, u.ObIndex);
}

} // namespace

// The map is redrawn first and the page painted over it, so the frame covers a fresh map.
void DrawUnitDataPage(std::int16_t unit)
{
    ClearHexShading();
    RedrawTacticalMap(0, CurrentSide);
    const plat::Pane& map = gPanes[kPaneMapView];
    plat::FillRect(map, {3, 3, 261, 301}, 0);
    plat::FillRect(map, {3, 3, 261, 4}, 14);
    plat::FillRect(map, {3, 300, 261, 301}, 14);
    plat::FillRect(map, {3, 3, 4, 301}, 14);
    plat::FillRect(map, {260, 3, 261, 301}, 14);
    CurrentPane = kPaneMapView;
    // A unit that may not be shown still gets the empty frame and the wait; only its contents are
    // held back.
    const bool shown = unit >= 0 && unit < kMaxUnits && (gUnit[unit].Side == CurrentSide || InScenarioEditor != 0);
    // UnitPage draws its panel by OB entry, so the OB file of the unit's own nation has to be
    // loaded before it. Sides above 0 use the second nation.
    if (unit >= 0 && unit < kMaxUnits) LoadObFile(ScenarioState.Nation[gUnit[unit].Side > 0 ? 1 : 0]);
    if (shown) UnitPage(unit);
    // Presented before waiting, or the player would be asked for a key before seeing the page.
    // Without screen input the function returns straight away.
    PresentScreen();
    if (ScreenInputAvailable()) WaitForKeyOrClick();
}
