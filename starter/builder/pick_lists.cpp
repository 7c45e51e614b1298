/*
 * Turns the lines of picklists.txt into the small numbered data files of the pick list folder.
 * ReadLine sorts each line into the maps of PickListSources, and once the whole text has parsed,
 * BuildPickLists walks the nations of the order-of-battle sources, builds each nation's record and
 * hands it to WriteNation. The record serves to check the formation numbers before a list is
 * written. Bad input is thrown as LineError from any depth and becomes the caller's message in
 * BuildPickLists.
 */
#include "starter/builder/pick_lists.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "formats/pick_list.h"

#include "starter/builder/ob_files.h"
#include "starter/builder/ob_sources.h"
#include "starter/builder/text_source.h"

namespace starter {

namespace {

constexpr int kOpponents = 99;
// Years are written in full in the text and stored less this base, so 1944 becomes 44.
constexpr int kYearBase = 1900;

struct DateWindow {
    int fromMonth, fromYear, toMonth, toYear, list;
};

// What ReadLine has gathered from the whole text. A second line with the same key replaces the
// first, it is not merged with it.
struct PickListSources {
    std::map<int, std::vector<std::pair<int, int>>> shared;                 // list -> field overrides
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> own;    // (nation, list) -> overrides
    std::map<std::pair<int, int>, std::vector<DateWindow>> tables;          // (nation, table)
    std::map<int, std::vector<int>> indexes;                                // nation -> table by opponent
};

// Not derived from std::exception, so BuildPickLists needs a catch of its own for it.
struct LineError {
    std::string text;
};

// Cuts at the first bar; a later bar stays in the body and is left for the body's parser to
// refuse.
std::pair<std::string, std::string> SplitHead(const std::string& line)
{
    const auto bar = line.find('|');
    if (bar == std::string::npos) throw LineError{"no \"|\""};
    return {line.substr(0, bar), line.substr(bar + 1)};
}

// Reads blank-separated items such as "F12=5", numbered from 1. An empty text is valid and gives
// no overrides. Order is kept, so of two settings of one field the later wins in ListValues.
std::vector<std::pair<int, int>> ReadFields(const std::string& text)
{
    std::vector<std::pair<int, int>> fields;
    std::istringstream in(text);
    for (std::string item; in >> item;) {
        int n = 0, v = 0;
        char extra = 0;
        // The trailing %c catches leftovers: "F12=5" converts two values, "F12=5x" three, and is
        // refused.
        if (std::sscanf(item.c_str(), "F%d=%d%c", &n, &v, &extra) != 2 || n < 1 || n > fmt::kPickListFields)
            throw LineError{"bad field \"" + item + "\""};
        fields.emplace_back(n, v);
    }
    return fields;
}

// Reads comma-separated windows such as "9/1939-12/1941=3": from, to, and the pick list in force.
std::vector<DateWindow> ReadWindows(const std::string& text)
{
    std::vector<DateWindow> windows;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        DateWindow w{};
        char extra = 0;
        if (std::sscanf(item.c_str(), " %d/%d-%d/%d=%d %c", &w.fromMonth, &w.fromYear, &w.toMonth, &w.toYear, &w.list,
                        &extra) != 5)
            throw LineError{"bad date window \"" + item + "\""};
        w.fromYear -= kYearBase;
        w.toYear -= kYearBase;
        windows.push_back(w);
    }
    if (windows.size() < 2) throw LineError{"a date table needs two windows or more"};
    return windows;
}

// The first item is the table for every opponent, the rest are exceptions. "1, 7=2" gives table 1
// throughout except at position 6, opponent 7, which gets table 2.
std::vector<int> ReadIndex(const std::string& text)
{
    std::vector<int> tables(kOpponents, 0);
    std::istringstream in(text);
    std::string item;
    std::getline(in, item, ',');
    // Text that is no number, or an empty body, makes stoi throw a standard exception, which
    // BuildPickLists reports.
    const int all = std::stoi(item);
    for (int& t : tables) t = all;
    while (std::getline(in, item, ',')) {
        int opponent = 0, table = 0;
        if (std::sscanf(item.c_str(), " %d=%d", &opponent, &table) != 2 || opponent < 1 || opponent > kOpponents)
            throw LineError{"bad opponent \"" + item + "\""};
        tables[static_cast<std::size_t>(opponent - 1)] = table;
    }
    return tables;
}

void ReadLine(const std::string& line, PickListSources& out)
{
    // The head holds a kind, a nation and, for lists and date tables, a number; the body's format
    // depends on the kind.
    const auto [head, body] = SplitHead(line);
    std::istringstream in(head);
    std::string kind, who;
    in >> kind >> who;
    int number = 0;
    if (kind == "list") {
        if (!(in >> number)) throw LineError{"no list number"};
        // A star in place of the nation makes the list shared by all nations.
        if (who == "*") out.shared[number] = ReadFields(body);
        else out.own[{std::stoi(who), number}] = ReadFields(body);
    } else if (kind == "dates") {
        if (!(in >> number)) throw LineError{"no table number"};
        out.tables[{std::stoi(who), number}] = ReadWindows(body);
    } else if (kind == "index") {
        out.indexes[std::stoi(who)] = ReadIndex(body);
    } else {
        throw LineError{"unknown line \"" + kind + "\""};
    }
}

// Lays three layers over one another: the defaults, the shared list, then the nation's own list.
// The order matters, since the last value written to a field stands; a list found in neither map
// comes out as pure defaults.
std::array<int, fmt::kPickListFields> ListValues(const PickListSources& src, int nation, int list)
{
    std::array<int, fmt::kPickListFields> v = fmt::kPickListDefaults;
    auto apply = [&v](const std::vector<std::pair<int, int>>& fields) {
        for (const auto& [n, value] : fields) v[static_cast<std::size_t>(n - 1)] = value;
    };
    if (auto s = src.shared.find(list); s != src.shared.end()) apply(s->second);
    if (auto o = src.own.find({nation, list}); o != src.own.end()) apply(o->second);
    return v;
}

// Every formation field names a template that the nation's OB holds.
void CheckFormations(const std::array<int, fmt::kPickListFields>& v, const unitdb::OBRecord& ob, const std::string& what)
{
    auto present = [&ob](int f) { return f >= 1 && f <= unitdb::kLastFormation && !ob.formations[f].name.empty(); };
    for (int n : fmt::kPickListFormationFields) {
        const int f = v[static_cast<std::size_t>(n - 1)];
        // Field 58 starts a run of templates whose length is field 59, at v[58] because the array
        // counts from 0. With F58=200 and F59=3, templates 200, 201 and 202 must exist. A zero or
        // negative field names no template and skips the loop.
        const int width = n == 58 && f > 0 ? std::max(1, v[58]) : 1;
        for (int k = 0; k < width && f > 0; ++k)
            if (!present(f + k))
                throw LineError{what + ": F" + std::to_string(n) + " names template " + std::to_string(f + k) +
                                ", which the nation's OB does not hold"};
    }
}

std::string Numbers(const std::vector<int>& values)
{
    std::string text;
    for (int v : values) text += std::to_string(v) + "\n";
    return text;
}

// The precision pads with zeros: nation 7 and table 12 under "PK%3.3d%3.3d.dat" give
// "PK007012.dat".
std::string Name(const char* format, int a, int b)
{
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// Writes the date tables first, because they decide which pick lists the nation needs: a list that
// no window names is not written.
bool WriteNation(const PickListSources& src, int nation, const unitdb::OBRecord& ob, const std::string& folder,
                 std::string& error)
{
    // A set, so a list named by several windows is written once.
    std::set<int> lists;
    for (const auto& [key, windows] : src.tables) {
        if (key.first != nation) continue;
        std::string text;
        for (const DateWindow& w : windows) {
            text += std::to_string(w.fromMonth) + " " + std::to_string(w.fromYear) + " " + std::to_string(w.toMonth) +
                    " " + std::to_string(w.toYear) + " " + std::to_string(w.list) + "\n";
            lists.insert(w.list);
        }
        if (!WriteGameFile(folder + Name("PK%3.3d%3.3d.dat", nation, key.second), text, error)) return false;
    }
    for (int list : lists) {
        const auto values = ListValues(src, nation, list);
        CheckFormations(values, ob, Name("pick list %d of nation %d", list, nation));
        if (!WriteGameFile(folder + Name("P%3.3d%4.4d.dat", nation, list),
                           Numbers(std::vector<int>(values.begin(), values.end())), error))
            return false;
    }
    // A nation without an index line gets no index file, which is not an error.
    if (auto i = src.indexes.find(nation); i != src.indexes.end())
        return WriteGameFile(folder + Name("PK2%3.3d%.2d.dat", nation, 0), Numbers(i->second), error);
    return true;
}

} // namespace

bool BuildPickLists(const std::string& contentDir, const std::string& outDir, std::string& error)
{
    std::vector<std::string> lines;
    const std::string path = contentDir + "/picklists.txt";
    if (!ReadSourceLines(path, lines, error)) return false;
    PickListSources src;
    ObSources obs;
    if (!ReadObSources(contentDir + "/ob", obs, error)) return false;
    try {
        // Parsing ends before the first file is written, so a malformed line leaves the output
        // folder untouched. A bad formation number shows up later, when some files may already be
        // there.
        for (const std::string& line : lines) ReadLine(line, src);
        const std::string folder = outDir + "/game data/picklists/";
        auto record = std::make_unique<unitdb::OBRecord>();
        for (const ObNationSource& table : obs.nations) {
            for (int nation : table.nations) {
                *record = unitdb::OBRecord{};
                // Here error is already filled in by the callee, so it is passed on without the
                // path of the pick list text.
                if (!BuildObRecord(obs, table, nation, *record, error)) return false;
                if (!WriteNation(src, nation, *record, folder, error)) return false;
            }
        }
    } catch (const LineError& e) {
        error = path + ": " + e.text;
        return false;
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    return true;
}

} // namespace starter
