/*
 * Works out how long a called fire mission takes to arrive, and in one side's phase flies the air
 * strikes and fires the artillery missions that are due. The mission lives in the unit record:
 * Target names its kind, TargetX and TargetY its hex, and a Target of -1 means none.
 * FireMissionResponseTime only returns a countdown and stores nothing. BombardmentPhase treats an
 * ArtilleryDelay under 6 as due, and FireMission turns what is left of it into lost volleys. Both
 * kinds of mission set the delay to 0 when they start.
 */
#include "game/rules/combat/bombardment.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/preference_index.h"

#include "game/data/battle/priority_targets.h"
#include "game/data/combat/air_flags.h"
#include "game/data/display/frames.h"
#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/phase_screens.h"
#include "game/data/display/sounds.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/air_support.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/indirect_fire.h"

namespace {

// These spotters get the short base time of 8 and escape the extra point when adjusting. Priority
// hexes use a different set, ObserverHqOrLightAircraftClasses.
constexpr ClassGroup kMissionObservers{63, 229, 243, 57, 204, 55};

// Flat times that ignore experience and distance. Year 30 gives 10 to an observer and 14 to
// others, while from 35 to 70 both get 6.
std::int16_t PriorityTime(int Y, bool observer)
{
    if (Y < 25) return observer ? 12 : 20;
    if (Y < 35) return observer ? 10 : 14;
    if (Y <= 70) return 6;
    if (Y <= 80) return observer ? 5 : 6;
    if (Y <= 90) return observer ? 4 : 5;
    return observer ? 3 : 4;
}

std::int16_t AdjustTime(const UnitRecord& A, const UnitRecord& S, int Y)
{
    int t = 8;
    // Staying on the hex the battery already has plotted is what makes an adjustment quick. In
    // year 50 an on-map battery with an ordinary spotter gets 1 + 1 - 1 = 1, against 8 for a new
    // hex.
    if (S.TargetX == A.TargetX && S.TargetY == A.TargetY) t = Y < 25 ? 4 : (Y < 35 ? 2 : 1);
    if (!kMissionObservers(S.UnitClass)) t += 1;
    // The t > 1 guard keeps the result from falling to 0.
    if (!A.OffMap && t > 1) t -= 1;
    return static_cast<std::int16_t>(t);
}

// The second command rating of the commander of the spotter's formation.
int CommanderRating(const UnitRecord& S)
{
    if (S.Formation < 0 || S.Formation >= kMaxFormations) return 0;
    const int leader = gForm[S.Formation].CommandUnit;
    // A formation whose commander died names a negative leader: his rating counts as 0.
    if (leader < 0 || leader >= kMaxUnits) return 0;
    return gLeader[leader].Command[1];
}

int BaseTime(std::int16_t a, std::int16_t s)
{
    const UnitRecord& A = gUnit[a];
    const bool hq = A.Formation >= 0 && A.Formation < kMaxFormations && gForm[A.Formation].HqUnit == s;
    // Tested before the observer classes, so an observer that spots for itself, or is the
    // formation's HQ, gets 10 and not 8.
    if (s == a || hq) return 10;
    if (kMissionObservers(gUnit[s].UnitClass)) return 8;
    if (FirstUnitOfSide(gUnit[s].Side) == s) return 10;
    return 12;
}

bool AbleToFire(const UnitRecord& U, int kind)
{
    // Smoke has its own counter, so the weapon slots are not looked at.
    if (U.Target == kTargetFireSmoke) return U.SmokeAmmo > 0;
    for (int k = 0; k < 4; ++k) {
        const int w = U.WeaponSlot[k];
        if (U.Ammo[k][kind] > 0 && w >= 0 && w < kWeaponSlots && WeaponCache[w].WeaponClass != 1) return true;
    }
    return false;
}

void Cancel(UnitRecord& U)
{
    U.Target = -1;
    U.ShotsAtTarget = 0;
}

void Sound(int n)
{
    CurrentSounds().PlaySound(n);
    RecordEvent(13, n);
}

void Announce(std::int16_t u)
{
    const UnitRecord& U = gUnit[u];
    CurrentMessages().ClearMessageBar();
    CurrentMessages().Print(4, 4, "%.15s bombardment >>>>>>", U.Name);
    CurrentMessages().Refresh();
    if (MortarClasses(U.UnitClass)) {
        Sound(21);
        WaitMs(250);
        Sound(21);
        Sound(71);
    } else if (RocketClasses(U.UnitClass)) {
        Sound(U.UnitClass == 43 && U.UnitNation == 38 ? 232 : 25);
    } else {
        Sound(71);
    }
    WaitMs(500);
}

void FlyAirStrike(std::int16_t u)
{
    UnitRecord& U = gUnit[u];
    // Zeroed before the flight. AirMissionRunning is raised only around the run itself, and a
    // class that matches no branch flies nothing.
    U.ArtilleryDelay = 0;
    AirMissionRunning = 1;
    const int c = U.UnitClass;
    if (FastJetClasses(c)) AirAttack(u);
    else if (IsLevelBomberClass(c)) FlyBombRun(u);
    else if (c == 215) AirStrikeRun(u);
    AirMissionRunning = 0;
}

void ShowQueuedImpacts(bool smoke)
{
    CurrentMapEffects().StopAnimations();
    // Count is checked against the array size too, so a count beyond the queue cannot read past
    // its end.
    for (int n = 0; n < ImpactQueue.Count && n < kImpactQueueSize; ++n) {
        const QueuedImpact& q = ImpactQueue.Entry[n];
        CurrentMapEffects().AnimateImpact(q.X, q.Y, q.Picture, q.Bursts, q.Spread, false);
    }
    if (ImpactQueue.Count > 0) CurrentSounds().PlayExplosionSound();
    else if (smoke) Sound(2);
    CurrentMapEffects().RunAnimations();
    if (ImpactQueue.Count > 0 || smoke) CurrentMapEffects().ScrollViewToCursor();
    WaitMs(1000);
}

void FireMission(std::int16_t u)
{
    UnitRecord& U = gUnit[u];
    const bool smoke = U.Target == kTargetFireSmoke;
    const std::int16_t v = VolleysPerTurn(u);
    // Each point of delay left costs a volley, but one volley remains whenever v is at least 1.
    // With v = 4, a delay of 2 skips two and fires two, and a delay of 5 skips three and fires
    // one.
    const int skip = std::min<int>(U.ArtilleryDelay, std::max(0, v - 1));
    U.ArtilleryDelay = 0;
    CurrentPhaseScreens().ShowMission(U.TargetX, U.TargetY);
    const std::int16_t w = U.WeaponSlot[0];
    if (w < 0 || w >= kWeaponSlots) {
        Cancel(U);
        return;
    }
    // Off-map guns have no range check. The others are measured by the weapon in slot 0.
    const bool beyond = !U.OffMap && HexDistance(gLoc[u].X, gLoc[u].Y, U.TargetX, U.TargetY) > WeaponCache[w].Range;
    if (U.ShotsAtTarget > v || beyond || (smoke && U.ShotsAtTarget > 4)) {
        Cancel(U);
        return;
    }
    const bool fast = gPref[PREF_FAST_ART] != 0;
    if (!fast) Announce(u);
    ClearImpactQueue();
    if (fast) {
        CurrentMapEffects().CentreMapOnHex(U.TargetX, U.TargetY, 1, CurrentSide);
        // In fast mode the volleys run with the screen frozen, and their queued impacts are shown
        // together afterwards. Updates must be back on before ShowQueuedImpacts.
        CurrentFrames().SetScreenUpdates(false);
    }
    for (int volley = skip; volley < v && U.Target != -1; ++volley) FireAtTarget(u, v);
    CurrentFrames().SetScreenUpdates(true);
    if (fast && gPref[PREF_ANIMATION] != 0) ShowQueuedImpacts(smoke);
}

} // namespace

std::int16_t FireMissionResponseTime(std::int16_t a, std::int16_t s, std::int16_t adjust)
{
    if (!IsUnitInUse(a) || !IsUnitInUse(s)) return 0;
    const UnitRecord& A = gUnit[a];
    const UnitRecord& S = gUnit[s];
    const int Y = ScenarioState.Year;
    const bool priHex = IsPriorityTargetHex(A.Side, S.TargetX, S.TargetY) != 0;
    // A priority hex bypasses the whole calculation below, but not when the mission is an
    // adjustment.
    if (adjust != 1 && priHex) return PriorityTime(Y, ObserverHqOrLightAircraftClasses(S.UnitClass));
    if (adjust == 1) return AdjustTime(A, S, Y);
    int t = BaseTime(a, s);
    const int m = (S.Experience + CommanderRating(S)) / 2;
    // Example for year 44: an observer spotter with experience 70, a commander rated 60 and an
    // off-map battery with experience 70 give m = 65 and n = 135. The time is 8 + 6 + 1 = 15. In
    // year 85 the same call is cut to 12 and then to 10.
    const int n = m + A.Experience;
    if (n < 80) t += 10;
    else if (n < 120) t += 8;
    else if (n < 160) t += 6;
    if (Y < 25) t += 20;
    else if (Y < 35) t += 10;
    if (A.OffMap) t += 1;
    if (A.UnitClass == kGliderClass || A.UnitClass == 61 || A.UnitClass == 60) t += 30;
    if (IsLevelBomberClass(A.UnitClass)) t += 24;
    // An assignment, not an addition: everything summed so far is dropped for light aircraft,
    // while the steps below still apply.
    if (A.UnitClass == kLightAircraftClass) t = priHex ? 6 : 12;
    const int w = A.WeaponSlot[0];
    if (w >= 0 && w < kWeaponSlots && WeaponCache[w].WeaponClass == 10) t -= 2;
    if (Y > 70) t = static_cast<int>(t * 0.8);
    // Comes on top of the cut for years after 70, and each cut truncates.
    if (Y > 90) t = static_cast<int>(t * 0.8);
    else if (Y > 80) t = static_cast<int>(t * 0.9);
    // Added after the era cuts, so modern years do not shrink it. The steps stack: experience 65
    // adds 1, 55 adds 2 and 50 adds 3.
    if (S.Experience < 70) t += 1;
    if (S.Experience <= 60) t += 1;
    if (S.Experience <= 50) t += 1;
    return static_cast<std::int16_t>(t);
}

void BombardmentPhase(std::int16_t side)
{
    const std::int16_t savedDelay = gPref[PREF_DELAY];
    // Fast artillery also suppresses the message delay. The preference is shared, so it has to be
    // restored after the loop.
    if (gPref[PREF_FAST_ART] != 0) gPref[PREF_DELAY] = 0;
    ShotFiredFlag = 0;
    CurrentPhaseScreens().ShowPhaseLayout();
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        UnitRecord& U = gUnit[u];
        if (!U.InUse || U.Side != side || U.UnitClass == kLightAircraftClass) continue;
        // The code below reads U.Target afresh, so a bomber that dropped its load, and had its
        // target cleared, is not fired again as artillery.
        if (U.Target == kTargetBombardHex && StrikeAircraftClasses(U.UnitClass) && U.ArtilleryDelay < 6) FlyAirStrike(u);
        const int kind = U.Target == kTargetClusterHex ? AmmoAP : AmmoHE;
        const bool able = AbleToFire(U, kind);
        // This applies to whatever target the unit holds, not just to fire missions. Air lift
        // classes keep theirs without ammunition.
        if (!able && !AirLiftClasses(U.UnitClass)) Cancel(U);
        const bool mission =
            U.Target == kTargetBombardHex || U.Target == kTargetClusterHex || U.Target == kTargetFireSmoke;
        if (mission && U.UnitClass != kFighterBomberClass && U.UnitClass != 223 && able && U.Status <= StatusPinned &&
            U.ArtilleryDelay < 6)
            FireMission(u);
        if (U.Target > 1000 && (U.TargetX > MapWidth - 1 || U.TargetY > MapHeight - 1)) U.Target = -1;
    }
    gPref[PREF_DELAY] = savedDelay;
}
