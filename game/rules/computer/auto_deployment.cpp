/*
 * Sets up one side on the map without the player. AutoDeploySide fixes a set-up line and a band of
 * rows, then PlaceFormations sends the formations through four passes, either to
 * PlaceSupportFormation or, with a drawn centre hex, to PlaceFormation. Loading, entrenching and
 * corrections to single units follow and rely on the positions found before. DeploymentBand and
 * HexUnitCount are shared by these steps and have to be reset before the first formation is
 * placed. Much of the outcome is random, so moving a draw changes the results after it.
 */
#include "game/rules/computer/auto_deployment.h"

#include "game/core/hex/angles.h"
#include "game/core/shell/state_resets.h"

#include "game/data/display/map_effects.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/map/unit_icons.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"

#include "game/rules/battle/entrenchment.h"
#include "game/rules/battle/formation_deploy.h"
#include "game/rules/combat/load_orders.h"
#include "game/rules/combat/reinforcements.h"
#include "game/rules/computer/deployment_common.h"
#include "game/rules/computer/deployment_followup.h"
#include "game/rules/computer/deployment_obstacles.h"
#include "game/rules/computer/formation_template.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/move_cost.h"
#include "game/rules/map/terrain_flags.h"

using namespace deploy;

// The rows between which a side's formation centres are kept. AutoDeploySide resets the entry
// first, so that a defender, for whom no band is drawn, gets the full height.
DeploymentBandRecord DeploymentBand[2] = {};

namespace {

// Written to DeployMode, so that a formation placed as support once goes the same way in a later
// pass.
constexpr std::int16_t kSupportMark = 9;
// Up to this many tries a bad hex is rejected; after that the scatter puts up with mines, poor
// ground or company.
constexpr int kScatterTries = 25;
// The most units of one formation that PlaceFormation scatters; the rest keep the positions they
// had.
constexpr int kScatterLimit = 10;
// A scatter whose candidates keep falling on the border ring gives up here.
constexpr int kScatterDrawLimit = 1000;

constexpr ClassGroup kFireSupportClasses{21, 16, 9, 30, 38, 184, 137, 245, 151, 236, 133, 130, 196};
constexpr ClassGroup kNeverSplitClasses{38, 0, 4, 193, 194, 254, 149, 176, 177, 144};
constexpr ClassGroup kDefenceMortars{5, 200, 201, 202, 255, 152};
// Asked before the random draw for armour in FrontClass, with kFrontClassesLast asked after it.
// Moving a class from one list to the other therefore changes whether it uses up a random number.
constexpr ClassGroup kFrontClasses{157, 2, 45, 235, 242, 249, 143, 147, 4, 176, 177, 144};
constexpr ClassGroup kFrontClassesLast{206, 207, 208, 209, 194, 254, 149, 63, 229, 243, 58, 11, 213, 193, 0, 212};
constexpr ClassGroup kNearClasses{6, 157, 2, 206, 212, 213, 207, 208};
constexpr ClassGroup kNearClassesMiddle{45, 235, 242, 249, 143, 147, 164, 144};
constexpr ClassGroup kNearClassesLast{0, 193, 4, 194, 254, 149, 176, 177, 63, 229, 243, 58, 11};
constexpr ClassGroup kCloseAttackers{5, 153, 38, 200, 201, 202, 255, 152, 11, 32, 108};
constexpr ClassGroup kDeepAttackers{19, 22, 30, 63, 229, 243, 57, 204, 128, 129};
constexpr ClassGroup kAntiTankClasses{6, 157, 158, 2, 244, 142, 146, 165};
constexpr ClassGroup kRiverMortars{5, 200, 201, 202, 255, 153};
constexpr ClassGroup kRowFollowers{152, 11, 32, 108, 48, 21, 16, 9, 137, 245, 151, 236, 184};
constexpr ClassGroup kRearZoneClasses{16, 30, 151, 236, 137, 245, 21, 9, 31, 130, 5, 38, 133, 196,
                                      200, 201, 202, 255, 152, 154, 252, 181, 184};
constexpr ClassGroup kFirmGroundClasses{21, 16, 30, 152, 9, 151, 236, 137, 245, 184, 38, 39, 133,
                                        200, 201, 202, 255, 5, 31, 130};
constexpr ClassGroup kDeploymentScoutClasses{11, 12, 29, 32, 45, 235, 242, 249, 58, 2, 63, 229, 243, 82, 88, 94, 228,
                                   234, 241, 248, 101, 108, 131, 132, 143, 147, 150, 164, 165, 168, 204,
                                   221, 222, 203, 206, 207, 212, 213};

constexpr std::uint32_t kBuildings = Terrain::StoneBuilding | Terrain::WoodBuilding;

// The mask keeps the class inside a table of 256 entries.
int Kind(int unitClass) { return UnitClassKind[unitClass & 0xFF]; }

// Keeps the two records in step: the map object holds a direction, the unit record the matching
// angle.
void Face(std::int16_t unit, std::int16_t direction)
{
    gLoc[unit].HullFacing = direction;
    gUnit[unit].HullFacing = DirectionAngle(direction);
}

bool FrontClass(int c, int g)
{
    if (g == KindInfantry) return true;
    if (c == 6 && R1(5) > 1) return true;
    if (kFrontClasses(c)) return true;
    if (g == KindArmoured && R1(2) == 1) return true;
    return kFrontClassesLast(c);
}

bool NearClass(int c, int g)
{
    if (kNearClasses(c)) return true;
    if (c == 209 && R1(3) > 1) return true;
    if (kNearClassesMiddle(c)) return true;
    if (g == KindArmoured && R1(2) == 1) return true;
    return kNearClassesLast(c);
}

// How far behind the line the formation's centre stands, by its HQ class.
int DepthByHqClass(int side, int c, int g, int n)
{
    // The result counts columns back from the line, so a larger number stands deeper. Storing the
    // first draw of a pair in its own statement fixes the order of the two calls, which C++ leaves
    // open within one expression.
    if (!Attacking(side)) {
        if (FrontClass(c, g) && n < 80 && !kDefenceMortars(c)) {
            if (NorthSouthRiver() || Beach()) {
                if (NearClass(c, g)) {
                    const int a = R(5);
                    return a + R1(5);
                }
                const int a = R(10);
                return a + R1(8);
            }
            const int a = R(15);
            return a + R(15);
        }
        const int a = R(30);
        return a + R(10) + 8;
    }
    // Among attackers infantry and close attackers stand nearest the line. Armour adds 4 to its
    // draws, carriers and the deep classes 12, and whatever is left 6.
    if (g == KindInfantry || g == KindInfantryWeapon || kCloseAttackers(c)) {
        const int a = R(4);
        return a + R(4);
    }
    if (g == KindCarrier || kDeepAttackers(c)) {
        const int a = R1(8);
        return a + R(8) + 12;
    }
    if (g == KindArmoured) {
        const int a = R(5);
        return a + R(5) + 4;
    }
    const int a = R1(8);
    return a + R(8) + 6;
}

int KeepBetween(int x, double low, double high)
{
    if (x > Part(high, W())) return Part(high, W());
    if (x < Part(low, W())) return Part(low, W());
    return x;
}

struct Centre {
    int x;
    int y;
    bool wide;  // the pass-3 row draw over the whole map
};

// Step 7c-7d: the centre column.
int CentreColumn(int side, int line, int pass, int n, int c, int g, int type)
{
    const int r = Rearward(side);
    int d = DepthByHqClass(side, c, g, n);
    // Infantry among the side's first 59 formations gets a fresh depth in place of the one drawn
    // above, unless its HQ is of the HQ class.
    if (g == KindInfantry && n < 60 && c != kHqClass) {
        const int a = R(6);
        d = a + R(6);
    }
    int x = line + r * d;
    if (kAntiTankClasses(c)) x = KeepBetween(x, 0.25, 0.75);
    else if (c == 8) x = KeepBetween(x, 0.15, 0.85);
    else if (c == 29) x = KeepBetween(x, 0.3, 0.7);
    if (type == TemplateCompany) x += r * (R(3) + 3);
    // The HQ class ignores the line and stands near its own edge. On 100 columns the start is
    // about column 94, less two draws, for home edge 1, and mirrored to about 6 for edge 0. A
    // result in the wrong half or off the map falls back to the outermost column.
    if (c == kHqClass) {
        const int a = R(Part(0.03, W()));
        const double back = 0.94 * W() - a - R(Part(0.04, W()));
        if (HomeEdge(side) == 1) {
            x = static_cast<int>(back);
            if (x > W() - 1 || x <= W() / 2) x = W() - 1;
        } else {
            x = W() - static_cast<int>(back);
            if (x < 1 || x >= W() / 2) x = 1;
        }
    }
    // Behind a wide river the later passes of an attack stand further back: 10 columns for the
    // classes named here, 3 for others. Platoons are left where they are.
    if (gWideRiver != 0 && Attacking(side) && pass > 0 && type != TemplatePlatoon)
        x += (c == 48 || g == KindInfantry || kRiverMortars(c)) ? 10 * r : 3 * r;
    return x;
}

// Step 7e: the centre row; row0 carries over from formation to formation.
Centre CentreRow(int side, int pass, int n, int c, int type, int& row0)
{
    const DeploymentBandRecord& band = DeploymentBand[side];
    Centre centre{0, 0, false};
    // A new row is drawn for larger formations, for class 8 and for platoons whose number divides
    // by 10. Other platoons gather around the last row drawn, so platoons 21 to 29 tend to stand
    // near number 20 if that one was placed in the same pass.
    if (type != TemplatePlatoon || n % 10 == 0 || c == 8) {
        row0 = R(band.High - band.Low) + band.Low;
        centre.y = row0;
        // In the last pass the first 23 formations may leave the band and use nearly the whole
        // height. The flag tells PlaceFormations not to clamp them back into it.
        if (!Beach() && n < 24 && pass == 3) {
            row0 = R(H() - 5) + 5;
            centre.y = row0;
            centre.wide = true;
        }
        return centre;
    }
    // These classes shift the shared row itself, so the platoons after them move along; the spread
    // below affects this formation alone.
    if (kRowFollowers(c) || (c == 6 && R1(3) > 1 && !Attacking(side))) row0 += Spread(8);
    centre.y = row0 + (Attacking(side) ? Spread(8) : Spread(15));
    return centre;
}

// Pass 0 takes infantry and its weapons, pass 1 armour. Passes 2 and 3 accept the same remaining
// kinds, so those are placed a second time, and in pass 3 CentreRow may give them a wide row.
// Classes 11 and 48 go with pass 0 whatever their kind.
bool PassTakes(int pass, int c, int g)
{
    if (pass == 0) return g == KindInfantry || g == KindInfantryWeapon || c == 11 || c == 48;
    if (pass == 1) return g == KindArmoured && c != 11;
    return g != KindArmoured && g != KindInfantry && g != KindInfantryWeapon;
}

// Steps 7a and 7b: true when the formation was handled as support or a split-off platoon.
bool PlacedAsSupport(std::int16_t f, int side, int c, int g, int type)
{
    const bool beachDefence = Beach() && Mission(side) == 3;
    FormationRecord& form = gForm[f];
    if (form.DeployMode == kSupportMark || kFireSupportClasses(c) || (c == 152 && R1(8) > 2)) {
        // In the defence of a beach nothing is placed here, yet the result is still true, so the
        // caller passes the formation over.
        if (!beachDefence) {
            PlaceSupportFormation(f, 0);
            form.DeployMode = kSupportMark;
        }
        return true;
    }
    // A platoon split off by chance gets no support mark, so a later pass that takes it draws
    // afresh.
    if (R(100) < 15 && g != KindGun && g != KindInfantry && !kNeverSplitClasses(c) && type == TemplatePlatoon) {
        if (!beachDefence) PlaceSupportFormation(f, 1);
        return true;
    }
    return false;
}

void PlaceFormations(int side, int line, int nation)
{
    int row0 = 20;
    for (int pass = 0; pass < 4; ++pass) {
        int n = 0;
        for (std::int16_t f = 0; f < kMaxFormations; ++f) {
            const FormationRecord& form = gForm[f];
            if (form.InUse == 0 || form.Side != side) continue;
            // Counted before the tests below, so a formation has the same number in each pass,
            // whether or not the pass takes it.
            ++n;
            const std::int16_t hq = form.HqUnit;
            if (!IsUnitSlot(hq) || gUnit[hq].NotYetArrived != 0) continue;
            const int c = gUnit[hq].UnitClass;
            const int g = Kind(c);
            if (!PassTakes(pass, c, g)) continue;
            const int type = FormationTemplateType(f);
            if (PlacedAsSupport(f, side, c, g, type)) continue;
            int x = CentreColumn(side, line, pass, n, c, g, type);
            Centre centre = CentreRow(side, pass, n, c, type, row0);
            int y = centre.y;
            // A defender whose HQ carries the mark may leave the line to garrison a victory hex.
            // Its hold order then lasts around 65 percent of the game: about 13 in a game of 20,
            // shifted by the difference of two draws.
            if (!Attacking(side) && gUnit[hq].PickListMark != 0 && R1(3) > 1) {
                const int v = R(kVictoryHexes);
                const auto& vh = ScenarioState.VictoryHexTable;
                // A victory hex never placed is no garrison site: the formation keeps its place in the line.
                if (VictoryHexPlaced(v)) {
                    y = vh.Y[v] + Spread(10);
                    x = vh.X[v] + Spread(6);
                    const int a = R(9);
                    gForm[f].HoldOrders = static_cast<std::uint8_t>(static_cast<int>(a - R(9) + 0.65 * GameLength()));
                }
            }
            const DeploymentBandRecord& band = DeploymentBand[side];
            // A victory hex row goes through this clamp too, which costs a defender little, as its
            // band covers nearly the full height.
            y = centre.wide ? Clamp(y, 5, H() - 5) : Clamp(y, band.Low, band.High);
            x = Clamp(x, 1, W() - 2);
            CurrentMapEffects().SetCursorHex(x, y);
            PlaceFormation(f, static_cast<std::int16_t>(HomeEdge(side)), static_cast<std::int16_t>(line),
                           static_cast<std::int16_t>(Mission(side)), static_cast<std::int16_t>(nation),
                           static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        }
    }
}

// Step 3: the row band of an attacking side.
void DrawBand(int side)
{
    DeploymentBandRecord band{1, static_cast<std::int16_t>(H() - 1)};
    // Cuts a band of 25 rows at a random height, shortened at the far edge: on 60 rows a Low of 10
    // gives 10 to 35, while a Low of 34 gives 34 to 59.
    auto narrow = [&band] {
        band.Low = static_cast<std::int16_t>(R(H() - 26) + 1);
        band.High = static_cast<std::int16_t>(std::min(band.Low + 25, H() - 1));
    };
    // Starts from the full height. Mission 0 may narrow it to 25 rows or to somewhat less than one
    // half of the map; mission 1 does so more rarely and keeps a larger share, 0.6 of the height
    // less two draws.
    if (Mission(side) == 0) {
        if (Beach() || R1(3) == 1) {
            narrow();
        } else if (R1(3) == 1) {
            if (R1(2) == 1) {
                band.Low = 2;
                const int a = R(8);
                band.High = static_cast<std::int16_t>(0.5 * H() - (a + R(8)));
            } else {
                const int a = R(8);
                band.Low = static_cast<std::int16_t>(a + R(8) + 0.5 * H());
                band.High = static_cast<std::int16_t>(H() - 2);
            }
        }
    } else if (Mission(side) == 1 && R1(4) == 1) {
        if (R1(3) == 1) {
            narrow();
        } else if (R1(2) == 1) {
            band.Low = 5;
            const int a = R(8);
            band.High = static_cast<std::int16_t>(0.6 * H() - (a + R(8)));
        } else {
            const int a = R(8);
            band.Low = static_cast<std::int16_t>(a + R(8) + 0.4 * H());
            band.High = static_cast<std::int16_t>(H() - 5);
        }
    }
    DeploymentBand[side] = band;
}

// OffMap is tested apart from Eligible, which FirstKindOf and PlaceFormation treat the same way.
bool HandledInRounds(const UnitRecord& u, int side)
{
    return Eligible(u, side) && u.Strength > 0 && u.OffMap == 0;
}

// Steps 9 and 10: water craft, transports and the forward outpost.
void LoadTransports(int side)
{
    // An attacker on a beach skips these rounds and goes straight to loading infantry. In the
    // rounds water craft, move type 4, are placed for either side, whereas passengers are assigned
    // for an attacker alone.
    if (!(Beach() && Attacking(side)))
        for (int round = 0; round < 3; ++round)
            for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
                if (!HandledInRounds(gUnit[u], side)) continue;
                if (UnitClassMoveType[gUnit[u].UnitClass] == 4)
                    PlaceWaterCraft(u);
                else if (Attacking(side))
                    AssignPassengersToTransport(u, static_cast<std::int16_t>(side));
            }
    if (Attacking(side)) {
        LoadInfantryIntoTransports(static_cast<std::int16_t>(side), true, false);
    } else {
        LoadInfantryIntoTransports(static_cast<std::int16_t>(side), false, true);
        PlaceForwardOutpost();
    }
}


int EntryTurn()
{
    const int a = R(9);
    // About the middle of the game, give or take two draws, and no later than 10 turns before its
    // end. In a game of 8 turns that limit is -2, so the floor of 2 decides.
    int t = static_cast<int>(a + 0.5 * GameLength() - R(6));
    if (t > GameLength() - 10) t = GameLength() - 10;
    return std::max(t, 2);
}

// Step 12, helicopters: they come in from the side's own edge later on.
void HoldBackHelicopters(int side)
{
    const int e = HomeEdge(side) == 0 ? 1 : W() - 2;
    const int m = H() / 2 + Spread(12);
    // One entry turn is shared by the whole side. An attack helicopter that moves it forward by 3
    // does so for the units after it in the table as well.
    int t = EntryTurn();
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (unit.InUse == 0 || unit.Side != side || unit.Status > StatusRouted) continue;
        // On a map of fewer than about 46 rows the spread reaches past the
        // edge: the entry row is kept on the map.
        const int yu = Clamp(m + Spread(12), 1, H() - 2);
        const auto ex = static_cast<std::uint8_t>(e), ey = static_cast<std::uint8_t>(yu);
        if (TransportHelicopterClasses(unit.UnitClass)) {
            PlaceMapObject(u, static_cast<std::int16_t>(e), static_cast<std::int16_t>(yu));
            // A helicopter with a passenger comes at the shared turn, an empty one at least 6
            // turns later.
            const int turn = unit.Passenger >= 0 ? t : t + R(9) + 6;
            SetReinforcementEntry(u, ex, ey, static_cast<std::uint8_t>(turn));
        } else if (AttackHelicopterClasses(unit.UnitClass) && (R(99) > 66 || !Attacking(side))) {
            PlaceMapObject(u, static_cast<std::int16_t>(e), static_cast<std::int16_t>(yu));
            if (gWideRiver == 1 || R(99) > 75) t = std::max(t - 3, 3);
            SetReinforcementEntry(u, ex, ey, static_cast<std::uint8_t>(t - 1));
        }
    }
}

// Step 12, mines: a unit that starts on a mined hex steps back off it.
void StepOffMinedHexes(int side)
{
    const int r = Rearward(side);
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (unit.InUse == 0 || unit.Side != side || unit.NotYetArrived != 0 || unit.Carrier >= 0 ||
            unit.IsAircraft != 0)
            continue;
        int x = gLoc[u].X;
        const int y = gLoc[u].Y;
        // Units off the map, or on a hex without mines, stay where they are.
        if (!IsOnMap(x, y) || gMine[HexIndex(x, y)] == 0) continue;
        // The stop column follows the map's width, not a fixed column 98.
        // A clear hex that holds two units already is passed over too, while
        // the steps last: the spread of the crowded hexes came before.
        const auto blocked = [&] { return gMine[HexIndex(x, y)] != 0 || !HexHasRoom(x, y); };
        const int from = x;
        // The test refers to x itself, so it looks at the new column after each step. Moving back
        // from a mined column 30 with 29 mined, 28 clear but full and 27 free, the unit ends on
        // 27.
        for (int step = 0; step < 50 && IsOnMap(x, y) && blocked(); ++step) {
            x += r;
            if (x < 2 || x > W() - 2) break;
        }
        // No clear hex with room was found, so the search starts again from the first column and
        // now accepts a crowded one. Being off the mines counts for more than stacking.
        if (!IsOnMap(x, y) || blocked()) {
            x = from;
            for (int step = 0; step < 50 && IsOnMap(x, y) && gMine[HexIndex(x, y)] != 0; ++step) {
                x += r;
                if (x < 2 || x > W() - 2) break;
            }
        }
        PlaceMapObject(u, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
}

} // namespace

// Gives code outside this file the depth draw of DepthByHqClass. It is random, so two calls with
// the same values can differ.
std::int16_t FormationDepth(std::int16_t side, std::int16_t hqClass, std::int16_t n)
{
    return static_cast<std::int16_t>(DepthByHqClass(side, hqClass & 0xFF, Kind(hqClass), n));
}

// The column that the depths are counted from. A defender gets the middle of the map. An attacker
// gets a quarter of the width from its own edge, or four tenths when a river runs north to south.
std::int16_t DeploymentLineColumn(std::int16_t side)
{
    int line = W() / 2;
    if (Attacking(side)) {
        const bool river = NorthSouthRiver();
        line = HomeEdge(side) == 0 ? Part(river ? 0.4 : 0.25, W()) : Part(river ? 0.6 : 0.75, W());
    }
    return static_cast<std::int16_t>(line);
}

// Runs the whole set-up for side 0 or 1. The order carries meaning: formations need the band, the
// line and fresh stack counts; transports need placed units; and the edge, water and line
// corrections come last because they move units that already stand.
void AutoDeploySide(std::int16_t side)
{
    // On fewer than three columns or rows the range 1 to W() - 2 used for clamping would be empty.
    if (side < 0 || side > 1 || W() < 3 || H() < 3) return;
    CurrentSide = side;
    // PlaceSupportFormation takes a hex with a count above 0 as occupied, so counts left from an
    // earlier set-up would block free hexes.
    RebuildHexStackCounts(side);
    DeploymentBand[side] = {1, static_cast<std::int16_t>(H() - 1)};
    const int nation = ScenarioState.Nation[side];
    LoadObFile(static_cast<std::int16_t>(nation));
    const int r = Rearward(side);
    int line = DeploymentLineColumn(side);
    if (Attacking(side)) DrawBand(side);
    // Steps the middle line back from the centre towards the own edge. A beach defender ends up
    // ahead of it: with r = 1 and a middle of 50 the line goes to 51, 52 and then 48.
    if (line == W() / 2) {
        line += r;
        if (!Attacking(side) && (gWideRiver != 0 || Beach())) line += r;
        if (!Attacking(side) && Beach()) line -= 4 * r;
    }
    if (Mission(side) == 3) LayDefenderObstacles();
    const std::int16_t facing = HomeEdge(side) == 0 ? 0 : 3;
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u)
        if (gUnit[u].InUse != 0 && gUnit[u].Side == side) Face(u, facing);
    PlaceFormations(side, line, nation);
    SpreadOverstackedUnits(side);
    LoadTransports(side);
    EntrenchAllUnits(side);
    // Repeated because LoadTransports has placed units of its own since the first spreading, and
    // the counts are then rebuilt from the result.
    SpreadOverstackedUnits(side);
    RebuildHexStackCounts(side);
    PlaceUnitMarkers();
    // With a loaded scenario neither entry turns nor mined starting hexes are touched. Holding
    // units back is left to the computer's sides, while stepping off mines applies to a human
    // player's side too.
    if (ScenarioState.ScenarioLoaded == 0) {
        if (ComputerPlaysSide(side)) {
            HoldBackHelicopters(side);
            HoldBackArmouredPlatoons(side);
            ResetReinforcementUnits();
        }
        StepOffMinedHexes(side);
    }
    // Has to follow the holding back, which puts helicopters on their entry hex and may mark them
    // as not yet arrived. Side is not tested: waiting units of both sides leave the map.
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u)
        if (gUnit[u].InUse != 0 && (gUnit[u].NotYetArrived != 0 || gUnit[u].OffMap != 0)) RemoveMapObject(u);
    if (Mission(side) != 0)
        for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u)
            if (gUnit[u].InUse != 0 && gUnit[u].Side == side && gUnit[u].NotYetArrived == 0)
                PullUnitFromMapEdge(u, static_cast<std::int8_t>(r));
    MoveUnitsOutOfWater(side);
    EnforceDeploymentLine(side, static_cast<std::int16_t>(r));
    // Entrenching runs again because the three steps before it can change where a unit stands.
    EntrenchAllUnits(side);
    PlaceDemolitionUnits(side);
}

namespace {

// Where a formation is placed from and how its units spread around it.
struct FormationScatter {
    int X, Y;            // the formation's hex
    bool attacking;
    // With home edge 0, at the low columns, the step is -1, so adding it moves a unit back towards
    // its own edge and away from the line.
    int r;               // the step towards the enemy: -1 from the west edge, 1 from the east
    int g;               // the kind of the formation's first unit
    std::int16_t homeEdge, lineX;
};

// The kind of the formation's first eligible unit, and whether any of its
// eligible units stands on the map.
int FirstKindOf(std::int16_t formation, int side, bool& anyOnMap)
{
    int g = KindInfantry;
    bool found = false;
    anyOnMap = false;
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (unit.Formation != formation || !Eligible(unit, side)) continue;
        if (!found) g = Kind(unit.UnitClass);
        found = true;
        if (unit.OffMap == 0) anyOnMap = true;
    }
    return g;
}

// A unit's draws of the hex around the formation's: vehicles keep off
// buildings, mud and impassable ground (armour off swamps too), everyone
// off mines and other units, all behind the set-up line, as long as the
// tries last.
void ScatterHex(const FormationScatter& s, const UnitRecord& unit, int kind, int placed, int& ux, int& uy)
{
    ux = s.X;
    uy = s.Y;
    // The spread grows with t, so the search widens after each rejected hex: an attacker draws
    // columns with Spread(2) at first and with Spread(12) after ten tries. The separate draw limit
    // ends the loop even if the hexes stay off the map.
    for (int t = 0, draws = 0; draws < kScatterDrawLimit; ++draws) {
        ux = s.X + (s.attacking ? Spread(t + 2) : Spread(t + 3));
        uy = s.Y + (s.attacking ? Spread(t + 3) : Spread(t + 5));
        // The first unit placed stands a little further back than the rest, unless it is of the HQ
        // class.
        if (placed == 0 && unit.UnitClass != kHqClass) ux += s.r * (R1(3) + 1);
        if (IsOnMap(ux, uy)) {
            const std::uint32_t fl = Flags(ux, uy);
            const bool bad = (fl & (kBuildings | Terrain::Mud | Terrain::Impassable)) != 0 ||
                             (s.g == KindArmoured && (fl & Terrain::Swamp) != 0);
            if (kind != KindInfantry && kind != KindInfantryWeapon && bad && t < kScatterTries) {
                ++t;
                continue;
            }
            if (gMine[HexIndex(ux, uy)] != 0 && t < kScatterTries) {
                ++t;
                continue;
            }
        }
        ux = Clamp(ux, 1, W() - 2);
        uy = Clamp(uy, 2, H() - 4);
        const std::int16_t there = FirstUnitAtHex(static_cast<std::int16_t>(ux), static_cast<std::int16_t>(uy));
        ++t;
        // A hex past the set-up line is drawn back column by column until it reaches the line or a
        // little behind it. The margin is drawn anew at each step.
        if (s.homeEdge == 0 && ux > s.lineX) {
            do --ux; while (ux > s.lineX - R(3));
        } else if (s.homeEdge != 0 && ux < s.lineX) {
            do ++ux; while (ux < s.lineX + R(3));
        }
        if (there > 0 && t < kScatterTries) continue;
        if (IsOffMap(static_cast<std::int16_t>(ux), static_cast<std::int16_t>(uy))) continue;
        break;
    }
}

// The unit faces the enemy; a defender's may turn a hex aside at random.
void FacePlacedUnit(std::int16_t u, int kind, std::int16_t facing, bool attacking)
{
    UnitRecord& unit = gUnit[u];
    Face(u, facing);
    // Defending armour keeps facing straight ahead, except for units of the fortification class.
    if (!attacking && R1(4) == 1 && (kind != KindArmoured || unit.UnitClass == kFortificationClass)) {
        // The turn goes to a neighbouring direction: 3 becomes 2 or 4, and 0 becomes 1 or 5.
        const std::int16_t turned = R1(2) == 1 ? (facing == 3 ? 2 : 1) : (facing == 3 ? 4 : 5);
        unit.HullFacing = DirectionAngle(turned);
    }
    if (kind != KindInfantry) gLoc[u].TurretFacing = facing;
}

}  // namespace

// Places one formation around (cx, cy). Attackers other than guns and infantry weapons, and now
// and then defending armour, go as a block to DeployFormationAtHex; the rest are scattered unit by
// unit. A mission of 0 or 1 counts as attacking.
void PlaceFormation(std::int16_t formation, std::int16_t homeEdge, std::int16_t lineX, std::int16_t mission,
                    std::int16_t nation, std::int16_t cx, std::int16_t cy)
{
    if (formation < 0 || formation >= kMaxFormations) return;
    LoadObFile(nation);
    FormationScatter s{Clamp(cx, 1, W() - 2), Clamp(cy, 1, H() - 2), mission <= 1, homeEdge == 0 ? -1 : 1, 0,
                       homeEdge, lineX};
    const std::int16_t hq = gForm[formation].HqUnit;
    const int side = gForm[formation].Side & 1;
    const std::int16_t facing = (IsUnitSlot(hq) && HomeEdge(gUnit[hq].Side) == 1) ? 3 : 0;
    bool anyOnMap = false;
    s.g = FirstKindOf(formation, side, anyOnMap);
    if ((s.attacking && s.g != KindGun && s.g != KindInfantryWeapon) ||
        (!s.attacking && s.g == KindArmoured && R(3) == 1)) {
        // Without a unit on the map the code falls through to the loop below, which then finds
        // nothing to place.
        if (anyOnMap) {
            DeployFormationAtHex(formation, static_cast<std::int16_t>(s.X), static_cast<std::int16_t>(s.Y));
            return;
        }
    }
    int placed = 0;
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (unit.Formation != formation || !Eligible(unit, side) || unit.OffMap != 0) continue;
        const int kind = Kind(unit.UnitClass);
        int ux = 0, uy = 0;
        ScatterHex(s, unit, kind, placed, ux, uy);
        if (IsOffMap(static_cast<std::int16_t>(ux), static_cast<std::int16_t>(uy))) continue;
        // Reaching an eleventh unit ends the formation, so its later units in the table are not
        // scattered either.
        if (placed == kScatterLimit) return;
        PlaceMapObject(u, static_cast<std::int16_t>(ux), static_cast<std::int16_t>(uy));
        // Keeps the count current, so that a support formation placed afterwards avoids this hex.
        ++HexUnitCount[HexIndex(ux, uy)];
        gLoc[u].Height = 0;
        FacePlacedUnit(u, kind, facing, s.attacking);
        ++placed;
    }
}

namespace {

struct ZoneBox {
    int x1, x2, y1, y2;  // columns x1..x2-1, rows y1..y2-1
};

void KeepColumns(ZoneBox& b)
{
    b.x1 = Clamp(b.x1, 1, W() - 2);
    b.x2 = Clamp(b.x2, 2, W() - 3);
}

// Zones 0 and 2 are the low and high rows on the side's own flank; zones 1 and 3 are strips at the
// high and low column edges. On 100 columns zone 1 starts as 93 to 98 and KeepColumns cuts the end
// to 97, which leaves columns 93 to 96.
ZoneBox Zone(int z, int e)
{
    ZoneBox b{0, 0, 0, 0};
    if (z == 0 || z == 2) {
        b.y1 = z == 0 ? 1 : H() - 10;
        b.y2 = z == 0 ? 10 : H() - 2;
        if (e == 0) {
            b.x1 = z == 0 ? std::max(1, Part(0.05, W())) : Part(0.05, W());
            b.x2 = Part(0.3, W());
        } else {
            b.x1 = Part(0.7, W());
            b.x2 = Part(0.94, W());
        }
    } else {
        b.x1 = z == 1 ? W() - 7 : 3;
        b.x2 = z == 1 ? W() - 2 : 9;
        b.y1 = 12;
        b.y2 = H() - 12;
    }
    KeepColumns(b);
    return b;
}

// On the flanks units face at a slant towards the middle rows. In the edge strips 3 * e gives 0 or
// 3, straight across the map.
std::int16_t ZoneFacing(int z, int e)
{
    if (z == 0) return e == 0 ? 1 : 2;
    if (z == 2) return e == 0 ? 5 : 4;
    return static_cast<std::int16_t>(3 * e);
}

// The price of a hex for one unit. 222 means refused: it lies above the 98 that
// PlaceSupportFormation starts from, so such a hex cannot win. Streams and buildings are refused
// to vehicles alone.
int SupportHexCost(int x, int y, std::int16_t unit, int hqClass)
{
    const std::uint32_t fl = Flags(x, y);
    if (fl & (Terrain::Water | Terrain::Impassable)) return 222;
    if (gUnit[unit].IsVehicle != 0 && (fl & (Terrain::Stream | Terrain::Water | kBuildings))) return 222;
    const int cost = HexMoveCost(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), unit, 0);
    // For the firm-ground classes a hex with a move cost below 2 is refused, although it would
    // otherwise be the cheapest.
    if (cost < 2 && kFirmGroundClasses(hqClass)) return 222;
    return cost;
}

} // namespace

// Puts a formation on the flank or by the edge, each unit on the cheapest free hex of a zone. Fire
// support comes here whole, and a platoon split off by chance comes with platoonFlag 1. In a
// landing, mission 0 on a beach, nothing is placed and the hold order stays as it was.
void PlaceSupportFormation(std::int16_t formation, std::int16_t platoonFlag)
{
    if (formation < 0 || formation >= kMaxFormations) return;
    FormationRecord& form = gForm[formation];
    const int s = form.Side & 1;
    const int e = HomeEdge(s);
    const std::int16_t hq = form.HqUnit;
    const int c = (IsUnitSlot(hq)) ? gUnit[hq].UnitClass : 0;
    if (Beach() && Mission(s) == 0) return;
    if (Attacking(s)) {
        form.HoldOrders = static_cast<std::uint8_t>(R(9));
    } else {
        const int a = R(6);
        // Defenders hold for about half the game: 16 plus a draw in a game of 30. Attackers get
        // just a short draw.
        form.HoldOrders = static_cast<std::uint8_t>(static_cast<int>(a + 0.5 * GameLength() + 1));
    }
    int z = (kRearZoneClasses(c) || (c == 22 && Attacking(s))) ? 1 : R(3);
    // Zone 1 lies at the high columns, so a side with home edge 0 uses the strip at the low ones
    // instead.
    if (z == 1 && e == 0) z = 3;
    if (platoonFlag == 1 && z == 1) z = 2;
    ZoneBox box = Zone(z, e);
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (unit.Formation != formation || !Eligible(unit, s) || unit.Strength == 0 || unit.OffMap != 0) continue;
        int best = 98, bx = 0, by = 0;
        for (int x = box.x1; x < box.x2; ++x)
            for (int y = box.y1; y < box.y2; ++y) {
                if (!IsOnMap(x, y)) continue;
                const int i = HexIndex(x, y);
                if (HexUnitCount[i] != 0 || gMine[i] != 0) continue;
                const int cost = SupportHexCost(x, y, u, c);
                // Among equally cheap hexes a later one rarely replaces the first, which varies
                // the position without scanning twice. The test of bx keeps a tie with the
                // starting 98 from counting as a find.
                if (cost < best || (cost == best && bx > 0 && R(300) < 2)) {
                    best = cost;
                    bx = x;
                    by = y;
                }
            }
        // No hex qualified, so the unit is left where it was.
        if (bx <= 0 || by <= 0) continue;
        bx = std::min(bx, W() - 1);
        by = std::min(by, H() - 1);
        PlaceMapObject(u, static_cast<std::int16_t>(bx), static_cast<std::int16_t>(by));
        ++HexUnitCount[HexIndex(bx, by)];
        Face(u, ZoneFacing(z, e));
        // Once the HQ stands, the zone shrinks around it along its long axis, and units later in
        // the table stay close: an HQ in column 20 leaves columns 17 to 22. Units before it in the
        // table chose from the full zone.
        if (u == hq) {
            if (z == 0 || z == 2) {
                box.x1 = bx - 3;
                box.x2 = bx + 3;
            } else {
                box.y1 = by - 3;
                box.y2 = by + 3;
            }
            KeepColumns(box);
        }
    }
    // Replaces the delay drawn above, so that attacking scouts do not wait.
    if (Attacking(s) && kDeploymentScoutClasses(c) && form.HoldOrders != 98) form.HoldOrders = 0;
}

// Aircraft may stand on any map hex. For the others mines, dragon's teeth and wire rule a hex out,
// and then the ground decides: units on foot are kept from streams and water, vehicles also from
// buildings and impassable ground.
bool IsHexSuitableForUnit(std::int16_t x, std::int16_t y, std::int16_t unit)
{
    if (!IsUnitSlot(unit) || IsOffMap(x, y) || !IsOnMap(x, y)) return false;
    const UnitRecord& u = gUnit[unit];
    if (u.IsAircraft != 0) return true;
    const int i = HexIndex(x, y);
    const std::uint32_t fl = Flags(x, y);
    // The three tables share the hex index, which is valid here because the map bounds were
    // checked first.
    const bool obstacle = gMine[i] != 0 || gDragon[i] != 0 || gWire[i] != 0;
    // A vehicle that can swim may take a stream or water hex, but just on mission 0; on other
    // missions it falls under the general vehicle rule below.
    if (u.IsVehicle != 0 && u.SwimSpeed > 0 && Mission(u.Side) == 0)
        return !obstacle && (fl & (kBuildings | Terrain::Impassable)) == 0;
    if (u.IsVehicle != 0)
        return !obstacle && (fl & (Terrain::Stream | Terrain::Water | kBuildings | Terrain::Impassable)) == 0;
    return !obstacle && (fl & (Terrain::Stream | Terrain::Water)) == 0;
}

namespace {
KRV_BATTLE_TABLE(DeploymentBand);
} // namespace
