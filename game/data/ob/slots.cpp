/*
 * Hands out, releases and walks the entries of the fixed unit and formation tables. Allocation
 * picks the first free entry and prepares it but leaves InUse for the caller to set. Many scans
 * stop at UnitCount, one past the highest unit in use, so RecountUnits has to run after a unit is
 * added beyond it. Removing a unit clears its map position, then frees cache slots nobody else
 * names, then passes on its command.
 */
#include "game/data/ob/slots.h"

#include <cstring>

#include "game/data/shell/display.h"
#include "game/data/combat/air_flags.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/records_tables.h"
#include "game/data/map/mapobjects.h"


bool IsUnitInUse(int n)
{
    return n >= 0 && n < kMaxUnits && gUnit[n].InUse != 0;
}

// Returns how many units the side has, or all units for a negative side, and resets UnitCount as
// it goes. The two differ when there are gaps: units 0, 3 and 7 give a total of 3 but a UnitCount
// of 8.
std::int16_t RecountUnits(std::int16_t side)
{
    int highest = -1;
    int count = 0;
    for (int i = 0; i < kMaxUnits; ++i) {
        if (!gUnit[i].InUse) continue;
        highest = i;
        if (side < 0 || gUnit[i].Side == side) ++count;
    }
    UnitCount = static_cast<std::int16_t>(highest + 1);
    return static_cast<std::int16_t>(count);
}

// The returned entry is zeroed and still not in use, so a second call before the caller sets InUse
// hands out the same one.
std::int16_t AllocateUnitSlot(std::int16_t side)
{
    if (RecountUnits(side) >= kMaxUnitsPerSide) return -1;
    for (int i = 0; i < kMaxUnits; ++i) {
        if (gUnit[i].InUse) continue;
        UnitRecord& u = gUnit[i];
        std::memset(&u, 0, sizeof u);
        // These fields hold indices, where 0 is a real entry, so the zero fill is not enough and
        // -1 marks no link.
        u.TypeSlot = u.Passenger = u.Carrier = u.Target = u.CrewLink = u.LeaderLink = -1;
        for (int k = 0; k < 4; ++k) u.WeaponSlotCopy[k] = -1;
        u.Side = static_cast<std::uint8_t>(side);
        return static_cast<std::int16_t>(i);
    }
    return -1;
}

// Frees a cache slot that no other in-use unit names any more.
static void FreeUnusedCacheSlots(std::int16_t n, const std::int16_t (&weapons)[4], std::int16_t typeSlot)
{
    int weaponUsers[4] = {0, 0, 0, 0};
    int typeUsers = 0;
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        // The departing unit is skipped, so only other units can keep a slot alive.
        if (i == n || !gUnit[i].InUse) continue;
        for (int k = 0; k < 4; ++k)
            if (gUnit[i].WeaponSlotCopy[k] == weapons[k]) ++weaponUsers[k];
        if (gUnit[i].TypeSlot == typeSlot) ++typeUsers;
    }
    for (int k = 0; k < 4; ++k)
        if (weaponUsers[k] == 0) FreeWeaponSlot(weapons[k]);
    if (typeUsers == 0) FreeUnitTypeSlot(typeSlot);
}

void RemoveUnit(std::int16_t n)
{
    if (!IsUnitInUse(n)) return;
    UnitRecord& u = gUnit[n];
    std::int16_t weapons[4];
    std::memcpy(weapons, u.WeaponSlotCopy, sizeof weapons);
    const std::int16_t typeSlot = u.TypeSlot;
    // Cleared before the steps below: DropUnitLeader looks for a new commander among units in use
    // and must not find this one.
    u.InUse = 0;
    u.DugIn = 0;

    MapObjectRecord& o = gLoc[n];
    // The old position is kept because RestackHex needs it after the record has been set to -1.
    const std::int16_t oldX = o.X, oldY = o.Y;
    o.X = o.Y = -1;
    o.StackIndex = o.StackCount = 0;
    gLoc[kWreckObject + n].X = gLoc[kWreckObject + n].Y = -1;
    // The units left behind must not keep counting the one that went.
    RestackHex(oldX, oldY);

    FreeUnusedCacheSlots(n, weapons, typeSlot);
    DropUnitLeader(n, false);
}

// Returns a free formation entry with its side and designation set, or -1 when the side is at its
// limit or the table is full. InUse is left to the caller.
std::int16_t AllocateFormation(std::int16_t side)
{
    int count = 0;
    for (const auto& f : gForm)
        if (f.InUse && f.Side == side) ++count;
    if (count >= kMaxFormationsPerSide) return -1;

    int slot = -1;
    for (int i = 0; i < kMaxFormations && slot < 0; ++i)
        if (!gForm[i].InUse) slot = i;
    if (slot < 0) return -1;
    FormationRecord& f = gForm[slot];
    f.CommandUnit = f.HigherHqUnit = -1;
    f.Side = side;

    bool used[kMaxFormations] = {};
    for (const auto& g : gForm)
        if (g.InUse && g.Side == side && g.Designation >= 0 && g.Designation < kMaxFormations) used[g.Designation] = true;
    f.Designation = 0;
    // Takes the lowest designation the side does not use: with 0, 1 and 3 taken, the new formation
    // gets 2.
    for (int d = 0; d < kMaxFormations; ++d) {
        if (!used[d]) {
            f.Designation = static_cast<std::int16_t>(d);
            break;
        }
    }
    return static_cast<std::int16_t>(slot);
}

void ClearFormation(std::int16_t n)
{
    if (n < 0 || n >= kMaxFormations) return;
    FormationRecord& f = gForm[n];
    f.InUse = 0;
    f.Name[0] = '\0';
    f.ObFormation = f.CommandLink = f.DeployMode = f.Designation = 0;
    f.CoreFormation = f.HoldOrders = f.RallyX = f.RallyY = f.Reserved40 = f.Level = 0;
    f.CommandUnit = f.HigherHqUnit = f.HqUnit = -1;
}

// First unit of the formation still able to take command, or -1.
static int FirstCommandCandidate(int formation)
{
    for (int u = 0; u < UnitCount && u < kMaxUnits; ++u)
        if (gUnit[u].InUse && gUnit[u].Formation == formation && gUnit[u].Status < StatusAbandoned) return u;
    return -1;
}

// Deactivates the leader of unit n and, in each formation of its side that n commanded, puts the
// first able unit in charge. Does nothing if the leader is not active.
void DropUnitLeader(std::int16_t n, bool announce)
{
    if (n < 0 || n >= kMaxUnits || !gLeader[n].Active) return;
    gLeader[n].Active = 0;
    gLeader[n].Rank = 0;
    for (int f = 0; f < kMaxFormations; ++f) {
        FormationRecord& form = gForm[f];
        if (!form.InUse || form.CommandUnit != n || form.Side != gUnit[n].Side) continue;
        // Stays -1 when the formation has no unit able to take over.
        form.CommandUnit = -1;
        const int u = FirstCommandCandidate(f);
        if (u < 0) continue;
        form.CommandUnit = form.HqUnit = static_cast<std::int16_t>(u);
        const UnitRecord& cmd = gUnit[u];
        if (cmd.Side != ControlMode && AirMissionRunning == 0 && announce && cmd.LeaderLink != -1 && cmd.AuxStatus == 0)
            CurrentDisplay().LeaderChange(cmd.LeaderLink, static_cast<std::int16_t>(f), static_cast<std::int16_t>(u), 2);
    }
}

std::int16_t FirstUnitOfSide(std::int16_t side)
{
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i)
        if (gUnit[i].InUse && gUnit[i].Side == side) return static_cast<std::int16_t>(i);
    return -1;
}

// The walk of NextUnit and NextUnitOfSide.
static std::int16_t WalkUnits(bool anySide, int side, int n, bool wrap)
{
    // The walk starts after n, so -1 begins at unit 0. With five units and wrap, a start at 3
    // tries 4, 0, 1 and 2.
    const int count = UnitCount < kMaxUnits ? UnitCount : kMaxUnits;
    auto accepts = [anySide, side](int i) { return gUnit[i].InUse && (anySide || gUnit[i].Side == side); };
    int i = n;
    // At most one lap; a start outside the table still ends.
    for (int steps = 0; steps <= count; ++steps) {
        ++i;
        if (i >= count) {
            if (!wrap) return -1;
            i = 0;
        }
        if (i == n) break;
        if (i >= 0 && accepts(i)) return static_cast<std::int16_t>(i);
    }
    // Reached only after a full lap: n itself is the answer if it qualifies, so a side's only unit
    // is its own successor. Without wrap the walk ends in -1 instead.
    return (n >= 0 && n < count && accepts(n)) ? static_cast<std::int16_t>(n) : -1;
}

std::int16_t NextUnitOfSide(std::int16_t side, std::int16_t n, bool wrap)
{
    return WalkUnits(false, side, n, wrap);
}

std::int16_t NextUnit(std::int16_t n, bool wrap)
{
    return WalkUnits(true, 0, n, wrap);
}

const char* FormationLetters(std::int16_t n)
{
    // One buffer serves all calls, so the text must be used or copied before the next call.
    static char letters[5];
    letters[0] = '\0';
    if (n < 0 || n >= kMaxFormations || !gForm[n].InUse) return letters;
    const int d = gForm[n].Designation;
    int k = 0;
    // Designation 0 gives A, 25 gives Z, 26 gives AA and 27 gives AB.
    if (d / 26 > 0) letters[k++] = static_cast<char>(d / 26 + 64);
    letters[k++] = static_cast<char>(d % 26 + 65);
    letters[k] = '\0';
    return letters;
}

static bool FormationOfSide(int f, int side)
{
    return gForm[f].InUse && gForm[f].Side == side;
}

// Wraps to the lowest formation when none lies above n: with 2, 5 and 9, a start at 9 gives 2. If
// the side has none, n comes back unchanged.
std::int16_t NextFormationOfSide(std::int16_t n, std::int16_t side)
{
    int lowest = -1;
    for (int f = 0; f < kMaxFormations; ++f) {
        if (!FormationOfSide(f, side)) continue;
        if (f > n) return static_cast<std::int16_t>(f);
        if (lowest < 0) lowest = f;
    }
    return lowest >= 0 ? static_cast<std::int16_t>(lowest) : n;
}

// The same walk downwards: with 2, 5 and 9, a start at 2 gives 9.
std::int16_t PreviousFormationOfSide(std::int16_t n, std::int16_t side)
{
    int highest = -1;
    for (int f = kMaxFormations - 1; f >= 0; --f) {
        if (!FormationOfSide(f, side)) continue;
        if (f < n) return static_cast<std::int16_t>(f);
        if (highest < 0) highest = f;
    }
    return highest >= 0 ? static_cast<std::int16_t>(highest) : n;
}

void ClearUnitTables()
{
    std::memset(gUnit, 0, sizeof gUnit);
    UnitCount = 0;
    // Filling with 0xFF makes signed fields -1, the value used for an object that is off the map.
    std::memset(gLoc, 0xFF, sizeof gLoc);
    std::memset(gLeader, 0, sizeof gLeader);
}

// Takes a side's crews and lost units off the map but leaves their records in use, marked as not
// yet arrived.
void RemoveCrewsAndLostUnits(std::int16_t side)
{
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse || u.Side != side) continue;
        // Crews go whatever their status; other units go only above StatusAbandoned, so one
        // exactly at that status stays.
        if (u.UnitClass != kCrewClass && u.Status <= StatusAbandoned) continue;
        RemoveMapObject(static_cast<std::int16_t>(i));
        gLoc[i].X = gLoc[i].Y = -1;
        u.NotYetArrived = 1;
        u.Passenger = u.Carrier = u.Target = -1;
        u.TargetX = u.TargetY = u.ReinforcementTurn = u.DugIn = u.Suppression = 0;
        // Only crews can get here with a lower status, and they are set back to ready.
        if (u.Status < StatusAbandoned) u.Status = StatusReady;
    }
}
