// Unit checks, weapon checks and the unused-weapon clearance.
#include <algorithm>
#include <array>
#include <cstdio>

#include "tools/unitdb/model/db_checks.h"
#include "tools/unitdb/model/db_checks_util.h"

namespace unitdb {

namespace {

// Months are padded to two digits and years to three, so 1, 40, 12 and 45 give " - Available
// 01/040 to 12/045". The leading separator lets callers append the text straight after a name or
// slot.
std::string Availability(const OBUnit& u)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, " - Available %.2d/%.3d to %.2d/%.3d", u.firstMonth, u.firstYear, u.lastMonth,
                  u.lastYear);
    return buf;
}

// Position 0 is valid even in an empty string, so a short or empty name comes back whole and
// substr cannot throw.
std::string Cut15(const std::string& s) { return s.substr(0, 15); }

// A false result makes FindBadAmmo skip both AP tests for the unit's slots. The HE, sabot and HEAT
// tests still apply to it.
bool CarriesApAgainstAnything(int unitClass)
{
    // Fighter-bombers, SEAD, gunship and COIN aircraft strafe with AP rounds
    // whatever their weapons' AP values.
    return unitClass != 44 && unitClass != 214 && unitClass != 215 && unitClass != 223;
}

// Named units carrying each weapon entry, in unit order.
std::array<std::vector<int>, kLastWeapon + 1> WeaponCarriers(const OBRecord& r)
{
    // Sized one past kLastWeapon so that a weapon number is its own index; list 0 stays empty.
    std::array<std::vector<int>, kLastWeapon + 1> carriers;
    for (int u = 1; u <= kLastUnit; ++u) {
        const OBUnit& unit = Unit(r, u);
        if (unit.name.empty()) continue;
        for (std::size_t k = 0; k < unit.weapons.size(); ++k) {
            int w = unit.weapons[k];
            // Zero marks an empty slot, and a number past the table would index outside the array.
            if (w < 1 || w > kLastWeapon) continue;
            auto& list = carriers[static_cast<std::size_t>(w)];
            // Units are visited in rising order, so a repeat can only be the last number in the
            // list. Unit 7 with weapon 20 in slots 1 and 3 is therefore listed once.
            if (list.empty() || list.back() != u) list.push_back(u);
        }
    }
    return carriers;
}

// An empty list gives "no unit" and 3 and 17 give "units 3, 17"; a single unit keeps the plural
// word.
std::string UnitNumbers(const std::vector<int>& units)
{
    std::string text;
    for (int u : units) text += (text.empty() ? "" : ", ") + std::to_string(u);
    return text.empty() ? "no unit" : "units " + text;
}

} // namespace

ReportLines FindUnitsOfClass(const CheckContext& c, int unitClass)
{
    // The title line goes in first, so a result of one line means that no unit matched.
    ReportLines lines{"Searching for Units of class " + std::to_string(unitClass) + " " +
                      UnitClassName(c.names, unitClass)};
    for (int u = 1; u <= kLastUnit; ++u) {
        const OBUnit& unit = Unit(c.record, u);
        // An entry without a name counts as empty here, even if its class number matches.
        if (unit.unitClass != unitClass || unit.name.empty()) continue;
        std::string line = Number3(u) + " - " + Cut15(unit.name) + " " + Availability(unit) + " ";
        if (IsX3Unit(unit)) line += "*has X3 Radio Code*";
        if (unit.nation != c.currentNation) line += " - Foreign Unit (nat " + std::to_string(unit.nation) + ") ";
        lines.push_back(line);
    }
    return lines;
}

ReportLines FindForeignUnits(const CheckContext& c)
{
    ReportLines lines{"Foreign uints found:"};
    for (int u = 1; u <= kLastUnit; ++u) {
        const OBUnit& unit = Unit(c.record, u);
        if (unit.name.empty() || unit.nation == c.currentNation) continue;
        lines.push_back("Unit " + Number3(u) + " -  " + unit.name + " (class " + std::to_string(unit.unitClass) + " " +
                        UnitClassName(c.names, unit.unitClass) + ")" + " is assigned to nation " +
                        std::to_string(unit.nation) + " " + NationName(c.names, unit.nation));
    }
    return lines;
}

ReportLines FindOrphanClasses(const CheckContext& c)
{
    // One flag per class number, so unitClass must lie in 0 to 255. The flags are per class and
    // not per unit: one unit of class 12 in some formation clears every unit of class 12.
    std::array<bool, 256> inFormation{};
    for (int f = 1; f <= kLastFormation; ++f)
        for (std::uint16_t v : Formation(c.record, f).members)
            if (v >= 1 && v <= kLastUnit) inFormation[Unit(c.record, v).unitClass] = true;
    // There is no title line here, so an empty result means that nothing was orphaned.
    ReportLines lines;
    for (int u = 1; u <= kLastUnit; ++u) {
        const OBUnit& unit = Unit(c.record, u);
        if (unit.nation != c.currentNation || inFormation[unit.unitClass]) continue;
        lines.push_back(Number3(u) + " - " + unit.name + " (" + Number3(unit.unitClass) + " - " +
                        UnitClassName(c.names, unit.unitClass) + ") " + " - ORPHANED -");
    }
    return lines;
}

ReportLines FindBadAmmo(const CheckContext& c)
{
    ReportLines lines{" ", " ==================== ", "Searching for bad ammo assignments"};
    for (int u = 1; u <= kLastUnit; ++u) {
        const OBUnit& unit = Unit(c.record, u);
        if (unit.name.empty()) continue;
        for (int k = 1; k <= 4; ++k) {
            const auto slot = static_cast<std::size_t>(k - 1);
            const int w = unit.weapons[slot];
            // HE and AP counts alternate in the rounds array: slot index 2, shown as slot 3, has
            // HE at 4 and AP at 5.
            const int he = unit.rounds[2 * slot], ap = unit.rounds[2 * slot + 1];
            // The unit has one sabot and one HEAT count, which are charged to slot 1. Slots 2 to 4
            // get zero, so the tests below stay silent for them.
            const int sabot = k == 1 ? unit.sabotRounds : 0, heat = k == 1 ? unit.heatRounds : 0;
            const std::string head = "Unit " + std::to_string(u) + "  " + unit.name + " weapon slot " + std::to_string(k);
            if (w == 0) {
                if (he > 0 || ap > 0 || sabot > 0 || heat > 0) lines.push_back(head + " - Ammo Issued to null weapon slot");
                continue;
            }
            // This must come before the Weapon lookup, which does no range check of its own.
            if (w > kLastWeapon) {
                // A slot number beyond the weapon table names nothing to check against.
                lines.push_back(head + " - weapon " + std::to_string(w) + " is not a weapon entry");
                continue;
            }
            const OBWeapon& weapon = Weapon(c.record, w);
            const std::string prefix = head + " - " + weapon.name;
            // Each kind of round is tested by itself against the weapon value it needs, so one
            // slot can add several lines.
            if (sabot > 0 && weapon.sabotPen == 0) lines.push_back(prefix + " - bad Sabot ammo ");
            if (heat > 0 && weapon.heatPen == 0) lines.push_back(prefix + " - bad HEAT ammo ");
            if (he > 0 && weapon.heKill == 0) lines.push_back(prefix + " - bad HE ammo ");
            if (ap > 0 && CarriesApAgainstAnything(unit.unitClass)) {
                // An AP value of 222 is accepted when the weapon has HEAT penetration: 222 with
                // heatPen 5 passes, 222 with heatPen 0 is reported. The plain zero test comes
                // first, so a slot gets at most one AP line.
                if (weapon.apPen == 0) lines.push_back(prefix + " - bad AP ammo ");
                else if (weapon.apPen == 222 && weapon.heatPen == 0) lines.push_back(prefix + " - bad HEAT AP ammo (222 code)");
            }
        }
    }
    // The closing lines are added even after a run without findings, so the number of lines does
    // not tell whether something was found.
    lines.push_back("");
    lines.push_back("== Run Complete ==");
    return lines;
}

ReportLines ListAllWeapons(const CheckContext& c)
{
    ReportLines lines;
    // Unnamed entries are listed too, which keeps weapon w at line index w - 1.
    for (int w = 1; w <= kLastWeapon; ++w) lines.push_back(Number3(w) + " - " + Weapon(c.record, w).name);
    return lines;
}

ReportLines FindWeaponUsers(const CheckContext& c, int weapon)
{
    // An invalid number gives no lines at all, while a valid weapon without users gives the title
    // alone. The test has to precede the name lookup in the title.
    if (weapon < 1 || weapon > kLastWeapon) return {};
    ReportLines lines{"users of weapon ID " + std::to_string(weapon) + " " + Weapon(c.record, weapon).name + ":"};
    for (int u = 1; u <= kLastUnit; ++u) {
        const OBUnit& unit = Unit(c.record, u);
        if (unit.name.empty()) continue;
        for (int k = 1; k <= 4; ++k) {
            // Every matching slot gets its own line, so a unit with the weapon in two slots
            // appears twice, unlike in WeaponCarriers.
            if (unit.weapons[static_cast<std::size_t>(k - 1)] != weapon) continue;
            char cls[32];
            std::snprintf(cls, sizeof cls, " - uClass %.3d : ", unit.unitClass);
            lines.push_back(Number3(u) + " - " + unit.name + cls + " slot " + std::to_string(k) + Availability(unit));
        }
    }
    return lines;
}

ReportLines ListWeaponClasses()
{
    ReportLines lines;
    // Starts at 1, so class 0, which FindUnusedWeapons reports on carried weapons, is not in this
    // list.
    for (int k = 1; k <= 24; ++k) lines.push_back(Number3(k) + " - " + TrimName(WeaponClassName(k)));
    return lines;
}

ReportLines ListWeaponsOfClass(const CheckContext& c, int weaponClass)
{
    ReportLines lines{"Weapons of weapon Class " + std::to_string(weaponClass) + ":"};
    for (int w = 1; w <= kLastWeapon; ++w)
        if (Weapon(c.record, w).weaponClass == weaponClass) lines.push_back(Number3(w) + " - " + Weapon(c.record, w).name);
    return lines;
}

OBWeapon StandardBombWeapon()
{
    // Fields not set below keep the defaults of OBWeapon. The report, the question and the
    // clearance all compare entry kStandardBombEntry with this value, so changing a number here
    // makes records that hold the old bomb count as different and be rewritten.
    OBWeapon w;
    w.name = "1000lb Bomb";
    w.weaponClass = 11;
    w.size = 2;
    w.warhead = 48;
    w.hePen = 8;
    w.heKill = 96;
    w.accuracy = 1;
    w.range = 1;
    return w;
}

namespace {

// The weapon entries the unused-weapon run looks at (249 is never examined).
constexpr int kLastExaminedWeapon = 248;

// Shared by the report and the question so that both describe the replacement alike; each caller
// adds its own ending. The text spells out 198 while the lookup uses kStandardBombEntry, so the
// two must change together.
std::string Entry198Note(const OBRecord& r, const std::vector<int>& users)
{
    const OBWeapon& held = Weapon(r, kStandardBombEntry);
    return "Weapon 198 is kept for the standard bomb: it holds " +
           (held.name.empty() ? std::string("an unnamed entry") : "\"" + held.name + "\"") + ", carried by " +
           UnitNumbers(users) + ", and becomes the 1000lb Bomb";
}

} // namespace

ReportLines FindUnusedWeapons(const CheckContext& c)
{
    // Built once before the loop, so the units are not scanned again for each weapon.
    const auto carriers = WeaponCarriers(c.record);
    ReportLines lines{"Run starting ", ""};
    for (int w = 1; w <= kLastExaminedWeapon; ++w) {
        const OBWeapon& weapon = Weapon(c.record, w);
        // Called before any skip, so the progress also passes through the standard bomb entry and
        // carried weapons.
        c.Progress(Number3(w) + " - " + weapon.name);
        if (w == kStandardBombEntry) continue;
        const auto& users = carriers[static_cast<std::size_t>(w)];
        // A weapon of class 0 that units carry is a finding, not an unused
        // entry: deleting it would leave the units pointing at nothing.
        if (!users.empty()) {
            if (weapon.weaponClass == 0)
                lines.push_back(Number3(w) + " - " + weapon.name + " - CLASS 0 - carried by " + UnitNumbers(users));
            continue;
        }
        // An unnamed, uncarried entry gives no line here, yet ClearUnusedWeapons still resets it
        // if it holds leftover values.
        if (!weapon.name.empty()) lines.push_back(Number3(w) + " - " + weapon.name + " - UNUSED ");
    }
    if (!(Weapon(c.record, kStandardBombEntry) == StandardBombWeapon()))
        lines.push_back(Entry198Note(c.record, carriers[kStandardBombEntry]) + " on Clear Unused Weapons");
    lines.push_back("");
    lines.push_back("Run completed");
    return lines;
}

std::string ClearUnusedWeaponsQuestion(const CheckContext& c)
{
    std::string question = "Delete ALL Unused Weapons?";
    // The note is added when the entry would really change, so the user learns of the replacement
    // before answering. The temporary carrier table lives until the end of the full expression,
    // long enough for the reference passed on.
    if (!(Weapon(c.record, kStandardBombEntry) == StandardBombWeapon()))
        question += "\r\n\r\n" + Entry198Note(c.record, WeaponCarriers(c.record)[kStandardBombEntry]) + ".";
    return question;
}

WeaponClearance ClearUnusedWeapons(OBRecord& record)
{
    // The loop below changes weapons and leaves the units alone, so these lists stay correct
    // through the whole run.
    const auto carriers = WeaponCarriers(record);
    WeaponClearance out;
    out.lines = {"", "========================", ""};
    for (int w = 1; w <= kLastExaminedWeapon; ++w) {
        OBWeapon& weapon = record.weapons[static_cast<std::size_t>(w)];
        if (w == kStandardBombEntry) {
            // An entry that already is the standard bomb is neither logged nor marked as changed,
            // so a second run leaves it out.
            if (weapon == StandardBombWeapon()) continue;
            // The log line must come before the assignment, which overwrites the old name.
            out.lines.push_back("198 - " + weapon.name + " - REPLACED BY THE STANDARD BOMB - carried by " +
                                UnitNumbers(carriers[kStandardBombEntry]));
            weapon = StandardBombWeapon();
            out.changed.push_back(w);
            continue;
        }
        // Any carrier protects the entry, including one of class 0, because clearing it would
        // strip units of their weapon data.
        if (!carriers[static_cast<std::size_t>(w)].empty()) continue;
        if (!weapon.name.empty()) out.lines.push_back(Number3(w) + " - " + weapon.name + " - UNUSED - DELETED");
        // An entry that is already blank stays out of the changed list. An unnamed one with
        // leftover values is reset and listed there, but gets no log line.
        if (weapon == OBWeapon{}) continue;
        weapon = OBWeapon{};
        out.changed.push_back(w);
    }
    out.lines.push_back("");
    out.lines.push_back("RUN COMPLETED");
    return out;
}

// Family "Serif" at size 10 in bold gives "Printer Font Serif 10 pt Bold"; with both styles set,
// Bold comes before Italic.
std::string PrinterFontCaption(const std::string& family, int pointSize, bool bold, bool italic)
{
    return "Printer Font " + family + " " + std::to_string(pointSize) + " pt" + (bold ? " Bold" : "") +
           (italic ? " Italic" : "");
}

} // namespace unitdb
