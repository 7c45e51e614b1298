// The OB document written as three comma-separated text files, for reading
// in a spreadsheet; the editor never reads them back.
#pragma once

#include <string>
#include <vector>

#include "tools/unitdb/model/ob_document.h"
#include "tools/unitdb/model/ob_names.h"

namespace unitdb {

// The files' contents: one record a line, CR LF line ends, every cell
// followed by a comma. A text cell holding a comma, a quote or a line break
// is quoted the standard way, so a name cannot shift or split its line.
std::string UnitCsvText(const ObDocument& doc, const ObNameTables& names);
std::string WeaponCsvText(const ObDocument& doc, const ObNameTables& names);
std::string FormationCsvText(const ObDocument& doc, const ObNameTables& names);

// One file each; false with the warning "Unable to open csv output file ..." when it cannot be written.
bool WriteUnitCsv(const ObDocument& doc, const ObNameTables& names, const std::string& path, ObMessage* warning);
bool WriteWeaponCsv(const ObDocument& doc, const ObNameTables& names, const std::string& path, ObMessage* warning);
bool WriteFormationCsv(const ObDocument& doc, const ObNameTables& names, const std::string& path, ObMessage* warning);

// "obatDUMP07" for nation 7, "obatDUMP42" for 42.
std::string CsvFileStem(int nation);

// Writes the stem's "unit.csv", "wpns.csv" and "fmns.csv" into folder; a file
// that cannot be written is skipped with a warning and the others still go.
std::vector<ObMessage> DumpObCsv(const ObDocument& doc, const ObNameTables& names, int nation,
                                 const std::string& folder);

} // namespace unitdb
