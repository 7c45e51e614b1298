// One shared vocabulary: the unit-slot and map-bound tests, the 16-bit
// narrowing, the target codes and the unit class groups are defined once at
// the data level (or core, for the narrowing) and nowhere else.
#include <gtest/gtest.h>

#include "tests/common/source_tree.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
    {{"X>=0", "X<MapWidth", "Y>=0", "Y<MapHeight"}, "IsOnMap"},
    {{"X>=0", "Y>=0", "X<MapWidth", "Y<MapHeight"}, "IsOnMap"},
};
// The shared constants, each with the only file that may define it.
const std::map<std::string, std::string> kSharedConstants = {
    {"kWireBase", "game/data/records/obstacle_objects.h"},
    {"kObstacleFirst", "game/data/records/obstacle_objects.h"},
    {"kObstacleLast", "game/data/records/obstacle_objects.h"},
};
const char* const kTargetCodesHome = "game/data/records/target_codes.h";
const char* const kClassSetsHome = "game/data/records/class_sets.h";

std::string Trimmed(const std::string& line)
{
    const auto a = line.find_first_not_of(" \t");
    return a == std::string::npos ? std::string() : line.substr(a);
}

// The routine a line defines or declares at namespace level ("bool X(" or
// "std::int16_t X(" after optional static/inline/constexpr), or empty.
std::string RoutineDefinedBy(const std::string& rawLine)
{
    std::string line = Trimmed(rawLine);
    for (const char* word : {"static ", "inline ", "constexpr ", "static ", "inline "})
        if (line.compare(0, std::char_traits<char>::length(word), word) == 0)
            line = line.substr(std::char_traits<char>::length(word));
    for (const char* type : {"bool ", "std::int16_t ", "int16_t "}) {
        const std::size_t n = std::char_traits<char>::length(type);
        if (line.compare(0, n, type) != 0) continue;
        const auto paren = line.find('(', n);
        if (paren == std::string::npos) return {};
        const std::string name = line.substr(n, paren - n);
        const bool word = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        return word ? name : std::string();
    }
    return {};
}

// The name of the constant a line defines ("constexpr T Name = ..."), or empty.
std::string ConstantDefinedBy(const std::string& rawLine)
{
    const std::string line = Trimmed(rawLine);
    if (line.compare(0, 9, "constexpr") != 0 && line.compare(0, 16, "inline constexpr") != 0) return {};
    const auto eq = line.find('=');
    if (eq == std::string::npos || line.find('(') < eq) return {};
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
    if (name.find("Target") == std::string::npos && name.find("HexOrder") == std::string::npos) return false;
    const int value = std::atoi(line.c_str() + eq + 1);
    return (value >= 1001 && value <= 1006) || value == 1100;
}

// "ClassGroup Name{a, b, c}" of a line: the name and the sorted classes.
bool ClassGroupOf(const std::string& line, std::string& name, std::vector<int>& classes)
{
    const auto at = line.find("ClassGroup ");
    if (at == std::string::npos) return false;
    const auto open = line.find('{', at);
    const auto close = line.find('}', at);
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    name = Trimmed(line.substr(at + 11, open - at - 11));
    classes.clear();
    std::istringstream list(line.substr(open + 1, close - open - 1));
    for (std::string item; std::getline(list, item, ',');)
        if (!Trimmed(item).empty()) classes.push_back(std::atoi(item.c_str()));
    std::sort(classes.begin(), classes.end());
    return !name.empty() && !classes.empty();
}

// A file's lines with a ClassGroup initialiser spread over several lines joined.
std::vector<std::string> JoinedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line, pending;
    while (std::getline(in, line)) {
        if (!pending.empty()) {
            pending += " " + Trimmed(line);
            if (line.find('}') == std::string::npos) continue;
            lines.push_back(pending);
            pending.clear();
            continue;
        }
        if (line.find("ClassGroup ") != std::string::npos && line.find('{') != std::string::npos &&
            line.find('}') == std::string::npos) {
            pending = line;
            continue;
        }
        lines.push_back(line);
    }
    if (!pending.empty()) lines.push_back(pending);
    return lines;
}

// The parameter names of a definition line "bool F(int a, int b)", in order.
std::vector<std::string> ParametersOf(const std::string& line)
{
    std::vector<std::string> names;
    const auto open = line.find('('), close = line.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return names;
    std::istringstream list(line.substr(open + 1, close - open - 1));
    for (std::string item; std::getline(list, item, ',');) {
        const auto last = item.find_last_not_of(" \t");
        if (last == std::string::npos) continue;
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
    if (params.empty() || params.size() > 2) return {};
    const auto ret = body.find("return ");
    const auto end = body.find(';', ret);
    if (ret == std::string::npos || end == std::string::npos) return {};
    std::string text;
    for (char c : body.substr(ret + 7, end - ret - 7))
        if (c != ' ' && c != '(' && c != ')') text += c;
    const char* const letters[2][2] = {{"N", ""}, {"X", "Y"}};
    std::set<std::string> terms;
    for (std::size_t at = 0; at <= text.size();) {
        const auto next = std::min(text.find("&&", at), text.size());
        std::string term = text.substr(at, next - at);
        for (std::size_t p = 0; p < params.size(); ++p)
            if (term.compare(0, params[p].size(), params[p]) == 0)
                term = letters[params.size() - 1][p] + term.substr(params[p].size());
        terms.insert(term);
        at = next + 2;
    }
    for (const auto& [conditions, name] : kSharedBodies)
        if (terms == conditions) return name;
    return {};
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
    for (const auto& [path, text] : files) {
        const std::vector<std::string> lines = JoinedLines(text);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const std::string& line = lines[n];
            const std::string routine = RoutineDefinedBy(line);
            if (const auto it = kSharedRoutines.find(routine);
                !routine.empty() && it != kSharedRoutines.end() && !it->second.count(path))
                problems.push_back(path + ": a local " + routine + " (use the shared one)");
            if (!routine.empty() && !kSharedRoutines.count(routine)) {
                std::string body;
                for (std::size_t k = n; k < lines.size() && k < n + 4; ++k) body += lines[k] + "\n";
                if (const std::string copied = SharedBodyCopied(line, body); !copied.empty())
                    problems.push_back(path + ": " + routine + " is a local copy of " + copied);
            }
            if (const auto it = kSharedConstants.find(ConstantDefinedBy(line));
                it != kSharedConstants.end() && it->second != path)
                problems.push_back(path + ": a local " + it->first + " (use the shared one)");
            if (path != kTargetCodesHome && DefinesTargetCode(line))
                problems.push_back(path + ": a local target code: " + Trimmed(line));
            std::string name;
            std::vector<int> classes;
            if (path != kClassSetsHome && ClassGroupOf(line, name, classes))
                if (const auto same = shared.find(classes); same != shared.end())
                    problems.push_back(path + ": " + name + " repeats the class group " + same->second);
        }
    }
    return problems;
}

TEST(Vocabulary, NoFileKeepsALocalCopyOfTheSharedTests)
{
    const auto problems = CheckVocabulary(ReadSources({"game", "tools"}));
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

TEST(Vocabulary, PlantedCopiesAreFound)
{
    const std::string sets = "inline constexpr ClassGroup HelicopterClasses{53, 203, 204, 205, 221, 222};\n";
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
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
    };
    for (const Case& c : cases) {
        const auto problems = CheckVocabulary({{kClassSetsHome, sets}, {"game/rules/units/x.cpp", c.text}});
        bool seen = false;
        for (const std::string& p : problems) seen = seen || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(seen) << c.what;
    }
    // The homes themselves, calls, other values and other class lists pass.
    const std::map<std::string, std::string> fine = {
        {kClassSetsHome, sets},
        {"game/data/records/obstacle_objects.h", "inline constexpr std::int16_t kWireBase = 1000;\n"},
        {"game/data/records/unit_slots.h", "inline bool IsUnitSlot(int n)\n"},
        {"game/rules/units/y.cpp", "if (IsUnitSlot(u) && IsOnMap(x, y)) return S16(v);\n"
                                   "constexpr std::int16_t kWireStrands = 1001;\n"
                                   "bool Slot(int k) { return k >= 0 && k < 4; }\n"
                                   "bool Held(int n) { return n >= 0 && n < kMaxUnits && gUnit[n].InUse; }\n"
                                   "constexpr ClassGroup kRotorScouts{204, 205};\n"},
    };
    EXPECT_TRUE(CheckVocabulary(fine).empty());
}

} // namespace
