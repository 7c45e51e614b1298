// The unit-type cache (300 entries) and the weapon cache (500 entries): the
// OB entries that battle units use, copied out of the OB files and keyed by
// OB number x 1000 + entry. Neither is saved; both are rebuilt after a load.
#pragma once

#include <cstdint>

inline constexpr int kUnitTypeSlots = 300;
inline constexpr int kWeaponSlots = 500;

// An AP penetration of this value marks shaped-charge rounds.
inline constexpr std::uint8_t kHeatMarkPenetration = 222;

#pragma pack(push, 1)

struct UnitTypeRecord {
    std::int32_t Key;
    char Name[16];
    std::uint8_t UnitClass;
    std::int16_t Icon;
    std::uint8_t Size;
    std::uint8_t Crew;
    std::uint8_t Weapon[4];             // weapon entries of the same file; 0 none
    std::uint8_t Rounds[4][2];          // HE, AP per weapon
    std::uint8_t Speed;
    std::uint8_t Armour[14];            // steel by type facing, then HEAT armour
    std::uint8_t Era[7];
    std::int8_t ArmourSlope[6];
    std::uint8_t Radio;                 // percent chance of a radio
    std::uint8_t FirstYear;
    std::uint8_t LastYear;
    std::int16_t Cost;
    std::uint8_t Nation;
    std::int16_t Photo;
    std::uint8_t Vision;
    std::uint8_t FireControl;
    std::uint8_t SabotRounds;
    std::uint8_t HeatRounds;
    std::uint8_t RateOfFire;
    std::uint8_t Stabiliser;
    std::uint8_t RangeFinder;
    std::uint8_t EwLevel;
    std::uint8_t LiftCapacity;
    std::uint8_t Survivability;
    std::uint8_t LoadCost;
    std::uint8_t SwimSpeed;
    std::uint8_t MoveClass;             // 0: the class default, else move class + 1
    std::uint8_t SmokeDischargers;
    std::uint8_t InUse;
    std::uint8_t FirstMonth;
    std::uint8_t LastMonth;
    std::uint8_t Sound;
    std::uint8_t WeaponSound[4];
    std::uint8_t ReservedA;
    std::uint8_t ReservedB;
    std::int16_t WinterIcon;
    std::int16_t DesertIcon;
};

struct WeaponRecord {
    std::int32_t Key;
    char Name[16];
    std::uint8_t WeaponClass;
    std::uint8_t DisplayKind;  // below 2 the status line says "using" the weapon, else "firing" it
    std::uint8_t Calibre;
    std::uint8_t Warhead;
    std::uint8_t Penetration[4];        // by AmmoKind
    std::uint8_t Kill[4];               // sabot = the AP kill, HEAT = the warhead
    std::uint8_t Accuracy;
    std::uint8_t Range;                 // hexes; 200 and above off-map weapons
    std::uint8_t SabotRange;
    std::uint8_t InUse;
};

#pragma pack(pop)

extern UnitTypeRecord UnitTypeCache[kUnitTypeSlots];
extern WeaponRecord WeaponCache[kWeaponSlots];

// OB number x 1000 + entry (the weapon key too).
std::int32_t UnitTypeKey(std::int32_t ob, std::int32_t entry);
// The slot holding the key, else the lowest free slot, else -1.
std::int16_t FindUnitTypeSlot(std::int32_t key);
std::int16_t FindWeaponSlot(std::int32_t key);
// Mark a slot free; numbers outside the cache are ignored.
void FreeUnitTypeSlot(std::int16_t slot);
void FreeWeaponSlot(std::int16_t slot);

// Fills a type slot from the OB file and links it to unit n (n >= 0 takes ob
// and entry from the unit). The slot, or -1.
std::int16_t LoadUnitTypeRecord(std::int16_t n, std::int16_t ob, std::int16_t entry);
// The weapon slot holding that entry, filled on first use; -1 when full.
std::int16_t LoadWeaponRecord(std::int16_t ob, std::int16_t w);
// Sets unit n's four WeaponSlots from its weapon sources or its OB entry.
void LoadUnitWeapons(std::int16_t n);
struct UnitRecord;
// The type's icon, winter and desert icons; keeping its own, a unit only
// fills those it lacks, a missing seasonal one from its own icon.
void TakeTypeIcons(UnitRecord& u, const UnitTypeRecord& t, bool keepOwn);
// Fills unit n's Armour and Era from its type.
void ExpandUnitArmour(std::int16_t n);
// Reloads the type and sets the type-derived fields by the class rules.
void RefreshUnitFromType(std::int16_t n, bool fill, bool fresh);
// Empties both caches and refreshes every in-use unit.
void RebuildTypeCaches(bool fresh);
// Copies the source's Armour and Era to the target.
void CopyUnitWeapons(std::int16_t target, std::int16_t source);

// The penetration a round of the kind brings and the armour column it strikes:
// shaped-charge rounds (AP penetration 222) strike the HEAT armour with the
// HEAT penetration.
struct RoundPenetration {
    int penetration;
    int armourKind;
};
RoundPenetration PenetrationOfRound(const WeaponRecord& weapon, int ammoKind);
