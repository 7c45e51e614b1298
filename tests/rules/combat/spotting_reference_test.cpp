// The spotting pass skips the strength and threshold of pairs beyond sight.
// Against a plain, step-by-step reading of the pass it must leave every
// table byte and every random draw the same, on random battles.
#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "game/core/numbers/random.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/units/undo_move.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/combat/reaction_fire.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/turn/mine_detection.h"
#include "game/rules/units/unit_status.h"

#include "tests/common/spotting_fixture.h"

namespace {

// Unit classes that can be seen through a stand-off attack: PlainPass overrides the measured range
// for these alone, and only while StandOffAttackFlag is set.
bool FixedWing(int c) { return c == 44 || c == 223 || c == 253 || c == 214 || c == 62 || c == 60 || c == 61; }

// A unit's hidden state lies in three gLoc entries: its own and those 4221 and 2221 further on.
// This clears all three, whereas the end of PlainPass writes only the first two, so a unit that
// hides again keeps its 2221 byte as it was.
void PlainReveal(std::int16_t u)
{
    gLoc[u].Hidden = 0;
    gLoc[4221 + u].Hidden = 0;
    gLoc[2221 + u].Hidden = 0;
}

// The strength is worked out for each pair asked about, even where the outcome is plain, because
// working it out can raise the observer's DigInBlocked mark. The range is measured only once the
// strength reaches the threshold, and 999 or more means not seen.
bool PlainSpots(std::int16_t o, std::int16_t t)
{
    return SpotStrength(o, t) >= SpotThreshold(o, t) && RangeToTarget(o, t, UnitSightRange(o)) < 999;
}

// Columns 0 to 159 count as on the map. The row is not looked at: a unit taken off stands at (-1,
// -1) and fails on its column alone.
bool PlainOnMap(std::int16_t n) { return gLoc[n].X >= 0 && gLoc[n].X < 160; }

// The pass read literally, step by step.
void PlainPass(std::int16_t u, std::int16_t kind, std::uint8_t routedSpot)
{
    // The checks come before the flag is raised, so a pass dropped inside another one returns
    // without lowering the outer pass's flag.
    if (DeploymentScreenOpenFlag || u < 0 || u >= UnitCount || gUnit[u].UnitClass == 134 || SpottingPassActive)
        return;
    // Stays up until the last line, so that a pass asked for by a reaction further down returns at
    // the check above.
    SpottingPassActive = 1;
    const int s = gUnit[u].Side;
    for (std::int16_t i = 0; i < UnitCount; ++i) {
        UnitRecord& iu = gUnit[i];
        // An observer that cannot look loses its entry in u's column whatever the kind, so an old
        // sighting does not outlive its boarding a carrier or leaving the map. Status 3 looks only
        // when routedSpot is set; 4 and above never does.
        if (!iu.InUse || iu.Status > 3 || iu.Carrier != -1 || (iu.Status == 3 && routedSpot == 0) ||
            !PlainOnMap(i)) {
            gLosList[i][u] = 0;
            continue;
        }
        // A unit without men is destroyed here and takes no further part as observer or target in
        // this step. Class 134 is exempt and goes on with a strength of 0. ShotsFired is set after
        // DestroyUnit, so 20 is the value that remains.
        if (iu.Strength == 0 && iu.UnitClass != 134) {
            DestroyUnit(i, true, -1);
            gUnit[i].ShotsFired = 20;
            gLosList[u][i] = 0;
            continue;
        }
        // Kinds 1 and 2 fill u's column: which enemies see the acting unit.
        if ((kind == 1 || kind == 2) && gUnit[i].Side != s) {
            std::uint8_t seen = 0;
            std::int16_t result = 0;
            if (SpotStrength(i, u) >= SpotThreshold(i, u)) {
                // The line is measured first and then overridden, so a stand-off attack counts as
                // seen at 50 even where RangeToTarget gave 999. The strength must still have
                // reached the threshold for this to matter.
                std::int16_t r = RangeToTarget(i, u, UnitSightRange(i));
                if (FixedWing(gUnit[u].UnitClass) && StandOffAttackFlag && gUnit[i].FireControl > 99)
                    r = 50;
                if (r < 999) {
                    // The unit is revealed before any reaction and whatever the draws below say:
                    // they decide only whether the observer fires, not whether it sees.
                    PlainReveal(u);
                    seen = 1;
                    if (LaunchRespottingPass) {
                        // The second draw is made only when the first does not exceed the range,
                        // so the number of draws depends on their values. At range 5 a draw of 3
                        // leads to the experience draw; at range 2 a draw of 50 ends the matter
                        // after one. The nearer the firer, the less often the observer reacts.
                        if (Random(100) > r) {
                        } else if (Random(100) > gUnit[i].Experience) {
                        } else {
                            result = ReactionFireAt(i, u);
                        }
                    } else {
                        result = ReactionFireAt(i, u);
                    }
                }
            }
            // Written after the reaction, so the pass has not yet updated this entry while
            // ReactionFireAt runs.
            gLosList[i][u] = seen;
            // Only after a move, and only when the observer's reaction returned more than 0, does
            // u's side get to answer observer i. Classes 44 and 223 get no such support.
            if (kind == 1 && result > 0 && gUnit[u].UnitClass != 44 && gUnit[u].UnitClass != 223) {
                for (std::int16_t j = 0; j < UnitCount; ++j) {
                    const UnitRecord& ju = gUnit[j];
                    // Stricter than the test for observers: Status must be 0 or 1, so routedSpot
                    // has no say here. Being carried, however, does not rule a unit out.
                    if (!ju.InUse || ju.Strength == 0 || ju.Side != s || ju.Status > 1 || !PlainOnMap(j))
                        continue;
                    if (PlainSpots(j, i)) {
                        PlainReveal(i);
                        gLosList[j][i] = 1;
                        // Every friend that spots i records it, but only those of u's formation or
                        // of class 46 may answer. The acting unit takes part in the spotting and
                        // is kept from firing by j != u.
                        if ((ju.Formation == gUnit[u].Formation || ju.UnitClass == 46) && j != u) {
                            // Smoke is the fallback: the friend is offered its fire first, and
                            // lays smoke only if that returned 0, it has smoke left and
                            // LastShotRange is above 5. LastShotRange is read after the call, so
                            // it holds whatever the reaction left there.
                            if (ReactionFireAt(j, i) == 0 && gUnit[j].SmokeAmmo > 0 && LastShotRange > 5)
                                LaySmokeScreen(j, i);
                        }
                    }
                }
            }
        }
        // Kinds 1 and 3 fill u's row: which enemies it sees. In a kind 1 pass this comes after the
        // reactions to i, so it judges the state they left and overwrites any entry the loop above
        // wrote for u itself.
        if ((kind == 1 || kind == 3) && gUnit[i].Side != s) {
            std::uint8_t seen = 0;
            if (PlainSpots(u, i)) {
                // The undo is lost only when the sighting tells the player something new, that is,
                // when the enemy was still hidden. An enemy already in view leaves UndoMove alone.
                if (gLoc[i].Hidden) {
                    gLoc[i].Hidden = 0;
                    gLoc[4221 + i].Hidden = 0;
                    UndoMove.Unit = -1;
                }
                // Outside the test above, because this byte can still be set when the unit's own
                // one is already 0.
                gLoc[2221 + i].Hidden = 0;
                seen = 1;
            }
            gLosList[u][i] = seen;
        }
        // Friends never count as seen, so old entries are wiped, but only in the column or row
        // that this kind updates. This includes u's entry for itself.
        if (gUnit[i].Side == s) {
            if (kind == 1 || kind == 2)
                gLosList[i][u] = 0;
            if (kind == 1 || kind == 3)
                gLosList[u][i] = 0;
        }
    }
    // The hidden state is settled from the finished column, not from the sightings as they came,
    // so an observer that lost its last men in a later reaction no longer keeps u in view. A kind
    // 3 pass leaves u's hidden state as it was.
    if (kind == 1 || kind == 2) {
        bool seen = false;
        for (std::int16_t i = 0; i < UnitCount; ++i) {
            const UnitRecord& iu = gUnit[i];
            if (gLosList[i][u] == 1 && iu.InUse && iu.Strength > 0 && iu.Side != s && PlainOnMap(i))
                seen = true;
        }
        gLoc[u].Hidden = seen ? 0 : 1;
        gLoc[4221 + u].Hidden = seen ? 0 : 1;
    }
    SpottingPassActive = 0;
}

// The tables a pass and the reactions it offers may change, with the combat
// state that one fire order leaves for the next.
struct CombatFlags {
    // The initialisers read the globals, so creating a CombatFlags is what takes the copy.
    std::int16_t firing = FiringUnit, ammoKind = SelectedAmmoKind, lastRange = LastShotRange;
    std::uint8_t fired = ShotFiredFlag, pushed = PushBackFlag, interrupted = MoveInterruptedFlag,
                 counted = AmmoCountedFlag, moved = gCombatMarks.UnitsMoved, sound = ShotSound;
    void Restore() const
    {
        FiringUnit = firing;
        SelectedAmmoKind = ammoKind;
        LastShotRange = lastRange;
        ShotFiredFlag = fired;
        PushBackFlag = pushed;
        MoveInterruptedFlag = interrupted;
        AmmoCountedFlag = counted;
        gCombatMarks.UnitsMoved = moved;
        ShotSound = sound;
    }
    // Compares every member by itself; a new field is covered here at once but must be added to
    // Restore by hand.
    bool operator==(const CombatFlags& o) const = default;
};

// Takes the table by reference so that sizeof gives the whole array and not a pointer. Fits only
// tables that may be copied byte by byte.
template <typename T> std::vector<std::uint8_t> Bytes(const T& table)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&table);
    return {p, p + sizeof table};
}
// The bytes must come from a table of the same type, since sizeof table bytes are read without a
// check on the vector's length.
template <typename T> void Put(T& table, const std::vector<std::uint8_t>& bytes)
{
    std::memcpy(&table, bytes.data(), sizeof table);
}

// As with CombatFlags, declaring one copies the current tables. gMineDetect is not among them, so
// the looking rounds save and compare it separately.
struct Snapshot {
    std::vector<std::uint8_t> units = Bytes(gUnit), objects = Bytes(gLoc), matrix = Bytes(gLosList),
                              cells = Bytes(gBlock), extra = Bytes(gExtraBlock);
    std::int16_t undo = UndoMove.Unit;
    CombatFlags flags;

    void Restore() const
    {
        Put(gUnit, units);
        Put(gLoc, objects);
        Put(gLosList, matrix);
        Put(gBlock, cells);
        Put(gExtraBlock, extra);
        UndoMove.Unit = undo;
        flags.Restore();
    }
    bool operator==(const Snapshot& o) const
    {
        return units == o.units && objects == o.objects && matrix == o.matrix && cells == o.cells &&
               extra == o.extra && undo == o.undo && flags == o.flags;
    }
};

constexpr int kRifle = 10;
constexpr int kGun = 11;

class SpottingReferenceTest : public SpottingTest {
protected:
    static void Weapons()
    {
        Weapon(kRifle, 1, 1, 60, 10).Penetration[AmmoHE] = 2;
        WeaponCache[kRifle].Kill[AmmoHE] = 3;
        WeaponRecord& gun = Weapon(kGun, 6, 5, 70, 25);
        gun.Penetration[AmmoHE] = 10;
        gun.Penetration[AmmoAP] = 60;
        gun.Kill[AmmoHE] = 8;
        gun.Kill[AmmoAP] = 20;
    }

    // The battle depends only on the generator's state, so adding or dropping a draw changes
    // everything drawn after it, and with it the counts the tests expect to exceed.
    static void RandomBattle(std::mt19937& rng, int units)
    {
        const int size = 60;
        ResetBattle(size, size);
        Weapons();
        gPref[PREF_SPOT0] = static_cast<std::int16_t>(60 + rng() % 120);
        gPref[PREF_SPOT1] = static_cast<std::int16_t>(60 + rng() % 120);
        gPref[PREF_HIDDEN_FIRE] = static_cast<std::int16_t>(rng() % 2);
        ScenarioState.Visibility = static_cast<std::uint8_t>(5 + rng() % 30);
        ScenarioState.Turn = static_cast<std::uint8_t>(rng() % 3);
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y) {
                HexCell& c = Cell(x, y);
                c.Level = static_cast<std::int16_t>(rng() % 4 == 0 ? rng() % 6 : 0);
                // Three of the six entries are 0, which leaves about half the cells open.
                const std::uint32_t flags[] = {0, 0, 0, Terrain::Trees, Terrain::Rough, Terrain::StoneBuilding};
                c.TerrainFlags = static_cast<std::int32_t>(flags[rng() % 6]);
                if (c.TerrainFlags & Terrain::Trees) {
                    c.TopLevel = 4;
                    c.FeatureValue = 3;
                }
                c.SmokeFire = static_cast<std::uint8_t>(rng() % 15 == 0 ? rng() % 100 : 0);
            }
        const int classes[] = {1, 1, 1, 13, 13, 45, 44, 53, 62, 134, 23, 8};
        for (int n = 0; n < units; ++n) {
            const int cls = classes[rng() % std::size(classes)];
            UnitRecord& u = Soldier(n, static_cast<int>(rng() % (size - 2)) + 1,
                                    static_cast<int>(rng() % (size - 2)) + 1, static_cast<int>(rng() % 2), cls);
            u.IsVehicle = cls == 13 || cls == 23 || cls == 44 || cls == 62;
            u.IsAircraft = cls == 44 || cls == 53 || cls == 62;
            u.Altitude = static_cast<std::int16_t>(u.IsAircraft ? rng() % 3 : 0);
            gLoc[n].Height = static_cast<std::int16_t>(u.IsAircraft ? rng() % 10 : 0);
            gLoc[n].TurretPicture = static_cast<std::int16_t>(cls == 13 ? 5 : -1);
            u.Experience = static_cast<std::uint8_t>(rng() % 120);
            u.Vision = static_cast<std::uint8_t>(rng() % 5 == 0 ? 40 + rng() % 10 : rng() % 15);
            // One unit in six gets 100, enough to pass the "above 99" test for stand-off attacks.
            u.FireControl = static_cast<std::uint8_t>(rng() % 6 == 0 ? 100 : rng() % 20);
            u.Stabiliser = static_cast<std::uint8_t>(rng() % 4);
            u.HullFacing = static_cast<std::int16_t>(rng() % 360);
            u.TurretFacing = static_cast<std::int16_t>(rng() % 360);
            u.MoveCount = static_cast<std::uint8_t>(rng() % 4 == 0 ? rng() % 14 : 0);
            u.DigInBlocked = static_cast<std::uint8_t>(rng() % 6 == 0 ? rng() % 12 : 0);
            u.MovesUsed = static_cast<std::uint8_t>(rng() % 10);
            u.FireMark = static_cast<std::uint8_t>(rng() % 4);
            u.ShotsFired = static_cast<std::uint8_t>(rng() % 3 == 0 ? rng() % 8 : 0);
            // About one unit in five draws a status from 0 to 5, which reaches routed units as
            // well as those past observing.
            u.Status = static_cast<std::uint8_t>(rng() % 5 == 0 ? rng() % 6 : 0);
            // One unit in 25 has no men, so passes meet the destruction branch.
            u.Strength = static_cast<std::uint8_t>(rng() % 25 == 0 ? 0 : 1 + rng() % 10);
            u.Size = static_cast<std::uint8_t>(rng() % 8);
            u.DugIn = static_cast<std::uint8_t>(rng() % 4 == 0);
            u.Landing = static_cast<std::uint8_t>(rng() % 12 == 0 ? 4 + rng() % 2 : 0);
            u.InUse = static_cast<std::uint8_t>(rng() % 30 != 0);
            if (rng() % 3 != 0) {  // most units can answer
                Arm(n, 0, rng() % 2 ? kRifle : kGun, 30, cls == 13 ? 10 : 0);
                u.OpFireRange = 40;
                u.RateOfFire = 6;
                u.Formation = static_cast<std::int16_t>(rng() % 4);
                u.SmokeAmmo = static_cast<std::uint8_t>(rng() % 3);
            }
            if (rng() % 30 == 0) {
                gLoc[n].X = -1;  // off the map
                gLoc[n].Y = -1;
            }
            // The carrier has a lower number than its passenger, so no unit carries itself and no
            // ring of carriers can form.
            if (n > 0 && rng() % 25 == 0)
                u.Carrier = static_cast<std::int16_t>(rng() % n);
            if (rng() % 2)
                Hide(n);
        }
        // About one entry in seven starts at 1 regardless of side or sight, so a pass that fails
        // to clear an old entry shows up as a difference.
        for (int a = 0; a < units; ++a)
            for (int b = 0; b < units; ++b)
                gLosList[a][b] = static_cast<std::uint8_t>(rng() % 7 == 0);
    }
};

TEST_F(SpottingReferenceTest, PassMatchesThePlainReadingOnRandomBattles)
{
    std::mt19937 rng(2024);
    int seenPairs = 0, orders = 0;
    for (int battle = 0; battle < 12; ++battle) {
        RandomBattle(rng, 150);
        // The passes of a battle build on one another: each starts from the tables the previous
        // one left.
        for (int pass = 0; pass < 25; ++pass) {
            const auto u = static_cast<std::int16_t>(rng() % 150);
            const auto kind = static_cast<std::int16_t>(1 + rng() % 3);
            const auto routed = static_cast<std::uint8_t>(rng() % 2);
            LaunchRespottingPass = static_cast<std::uint8_t>(rng() % 3 == 0);
            StandOffAttackFlag = static_cast<std::uint8_t>(rng() % 3 == 0);
            // A value other than -1, so that a cancelled undo can be told from an untouched one.
            UndoMove.Unit = 7;
            std::vector<std::uint32_t> script;
            for (int k = 0; k < 400; ++k)
                script.push_back(rng() % 100);

            // Taken after the flags and the undo are set, so both runs start from the same state.
            const Snapshot before;
            std::vector<std::int32_t> plainDraws, fastDraws;
            {
                // Each run has its own block and its own ScriptedRandom, so the second starts
                // again at the head of the same script. Requests gives the limits asked for, which
                // shows a draw added, dropped or moved.
                ScriptedRandom draws(script);
                PlainPass(u, kind, routed);
                plainDraws = draws.Requests();
            }
            const Snapshot plain;
            before.Restore();
            {
                ScriptedRandom draws(script);
                UpdateSpottingAndReactionFire(u, kind, routed);
                fastDraws = draws.Requests();
            }
            const Snapshot fast;
            // Counts units whose Target changed during the pass, as a sign that reactions gave
            // fire orders.
            for (int n = 0; n < 150; ++n)
                orders += reinterpret_cast<const UnitRecord*>(before.units.data())[n].Target != gUnit[n].Target;
            ASSERT_TRUE(plain == fast) << "battle " << battle << " pass " << pass << " unit " << u << " kind "
                                       << kind;
            ASSERT_EQ(plainDraws, fastDraws) << "battle " << battle << " pass " << pass;
            for (int i = 0; i < 150; ++i)
                seenPairs += gLosList[i][u] + gLosList[u][i];
        }
    }
    LaunchRespottingPass = 0;
    StandOffAttackFlag = 0;
    EXPECT_GT(seenPairs, 100);  // the battles hold real sightings, not only empty passes
    EXPECT_GT(orders, 10);      // and reactions that gave fire orders
}

// The end of the turn's looking round: every unit looks in turn, with mine
// and charge detection between the passes. Inside a round the passes share
// one reading of the unit records; the result must be that of plain passes.
struct RoundTally {
    // Summed over all battles, so that the tests can show the comparison met real events and did
    // not pass on idle rounds.
    int seenPairs = 0, destroyed = 0, found = 0, hiddenRaised = 0;
};

// Three turns' looking rounds against plain passes over the battle that
// RandomBattle left, with hidden minefields and charges added.
void ExpectRoundsMatchPlainPasses(std::mt19937& rng, int battle, int units, RoundTally& tally)
{
    // Entries 5221 to 5260 of gLoc, placed on columns and rows 1 to 58.
    for (int m = 5221; m < 5221 + 40; ++m) {  // minefields, hidden from the other side
        gLoc[m].X = static_cast<std::int16_t>(1 + rng() % 58);
        gLoc[m].Y = static_cast<std::int16_t>(1 + rng() % 58);
        gLoc[m].Side = static_cast<std::int16_t>(rng() % 2);
        gLoc[m].Hidden = 1;
    }
    for (int c = 0; c < units; ++c) {  // demolition charges hidden beside a unit of the other side
        if (gUnit[c].UnitClass != 134) continue;
        const int m = static_cast<int>(rng() % units);
        // Passes over a charge whose drawn unit is on its own side or off the map; that charge
        // stays where RandomBattle put it.
        if (gUnit[m].Side == gUnit[c].Side || gLoc[m].X < 1) continue;
        gLoc[c].X = gLoc[m].X;
        gLoc[c].Y = gLoc[m].Y;
        gLoc[c].Hidden = 1;
    }
    std::vector<std::uint32_t> script;
    for (int k = 0; k < 60000; ++k)
        script.push_back(rng() % 100);
    const Snapshot before;
    const std::vector<std::uint8_t> mines = Bytes(gMineDetect);
    std::vector<std::int32_t> plainDraws, roundDraws;
    {
        ScriptedRandom draws(script);
        for (int turn = 0; turn < 3; ++turn)
            for (std::int16_t u = 0; u < units; ++u) {
                // Tested when the unit's turn comes, so one destroyed earlier in the round no
                // longer looks. The second run must skip by the same test or the two would part.
                if (!gUnit[u].InUse || gUnit[u].Status >= StatusAbandoned) continue;
                PlainPass(u, kSpotOnly, 1);
                DetectMinesAndCharges(u);
            }
        plainDraws = draws.Requests();
    }
    const Snapshot plain;
    const std::vector<std::uint8_t> plainMines = Bytes(gMineDetect);
    before.Restore();
    Put(gMineDetect, mines);
    {
        ScriptedRandom draws(script);
        for (int turn = 0; turn < 3; ++turn) {  // three turns' rounds
            // Each turn opens and closes its own round. Mine and charge detection runs inside it,
            // so what that changes between passes must still reach the passes that follow.
            BeginLookingRound();
            for (std::int16_t u = 0; u < units; ++u) {
                if (!gUnit[u].InUse || gUnit[u].Status >= StatusAbandoned) continue;
                UpdateSpottingAndReactionFire(u, kSpotOnly, 1);
                DetectMinesAndCharges(u);
            }
            EndLookingRound();
        }
        roundDraws = draws.Requests();
    }
    const Snapshot round;
    ASSERT_TRUE(plain == round) << "battle " << battle;
    ASSERT_EQ(plainMines, Bytes(gMineDetect)) << "battle " << battle;
    ASSERT_EQ(plainDraws, roundDraws) << "battle " << battle;
    // Compares the state before the first turn with that after the third, so a unit counts once
    // however often it changed between.
    for (int a = 0; a < units; ++a) {
        const auto& was = reinterpret_cast<const UnitRecord*>(before.units.data())[a];
        const auto& wasAt = reinterpret_cast<const MapObjectRecord*>(before.objects.data())[a];
        tally.destroyed += was.Status < StatusAbandoned && gUnit[a].Status >= StatusAbandoned;
        tally.found += gUnit[a].UnitClass == 134 && wasAt.Hidden && !gLoc[a].Hidden;
        // Hidden at the end with a higher mark than at the start.
        tally.hiddenRaised += gLoc[a].Hidden && gUnit[a].DigInBlocked > was.DigInBlocked;
        for (int b = 0; b < units; ++b)
            tally.seenPairs += gLosList[a][b];
    }
}

// Including units emptied of men, destroyed by a pass, after which the
// records are read again.
TEST_F(SpottingReferenceTest, ALookingRoundMatchesPlainPassesOnRandomBattles)
{
    std::mt19937 rng(77);
    RoundTally tally;
    for (int battle = 0; battle < 6; ++battle) {
        RandomBattle(rng, 150);
        ExpectRoundsMatchPlainPasses(rng, battle, 150, tally);
    }
    EXPECT_GT(tally.seenPairs, 100);  // real sightings
    EXPECT_GT(tally.destroyed, 0);    // passes that destroyed a unit and read the records again
    EXPECT_GT(tally.found, 0);        // and charges found between the passes
}

// Battles where no pass destroys a unit, in poor light, many units out of
// every enemy's sight: the passes clear their rows and raise the far pairs'
// marks in a sweep of their own before the pairs in sight are worked out.
TEST_F(SpottingReferenceTest, ALookingRoundWithoutLossesMatchesPlainPasses)
{
    std::mt19937 rng(5150);
    RoundTally tally;
    for (int battle = 0; battle < 6; ++battle) {
        // From 100 units in the first battle to 400 in the sixth.
        const int units = 100 + battle * 60;
        RandomBattle(rng, units);
        ScenarioState.Visibility = static_cast<std::uint8_t>(2 + rng() % 5);
        for (int n = 0; n < units; ++n) {
            UnitRecord& u = gUnit[n];
            // With no unit at 0 the destruction branch is not entered; the test checks this below
            // by expecting no losses.
            u.Strength = std::max<std::uint8_t>(u.Strength, 1);
            // Replaces the 40 to 49 that RandomBattle gives some units, which would let them see
            // far despite the poor light.
            u.Vision = static_cast<std::uint8_t>(rng() % 7);
        }
        ExpectRoundsMatchPlainPasses(rng, battle, units, tally);
    }
    EXPECT_GT(tally.seenPairs, 100);
    EXPECT_EQ(tally.destroyed, 0);
    EXPECT_GT(tally.hiddenRaised, 10);  // hidden units far off had their movement marks raised
}

} // namespace
