/*
 * Answers every question that depends on a unit's class id: its name, default movement type,
 * pricing routine, extras and special rules. The data are constant tables, mostly in a modern and
 * a WW2 version, and the ww2 argument picks between them because the same id can mean different
 * classes in the two sets. Names and movement types are expanded at compile time into arrays
 * indexed by class id, while the other rules stay as ClassList sets that are tested for
 * membership. Nothing here changes at run time, so the functions can be called in any order.
 */
#include "tools/costcalc/model/class_tables.h"

#include <utility>

namespace costcalc {
namespace {

// The position in the list is the class id, counted from 0: "Mortar" is the sixth entry and so
// class 5. Inserting or dropping a name in the middle would shift every later class, and a list
// that came out too short would still compile, with empty names at its end. Names are not unique
// ("Medium Tank" is both 13 and 103), so an id cannot be found from its name.
constexpr std::array<std::string_view, kClasses> kModernNames = {
    "Fort", "Infantry", "Inf-AT", "Cavalry", "Machinegun", "Mortar", "Anti-Tank Gun", "Auto GL",
    "Flak", "Field Gun", "Off-Map Artillery", "Armoured Car", "Light Tank", "Medium Tank", "Heavy Tank",
    "CS-Tank", "Area SAM", "Flame Tank", "Assault Gun", "SP ATGM", "Engineer", "SP Artillery", "SP Flak",
    "APC-wheeled", "Halftrack", "APC-tracked", "Utility Vehicle", "Medium Truck", "Heavy Truck",
    "Infantry SAM", "SP SAM", "Off-map Rocket", "Scout Vehicle", "Amphib", "Heavy Amphib", "Amphib Tank",
    "Mineclear Tank", "Engineer Tank", "SP Mortar", "SP Gun", "Heavy Infantry", "Landing Barge",
    "Assault Boat", "LCS (Rocket)", "Fighter-Bomber", "Sniper", "LCG", "Glider", "Barge-Carrier",
    "Motorcycle", "Light Aircraft", "Light Infantry", "Wheeled SP ATGM", "Helicopter", "Crew", "HQ",
    "Ammo Carrier", "FO Vehicle", "Scout", "Main Battle Tank", "Cargo Plane", "Transport Aircraft",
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
    "Ranger Support Squad", "Airmobile Section", "Airmobile Spt Section", "Legionnaires",
    "Legion SMG Squad", "Legion Support Wpns", "Heavy APC", "Light APC", "Light Support APC",
    "Airborne APC", "Airborne Support APC", "Gun APC", "Gun APC", "Gun APC", "Light SPAA Vehicle",
    "Light SP ATGM", "SP Howitzer", "Cavalry Tank", "Light Cavalry Tank", "Light SP Mortar", "Demolition",
    "Main Battle Tank", "Improvised APC", "SP Rocket Launcher", "Heavy Transporter", "Self Propelled Gun",
    "Pioneers", "Para Engineers", "Para Inf-AT", "Para Sniper", "Para MG", "Commando Engineers",
    "Commando Inf-AT", "Commando Sniper", "Motorised Inf Section", "Para MG Section", "Cavalry Scouts",
    "Rocket Launcher", "Heavy Mortar", "Light Mortar", "Howitzer", "Off-map Medium Arty",
    "Off-map Heavy Arty", "Light AT Gun", "Heavy AT Gun", "Captured Tank", "Reserve Infantry",
    "Reserve Support Squad", "Ski Troops", "Heavy Ski Troops", "Ski Sniper", "Ski Inf-AT", "Ski Pioneers",
    "Snow Vehicle", "Ski Scouts", "Ski SMG Squad", "Guards Engineers", "Marine Engineers", "Bicycle Squad",
    "Para Mortar Team", "Airmobile Engineer", "Airborne Light Tank", "Heavy MG", "Heavy MG Section",
    "Police", "Hvy Bicycle Squad", "Artillery Prime Mover", "AA Truck", "Pack Animals", "Light Truck",
    "Airborne Field Howitzer", "Airmobile Hvy Infantry", "Airmobile Rifle Squad", "Motorcycle(Light Inf)",
    "Motorcycle(Heavy Inf)", "Militia", "Light Militia", "Heavy Militia", "Militia Support Squad",
    "MG Unit", "MG Section", "Engineer Support Squad", "Pack Howitzer", "Rivercraft", "Torpedo Boat",
    "Patrol Boat", "Mortar", "Mortar", "Mortar", "Attack Helicopter", "Light Helicopter",
    "Heavy Helicopter", "Inf ATGM", "Para ATGM", "Recoilless Rifle", "Para RCL", "Off-map Minelet MRL",
    "Off-map Minelet Arty", "Heavy Inf-ATGM", "Para Hy Inf_ATGM", "SEAD Aircraft", "Gunship Aircraft",
    "No Unit - ERROR!", "MRV APC", "Mercenaries", "Light MRV APC", "Heavy MRV APC", "Lt Attack Helicopter",
    "COIN Armed Helo", "COIN Fighter", "COIN Infantry Squad", "COIN Lt Infantry Squad",
    "COIN Hvy Infantry Squad", "COIN Inf Support Squad", "COIN Scout ", "Para Forward Observer",
    "Guerrilla Inf Squad", "Guerrilla Lt Inf Squad", "Guerrilla Hvy Inf Squad", "Guerrilla Inf Support",
    "Guerrilla Scout", "Guerrilla Sniper", "Guerrilla Rocket", "MRV IFV", "MRV Light IFV", "Hovercraft",
    "Marine Heavy Infantry", "Marine Scout", "Marine Sniper", "Marine Forward Observer",
    "Marine Infantry AT", "Rocket APC", "Ranger Lt Infantry Squad", "Ranger Hvy Infantry Squad",
    "Ranger Scout", "Ranger Sniper", "Ranger Pioneer", "APC", "Field Gun", "COIN Bomber",
    "Machinegun Team", "Mortar",
};

// The WW2 set names these classes differently; every other class keeps its modern name.
constexpr std::pair<int, std::string_view> kWw2Names[] = {
    {7, "Infantry Gun"}, {9, "Howitzer"}, {10, "Artillery"}, {16, "Infantry Gun"}, {17, "Flame-Tank"},
    {19, "Tank Destroyer"}, {21, "SP-Artillery"}, {22, "SP-Flak"}, {29, "Infantry AA MG"},
    {30, "Experimental Tank"}, {31, "Rocket"}, {38, "SP-Mortar"}, {39, "SP-Gun"}, {43, "LCS"},
    {52, "Wheeled SP-AT"}, {59, "Gun Tank"}, {90, "Guards SMG Squad"}, {102, "Cruiser Tank"},
    {103, "Heavy Cruiser"}, {104, "CS Cruiser Tank"}, {107, "Super Heavy Tank"}, {115, "Waffen SS Squad"},
    {116, "Waffen SS SMG Squad"}, {120, "Lend-Lease Tank"}, {121, "Tankette"}, {122, "Support Tankette"},
    {123, "Cruiser Gun Tank"}, {124, "Light Infantry Tank"}, {129, "Tiger Plt CS Tank"},
    {130, "SP Infantry Gun"}, {134, "DD Tank"}, {135, "Snorkel Tank"}, {148, "Lancers"},
    {149, "Light Cavalry"}, {154, "Infantry Howitzer"}, {155, "Heavy Artillery"}, {156, "Light Artillery"},
    {174, "Waffen SS Engineer"}, {176, "Ghurka Section"}, {177, "Ghurka Section *"},
    {185, "Waffen SS Hvy Infantry"}, {186, "Waffen SS Rifle Squad"}, {203, "Mtn Infantry Sqd"},
    {204, "Mtn Lt Infantry Sqd"}, {205, "Mtn Hvy Infantry Sqd"}, {206, "Mtn Support Squad"},
    {207, "Mtn Pioneer Sqd"}, {208, "Mtn Scout"}, {209, "Mtn Sniper"}, {210, "Mtn Forward Observer"},
    {211, "Medium Cavalry"}, {212, "Para Forward Observer"}, {213, "Marine Heavy Infantry"},
    {214, "Marine Scout"}, {215, "Marine Sniper"}, {216, "Marine Forward Observer"},
    {217, "Marine Anti-Tank"}, {218, "Dismounted Cavalry"}, {219, "Ranger Pioneer"},
    {220, "Colonial Infantry"}, {221, "Colonial Light Infantry"}, {222, "Colonial Heavy Infantry"},
    {223, "Colonial Support Infantry"}, {224, "Colonial Field Gun"}, {225, "Colonial Scout"},
    {226, "Marksman"}, {227, "Colonial Cavalry"}, {228, "Demolition"}, {229, "Colonial Lt Cavalry"},
    {230, "Colonial Armoured Car"}, {231, "Colonial Tank"}, {232, "Armoured Truck"},
    {233, "Machine Gun Section"}, {234, "Partisan Squad"}, {235, "Partisan Pioneer"},
    {236, "Militia Scout"}, {237, "Field Gun"}, {238, "Anti-Tank Gun"}, {239, "Light Ski Infantry"},
    {240, "Light Armoured Car"}, {241, "Machine Gun Team"}, {242, "Mortar"}, {243, "Light Bomber"},
    {244, "Heavy Bomber"}, {245, "Ranger Lt Infantry Squad"}, {246, "Ranger Hvy Infantry Squad"},
    {247, "Ranger Scout"}, {248, "Ranger Sniper"}, {249, "Ranger Forward Observer"},
    {250, "Mountain Pioneer Support"}, {251, "Native Scouts"}, {252, "APC"}, {253, "Tank"},
    {254, "Bunker"}, {255, "Heavy Glider"},
};

// Starts from a full copy of the modern names and overwrites the ids listed above. Class 7 turns
// from "Auto GL" into "Infantry Gun", while class 8 is not listed and stays "Flak". A changed
// modern name therefore also shows in the WW2 set unless that id has its own entry here. If an id
// were listed twice, the later entry would win.
constexpr std::array<std::string_view, kClasses> MakeWw2Names()
{
    std::array<std::string_view, kClasses> names = kModernNames;
    for (const auto& [cls, name] : kWw2Names) names[static_cast<std::size_t>(cls)] = name;
    return names;
}
// Being constexpr, the table is built by the compiler, and an id outside 0 to 255 in the list
// would stop the build. The views point at string literals, so names handed out stay valid for the
// whole run.
constexpr std::array<std::string_view, kClasses> kWw2NameTable = MakeWw2Names();

// Default movement types, one class list per type 0 to 8.
using MoveTypeLists = std::array<ClassList, 9>;

// The place of a list is its movement type, so the order of the nine lists matters: class 44
// stands in the eighth list and gets type 7. A pair is a range, not two classes: {26, 28} also
// covers 27. To move a class, take it out of its old list, splitting a range if needed, and add it
// to the new one.
constexpr MoveTypeLists kModernMoveTypes = {
    ClassList{{0, 10}, {16}, {20}, {29}, {31}, {40}, {45}, {51}, {54, 55}, {58}, {63, 101}, {110, 119},
              {140, 158}, {160, 166}, {168, 171}, {173, 174}, {176, 179}, {182}, {184, 186}, {189, 196},
              {200, 202}, {206, 213}, {218}, {224, 236}, {240, 244}, {246, 250}, {252}, {254, 255}},
    ClassList{{26, 28}, {48, 49}, {56}, {109}, {136}, {172}, {181}, {187, 188}},
    ClassList{{11}, {23}, {30}, {52}, {108}, {126}, {167}, {183}, {217}, {219, 220}, {237, 239}},
    ClassList{{12, 15}, {17, 19}, {21, 22}, {24, 25}, {32}, {36, 39}, {57}, {59}, {102, 107}, {120, 125},
              {127, 135}, {137, 139}, {159}, {175}, {180}, {245}, {251}},
    ClassList{{41}, {43}, {46}, {197, 199}},
    ClassList{{42}},
    ClassList{{33, 35}},
    ClassList{{44}, {47}, {50}, {53}, {60, 62}, {203, 205}, {214, 215}, {221, 223}, {253}},
    ClassList{{216}},
};

// Differs from the modern lists where an id means another class. Class 138 has type 1 here but
// type 3 in the modern set, which is why 137 and 139 stand apart in the fourth list. The last list
// is empty, so no WW2 class has type 8 by default; class 216, the modern set's only one, falls
// into the range 200 to 229 of type 0.
constexpr MoveTypeLists kWw2MoveTypes = {
    ClassList{{0, 10}, {16}, {20}, {29}, {31}, {40}, {45}, {51}, {54, 55}, {58}, {63, 101}, {110, 119},
              {140, 158}, {160, 166}, {168, 174}, {176, 179}, {182}, {184, 186}, {189, 196}, {200, 229},
              {233, 239}, {241, 242}, {245, 251}, {254}},
    ClassList{{26, 28}, {48, 49}, {56}, {109}, {136}, {138}, {181}, {187, 188}, {232}},
    ClassList{{11}, {23}, {30}, {52}, {108}, {126}, {167}, {183}, {230}, {240}},
    ClassList{{12, 15}, {17, 19}, {21, 22}, {24, 25}, {32}, {36, 39}, {57}, {59}, {102, 107}, {120, 125},
              {127, 135}, {137}, {139}, {159}, {175}, {180}, {231}, {252, 253}},
    ClassList{{41}, {43}, {46}, {197, 199}},
    ClassList{{42}},
    ClassList{{33, 35}},
    ClassList{{44}, {47}, {50}, {53}, {60, 62}, {243, 244}, {255}},
    ClassList{},
};

// Turns the nine lists into one byte for each class, so that a lookup needs no search. On its own
// it would leave an unlisted class at type 0 and give a class listed twice the higher type; the
// check below rules out both cases for the two tables in use.
constexpr std::array<std::uint8_t, kClasses> MakeMoveTable(const MoveTypeLists& lists)
{
    std::array<std::uint8_t, kClasses> table{};
    for (int type = 0; type < 9; ++type)
        for (int cls = 0; cls < kClasses; ++cls)
            if (lists[static_cast<std::size_t>(type)].Has(cls)) table[static_cast<std::size_t>(cls)] = static_cast<std::uint8_t>(type);
    return table;
}
// Every class has exactly one default movement type.
constexpr bool EachClassOnce(const MoveTypeLists& lists)
{
    for (int cls = 0; cls < kClasses; ++cls) {
        // Counts the lists that hold this class. 0 means it was forgotten and 2 or more that lists
        // overlap; either one fails the whole set.
        int n = 0;
        for (const ClassList& l : lists) n += l.Has(cls) ? 1 : 0;
        if (n != 1) return false;
    }
    return true;
}
// Stops the build when an edit leaves a class without a type or with two. Adding 26 to the third
// list while {26, 28} still stands in the second would give a count of 2 and fail here.
static_assert(EachClassOnce(kModernMoveTypes) && EachClassOnce(kWw2MoveTypes));

constexpr std::array<std::uint8_t, kClasses> kModernMoveTable = MakeMoveTable(kModernMoveTypes);
constexpr std::array<std::uint8_t, kClasses> kWw2MoveTable = MakeMoveTable(kWw2MoveTypes);

// The tables below fill these members by position, so a new list must go into the same place here
// and in both tables. A class in none of the lists is priced by the Others routine.
struct RoutineLists {
    ClassList mortar, aaa, onMapArty, strikePlane, transportPlane, offMapArty, spotter, helicopter;
};

// The lists share no class at present, but no compile-time check enforces it as for the movement
// types. If a class were put into two lists, RoutineOfClass would take the one it tests first.
constexpr RoutineLists kModernRoutines = {
    {{5}, {38}, {133}, {152}, {153}, {200, 202}, {255}},
    {{8}, {16}, {22}, {29}, {30}, {128}, {181}},
    {{9}, {21}, {43}, {46}, {130}, {137}, {139}, {151}, {154}, {184}, {196}, {236}, {252}},
    {{44}, {62}, {214}, {215}, {223}, {253}},
    {{47}, {60}, {61}},
    {{10}, {31}, {155}, {156}, {210}, {211}},
    {{50}},
    {{53}, {203, 205}, {221}, {222}},
};

// Some ids change routine with the set: 255 is a mortar in the modern table but a transport plane
// here, and 30 is AAA there but goes to Others here, since no list holds it.
constexpr RoutineLists kWw2Routines = {
    {{5}, {38}, {133}, {152}, {153}, {200, 202}, {242}},
    {{8}, {16}, {22}, {29}, {128}, {181}},
    {{9}, {21}, {43}, {46}, {130}, {137}, {139}, {151}, {154}, {184}, {196}, {224}, {237}},
    {{44}, {62}, {243}, {244}},
    {{47}, {60}, {61}, {255}},
    {{10}, {31}, {155}, {156}},
    {{50}},
    {{53}},
};

// One amount with the classes that get it. The number also appears inside the text of its debug
// line, so the two must be changed together.
struct ExtraRow {
    ClassList classes;
    ClassExtra extra;
};

// ExtraOfClass takes the first row that holds the class and does not add rows up, so a class
// entered in a second row would gain nothing from it.
constexpr ExtraRow kModernExtras[] = {
    {{{20}, {45}, {140}, {141}, {143}, {145}, {147}, {164}, {166}, {171}, {195}, {235}, {242}, {249}, {250}},
     {1, "Extras - 1 for sniper or engineer"}},
    {{{57}, {63}, {204}, {229}, {243}}, {30, "Extras - 30 for FOO"}},
    {{{36}}, {20, "Extras - 20 for MSW tank"}},
    {{{37}}, {15, "Extras - 15 for ENG tank"}},
    {{{56}}, {10, "Extras - 10 for Ammo carrier"}},
    {{{48}}, {10, "Extras - 10 for barge carrier"}},
    {{{217}, {219}, {220}, {237}, {238}}, {5, "Extras - 5 for mineproof APC"}},
    {{{245}}, {10, "Extras - 10 for rocket APC"}},
};

// The same id can earn a different amount here: 219 gets 1 as against 5 in the modern rows, and
// 229 gets nothing as against 30. Classes 134 and 135 have extras only in this set.
constexpr ExtraRow kWw2Extras[] = {
    {{{20}, {45}, {140}, {141}, {143}, {145}, {147}, {164}, {166}, {170}, {171}, {174}, {195}, {207}, {209},
      {215}, {219}, {226}, {235}, {248}, {250}},
     {1, "Extras - 1 for sniper or engineer"}},
    {{{57}, {63}, {210}, {212}, {216}, {249}}, {30, "Extras - 30 for FOO"}},
    {{{36}}, {20, "Extras - 20 for MSW tank"}},
    {{{37}}, {15, "Extras - 15 for ENG tank"}},
    {{{56}}, {10, "Extras - 10 for Ammo carrier"}},
    {{{48}}, {10, "Extras - 10 for barge carrier"}},
    {{{134}, {135}}, {25, "Extras - 25 for snort or DD tank"}},
};

// Kept apart for each set because the higher ids differ in meaning. Class 203 is a helicopter
// class in the modern set and is not elite, while in the WW2 list it opens the range of mountain
// troops, 203 to 210.
constexpr ClassList kModernElite = {{83, 88}, {96, 101}, {111}, {114}, {141, 147}, {149}, {162, 169}, {173},
                                    {207}, {209}, {213}, {228}, {229}, {234}, {235}, {241}, {242}, {248, 250}};
constexpr ClassList kWw2Elite = {{83, 88}, {96, 101}, {111}, {114}, {141, 148}, {162, 169}, {173}, {176}, {177},
                                 {203, 210}, {212}, {214}, {215}, {219}, {225}, {226}, {235}, {236}, {239},
                                 {245, 251}};
// None of these ids is renamed for the WW2 set, so one list can serve both.
constexpr ClassList kScouts = {{58}, {80, 82}, {88}, {94}, {101}, {168}};

// The gaps between ranges count as much as the ranges: {140, 143} and {145, 150} leave out 144,
// and nothing covers 151 to 159. Joining neighbouring ranges would bring such classes in.
constexpr ClassList kSlotExtras = {{0, 3}, {20}, {29}, {40}, {45}, {49}, {51}, {58}, {63, 101}, {110, 119},
                                   {140, 143}, {145, 150}, {160, 166}, {168, 174}, {176, 179}, {185, 192},
                                   {195}, {203, 236}, {239, 251}};
// In the modern set each of these classes is priced as a mortar, on-map artillery or off-map
// artillery. The reverse does not hold: 31, 43, 46 and 151 use those routines but are not in this
// list, so it cannot be derived from them.
constexpr ClassList kHeavyAp = {{5}, {9}, {10}, {21}, {38}, {130}, {133}, {137}, {139}, {152, 156}, {184},
                                {196}, {200, 202}, {252}, {255}};
// These are the classes of the WW2 transport plane routine; the modern routine has the first
// three.
constexpr ClassList kCargoLift = {{47}, {60}, {61}, {255}};
constexpr ClassList kGpsArtillery = {{57}, {63}, {229}, {243}};

// Keeps the low eight bits, so any int becomes an index from 0 to 255 and the table lookups stay
// in bounds: 256 becomes 0 and -1 becomes 255. ClassList::Has does not wrap but answers false, so
// for class 256 ClassName gives "Fort" while RoutineOfClass gives Others.
constexpr int Index(int cls) { return cls & 0xFF; }

} // namespace

std::string_view ClassName(bool ww2, int cls)
{
    return (ww2 ? kWw2NameTable : kModernNames)[static_cast<std::size_t>(Index(cls))];
}

std::uint8_t DefaultMoveType(bool ww2, int cls)
{
    // For class 138 this gives 3 in the modern set and 1 in the WW2 set.
    return (ww2 ? kWw2MoveTable : kModernMoveTable)[static_cast<std::size_t>(Index(cls))];
}

ClassRoutine RoutineOfClass(bool ww2, int cls)
{
    // Both tables have the same type, so the reference binds to the chosen one without copying it.
    const RoutineLists& r = ww2 ? kWw2Routines : kModernRoutines;
    if (r.mortar.Has(cls)) return ClassRoutine::Mortar;
    if (r.aaa.Has(cls)) return ClassRoutine::AAA;
    if (r.onMapArty.Has(cls)) return ClassRoutine::OnMapArty;
    if (r.strikePlane.Has(cls)) return ClassRoutine::StrikePlane;
    if (r.transportPlane.Has(cls)) return ClassRoutine::TransportPlane;
    if (r.offMapArty.Has(cls)) return ClassRoutine::OFFMapArty;
    if (r.spotter.Has(cls)) return ClassRoutine::Spotter;
    if (r.helicopter.Has(cls)) return ClassRoutine::Helicopter;
    // Reached by every class that no list names, tanks such as class 13 among them, and by ids
    // outside 0 to 255.
    return ClassRoutine::Others;
}

ClassExtra ExtraOfClass(bool ww2, int cls)
{
    // Generic because the two tables differ in length and so in type. Choosing between the arrays
    // with ?: would turn them into pointers and lose the length that the range loop needs.
    auto find = [cls](const auto& rows) -> ClassExtra {
        for (const ExtraRow& row : rows)
            if (row.classes.Has(cls)) return row.extra;
        // Zero units with an empty line mark a class without extras, so callers need no separate
        // "not found" result.
        return {0, {}};
    };
    return ww2 ? find(kWw2Extras) : find(kModernExtras);
}

// Class 254 is a bunker only in the WW2 set; the modern set has a machine-gun team there.
bool IsFortClass(bool ww2, int cls) { return cls == 0 || (ww2 && cls == 254); }
bool IsEliteClass(bool ww2, int cls) { return (ww2 ? kWw2Elite : kModernElite).Has(cls); }
bool IsScoutClass(int cls) { return kScouts.Has(cls); }
// Neither id is renamed for the WW2 set, so the test needs no set argument.
bool IsFreeClass(int cls) { return cls == 42 || cls == 54; }
// The id moves with the set. In the WW2 set 134 is the DD tank, which has extras of its own, so
// the set passed must be that of the loaded file.
bool IsDemolitionClass(bool ww2, int cls) { return cls == (ww2 ? 228 : 134); }
bool IsSlotExtrasClass(int cls) { return kSlotExtras.Has(cls); }
bool IsHeavyApClass(int cls) { return kHeavyAp.Has(cls); }
bool IsCargoLiftClass(int cls) { return kCargoLift.Has(cls); }
bool IsGpsArtilleryClass(int cls) { return kGpsArtillery.Has(cls); }

} // namespace costcalc
