/*
 * Keeps the smoke, fire and blast damage of the map's hexes. ExplosionAtHex reads the weapon as a
 * blast, then either sets the hex alight or goes on to terrain damage, burning cover and falling
 * buildings; DamageTerrainAtHex drops bridges or leaves debris. Smoke and fire share the SmokeFire
 * value of a cell: up to 100 is smoke, a higher value is left alone as burning, and gSmoke holds
 * the matching picture. DecaySmokeAndFire thins the smoke and drifts it with the wind. Terrain
 * flags tie the steps together, so they must be read again after a step that can change them.
 */
#include "game/rules/combat/smoke_fire.h"

#include <algorithm>
#include <cstring>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/state_resets.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/terrain_code_names.h"

#include "game/rules/combat/destruction.h"
#include "game/rules/combat/fire.h"
#include "game/rules/map/terrain_flags.h"

std::uint8_t SmokeRedraw = 0;

namespace {

using namespace Terrain;

constexpr int kDebrisFirst = 6221;
constexpr std::int16_t kSmokePictures = 8000;
constexpr std::int16_t kCollapsePicture = 1500;

HexCell& Cell(int x, int y) { return gBlock[HexIndex(x, y)]; }
std::uint32_t Flags(int x, int y) { return static_cast<std::uint32_t>(Cell(x, y).TerrainFlags); }
void SetFlags(int x, int y, std::uint32_t f) { Cell(x, y).TerrainFlags = static_cast<std::int32_t>(f); }

// Byte copy of SmokeFire before a decay pass: drift into a hex must not
// count as smoke that hex had at the start of the half-turn.
std::uint8_t SmokeBefore[kHexes];

void Drift(std::int16_t x, std::int16_t y, std::int16_t direction, int amount)
{
    std::int16_t nx, ny;
    StepHex(WrapDirection(direction), 1, x, y, nx, ny);
    if (!IsOffMap(nx, ny))
        AddSmokeToHex(nx, ny, static_cast<std::int16_t>(amount));
}

// Gives the draw that damage must beat, so a higher result means less damage: strength 8 gives 60.
// Below 6 the formula would pass 80, but DamageTerrainAtHex turns those strengths away first.
int DamageThreshold(int strength)
{
    if (strength >= 48) return 1;
    if (strength >= 24) return 10;
    if (strength >= 12) return 20;
    return 80 - 10 * (strength - 6);  // 6: 80 ... 11: 30
}

// Pictures strictly between lo and hi move up by step.
void ShiftPictures(int x, int y, int lo, int hi, int step)
{
    for (std::int16_t* plane : {gRoad, gPaved}) {
        std::int16_t& p = plane[HexIndex(x, y)];
        if (p > lo && p < hi)
            p = static_cast<std::int16_t>(p + step);
    }
}

// What lies below a fallen bridge.
void GroundBelowBridge(int x, int y, bool iceCase)
{
    const std::uint32_t f = Flags(x, y);
    if (gTerId[HexIndex(x, y)] == TerrainCodes::Water)
        SetFlags(x, y, Water);
    else if (f & Stream)
        SetFlags(x, y, Stream);
    else if (f & Swamp)
        SetFlags(x, y, Swamp);
    else if (f & Water)
        SetFlags(x, y, Water);
    else if (iceCase && gTerId[HexIndex(x, y)] == TerrainCodes::ThickIce)
        SetFlags(x, y, 0);
}

void DropWoodBridge(int x, int y)
{
    std::uint32_t f = Flags(x, y) & ~static_cast<std::uint32_t>(WoodBridge);
    if (f & (Railway | Tramlines)) {
        ShiftPictures(x, y, 14287, 14291, 6);
        f &= (f & Railway) ? ~static_cast<std::uint32_t>(Railway) : ~static_cast<std::uint32_t>(Tramlines);
    } else {
        ShiftPictures(x, y, 6037, 6041, 6);
    }
    SetFlags(x, y, f);
    GroundBelowBridge(x, y, true);
}

void DropStoneBridge(int x, int y)
{
    std::uint32_t f = Flags(x, y) & ~static_cast<std::uint32_t>(StoneBridge);
    if (f & (Railway | Tramlines)) {
        ShiftPictures(x, y, 14339, 14343, 6);
        ShiftPictures(x, y, 14343, 14346, 8);
        f &= (f & Railway) ? ~static_cast<std::uint32_t>(Railway) : ~static_cast<std::uint32_t>(Tramlines);
    } else {
        ShiftPictures(x, y, 6089, 6093, 6);
        ShiftPictures(x, y, 6093, 6096, 8);
    }
    SetFlags(x, y, f);
    GroundBelowBridge(x, y, false);
}

std::int16_t FirstLiveUnitAt(int x, int y)
{
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u)
        if (gUnit[u].InUse != 0 && gUnit[u].Status < StatusDestroyed && gLoc[u].X == x && gLoc[u].Y == y)
            return u;
    return -1;
}

void BridgeFalls(std::int16_t x, std::int16_t y)
{
    const bool shown = InScenarioEditor == 0 && ScenarioState.Turn > 0;
    if (shown) {
        CurrentMapEffects().CentreMapOnHex(x, y, 1, -1);
        CurrentMapEffects().AnimateShot(x, y, x, y, 1, kCollapsePicture, -1);
    }
    // Wrecks already on the bridge go down with it but are not destroyed
    // again: a burnt-out ammunition carrier must not explode a second time.
    for (int guard = 0; guard < kMaxUnits; ++guard) {
        const std::int16_t u = FirstLiveUnitAt(x, y);
        if (u < 0)
            break;
        // Off the map first, so that the next FirstLiveUnitAt search, which starts from unit 0
        // again, moves on to another unit; the guard ends the loop if one should stay.
        RemoveMapObject(u);
        DestroyUnit(u, true, -1);
        if (shown) {
            CurrentMessages().ClearMessageBar();
            CurrentMessages().SetInk(kMessageInk);
            CurrentMessages().Print(14, 4, "%.15s Destroyed ****", gUnit[u].Name);
            CurrentMessages().Refresh();
            CurrentMessages().SetInk(kPlainInk);
            CombatMessageDelay();
        }
    }
    // The wrecks fall too: left standing they stayed on a hex with no bridge.
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        if (gUnit[u].InUse == 0) continue;
        if (gLoc[u].X == x && gLoc[u].Y == y) RemoveMapObject(u);
        const auto wreck = static_cast<std::int16_t>(kWreckObject + u);
        if (gLoc[wreck].X == x && gLoc[wreck].Y == y) RemoveMapObject(wreck);
    }
    if (shown)
        CombatMessageDelay();
}

// Rows are the kind and columns the stage that AddDebris works out. Columns 0 to 2 and 3 to 5 are
// two runs that repeated hits step through; row 4 is for wood buildings and row 5 for stone.
constexpr std::int16_t kDebrisPictures[6][6] = {
    {1408, 1409, 1410, 1411, 1412, 1413}, {1400, 1401, 1419, 1402, 1403, 1420},
    {1414, 1415, 1416, 1414, 1415, 1416}, {1404, 1405, 1417, 1406, 1407, 1418},
    {1448, 1449, 1451, 1448, 1450, 1452}, {1456, 1457, 1459, 1456, 1458, 1460},
};

// Finds the debris already in the hex, else the first free slot, else -1. A free slot ends the
// search, so the hex's own debris is found only while there is no gap before it.
int DebrisObjectAt(std::int16_t x, std::int16_t y)
{
    for (int n = kDebrisFirst; n < kMapObjects; ++n) {
        const MapObjectRecord& o = gLoc[n];
        if ((o.X == x && o.Y == y) || o.X < 0)
            return n;
    }
    return -1;
}

// Debris borrows fields of the map object: TurretFacing keeps the kind and Side the stage to show
// next time. A new object starts with both at -1. The kind is chosen once and then kept, while
// repeated hits move the stage on.
void AddDebris(std::int16_t x, std::int16_t y, std::int16_t strength)
{
    if (!IsInMapArrays(x, y) || (Flags(x, y) & (Water | Stream)))
        return;
    const int n = DebrisObjectAt(x, y);
    if (n < 0)
        return;
    MapObjectRecord& o = gLoc[n];
    if (o.X < 0) {
        o.Side = -1;
        o.TurretFacing = -1;
        PlaceMapObject(static_cast<std::int16_t>(n), x, y);
    }
    const std::uint32_t f = Flags(x, y);
    int kind = o.TurretFacing;
    if (kind < 0 || kind > 5) {
        if (strength < 9 || (f & (Trees | StoneBuilding | WoodBuilding))) {
            kind = Random(2) == 0 ? 0 : 2;
            if (f & StoneBuilding)
                kind = 5;
            else if (f & WoodBuilding)
                kind = 4;
        } else {
            kind = Random(2) == 0 ? 1 : 3;
        }
    }
    int stage = o.Side;
    // Stages run 0, 1, 2 or 3, 4, 5, and 2 and 5 are final. A new object starts at 0 and may jump
    // to 3; it then shows column 3 and stores 4, and the next hit shows 4 and stores 5. Strength
    // 99 goes straight to 5.
    if (stage > 5 || strength == 99)
        stage = 5;
    if (stage < 0)
        stage = 0;
    if (stage == 0 && Random(2) == 0)
        stage = 3;
    o.HullPicture = kDebrisPictures[kind][stage];
    o.HullFacing = 5;
    o.TurretPicture = -1;
    o.TurretFacing = static_cast<std::int16_t>(kind);
    o.Hidden = 0;
    SetFlags(x, y, f | Hole);
    o.Side = static_cast<std::int16_t>(stage == 2 || stage == 5 ? stage : stage + 1);
    if ((stage == 2 || stage == 5) && (kind == 5 || kind == 4) && Random(99) > 25)
        o.HullPicture = static_cast<std::int16_t>((kind == 5 ? 1460 : 1452) + Random(4));
}

void Ignite(std::int16_t x, std::int16_t y, std::int16_t frames)
{
    Cell(x, y).SmokeFire = kBurning;
    gSmoke[HexIndex(x, y)] = static_cast<std::int16_t>(kSmokePictures + 20 + Random(frames));
    SmokeRedraw = 1;
}

// A building with a ruin picture waiting in gPaved and nothing shown over it
// comes down into rubble.
bool CanCollapse(int x, int y)
{
    return gPaved[HexIndex(x, y)] >= 0 && gRoad[HexIndex(x, y)] == -1;
}

// The debris must be placed while the building bit is still set, because AddDebris picks the
// rubble kind from it. The flags are then read afresh, which keeps the Hole bit that AddDebris
// added.
void Collapse(std::int16_t x, std::int16_t y, std::int16_t smoke, std::int16_t debrisStrength, std::uint32_t bit)
{
    AddSmokeToHex(x, y, smoke);
    DamageTerrainAtHex(x, y, debrisStrength);
    // Showing the ruin in gRoad also makes CanCollapse false, so the same building cannot fall
    // twice.
    gRoad[HexIndex(x, y)] = gPaved[HexIndex(x, y)];
    CasualtiesInHex(x, y, 3);
    SetFlags(x, y, (Flags(x, y) & ~bit) | Rough);
    CurrentMapEffects().CentreMapOnHex(x, y, 1, -1);
    CurrentMapEffects().AnimateShot(x, y, x, y, 1, kCollapsePicture, -1);
}

bool IsAirBomb(const WeaponRecord& w)
{
    return w.WeaponClass == 11 && w.Warhead > 5 && w.Range < 2 && w.Kill[0] > 9;
}

}  // namespace

// Adds smoke up to a total of 100 and picks the picture for it. An amount of 0 just refreshes the
// picture, as DecaySmokeAndFire does after changing the value. A negative amount counts as 0, and
// a burning hex is left as it is.
void AddSmokeToHex(std::int16_t x, std::int16_t y, std::int16_t amount)
{
    if (x < 1 || x > LastInnerColumn() || y < 0 || y > MapHeight - 1 || !IsInMapArrays(x, y))
        return;
    HexCell& c = Cell(x, y);
    if (c.SmokeFire > 100)
        return;
    c.SmokeFire = static_cast<std::uint8_t>(std::min(c.SmokeFire + std::max<int>(amount, 0), 100));
    std::int16_t& picture = gSmoke[HexIndex(x, y)];
    // A large single amount decides the picture by itself; otherwise the total does. Adding 15 to
    // 20 gives 35, so a picture from 8005 up; a total below 15 stays stored but shows nothing.
    if (amount > 48)
        picture = static_cast<std::int16_t>(kSmokePictures + Random(5));
    else if (c.SmokeFire > 29)
        picture = static_cast<std::int16_t>(kSmokePictures + 5 + Random(10));
    else if (c.SmokeFire > 14)
        picture = static_cast<std::int16_t>(kSmokePictures + 15 + Random(5));
    else {
        picture = -1;
        return;
    }
    if (amount > 10)
        SmokeRedraw = 1;
}

void DecaySmokeAndFire()
{
    for (int i = 0; i < kHexes; ++i)
        SmokeBefore[i] = gBlock[i].SmokeFire;
    const std::int16_t wind = ScenarioState.Wind;
    for (std::int16_t x = 1; x <= LastInnerColumn() && x < kMapColumns; ++x)
        for (std::int16_t y = 0; y < MapHeight && y < kMapRows; ++y) {
            int s = SmokeBefore[HexIndex(x, y)];
            if (s > 0 && s <= 100) {
                if (ScenarioState.Turn > 2) {
                    Cell(x, y).SmokeFire = static_cast<std::uint8_t>(0.7 * s);
                    AddSmokeToHex(x, y, 0);
                }
                if (Random(100) > 25)
                    s = 0;
            }
            if (s <= 7)
                continue;
            // For smoke of 60 the shares are 6 along the wind, then 5 of the remaining 54, then 4
            // of 49, which leaves 45. A burning hex gives off 10, 5 and 5 but keeps its value,
            // since the check below writes back just to cells at 100 or less.
            const int a = std::min(s / 10, 10);
            Drift(x, y, wind, a);
            s -= a;
            const int b = std::min(s / 10, 5);
            Drift(x, y, static_cast<std::int16_t>(wind - 1), b);
            s -= b;
            const int c = std::min(s / 10, 5);
            Drift(x, y, static_cast<std::int16_t>(wind + 1), c);
            s -= c;
            if (Cell(x, y).SmokeFire <= 100) {
                Cell(x, y).SmokeFire = static_cast<std::uint8_t>(s);
                AddSmokeToHex(x, y, 0);
            }
        }
}

// Takes n random steps and pulls the end point back onto the map afterwards, so the walk may leave
// the map on the way and return. A start off the map is handed back unchanged.
void ScatterShot(std::int16_t n, std::int16_t x, std::int16_t y, std::int16_t& outX, std::int16_t& outY)
{
    outX = x;
    outY = y;
    if (IsOffMap(x, y))
        return;
    for (int i = 0; i < n; ++i)
        StepHex(Random(6), 1, outX, outY, outX, outY);
    if (outX < 0) outX = 1;
    if (outX >= MapWidth) outX = static_cast<std::int16_t>(MapWidth - 1);
    if (outY < 0) outY = 0;
    if (outY >= MapHeight) outY = static_cast<std::int16_t>(MapHeight - 1);
}

void DamageTerrainAtHex(std::int16_t x, std::int16_t y, std::int16_t strength)
{
    // Strength -1 places debris without a draw, for a building that SpreadFire is bringing down.
    if (strength == -1) {
        AddDebris(x, y, strength);
        return;
    }
    if (strength < 6 || IsOffMap(x, y) || !IsInMapArrays(x, y))
        return;
    if (InScenarioEditor == 0 && Random(100) <= DamageThreshold(strength))
        return;
    const std::uint32_t f = Flags(x, y);
    if ((f & WoodBridge) && Random(10) < 4) {
        DropWoodBridge(x, y);
        BridgeFalls(x, y);
        return;
    }
    if (strength > 7 && (f & StoneBridge) && Random(10) < 2) {
        DropStoneBridge(x, y);
        BridgeFalls(x, y);
        return;
    }
    AddDebris(x, y, strength);
}

namespace {

// Weapon classes of the blast: small explosions are shells of class 11;
// SAMs (class 12) burst in the air; infantry flame, blast and napalm set the
// hex alight instead of breaking it.
constexpr int kSmallExplosionClass = 11, kSmallExplosionWarhead = 30;
constexpr int kSamWeaponClass = 12;
constexpr std::int16_t kAmmoExplosionDamage = 50;
constexpr std::int16_t kBuildingFire = 36;

// The blast of a weapon or of one of the explosions, by class and warhead.
struct Blast {
    int cls = 0;
    int W = 0;
    bool airBomb = false;
};

// False for a weapon without a blast on the ground. The two explosions
// damage the terrain as they are read.
bool BlastOf(std::int16_t x, std::int16_t y, std::int16_t weapon, Blast& blast)
{
    if (weapon == kAmmoExplosion) {
        // Done here because the class set below is incendiary and sends ExplosionAtHex to
        // SetAlight, past its own terrain damage.
        DamageTerrainAtHex(x, y, kAmmoExplosionDamage);
        blast.cls = kBlastWeaponClass;
        blast.W = kBlastWarhead;
        return true;
    }
    if (weapon == kSmallExplosion) {
        DamageTerrainAtHex(x, y, kSmallExplosionWarhead);
        blast.cls = kSmallExplosionClass;
        blast.W = kSmallExplosionWarhead;
        return true;
    }
    if (weapon < 0 || weapon >= kWeaponSlots)
        return false;
    const WeaponRecord& w = WeaponCache[weapon];
    if (w.WeaponClass == kSamWeaponClass)
        return false;
    blast.cls = w.WeaponClass;
    blast.W = w.Warhead;
    blast.airBomb = IsAirBomb(w);
    return true;
}

bool Incendiary(int cls)
{
    return cls == kInfantryFlameWeaponClass || cls == kBlastWeaponClass || cls == kNapalmWeaponClass;
}

// Flame sets the hex burning, more likely with a larger warhead and in
// buildings or trees; else it smokes.
void SetAlight(std::int16_t x, std::int16_t y, int W)
{
    const std::uint32_t f = Flags(x, y);
    int h = W <= 12 ? 10 : W <= 40 ? 30 : 60;
    if (f & StoneBuilding) h += 5;
    if (f & WoodBuilding) h += 10;
    if (f & Trees) h += 10;
    if (Random(100) <= h) {
        Cell(x, y).SmokeFire = kBurning;
        gSmoke[HexIndex(x, y)] = static_cast<std::int16_t>(kSmokePictures + 20 + Random(10));
    } else {
        AddSmokeToHex(x, y, 15);
    }
    SmokeRedraw = 1;
}

// A building or the trees catch fire; b is the draw the warhead must beat.
bool IgnitesCover(std::int16_t x, std::int16_t y, std::uint32_t f, int W, int b)
{
    // The draws are separate, so a hex with both trees and a wood building has two chances. With b
    // at 150, warhead 30 lights trees about one time in five, and stone, drawing from 190, less
    // often.
    if (((f & StoneBuilding) && Random(static_cast<std::int16_t>(b + 40)) < W) ||
        ((f & Trees) && Random(static_cast<std::int16_t>(b)) < W) ||
        ((f & WoodBuilding) && Random(static_cast<std::int16_t>(b)) < W)) {
        Ignite(x, y, kBuildingFire);
        return true;
    }
    return false;
}

// A heavier warhead may bring the building down and spread fire.
void BreakBuilding(std::int16_t x, std::int16_t y, std::uint32_t f, int W)
{
    // Warhead 30 breaks stone about one time in five and wood one in three. Wood is tried after
    // stone fails, so one blast takes down a single kind.
    const bool stone = (f & StoneBuilding) && Random(150) < W;
    const bool wood = !stone && (f & WoodBuilding) && Random(90) < W;
    if (!stone && !wood)
        return;
    if (CanCollapse(x, y)) {
        if (stone)
            Collapse(x, y, 40, 99, StoneBuilding);
        else
            Collapse(x, y, 20, 99, WoodBuilding);
        CombatMessageDelay();
    }
    // The warhead goes on, not the weapon number: the explosions have no cache slot.
    SpreadFire(x, y, static_cast<std::int16_t>(W));
}

}  // namespace

void ExplosionAtHex(std::int16_t x, std::int16_t y, std::int16_t weapon, bool forceTerrain)
{
    // Season 2 and Theme 3 widen the draw that a warhead must exceed, so cover catches fire less
    // often: 150 becomes 280 with both.
    const int b = 150 + (ScenarioState.Season == 2 ? 100 : 0) + (ScenarioState.Theme == 3 ? 30 : 0);
    if (IsOffMap(x, y) || !IsInMapArrays(x, y) || ClusterRoundFlag != 0)
        return;
    Blast blast;
    if (!BlastOf(x, y, weapon, blast))
        return;
    if (Incendiary(blast.cls))
        return SetAlight(x, y, blast.W);
    if (forceTerrain || blast.airBomb)
        DamageTerrainAtHex(x, y, static_cast<std::int16_t>(blast.W));
    // Read after the terrain damage, which may have dropped a bridge or added a hole.
    const std::uint32_t f = Flags(x, y);
    if ((f & (SecondaryRoad | PavedRoad)) && weapon > 0)
        return;
    // Below 2 nothing more happens, from 2 to 4 cover may burn, and from 5 up a building that did
    // not catch fire may fall.
    if (blast.W < 2 || IgnitesCover(x, y, f, blast.W, b) || blast.W < 5)
        return;
    BreakBuilding(x, y, f, blast.W);
}

// Brings down buildings in the six neighbours, a warhead of 30 giving each about 30 chances in
// 100. Collapse does not call back here, so the damage stops at the first ring.
void SpreadFire(std::int16_t x, std::int16_t y, std::int16_t warhead)
{
    if (warhead < 5)
        return;
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx, ny;
        StepHex(d, 1, x, y, nx, ny);
        if (IsOffMap(nx, ny) || !IsInMapArrays(nx, ny))
            continue;
        if (Random(100) >= warhead)
            continue;
        const std::uint32_t f = Flags(nx, ny);
        if (!(f & (StoneBuilding | WoodBuilding)) || !CanCollapse(nx, ny))
            continue;
        Collapse(nx, ny, 40, -1, (f & StoneBuilding) ? StoneBuilding : WoodBuilding);
    }
}

void CasualtiesInHex(std::int16_t x, std::int16_t y, std::int16_t max)
{
    if (IsOffMap(x, y))
        return;
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        UnitRecord& r = gUnit[u];
        if (r.InUse == 0 || gLoc[u].X != x || gLoc[u].Y != y || UnitClassMoveType[r.UnitClass] != 0 ||
            r.Strength == 0)
            continue;
        // The cap of Strength - 1 leaves a unit at least one: strength 3 can lose 2 at most.
        // Strength 0 has to be skipped above, as the cap would then be -1.
        const int c = std::min<int>(Random(static_cast<std::int16_t>(max + 1)), r.Strength - 1);
        r.Strength = static_cast<std::uint8_t>(r.Strength - c);
        r.Damage = static_cast<std::uint16_t>(r.Damage + c);
        r.MenLost = static_cast<std::uint8_t>(std::min(r.MenLost + c, 255));
    }
}

namespace {
KRV_BATTLE_TABLE(SmokeRedraw);
} // namespace
