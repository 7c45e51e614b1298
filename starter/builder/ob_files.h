// The starter folder's order-of-battle files "game data/OObs/obat%.3d.obf",
// built from the text tables in content/ob through the unit database
// editor's document, so the files have exactly the layout the editor writes.
#pragma once

#include <string>

#include "starter/builder/ob_sources.h"
#include "tools/unitdb/model/ob_document.h"

namespace starter {

// Fills record with the weapons, unit types and formation templates of one
// nation of a nation table. False with a message when the tables disagree.
bool BuildObRecord(const ObSources& sources, const ObNationSource& table, int nation, unitdb::OBRecord& record,
                   std::string& error);

// Writes the OB file of every nation of every table under outDir.
bool BuildObFiles(const std::string& contentDir, const std::string& outDir, std::string& error);

} // namespace starter
