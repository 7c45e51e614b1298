// The database checks and lookups of the check window, as functions over the
// OB record that return the lines of their reports. Only ClearUnusedWeapons
// changes data. Each check reads the record once, as it stands when it runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/unitdb/model/ob_document.h"
#include "tools/unitdb/model/ob_names.h"

namespace unitdb {

using ReportLines = std::vector<std::string>;

// What every check reads: the record, the nation of the file and the names.
struct CheckContext {
    const OBRecord& record;
    int currentNation;
    const ObNameTables& names;
    // The item a long check is at, for the window's status bar; may be empty.
    std::function<void(const std::string&)> progress = {};

    void Progress(const std::string& item) const
    {
        if (progress) progress(item);
    }
};

// ---- Shared terms --------------------------------------------------------
bool IsX3Unit(const OBUnit& u);                     // radio ends in the digit 3
bool IsAirUnitClass(int unitClass);                 // aircraft and helicopter classes
bool UnitExists(const OBRecord& r, int v);          // 1..999 with a name
bool FormationExists(const OBRecord& r, int m);     // 1..999 with a name
std::string Number3(int n);                         // "%.3d"

// The selection after a "Find" in a list: the next line containing the text
// (any case) after the selected one, wrapping; -1 selected means none.
int FindNextInList(const std::string& text, const std::vector<std::string>& lines, int selected);

// ---- Formation lookups ---------------------------------------------------
ReportLines UnitClassListLines(const ObNameTables& names);   // "00 - name" .. "255 - name"
ReportLines FindFormationsUsingClass(const CheckContext& c, int unitClass);
ReportLines ListTemplateUnits(const CheckContext& c);          // 999 list lines
ReportLines ListFormationsUsingUnit(const CheckContext& c, int unit);
ReportLines ListPlatoons(const CheckContext& c);               // 999 list lines
ReportLines ListPlatoonUsers(const CheckContext& c, int platoon);
ReportLines ListCompanies(const CheckContext& c);              // 999 list lines
ReportLines ListCompanyMembers(const CheckContext& c, int company);
inline constexpr const char* kInvalidMark = "*INVALID*";

// ---- Unit checks ---------------------------------------------------------
ReportLines FindUnitsOfClass(const CheckContext& c, int unitClass);
ReportLines FindForeignUnits(const CheckContext& c);
ReportLines FindOrphanClasses(const CheckContext& c);
ReportLines FindBadAmmo(const CheckContext& c);

// ---- Weapon checks -------------------------------------------------------
ReportLines ListAllWeapons(const CheckContext& c);             // 249 list lines
ReportLines FindWeaponUsers(const CheckContext& c, int weapon);
ReportLines ListWeaponClasses();                               // classes 1..24
ReportLines ListWeaponsOfClass(const CheckContext& c, int weaponClass);

// The standard bomb the game takes as weapon 198.
inline constexpr int kStandardBombEntry = 198;
OBWeapon StandardBombWeapon();

// A weapon counts as used when a named unit carries it in a slot (whatever
// its class); the standard bomb's entry always counts.
ReportLines FindUnusedWeapons(const CheckContext& c);
// The question asked before the deletion; it names what entry 198 holds and
// its users when that is not the standard bomb.
std::string ClearUnusedWeaponsQuestion(const CheckContext& c);
struct WeaponClearance {
    ReportLines lines;             // added to the unused-weapons memo
    std::vector<int> changed;      // weapon entries emptied or replaced
};
WeaponClearance ClearUnusedWeapons(OBRecord& record);

// ---- Formation checks ----------------------------------------------------
ReportLines CheckAllFormationLinks(const CheckContext& c, const std::string& startedAt);
ReportLines CheckX3Dates(const CheckContext& c);
ReportLines FormationDateCheck(const CheckContext& c);
ReportLines PlatoonInPlatoonCheck(const CheckContext& c);

// ---- Scratchpad ----------------------------------------------------------
// "Printer Font Arial 10 pt Bold Italic"
std::string PrinterFontCaption(const std::string& family, int pointSize, bool bold, bool italic);

} // namespace unitdb
