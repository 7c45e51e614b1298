// The game core's layers: every #include under game/ points to the same level
// or a lower one, and no two folders' headers include each other round a
// cycle. Sources of one level may call each other both ways: the rules are
// re-entrant (a move spots, spotting fires, fire destroys, destruction moves).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Layer folder names (game/<subsystem>/<layer>/...) and their levels, lowest
// first. A new layer folder needs a row here.
const std::map<std::string, int> kLayers = {
    // core services: no battle tables, no screen
    {"core", 0},
    // the battle tables and their files, and state the rules and screens share
    {"state", 1}, {"records", 1}, {"ob", 1}, {"save", 1}, {"locations", 1}, {"pbem", 1}, {"recorder", 1},
    // pure logic over the tables; never draws or polls
    {"rules", 2}, {"map", 2}, {"units", 2},
    // drawing and sound for screens
    {"ui", 3}, {"sound", 3}, {"mapview", 3},
    // loops that draw and poll, and the battle driver
    {"screens", 4}, {"battle", 4}, {"flow", 4},
    // start-up, settings, preferences, the opening menu, main
    {"app", 5},
};

// "game/<subsystem>/<layer>" of a path under game/, or empty.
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
    const auto it = kLayers.find(folder.substr(folder.rfind('/') + 1));
    return it == kLayers.end() ? -1 : it->second;
}

std::vector<std::string> IncludesOf(const std::string& text)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"(game/[^"]+)")re");
    std::vector<std::string> out;
    std::istringstream lines(text);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line))
        if (std::regex_search(line, m, include)) out.push_back(m[1]);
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

// Every problem of a set of files (path under the repository -> text).
std::vector<std::string> CheckLayers(const std::map<std::string, std::string>& files)
{
    std::vector<std::string> problems;
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& [path, text] : files) {
        const std::string from = FolderOf(path);
        const int fromLevel = LevelOf(from);
        if (fromLevel < 0) {
            problems.push_back(path + ": not in a layer folder");
            continue;
        }
        for (const std::string& target : IncludesOf(text)) {
            const std::string to = FolderOf(target);
            const int toLevel = LevelOf(to);
            if (toLevel < 0)
                problems.push_back(path + ": includes " + target + ", which is not in a layer folder");
            else if (toLevel > fromLevel)
                problems.push_back(path + " (level " + std::to_string(fromLevel) + ") includes " + target +
                                   " (level " + std::to_string(toLevel) + ")");
            const bool header = path.size() > 2 && path.compare(path.size() - 2, 2, ".h") == 0;
            if (header && !to.empty() && to != from) edges[from].insert(to);
        }
    }
    const std::string cycle = FindCycle(edges);
    if (!cycle.empty()) problems.push_back("folders include each other: " + cycle);
    return problems;
}

std::map<std::string, std::string> GameSources()
{
    std::map<std::string, std::string> files;
    const fs::path root = KRV_SOURCE_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        files[fs::relative(entry.path(), root).generic_string()] = text.str();
    }
    return files;
}

TEST(Layering, EveryIncludeOfTheGameCorePointsDownOrAcross)
{
    const auto files = GameSources();
    ASSERT_GT(files.size(), 100u);
    const std::vector<std::string> problems = CheckLayers(files);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

// The check itself: a planted upward include, a file outside the layer
// folders and a cycle between two folders of one level are each found.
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
         "(level 2) includes game/screens/battle/orders_screen.h (level 4)"},
        {"a core service including a table",
         {{"game/shell/core/x.cpp", "  #  include \"game/data/records/records_tables.h\"\n"}},
         "(level 0) includes"},
        {"a file outside the layers", {{"game/rules/loose.cpp", ""}}, "not in a layer folder"},
        {"an include of an unknown folder",
         {{"game/rules/units/a.cpp", "#include \"game/rules/misc/b.h\"\n"}},
         "not in a layer folder"},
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
        {"game/shell/app/main.cpp", "#include <cstdio>\n#include \"game/shell/core/random.h\"\n"},
        {"game/rules/units/a.cpp", "#include \"game/rules/units/a.h\"\n#include \"game/combat/rules/fire.h\"\n"},
        {"game/combat/rules/fire.cpp", "#include \"game/rules/units/a.h\"\n"},
    };
    EXPECT_TRUE(CheckLayers(fine).empty());
}

} // namespace
