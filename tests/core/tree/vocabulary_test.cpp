// One shared vocabulary: the unit-slot and map-bound tests, the 16-bit
// narrowing, the target codes and the unit class groups are defined once at
// the data level (or core, for the narrowing) and nowhere else.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/common/source_tree.h"

namespace {

// The shared routines, each with the only files that may define it.
const std::map<std::string, std::set<std::string>> kSharedRoutines = {
    {"IsUnitSlot", {"game/data/records/unit_slots.h"}},
    {"IsBattleUnit", {"game/data/records/unit_slots.h"}},
    {"IsOnMap", {"game/data/map/map_bounds.h", "game/data/map/map_bounds.cpp"}},
    {"IsInsideMapBorder", {"game/data/map/map_bounds.h"}},
    {"IsInMapArrays", {"game/data/map/map_bounds.h", "game/data/map/map_bounds.cpp"}},
    {"IsUnitInUse", {"game/data/ob/slots.h", "game/data/ob/slots.cpp"}},
    {"S16", {"game/core/numbers/narrowing.h"}},
    // the old local names of those tests, which no file may bring back
    {"IsUnit", {}},
    {"ValidUnit", {}},
    {"OnMap", {}},
    {"InMap", {}},
    {"IsUnitNumber", {}},
    {"ValidTargetUnit", {}},
    {"HasUnit", {}},
    {"InUnitRange", {}},
    {"ValidInUse", {}},
    {"OnMapArray", {}},
    {"OnMapColumn", {}},
};
// The conditions of the shared tests' bodies: a routine of another name whose
// whole body is one of these is a copy under a new name.
const std::vector<std::pair<std::set<std::string>, std::string>> kSharedBodies = {
    {{"N>=0", "N<kMaxUnits"}, "IsUnitSlot"},
    {{"N>=0", "N<kMaxUnits", "N<UnitCount"}, "IsBattleUnit"},
    {{"N>=0", "N<UnitCount", "N<kMaxUnits"}, "IsBattleUnit"},
    {{"X>=0", "X<kMapColumns", "Y>=0", "Y<kMapRows"}, "IsInMapArrays"},
    {{"X>=0", "Y>=0", "X<kMapColumns", "Y<kMapRows"}, "IsInMapArrays"},
    {{"X>=1", "X<=MapWidth-2", "Y>=1", "Y<=MapHeight-2"}, "IsInsideMapBorder"},
    {{"X>0", "X<MapWidth-1", "Y>0", "Y<MapHeight-1"}, "IsInsideMapBorder"},
    {{"X>=1", "X<MapWidth-1", "Y>=1", "Y<MapHeight-1"}, "IsInsideMapBorder"},
    {{"X>=0", "X<MapWidth", "Y>=0", "Y<MapHeight"}, "IsOnMap"},
    {{"X>=0", "Y>=0", "X<MapWidth", "Y<MapHeight"}, "IsOnMap"},
};
// The shared constants, each with the only file that may define it.
const std::map<std::string, std::string> kSharedConstants = {
    {"kWireBase", "game/data/records/obstacle_objects.h"},
    {"kObstacleFirst", "game/data/records/obstacle_objects.h"},
    {"kObstacleLast", "game/data/records/obstacle_objects.h"},
};
// CheckVocabulary compares these with the keys of the file map as whole strings, so each must be
// spelled as its key is. A home that moves without its path here changing is treated like any
// other file, and the vocabulary it defines is no longer read.
const char* const kTargetCodesHome = "game/data/records/target_codes.h";
const char* const kClassSetsHome = "game/data/records/class_sets.h";
const char* const kTerrainNamesHome = "game/data/records/terrain_code_names.h";
const char* const kMapBoundsHome = "game/data/map/map_bounds.h";

// The two programs that share no code with the game keep class numbers of their own.
bool LinksTheGame(const std::string& path)
{
    // Each count is the length of its prefix, so compare tests "starts with". A path shorter than
    // the prefix just compares unequal. "tools/unitdb/model/u.h" matches neither and is spared the
    // checks that need this to be true.
    return path.compare(0, 5, "game/") == 0 || path.compare(0, 15, "tools/scenutil/") == 0;
}

// Strips leading blanks and tabs only; anything at the end of the line stays. A line of nothing
// but blanks comes back empty.
std::string Trimmed(const std::string& line)
{
    const auto a = line.find_first_not_of(" \t");
    return a == std::string::npos ? std::string() : line.substr(a);
}

// The routine a line defines or declares at namespace level ("bool X(" or
// "std::int16_t X(" after optional static/inline/constexpr), or empty.
std::string RoutineDefinedBy(const std::string& rawLine)
{
    // Indentation is dropped first, so the prefix tests below can all start at position 0.
    std::string line = Trimmed(rawLine);
    // Each entry is tried once, in this order, which is why static and inline stand in the list
    // twice. "constexpr static inline bool" loses constexpr at the third entry and the other two
    // at the fourth and fifth.
    for (const char* word : {"static ", "inline ", "constexpr ", "static ", "inline "})
        if (line.compare(0, std::char_traits<char>::length(word), word) == 0)
            line = line.substr(std::char_traits<char>::length(word));
    for (const char* type : {"bool ", "std::int16_t ", "int16_t "}) {
        const std::size_t n = std::char_traits<char>::length(type);
        if (line.compare(0, n, type) != 0) continue;
        const auto paren = line.find('(', n);
        // Without a parenthesis the line declares a variable, not a routine.
        if (paren == std::string::npos) return {};
        const std::string name = line.substr(n, paren - n);
        // Everything between the type and the parenthesis must be one plain identifier. "bool ok =
        // Check(x);" yields "ok = Check", whose blanks and equals sign rule it out, and a
        // qualified name such as "A::B" fails on its colons.
        const bool word = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        // A call operator is a member, never a shared test of its own.
        return word && name != "operator" ? name : std::string();
    }
    return {};
}

// The name of the constant a line defines ("constexpr T Name = ..."), or empty.
std::string ConstantDefinedBy(const std::string& rawLine)
{
    const std::string line = Trimmed(rawLine);
    // The counts 9 and 16 are the lengths of the two prefixes. A constant introduced in another
    // way, "static constexpr" for one, is not seen here.
    if (line.compare(0, 9, "constexpr") != 0 && line.compare(0, 16, "inline constexpr") != 0) return {};
    const auto eq = line.find('=');
    // A parenthesis before the equals sign means a constexpr function, perhaps with a default
    // argument. When there is no parenthesis, find gives npos, the largest value, and the line
    // passes.
    if (eq == std::string::npos || line.find('(') < eq) return {};
    // Works backwards from the equals sign, so the type may hold any number of words. In
    // "constexpr int kA = 1" the equals sign is at 17, end is 15 and start is 13, and two
    // characters from 14 give "kA".
    const auto end = line.find_last_not_of(" \t", eq - 1);
    const auto start = line.find_last_of(" \t", end);
    return start == std::string::npos ? std::string() : line.substr(start + 1, end - start);
}

// A constant set to one of the target codes, by its value after "=".
bool DefinesTargetCode(const std::string& rawLine)
{
    const std::string line = Trimmed(rawLine);
    if (line.compare(0, 9, "constexpr") != 0 && line.compare(0, 16, "inline constexpr") != 0) return false;
    const auto eq = line.find('=');
    if (eq == std::string::npos) return false;
    const std::string name = line.substr(0, eq);
    // The number alone does not decide: kWireStrands = 1001 is let through because its name has
    // neither word. The text searched is all that stands before the equals sign, type included.
    if (name.find("Target") == std::string::npos && name.find("HexOrder") == std::string::npos) return false;
    // atoi skips the blank after the equals sign and stops at the semicolon, so "= 1003;" gives
    // 1003. A value that does not start with a number gives 0 and falls outside the range.
    const int value = std::atoi(line.c_str() + eq + 1);
    return (value >= 1001 && value <= 1006) || value == 1100;
}

// "ClassGroup Name{a, b, c}" of a line: the name and the sorted classes.
bool ClassGroupOf(const std::string& line, std::string& name, std::vector<int>& classes)
{
    // The trailing blank is part of the search text and of the 11 characters skipped below. It
    // keeps longer words that begin with ClassGroup from matching.
    const auto at = line.find("ClassGroup ");
    if (at == std::string::npos) return false;
    const auto open = line.find('{', at);
    const auto close = line.find('}', at);
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    name = Trimmed(line.substr(at + 11, open - at - 11));
    // Callers pass the same vector for line after line, so it must be emptied before it is filled.
    classes.clear();
    std::istringstream list(line.substr(open + 1, close - open - 1));
    // Items that are blank, such as the one after a trailing comma, are skipped; atoi would
    // otherwise turn them into class 0.
    for (std::string item; std::getline(list, item, ',');)
        if (!Trimmed(item).empty()) classes.push_back(std::atoi(item.c_str()));
    // Sorting makes the list a key that ignores the order of writing: {205, 53, 203} and {53, 203,
    // 205} compare equal in CheckVocabulary.
    std::sort(classes.begin(), classes.end());
    // An unnamed group or an empty list is refused, so the table of shared groups never gets an
    // empty key. The outputs may already be written when this returns false; callers read them
    // only after true.
    return !name.empty() && !classes.empty();
}

// A file's lines with a ClassGroup initialiser spread over several lines joined.
std::vector<std::string> JoinedLines(const std::string& text)
{
    // Once an initialiser has been joined, later entries move up, so an index into this vector is
    // not a line number of the file.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line, pending;
    while (std::getline(in, line)) {
        if (!pending.empty()) {
            // Each continuation loses its indentation and is added after one blank. The entry is
            // complete at the first line that holds a closing brace, and that whole line goes into
            // it.
            pending += " " + Trimmed(line);
            if (line.find('}') == std::string::npos) continue;
            lines.push_back(pending);
            pending.clear();
            continue;
        }
        // Joining starts only when the brace opens on the same line as "ClassGroup " and does not
        // close there. A group written on one line goes straight to the result.
        if (line.find("ClassGroup ") != std::string::npos && line.find('{') != std::string::npos &&
            line.find('}') == std::string::npos) {
            pending = line;
            continue;
        }
        lines.push_back(line);
    }
    // Text that ends before the closing brace is still handed on, so the last lines are not lost.
    if (!pending.empty()) lines.push_back(pending);
    return lines;
}

// The parameter names of a definition line "bool F(int a, int b)", in order.
std::vector<std::string> ParametersOf(const std::string& line)
{
    std::vector<std::string> names;
    // The list ends at the first closing parenthesis after which nothing more is read, and a
    // definition whose parameters run on to the next line gives no names at all.
    const auto open = line.find('('), close = line.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return names;
    std::istringstream list(line.substr(open + 1, close - open - 1));
    for (std::string item; std::getline(list, item, ',');) {
        const auto last = item.find_last_not_of(" \t");
        if (last == std::string::npos) continue;
        // The name is the last word of the item, and & and * end a word just as blanks do, so both
        // "const Screen& s" and "int *p" give the bare name. An item of a single word is taken
        // whole.
        auto first = item.find_last_of(" \t&*", last);
        first = first == std::string::npos ? 0 : first + 1;
        names.push_back(item.substr(first, last - first + 1));
    }
    return names;
}

// The shared test a routine's body copies ("return a >= 0 && a < kMaxUnits;"
// with its parameters named N, or X and Y), or empty. `body` runs from the
// definition line on.
std::string SharedBodyCopied(const std::string& definition, const std::string& body)
{
    const std::vector<std::string> params = ParametersOf(definition);
    // The shared tests take one number or a pair of coordinates. The limit of two also keeps the
    // index into the letters table below within its bounds.
    if (params.empty() || params.size() > 2) return {};
    const auto ret = body.find("return ");
    // When there is no return, this search starts from npos and finds nothing as well, so one test
    // below covers both.
    const auto end = body.find(';', ret);
    if (ret == std::string::npos || end == std::string::npos) return {};
    std::string text;
    // The 7 is the length of "return ". Dropping blanks and parentheses makes "(t >= 0) && (t <
    // kMaxUnits)" read "t>=0&&t<kMaxUnits", the spacing used in kSharedBodies.
    for (char c : body.substr(ret + 7, end - ret - 7))
        if (c != ' ' && c != '(' && c != ')') text += c;
    // The first index is the number of parameters less one: a single parameter becomes N, two
    // become X and Y in the order they are declared.
    const char* const letters[2][2] = {{"N", ""}, {"X", "Y"}};
    std::set<std::string> terms;
    // Cuts the text at each "&&" and renames the parameter that starts a term: "t>=0" becomes
    // "N>=0" and "t<kMaxUnits" becomes "N<kMaxUnits". After the last term next is the text's size,
    // so at ends up past it and the loop stops.
    for (std::size_t at = 0; at <= text.size();) {
        const auto next = std::min(text.find("&&", at), text.size());
        std::string term = text.substr(at, next - at);
        for (std::size_t p = 0; p < params.size(); ++p)
            if (term.compare(0, params[p].size(), params[p]) == 0)
                term = letters[params.size() - 1][p] + term.substr(params[p].size());
        terms.insert(term);
        at = next + 2;
    }
    // The sets must be equal, so the order of the terms does not matter but an additional one
    // does. Held in the passing sample also asks gUnit[n].InUse and therefore counts as a test of
    // its own.
    for (const auto& [conditions, name] : kSharedBodies)
        if (terms == conditions) return name;
    return {};
}

// The names the homes of the class groups and terrain codes define, and the
// numbers they give a name: single unit classes, weapon classes, terrain codes.
struct NamedVocabulary {
    // Constants inside a namespace block of a home are left out of here and go to terrainCodes
    // only.
    std::map<std::string, std::string> names;  // name -> its home
    // Keyed by number and filled with emplace, so when two constants share a value the first one
    // read gives the name that is reported.
    std::map<int, std::string> unitClasses, weaponClasses, terrainCodes;
};

// The number after "= " of a constant's definition line.
int ValueOf(const std::string& line)
{
    // Needs a line with an equals sign; callers make sure of that by first getting a name from
    // ConstantDefinedBy. A value that is not a number reads as 0.
    return std::atoi(line.c_str() + line.find('=') + 1);
}

NamedVocabulary ReadNamedVocabulary(const std::map<std::string, std::string>& files)
{
    NamedVocabulary v;
    for (const char* home : {kClassSetsHome, kTerrainNamesHome}) {
        const auto it = files.find(home);
        // A home that is not among the files adds nothing, and the checks that rest on its names
        // then report nothing.
        if (it == files.end()) continue;
        bool inNamespace = false;
        for (const std::string& line : JoinedLines(it->second)) {
            // The block runs from a line that starts with "namespace " in the first column to one
            // that starts with a closing brace there. Indented braces do not end it, so the layout
            // of the homes matters.
            inNamespace = (inNamespace || line.compare(0, 10, "namespace ") == 0) && line.find('}') != 0;
            std::string name;
            std::vector<int> classes;
            if (ClassGroupOf(line, name, classes)) v.names.emplace(name, home);
            if (const std::string routine = RoutineDefinedBy(line); !routine.empty()) v.names.emplace(routine, home);
            const std::string constant = ConstantDefinedBy(line);
            if (constant.empty()) continue;
            // This is how Water = 40 becomes a terrain code, while kHeightClasses = 16, which
            // stands before the namespace, becomes a plain shared name.
            if (inNamespace) {
                v.terrainCodes.emplace(ValueOf(line), constant);
                continue;
            }
            v.names.emplace(constant, home);
            // Only names ending in "Class" give a number a meaning. kHeightClasses does not end
            // so, and its 16 is never looked for as a raw class number.
            const bool classConstant = constant.size() > 5 && constant.compare(constant.size() - 5, 5, "Class") == 0;
            if (!classConstant) continue;
            // kNapalmWeaponClass also ends in "Class", so the longer word decides which table gets
            // the number.
            const bool weapon = constant.find("WeaponClass") != std::string::npos;
            (weapon ? v.weaponClasses : v.unitClasses).emplace(ValueOf(line), constant);
        }
    }
    return v;
}

// A name of the homes that a line of another file defines again, or empty.
std::string SharedNameDefinedBy(const std::string& line, const NamedVocabulary& v)
{
    std::string name;
    std::vector<int> classes;
    // A group written with braces has no equals sign, so ConstantDefinedBy misses it and
    // ClassGroupOf has to supply the name. The flag it returns is needed because name may be set
    // even when the line is refused.
    for (const std::string& defined : {ClassGroupOf(line, name, classes) ? name : std::string(),
                                       RoutineDefinedBy(line), ConstantDefinedBy(line)})
        if (!defined.empty() && v.names.count(defined)) return defined;
    return {};
}

// "left == 134" of a line, where the left side is one of `subjects` and the
// number has a name in `named`: the name, or empty.
std::string RawCodeIn(const std::string& line, const std::vector<std::string>& subjects,
                      const std::map<int, std::string>& named)
{
    for (const std::string& subject : subjects)
        for (auto at = line.find(subject); at != std::string::npos; at = line.find(subject, at + 1)) {
            // The match must start a word: "UnitClass" counts after the dot in "u.UnitClass" but
            // not inside a longer identifier.
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(line[at - 1])) || line[at - 1] == '_')) continue;
            std::size_t k = at + subject.size();
            // A subject ending in a bracket stands for an array, so the comparison is looked for
            // after the index: "gTerId[HexIndex(x, y)] == 40" goes on behind the "]". Without a
            // closing bracket npos + 1 wraps to 0, which the next line catches.
            if (subject.back() == '[') k = line.find(']', k) + 1;
            if (k == 0) continue;
            while (k < line.size() && line[k] == ' ') ++k;
            const std::string op = line.substr(k, 2);
            // This also rejects longer names: after "tile" in "tileCount == 40" comes "Co", not an
            // operator. Plain < and > are not looked at, so "tile >= 40 && tile < 56" is found by
            // its first half.
            if (op != "==" && op != "!=" && op != ">=" && op != "<=") continue;
            k += 2;
            while (k < line.size() && line[k] == ' ') ++k;
            if (k >= line.size() || !std::isdigit(static_cast<unsigned char>(line[k]))) continue;
            // Takes the whole run of letters and digits and then wants digits only, so "0x28" or
            // "40u" is passed over instead of being read as 0 or 40.
            std::size_t end = k;
            while (end < line.size() && std::isalnum(static_cast<unsigned char>(line[end]))) ++end;
            const std::string number = line.substr(k, end - k);
            if (!std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                continue;
            // A number without a name does not end the search; the next place where the subject
            // occurs is still tried.
            if (const auto it = named.find(std::atoi(number.c_str())); it != named.end()) return it->second;
        }
    return {};
}

// A local constant holding a named terrain code ("kRiverTile = 40"): the
// code's name, or empty. Only constants named as a tile, a terrain or the
// code itself count; other numbers that happen to match stand.
std::string LocalTerrainCode(const std::string& line, const NamedVocabulary& v)
{
    const std::string name = ConstantDefinedBy(line);
    if (name.empty()) return {};
    const auto it = v.terrainCodes.find(ValueOf(line));
    if (it == v.terrainCodes.end()) return {};
    // kRiverTile = 40 counts by the word "Tile" and kStreamWater = 40 by the code's own name,
    // Water. kMissionFrame = 40 has none of the three and is left alone.
    const bool named = name.find("Tile") != std::string::npos || name.find("Terrain") != std::string::npos ||
                       name.find(it->second) != std::string::npos;
    return named ? it->second : std::string();
}

// The numbers of a chain "c == 62 || c == 253" in a line, one left side
// throughout, sorted; empty when the line holds no chain of two or more.
std::vector<int> ChainedComparison(const std::string& line)
{
    std::vector<int> numbers;
    std::string left;
    std::size_t at = 0;
    while ((at = line.find(" == ", at)) != std::string::npos) {
        // Walks back over the characters of a member or array expression, so "u->UnitClass" is
        // taken whole. A blank or an opening parenthesis ends it.
        std::size_t start = at;
        while (start > 0 && (std::isalnum(static_cast<unsigned char>(line[start - 1])) ||
                             std::string("_.>-[]").find(line[start - 1]) != std::string::npos))
            --start;
        const std::string side = line.substr(start, at - start);
        std::size_t end = at + 4;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
        // There must be at least one digit and no letter right behind, which rules out "0x35" and
        // comparisons with a name.
        const bool number = end > at + 4 && (end == line.size() || !std::isalnum(static_cast<unsigned char>(line[end])));
        // The four characters before the left side must be exactly " || "; the first number of a
        // chain needs nothing before it.
        const bool joined = numbers.empty() || line.compare(start >= 4 ? start - 4 : 0, 4, " || ") == 0;
        // A comparison that does not fit ends a chain of two or more, and that chain is the
        // result. A shorter one is dropped and the current comparison may start afresh. In "c ==
        // 53 || c == 203 || d == 204" the d stops the chain at {53, 203}.
        if (!number || side.empty() || (!numbers.empty() && (side != left || !joined))) {
            if (numbers.size() >= 2) break;
            numbers.clear();
        }
        if (number && !side.empty()) {
            left = side;
            numbers.push_back(std::atoi(line.c_str() + at + 4));
        }
        at = end;
    }
    if (numbers.size() < 2) return {};
    // Sorted to match the keys that ClassGroupOf makes, so the order in which the comparisons were
    // written does not matter.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// "MapWidth - 2" or "MapHeight - 2" (not "- 20"): the inner ring's bound by hand.
bool SpellsTheBorder(const std::string& line)
{
    for (const std::string spelled : {"MapWidth - 2", "MapHeight - 2"})
        for (auto at = line.find(spelled); at != std::string::npos; at = line.find(spelled, at + 1)) {
            // A digit right behind means a larger number: "MapHeight - 20" contains "MapHeight -
            // 2" but is no border, and the search moves on.
            const std::size_t end = at + spelled.size();
            if (end >= line.size() || !std::isdigit(static_cast<unsigned char>(line[end]))) return true;
        }
    return false;
}

// The names a line spells as a number.
std::vector<std::string> RawCodesIn(const std::string& line, const NamedVocabulary& v)
{
    std::vector<std::string> found;
    const std::string code = Trimmed(line);
    // Only lines that are comments from their first character are skipped; a comment behind code
    // is searched along with it.
    if (code.compare(0, 2, "//") == 0) return found;
    // Each set of left sides is looked up in its own table, so 18 is reported next to WeaponClass
    // but not next to UnitClass. The tables are passed by pointer to avoid copying them for every
    // line. A line gives at most one name from each.
    for (const auto& [subjects, named] :
         {std::pair{std::vector<std::string>{"UnitClass", "unitClass", "class_"}, &v.unitClasses},
          std::pair{std::vector<std::string>{"WeaponClass"}, &v.weaponClasses},
          std::pair{std::vector<std::string>{"gTerId[", "tile", "terId"}, &v.terrainCodes}})
        if (const std::string name = RawCodeIn(code, subjects, *named); !name.empty()) found.push_back(name);
    return found;
}

// Every file-local copy of the shared vocabulary among the files given.
std::vector<std::string> CheckVocabulary(const std::map<std::string, std::string>& files)
{
    std::vector<std::string> problems;
    std::map<std::vector<int>, std::string> shared;
    if (const auto home = files.find(kClassSetsHome); home != files.end()) {
        std::string name;
        std::vector<int> classes;
        for (const std::string& line : JoinedLines(home->second))
            if (ClassGroupOf(line, name, classes)) shared.emplace(classes, name);
    }
    // Both tables must be complete before the loop below. The map visits files in path order, so a
    // file under game/core comes before the homes under game/data.
    const NamedVocabulary named = ReadNamedVocabulary(files);
    for (const auto& [path, text] : files) {
        const std::vector<std::string> lines = JoinedLines(text);
        const bool home = path == kClassSetsHome || path == kTerrainNamesHome;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const std::string& line = lines[n];
            const std::string routine = RoutineDefinedBy(line);
            // The old names have an empty set of homes, so no path is allowed for them and a
            // definition is reported wherever it stands.
            if (const auto it = kSharedRoutines.find(routine);
                !routine.empty() && it != kSharedRoutines.end() && !it->second.count(path))
                problems.push_back(path + ": a local " + routine + " (use the shared one)");
            // Routines with a shared name are left out because their bodies are the originals;
            // IsUnitSlot in its own home would otherwise be reported as a copy of itself.
            if (!routine.empty() && !kSharedRoutines.count(routine)) {
                std::string body;
                // Four lines cover the usual layout of head, opening brace, return and closing
                // brace. The return statement has to end within them to be compared.
                for (std::size_t k = n; k < lines.size() && k < n + 4; ++k) body += lines[k] + "\n";
                if (const std::string copied = SharedBodyCopied(line, body); !copied.empty())
                    problems.push_back(path + ": " + routine + " is a local copy of " + copied);
            }
            // Lines that define no constant look up an empty name, which is not in the table.
            if (const auto it = kSharedConstants.find(ConstantDefinedBy(line));
                it != kSharedConstants.end() && it->second != path)
                problems.push_back(path + ": a local " + it->first + " (use the shared one)");
            if (path != kTargetCodesHome && DefinesTargetCode(line))
                problems.push_back(path + ": a local target code: " + Trimmed(line));
            std::string name;
            std::vector<int> classes;
            // Groups are compared by their classes, whatever they are called. The same name on a
            // different list is caught further down by SharedNameDefinedBy.
            if (path != kClassSetsHome && ClassGroupOf(line, name, classes))
                if (const auto same = shared.find(classes); same != shared.end())
                    problems.push_back(path + ": " + name + " repeats the class group " + same->second);
            // The checks above hold for every file. Those below are for code that can include the
            // homes, and the homes themselves must be left out because they define these very
            // names and numbers.
            if (home || !LinksTheGame(path)) continue;
            if (const std::string again = SharedNameDefinedBy(line, named); !again.empty())
                problems.push_back(path + ": a second " + again + " (defined in " + named.names.at(again) + ")");
            // A line without a chain gives an empty list. It finds nothing because ClassGroupOf
            // never lets an empty list into the table.
            if (const auto same = shared.find(ChainedComparison(line)); same != shared.end())
                problems.push_back(path + ": the class group " + same->second + " spelled by hand: " + Trimmed(line));
            if (path != kMapBoundsHome && SpellsTheBorder(line))
                problems.push_back(path + ": the map border spelled by hand: " + Trimmed(line));
            if (const std::string code = LocalTerrainCode(line, named); !code.empty())
                problems.push_back(path + ": a local copy of the terrain code " + code + ": " + Trimmed(line));
            for (const std::string& raw : RawCodesIn(line, named))
                problems.push_back(path + ": a raw number for " + raw + ": " + Trimmed(line));
        }
    }
    return problems;
}

TEST(Vocabulary, NoFileKeepsALocalCopyOfTheSharedTests)
{
    const auto problems = CheckVocabulary(ReadSources({"game", "tools"}));
    // All findings go into one message, so a single failing run shows every place to change.
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

TEST(Vocabulary, PlantedCopiesAreFound)
{
    const std::string sets = "inline constexpr ClassGroup HelicopterClasses{53, 203, 204, 205, 221, 222};\n"
                             "inline constexpr int kDemolitionClass = 134;\n"
                             "inline constexpr int kNapalmWeaponClass = 18;\n"
                             "inline bool IsHelicopterClass(int unitClass)\n";
    const std::string terrain = "inline constexpr int kHeightClasses = 16;\n"
                                "namespace TerrainCodes {\n"
                                "inline constexpr std::int16_t Water = 40;\n"
                                "}  // namespace TerrainCodes\n";
    // The expected text is only a part of the message, so a case need not repeat the path or the
    // offending line.
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    // Several cases vary the writing on purpose: kRotorCraft lists its classes out of order over
    // two lines, so it is found only if JoinedLines joins them and ClassGroupOf sorts them.
    const std::vector<Case> cases = {
        {"a local unit test", "namespace {\nbool IsUnit(int n) { return n >= 0 && n < kMaxUnits; }\n}\n",
         "a local IsUnit"},
        {"a local map test", "static bool OnMap(std::int16_t x, std::int16_t y)\n{\n", "a local OnMap"},
        {"a second narrowing", "std::int16_t S16(int v) { return v; }\n", "a local S16"},
        {"an old unit test name", "bool HasUnit(const Screen& s) { return s.unit >= 0; }\n", "a local HasUnit"},
        {"an old map test name", "bool OnMapArray(std::int16_t x, std::int16_t y)\n{\n", "a local OnMapArray"},
        {"a slot test under a new name", "bool TargetOk(int t) { return t >= 0 && t < kMaxUnits; }\n",
         "TargetOk is a local copy of IsUnitSlot"},
        {"a battle unit test under a new name",
         "static bool Counted(std::int16_t u)\n{\n    return u >= 0 && u < UnitCount && u < kMaxUnits;\n}\n",
         "Counted is a local copy of IsBattleUnit"},
        {"a plane test under a new name",
         "bool Cell(int cx, int cy)\n{\n    return cx >= 0 && cx < kMapColumns && cy >= 0 && cy < kMapRows;\n}\n",
         "Cell is a local copy of IsInMapArrays"},
        {"a border test under a new name",
         "bool Inner(std::int16_t a, std::int16_t b) { return a >= 1 && a <= MapWidth - 2 && b >= 1 && b <= MapHeight - 2; }\n",
         "Inner is a local copy of IsInsideMapBorder"},
        {"a target code constant", "constexpr std::int16_t kTargetSmokeOrder = 1003;\n", "a local target code"},
        {"a second wire base", "constexpr std::int16_t kWireBase = 1001;\n", "a local kWireBase"},
        {"a second obstacle range", "inline constexpr int kObstacleLast = 6220;\n", "a local kObstacleLast"},
        {"a repeated class group",
         "constexpr ClassGroup kRotorCraft{205, 53, 203,\n                             204, 221, 222};\n",
         "kRotorCraft repeats the class group HelicopterClasses"},
        {"a second single class", "constexpr std::uint8_t kDemolitionClass = 134;\n", "a second kDemolitionClass"},
        {"a second class test", "bool IsHelicopterClass(int c) { return c == 53; }\n", "a second IsHelicopterClass"},
        {"a shared group's name on another list", "constexpr ClassGroup HelicopterClasses{53, 203};\n",
         "a second HelicopterClasses"},
        {"a second terrain limit", "constexpr int kHeightClasses = 16;\n", "a second kHeightClasses"},
        {"a raw unit class", "if (u.UnitClass == 134) continue;\n", "a raw number for kDemolitionClass"},
        {"a raw weapon class", "if (w->WeaponClass != 18) return;\n", "a raw number for kNapalmWeaponClass"},
        {"a raw terrain code", "if (gTerId[HexIndex(x, y)] == 40) Swim();\n", "a raw number for Water"},
        {"a raw terrain code in a range", "return tile >= 40 && tile < 56;\n", "a raw number for Water"},
        {"a class group spelled by hand", "if (c == 53 || c == 203 || c == 204 || c == 205 || c == 221 || c == 222) {}\n",
         "the class group HelicopterClasses spelled by hand"},
        {"a border spelled by hand", "for (int x = 1; x <= MapWidth - 2; ++x)\n", "the map border spelled by hand"},
        {"a local terrain code", "constexpr std::int16_t kRiverTile = 40;\n", "a local copy of the terrain code Water"},
        {"a local terrain code by its name", "inline constexpr std::int16_t kStreamWater = 40;\n",
         "a local copy of the terrain code Water"},
        {"a border test with other bounds",
         "bool Inside(int x, int y) { return x >= 1 && x < MapWidth - 1 && y >= 1 && y < MapHeight - 1; }\n",
         "Inside is a local copy of IsInsideMapBorder"},
    };
    for (const Case& c : cases) {
        // Every case is checked alone with both homes, under a path in game/ so that the checks
        // behind LinksTheGame run as well.
        const auto problems = CheckVocabulary(
            {{kClassSetsHome, sets}, {kTerrainNamesHome, terrain}, {"game/rules/units/x.cpp", c.text}});
        bool seen = false;
        // Further findings are allowed: the Inner case is reported as a copy of IsInsideMapBorder
        // and also for spelling the border by hand.
        for (const std::string& p : problems) seen = seen || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(seen) << c.what;
    }
    // The homes themselves, calls, other values and other class lists pass.
    const std::map<std::string, std::string> fine = {
        {kClassSetsHome, sets},
        {kTerrainNamesHome, terrain},
        {"game/rules/map/z.cpp", "if (u.UnitClass == kDemolitionClass || u.UnitClass == 3) return;\n"
                                 "if (tile == TerrainCodes::Water || tileCount == 40 || w.WeaponClass == 2) Swim();\n"
                                 "// class 134 (tile == 40) is a charge\n"
                                 "constexpr std::int16_t kMissionFrame = 40;\n"
                                 "y = Random(S16(MapHeight - 20)) + 10;\n"
                                 "if (c == 53 || c == 203 || d == 204) {}\n"
                                 "if (c == 53 || c == 203) {}\n"},
        // the unit database editor shares no code with the game: its own class numbers stand
        {"tools/unitdb/model/u.h", "inline constexpr int kDemolitionClass = 134;\nif (cls.UnitClass == 134) {}\n"},
        {"game/data/records/obstacle_objects.h", "inline constexpr std::int16_t kWireBase = 1000;\n"},
        {"game/data/records/unit_slots.h", "inline bool IsUnitSlot(int n)\n"},
        {"game/rules/units/y.cpp", "if (IsUnitSlot(u) && IsOnMap(x, y)) return S16(v);\n"
                                   "constexpr std::int16_t kWireStrands = 1001;\n"
                                   "bool Slot(int k) { return k >= 0 && k < 4; }\n"
                                   "bool Held(int n) { return n >= 0 && n < kMaxUnits && gUnit[n].InUse; }\n"
                                   "constexpr ClassGroup kRotorScouts{204, 205};\n"},
    };
    // Here a single finding in any of the files fails the test. Near misses are included for that
    // reason, such as kRotorScouts{204, 205}, which holds only part of a shared group.
    EXPECT_TRUE(CheckVocabulary(fine).empty());
}

} // namespace
