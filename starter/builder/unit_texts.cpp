/*
 * Writes a description page for each named unit of each nation in the order-of-battle sources.
 * BuildUnitTexts builds a fresh record per nation, UnitText composes the plain text from it, and
 * PageText turns that into the page that is stored. The first failure ends the run and leaves the
 * pages already written in place.
 */
#include "starter/builder/unit_texts.h"

#include <cstdio>

#include "starter/builder/ob_files.h"
#include "starter/builder/ob_sources.h"
#include "starter/builder/text_pages_builder.h"
#include "starter/builder/text_source.h"

namespace starter {

namespace {

std::string Years(int from, int to)
{
    // Years count from 1900, so 85 reads 1985 and 103 reads 2003.
    return "In service from " + std::to_string(1900 + from) + " to " + std::to_string(1900 + to) + ".";
}

std::string UnitText(const unitdb::OBRecord& record, const unitdb::OBUnit& u)
{
    std::string plain = u.name + "\n\n" + Years(u.firstYear, u.lastYear) + "\n\n";
    std::string arms;
    for (std::size_t slot = 0; slot < u.weapons.size(); ++slot) {
        const int w = u.weapons[slot];
        // Weapon index 0 or below means an empty slot; an index past the table or an unnamed
        // weapon is left out as well.
        if (w <= 0 || static_cast<std::size_t>(w) >= record.weapons.size() || record.weapons[w].name.empty()) continue;
        arms += (arms.empty() ? "" : ", ") + record.weapons[static_cast<std::size_t>(w)].name;
    }
    plain += arms.empty() ? "It carries no weapons of its own.\n\n" : "Armament: " + arms + ".\n\n";
    plain += "Crew of " + std::to_string(u.crew) + ", speed " + std::to_string(u.speed) + ".\n";
    // The comment belongs to the whole record, so it is repeated on every page of that nation.
    if (!record.comment.empty()) plain += "\n" + record.comment + "\n";
    return PageText(plain);
}

} // namespace

bool BuildUnitTexts(const std::string& contentDir, const std::string& outDir, std::string& error)
{
    ObSources sources;
    if (!ReadObSources(contentDir + "/ob", sources, error)) return false;
    for (const ObNationSource& table : sources.nations) {
        for (const int nation : table.nations) {
            unitdb::OBRecord record;
            if (!BuildObRecord(sources, table, nation, record, error)) return false;
            // Entry 0 is passed over, and the file name keeps the entry's own index: nation 12,
            // entry 5 gives et012005.txt.
            for (std::size_t e = 1; e < record.units.size(); ++e) {
                const unitdb::OBUnit& u = record.units[e];
                if (u.name.empty()) continue;
                char name[64];
                std::snprintf(name, sizeof name, "/game data/text/et%.3d%.3d.txt", nation, static_cast<int>(e));
                if (!WriteGameFile(outDir + name, UnitText(record, u), error)) return false;
            }
        }
    }
    return true;
}

} // namespace starter
