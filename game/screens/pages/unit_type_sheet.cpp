/*
 * Shows the data of one unit type as a full-screen sheet and waits for a key or a click.
 * ShowUnitTypeInfo runs the wait and draws the sheet once through DrawUnitTypeSheet, which sets
 * the layout origin and calls Compose for four passes. Compose prints the sections from top to
 * bottom at the shared text cursor, so each begins where the one before it stopped and their order
 * sets the layout. The unit's class and its move type, passed along as k, decide which rows and
 * labels appear. Pitch, hover help and panels are shared state that Compose changes and
 * ShowUnitTypeInfo sets again on leaving.
 */
#include "game/screens/pages/unit_type_sheet.h"

#include <cstdio>

#include "formats/ob_layout.h"

#include "platform/clock.h"

#include "game/core/shell/main_window.h"

#include "game/data/ob/ob_image.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"

#include "game/view/battle/hover_help.h"
#include "game/view/sound/sound_channels.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"
#include "game/view/toolkit/unit_photos.h"

// Both numbers are padded to three digits: OB 12 and entry 45 give "game data/text/et012045.txt".
std::string UnitTypeTextFileName(std::int16_t obNumber, std::int16_t entry)
{
    char name[64];
    std::snprintf(name, sizeof name, "game data/text/et%-.3d%-.3d.txt", static_cast<int>(obNumber),
                  static_cast<int>(entry));
    return name;
}

// A class without a note gives an empty string, not null, because AmmoTable reads the first
// character to decide on the padding.
const char* AmmoNote(int weaponClass)
{
    switch (weaponClass) {
    case 4: return "AAA";
    case 12: return "SAM";
    case 13: return "ATGM";
    case 14: return "BOMBLETS";
    case 15: return "MINELETS";
    case 16: return "ARM";
    case 17: return "PGM";
    case 19: return "AUTOCANNON";
    case 20: return "TA-ATGM";
    case 21: return "DC-ATGM";
    case 22: return "DC-HEAT";
    case 23: return "TA-HEAT";
    case 24: return "MBT-LAW";
    case 25: return "EXPLOSIVES";
    default: return "";
    }
}

// Values above 10 are advanced armour and lose 10: 13 gives "A3 ", while 10 gives " 10" and 5
// gives " 5 ". Up to 109 the text is three characters wide, which keeps the columns in line.
std::string EraText(int value)
{
    char text[16];
    if (value > 10)
        std::snprintf(text, sizeof text, "A%-2d", value - 10);
    else
        std::snprintf(text, sizeof text, " %-2d", value);
    return text;
}

namespace {

// The origin of the 640 x 480 layout on the screen.
int gOx = 0, gOy = 0;

std::int16_t X(int x) { return static_cast<std::int16_t>(gOx + x); }

// Prints at x of the current text line in the ink.
template <typename... Args>
void Line(int x, std::uint8_t ink, const char* format, Args... args)
{
    SetPlainInk(ink);
    PrintAt(X(x), TextCursorY, format, args...);
}
// A call without values picks this overload over the template, so a percent sign in the text is
// printed as it stands.
void Line(int x, std::uint8_t ink, const char* text)
{
    SetPlainInk(ink);
    PrintAt(X(x), TextCursorY, "%s", text);
}

// A label at x 50 and its value at x 180 on the same line.
void Rating(const char* label, const char* format, int value, std::uint8_t ink = 10)
{
    // The label has no line break, so the value lands on the same line; the format has to bring
    // the "\n" that ends the row.
    Line(50, ink, label);
    Line(180, ink, format, value);
}

int U(const ob::Block& b, int entry, int k = 0) { return ObByte(b, entry, k); }

// Prints one table row in pieces at fixed x positions under the heading from HeaderAndWeapons.
// Only the last piece ends the line, so a new column has to go before it.
void WeaponRow(int w)
{
    Line(50, 10, "%.15s ", ObName(ob::kWeaponName, w).c_str());
    Line(184, 10, "%3d ", U(ob::kWeaponAccuracy, w));
    Line(240, 10, "%3d:%-3d ", U(ob::kWeaponKill, w, 0), U(ob::kWeaponKill, w, 1));
    // A second penetration value of 222 or more is shown as 0: the pair 45 and 230 reads "45:0".
    if (U(ob::kWeaponPen, w, 1) >= 222)
        Line(292, 10, "%3d:0 ", U(ob::kWeaponPen, w, 0));
    else
        Line(292, 10, "%3d:%-3d ", U(ob::kWeaponPen, w, 0), U(ob::kWeaponPen, w, 1));
    Line(368, 10, "%2d ", U(ob::kWeaponHeatPen, w));
    Line(428, 10, "%2d ", U(ob::kWeaponSabotPen, w));
    Line(468, 10, "%3d:%-3d ", U(ob::kWeaponRange, w), U(ob::kWeaponSabotRange, w));
    Line(540, 10, "%3d \n", U(ob::kWarheadSize, w));
}

void HeaderAndWeapons(int entry, int unitClass)
{
    SelectFont(kFont1);
    SetPlainInk(243);
    // Printed before the name because it moves the text cursor to the bottom of the screen. The
    // name at y 50 brings the cursor back up, and the later sections continue from there.
    PrintAt(X(35), static_cast<std::int16_t>(gOy + 445), "(Click on this screen or press any key to exit)\n");
    SelectFont(kQdFont1);
    SetPlainInk(118);
    PrintAt(X(50), static_cast<std::int16_t>(gOy + 50), "%.15s \n", ObName(ob::kUnitName, entry).c_str());
    SelectFont(kFont1);
    Line(50, 14, "%s\n\n", UnitClassName[unitClass] != nullptr ? UnitClassName[unitClass] : "");
    Line(50, 10, "Weapon\n");
    Line(180, 14, " ACC      KILL    PEN     HEAT    APCR    RANGE   WARHEAD \n");
    // Weapon number 0 marks an empty slot, which still takes a row, so the table is four rows high
    // for every unit.
    for (int slot = 0; slot < 4; ++slot) {
        const int w = ObUnitWeapon(entry, slot);
        if (w == 0)
            Line(50, 10, "  -  \n");
        else
            WeaponRow(w);
    }
    Line(50, 10, "\n");
}

void AmmoTable(int entry, int unitClass)
{
    Line(50, 10, "Ammo loadout:\n\n");
    Line(50, 14, StrikeAircraftClasses(unitClass) ? "Weapon            HE  #Guns\n"
                                                  : "Weapon            HE   AP  SABOT HEAT   NOTES\n");
    for (int slot = 0; slot < 4; ++slot) {
        const int w = ObUnitWeapon(entry, slot);
        if (w == 0) {
            Line(50, 10, "  -  \n");
            continue;
        }
        const std::string name = ObName(ob::kWeaponName, w);
        // The rounds lie in pairs, one per slot: slot 0 reads bytes 0 and 1, slot 3 reads bytes 6
        // and 7. For strike aircraft the second number stands under "#Guns".
        const int he = U(ob::kUnitRounds, entry, slot * 2), ap = U(ob::kUnitRounds, entry, slot * 2 + 1);
        const char* note = AmmoNote(U(ob::kWeaponClass, w));
        char row[160];
        // Sabot and HEAT rounds are stored once per unit, not per slot, so only the first row
        // shows them. The 15 blanks in the other branch match the width of those two columns and
        // the gap before the note, which keeps the notes aligned.
        if (slot == 0 && unitClass != kFighterBomberClass)
            std::snprintf(row, sizeof row, "%-15.15s  %3d  %3d  %3d   %3d %s%s", name.c_str(), he, ap,
                          U(ob::kUnitSabotRounds, entry), U(ob::kUnitHeatRounds, entry), *note != '\0' ? "   " : "",
                          note);
        else
            std::snprintf(row, sizeof row, "%-15.15s  %3d  %3d%s%s", name.c_str(), he, ap,
                          *note != '\0' ? "               " : "", note);
        Line(50, 10, "%s\n", row);
    }
    Line(50, 10, "\n");
}

// Move type 7 has just two figures, in the first two armour bytes. Move types 0 and 1 print
// nothing here unless the unit is a fortification; the rest get the full table.
void ArmourSection(int entry, int unitClass, int k)
{
    auto armour = [entry](int i) { return U(ob::kUnitArmour, entry, i); };
    if (k == 7) {
        Rating("Durability", " %2d \n", armour(0));
        Rating("Armour", " %2d \n\n", armour(1));
        return;
    }
    if (k <= 1 && unitClass != kFortificationClass) return;
    Line(224, 14, "F   S   R   T \n\n");
    // The bytes run hull before turret and steel before HEAT: 0 to 2, 3 to 6, 7 to 9 and 10 to 13.
    // Hull rows have no top value, so they fill only the first three columns.
    Line(50, 10, "Armour Hull (Steel)");
    Line(204, 10, " %3d %3d %3d \n", armour(0), armour(1), armour(2));
    Line(50, 10, "Armour Turret (Steel)");
    Line(204, 10, " %3d %3d %3d %3d \n\n", armour(3), armour(4), armour(5), armour(6));
    Line(50, 10, "Armour Hull (HEAT)");
    Line(204, 10, " %3d %3d %3d \n", armour(7), armour(8), armour(9));
    Line(50, 10, "Armour Turret (HEAT)");
    Line(204, 10, " %3d %3d %3d %3d \n\n", armour(10), armour(11), armour(12), armour(13));
    auto era = [entry](int i) { return EraText(U(ob::kUnitEra, entry, i)); };
    Line(50, 10, "Armour Hull (ERA)");
    // The strings from era are temporaries that live until the end of this call, long enough for
    // the c_str pointers to be printed.
    Line(210, 10, " %s %s %s \n", era(0).c_str(), era(1).c_str(), era(2).c_str());
    Line(50, 10, "Armour Turret (ERA)");
    Line(210, 10, " %s %s %s %s \n", era(3).c_str(), era(4).c_str(), era(5).c_str(), era(6).c_str());
    Line(50, 10, " (A=ADVANCED ERA)\n\n");
}

// One byte has several readings, and the order of the tests picks one. Air classes show it
// plainly; otherwise 15 is GPS fire control for observers and prints no row for other classes.
// With a move type other than 0, 1 and 2 count CIWS shots, and 3 and 4 count VIRSS shots less 2,
// so 4 shows 2.
void EwLine(int entry, int unitClass, int k)
{
    const int ew = U(ob::kUnitEw, entry);
    if (AirClasses(unitClass)) {
        Rating("EW", "%3d\n", ew);
        return;
    }
    if (ew == 15) {
        if (ObserverClasses(unitClass)) Rating("GPS Arty F/C", "%3d\n", ew, 14);
        return;
    }
    if (k != 0) {
        if (ew == 1 || ew == 2)
            Rating("CIWS Shots", "%3d\n", ew, 14);
        else if (ew == 3 || ew == 4)
            Rating("VIRSS Shots", "%3d\n", ew - 2, 14);
        else
            Rating("EW", "%3d\n", ew);
        return;
    }
    Rating("EW ", "%3d\n", ew);
}

void Ratings(int entry, int unitClass, int k)
{
    if (U(ob::kUnitSmokeDischargers, entry) > 0)
        Line(50, 10, "Smoke Discharger shots %d \n\n", U(ob::kUnitSmokeDischargers, entry));
    // Move type 7 has already shown its durability in ArmourSection.
    if (k != 7) Rating("Survivability ", "%3d\n\n", U(ob::kUnitSurvivability, entry));
    const int speed = U(ob::kUnitSpeed, entry), swim = U(ob::kUnitSwimSpeed, entry);
    if (swim == 0) {
        Rating("Speed", "%3d\n", speed);
    } else {
        // Two inks share one line: the second text starts at the same x, and its leading blanks
        // carry it past the first. Changing the length of one text means changing the blanks in
        // the other.
        Line(50, 10, "Speed :         ");
        Line(50, 118, "        Amphibious");
        Line(180, 10, "%3d:  ", speed);
        Line(180, 118, "    %d\n", swim);
    }
    Rating("Men ", "%3d\n\n", U(ob::kUnitCrew, entry));
    Rating("Rate of Fire ", "%3d\n", U(ob::kUnitRateOfFire, entry));
    EwLine(entry, unitClass, k);
    const int vision = U(ob::kUnitVision, entry);
    // The value picks the label as well as the ink: 35 is plain vision, 45 is TI/GSR in ink 14 and
    // 50 or more is TI/GSR in ink 13.
    if (vision < 40)
        Rating("Vision", "%3d\n", vision);
    else
        Rating("TI/GSR", "%3d\n", vision, vision < 50 ? 14 : 13);
    if (k > 0 && unitClass != kFighterBomberClass && unitClass != 223) Rating("Stabiliser ", "%3d\n", U(ob::kUnitStabiliser, entry));
    const int fireControl = U(ob::kUnitFireControl, entry);
    // Above 99 the same byte is shown as radar fire control, with the number unchanged.
    if (fireControl <= 99)
        Rating("Fire Control ", "%3d\n", fireControl);
    else
        Rating("AA Radar F/C", "%3d\n", fireControl, 14);
    const int finder = U(ob::kUnitRangeFinder, entry);
    if (finder >= 20)
        Rating(ObserverClasses(unitClass) ? "Artillery Laser R/F" : "Laser Range Finder", "%3d\n", finder, 14);
    else
        Rating("Range Finder", "%3d\n", finder);
    if (!StrikeAircraftClasses(unitClass)) {
        Rating("Lift Capacity ", "%3d\n", U(ob::kUnitLift, entry));
        Rating("Load Cost ", "%3d\n", U(ob::kUnitLoadCost, entry));
    }
    Rating("Size ", "%3d\n", U(ob::kUnitSize, entry));
    // Read as unsigned, so a cost above 32767 does not print as negative: a stored -25536 shows as
    // 40000.
    Rating("Cost (at exp=70)", "%3d\n", static_cast<std::uint16_t>(ObInt16(ob::kUnitCost, entry)));
}

void PhotoAndText(int entry, std::int16_t obNumber)
{
    SetPlainInk(13);
    const auto photo = static_cast<std::uint16_t>(ObInt16(ob::kUnitPhoto, entry));
    ShowUnitPhotoAt(photo, X(430), static_cast<std::int16_t>(gOy + 140));
    const std::string text = UnitTypeTextFileName(obNumber, static_cast<std::int16_t>(entry));
    CurrentPane = kPaneWholeScreen;
    // The page drawer wraps by the proportional widths; fixed-pitch glyphs would run past the box.
    FixedPitchText = 0;
    // Draws from offset 0 and ignores the returned offset, so the sheet shows one page of the text
    // and offers no paging.
    DrawTextFilePage(text.c_str(), X(220), static_cast<std::int16_t>(gOy + 250), X(590),
                     static_cast<std::int16_t>(gOy + 450), 0, 0);
    // The rest of the sheet relies on fixed pitch for its columns, so it is switched back on after
    // the text.
    FixedPitchText = 1;
}

// Each pass repaints the background and all the sections. The first also clears the pointer, the
// latched click and the hover help; the last adds the photo and the text file.
void Compose(int entry, std::int16_t obNumber, bool first, bool last)
{
    ClearActivePanels();
    FixedPitchText = 1;
    if (first) {
        ResetPointer();
        gInputState.clickLatched = 0;
        ClearButtonHelp();
        MapHoverInfoOn = 0;
    }
    CurrentPane = kPaneWholeScreen;
    DrawBackgroundShape("biglcd.shp");
    SelectFont(kFont1);
    TextBackground = -1;
    const int unitClass = U(ob::kUnitClass, entry);
    const int k = UnitClassMoveType[unitClass];
    HeaderAndWeapons(entry, unitClass);
    AmmoTable(entry, unitClass);
    ArmourSection(entry, unitClass, k);
    Ratings(entry, unitClass, k);
    Line(50, 13, "\n");
    if (last) PhotoAndText(entry, obNumber);
    PumpAndRefreshPane(kPaneWholeScreen);
}

} // namespace

// Puts back the font and sets ink 10, but leaves FixedPitchText at 1 and MapHoverInfoOn at 0.
// ShowUnitTypeInfo resets those two, so another caller has to do it itself.
void DrawUnitTypeSheet(std::int16_t entry, std::int16_t obNumber)
{
    CentreFixedPanes(gOx, gOy);
    // An entry outside the unit block reads as an empty entry rather than past it.
    const int e = entry >= 0 && entry < ob::kUnits ? entry : 0;
    const int previousFont = SelectedFont();
    for (int pass = 1; pass <= 4; ++pass) Compose(e, obNumber, pass == 1, pass == 4);
    SelectFont(previousFont);
    SetPlainInk(10);
}

void ShowUnitTypeInfo(std::int16_t entry, std::int16_t obNumber)
{
    // Cleared before the loop so that earlier input activity does not close the sheet at once.
    gInputState.inputActivity = 0;
    StopPaletteCycling();
    bool first = true;
    while (ScreenInputAvailable()) {
        GameWindowLayer().Pump();
        // Drawn inside the loop, so nothing is drawn when input is not available on entry; later
        // rounds only present the finished picture.
        if (first) DrawUnitTypeSheet(entry, obNumber);
        first = false;
        if (gInputState.lastKey != 0 || gInputState.inputActivity != 0) break;
        PresentScreen();
        plat::SleepMs(50);
    }
    // Drops the click that closed the sheet, so the screen underneath does not act on it, then
    // turns hover help on and fixed pitch off again.
    ResetPointer();
    gInputState.clickLatched = 0;
    PlayInterfaceClick();
    MapHoverInfoOn = 1;
    FixedPitchText = 0;
    ClearActivePanels();
}
