#include "game/rules/battle/leader_titles.h"

#include "game/core/files/leader_names.h"

#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

const char* LeaderRankTitle(std::int16_t leader)
{
    // A dead commander's link is negative and a damaged save may hold any nation
    // or rank: neither may index the title table.
    if (!IsUnitSlot(leader)) return "";
    const LeaderRecord& l = gLeader[leader];
    if (l.Nation >= kNameNations || l.Rank >= kRankTitleCount) return "";
    return gRankTitles[l.Nation][l.Rank];
}

const char* LeaderName(std::int16_t leader)
{
    if (!IsUnitSlot(leader)) return "";
    gLeader[leader].Name[sizeof gLeader[leader].Name - 1] = '\0';
    return gLeader[leader].Name;
}

const char* ContactText(int contact)
{
    static const char* const kTexts[3] = {"  Out of Contact", "  Radio Contact", "  In Contact"};
    return kTexts[contact < 0 ? 0 : contact > 2 ? 2 : contact];
}

const char* ForceMark(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return "s";
    const UnitRecord& u = gUnit[unit];
    if (u.CoreUnit != 0) return "";
    return u.AuxStatus != 0 ? "x" : "s";
}
