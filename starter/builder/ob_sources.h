// The order-of-battle sources of the starter folder, as read from the text
// tables in content/ob: the shared weapons, unit profiles and formation
// templates, and one table of unit types per nation.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace starter {

// A month as years since 1900 and month 1..12.
struct ObDate {
    int year = 0;
    int month = 1;
    int Key() const { return year * 12 + month - 1; }
};

struct ObWeaponSource {
    std::string name;
    int entry = 0;         // 0: numbered in order of first use; else held at this entry in every file
    int values[12] = {};   // class, size, warhead, HE pen, HE kill, AP pen, AP kill, accuracy, range, sabot range, sabot pen, HEAT pen
};

// key=value settings of a unit, from its profile and its own line.
using ObSettings = std::map<std::string, std::string>;

struct ObWeaponLoad {
    std::string weapon;
    int he = 0, ap = 0;
};

struct ObUnitSource {
    int entry = 0;   // 0: the next free entry
    std::string name;
    std::string profile;
    ObDate from, to;
    int cost = 0;
    std::vector<ObWeaponLoad> weapons;
    ObSettings settings;
    int line = 0;
};

struct ObMember {
    std::string role;      // a role of the nation, or empty for a sub-formation
    int formation = 0;     // the sub-formation's entry
    int count = 1;
};

struct ObFormationSource {
    int entry = 0;
    std::string name;
    int type = 0, page = 0;
    bool autoDates = true;
    ObDate from, to;
    int experience = 0, morale = 0;
    std::vector<ObMember> members;
    int line = 0;
};

struct ObNationSource {
    std::string file;
    std::vector<int> nations;
    std::string comment;
    std::vector<ObUnitSource> units;
    std::map<std::string, std::string> roles;   // role -> unit name, "-" for none
    std::vector<ObFormationSource> formations;  // added to and overriding the shared ones
};

struct ObSources {
    std::vector<ObWeaponSource> weapons;
    std::map<std::string, ObSettings> profiles;
    std::vector<ObFormationSource> formations;
    std::vector<ObNationSource> nations;
};

// Reads content/ob: weapons.txt, profiles.txt, formations.txt and nations/*.txt.
bool ReadObSources(const std::string& obDir, ObSources& out, std::string& error);

} // namespace starter
