// The game core's layers: every #include under game/ points to the same level
// or a lower one, and inside a level to the same topic or one below it in the
// level's topic order, so no two topics include each other round a circle.
// A call that must go up is passed down as a call-back the upper topic
// installs at start-up.
#include <gtest/gtest.h>

#include "tests/common/source_tree.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/common/source_tree.h"

namespace {

// The levels of the game core, lowest first: the first folder under game/
// names a file's level, the second its topic (game/<level>/<topic>/...).
const std::vector<std::string> kLevels = {"core", "data", "rules", "view", "screens", "app"};

// The topics of each level, lowest first: a file includes a topic of its own
// level only at its own place or below it, and every topic folder is listed.
const std::map<std::string, std::vector<std::string>> kTopicOrder = {
    {"core", {"numbers", "hex", "memory", "files", "shell"}},
    {"data", {"records", "combat", "flow", "setup", "campaign", "units", "recorder", "shell", "map", "ob", "battle",
              "replay", "pbem", "locations", "editor", "save"}},
    {"rules", {"units", "map", "combat", "turn", "battle", "computer", "setup", "editor", "campaign"}},
    {"view", {"sound", "toolkit", "map", "battle", "computer", "editor"}},
    {"screens", {"pages", "pbem", "save", "setup", "battle", "editor", "flow", "campaign", "shell"}},
    {"app", {"shell"}},
};

// Levels whose topics still include each other round a circle, so that their
// order is not checked yet: none now; a level being put in order goes here.
const std::set<std::string> kTopicOrderPending = {};

// Climbing includes still to be put right ("file -> target"): each is let
// through while it stands, and an entry that no longer stands fails.
const std::set<std::string> kClimbsToMend = {
    // The rules' display front-ends only forward to the Display and leave the
    // rules for the data level's display roles.
    "game/rules/units/rule_display.cpp -> game/rules/combat/combat_display.h",
    "game/rules/map/victory_hexes.cpp -> game/rules/combat/combat_display.h",
};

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

// The level and topic of a path under game/ ("game/<level>/<topic>/..."); false otherwise.
bool LevelAndTopic(const std::string& path, std::string& level, std::string& topic)
{
    const std::string folder = FolderOf(path);
    if (folder.empty()) return false;
    const auto a = folder.find('/');
    const auto b = folder.find('/', a + 1);
    level = folder.substr(a + 1, b - a - 1);
    topic = folder.substr(b + 1);
    return true;
}

using TopicOrder = std::map<std::string, std::vector<std::string>>;

// Place of a topic in its level's order, or -1 when the level does not list it.
int TopicPlace(const TopicOrder& order, const std::string& level, const std::string& topic)
{
    const auto it = order.find(level);
    if (it == order.end()) return -1;
    const auto at = std::find(it->second.begin(), it->second.end(), topic);
    return at == it->second.end() ? -1 : static_cast<int>(at - it->second.begin());
}

// Every include that climbs the topic order of its level, every topic folder
// its level does not list, and any circle of topics inside one level.
std::vector<std::string> CheckTopicOrder(const std::map<std::string, std::string>& files, const TopicOrder& order,
                                         const std::set<std::string>& pending, const std::set<std::string>& toMend = {})
{
    std::set<std::string> mendSeen;
    std::vector<std::string> problems;
    std::set<std::string> unlisted;
    const auto listed = [&](const std::string& level, const std::string& topic) {
        if (TopicPlace(order, level, topic) >= 0) return true;
        if (unlisted.insert(level + "/" + topic).second)
            problems.push_back("game/" + level + "/" + topic + ": a topic missing from the order of level " + level);
        return false;
    };
    for (const auto& [level, topics] : order) {
        std::set<std::string> seen;
        for (const std::string& t : topics)
            if (!seen.insert(t).second) problems.push_back("topic " + t + " listed twice in level " + level);
    }
    std::map<std::string, std::map<std::string, std::set<std::string>>> edges;  // level -> topic -> topics
    for (const auto& [path, text] : files) {
        std::string level, topic;
        if (!LevelAndTopic(path, level, topic) || LevelOf(FolderOf(path)) < 0) continue;
        if (!listed(level, topic) || pending.count(level) != 0) continue;
        for (const std::string& target : IncludesOf(text)) {
            std::string toLevel, toTopic;
            if (!LevelAndTopic(target, toLevel, toTopic) || toLevel != level || toTopic == topic) continue;
            if (!listed(level, toTopic)) continue;
            if (toMend.count(path + " -> " + target) != 0) {
                mendSeen.insert(path + " -> " + target);
                continue;
            }
            edges[level][topic].insert(toTopic);
            if (TopicPlace(order, level, toTopic) > TopicPlace(order, level, topic))
                problems.push_back(path + " (topic " + topic + ") includes " + target + " (topic " + toTopic +
                                   ", above it in level " + level + ")");
        }
    }
    for (const auto& [level, graph] : edges) {
        const std::string circle = FindCycle(graph);
        if (!circle.empty()) problems.push_back("topics of level " + level + " include each other: " + circle);
    }
    for (const std::string& m : toMend)
        if (mendSeen.count(m) == 0) problems.push_back(m + ": mended, or gone; take it off the list");
    return problems;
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

TEST(Layering, TopicsOfEveryLevelStandOnEachOtherOneWay)
{
    for (const std::string& level : kLevels) EXPECT_EQ(kTopicOrder.count(level), 1u) << level << " has no topic order";
    const auto files = ReadSources({"game"});
    ASSERT_GT(files.size(), 500u);
    const std::vector<std::string> problems = CheckTopicOrder(files, kTopicOrder, kTopicOrderPending, kClimbsToMend);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

// The topic check itself, on a made-up level: an include that climbs the
// order, a topic the order does not list (as a file's folder and as an
// include's), a topic listed twice and two topics round a circle are found;
// a level marked pending is not checked.
TEST(Layering, PlantedTopicFaultsAreFound)
{
    const TopicOrder order = {{"data", {"low", "high"}}, {"view", {"a", "b", "a"}}};
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a low topic including a high one",
         {{"game/data/low/a.cpp", "#include \"game/data/high/b.h\"\n"}},
         "game/data/low/a.cpp (topic low) includes game/data/high/b.h (topic high, above it in level data)"},
        {"a folder the order does not list", {{"game/data/stray/a.h", ""}},
         "game/data/stray: a topic missing from the order of level data"},
        {"an include of a topic the order does not list",
         {{"game/data/high/a.cpp", "#include \"game/data/stray/b.h\"\n"}},
         "game/data/stray: a topic missing from the order of level data"},
        {"a level with no order", {{"game/rules/units/a.cpp", ""}}, "missing from the order of level rules"},
        {"a topic listed twice", {}, "topic a listed twice in level view"},
        {"two topics round a circle",
         {{"game/data/low/a.h", "#include \"game/data/high/b.h\"\n"},
          {"game/data/high/b.h", "#include \"game/data/low/a.h\"\n"}},
         "topics of level data include each other"},
    };
    for (const Case& c : cases) {
        const auto problems = CheckTopicOrder(c.files, order, {});
        bool seen = false;
        for (const std::string& p : problems) seen = seen || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(seen) << c.what;
    }
    const TopicOrder fineOrder = {{"data", {"low", "high"}}};
    // Down and inside one topic pass; other levels and system headers are no concern of the order.
    const std::map<std::string, std::string> fine = {
        {"game/data/high/a.cpp", "#include <cstdio>\n#include \"game/data/low/b.h\"\n#include \"game/data/high/a.h\"\n"},
        {"game/data/low/b.cpp", "#include \"game/core/numbers/random.h\"\n"},
    };
    EXPECT_TRUE(CheckTopicOrder(fine, fineOrder, {}).empty());
    // A climb on the list to mend is let through; an entry that no longer stands is reported.
    const std::map<std::string, std::string> climb = {{"game/data/low/a.cpp", "#include \"game/data/high/b.h\"\n"}};
    EXPECT_TRUE(CheckTopicOrder(climb, fineOrder, {}, {"game/data/low/a.cpp -> game/data/high/b.h"}).empty());
    const auto stale = CheckTopicOrder(fine, fineOrder, {}, {"game/data/low/a.cpp -> game/data/high/b.h"});
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_NE(stale[0].find("take it off the list"), std::string::npos);
    // A pending level's climbing include is let through, its folders still listed.
    EXPECT_TRUE(CheckTopicOrder(climb, fineOrder, {"data"}).empty());
}

// The rules' own order on planted files: the arrows that once ran up (the
// combat rules calling the computer, a move cost asking the engineers' rules,
// a unit fact asking the map, set-up calling the map generator, the end of a
// turn asked for by the combat rules) are each refused; the hooks' way (the
// computer including the combat rules it installs into) passes.
TEST(Layering, TheRulesOrderRefusesItsOldUpwardArrows)
{
    struct Case {
        const char* what;
        const char* path;
        const char* target;
    };
    const std::vector<Case> cases = {
        {"the combat rules calling the computer", "game/rules/combat/a.cpp", "game/rules/computer/computer_turn.h"},
        {"a move cost asking the engineers", "game/rules/map/a.cpp", "game/rules/combat/engineers.h"},
        {"a unit fact asking the map", "game/rules/units/a.cpp", "game/rules/map/hex_queries.h"},
        {"set-up calling the map generator", "game/rules/setup/a.cpp", "game/rules/editor/map_generator.h"},
        {"combat asking the end of the turn", "game/rules/combat/a.cpp", "game/rules/turn/end_of_turn.h"},
    };
    for (const Case& c : cases) {
        const std::map<std::string, std::string> files = {{c.path, std::string("#include \"") + c.target + "\"\n"}};
        const auto problems = CheckTopicOrder(files, kTopicOrder, {});
        bool seen = false;
        for (const std::string& p : problems) seen = seen || p.find("above it in level rules") != std::string::npos;
        EXPECT_TRUE(seen) << c.what;
    }
    const std::map<std::string, std::string> hooks = {
        {"game/rules/computer/a.cpp", "#include \"game/rules/combat/computer_hooks.h\"\n"},
        {"game/rules/combat/b.cpp", "#include \"game/rules/map/move_cost.h\"\n#include \"game/rules/units/unit_status.h\"\n"},
    };
    EXPECT_TRUE(CheckTopicOrder(hooks, kTopicOrder, {}).empty());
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
