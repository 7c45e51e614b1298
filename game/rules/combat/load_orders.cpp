/*
 * Puts soldiers on foot aboard transports, by formation or for a whole side, and reports orders in
 * the message bar. The automatic loaders scan all units, filter out those that must walk, and
 * offer each remaining soldier to suitable transports in list order until one accepts. Loading a
 * side goes through its formations first and then takes whoever is still on foot, without regard
 * to formation. FindCarrierAtHex works apart from this and pairs passengers only with carriers in
 * the same hex. Unit positions and states come from the shared global tables.
 */
#include "game/rules/combat/load_orders.h"

#include <cstdarg>
#include <cstdio>

#include "game/data/display/frames.h"
#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/distances.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/transport.h"
#include "game/rules/map/path_search.h"

namespace {

constexpr ClassGroup kAttackAircraft{44, 223, 253, 50, 62, 214, 215};
constexpr ClassGroup kSpecialists{55, 63, 229, 243, 45, 235, 242, 249, 164, 147, 143};
constexpr std::uint8_t kFixedAuxiliary = 2;

bool Arrived(const UnitRecord& u) { return u.NotYetArrived == 0; }

// Units already aboard a carrier fail this test, so a soldier loaded in one pass is not picked up
// again by the next.
bool Loose(const UnitRecord& u, std::int16_t side)
{
    return u.InUse != 0 && u.Side == side && u.Carrier == -1 && Arrived(u);
}

bool MountUpPassenger(const UnitRecord& u, std::int16_t side, std::int16_t formation)
{
    return Loose(u, side) && u.IsVehicle == 0 && u.Status < StatusRetreating && u.IsAircraft == 0 &&
           u.ReinforcementTurn == 0 && u.Formation == formation;
}

bool MountUpCarrier(const UnitRecord& u, std::int16_t side, std::int16_t formation)
{
    return Loose(u, side) && u.Formation == formation && u.IsVehicle != 0 && u.Status < StatusRetreating &&
           !FixedWingClasses(u.UnitClass);
}

bool AutoPassenger(const UnitRecord& u, std::int16_t side)
{
    return Loose(u, side) && u.IsVehicle == 0 && u.Status < StatusAbandoned && u.IsAircraft == 0 &&
           u.ReinforcementTurn == 0 && u.AuxStatus != kFixedAuxiliary;
}

// Besides the class and status tests, air-only loading demands an air transport. On a beach or
// wide-river map a transport must fly, float or have a swim speed, or its passengers could not get
// across.
bool AutoTransport(const UnitRecord& u, std::int16_t side, bool airOnly)
{
    if (!Loose(u, side) || u.IsVehicle == 0 || u.Status >= StatusAbandoned || kAttackAircraft(u.UnitClass) ||
        u.AuxStatus == kFixedAuxiliary || !(TransportClasses(u.UnitClass) || MotorcycleClasses(u.UnitClass)))
        return false;
    if (airOnly && !AirTransportClasses(u.UnitClass))
        return false;
    if ((gBeach != 0 || gWideRiver != 0) && !AirOrWaterTransportClasses(u.UnitClass) && u.SwimSpeed == 0)
        return false;
    return true;
}

// Which soldiers stay on foot: specialists when asked, and in a beach battle
// the HQ and the guns (and, outside a formation's own loading, the support
// weapons too); elsewhere the units the pick lists marked to walk.
bool Skipped(const UnitRecord& u, bool skipSpecialists, bool formationLoad)
{
    const int kind = UnitClassKind[u.UnitClass];
    if (skipSpecialists && (kSpecialists(u.UnitClass) || kind == 3 || kind == 5))
        return true;
    // A beach battle decides by class alone; the pick-list mark is not looked at.
    if (gBeach != 0)
        return u.UnitClass == kHqClass || kind == 3 || (!formationLoad && kind == 5);
    return u.PickListMark == 1;
}

// Loads the soldier onto the nearest listed transport that accepts it.
void LoadNearest(std::int16_t u, std::int16_t side, bool airOnly, std::int16_t formation)
{
    static PathNode list[kTransportListSize];
    std::int16_t count = 0;
    // The scan stops once the list is nearly full, in order of unit number, so on a crowded map
    // later transports are not considered even if nearer.
    for (std::int16_t t = 0; t < UnitCount && t < kMaxUnits && count < kTransportListSize - 1; ++t) {
        const UnitRecord& r = gUnit[t];
        if (!AutoTransport(r, side, airOnly) || (formation >= 0 && r.Formation != formation))
            continue;
        const std::int16_t d = static_cast<std::int16_t>(UnitDistance(u, t));
        // The path-search list is borrowed here: X holds the transport's unit number instead of a
        // column, and the distance serves as the cost.
        count = InsertPathNode(t, 0, 0, count, d, list);
    }
    // A negative result means refusal, and the next transport is tried. If all refuse, the soldier
    // stays on foot without any message.
    for (std::int16_t i = 0; i < count; ++i)
        if (CanLoadOnto(list[i].X, u) >= 0)
            return;
}

void LoadLooseSoldiers(std::int16_t side, bool skipSpecialists, bool airOnly, std::int16_t formation)
{
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        const UnitRecord& r = gUnit[u];
        if (!AutoPassenger(r, side) || (formation >= 0 && r.Formation != formation) ||
            Skipped(r, skipSpecialists, formation >= 0))
            continue;
        LoadNearest(u, side, airOnly, formation);
    }
}

}  // namespace

void ShowOrderMessage(std::int16_t unit, const char* format, ...)
{
    char text[501];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    CurrentMessages().ClearMessageBar();
    // The finished text is printed through "%s", so a percent sign in it is not taken as a format.
    // Text beyond 500 characters is cut off by vsnprintf.
    CurrentMessages().Print(16, 12, "%s", text);
    CurrentFrames().Present();
    CombatMessageDelay();
    CurrentMessages().ClearMessageBar();
    CurrentMapEffects().DrawUnitPanel(unit);
}

// Tries every fitting passenger of the formation, not just the first, and returns the last carrier
// that accepted one, or -1. A negative x or y means no fixed hex: each passenger then looks in its
// own.
std::int16_t FindCarrierAtHex(std::int16_t side, std::int16_t formation, std::int16_t x, std::int16_t y)
{
    std::int16_t result = -1;
    for (std::int16_t p = 0; p < UnitCount && p < kMaxUnits; ++p) {
        if (!MountUpPassenger(gUnit[p], side, formation))
            continue;
        const std::int16_t px = x < 0 || y < 0 ? gLoc[p].X : x;
        const std::int16_t py = x < 0 || y < 0 ? gLoc[p].Y : y;
        if (gLoc[p].X != px || gLoc[p].Y != py)
            continue;
        for (std::int16_t t = 0; t < UnitCount && t < kMaxUnits; ++t) {
            const UnitRecord& c = gUnit[t];
            if (!MountUpCarrier(c, side, formation) || gLoc[t].X != px || gLoc[t].Y != py)
                continue;
            const int kind = UnitClassKind[c.UnitClass];
            // A helicopter takes men only when landed, at height 0; other carriers qualify by kind
            // or as motorcycles.
            const bool takes = TransportHelicopterClasses(c.UnitClass)
                                   ? gLoc[t].Height == 0
                                   : kind == 1 || kind == 2 || kind == 6 || MotorcycleClasses(c.UnitClass);
            if (takes && CanLoadOnto(t, p) >= 0) {
                result = t;
                CurrentMapEffects().FollowHex(px, py);
                // Leaves only the carrier loop, so the next passenger is still served.
                break;
            }
        }
    }
    return result;
}

void LoadFormationIntoTransports(std::int16_t side, std::int16_t formation, bool skipSpecialists)
{
    LoadLooseSoldiers(side, skipSpecialists, false, formation);
}

void LoadAllFormationsIntoTransports(std::int16_t side, bool skipSpecialists)
{
    // The side is checked before it indexes Mission. A mission value above 1 skips loading by
    // formation.
    if (side < 0 || side > 1 || ScenarioState.Mission[side] > 1)
        return;
    for (std::int16_t f = 0; f < kMaxFormations; ++f)
        if (gForm[f].InUse != 0 && gForm[f].Side == side)
            LoadFormationIntoTransports(side, f, skipSpecialists);
}

void LoadInfantryIntoTransports(std::int16_t side, bool skipSpecialists, bool airOnly)
{
    // Formations go first so that soldiers get their own transports before the general pass hands
    // out what is left. airOnly limits only that second pass.
    LoadAllFormationsIntoTransports(side, skipSpecialists);
    LoadLooseSoldiers(side, skipSpecialists, airOnly, -1);
}
