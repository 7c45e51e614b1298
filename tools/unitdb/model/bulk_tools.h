// The tools that change many entries of the loaded OB at once: reclassify,
// renationalise, delete all of a nation, search and replace names, reset the
// seasonal icons. Each works on the record in memory and returns what it
// changed, so the window can refresh the page and list that show it; none
// checks the entries that refer to the changed ones.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/unitdb/model/ob_document.h"
#include "tools/unitdb/model/ob_names.h"

namespace unitdb {

// Entry numbers a tool changed.
struct BulkChange {
    std::vector<int> units;
    std::vector<int> weapons;
    std::vector<int> formations;
    bool Touches(int page, int entry) const;   // page as CurrentPage: 1 weapons, 2 units, 3 formations
    bool Empty() const { return units.empty() && weapons.empty() && formations.empty(); }
};

// Reclassify: named units of class from get class to. Both texts pass
// through ClampNumberText(0, 255) before anything changes (NumberTextError).
BulkChange Reclassify(OBRecord& record, const std::string& fromText, const std::string& toText);
std::string ReclassifyStatus(int count);   // "Reclassified : 3 Units"

// Renationalise: units and formations of nation from get nation to (0..99).
BulkChange Renationalise(OBRecord& record, const std::string& fromText, const std::string& toText);
std::string RenationaliseProgress(int units, int formations);   // "Processed : 3 Units, 0 Formations"
std::string RenationaliseUnitProgress(int units);               // "Processed : 3 Units"
std::string RenatCurrentLabel(int nation, const ObNameTables& names);   // "Current Jex : 05 - name"

// Delete All Marked: every unit and/or formation of the nation emptied.
BulkChange DeleteAllMarked(OBRecord& record, int nation, bool units, bool formations);
void EmptyUnitEntry(OBUnit& u);             // keeps EW and the spare bytes
void EmptyFormationEntry(OBFormation& f);

// Search And Replace on a page (1 weapons, 2 units, 3 formations): entries
// whose whole name, in any case, equals the search text get the
// replacement cut to 15 characters. An empty search text is refused
// (nullopt), as it would name every empty entry.
std::optional<BulkChange> SearchAndReplace(OBRecord& record, int page, const std::string& search,
                                           const std::string& replacement);
inline constexpr const char* kEmptySearchText = "Enter the name to replace: an empty search text is not used.";

// Reset All Icons: winter and desert icons become the unit's icon.
BulkChange ResetAllIcons(OBRecord& record);

// Where Dump Icon Bitmaps writes: the OB folder (not the process's working
// directory, which a picture browse may have moved).
std::string IconBitmapPath(const std::string& obFolder, const std::string& fileName);

} // namespace unitdb
