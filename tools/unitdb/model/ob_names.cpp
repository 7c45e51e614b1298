/*
 * Turns the numbers held in OB records into display names, cleans typed number text and searches
 * the formations for a member. Each name lookup answers a number it does not know with a fallback
 * text instead of failing. ClampNumberText builds on DigitsOnly and throws NumberTextError for
 * text it cannot read, which the page readers catch.
 */
#include "tools/unitdb/model/ob_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace unitdb {

ObNameTables::ObNameTables()
{
    // Every slot gets the placeholder, so one that nothing overwrites later still shows a text.
    nationNames.fill("*NO INI FILE!*");
    unitClassNames.fill("*NO INI FILE!*");
}

std::string NationName(const ObNameTables& names, int n)
{
    // Slot 0 exists but is refused, so nation 0 reads "Unknown". The test must precede the index,
    // since [] does no bounds check.
    return (n >= 1 && n <= 99) ? names.nationNames[n] : "Unknown";
}

std::string UnitClassName(const ObNameTables& names, int k)
{
    return (k >= 0 && k <= 255) ? names.unitClassNames[k] : "";
}

std::string MoveClassName(int m)
{
    switch (m) {
    case 0: return "Default";
    case 2: return "Wheel";
    case 3: return "A/T Wheel";
    case 4: return "Track";
    case 7: return "Ship";
    default: return "UNKNOWN";
    }
}

std::string BuyPageName(int p)
{
    switch (p) {
    case 0: return "Default";
    case 1: return "Armour";
    case 2: return "Artillery";
    case 3: return "Infantry";
    case 4: return "Misc.";
    case 5: return "Air Transport + Troops";
    case 10: return "Battalion HQ.";
    default: return "Unknown";
    }
}

std::string FormationTypeName(int t)
{
    static const char* const kNames[] = {"Section", "Platoon", "Company", "Combat Group", "Naval", "Bn HQ"};
    return (t >= 0 && t <= 5) ? kNames[t] : "Unknown";
}

std::string WeaponClassName(int k)
{
    static const char* const kNames[] = {
        "Primary Inf Weapon (Rifles, SMGs etc)",
        "Secondary Inf Weapon (LMGs, LAWs etc)",
        "Team Weapon (MMGs, Mortars, etc)",
        "FLAK, AA capable MG/Autocannon",
        "Light Gun, autocannon, CMG, BMG",
        "Medium guns < c. 101mm",
        "Guns,Howitzers > c. 101mm",
        "Infantry Flame",
        "Vehicle flame",
        "Naval Artillery",
        "off-map Aircraft Weapon - Mg, Cannon, Bombs, Rockets",
        "Surface to Air Missile",
        "Anti Tank Guided Missile",
        "Aircraft Cluster Bomb, MLRS",
        "Cluster minelets, FASCAM etc",
        "Anti Radiation Missile",
        "Air to Surface Missile, LGB",
        "Napalm",
        "Auto Cannon",
        "Top Attack ATGM",
        "Multi-Charge ATGM",
        "Multi-Charge HEAT",
        "Top Attack HEAT",
        "Top Attack HEAT-Inertial Guidance ",
        "Explosives ",
    };
    // Classes count from 1 and the array from 0: class 13 reads index 12, "Anti Tank Guided
    // Missile". The bound 25 must match the number of names.
    return (k >= 1 && k <= 25) ? kNames[k - 1] : "Unknown Class";
}

std::string DigitsOnly(const std::string& text)
{
    std::string out;
    // A minus is kept wherever it stands, while a decimal point is dropped, so "3.5" becomes "35".
    // The cast is needed because isdigit is undefined for negative char values.
    std::copy_if(text.begin(), text.end(), std::back_inserter(out),
                 [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-'; });
    return out.empty() ? "0" : out;
}

std::string ClampNumberText(int min, int max, const std::string& text)
{
    std::string kept = DigitsOnly(text);
    std::int32_t value = 0;
    const char* end = kept.data() + kept.size();
    auto [p, ec] = std::from_chars(kept.data(), end, value);
    // Parsing must use up all the kept text, so "5-" throws. So does a number too big for 32 bits:
    // it is refused here, not clamped to max.
    if (ec != std::errc() || p != end) throw NumberTextError("'" + kept + "' is not a valid integer value");
    if (value > max) value = max;
    else if (value < min) value = min;
    return std::to_string(value);
}

bool IsUnitInAnyFormation(const OBRecord& record, int value)
{
    for (int f = 1; f <= kLastFormation; ++f) {
        const auto& members = record.formations[f].members;
        // Slots are compared as raw numbers, so 1005 finds formation 5 as a member (see
        // MemberLabel in paste_buffers.cpp).
        if (std::find(members.begin(), members.end(), value) != members.end()) return true;
    }
    return false;
}

} // namespace unitdb
