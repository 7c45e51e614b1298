// The OB file "game data/OObs/obat%.3d.obf": one nation's order of battle.
// 191,080 bytes, little-endian, column-major: one block a field, entry n of a
// block at the block's offset plus n times the entry width. 250 weapon
// entries, 1000 unit entries and 1000 formation entries; entry 0 is unused.
// The game, the unit database editor and the cost calculator all read it
// through these offsets.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ob {

inline constexpr std::size_t kFileSize = 191080;
inline constexpr int kWeapons = 250;
inline constexpr int kUnits = 1000;
inline constexpr int kFormations = 1000;
inline constexpr int kNameLength = 15;   // names are zero-padded, no terminator at 15
inline constexpr int kCommentLength = 80;
inline constexpr int kMembersPerFormation = 10;

struct Block {
    std::size_t offset;
    std::size_t width;   // bytes an entry
    std::size_t count;   // entries

    constexpr std::size_t At(std::size_t entry) const { return offset + entry * width; }
    constexpr std::size_t End() const { return offset + width * count; }
};

// A block holds one field of every entry: entry e's value lies at
// offset + e * width. Fields of several values (the four weapons of a unit,
// its fourteen armour values) are one wider block, the values side by side.

// File comment.
inline constexpr Block kComment{0, 80, 1};

// Weapons.
inline constexpr Block kWeaponName{80, 15, 250};
inline constexpr Block kWeaponClass{3830, 1, 250};
inline constexpr Block kWeaponReserved{4080, 1, 250};   // copied, read nowhere
inline constexpr Block kWeaponSize{4330, 1, 250};       // calibre
inline constexpr Block kWarheadSize{4580, 1, 250};
inline constexpr Block kWeaponPen{4830, 2, 250};        // +0 HE penetration, +1 AP penetration (222 = use HEAT)
inline constexpr Block kWeaponKill{5330, 2, 250};       // +0 HE kill, +1 AP kill
inline constexpr Block kWeaponAccuracy{5830, 1, 250};
inline constexpr Block kWeaponRange{6080, 1, 250};
inline constexpr Block kWeaponSabotRange{6330, 1, 250};
inline constexpr Block kWeaponSabotPen{6580, 1, 250};
inline constexpr Block kWeaponHeatPen{6830, 1, 250};
inline constexpr std::size_t kWeaponGapBegin = 7080, kWeaponGapEnd = 10080;   // left as found

// Units.
inline constexpr Block kUnitName{10080, 15, 1000};
inline constexpr Block kUnitClass{25080, 1, 1000};
inline constexpr Block kUnitReservedA{26080, 1, 1000};  // copied, read nowhere
inline constexpr Block kUnitSize{27080, 1, 1000};
inline constexpr Block kUnitCrew{28080, 1, 1000};
inline constexpr Block kUnitWeapons{29080, 4, 1000};    // weapon entry of weapons 0..3; 0 = none
inline constexpr Block kUnitRounds{33080, 8, 1000};     // HE0, AP0, HE1, AP1, ...
inline constexpr Block kUnitSpeed{41080, 1, 1000};
// Armour facings: hull front, hull side, hull rear, turret front, turret side, turret rear, top.
inline constexpr int kArmourFacings = 7;
inline constexpr Block kUnitArmour{42080, 14, 1000};    // steel facings 0..6, then HEAT armour 7..13
inline constexpr Block kUnitEra{56080, 7, 1000};        // reactive armour charges by facing (>10: advanced)
inline constexpr Block kUnitSlope{63080, 6, 1000};      // signed degrees, the six facings but top
inline constexpr Block kUnitRadio{69080, 1, 1000};
inline constexpr Block kUnitFirstYear{70080, 1, 1000};
inline constexpr Block kUnitLastYear{71080, 1, 1000};
inline constexpr Block kUnitCost{72080, 2, 1000};
inline constexpr Block kUnitNation{74080, 1, 1000};
inline constexpr Block kUnitPhoto{75080, 2, 1000};
inline constexpr Block kUnitVision{77080, 1, 1000};
inline constexpr Block kUnitFireControl{78080, 1, 1000};
inline constexpr Block kUnitSabotRounds{79080, 1, 1000}; // of weapon 0
inline constexpr Block kUnitHeatRounds{80080, 1, 1000};  // of weapon 0
inline constexpr Block kUnitRateOfFire{81080, 1, 1000};
inline constexpr Block kUnitStabiliser{82080, 1, 1000};
inline constexpr Block kUnitRangeFinder{83080, 1, 1000};
inline constexpr Block kUnitEw{84080, 1, 1000};
inline constexpr Block kUnitLift{85080, 1, 1000};
inline constexpr Block kUnitSurvivability{86080, 1, 1000};
inline constexpr Block kUnitLoadCost{87080, 1, 1000};
inline constexpr Block kUnitIcon{88080, 2, 1000};
inline constexpr Block kUnitSwimSpeed{90080, 1, 1000};
inline constexpr Block kUnitMoveClass{91080, 1, 1000};   // 0 = the class default, else move class + 1
inline constexpr Block kUnitSmokeDischargers{92080, 1, 1000};
inline constexpr Block kUnitFirstMonth{93080, 1, 1000};
inline constexpr Block kUnitLastMonth{94080, 1, 1000};
inline constexpr Block kUnitSound{95080, 1, 1000};
inline constexpr Block kUnitWeaponSounds{96080, 4, 1000};
inline constexpr Block kUnitReservedB{100080, 1, 1000};  // copied, read nowhere
inline constexpr Block kUnitWinterIcon{101080, 2, 1000};
inline constexpr Block kUnitDesertIcon{103080, 2, 1000};
inline constexpr std::size_t kUnitGapBegin = 105080, kUnitGapEnd = 131080;   // left as found

// Formations.
inline constexpr Block kFormationName{131080, 15, 1000};
inline constexpr Block kFormationNation{146080, 1, 1000};
inline constexpr Block kFormationFromYear{147080, 1, 1000};
inline constexpr Block kFormationToYear{148080, 1, 1000};
inline constexpr Block kFormationPage{149080, 1, 1000};
inline constexpr Block kFormationType{150080, 1, 1000};
// Ten int16 members: 0 empty, 1..999 unit entry, 1000 + m formation entry m.
inline constexpr Block kFormationMembers{151080, 20, 1000};
inline constexpr Block kFormationFromMonth{171080, 1, 1000};
inline constexpr Block kFormationToMonth{172080, 1, 1000};
inline constexpr Block kFormationExperience{173080, 1, 1000}; // signed
inline constexpr Block kFormationMorale{174080, 1, 1000};     // signed
inline constexpr std::size_t kFormationGapBegin = 175080, kFormationGapEnd = 191080;   // left as found

static_assert(kComment.End() == kWeaponName.offset);
static_assert(kWeaponName.End() == kWeaponClass.offset);
static_assert(kWeaponPen.End() == kWeaponKill.offset && kWeaponKill.End() == kWeaponAccuracy.offset);
static_assert(kWeaponHeatPen.End() == kWeaponGapBegin && kUnitName.offset == kWeaponGapEnd);
static_assert(kUnitName.End() == kUnitClass.offset);
static_assert(kUnitWeapons.End() == kUnitRounds.offset && kUnitRounds.End() == kUnitSpeed.offset);
static_assert(kUnitArmour.End() == kUnitEra.offset && kUnitEra.End() == kUnitSlope.offset);
static_assert(kUnitSlope.End() == kUnitRadio.offset);
static_assert(kUnitWeaponSounds.End() == kUnitReservedB.offset);
static_assert(kUnitDesertIcon.End() == kUnitGapBegin && kFormationName.offset == kUnitGapEnd);
static_assert(kFormationMembers.End() == kFormationFromMonth.offset);
static_assert(kFormationMorale.End() == kFormationGapBegin && kFormationGapEnd == kFileSize);

} // namespace ob
