/*
 * Spends a computer side's points on formations. SelectComputerForce runs Start once and then pass
 * after pass until points, units or passes run out. Each step weighs points left (R), mission,
 * terrain, enemy nation and random draws, puts a template number from the pick list F into Q, and
 * buys it. All progress lives in the ComputerForcePurchase and in globals such as gSpent, gMineBuy
 * and GarrisonMark, so steps affect later ones through the counters, Q and the mark. Many draws
 * sit inside short-circuit conditions, so reordering a test changes which draws are made.
 */
#include "game/rules/setup/computer_purchase.h"

#include <algorithm>
#include <initializer_list>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/editor/generator_state.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/setup/formation_buy.h"
#include "game/rules/units/unit_creation.h"

namespace {

constexpr int kAssault = 0, kAdvance = 1, kDefend = 3;
// A bound on p, tested in MorePasses beside the points and the unit counts.
constexpr int kMaxPasses = 600;

bool OneOf(int v, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Nation numbers that several steps treat alike when they are the enemy; InN2 is this set and
// eleven more.
bool InN1(int o)
{
    return OneOf(o, {22, 58, 67, 70, 72});
}

bool InN2(int o)
{
    return InN1(o) || OneOf(o, {17, 19, 26, 41, 50, 55, 63, 68, 78, 88, 90});
}

int Rnd(int n)
{
    // Clamped before narrowing, because the arguments are built from points and pick-list values:
    // a bare cast would turn 40000 into -25536, while this passes 32767.
    return Random(static_cast<std::int16_t>(std::clamp(n, -32767, 32767)));
}

int Rng1(int n)
{
    return RandomRange1(static_cast<std::int16_t>(std::clamp(n, -32767, 32767)));
}

void Mark(bool on)
{
    // The mark is a global that stays as set until the next call, so a step that turns it on
    // affects later purchases until some step turns it off.
    GarrisonMark = on ? 1 : 0;
}

// The steps of the purchase over one state.
class Buyer {
public:
    // Both members are references into the purchase, so a Buyer made anew for every pass loses
    // nothing, but the purchase has to outlive it.
    explicit Buyer(ComputerForcePurchase& s) : s_(s), F(s.F) {}

    void Start();
    void Pass();

private:
    // The steps of Start, in order.
    void ReadSituation();
    void ShareForMines();
    void PlanWaterAssault();
    void BuyOpeningFormations();
    void BuySupportChoice();
    void BuyLargeFormation();
    void BuyAttackerChoice();

    // A formation field names a template 1..999; anything else is none.
    static bool Set(int x) { return x > 0 && x < 1000; }
    // Unlike Set, this lets 0 through to the date test, which is why many steps ask for both.
    bool Avail(int x) const { return IsFormationTypeAvailable(x, s_.side); }
    int A() const { return gAirControl[s_.side]; }
    bool BeachAssault() const { return s_.M == kAssault && gBeach == 1; }
    bool MissionsDiffer() const { return ScenarioState.Mission[0] != ScenarioState.Mission[1]; }
    bool Even() const { return s_.p % 2 == 0; }

    // Expands and buys the template; false (nothing done) for a number that names none.
    bool Buy(int x)
    {
        if (x < 0 || x > 999) return false;
        // The template is expanded before it is bought. The cost is not compared with R here; the
        // steps make their own tests on R beforehand.
        ExpandFormationTemplate(static_cast<std::int16_t>(x), s_.side);
        BuyFormation(s_.side, static_cast<std::int16_t>(x));
        // R is worked out afresh from the globals, replacing whatever a step had taken off it by
        // hand.
        s_.R = gAllowed - gSpent;
        return true;
    }
    // BuyIfSet drops an empty entry before Buy sees it; BuyIfReady also wants the template to be
    // in its date range.
    bool BuyIfSet(int x) { return Set(x) && Buy(x); }
    bool BuyIfReady(int x) { return Set(x) && Avail(x) && Buy(x); }
    void Mine()
    {
        // One step of mines adds 40 to gMineBuy and takes 20 off R. gSpent is untouched, so the
        // cut lasts until R is next worked out from gAllowed and gSpent.
        s_.R -= 20;
        gMineBuy = static_cast<std::uint16_t>(gMineBuy + 40);
    }

    void CoreChoice();
    void CoreFallback();
    void LandingChoice();
    int RiverChoice();
    void HeavyChoice(int chanceA, int chanceB, bool opening);

    void DefenceMines();
    void AssaultFormation();
    void DefenceCore();
    void MoreDefenceMines();
    void FirstHeavy();
    void CoreStep();
    bool CoreBody();
    void AirControlFormation();
    void DefenceExtra();
    void Support();
    bool SupportBody(bool& again);
    void SecondSupport();
    void Extra();
    void Reserve();
    void ThirdSupport();
    void Main();
    void MainBody();
    void Air();
    void Infantry();
    void SecondHeavy();
    void BeachFormation();
    void ThirdLine();
    void River();
    void AssaultExtras();
    void Secondary();
    void LowPoints();
    void Light();
    void OwnNationMain();
    void Attack();
    void RiverAgain();
    void Leftover();

    ComputerForcePurchase& s_;
    PickList& F;
};

void Buyer::CoreChoice()
{
    // Entries 2, 3 and 6 are tried in turn and the last that passes wins. Entry 3 needs F(4)
    // points and a draw below F(5), entry 6 needs F(7) and a draw below F(8). If none passes, Q
    // keeps its old value.
    if (Avail(F(2))) s_.Q = F(2);
    if (s_.R >= F(4) && Rnd(100) < F(5) && F(3) > 0 && Avail(F(3))) s_.Q = F(3);
    if (s_.R >= F(7) && Rnd(100) < F(8) && F(6) > 0 && Avail(F(6))) s_.Q = F(6);
}

void Buyer::CoreFallback()
{
    // Acts only while Q is still 0, and then takes the first entry in date without looking at
    // points or chances.
    if (s_.Q != 0) return;
    for (int n : {2, 3, 6})
        if (Avail(F(n))) {
            s_.Q = F(n);
            return;
        }
}

void Buyer::LandingChoice()
{
    // Entries 58 and 59 describe a run of templates: with F(58) = 300 and F(59) = 4 the choice is
    // 300 plus a draw on 4. Without entry 58, entry 91 stands in, or nothing.
    if (F(58) == 0) s_.Q = F(91) > 0 ? F(91) : 0;
    else s_.Q = F(59) > 0 ? F(58) + Rnd(F(59)) : F(58);
}

int Buyer::RiverChoice()
{
    // Returns its choice without touching Q. Entry 89 is the fallback and may itself be empty.
    return s_.R > 1500 && Rng1(3) > 1 && Set(F(90)) ? F(90) : F(89);
}

// The heavy pair (F60 or F62) and then the heavier F65 with its alternatives;
// the opening heavy step gates F65 and its alternatives by other draws.
void Buyer::HeavyChoice(int chanceA, int chanceB, bool opening)
{
    // Cleared so that no earlier step's choice survives when nothing below passes.
    s_.Q = 0;
    if (Set(F(60)) && Avail(F(60))) s_.Q = F(60);
    if (s_.R >= F(63) && Set(F(62)) && Avail(F(62)) && Rnd(99) < F(64)) s_.Q = F(62);
    // With F(66) = 2000, the opening step needs more than 3500 plus a draw on 2000, and then a
    // second lucky draw. Later steps need only 2000 plus a draw on 250.
    auto gate = [&] { return opening ? Rnd(F(66)) + F(66) + 1500 < s_.R && Rnd(99) > 70 : Rnd(250) + F(66) <= s_.R; };
    // The opening step ignores the chances passed in, so FirstHeavy can give zeros.
    auto chance = [&](int c) { return opening ? Rnd(99) > 50 : Rnd(99) < c; };
    if (Set(F(65)) && Avail(F(65)) && gate()) {
        // Entries 67 and 70 are tried only after entry 65 has passed its gate, and 70 wins over
        // 67.
        s_.Q = F(65);
        if (Set(F(67)) && Avail(F(67)) && s_.R >= F(68) && chance(chanceA)) s_.Q = F(67);
        if (Set(F(70)) && Avail(F(70)) && s_.R >= F(71) && chance(chanceB)) s_.Q = F(70);
    }
}

// The date, missions, enemy, points and pick list of the purchase.
void Buyer::ReadSituation()
{
    ComputerForcePurchase& s = s_;
    s.Y = ScenarioState.Year;
    s.M = ScenarioState.Mission[s.side];
    s.O = ScenarioState.Nation[1 - s.side];
    BuyDefaultFormation(s.side);
    const std::int16_t list = ReadPickListForDate(s.nation, static_cast<std::int16_t>(s.O));
    s.K = gAllowed / 1000;
    // Each comparison adds 0 or 10. With 4500 points and a map height of 130 the cap is 100 + 40 +
    // 10 + 10 = 160.
    s.mineCap = 100 + 10 * s.K + 10 * (MapHeight > 80) + 10 * (MapHeight > 120) + 10 * (MapHeight > 160);
    // Cleared after BuyDefaultFormation, so nothing that purchase added to gSpent is held against
    // the side.
    gSpent = 0;
    s.R = gAllowed;
    s.T = (gPref[PREF_AITKHVY] & 0xFF) == 1;
    const int a = A();
    // The more air control, the fewer support formations: levels up to 1 allow 4, level 2 allows
    // 3, level 3 allows 2 and higher levels 1.
    s.supportLimit = a == 3 ? 2 : a == 2 ? 3 : a <= 1 ? 4 : 1;
    // The defaults go in first and the nation's list is read over them; the other order would wipe
    // the list out.
    F = DefaultPickList();
    ReadPickList(s.nation, list, F);
    if (MapHeight < 60 && s.mineCap > 80 && Rnd(99) > 50) s.mineCap = 80;
}

// Pick-list entry 54, the share of mines, by the mission.
void Buyer::ShareForMines()
{
    // MainBody uses this entry as the chance in 100 of considering entries 50 and 52. A defender's
    // 50 becomes 60, then 75 with T set, and is cut to 70. An entry brought to 0 stays 0, as T
    // adds only to a positive value.
    int& f54 = F(54);
    if (s_.M == kAdvance) f54 = MissionsDiffer() ? 0 : f54 / 2;
    else if (s_.M == kAssault) f54 = 0;
    else if (s_.M == kDefend) f54 += 10;
    if (s_.T && f54 > 0) f54 += 15;
    f54 = std::min(f54, 70);
}

// Fewer units over a beach or a wide river, and more landing craft.
void Buyer::PlanWaterAssault()
{
    ComputerForcePurchase& s = s_;
    s.unitCap = 500;
    if (s.M == kAssault && (gBeach == 1 || gWideRiver == 1)) {
        // The river is tested first, so a map with both a river and a beach gets 400.
        s.unitCap = gWideRiver == 1 ? 400 : 350;
        if (A() > 0 && F(27) > 0 && F(23) > 0 && Avail(F(23))) {
            // AirControlFormation reads F(26) as its chance and F(27) as its limit, so these
            // changes last for the whole purchase.
            if (gBeach == 1) F(26) += 35, F(27) += 2;
            else F(26) += 15;
        }
    }
    // Drawn once and kept, so the side counts as short of points, or not, in every pass. A beach
    // sets it whatever the points.
    s.S = gBeach == 1 || gAllowed < 400 + Rnd(250);
    // F(75) is the chance of the entry 73 group in SecondHeavy: 80 is halved to 40 and then cut to
    // 30.
    if (s.S && !s.T) F(75) = std::min(F(75) / 2, 30);
}

// Entry 9, perhaps as a core choice, then entry 91 (twice in a large defence).
void Buyer::BuyOpeningFormations()
{
    ComputerForcePurchase& s = s_;
    Mark(true);
    if (Avail(F(9))) {
        s.Q = F(9);
        // A defender passes on a draw above 50, an attacker only above 80. CoreChoice may leave
        // entry 9 in place.
        if (s.R >= 1500 && (s.M > 1 ? Rnd(99) > 50 : Rnd(99) > 80)) CoreChoice();
        Buy(s.Q);
    }
    Mark(false);
    if (F(91) > 0 && s.R > 900 && Avail(F(91))) {
        Buy(F(91));
        if (s.R > 6000 && s.M > 1) {
            // Buy has just expanded this template, so it is bought again without a new expansion,
            // and R has to be refreshed by hand.
            BuyFormation(s.side, static_cast<std::int16_t>(F(91)));
            s.R = gAllowed - gSpent;
        }
    }
}

// Entry 28 or 29 (entry 9 again against some nations), marked as garrison.
void Buyer::BuySupportChoice()
{
    ComputerForcePurchase& s = s_;
    if (!((F(28) > 0 || F(29) > 0) && Rnd(1400) + 600 < s.R)) return;
    Mark(true);
    // Later lines win: entry 28 over 29, and entry 9 over both against the InN2 nations when fewer
    // than 6000 points are left.
    s.Q = 0;
    if (F(29) > 0 && Avail(F(29))) s.Q = F(29);
    if (F(28) > 0 && Avail(F(28))) s.Q = F(28);
    if (InN2(s.O) && Rnd(99) > 10 && s.R < 6000) s.Q = F(9);
    BuyIfReady(s.Q);
    Mark(false);
}

// Entry 65 when the points leave enough after it.
void Buyer::BuyLargeFormation()
{
    ComputerForcePurchase& s = s_;
    if (!(s.R > 10000 && Rnd(99) > 45 && Set(F(65)))) return;
    // The expansion gives the cost before anything is bought. With 10500 points a cost of 2400
    // leaves 8100 and is taken, while 2600 leaves 7900 and is not.
    const int cost = ExpandFormationTemplate(static_cast<std::int16_t>(F(65)), s.side);
    if (s.R - cost > 8000) {
        BuyFormation(s.side, static_cast<std::int16_t>(F(65)));
        s.R = gAllowed - gSpent;
    }
}

// An attacker's main formation: entry 38, or a landing choice over a beach.
void Buyer::BuyAttackerChoice()
{
    ComputerForcePurchase& s = s_;
    const bool attacker = s.M == kAssault || (s.M == kAdvance && MissionsDiffer()) ||
                          OneOf(s.O, {17, 22, 26, 50, 58, 63, 67, 70, 72, 75, 76, 77, 88});
    if (!(attacker && s.R > 4500)) return;
    s.Q = 0;
    if (F(38) > 0 && Rnd(250) + 600 < s.R) s.Q = F(38);
    // Over a beach this replaces entry 38, even with nothing if no landing template is set.
    if (BeachAssault()) LandingChoice();
    // Counted in main, so the limits in Main and MainBody already include it.
    if (BuyIfSet(s.Q)) ++s.main;
}

void Buyer::Start()
{
    // ReadSituation must come first: it fills the pick list, which the next two steps adjust and
    // the rest buy from.
    ReadSituation();
    ShareForMines();
    PlanWaterAssault();
    BuyOpeningFormations();
    BuySupportChoice();
    BuyLargeFormation();
    BuyAttackerChoice();
}

void Buyer::DefenceMines()
{
    // Starting from 0, the steps to 40 and 80 need one lucky draw each; beyond 60 a second, harder
    // draw is needed as well.
    if (s_.R > 60 && s_.M == kDefend && gMineBuy < s_.mineCap && Rnd(99) < 50 && (gMineBuy <= 60 || Rnd(99) < 30))
        Mine();
}

void Buyer::AssaultFormation()
{
    // Fewer than two core formations make this certain; later it takes a draw above 33.
    if (s_.R > 150 && s_.M == kAssault && (Rnd(99) > 33 || s_.core < 2) && Set(F(19))) {
        Mark(false);
        Buy(F(19));
        Mark(true);  // stays on for the following steps until one clears it
    }
}

void Buyer::DefenceCore()
{
    if (s_.M != kDefend) return;
    // A wide river brings mines in every pass, without a look at mineCap or R; a beach has to meet
    // all the other terms.
    if (gWideRiver == 1 ||
        (gBeach == 1 && MapHeight > 55 && gMineBuy <= 100 && s_.R >= 2500 && Rnd(99) < 60))
        Mine();
    if (gMineBuy < 80 && s_.R > 50) Mine();
    s_.Q = 0;
    Mark(true);
    if (s_.R > 250) CoreChoice();
    else if (Avail(F(9))) s_.Q = F(9);
    BuyIfReady(s_.Q);
    Mark(false);
}

void Buyer::MoreDefenceMines()
{
    if (s_.M != kDefend) return;
    const int h = MapHeight;
    // Each test stands alone, so one pass can lay several steps. The cap is compared before a step
    // is added: with a cap of 150, 120 still grows to 160.
    if (gMineBuy < s_.mineCap && s_.R >= 1000 && h >= 80 && Rnd(99) < 70) Mine();
    if (gMineBuy < s_.mineCap && s_.R >= 1000 && h >= 120 && Rnd(99) < 70) Mine();
    if (gMineBuy < s_.mineCap && s_.R >= 5000 && h >= 99 && Rnd(99) < 50) Mine();
    if (gMineBuy < s_.mineCap && s_.R >= 10000 && h >= 80 && Rnd(99) < 50) Mine();
}

void Buyer::FirstHeavy()
{
    // CoreStep always runs while core is 0 and always adds to it, so this step does nothing once
    // CoreStep has run.
    if (s_.core != 0) return;
    if (!((s_.R >= Rnd(200) + F(61) && s_.R > 1500) || s_.R > 3000)) return;
    HeavyChoice(0, 0, true);
    // In a beach assault entry 65 takes the place of entry 60.
    if (BeachAssault() && s_.Q == F(60) && Set(F(60))) s_.Q = F(65);
    BuyIfReady(s_.Q);
}

// One round of the core step; false when it leaves the repetition.
bool Buyer::CoreBody()
{
    ComputerForcePurchase& s = s_;
    // Q is not cleared on entry, so a choice left by an earlier step stands if no entry below
    // replaces it. The first branch covers the first core formation, a defender's first three and
    // a side low on points.
    if ((s.M > 1 && s.core < 3) || s.R < 350 || s.core == 0) {
        if (s.R > 350 && Avail(F(2))) CoreChoice(), CoreFallback();
        else if (Avail(F(9))) s.Q = F(9);
    } else if (Rnd(500) + 250 >= s.R || s.S) {
        if (s.R > 150) CoreChoice(), CoreFallback();
        else if (Avail(F(9))) s.Q = F(9);
    } else {
        // The second line; F10's own value is the offset of its gate.
        if (Avail(F(17))) s.Q = F(17);
        if (Rnd(400) + F(10) < s.R && (!s.T || Rnd(99) > 33)) {
            if (Avail(F(10))) s.Q = F(10);
            if (s.R >= F(12) && Rnd(100) < F(13) && F(11) > 0 && Avail(F(11))) s.Q = F(11);
            if (s.R >= F(15) && Rnd(100) < F(16) && F(14) > 0 && Avail(F(14))) s.Q = F(14);
        }
        // Reached with Q at 0 when no entry above was in date or lucky; the first of 10, 11 and 14
        // in date is taken.
        if (Rnd(400) + F(10) < s.R && s.Q == 0) {
            for (int n : {10, 11, 14})
                if (Avail(F(n))) {
                    s.Q = F(n);
                    break;
                }
        }
    }
    Mark(false);
    // Leaving here ends the repetition in CoreStep without counting a core formation.
    if (s.Q <= 0 || !Avail(s.Q)) return false;
    Buy(s.Q);
    // On an urban map a third line of infantry-like choices is not used; instead entry 2 may
    // follow at once, bought with the mark on and not counted in core.
    if (UrbanMap == 1 && Rng1(3) == 1 && Rnd(200) + 100 < s.R && s.core < 3) {
        Mark(true);
        if (Avail(F(2))) Buy(F(2));
        Mark(false);
    }
    ++s.core;
    if (s.T && Rnd(500) + F(66) < s.R && Rng1(3) > 1 && s.core < 3 && UrbanMap == 0) {
        HeavyChoice(55, 20, false);
        BuyIfReady(s.Q);
    }
    return true;
}

void Buyer::AirControlFormation()
{
    ComputerForcePurchase& s = s_;
    for (int round = 0; round < 2; ++round) {
        // Entry 23 needs air control of at least 3, fewer than F(27) bought so far, F(25) points
        // and a draw below F(26).
        if (!(A() >= 3 && s.airControl < F(27) && s.R >= F(25) && Rnd(100) < F(26) && s.core < 4 && Set(F(23)) &&
              Avail(F(23))))
            return;
        s.Q = F(23);
        // Entry 24 wants more than three times the points entry 23 asks for: with F(25) = 800,
        // more than 2400.
        if (3 * F(25) < s.R && Set(F(24)) && Avail(F(24))) s.Q = F(24);
        if (s.M > 1 && Rnd(99) > 33) return;
        Buy(s.Q);
        ++s.airControl;
        // Entry 23 is followed by a companion, entry 2 or, at 500 points or fewer, entry 9. Entry
        // 24 gets none.
        if (s.Q != F(24)) BuyIfSet(s.R > 500 ? F(2) : F(9));
        // Only an attacker over a river or beach with more than 3000 points left can go round a
        // second time.
        if (round > 0 || !(s.M < 2 && (gWideRiver == 1 || gBeach == 1) && s.R > 3000 && Rnd(99) > 33)) return;
    }
}

void Buyer::CoreStep()
{
    ComputerForcePurchase& s = s_;
    if (!(s.core == 0 || Rnd(100) < 60 || s.core > F(1))) return;
    while (CoreBody()) {
        // A repeat needs core to be exactly 1 after the round, so there are at most two rounds.
        if (!(s.core == 1 && ((s.R > 7000 && Rnd(99) > 70) || (s.R > 1000 && s.M > 1)))) break;
    }
    AirControlFormation();
    s.Q = 0;
    if (s.M == kAssault && s.core < 6 && s.R > 300) s.Q = F(19);
    if (s.M == kDefend && s.core > 2 && s.R > 1000) s.Q = F(18);
    if (s.M == kDefend && s.R < 1000 && s.Q == 0) s.Q = F(9);
    BuyIfReady(s.Q);
    // Added whether or not anything was bought here, so core counts steps taken as well as
    // formations.
    ++s.core;
}

void Buyer::DefenceExtra()
{
    ComputerForcePurchase& s = s_;
    // Half of core, rounded down, is the limit: with core at 5, no more than two extras.
    if (s.M > 1 && s.defenceExtras < s.core / 2 && s.R > 300 && Rnd(99) > 33) {
        s.Q = F(141);
        if (Set(F(142)) && s.R > 750 && Rnd(99) > 66) s.Q = F(142);
        if (BuyIfSet(s.Q)) ++s.defenceExtras;
    }
}

// The body of the support step; false when it leaves with the mark on.
bool Buyer::SupportBody(bool& again)
{
    ComputerForcePurchase& s = s_;
    Mark(true);
    if (Set(F(28)) && Rnd(300) + 200 < s.R) {
        s.Q = F(28);
        if (s.R > 500 && Set(F(29)) && Rnd(99) < 45) s.Q = F(29);
    }
    if ((F(30) > 0 || F(32) > 0) && s.R > 500 && Rnd(99) > 40) {
        if (Set(F(30))) {
            s.Q = F(30);
            // The dearer entry 31 waits until more than two heavy formations are counted.
            if (s.R > 2500 && Set(F(31)) && Rnd(99) < 40 && s.heavy > 2)
                s.Q = ScenarioState.Year > 80 && s.R < 4000 ? F(30) : F(31);
            if (s.p < 4 && Even() && s.R > 1500) Buy(s.Q);  // passes 0 and 2: at once, not counted
        }
        if (Set(F(32)) && s.R > 1500 && (Rnd(99) < 50 || s.support == 0) && !again) {
            s.Q = F(32);
            if (s.R > 5000 && Set(F(33)) && Rnd(99) < 40 && s.heavy > 2) {
                const int cost = ExpandFormationTemplate(static_cast<std::int16_t>(F(32)), s.side);
                if (cost > s.R && Rnd(99) > 66) s.Q = F(33);
            }
        }
    }
    if (s.Q == 0 && s.R > 350 && Set(F(28))) s.Q = F(28);
    if (s.Q == 0 && s.R > 250 && Set(F(29))) s.Q = F(29);
    // The repeat goes back to entry 28 whenever that is set, whatever was chosen above.
    if (again && Set(F(28))) s.Q = F(28);
    const bool shy = OneOf(s.O, {8, 22, 26, 50, 58, 67, 70, 72, 75, 88}) || (s.O == 17 && s.Y > 100);
    // Against these enemies the choice is mostly dropped, except that entries 30 and 31 are kept
    // while fewer than two support formations are counted.
    if (shy && Rnd(99) > 20 && !((s.Q == F(31) || s.Q == F(30)) && s.support < 2)) s.Q = 0;
    if (s.Q > 0 && s.Q != F(28) && Set(F(28)) && s.O == 17 && s.Y > 100) s.Q = F(28);
    if (s.Q <= 0) return false;
    if (Buy(s.Q)) ++s.support;
    if (InN2(s.O) || s.O == 8 || s.O == 75) {
        s.Q = 0;
        Mark(false);
        return true;
    }
    // The flag is passed by reference and set before the call, so the step repeats itself once at
    // most.
    if (!again && ((Rnd(5000) + 5000 < s.R && s.p < 6) ||
                   (Rnd(5000) + 2500 < s.R && OneOf(s.O, {4, 12, 13}) && s.support < 3))) {
        again = true;
        return SupportBody(again);
    }
    Mark(false);
    return true;
}

void Buyer::Support()
{
    ComputerForcePurchase& s = s_;
    if (!(Even() && (s.support < s.supportLimit || Rnd(100) < 15))) return;
    s.Q = 0;
    // Leaves once two support formations are counted, if the side has strong air control after the
    // first pass or faces an InN2 nation.
    if ((A() >= 2 && s.support > 1 && s.p > 0) || (InN2(s.O) && s.support > 1)) {
        Mark(false);
        return;
    }
    bool again = false;
    SupportBody(again);
    if (s.support > 0 && Rnd(1000) + 2000 < s.R && Set(F(34)) && Rnd(99) > 75) {
        bool bought = false;
        if (BeachAssault()) {
            // Over a beach the choice SupportBody left in Q is bought once more instead of entry
            // 34.
            bought = BuyIfSet(s.Q);
        } else {
            s.Q = F(34);
            if (OneOf(s.O, {17, 22, 26, 50, 58, 67, 70, 72, 78, 88, 90}) && Rnd(99) < 80) s.Q = 0;
            bought = BuyIfSet(s.Q);
        }
        if (bought) ++s.support;
    }
    // Also clears the mark that SupportBody leaves on when it returns false.
    Mark(false);
}

void Buyer::SecondSupport()
{
    ComputerForcePurchase& s = s_;
    if (!(Set(F(30)) && s.R > 2000 && A() < 2 && s.p < 2)) return;
    s.Q = F(30);
    // This looks at the buying nation, the next line at the enemy; the enemy's test comes last and
    // wins.
    if (OneOf(s.nation, {17, 22, 26, 50, 58, 67, 70, 72, 78, 88, 90})) s.Q = F(29);
    if (InN2(s.O) || s.O == 8 || s.O == 75) s.Q = F(9);
    if (BuyIfSet(s.Q)) ++s.support;
}

void Buyer::Extra()
{
    ComputerForcePurchase& s = s_;
    if (!(Rnd(350) < s.R && (Even() || s.heavy == 0) && s.R >= F(122) &&
          (Rnd(100) < F(123) || s.extras < 2 || s.T) && Set(F(118)) && s.extras < F(127)))
        return;
    // Entry 118 is the base. Entries 119, 120 and 121 then have their own chances in F(124) to
    // F(126), and the last to pass wins. F(127) limits the number bought.
    s.Q = F(118);
    if (s.S && Rnd(99) > 40 && Set(F(121))) {
        s.Q = F(121);
    } else {
        if (Set(F(119)) && Rnd(100) < F(124)) s.Q = F(119);
        if (Set(F(120)) && Rnd(100) < F(125)) s.Q = F(120);
        if (Set(F(121)) && Rnd(100) < F(126)) s.Q = F(121);
    }
    if (BuyIfSet(s.Q)) ++s.extras;
}

void Buyer::Reserve()
{
    ComputerForcePurchase& s = s_;
    // The first limit is drawn anew in every pass and grows with the points allowed through K.
    if (!(s.reserves < Rnd(s.K + 3) && s.reserves < s.K + 4 && (Even() || s.S || s.T))) return;
    s.Q = 0;
    Mark(true);
    if (Set(F(35))) s.Q = F(35);
    if (Set(F(36)) && Rnd(100) + 100 < s.R) s.Q = F(36);
    // The draw is compared with the year, so entry 36 grows likelier in later years.
    if (Set(F(36)) && Rnd(100) < s.Y && Rnd(400) + 100 < s.R) s.Q = F(36);
    if (Set(F(88)) || (Set(F(36)) && Rnd(200) + 400 < s.R)) {
        if (Rnd(99) > 20) s.Q = F(36);
        if (Set(F(88)) && s.R > 250 && Rng1(3) == 1) s.Q = F(88);
    }
    if (OneOf(s.O, {22, 23, 50, 58, 67, 70, 72, 86, 88}) || (s.O == 17 && s.Y > 103)) {
        // Against these enemies entries 88 and 36 usually give way to entry 35 or to nothing.
        if ((s.Q == F(88) || s.Q == F(36)) && Rnd(99) > 20) {
            s.Q = 0;
            if (Set(F(35)) && Rnd(99) > 40) s.Q = F(35);
        }
        if (s.O == 22 || s.O == 72 || (s.O == 17 && s.Y > 100)) s.Q = 0;
    }
    if (BuyIfSet(s.Q)) ++s.reserves;
    Mark(false);
}

void Buyer::ThirdSupport()
{
    ComputerForcePurchase& s = s_;
    if (!((Set(F(28)) || Set(F(29))) && Rnd(1000) + 500 < s.R && s.p < 2)) return;
    Mark(true);
    s.Q = 0;
    if (Set(F(29))) s.Q = F(29);
    if (Set(F(28))) s.Q = F(28);
    if (InN1(s.O) || OneOf(s.O, {17, 50, 88})) {
        if (Rnd(99) > 20 || s.O == 22 || s.O == 72) s.Q = 0;
        // The replacement is bought with the mark off, unlike the other choices of this step.
        if (s.O == 17 && s.Y > 100 && Rnd(500) + 2250 < s.R && Set(F(17)) && s.M < 2) {
            Mark(false);
            s.Q = F(17);
        }
    }
    BuyIfSet(s.Q);
    Mark(false);
}

// One round of the main step.
void Buyer::MainBody()
{
    ComputerForcePurchase& s = s_;
    s.Q = 0;
    // Four pairs follow, asking for more points each time, and a later one replaces an earlier.
    // With 1200 points entry 38 always passes its points test, entry 41 only on a low draw, and
    // entries 44 and 47 never. The second of each pair needs its own minimum and a further draw.
    if (Set(F(38)) && Rnd(250) + 600 < s.R) {
        s.Q = F(38);
        if ((s.M == kAssault || Rng1(3) == 1) && s.R > F(40) && Set(F(39)) && Rnd(99) < 40 && s.main > 2) s.Q = F(39);
    }
    if (Set(F(41)) && Rnd(500) + 1000 < s.R && Rnd(99) < 40) {
        s.Q = F(41);
        if ((s.M == kAssault || Rng1(4) == 1) && s.R > F(43) && Set(F(42)) && Rnd(99) < 40) s.Q = F(42);
    }
    if (Set(F(44)) && Rnd(500) + 1300 < s.R && Rnd(99) < 20 && s.M != kAdvance && s.main > 3) {
        s.Q = F(44);
        if ((s.M == kAssault || Rng1(4) == 1) && s.R > F(46) && Set(F(45)) && Rnd(99) < 40) s.Q = F(45);
    }
    if (Set(F(47)) && Rnd(500) + 1800 < s.R && Rnd(99) < 30 && s.main > 1) {
        s.Q = F(47);
        if ((s.M == kAssault || Rng1(4) == 1) && s.R > F(49) && Set(F(48)) && Rnd(99) < 40) s.Q = F(48);
    }
    // Entries 55, 50 and 52 override the pairs above, and preferred limits how often they are
    // tried.
    if (Set(F(55)) && s.R > F(56) && Rnd(100) < F(57) && s.preferred <= 3) s.Q = F(55);
    if ((Set(F(50)) || Set(F(52))) && F(54) > 0 && s.preferred < 3 && Rnd(100) < F(54)) {
        if (Set(F(50)) && s.R > F(51)) s.Q = F(50);
        if (Set(F(52)) && s.R > F(53)) s.Q = F(52);
        if (s.Q == F(52) && Set(F(50)) && s.R > F(51) && Rnd(99) < 40) s.Q = F(50);
    }
    const bool preferredChoice = s.Q == F(50) || s.Q == F(52) || s.Q == F(55);
    if (s.T && Rnd(99) > 66 && !preferredChoice && gWideRiver == 0 && gBeach == 0) s.Q = 0;
    // A beach assault discards all the choices above in favour of a landing template.
    if (BeachAssault()) LandingChoice();
    if (BuyIfSet(s.Q)) {
        ++s.main;
        if (s.Q == F(50) || s.Q == F(52) || s.Q == F(55)) ++s.preferred;
    }
    // A companion for the first three main formations, certain for the first if the points allow.
    // It depends on the count, not on a purchase in this round.
    if (s.main > 0 && s.main < 4 && Rnd(200) + 200 < s.R && (Rnd(100) < F(111) || s.main == 1)) {
        s.Q = F(110) > 0 && Rng1(4) == 1 ? F(110) : F(109);
        BuyIfSet(s.Q);
    }
}

void Buyer::Main()
{
    ComputerForcePurchase& s = s_;
    if (!(s.M == kAssault || s.M == kDefend || Rnd(100) < F(37) || (s.main < 2 && Rnd(500) + 1000 < s.R))) return;
    bool again = false;
    const bool enter = (MissionsDiffer() && (!s.T || s.M == kAssault) && s.M != 2 && s.R >= 750) || s.main <= 2 ||
                       Rnd(99) <= 50;
    if (!enter) return;
    for (;;) {
        MainBody();
        if (s.M == kAssault && s.R > 1600 && !again && s.main < 4) {
            again = true;
            // Clearing the flag lets a rich assault go round again in the first two passes; main
            // reaching 4 still stops it.
            if (s.R > 3500 && Rnd(99) > 66 && s.p < 2) again = false;
        } else if (s.M == kAdvance && s.R > 2600 && !again && s.p == 0 &&
                   !(ScenarioState.Mission[0] == kAdvance && ScenarioState.Mission[1] == kAdvance)) {
            // An advance repeats once, in the first pass only, and not when both sides advance.
            again = true;
        } else {
            return;
        }
    }
}

void Buyer::Air()
{
    ComputerForcePurchase& s = s_;
    bool again = false;
    while (A() > 0) {
        if (Rnd(500) + 750 >= s.R) return;
        s.Q = 0;
        if (s.air == 0 && Set(F(114)) && !again && Rnd(99) < 33 && Rnd(3000) + 1750 < s.R && A() >= 4) {
            s.Q = F(114);
            if (InN1(s.O) || s.O == 56 || s.O == 88) {
                s.Q = F(112);
                if (Set(F(113)) && Rnd(99) > 25) s.Q = F(113);
            }
        } else if (Set(F(112)) && Rnd(1000) + 2000 < s.R) {
            s.Q = F(112);
            // Entry 113 takes over by chance, or on every third air formation after the first when
            // the year is past 65.
            if (Rnd(100) < F(115) && s.air > 0 && Set(F(113))) s.Q = F(113);
            else if (s.air % 3 == 0 && Set(F(113)) && Rnd(99) > 20 && s.air > 0 && s.Y > 65) s.Q = F(113);
            if (s.Q != F(113) && Set(F(113)) && s.Y > 70) {
                // Poor visibility favours entry 113: at 10 the comparison always holds, at 25 it
                // never does.
                if (Rnd(10) + 10 >= ScenarioState.Visibility && Rnd(99) > 40) s.Q = F(113);
                if (UrbanMap == 1 && (Rnd(100) < F(115) || Rnd(99) > 80)) s.Q = F(113);
            }
            if (OneOf(s.O, {17, 22, 23, 50, 57, 58, 60, 67, 70, 72, 88})) {
                if (Set(F(113)) && s.Y >= 68 && Rnd(99) > 66) s.Q = F(113);
                if (s.O == 17 && s.Y > 100 && Rnd(99) > 40) s.Q = F(113);
            }
        } else if (Set(F(113)) && Rnd(1000) + 1750 < s.R) {
            s.Q = F(113);
        }
        if (s.Q > 0 && Buy(s.Q)) {
            ++s.air;
            // An air formation weighs as three support formations. Two of them make 6, above the
            // highest supportLimit of 4, so Support then goes on only by its small chance.
            s.support += 3;
        }
        if (A() >= 5 && Rnd(2500) + 6000 <= s.R && ScenarioState.Visibility >= 40 && !again && Rnd(99) < 26) {
            if (Set(F(114))) {
                s.Q = F(114);
                if (InN1(s.O) || s.O == 56 || s.O == 88) {
                    s.Q = F(112);
                    if (Set(F(113)) && Rnd(99) > 25) s.Q = F(113);
                }
            } else {
                s.Q = F(112);
            }
            // A large air purchase: the choice and then entry 112 three times, each one counted.
            for (int x : {s.Q, F(112), F(112), F(112)})
                if (Buy(x)) ++s.air, s.support += 3;
            again = true;
        }
        // With the flag set here or above, the loop makes at most two rounds.
        if (!again && A() > 0 && ((s.R > 1500 && Rnd(99) > 33) || s.R > 2500)) again = true;
        else return;
    }
}

void Buyer::Infantry()
{
    ComputerForcePurchase& s = s_;
    // Against the InN1 nations, 50 and 88 this buys in every pass, whatever the points or core
    // count.
    const bool wanted = (s.R > 100 && s.core < 3 && ((Rnd(99) > 20 && s.R < 2000) || UrbanMap == 1)) ||
                        InN1(s.O) || s.O == 50 || s.O == 88;
    if (!wanted) return;
    s.Q = F(9);
    Mark(true);
    if (s.R > 500 && (Rnd(99) > 50 || UrbanMap == 1)) s.Q = F(2);
    if (s.T) s.Q = F(9);
    Buy(s.Q);
    Mark(false);
}

void Buyer::SecondHeavy()
{
    ComputerForcePurchase& s = s_;
    if (!(Rnd(200) + F(61) <= s.R)) return;
    for (int round = 0; round < 2 && F(65) > 0; ++round) {
        // Above 6000 points the minimum F(66) is waived.
        if (s.R < F(66) && s.R <= 6000) return;
        s.Q = F(65);
        // Each alternative has its entry, its minimum and its chance in a row, such as 67, 68, 69;
        // the last to pass wins.
        if (Set(F(67)) && s.R >= F(68) && Rnd(99) < F(69)) s.Q = F(67);
        if (Set(F(70)) && s.R >= F(71) && Rnd(99) < F(72)) s.Q = F(70);
        if (Set(F(73)) && s.R >= F(74) && Rnd(100) < F(75) && s.R > 2500) {
            // On an urban map the entry 73 group needs a low draw and more than twice its minimum
            // in points.
            if (!(UrbanMap == 1 && (Rnd(99) > 20 || 2 * F(74) >= s.R))) {
                s.Q = F(73);
                if (Set(F(76)) && s.R >= F(77) && Rnd(99) < F(78)) s.Q = F(76);
                if (Set(F(79)) && s.R >= F(80) && Rnd(99) < F(81)) s.Q = F(79);
            }
        }
        if (s.Q <= 0) return;
        if (Buy(s.Q)) ++s.heavy;
        // An attacker at a wide river follows each heavy formation with a river formation.
        if (gWideRiver == 1 && s.M < 2 && GetLocationOption() == 0) Buy(RiverChoice());
        const bool again = (s.T && s.R > F(66) && Rng1(3) > 1) ||
                           (Set(F(65)) && (s.R >= 2 * F(66) + 1250 || s.R > 3750) && s.heavy > 1 && s.heavy < 4 &&
                            Rnd(99) > 33);
        if (!again) return;
    }
}

void Buyer::BeachFormation()
{
    ComputerForcePurchase& s = s_;
    if (BeachAssault() && s.R > 2500 && Even() && s.beach < 4) {
        s.Q = Set(F(145)) && Rnd(99) > 50 ? F(145) : F(144);
        if (BuyIfSet(s.Q)) ++s.beach;
    }
}

void Buyer::ThirdLine()
{
    ComputerForcePurchase& s = s_;
    // The limit grows with K. Outside every third pass only T with fewer than two bought can get
    // in, and then by a draw.
    if (!(s.thirdLine < Rnd(6) + s.K + 1 && (s.p % 3 == 0 || (s.T && s.thirdLine < 2 && Rnd(99) > 66)) &&
          Rnd(750) < s.R))
        return;
    s.Q = 0;
    for (int round = 0; round < 2; ++round) {
        if (s.M > 1) Mark(true);
        if ((s.S && Rng1(3) > 1) || s.R < 1500 || (UrbanMap == 1 && Rnd(99) > 25)) {
            s.Q = Rng1(3) > 2 && s.R > 200 && Set(F(88)) ? F(88) : F(36);
        } else {
            s.Q = F(82);
            if (Set(F(83)) && Rnd(99) < F(84)) s.Q = F(83);
            // Entry 85 is kept for a defender off urban maps, among the first two formations of
            // this step.
            if (s.thirdLine < 2 && s.R >= F(86) && Set(F(85)) && Rnd(99) < F(87) && s.M > 1 && UrbanMap == 0)
                s.Q = F(85);
        }
        if (s.Q == 0 && Set(F(35)) && s.R > 250 && Rnd(99) > 50) s.Q = F(35);
        if (BuyIfSet(s.Q)) ++s.thirdLine;
        if (round > 0 || !(s.T && Rnd(2000) + 1000 < s.R && Rng1(3) == 1)) break;
    }
    Mark(false);
}

void Buyer::River()
{
    ComputerForcePurchase& s = s_;
    if (gWideRiver == 1 && s.M < 2 && s.heavy > 2 && s.R > 300 && !s.S && GetLocationOption() == 0) {
        s.Q = RiverChoice();
        Buy(s.Q);
    }
}

void Buyer::AssaultExtras()
{
    ComputerForcePurchase& s = s_;
    // S is true on every beach, so the second term turns away only a side short of points
    // elsewhere.
    if (!(s.M == kAssault && (!s.S || gBeach == 1) && s.assaultExtras < F(22) && Rnd(250) + 750 < s.R)) return;
    s.Q = 0;
    if (Set(F(20))) s.Q = F(20);
    if (Set(F(21)) && Rnd(99) < 50) s.Q = F(21);
    if (BuyIfSet(s.Q)) ++s.assaultExtras;
    // Separate from the choice above and not counted against F(22).
    if (Set(F(146)) && Rnd(99) < 20 && Even() && s.R > 1000) Buy(F(146));
}

void Buyer::Secondary()
{
    ComputerForcePurchase& s = s_;
    if (!(s.secondary < Rnd(12) && (s.M >= 1 || Rnd(100) > 50) && s.p % 3 == 0 && s.R > 75)) return;
    s.Q = F(91);
    // The first branch holds the plain choices for a short, poor or early purchase. The others,
    // for a richer side that already has two, stop at the first group that passes.
    if (s.S || s.R < 500 || Rnd(99) > 50 || s.secondary < 2) {
        if (s.R > 200 && Rng1(2) == 1 && Set(F(93))) s.Q = F(93);
        if (s.R > 600 && Rnd(99) > 75 && Set(F(99))) s.Q = F(99);
        if (s.R > 800 && Rng1(4) == 1 && s.secondary < 3) {
            if (Set(F(92)) && Rnd(99) > 40) s.Q = F(92);
            if (Set(F(94)) && Rnd(99) > 60) s.Q = F(94);
            if (Set(F(100)) && Rnd(99) > 70) s.Q = F(100);
        }
    } else if (Set(F(101)) && s.R >= F(102) && Rnd(99) > 60) {
        s.Q = Set(F(103)) && Rnd(100) < F(104) ? F(103) : F(101);
    } else if (Set(F(95)) && s.R > 500) {
        s.Q = Set(F(97)) && Rng1(3) == 1 ? F(97) : F(95);
        if (s.R > 1000 && s.secondary < 2 && Rng1(3) == 1 && Set(F(96)))
            s.Q = Set(F(98)) && Rng1(2) == 1 ? F(98) : F(96);
    } else if (Set(F(99)) && s.R > 400 && Rng1(3) == 1) {
        s.Q = s.R > 1500 && Set(F(100)) && Rng1(3) == 1 && s.main < 4 ? F(100) : F(99);
    }
    if (s.T && Rnd(99) > 66 && gWideRiver == 0 && gBeach == 0) s.Q = 0;
    if (BuyIfSet(s.Q)) ++s.secondary;
}

void Buyer::LowPoints()
{
    // Makes sure of one secondary formation while points last; once counted, it is not bought here
    // again.
    if (s_.secondary == 0 && s_.R > 250 && Set(F(91)) && Buy(F(91))) ++s_.secondary;
    if (s_.R < 500) {
        Mark(true);
        Buy(F(9));
        Mark(false);
    }
}

void Buyer::Light()
{
    ComputerForcePurchase& s = s_;
    // Confined to every third pass and to a side that is short of points or nearly out of them.
    if (!(Rnd(99) < 15 && (s.M > 2 || Rnd(99) > 70) && (s.S || s.R <= 125) && s.p % 3 == 0)) return;
    s.Q = Set(F(117)) && Rng1(2) == 1 ? F(117) : F(116);
    if (s.T && Rnd(99) > 40) s.Q = 0;
    BuyIfSet(s.Q);
}

void Buyer::OwnNationMain()
{
    ComputerForcePurchase& s = s_;
    // The list is matched against the buying nation, not the enemy, and main is held below 6.
    if (!(OneOf(s.nation, {1, 2, 3, 11, 14, 36, 37, 38, 39, 49, 79}) && gBeach == 0 && s.main < 6 &&
          (s.M == kAssault || (s.M == kAdvance && MissionsDiffer())) && s.R > 4500))
        return;
    s.Q = 0;
    if (Set(F(38)) && Rnd(250) + 600 < s.R) s.Q = F(38);
    if (BuyIfSet(s.Q)) ++s.main;
}

void Buyer::Attack()
{
    ComputerForcePurchase& s = s_;
    if (!(s.M < 2 && gBeach == 0 && gWideRiver == 0 && s.attacks < F(140) && Even())) return;
    s.Q = 0;
    // A side short of points gets entry 134 with the mark on, or entry 135 with it off.
    if (s.S) {
        Mark(true);
        s.Q = F(134);
        if (s.R > 500 && Set(F(135)) && Rnd(99) > 60) {
            Mark(false);
            s.Q = F(135);
        }
    } else if (s.R >= F(130)) {
        s.Q = Rnd(99) > 66 && Set(F(129)) ? F(129) : F(128);
        if (s.R >= F(133) && s.attacks < 2 && Set(F(131))) {
            s.Q = F(131);
            if (Rnd(99) < 66) s.Q = F(132);  // also when F132 is 0
            if (Set(F(136)) && s.R >= F(137) && A() > F(138) && Rnd(99) > 50 && A() >= F(139)) s.Q = F(136);
        }
    }
    if (BuyIfSet(s.Q)) ++s.attacks;
    Mark(false);
}

void Buyer::RiverAgain()
{
    // Follows River with looser terms: no heavy formations needed and no test of S, only 300
    // points plus a draw on 100.
    if (gWideRiver == 1 && s_.M < 2 && GetLocationOption() == 0 && Rnd(100) + 300 < s_.R) {
        s_.Q = RiverChoice();
        Buy(s_.Q);
    }
}

void Buyer::Leftover()
{
    ComputerForcePurchase& s = s_;
    // Never runs above 450 points. Later lines win, so entry 9 is the usual choice while more than
    // 40 points are left.
    if (!(Rnd(250) + 200 >= s.R)) return;
    s.Q = F(143);
    if (Set(F(134)) && Rnd(99) > 50) s.Q = F(134);
    if (Set(F(35)) && (Rnd(99) > 66 || s.T) && s.R > 10) s.Q = F(35);
    if (s.R > 40 && Rnd(99) > 25) s.Q = F(9);
    BuyIfSet(s.Q);
}

void Buyer::Pass()
{
    // The order matters: core, support, heavy and main are raised by some steps and read by
    // others, and what comes late in a pass, such as the support weight of Air, is felt in the
    // next.
    DefenceMines();
    AssaultFormation();
    DefenceCore();
    MoreDefenceMines();
    FirstHeavy();
    CoreStep();
    DefenceExtra();
    Support();
    SecondSupport();
    Extra();
    Reserve();
    ThirdSupport();
    Main();
    Air();
    Infantry();
    SecondHeavy();
    BeachFormation();
    ThirdLine();
    River();
    AssaultExtras();
    Secondary();
    LowPoints();
    Light();
    OwnNationMain();
    Attack();
    RiverAgain();
    Leftover();
}

} // namespace

bool IsFormationTypeAvailable(int formation, std::int16_t side)
{
    // The range test keeps a pick-list value that is no template number away from the date lookup.
    if (side < 0 || formation < 0 || formation > 999) return false;
    return IsTemplateInDateRange(static_cast<std::int16_t>(formation));
}

ComputerForcePurchase::ComputerForcePurchase(std::int16_t s, std::int16_t n) : side(s), nation(n) {}

void ComputerForcePurchase::Start()
{
    Buyer(*this).Start();
}

void ComputerForcePurchase::RunPass()
{
    Buyer(*this).Pass();
}

bool ComputerForcePurchase::MorePasses() const
{
    // The side's units are recounted each time and held to unitCap, while UnitCount guards the
    // table shared by both sides.
    return R > 0 && RecountUnits(side) < unitCap && UnitCount < kMaxUnits && p < kMaxPasses;
}

void SelectComputerForce(std::int16_t side, std::int16_t nation)
{
    // Without the side's OB file every purchase would make empty units.
    if ((side != 0 && side != 1) || !LoadSideObFile(side)) return;
    ComputerForcePurchase purchase(side, nation);
    purchase.Start();
    // One pass is made even if Start has spent everything. p rises after the pass, so the first
    // pass runs with p = 0 and counts as even.
    do {
        purchase.RunPass();
        gSpent = static_cast<std::uint16_t>(gSpent + 1);  // every pass costs a point, so the loop ends
        purchase.R = gAllowed - gSpent;
        ++purchase.p;
    } while (purchase.MorePasses());
    // The mark would otherwise stay on for the next side's force HQ and landing craft.
    GarrisonMark = 0;
}
