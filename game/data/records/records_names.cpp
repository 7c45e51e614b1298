/*
 * Holds the constant lookup tables that turn a nation number or a unit class into a name, a kind,
 * a movement type and a turret flag. The class tables are parallel arrays: one class number
 * indexes them all, so class 13 reads as "Medium Tank", kind 1, movement 3 (Track), turret 1. Two
 * small functions add range checks for nation names, the second going from a side through
 * ScenarioState to the first. The tables themselves check nothing, so a direct reader must bring a
 * valid index. The header's extern declarations give these const arrays external linkage, so its
 * include has to stay.
 */
#include "game/data/records/records_names.h"

#include "game/data/records/records_tables.h"

// Nation 44 is a second West Germany beside nation 0; 93..99 are no nation.
const char* const NationName[kNations] = {
    "West Germany", "Egypt", "Poland", "Syria", "Israel", "Japan", "France", "GB", "PLO", "Jordan", "Iran",
    "Russia", "U.S.Army", "U.S.M.C.", "China", "Australia", "Gulf States", "Iraq", "India", "N.Korea",
    "S.Korea", "Taiwan", "Mujahadeen", "N.Vietnam", "S.Vietnam", "Pakistan", "Afghanistan", "Belgium",
    "Netherlands", "Norway", "Canada", "Greece", "Turkey", "Spain", "Italy", "Denmark", "DDR",
    "Czechoslovakia", "Hungary", "Romania", "Libya", "Yugoslavia", "Green", "Red", "West Germany",
    "Argentina", "Austria", "Cyprus", "Brazil", "Cuba", "Algeria", "Slovakia", "South Africa", "Switzerland",
    "Thailand", "Albania", "Angola", "Bosnia-Herzegovina ", "Cambodia", "Chile", "Croatia", "Nigeria",
    "Chad", "Ethiopia", "Saudi Arabia", "Finland", "Sweden", "Sudan", "Lebanon", "Kenya", "Chechnya",
    "Indonesia", "Viet Cong", "Portugal", "Malaysia", "Zimbabwe", "South Yemen", "Yemen", "Eritrea",
    "Ukraine", "United Nations", "Mozambique", "Ecuador", "El Salvador", "Nicaragua", "Peru", "Rhodesia",
    "Bulgaria", "Somalia", "Tanzania", "Uganda", "Uruguay", "Paraguay", "93", "94", "95", "96", "97", "98",
    "99",
};

// The position in this list is the class number, so an entry inserted or dropped in the middle
// renames every class after it and breaks the match with the three tables below. Too many entries
// fail to compile, but too few compile quietly and leave null pointers at the end. Names are not
// unique: "Medium Tank" is both class 13 and class 103, and "Gun APC" is 125, 126 and 127. Use
// them for display and compare class numbers instead. Class 216, "No Unit - ERROR!", is the empty
// entry, with kind 0 and movement type 8.
const char* const UnitClassName[kUnitClasses] = {
    "Fortifications", "Infantry", "Inf-AT", "Cavalry", "Machinegun", "Mortar", "Anti-Tank Gun", "Auto GL",
    "Flak", "Field Gun", "Off-Map Artillery", "Armoured Car", "Light Tank", "Medium Tank", "Heavy Tank",
    "CS-Tank", "Area SAM", "Flame Tank", "Assault Gun", "SP ATGM", "Engineer", "SP Artillery", "SP Flak",
    "APC-wheeled", "Halftrack", "APC-tracked", "Utility Vehicle", "Medium Truck", "Heavy Truck",
    "Infantry SAM", "SP SAM", "Off-map Rocket", "Scout Vehicle", "Amphib", "Heavy Amphib", "Amphib Tank",
    "Mineclear Tank", "Engineer Tank", "SP Mortar", "SP Gun", "Heavy Infantry", "Landing Barge",
    "Assault Boat", "LCS (Rocket)", "Fighter-Bomber", "Sniper", "LCG", "Glider", "Barge-Carrier",
    "Motorcycle", "Light Aircraft", "Light Infantry", "Wheeled SP ATGM", "Helicopter", "Crew", "HQ",
    "Ammo Carrier", "FO Vehicle", "Scout", "Main Battle Tank", "Paratroop Transport", "Transport Aircraft",
    "Level Bomber", "Forward Observer", "Medium Infantry", "LMG Section", "SMG Section", "Rifle Section",
    "Rifle Squad", "Mechanised Infantry", "Heavy Mech Infantry", "Medium Mech Infantry",
    "Light Mech Infantry", "Mech Support Squad", "Mech SMG Squad", "Irregulars", "Partisans",
    "Partisan Support", "Partisan Band", "Native Troops", "Partisan Scouts", "Mech Scouts", "Patrol",
    "Commandos", "Commando Support", "Light Commandos", "Medium Commandos", "Heavy Commandos",
    "Commando Scouts", "Guards Infantry", "Guards Squad", "Light Guards Squad", "Medium Guards Squad",
    "Heavy Guards Squad", "Guards Scouts", "Guards Support Squad", "Paratroops", "Paratroop Support",
    "Para Light Infantry", "Para Medium Infantry", "Para SMG Squad", "Paratroop Scouts", "Obsolete Tank",
    "Medium Tank", "CS MBT", "Infantry Tank", "CS Infantry Tank", "Obsolete Heavy Tank",
    "Heavy Armoured Car", "Wagon", "Marines", "Rangers", "Marine Light Infantry", "Marine Support Squad",
    "Ranger Support Squad", "Airmobile Section", "Airmobile Spt Section", "Legionnaires", "Legion SMG Squad",
    "Legion Support Wpns", "Heavy APC", "Light APC", "Light Support APC", "Airborne APC",
    "Airborne Support APC", "Gun APC", "Gun APC", "Gun APC", "Light SPAA Vehicle", "Light SP ATGM",
    "SP Howitzer", "Cavalry Tank", "Light Cavalry Tank", "Light SP Mortar", "Demolition", "Main Battle Tank",
    "Improvised APC", "SP Rocket Launcher", "Heavy Transporter", "Self Propelled Gun", "Pioneers",
    "Para Engineers", "Para Inf-AT", "Para Sniper", "Para MG", "Commando Engineers", "Commando Inf-AT",
    "Commando Sniper", "Motorised Inf Section", "Para MG Section", "Cavalry Scouts", "Rocket Launcher",
    "Heavy Mortar", "Light Mortar", "Howitzer", "Off-map Medium Arty", "Off-map Heavy Arty", "Light AT Gun",
    "Heavy AT Gun", "Captured Tank", "Reserve Infantry", "Reserve Support Squad", "Ski Troops",
    "Heavy Ski Troops", "Ski Sniper", "Ski Inf-AT", "Ski Pioneers", "Snow Vehicle", "Ski Scouts",
    "Ski SMG Squad", "Guards Engineers", "Marine Engineers", "Bicycle Squad", "Para Mortar Team",
    "Airmobile Engineer", "Airborne Light Tank", "Heavy MG", "Heavy MG Section", "Police",
    "Hvy Bicycle Squad", "Artillery Prime Mover", "AA Truck", "Pack Animals", "Light Truck",
    "Airborne Field Howitzer", "Airmobile Hvy Infantry", "Airmobile Rifle Squad", "Motorcycle(Light Inf)",
    "Motorcycle(Heavy Inf)", "Militia", "Light Militia", "Heavy Militia", "Militia Support Squad", "MG Unit",
    "MG Section", "Engineer Support Squad", "Pack Howitzer", "Rivercraft", "Torpedo Boat", "Patrol Boat",
    "Mortar", "Mortar", "Mortar", "Attack Helicopter", "Light Helicopter", "Heavy Helicopter", "Inf ATGM",
    "Para ATGM", "Recoilless Rifle", "Para RCL", "Off-map Minelet MRL", "Off-map Minelet Arty",
    "Heavy Inf-ATGM", "Para Hy Inf_ATGM", "SEAD Aircraft", "Gunship Aircraft", "No Unit - ERROR!", "MRV APC",
    "Mercenaries", "Light MRV APC", "Heavy MRV APC", "Lt Attack Helicopter", "COIN Armed Helo",
    "COIN Fighter", "COIN Infantry Squad", "COIN Lt Inf Squad", "COIN Hvy Inf Squad", "COIN Inf Support Sqd",
    "COIN Scout ", "Para FO", "Guerrilla Inf Squad", "Guerrilla Lt Inf Squad", "Guerrilla Hvy Inf Squad",
    "Guerrilla Inf Support", "Guerrilla Scout", "Guerrilla Sniper", "Guerrilla Rocket", "MRV IFV",
    "MRV Light IFV", "Hovercraft", "Marine Heavy Infantry", "Marine Scout", "Marine Sniper", "Marine FO",
    "Marine Infantry AT", "Rocket APC", "Ranger Lt Inf Squad", "Ranger Hvy Inf Squad", "Ranger Scout",
    "Ranger Sniper", "Ranger Pioneer", "APC", "Field Gun", "COIN Bomber", "Machinegun Team", "Mortar",
};

// 1 armoured vehicle, 2 carrier, 3 gun or artillery, 4 infantry, 5 infantry
// heavy weapon, 6 soft transport, 7 off-map fire or boat, 0 none (class 216).
const std::uint8_t UnitClassKind[kUnitClasses] = {
    1, 4, 5, 4, 5, 3, 3, 5, 3, 3, 7, 1, 1, 1, 1, 1, 3, 1, 1, 1, 4, 1, 1, 2, 2, 2, 6, 6, 6, 5, 1, 7,  // 0..31
    2, 2, 2, 1, 1, 1, 1, 1, 4, 2, 6, 7, 1, 4, 7, 2, 6, 4, 1, 4, 1, 1, 4, 4, 6, 1, 4, 1, 6, 6, 1, 4,  // 32..63
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,  // 64..95
    4, 4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 6, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2,  // 96..127
    1, 1, 1, 1, 1, 2, 1, 1, 2, 1, 1, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 7, 7, 3, 3, 1,  // 128..159
    4, 4, 4, 4, 4, 5, 4, 6, 4, 4, 4, 4, 4, 4, 4, 1, 5, 5, 4, 4, 6, 6, 6, 6, 3, 4, 4, 4, 4, 4, 4, 4,  // 160..191
    4, 5, 5, 4, 3, 7, 7, 7, 3, 3, 3, 1, 1, 1, 5, 5, 5, 5, 7, 7, 5, 5, 1, 1, 0, 2, 4, 2, 2, 1, 1, 1,  // 192..223
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 2, 2, 4, 4, 4, 4, 5, 2, 4, 4, 4, 4, 4, 2, 3, 1, 5, 3,  // 224..255
};

// Foot, Wheel, AT-Wheel, Track, Barge, Boat, Amphib, Air; 8 for no unit.
const std::uint8_t UnitClassMoveType[kUnitClasses] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 3, 3, 3, 0, 3, 3, 3, 0, 3, 3, 2, 3, 3, 1, 1, 1, 0, 2, 0,  // 0..31
    3, 6, 6, 6, 3, 3, 3, 3, 0, 4, 5, 4, 7, 0, 4, 7, 1, 1, 7, 0, 2, 7, 0, 0, 1, 3, 0, 3, 7, 7, 7, 0,  // 32..63
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 64..95
    0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 2, 3,  // 96..127
    3, 3, 3, 3, 3, 3, 0, 3, 1, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3,  // 128..159
    0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 3, 0, 0, 0, 0, 3, 1, 0, 2, 0, 0, 0, 1, 1, 0, 0, 0,  // 160..191
    0, 0, 0, 0, 0, 4, 4, 4, 0, 0, 0, 7, 7, 7, 0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 8, 2, 0, 2, 2, 7, 7, 7,  // 192..223
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 6, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 3, 0, 7, 0, 0,  // 224..255
};

// The flag cannot be worked out from the other two tables, so a changed class needs its own entry
// here. Classes 21 (SP Artillery) and 22 (SP Flak) are both kind 1 and both move by Track, yet
// only 22 has a 1. Nor is it limited to vehicles: class 0 (Fortifications) and class 16 (Area SAM)
// have a 1 with movement type Foot. A list that is too short would be filled up with zeros without
// any compile error, reading as no turret.
const std::uint8_t UnitClassTurretTable[kUnitClasses] = {
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0,  // 0..31
    1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0,  // 32..63
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 64..95
    0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  // 96..127
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,  // 128..159
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 160..191
    0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0,  // 192..223
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0,  // 224..255
};

// Indexed by the value from UnitClassMoveType, so the order here must follow the numbers used
// there: class 44 (Fighter-Bomber) holds 7 and reads "Air". Class 216 holds 8, one past the last
// entry, so callers have to rule out that value before indexing. Air classes have no kind of their
// own in UnitClassKind; this movement type is what sets class 44 apart from a tank, as both are
// kind 1.
const char* const MoveTypeNames[8] = {"Foot", "Wheel", "AT-Wheel", "Track", "Barge", "Boat", "Amphib", "Air"};

// Indexed from 0 for HE to 3 for HEAT. There is no entry for an unknown kind, so the index must
// already be in that range.
const char* const AmmoKindNames[4] = {"HE", "AP", "SABOT", "HEAT"};

// Returns a pointer to a string literal or to an empty literal, never null, so the result can be
// printed directly and must not be freed. Numbers 93 to 99 are inside the table and give their
// digits, so 99 yields "99" while 100 and -1 yield an empty string. An empty result therefore
// means out of range, not unused.
const char* NationShortName(int nation)
{
    // The order of the tests matters: both bounds are checked before the table is read, as &&
    // stops at the first false. The null test covers a name list shorter than kNations, whose
    // remaining entries would be null pointers.
    return nation >= 0 && nation < kNations && NationShortNames[nation] != nullptr ? NationShortNames[nation] : "";
}

// Reads the scenario at the moment of the call, so the answer changes when the side's nation does.
// A side whose entry is still 0 gives "West Germany", since 0 is a real nation and not a blank.
const char* SideNationShortName(int side)
{
    // Nation is subscripted only after the side is known to be 0 or 1. The nation number found
    // there goes through NationShortName, so a bad value in the scenario also ends as an empty
    // string.
    return side == 0 || side == 1 ? NationShortName(ScenarioState.Nation[side]) : "";
}
