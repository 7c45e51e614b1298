// The unit classes that the rules single out, one definition each: single
// classes as constants, sets as 256-entry tables indexed by
// UnitRecord::UnitClass, built at compile time from their lists.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

class ClassGroup {
public:
    constexpr ClassGroup(std::initializer_list<int> classes) : member_{}
    {
        for (int c : classes)
            member_[static_cast<std::size_t>(c & 0xFF)] = true;
    }
    constexpr bool operator()(int unitClass) const
    {
        return unitClass >= 0 && unitClass < 256 && member_[static_cast<std::size_t>(unitClass)];
    }

private:
    std::array<bool, 256> member_;
};

inline constexpr ClassGroup StrikeAircraftClasses{44, 62, 214, 215, 223, 253};
inline constexpr ClassGroup FixedWingClasses{44, 47, 50, 60, 61, 62, 214, 215, 223, 253};
inline constexpr ClassGroup HelicopterClasses{53, 203, 204, 205, 221, 222};
inline constexpr ClassGroup AirClasses{44, 47, 50, 60, 61, 62, 214, 215, 223, 253, 53, 203, 204, 205, 221, 222,
                                       8, 16, 22, 29, 30, 128, 181};
inline constexpr ClassGroup ObserverClasses{57, 63, 204, 229, 243};
inline constexpr ClassGroup AntiTankInfantryClasses{2, 142, 146, 165, 244};
// The anti-tank teams that close-assault tanks as infantry do (the ski team is not among them).
inline constexpr ClassGroup CloseAssaultTeamClasses{2, 142, 146, 244};
inline constexpr ClassGroup EngineerClasses{20, 36, 37, 140, 141, 145, 166, 170, 171, 174, 195, 250};
// The engineers on foot: the engineer classes without the engineer and mine-clearing tanks.
inline constexpr ClassGroup InfantryEngineerClasses{20, 140, 141, 145, 166, 170, 171, 174, 195, 250};
// The support classes: crews, HQs and forward observers on foot.
inline constexpr ClassGroup SupportClasses{54, 55, 63, 229, 243};
inline constexpr ClassGroup MortarClasses{5, 38, 133, 152, 153, 200, 201, 202, 255};
inline constexpr ClassGroup RocketClasses{31, 43, 137, 151, 236, 245};
inline constexpr ClassGroup OffMapBatteryClasses{10, 31, 155, 156};
// Off-map support (off-map artillery and combat aircraft): the loader sets the
// off-map byte of these classes, and they never enter the map.
inline constexpr ClassGroup OffMapSupportClasses{10, 31, 44, 50, 62, 155, 156, 210, 211, 214, 215, 223, 253};

inline constexpr int kFortificationClass = 0;
inline constexpr int kLandingBargeClass = 41;
inline constexpr int kAssaultBoatClass = 42;
inline constexpr int kFighterBomberClass = 44;
inline constexpr int kGliderClass = 47;
inline constexpr int kBargeCarrierClass = 48;
inline constexpr int kLightAircraftClass = 50;
inline constexpr int kHalftrackClass = 24;
inline constexpr int kHqClass = 55;
inline constexpr int kAmmoCarrierClass = 56;
inline constexpr int kSnowVehicleClass = 167;
inline constexpr int kDemolitionClass = 134;
inline constexpr int kHovercraftClass = 239;
// Movement types (UnitClassMoveType) the rules single out.
inline constexpr int kFootMoveType = 0;
inline constexpr int kSoftWheeledMoveType = 1;
inline constexpr int kWheeledArmourMoveType = 2;
inline constexpr int kBoatMoveType = 4;
inline constexpr int kAssaultBoatMoveType = 5;
inline constexpr int kAmphibiousMoveType = 6;
inline constexpr int kAircraftMoveType = 7;
// Weapon classes the rules single out.
inline constexpr int kInfantryFlameWeaponClass = 8;
inline constexpr int kBlastWeaponClass = 9;
inline constexpr int kOneUseWeaponClass = 15;
inline constexpr int kAntiRadiationWeaponClass = 16;
inline constexpr int kGuidedMunitionWeaponClass = 17;
inline constexpr int kNapalmWeaponClass = 18;

inline constexpr ClassGroup IsCycleOrWagonClass{49, 109, 187, 188};
inline constexpr ClassGroup IsCommandoClass{83, 84, 85, 86, 87, 88, 111, 114, 145, 146, 147,
                                            246, 247, 248, 249, 250};
inline constexpr ClassGroup IsAircraftClass{44, 47, 50, 53, 60, 61, 62, 203, 204, 205, 214, 215,
                                            221, 222, 223, 253};
// Aircraft and helicopters that a purchase counts against the side's air strikes.
inline constexpr ClassGroup IsAirStrikeClass{44, 50, 62, 203, 214, 215, 221, 222, 223, 253};
inline constexpr ClassGroup IsWireBarredClass{3, 41, 42, 43, 46, 49, 109, 150, 167, 172, 179, 182,
                                              187, 188, 197, 198, 199, 239};
inline constexpr ClassGroup IsLevelBomberClass{62, 253};
// Main battle tanks, held back with armoured carriers as armoured platoons.
inline constexpr ClassGroup IsMainTankClass{13, 14, 59, 102, 103, 105, 107, 131, 175};

// The refit's smoke rounds by class.
inline constexpr ClassGroup RefitSmokeArtilleryClasses{5,   9,   10,  21,  31,  38,  130, 133, 137, 151, 152, 153,
                                                       154, 155, 184, 196, 200, 201, 202, 236, 245, 252, 255};
// Armour that fires smoke from its main gun when the gun's warhead is large enough.
inline constexpr ClassGroup RefitSmokeArmourClasses{11, 12, 13, 14, 15,  18,  19,  32,  35,  36,  37,  39,  46,  52,  57,
                                                    59, 102, 103, 104, 105, 106, 108, 125, 126, 127, 131, 132, 135, 139, 159};
// Infantry that carries more smoke: special forces and paratroops, and again assault engineers.
inline constexpr ClassGroup RefitSmokeSpecialInfantryClasses{83, 84, 85,  86,  87,  88,  96,  97,  98,  99, 100,
                                                             101, 111, 141, 145, 229, 246, 247, 248, 249, 250};
inline constexpr ClassGroup RefitSmokeEngineerClasses{20, 140, 141, 145, 170, 171, 173, 174, 195, 250};
inline constexpr ClassGroup RefitNoSmokeClasses{3, 49, 75, 76, 77, 78, 79, 80, 150, 178, 187, 188, 230, 231, 232, 233};
inline constexpr ClassGroup RefitFewSmokeClasses{160, 161, 189, 190, 191, 192};

// The change-unit menu's role rules.
// Classes a unit never becomes between battles: fortifications, aircraft, boats, crews, HQs and demolitions.
inline constexpr ClassGroup ChangeNeverOfferedClasses{0,  41, 42,  43,  44,  46,  47,  48,  50,  54, 55,
                                                      60, 61, 62, 134, 214, 215, 223, 253};
// Self-propelled support vehicles, armoured but serving as guns.
inline constexpr ClassGroup SelfPropelledSupportClasses{18,  19,  21,  22,  30,  38,  39,  52,  53,  128, 130,
                                                        133, 137, 139, 181, 203, 204, 205, 221, 222, 245};
// Armoured cars and scouts.
inline constexpr ClassGroup ArmouredCarClasses{11, 32, 108};
inline constexpr int kFoVehicleClass = 57;
// Forward observers on foot.
inline constexpr ClassGroup ForwardObserverTeamClasses{63, 229, 243};
// Machine-gun and SAM teams, which may become guns of their kind.
inline constexpr ClassGroup MachineGunOrSamTeamClasses{4, 29, 144, 149, 176, 177, 193, 194, 254};
// What a carrier or transport may become besides carriers and transports.
inline constexpr ClassGroup TransportChangeClasses{11, 32, 49, 108, 187, 188};
// What a gun may become besides guns and off-map artillery.
inline constexpr ClassGroup GunChangeClasses{4,   18,  19,  21,  22,  29,  30,  38,  39,  52,  57,  63,  128, 130,
                                             133, 137, 139, 144, 149, 176, 177, 193, 194, 204, 229, 243, 245, 254};

// Groups that several rules share. Each name says which classes it holds;
// where two rules want nearly the same list, the lists get different names.
// Strike aircraft but the level bombers: fighter-bombers, SEAD, gunships, COIN fighters.
inline constexpr ClassGroup AttackAircraftClasses{44, 214, 215, 223};
// Strike aircraft but the gunship: the ones that drop bombs.
inline constexpr ClassGroup BombCarryingAircraftClasses{44, 62, 214, 223, 253};
// Strike aircraft but the SEAD aircraft.
inline constexpr ClassGroup NonSeadStrikeAircraftClasses{44, 62, 215, 223, 253};
// Fighter-bombers, SEAD aircraft and COIN fighters.
inline constexpr ClassGroup FastJetClasses{44, 214, 223};
// Fighter-bombers and COIN fighters.
inline constexpr ClassGroup FighterBomberClasses{44, 223};
// Fixed-wing aircraft but gliders, light aircraft and gunships.
inline constexpr ClassGroup StandOffFixedWingClasses{44, 60, 61, 62, 214, 223, 253};
// Fixed-wing aircraft but the level bombers.
inline constexpr ClassGroup FixedWingButBomberClasses{44, 47, 50, 60, 61, 214, 215, 223};
// Gliders, light aircraft and transport aircraft.
inline constexpr ClassGroup AirLiftClasses{47, 50, 60, 61};
// The unarmed helicopters.
inline constexpr ClassGroup TransportHelicopterClasses{53, 204, 205};
inline constexpr ClassGroup AttackHelicopterClasses{203, 221, 222};
// Aircraft and helicopters that carry passengers.
inline constexpr ClassGroup AirTransportClasses{47, 53, 60, 61, 204, 205};
// The air transports with the amphibians, landing barges and assault boats.
inline constexpr ClassGroup AirOrWaterTransportClasses{33, 34, 41, 42, 47, 53, 60, 61, 204, 205};
// Every class that carries passengers: carriers, trucks, boats, transport aircraft and helicopters.
inline constexpr ClassGroup TransportClasses{23,  24,  25,  26,  27,  28,  32,  33,  34,  41,  42,  47,  53,
                                             60,  61,  120, 121, 122, 123, 124, 125, 126, 127, 136, 138, 167,
                                             183, 204, 205, 217, 219, 220, 237, 238, 239, 245, 251};
// The mine-resistant carriers.
inline constexpr ClassGroup MineResistantClasses{217, 219, 220, 237, 238};
inline constexpr ClassGroup AirDefenceClasses{8, 16, 22, 29, 30, 128, 181};
inline constexpr ClassGroup MotorcycleClasses{49, 187, 188};
// Cavalry and motorcycle troops.
inline constexpr ClassGroup MountedClasses{3, 49, 150, 187, 188};
inline constexpr ClassGroup SniperClasses{45, 143, 147, 164, 235, 242, 249};
// Snipers and forward observers on foot.
inline constexpr ClassGroup SniperOrObserverTeamClasses{45, 63, 143, 147, 164, 229, 235, 242, 243, 249};
// The observers with the HQs and light aircraft, which may also call fire.
inline constexpr ClassGroup ObserverHqOrLightAircraftClasses{50, 55, 57, 63, 204, 229, 243};
// Machine guns with the automatic grenade launcher.
inline constexpr ClassGroup MachineGunOrGrenadeLauncherClasses{4, 7, 144, 149, 176, 177, 193, 194, 254};
// Machine guns with the fortifications.
inline constexpr ClassGroup FortOrMachineGunClasses{0, 4, 144, 149, 176, 177, 193, 194, 254};

// Weapon classes of the missiles and, among them, of the anti-tank guided missiles.
inline constexpr ClassGroup MissileWeaponClasses{12, 13, 16, 17, 20, 21};
inline constexpr ClassGroup AtgmWeaponClasses{13, 20, 21};

inline bool IsMissileClass(int weaponClass)
{
    return MissileWeaponClasses(weaponClass);
}
inline bool IsAtgmClass(int weaponClass)
{
    return AtgmWeaponClasses(weaponClass);
}

inline bool IsHelicopterClass(int unitClass)
{
    return HelicopterClasses(unitClass);
}
