/*
 * Chooses the pictures of units and keeps the helper objects that stand on the map for them.
 * SeasonalIcon picks an icon number, SetUnitDisplayIcon turns it through IconPictureTable into the
 * pictures of the unit's own map object, and the two Place functions bring tags and mission
 * markers into line with the unit records. Helpers are moved only through PlaceMapObject and
 * RemoveMapObject, which also record the move. Set a unit's display icon before placing its
 * markers, because they copy the Side it writes to the map object.
 */
#include "game/data/map/unit_icons.h"

#include <algorithm>

#include "game/data/flow/turn_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/map/nation_flags.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"

namespace {

// Icon n keeps its hull in frame n mod 100 of bank 1 + 2 x (n / 100) and its
// turret in the same frame of the next bank; unit codes are stored one lower.
constexpr std::array<IconPictures, kIconCount> MakeIconPictureTable()
{
    std::array<IconPictures, kIconCount> t{};
    t[0] = {-1, -1};
    // Icon 150 has hull bank 1 + 2 x 1 = 3 and frame 50, giving hull 300 + 50 - 1 = 349 and turret
    // 449. Icon 0 is left out because it stands for no picture.
    for (int n = 1; n < kIconCount; ++n) {
        const int hullBank = 1 + 2 * (n / 100), frame = n % 100;
        t[std::size_t(n)] = {static_cast<std::int16_t>(hullBank * 100 + frame - 1),
                             static_cast<std::int16_t>((hullBank + 1) * 100 + frame - 1)};
    }
    return t;
}

constexpr std::uint8_t kWinter = 2, kDesert = 0, kSummer = 1, kJungleTheme = 3;
constexpr std::int16_t kNoSide = 5;  // the tags' and markers' fixed hex direction

// The unsigned comparison rejects negative numbers, and the second test keeps the index inside
// gUnit if UnitCount exceeds the table.
bool UnitInRange(std::int16_t unit) { return static_cast<std::uint16_t>(unit) < static_cast<std::uint16_t>(UnitCount) && unit < kMaxUnits; }

void ClearPictures(MapObjectRecord& o)
{
    o.HullPicture = o.TurretPicture = -1;
}

} // namespace

const std::array<IconPictures, kIconCount> IconPictureTable = MakeIconPictureTable();

std::int16_t SeasonalIcon(std::int16_t unit)
{
    // The unit number is not checked here; SetUnitDisplayIcon does so before it calls.
    const UnitRecord& u = gUnit[unit];
    const ScenarioRecord& s = ScenarioState;
    std::int16_t icon = u.Icon;
    // Winter in the jungle theme fits neither branch, so the unit keeps its ordinary icon. A
    // seasonal icon of 0 means the unit has none and also leaves the ordinary one.
    if (s.Season == kWinter && s.Theme != kJungleTheme) {
        if (u.WinterIcon != 0) icon = u.WinterIcon;
    } else if (s.Season == kDesert || (s.Theme == 0 && s.Season == kSummer)) {
        if (u.DesertIcon != 0) icon = u.DesertIcon;
    }
    if (icon == 0 && u.Icon != 0) icon = u.Icon;
    return icon;
}

void SetUnitDisplayIcon(std::int16_t side, std::int16_t unit)
{
    if (static_cast<std::uint16_t>(side) > 1 || !UnitInRange(unit)) return;
    const std::int16_t icon = SeasonalIcon(unit);
    MapObjectRecord& o = gLoc[unit];
    o.Side = side;
    // An icon number beyond the table (a damaged OB entry) shows nothing.
    const IconPictures p = icon >= 0 && icon < kIconCount ? IconPictureTable[std::size_t(icon)] : IconPictures{-1, -1};
    o.HullPicture = p.hull;
    o.TurretPicture = p.turret;
}

void PlaceUnitMarkers()
{
    const int units = std::clamp<int>(UnitCount, 0, kMaxUnits);
    for (int i = 0; i < units; ++i) {
        const auto tagSlot = static_cast<std::int16_t>(kNationTagObject + i);
        const UnitRecord& u = gUnit[i];
        const MapObjectRecord& o = gLoc[i];
        MapObjectRecord& tag = gLoc[tagSlot];
        // A carried unit shows no tag of its own, and the position test rejects the -1 that
        // RemoveMapObject writes.
        if (o.X > 0 && o.Y > 0 && u.NotYetArrived == 0 && u.InUse && u.Carrier < 0) {
            PlaceMapObject(tagSlot, o.X, o.Y);
            tag.Side = o.Side;
            // This holds until the unit next moves, when PlaceMapObject may copy the unit's own
            // Hidden and Side to the tag.
            tag.Hidden = InScenarioEditor ? 0 : 1;
            const bool sameNation = ScenarioState.Nation[0] == ScenarioState.Nation[1];
            // When both sides are the same nation, side 1 uses row 100 of the flag table, whose
            // marker 9700 + 105 = 9805 belongs to no other row.
            tag.HullPicture = NationFlagShape(sameNation && o.Side == 1 ? 100 : u.UnitNation, 2);
            tag.HullFacing = kNoSide;
            tag.TurretPicture = tag.TurretFacing = -1;
        } else {
            ClearPictures(tag);
            RemoveMapObject(tagSlot);
        }
    }
}

namespace {

std::int16_t MissionMarkerPicture(const UnitRecord& u)
{
    // Smoke is tested first, so it decides the picture whatever the unit's class.
    if (u.Target == kTargetFireSmoke) return 1803;
    if (u.UnitClass == kGliderClass || u.UnitClass == 60 || u.UnitClass == 61) return 1816;  // gliders and transports
    if (u.UnitClass == kLightAircraftClass) return 1817;                                            // light aircraft
    return 1800;
}

} // namespace

void PlaceAirMissionMarkers()
{
    const int units = std::clamp<int>(UnitCount, 0, kMaxUnits);
    for (int i = 0; i < units; ++i) {
        const auto slot = static_cast<std::int16_t>(kFireMissionObject + i);
        const UnitRecord& u = gUnit[i];
        const bool mission = u.Target == kTargetFireSmoke || u.Target == kTargetBombardHex || u.Target == kTargetClusterHex;
        // Units of the other side fail this test and have their markers removed, so a call after
        // CurrentSide changes replaces the previous side's markers.
        if (u.InUse && u.Side == CurrentSide && mission && u.UnitClass != kFortificationClass) {
            PlaceMapObject(slot, u.TargetX, u.TargetY);
            MapObjectRecord& m = gLoc[slot];
            m.Side = gLoc[i].Side;
            m.Hidden = 1;
            m.HullPicture = MissionMarkerPicture(u);
            m.HullFacing = kNoSide;
            m.TurretPicture = m.TurretFacing = -1;
        } else {
            RemoveMapObject(slot);
        }
    }
    if (CurrentSide == 0 || CurrentSide == 1)
        for (PriorityTargetRecord& p : gPri[CurrentSide]) p.Shown = 1;
}

void ClearMissionMarkers()
{
    // Runs over the whole marker range, not just up to UnitCount, so no marker is left behind if
    // the count has shrunk. It stops where the nationality tags begin.
    for (int slot = kFireMissionObject; slot < kNationTagObject; ++slot) RemoveMapObject(static_cast<std::int16_t>(slot));
    // Only the current side's priority targets are taken down; a call after CurrentSide has
    // changed leaves the other side's Shown at 1.
    if (CurrentSide == 0 || CurrentSide == 1)
        for (PriorityTargetRecord& p : gPri[CurrentSide]) p.Shown = 0;
}
