// A small OB image written field by field, for rules that read unit types and
// formation templates: only what a case sets is there, everything else is 0.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/ob_layout.h"

#include "game/data/ob/ob_image.h"

namespace test_ob {

class SyntheticOb {
public:
    SyntheticOb() : image_(ob::kFileSize, 0) {}

    // A unit type serving from January of `first` to December of `last`.
    SyntheticOb& Unit(int t, int unitClass, int nation, int first, int last, int cost, int radio = 0, int weapon = 0)
    {
        Byte(ob::kUnitClass, t, unitClass);
        Byte(ob::kUnitNation, t, nation);
        Byte(ob::kUnitFirstYear, t, first);
        Byte(ob::kUnitLastYear, t, last);
        Byte(ob::kUnitFirstMonth, t, 1);
        Byte(ob::kUnitLastMonth, t, 12);
        Word(ob::kUnitCost, t, 0, cost);
        Byte(ob::kUnitRadio, t, radio);
        Byte(ob::kUnitWeapons, t, weapon);
        Byte(ob::kUnitSize, t, 3);
        Byte(ob::kUnitCrew, t, 4);
        Name(ob::kUnitName, t, "Type " + std::to_string(t));
        return *this;
    }
    SyntheticOb& Weapon(int w, int weaponClass)
    {
        Byte(ob::kWeaponClass, w, weaponClass);
        Name(ob::kWeaponName, w, "Gun " + std::to_string(w));
        return *this;
    }
    // A template with its member slots (1..999 a type, 1000 + k template k),
    // in service from January of `from` to December of `to`.
    SyntheticOb& Template(int f, int type, std::vector<int> members, int from = 40, int to = 120, int experience = 0,
                          int morale = 0, int nation = 0)
    {
        Byte(ob::kFormationType, f, type);
        Byte(ob::kFormationNation, f, nation);
        Byte(ob::kFormationFromYear, f, from);
        Byte(ob::kFormationToYear, f, to);
        Byte(ob::kFormationFromMonth, f, 1);
        Byte(ob::kFormationToMonth, f, 12);
        Byte(ob::kFormationExperience, f, experience);
        Byte(ob::kFormationMorale, f, morale);
        for (std::size_t i = 0; i < members.size() && i < ob::kMembersPerFormation; ++i)
            Word(ob::kFormationMembers, f, static_cast<int>(i), members[i]);
        Name(ob::kFormationName, f, "Formation " + std::to_string(f));
        return *this;
    }
    // Any one-byte field of an entry (a unit's speed or size, say).
    SyntheticOb& Field(const ob::Block& block, int entry, int value)
    {
        Byte(block, entry, value);
        return *this;
    }
    // Every steel and HEAT facing of a unit type (0 a soft type).
    SyntheticOb& Armour(int t, int value)
    {
        for (int f = 0; f < 2 * ob::kArmourFacings; ++f)
            image_[ob::kUnitArmour.At(static_cast<std::size_t>(t)) + static_cast<std::size_t>(f)] = static_cast<std::uint8_t>(value);
        return *this;
    }
    // Makes the image OB file n (the number the side's nation must have).
    void Install(int n)
    {
        std::string error;
        ASSERT_TRUE(InstallObImage(static_cast<std::int16_t>(n), image_, &error)) << error;
    }

private:
    void Byte(const ob::Block& b, int entry, int v) { image_[b.At(static_cast<std::size_t>(entry))] = static_cast<std::uint8_t>(v); }
    void Word(const ob::Block& b, int entry, int k, int v)
    {
        const std::size_t at = b.At(static_cast<std::size_t>(entry)) + 2 * static_cast<std::size_t>(k);
        image_[at] = static_cast<std::uint8_t>(v & 0xFF);
        image_[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    }
    void Name(const ob::Block& b, int entry, const std::string& name)
    {
        std::memcpy(&image_[b.At(static_cast<std::size_t>(entry))], name.data(), std::min<std::size_t>(name.size(), 15));
    }
    std::vector<std::uint8_t> image_;
};

} // namespace test_ob
