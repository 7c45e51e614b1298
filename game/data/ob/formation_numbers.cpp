/*
 * Repairs the links between units, leaders and formations directly in the global tables.
 * RenumberFormations runs the steps in order: leaders, unique designations, higher headquarters,
 * and last the installed service that renumbers members, which therefore meets designations
 * already settled. SetFormationServices must come first if the optional services are to take part.
 */
#include "game/data/ob/formation_numbers.h"

#include <array>

#include "game/data/ob/slots.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

namespace {

FormationServices gServices;

constexpr int kDesignations = 400;

// The class kind is tested before ObserverClasses, so an infantry kind gives 0 even if the class
// also counts as an observer.
std::int16_t LeaderKind(std::uint8_t unitClass)
{
    const std::uint8_t kind = UnitClassKind[unitClass];
    if (kind == KindInfantry || kind == KindInfantryWeapon) return 0;
    if (kind == KindGun || ObserverClasses(unitClass)) return 1;
    return 2;
}

void GiveEveryUnitALeader()
{
    for (std::int16_t u = 0; u < kMaxUnits; ++u) {
        UnitRecord& r = gUnit[u];
        // A unit that already leads itself is skipped, so a second run creates no further leaders.
        if (!r.InUse || r.LeaderLink == u) continue;
        if (gServices.CreateLeader) gServices.CreateLeader(r.Side, LeaderKind(r.UnitClass), 3, u);
        r.LeaderLink = u;
        gLeader[u].Unit = u;
    }
}

void MakeDesignationsUnique()
{
    std::array<std::array<std::int16_t, kDesignations>, 2> owner{};
    for (auto& side : owner)
        side.fill(-1);
    // A designation or side outside the table claims nothing; such a
    // formation is given a free designation below.
    auto claimable = [](const FormationRecord& f) {
        return f.Side >= 0 && f.Side < 2 && f.Designation >= 0 && f.Designation < kDesignations;
    };
    // All valid claims are entered before anything is handed out, so a free designation cannot be
    // one a later formation rightly holds. If formations 3 and 7 of one side both have 12, 3 keeps
    // it and 7 gets the lowest unclaimed number.
    for (std::int16_t n = 0; n < kMaxFormations; ++n) {
        const FormationRecord& f = gForm[n];
        if (f.InUse && claimable(f) && owner[f.Side][f.Designation] < 0) owner[f.Side][f.Designation] = n;
    }
    for (std::int16_t n = 0; n < kMaxFormations; ++n) {
        FormationRecord& f = gForm[n];
        if (!f.InUse || f.Side < 0 || f.Side > 1) continue;
        if (claimable(f) && owner[f.Side][f.Designation] == n) continue;
        for (std::int16_t d = 0; d < kDesignations; ++d)
            if (owner[f.Side][d] < 0) {
                owner[f.Side][d] = n;
                f.Designation = d;
                break;
            }
    }
}

void MendHigherHeadquarters()
{
    for (FormationRecord& f : gForm) {
        if (!f.InUse) continue;
        const std::int16_t h = f.HigherHqUnit;
        // A number above the unit table is no unit at all.
        const bool valid = h >= 0 && h < kMaxUnits && gUnit[h].InUse && gUnit[h].Side == f.Side;
        // A headquarters unit that is in use but belongs to the other side is replaced too.
        if (!valid) f.HigherHqUnit = FirstUnitOfSide(f.Side);
    }
}

}  // namespace

void SetFormationServices(const FormationServices& services) { gServices = services; }

std::int16_t CountSideFormations(std::int16_t side)
{
    std::int16_t n = 0;
    for (const FormationRecord& f : gForm)
        if (f.InUse && f.Side == side) ++n;
    return n;
}

void RenumberFormations()
{
    RecountUnits(-1);
    GiveEveryUnitALeader();
    MakeDesignationsUnique();
    RecountUnits(-1);
    MendHigherHeadquarters();
    if (gServices.RenumberFormationMembers) gServices.RenumberFormationMembers();
}
