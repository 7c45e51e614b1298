/*
 * Supports the choice of rally hexes: it checks a hex, shows it with one reserved map object,
 * steps back through a side's formations and copies a hex to many of them. The stepping relies on
 * OnMapUnitOf to tell whether a formation counts as on the map, while the two Apply functions
 * write straight into gForm and return how many formations they set.
 */
#include "game/rules/battle/rally_points.h"

#include <algorithm>

#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"

bool RallyHexInside(int x, int y)
{
    // The array test comes before the casts to 16 bits, which would turn an x of 65541 into 5.
    return IsInMapArrays(x, y) && IsInsideMapBorder(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void SetRallyHexMarker(std::int16_t unit, std::int16_t x, std::int16_t y)
{
    MapObjectRecord& m = gLoc[kRallyMarkerObject];
    m.Side = unit >= 0 && unit < kMaxUnits ? gUnit[unit].Side : 0;
    m.Hidden = 1;
    m.HullPicture = kRallyMarkerPicture;
    m.TurretPicture = -1;
    m.HullFacing = 0;
    m.TurretFacing = 0;
    PlaceMapObject(kRallyMarkerObject, x, y);
    if (x < 1 || y < 1) RemoveMapObject(kRallyMarkerObject);
}

namespace {

bool OutOfPlay(std::int16_t u) { return u < 0 || u >= kMaxUnits || gUnit[u].InUse == 0 || gUnit[u].NotYetArrived != 0; }

bool HasArrivedOnMap(std::int16_t u)
{
    // Reads the tables without a range check, so the unit number must already be known to be
    // valid.
    return gUnit[u].ReinforcementTurn == 0 && !IsOffMap(gLoc[u].X, gLoc[u].Y);
}

// The unit by which formation f of side s counts as on the map; -1 when it does not.
std::int16_t OnMapUnitOf(int f, int s)
{
    const FormationRecord& r = gForm[f];
    if (r.InUse == 0 || r.Side != s) return -1;
    const std::int16_t hq = r.HqUnit;
    // An HQ out of play rules out the whole formation, even with other members on the map. An HQ
    // that is merely off the map lets the lowest-numbered member that has arrived stand in.
    if (OutOfPlay(hq)) return -1;
    if (!IsOffMap(gLoc[hq].X, gLoc[hq].Y)) return hq;
    for (std::int16_t u = 0; u < kMaxUnits; ++u)
        if (gUnit[u].Formation == f && gUnit[u].Side == s && !OutOfPlay(u) && HasArrivedOnMap(u)) return u;
    return -1;
}

} // namespace

std::int16_t PreviousFormationHqUnit(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return FirstUnitOfSide(0);
    // A formation number from a file may be anything: the walks below stay inside the table.
    const int f = std::clamp<int>(gUnit[unit].Formation, -1, kMaxFormations);
    const int s = gLoc[unit].Side;
    // The unit's own formation is not tested in either walk. A formation number of -5 was clamped
    // to -1, so this walk is empty and the next covers the whole table; one past the end makes
    // this walk cover it all.
    for (int g = f - 1; g >= 0; --g) {
        const std::int16_t u = OnMapUnitOf(g, s);
        if (u >= 0) return u;
    }
    for (int g = kMaxFormations - 1; g > f; --g)
        if (OnMapUnitOf(g, s) >= 0) return gForm[g].HqUnit;
    return FirstUnitOfSide(static_cast<std::int16_t>(s));
}

int ApplyRallyHexToForce(int side, std::uint8_t x, std::uint8_t y)
{
    int count = 0;
    for (FormationRecord& f : gForm) {
        if (f.InUse == 0 || f.Side != side) continue;
        f.RallyX = x;
        f.RallyY = y;
        ++count;
    }
    return count;
}

int ApplyRallyHexToCompany(std::int16_t formation, std::uint8_t x, std::uint8_t y)
{
    if (formation < 0 || formation >= kMaxFormations) return 0;
    const FormationRecord& self = gForm[formation];
    const std::int16_t commander = self.Level > 0 ? self.HqUnit : self.HigherHqUnit;
    int count = 0;
    auto set = [&](int n) {
        gForm[n].RallyX = x;
        gForm[n].RallyY = y;
        ++count;
    };
    set(formation);
    if (self.Level == 0 && commander >= 0 && commander < kMaxUnits) {
        const int company = gUnit[commander].Formation;
        if (company >= 0 && company < kMaxFormations && company != formation) set(company);
    }
    // Without a commander the work ends here, or the loop would match formations that merely share
    // the same negative link.
    if (commander < 0) return count;
    for (int n = 0; n < kMaxFormations; ++n) {
        const FormationRecord& f = gForm[n];
        if (n == formation || f.InUse == 0 || f.Side != self.Side || f.HigherHqUnit != commander) continue;
        // The company was set above and must not be counted twice. Platoon 5 of company 4, with
        // sister platoons 6 and 7, sets 5, 4, 6 and 7 and returns 4.
        if (self.Level == 0 && commander < kMaxUnits && n == gUnit[commander].Formation) continue;
        set(n);
    }
    return count;
}
