// The game core's layers: every #include under game/ points to the same level
// or a lower one, and no two folders' headers include each other round a
// cycle. Sources of one level may call each other both ways: the rules are
// re-entrant (a move spots, spotting fires, fire destroys, destruction moves).
#include <gtest/gtest.h>

#include "tests/common/source_tree.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>


namespace {

// The levels of the game core, lowest first: the first folder under game/
// names a file's level, the second its topic (game/<level>/<topic>/...).
const std::vector<std::string> kLevels = {"core", "data", "rules", "view", "screens", "app"};

// The top folders of the repo, lowest first: a folder includes only its own
// kind or a lower one (tools and the starter builder stand side by side).
const std::map<std::string, int> kOuterLevels = {
    {"formats", 0}, {"platform", 1}, {"game", 2}, {"tools", 3}, {"starter", 3}};

// "game/<level>/<topic>" of a path under game/, or empty.
std::string FolderOf(const std::string& path)
{
    const auto a = path.find('/');
    if (a == std::string::npos || path.compare(0, a, "game") != 0) return {};
    const auto b = path.find('/', a + 1);
    if (b == std::string::npos) return {};
    const auto c = path.find('/', b + 1);
    if (c == std::string::npos) return {};
    return path.substr(0, c);
}

int LevelOf(const std::string& folder)
{
    const auto a = folder.find('/');
    const auto b = folder.find('/', a + 1);
    if (a == std::string::npos || b == std::string::npos) return -1;
    const std::string level = folder.substr(a + 1, b - a - 1);
    const auto it = std::find(kLevels.begin(), kLevels.end(), level);
    return it == kLevels.end() ? -1 : static_cast<int>(it - kLevels.begin());
}

// The quoted targets of the #include lines of a text; a plain scan, since a
// regex per line made this the slowest object of the build to compile.
std::vector<std::string> QuotedIncludesOf(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#') continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
        i = line.find_first_not_of(" \t", i + 7);
        if (i == std::string::npos || line[i] != '"') continue;
        const auto close = line.find('"', i + 1);
        if (close != std::string::npos) out.push_back(line.substr(i + 1, close - i - 1));
    }
    return out;
}

std::vector<std::string> IncludesOf(const std::string& text)
{
    std::vector<std::string> out;
    for (const std::string& target : QuotedIncludesOf(text))
        if (target.compare(0, 5, "game/") == 0) out.push_back(target);
    return out;
}

// A cycle in the folder graph, as "a -> b -> a"; empty when there is none.
std::string FindCycle(const std::map<std::string, std::set<std::string>>& edges)
{
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string found;
    std::function<bool(const std::string&)> visit = [&](const std::string& n) {
        state[n] = 1;
        path.push_back(n);
        const auto it = edges.find(n);
        if (it != edges.end())
            for (const std::string& next : it->second) {
                if (state[next] == 1) {
                    auto start = std::find(path.begin(), path.end(), next);
                    for (auto p = start; p != path.end(); ++p) found += *p + " -> ";
                    found += next;
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        path.pop_back();
        state[n] = 2;
        return false;
    };
    for (const auto& [n, _] : edges)
        if (state[n] == 0 && visit(n)) return found;
    return {};
}

int OuterLevelOf(const std::string& path)
{
    const auto it = kOuterLevels.find(path.substr(0, path.find('/')));
    return it == kOuterLevels.end() ? -1 : it->second;
}

// A repo file that includes a higher top folder: the game including a tool,
// the platform including the game, the formats including the platform.
void CheckOuterDirection(const std::string& path, const std::string& text, std::vector<std::string>& problems)
{
    const int fromLevel = OuterLevelOf(path);
    if (fromLevel < 0) return;
    for (const std::string& target : QuotedIncludesOf(text)) {
        const int toLevel = OuterLevelOf(target);
        if (toLevel > fromLevel) problems.push_back(path + " includes " + target + ", a higher top folder");
    }
}

// Every problem of a set of files (path under the repository -> text).
std::vector<std::string> CheckLayers(const std::map<std::string, std::string>& files)
{
    std::vector<std::string> problems;
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& [path, text] : files) {
        CheckOuterDirection(path, text, problems);
        if (path.compare(0, 5, "game/") != 0) continue;
        const std::string from = FolderOf(path);
        const int fromLevel = LevelOf(from);
        if (fromLevel < 0) {
            problems.push_back(path + ": not in a level folder");
            continue;
        }
        for (const std::string& target : IncludesOf(text)) {
            const std::string to = FolderOf(target);
            const int toLevel = LevelOf(to);
            if (toLevel < 0)
                problems.push_back(path + ": includes " + target + ", which is not in a level folder");
            else if (toLevel > fromLevel)
                problems.push_back(path + " (level " + kLevels[fromLevel] + ") includes " + target +
                                   " (level " + kLevels[toLevel] + ")");
            const bool header = path.size() > 2 && path.compare(path.size() - 2, 2, ".h") == 0;
            if (header && !to.empty() && to != from) edges[from].insert(to);
        }
    }
    const std::string cycle = FindCycle(edges);
    if (!cycle.empty()) problems.push_back("folders include each other: " + cycle);
    return problems;
}

TEST(Layering, EveryIncludeOfTheGameCorePointsDownOrAcross)
{
    std::vector<std::string> tops;
    for (const auto& [top, _] : kOuterLevels) tops.push_back(top);
    const auto files = ReadSources(tops);
    ASSERT_GT(files.size(), 500u);
    const std::vector<std::string> problems = CheckLayers(files);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

// The check itself: a planted upward include, a file outside the level
// folders, a cycle between two folders of one level and a top folder that
// includes a higher one are each found.
TEST(Layering, PlantedFaultsAreFound)
{
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a rule including a screen",
         {{"game/rules/units/a.cpp", "#include \"game/screens/battle/orders_screen.h\"\n"}},
         "(level rules) includes game/screens/battle/orders_screen.h (level screens)"},
        {"a core service including a table",
         {{"game/core/shell/x.cpp", "  #  include \"game/data/records/records_tables.h\"\n"}},
         "(level core) includes"},
        {"a file outside the levels", {{"game/rules/loose.cpp", ""}}, "not in a level folder"},
        {"a file under an unknown level", {{"game/combat/rules/a.cpp", ""}}, "not in a level folder"},
        {"an include of an unknown level",
         {{"game/rules/units/a.cpp", "#include \"game/misc/units/b.h\"\n"}},
         "not in a level folder"},
        {"the game including a tool",
         {{"game/rules/units/a.cpp", "#include \"tools/unitdb/model/ob_document.h\"\n"}},
         "a higher top folder"},
        {"the platform including the game",
         {{"platform/draw.cpp", "#include \"game/core/numbers/random.h\"\n"}},
         "a higher top folder"},
        {"two folders' headers round a cycle",
         {{"game/rules/map/a.h", "#include \"game/rules/units/b.h\"\n"},
          {"game/rules/units/b.h", "#include \"game/rules/map/a.h\"\n"}},
         "folders include each other"},
    };
    for (const Case& c : cases) {
        const auto problems = CheckLayers(c.files);
        bool seen = false;
        for (const std::string& p : problems) seen = seen || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(seen) << c.what;
    }
    // Includes across and down, inside one folder, and of system headers pass.
    const std::map<std::string, std::string> fine = {
        {"game/app/shell/main.cpp", "#include <cstdio>\n#include \"game/core/numbers/random.h\"\n"},
        {"game/rules/units/a.cpp", "#include \"game/rules/units/a.h\"\n#include \"game/rules/combat/fire.h\"\n"},
        {"game/rules/combat/fire.cpp", "#include \"game/rules/units/a.h\"\n"},
        {"tools/unitdb/a.cpp", "#include \"game/data/ob/ob.h\"\n#include \"starter/builder/b.h\"\n"},
        {"platform/a.cpp", "#include \"formats/shp.h\"\n"},
    };
    EXPECT_TRUE(CheckLayers(fine).empty());
}

} // namespace
