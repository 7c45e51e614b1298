/*
 * Carries weapon entries between the record and the page's texts through a table of byte fields,
 * and stores the record's comment text. Saving a weapon builds a complete copy first and then
 * compares and replaces the entry, so a field that throws leaves the record as it was.
 */
#include "tools/unitdb/model/weapon_page.h"

#include "tools/unitdb/model/ob_names.h"
#include "tools/unitdb/model/record_pages.h"

namespace unitdb {

namespace {

// The range matches what a byte holds, so the cast in the setter loses nothing from a value within
// it.
NumericField<OBWeapon> Byte(const char* control, const char* caption, std::uint8_t OBWeapon::*m)
{
    return {control, caption, 0, 255, 3, [m](const OBWeapon& w) { return int(w.*m); },
            [m](OBWeapon& w, int v) { w.*m = static_cast<std::uint8_t>(v); }};
}

} // namespace

const std::vector<NumericField<OBWeapon>>& WeaponNumericFields()
{
    using W = OBWeapon;
    // In the order the page is stored.
    static const std::vector<NumericField<OBWeapon>> fields = {
        Byte("WeaponClassEdit", "Weapon Class", &W::weaponClass),
        Byte("WeaponSizeEdit", "Weapon Size", &W::size),
        Byte("WarheadSizeEdit", "Warhead Size", &W::warhead),
        Byte("WeaponHEPenEdit", "HE Penetration", &W::hePen),
        Byte("WeaponHEKillEdit", "HE Kill", &W::heKill),
        Byte("WeaponAPPenEdit", "AP Penetration", &W::apPen),
        Byte("WeaponAPKillEdit", "AP Kill", &W::apKill),
        Byte("WeaponSabotPenEdit", "Sabot Penetration", &W::sabotPen),
        Byte("WeaponsabotrangeEdit", "Sabot Range", &W::sabotRange),
        Byte("WeaponHEATPenEdit", "HEAT Penetration", &W::heatPen),
        Byte("WeaponRangeEdit", "Weapon Range", &W::range),
        Byte("WeaponAccuracyEdit", "Accuracy", &W::accuracy),
    };
    return fields;
}

WeaponPage ShowWeapon(const OBRecord& record, int weapon)
{
    const OBWeapon& w = record.weapons[std::size_t(weapon)];
    WeaponPage page;
    page.labels["WeaponNumberLabel"] = "Weapon " + ThreeDigits(weapon);
    page.edits["WeaponNameEdit"] = Trimmed(w.name);
    WriteNumericFields(WeaponNumericFields(), w, page.edits);
    // Must follow WriteNumericFields, which has just put the stored size in this box. Saving the
    // shown page therefore stores size 0, and an otherwise untouched weapon with another size
    // reports a change.
    page.edits["WeaponSizeEdit"] = "0";
    page.labels["WeaponClassLabel"] = WeaponClassName(w.weaponClass);
    return page;
}

OBWeapon ReadWeaponPage(const PageTexts& edits, const OBWeapon& stored)
{
    // Members without a box keep their stored values.
    OBWeapon w = stored;
    w.name = Trimmed(TextOf(edits, "WeaponNameEdit")).substr(0, 15);
    ReadNumericFields(WeaponNumericFields(), edits, w);
    return w;
}

bool SaveWeapon(const PageTexts& edits, OBRecord& record, int weapon)
{
    OBWeapon w = ReadWeaponPage(edits, record.weapons[std::size_t(weapon)]);
    // Has to be compared before the store below makes both sides equal.
    bool changed = !(w == record.weapons[std::size_t(weapon)]);
    record.weapons[std::size_t(weapon)] = w;
    return changed;
}

WeaponPage EraseWeaponPage(int weapon)
{
    WeaponPage page;
    page.labels["WeaponNumberLabel"] = "Weapon " + ThreeDigits(weapon);
    page.edits["WeaponNameEdit"] = "";
    // The number boxes are left blank here, not set to "0" as on the erased unit page.
    for (const auto& f : WeaponNumericFields()) page.edits[f.control] = "";
    return page;
}

bool SaveInfo(const std::string& text, OBRecord& record)
{
    // The cut comes before the comparison, so text that differs only after the 80th character is
    // no change.
    std::string comment = text.substr(0, kCommentChars);
    bool changed = comment != record.comment;
    record.comment = comment;
    return changed;
}

} // namespace unitdb
