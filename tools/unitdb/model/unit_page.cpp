/*
 * Moves a unit entry between the record and the text boxes of its page, driven by one table that
 * binds each numeric control to a member and a range. Showing writes the table's members out as
 * text, saving reads the texts back into a copy of the entry, and erasing walks the same table to
 * find the boxes to reset. The weapon checks work on the page's texts and the record's weapon
 * table, so they can run before anything is stored. SaveUnit does not run them: a refusal blocks
 * nothing unless the caller acts on it.
 */
#include "tools/unitdb/model/unit_page.h"

#include "tools/unitdb/model/record_pages.h"
#include "tools/unitdb/model/unit_pictures.h"

namespace unitdb {

namespace {

// The member's type is deduced, so one template serves byte and wider members alike. The setter
// narrows to that type without a check, which leaves min and max as the only guard against a value
// that wraps.
template <class M> NumericField<OBUnit> Scalar(const char* control, const char* caption, int min, int max, int chars, M OBUnit::*m)
{
    return {control, caption, min, max, chars, [m](const OBUnit& u) { return int(u.*m); },
            [m](OBUnit& u, int v) { u.*m = static_cast<std::remove_reference_t<decltype(u.*m)>>(v); }};
}

// Binds one element of an array member. The index is captured by value, so each field made in a
// loop keeps its own element; it is not checked against the array's length. The setter stores a
// byte, so max must not exceed 255.
template <class A> NumericField<OBUnit> Item(const char* control, const char* caption, int max, A OBUnit::*a, std::size_t i)
{
    return {control, caption, 0, max, 3, [a, i](const OBUnit& u) { return int((u.*a)[i]); },
            [a, i](OBUnit& u, int v) { (u.*a)[i] = static_cast<std::uint8_t>(v); }};
}

// Gives 67 fields: 30 single members, 4 for each of the 4 weapon slots and 3 for each of the 7
// armour faces.
std::vector<NumericField<OBUnit>> BuildFields()
{
    using U = OBUnit;
    std::vector<NumericField<OBUnit>> f = {
        // A nation is a byte naming file 1..99: 0..999 wrapped 300 into 44.
        Scalar("UnitNationEdit", "Nation", 0, 99, 2, &U::nation),
        Scalar("UnitClassEdit", "Unit Class", 0, 255, 3, &U::unitClass),
        Scalar("UnitMCEdit", "Move Class", 0, 255, 2, &U::moveClass),
        Scalar("UnitMonthAvailEdit", "Avaiable From", 1, 12, 3, &U::firstMonth),
        Scalar("UnitYrAvailEdit", "Of", 0, 120, 3, &U::firstYear),
        Scalar("UnitMonthUnAvailEdit", "Until", 1, 12, 3, &U::lastMonth),
        Scalar("UnitYrUnavailEdit", "Of", 0, 120, 3, &U::lastYear),
        Scalar("UnitSoundByteEdit", "Sound", 0, 255, 3, &U::unitSound),
        Scalar("UnitCostEdit", "Cost", 0, 999, 3, &U::cost),
        Scalar("UnitCrewEdit", "Crew", 0, 255, 3, &U::crew),
        Scalar("UnitSizeEdit", "Size", 0, 255, 2, &U::size),
        Scalar("UnitCarryEdit", "Carry", 0, 255, 3, &U::liftCapacity),
        Scalar("UnitWeightEdit", "Weight", 0, 255, 3, &U::loadCost),
        // 16-bit numbers typed 0..99999 keep their low 16 bits: 70000 is stored as 4464.
        Scalar("UnitLBMEdit", "LBM", 0, kLastPicture, 9, &U::picture),
        Scalar("UnitSpeedEdit", "Speed", 0, 255, 3, &U::speed),
        Scalar("UnitSwimEdit", "Swim", 0, 255, 3, &U::swimSpeed),
        Scalar("UnitEWEdit", "EW", 0, 255, 2, &U::ew),
        Scalar("UnitRadioEdit", "Radio", 0, 255, 2, &U::radio),
        Scalar("UnitVisionEdit", "Vision", 0, 255, 3, &U::vision),
        Scalar("UnitSabotAmmoEdit", "Sabot", 0, 255, 3, &U::sabotRounds),
        Scalar("UnitHEATAmmoEdit", "HEAT", 0, 255, 3, &U::heatRounds),
        Scalar("UnitFCEdit", "Fire control", 0, 255, 3, &U::fireControl),
        Scalar("UnitRFEdit", "Range Finder", 0, 255, 3, &U::rangeFinder),
        Scalar("UnitStabiliserEdit", "Stabiliser", 0, 255, 3, &U::stabiliser),
        Scalar("UnitSurviveEdit", "Survivability", 0, 255, 3, &U::survivability),
        Scalar("UnitROFEdit", "ROF", 0, 255, 2, &U::rateOfFire),
        Scalar("UnitSDEdit", "Smoke Dischargers", 0, 255, 2, &U::smokeDischargers),
        Scalar("UnitIconEdit", "Icon", 0, kLastPicture, 5, &U::icon),
        Scalar("UnitWinterIconEdit", "Winter Icon", 0, kLastPicture, 5, &U::winterIcon),
        Scalar("UnitDesertIconEdit", "Desert Icon", 0, kLastPicture, 5, &U::desertIcon),
    };
    static const char* const kWpn[] = {"UnitWpn1Edit", "UnitWpn2Edit", "UnitWpn3Edit", "UnitWpn4Edit"};
    static const char* const kHE[] = {"UnitWpn1HEAmmoEdit", "UnitWpn2HEAmmoEdit", "UnitWpn3HEAmmoEdit", "UnitWpn4HEAmmoEdit"};
    static const char* const kAP[] = {"UnitWpn1APAmmoEdit", "UnitWpn2APAmmoEdit", "UnitWpn3APAmmoEdit", "UnitWpn4APAmmoEdit"};
    static const char* const kSnd[] = {"UnitWPNSound1Edit", "UnitWPNSound2Edit", "UnitWPNSound3Edit", "UnitWPNSound4Edit"};
    // Control names count slots from 1, the arrays from 0. Rounds are stored in pairs, HE before
    // AP: slot 3 (k = 2) has its HE count in rounds[4] and its AP count in rounds[5].
    for (std::size_t k = 0; k < 4; ++k) {
        f.push_back(Item(kWpn[k], "Weapon", kLastWeapon, &U::weapons, k));
        f.push_back(Item(kHE[k], "HE", 255, &U::rounds, 2 * k));
        f.push_back(Item(kAP[k], "AP", 255, &U::rounds, 2 * k + 1));
        f.push_back(Item(kSnd[k], "Sound", 255, &U::weaponSounds, k));
    }
    static const char* const kSteel[] = {"UnitSteelHFEdit", "UnitSteelHSEdit", "UnitSteelHREdit", "UnitSteelTFEdit",
                                         "UnitSteelTSEdit", "UnitSteelTREdit", "UnitSteelTopEdit"};
    static const char* const kHeat[] = {"UnitHEATHFEdit", "UnitHEATHSEdit", "UNITHEATHREdit", "UnitHEATTFEdit",
                                        "UNITHEATTSEdit", "UnitHEATTREdit", "UnitHEATTopEdit"};
    static const char* const kEra[] = {"UnitERAHFEdit", "UnitERAHSEdit", "UnitERAHREdit", "UnitERATFEdit",
                                       "UnitERATSEdit", "UnitERATREdit", "UnitERATopEdit"};
    // The order of the names decides which element a box edits, so the three lists must stay in
    // step: element 0 is the HF box and element 6 the Top box in each.
    for (std::size_t k = 0; k < 7; ++k) {
        f.push_back(Item(kSteel[k], "Steel", 255, &U::steelArmour, k));
        f.push_back(Item(kHeat[k], "HEAT", 255, &U::heatArmour, k));
        f.push_back(Item(kEra[k], "Reactive", 255, &U::era, k));
    }
    return f;
}

} // namespace

const std::vector<NumericField<OBUnit>>& UnitNumericFields()
{
    // Built on the first call and shared by later ones, so the returned reference stays good until
    // the program ends.
    static const std::vector<NumericField<OBUnit>> fields = BuildFields();
    return fields;
}

// Must give the same names as the weapon list in BuildFields, since the slot checks find their
// texts by it.
std::string WeaponSlotControl(int slot) { return "UnitWpn" + std::to_string(slot) + "Edit"; }
std::string WeaponNameLabel(int slot) { return "UnitWpn" + std::to_string(slot) + "NameLbl"; }

std::string WeaponNameOf(const OBRecord& record, int w)
{
    // Files can hold slot values 250..255: those name no weapon rather than
    // reading past the table.
    if (w < 1 || w > kLastWeapon) return {};
    return record.weapons[std::size_t(w)].name;
}

// The unit number indexes the record directly, so the caller must pass one that exists.
UnitPage ShowUnit(const OBRecord& record, const ObNameTables& names, int unit, int currentNation)
{
    const OBUnit& u = record.units[std::size_t(unit)];
    UnitPage page;
    page.labels["UnitNumLabel"] = "Unit " + ThreeDigits(unit);
    page.nameInFormation = IsUnitInAnyFormation(record, unit);
    page.edits["UnitnameEdit"] = Trimmed(u.name);
    WriteNumericFields(UnitNumericFields(), u, page.edits);
    page.labels["UnitNationLabel"] = NationName(names, u.nation);
    page.labels["UnitClassLabel"] = UnitClassName(names, u.unitClass);
    page.labels["UnitMCLabel"] = MoveClassName(u.moveClass);
    for (int k = 1; k <= 4; ++k) page.labels[WeaponNameLabel(k)] = WeaponNameOf(record, u.weapons[std::size_t(k - 1)]);
    // Both conditions are needed: an unnamed entry of another nation is not flagged. A name that
    // trims to nothing counts as empty.
    page.emptyOwnSlot = Trimmed(u.name).empty() && u.nation == currentNation;
    return page;
}

OBUnit ReadUnitPage(const PageTexts& edits, const OBUnit& stored)
{
    // Starting from the stored entry keeps the members that have no box on the page.
    OBUnit u = stored;
    // Trimming comes before the cut, so leading blanks do not use up any of the 15 characters.
    u.name = Trimmed(TextOf(edits, "UnitnameEdit")).substr(0, 15);
    ReadNumericFields(UnitNumericFields(), edits, u);
    // Has to follow the numeric read, which would otherwise put the typed numbers back over these
    // zeros.
    if (u.unitClass == 138) u.speed = u.swimSpeed = u.vision = 0;
    return u;
}

bool SaveUnit(const PageTexts& edits, OBRecord& record, int unit)
{
    // Read whole before storing: a bad field used to leave the fields before it stored.
    OBUnit u = ReadUnitPage(edits, record.units[std::size_t(unit)]);
    // Compared before the store, as afterwards the two would be equal. Adjustments made by the
    // read count too: an untouched class 138 entry stored with speed 5 reports a change.
    bool changed = !(u == record.units[std::size_t(unit)]);
    record.units[std::size_t(unit)] = u;
    return changed;
}

namespace {

bool OneOf(int c, std::initializer_list<int> list)
{
    for (int v : list)
        if (v == c) return true;
    return false;
}

// NumberOr0 looks a control up in a page, so the bare text is wrapped in a page with the single
// key "x".
int NumberOrZero(const std::string& text)
{
    PageTexts t{{"x", text}};
    return NumberOr0(t, "x", -1000000, 1000000);
}

} // namespace

// The rules run in order and the first refusal ends the check, so a call adds at most one message.
bool CheckUnitWeaponSlot(const OBRecord& record, const std::string& classText, const std::string& slotText, int slot,
                         std::vector<PageMessage>& messages)
{
    // A blank slot passes before the class is looked at, even for classes that may carry no
    // weapon.
    if (Trimmed(slotText).empty()) return true;
    int c = NumberOrZero(classText);
    int w = NumberOrZero(slotText);
    // Must come before the table lookup below. A slot of "0" holds no weapon and so passes for any
    // class.
    if (w < 1 || w > kLastWeapon) return true;
    const OBWeapon& weapon = record.weapons[std::size_t(w)];
    int k = weapon.weaponClass, r = weapon.range;
    std::string inSlot = "The weapon in slot " + std::to_string(slot);
    const std::string notSaved = "\r\n\r\n Unit data not saved!";
    auto refuse = [&](std::string text) {
        messages.push_back({MessageKind::Error, std::move(text)});
        return false;
    };
    // Comes ahead of the weapon class rules because these unit classes are refused whatever the
    // weapon is.
    if (OneOf(c, {47, 50, 60, 61}))
        return refuse("Gliders, Transports and spotter planes do not use weapons! \r\n Unit data not saved!");
    if (k == 16 && c != 214)
        return refuse(inSlot + " is ANTI RADIATION MISSILE type\r\nhowever the unit is NOT a Wild Weasel aircraft" + notSaved);
    if (k == 15 && c != 210 && c != 211)
        return refuse(inSlot + " is CLUSTER MINE type\r\nhowever the unit is NOT a rocket or tube minelet battery type" +
                      notSaved);
    if (k == 11) {
        // Only advises: a unit of class 10 gets the warning, matches no later rule and still
        // passes. Classes 62 and 215 are listed here, so they skip the warning and meet the range
        // tests below instead.
        if (!OneOf(c, {44, 53, 62, 203, 204, 205, 214, 215, 221, 222, 223, 253}))
            messages.push_back({MessageKind::Warning,
                                inSlot + " is air weapon class 11\r\nhowever the unit is NOT a Level Bomber, Gunship, "
                                         "helicopter or Wild Weasel aircraft\r\n\r\n ADVISORY - non air units do not use "
                                         "class 11 weapons!"});
        // For class 62, ranges 0 and 1 pass and 2 is refused; for class 215 below, 0 is refused
        // and 1 passes.
        if (c == 62 && r > 1)
            return refuse(inSlot + " is air weapon class 11\r\nhowever the weapon is not a bomb ( range of 1)\r\n\r\n"
                                   "Level Bomber will only drop CBU, bombs or napalm!" +
                          notSaved);
        if (c == 215 && r == 0)
            return refuse("The weapon in slot is invalid for circling gunship class aircraft\r\n Unit data not saved!");
    }
    if (k == 17 && (c == 62 || c == 215))
        return refuse(inSlot + " is air ASM weapon class 17\r\nand is invalid for this unit class" + notSaved);
    return true;
}

bool CheckUnitWeapons(const OBRecord& record, const PageTexts& edits, std::vector<PageMessage>& messages)
{
    bool ok = true;
    // The call stands left of && so that it runs even after a refusal. With the operands swapped,
    // a bad slot 1 would hide the messages for slots 2 to 4.
    for (int k = 1; k <= 4; ++k)
        ok = CheckUnitWeaponSlot(record, TextOf(edits, "UnitClassEdit"), TextOf(edits, WeaponSlotControl(k)), k,
                                 messages) && ok;
    return ok;
}

UnitPage EraseUnitPage(const ObNameTables& names, int unit)
{
    UnitPage page;
    // The zeros go in first and the special values below replace some of them. The months need
    // this, as their range starts at 1.
    for (const auto& f : UnitNumericFields()) page.edits[f.control] = "0";
    page.labels["UnitNumLabel"] = "Unit " + ThreeDigits(unit);
    page.edits["UnitnameEdit"] = "";
    page.edits["UnitNationEdit"] = "0";
    page.labels["UnitNationLabel"] = NationName(names, 0);
    page.edits["UnitClassEdit"] = "216";
    page.labels["UnitClassLabel"] = UnitClassName(names, 216);
    page.edits["UnitMCEdit"] = "0";
    page.labels["UnitMCLabel"] = MoveClassName(0);
    // With the months below, the period runs from month 1 to month 12 of the same year value, 1.
    page.edits["UnitYrAvailEdit"] = "01";
    page.edits["UnitYrUnavailEdit"] = "01";
    page.edits["UnitMonthAvailEdit"] = "1";
    page.edits["UnitMonthUnAvailEdit"] = "12";
    for (int k = 1; k <= 4; ++k) page.labels[WeaponNameLabel(k)] = "";
    // Blanks replace the loop's zeros in these two boxes, while the main icon box keeps its "0".
    page.edits["UnitWinterIconEdit"] = "";
    page.edits["UnitDesertIconEdit"] = "";
    return page;
}

} // namespace unitdb
