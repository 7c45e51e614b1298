// Small OB images built field by field for the calculator's tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "formats/ob_layout.h"

#include "tools/costcalc/model/calculator.h"

namespace costcalc::test {

// Every byte starts at zero, so a field that no helper sets reads as 0 and a unit or weapon
// without a name reads as blank.
struct ObFixture {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(ob::kFileSize, 0);

    // Only the low 8 bits of value are kept, and k is a byte offset from the start of the entry.
    // The at() call throws when the position falls outside the image, but a k too large for the
    // entry lands silently in a neighbouring one.
    void Put(const ob::Block& block, int entry, int value, int k = 0)
    {
        bytes.at(block.At(static_cast<std::size_t>(entry)) + static_cast<std::size_t>(k)) = static_cast<std::uint8_t>(value);
    }
    void PutName(const ob::Block& block, int entry, const std::string& name)
    {
        std::uint8_t* p = bytes.data() + block.At(static_cast<std::size_t>(entry));
        // The whole field is cleared first, so a shorter name leaves no tail of an earlier one. A
        // name as long as the field fills it with no closing zero, and a longer one is cut.
        std::memset(p, 0, block.width);
        std::memcpy(p, name.data(), std::min(name.size(), block.width));
    }
    void PutCost(int unit, int cost)
    {
        // The low byte goes first: a cost of 300 is stored as 44, then 1.
        Put(ob::kUnitCost, unit, cost & 0xFF, 0);
        Put(ob::kUnitCost, unit, cost >> 8, 1);
    }
    // A unit that moves (speed 1 costs nothing) and has no other quality.
    void Unit(int unit, const std::string& name, int cls, int size = 1)
    {
        PutName(ob::kUnitName, unit, name);
        Put(ob::kUnitClass, unit, cls);
        Put(ob::kUnitSize, unit, size);
        Put(ob::kUnitSpeed, unit, 1);
    }
    void Armour(int unit, std::initializer_list<int> steel, std::initializer_list<int> heat = {})
    {
        int f = 0;
        for (int v : steel) Put(ob::kUnitArmour, unit, v, f++);
        // The heat values start at a fixed position after the steel facings, so a steel list
        // shorter than kArmourFacings does not shift them.
        f = ob::kArmourFacings;
        for (int v : heat) Put(ob::kUnitArmour, unit, v, f++);
    }
    void Slot(int unit, int slot, int weapon, int he = 0, int ap = 0)
    {
        Put(ob::kUnitWeapons, unit, weapon, slot);
        // Rounds lie in HE and AP pairs, one pair a slot: slot 1 uses bytes 2 and 3.
        Put(ob::kUnitRounds, unit, he, 2 * slot);
        Put(ob::kUnitRounds, unit, ap, 2 * slot + 1);
    }

    struct WeaponFields {
        // The tests fill these by position, so a change of order would silently give their numbers
        // to other fields.
        int cls = 0, warhead = 0, hepen = 0, appen = 0, hekill = 0, acc = 0, range = 0, srange = 0, spen = 0, heat = 0;
    };
    void Weapon(int w, const std::string& name, const WeaponFields& s)
    {
        PutName(ob::kWeaponName, w, name);
        Put(ob::kWeaponClass, w, s.cls);
        Put(ob::kWarheadSize, w, s.warhead);
        Put(ob::kWeaponPen, w, s.hepen, 0);
        Put(ob::kWeaponPen, w, s.appen, 1);
        Put(ob::kWeaponKill, w, s.hekill, 0);
        Put(ob::kWeaponAccuracy, w, s.acc);
        Put(ob::kWeaponRange, w, s.range);
        Put(ob::kWeaponSabotRange, w, s.srange);
        Put(ob::kWeaponSabotPen, w, s.spen);
        Put(ob::kWeaponHeatPen, w, s.heat);
    }

    void WriteTo(const std::filesystem::path& path) const
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// A calculator over a fixture, with the scales of a fresh load.
inline void LoadInto(Calculator& calc, const ObFixture& ob, bool ww2 = false)
{
    // The image is copied, so a test can change its fixture afterwards and load it again.
    calc.ObImage = ob.bytes;
    calc.IsWw2Set = ww2;
    calc.ResetScales();
}

// A fresh temporary folder for one test.
inline std::filesystem::path TempFolder(const std::string& name)
{
    // The process id keeps test programs running side by side out of each other's folders.
    auto dir = std::filesystem::temp_directory_path() / ("costcalc_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace costcalc::test
