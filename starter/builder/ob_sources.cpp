/*
 * Reads the order-of-battle text tables into plain structs. ForEachLine strips comments and blanks
 * and hands each remaining line to a reader, which splits it at "|" and parses the columns.
 * Readers throw SourceError with the bare reason, and ForEachLine adds file and line and returns
 * false. Only the form of a line and some ranges are checked here; names of weapons, profiles,
 * roles and units are resolved later, when the record is built.
 */
#include "starter/builder/ob_sources.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

#include "formats/file_io.h"

namespace starter {

namespace fs = std::filesystem;

namespace {

// Thrown inside the reader with the line's text; the caller adds the place.
struct SourceError {
    std::string what;
};

std::string Trim(const std::string& s)
{
    // Treats control characters as blank too, so a carriage return left by CRLF line ends goes.
    // The unsigned parameter keeps bytes above 127 from counting as negative and being cut.
    auto blank = [](unsigned char c) { return c <= ' '; };
    auto first = std::find_if_not(s.begin(), s.end(), blank);
    auto last = std::find_if_not(s.rbegin(), s.rend(), blank).base();
    // For an all-blank string the two searches pass each other, and the result is empty.
    return first < last ? std::string(first, last) : std::string();
}

// Returns the trimmed parts between separators; an empty string gives no parts at all.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(Trim(part));
    // getline doesn't report an empty part after the last separator. Adding it gives "a|b|" three
    // columns, so a line may end with an empty last column.
    if (!s.empty() && s.back() == sep) parts.push_back("");
    return parts;
}

std::vector<std::string> Words(const std::string& s)
{
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Takes the whole text or throws. Negative values pass; callers check ranges where they need them.
int Number(const std::string& text)
{
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end) throw SourceError{"\"" + text + "\" is not a number"};
    return v;
}

// "1962" or "1962/6" as years since 1900; a bare year starts in January or ends in December.
ObDate Date(const std::string& text, int defaultMonth)
{
    // Without a slash, substr(0, npos) takes the whole text as the year. "1962/6" gives year 62
    // and month 6; a bare "1962" gives year 62 and defaultMonth.
    auto slash = text.find('/');
    ObDate d;
    d.year = Number(text.substr(0, slash)) - 1900;
    d.month = slash == std::string::npos ? defaultMonth : Number(text.substr(slash + 1));
    // Allows the years 1901 to 2020.
    if (d.year < 1 || d.year > 120 || d.month < 1 || d.month > 12) throw SourceError{"bad date \"" + text + "\""};
    return d;
}

void ExpectColumns(const std::vector<std::string>& cols, std::size_t n)
{
    if (cols.size() != n) throw SourceError{std::to_string(n) + " columns expected, " + std::to_string(cols.size()) + " found"};
}

// Adds to the given settings without clearing them; a repeated key keeps its last value. Words are
// split at blanks, so no blanks may stand around "=".
void ReadSettings(const std::string& text, ObSettings& settings)
{
    for (const std::string& w : Words(text)) {
        auto eq = w.find('=');
        if (eq == std::string::npos || eq == 0) throw SourceError{"\"" + w + "\" is no key=value"};
        settings[w.substr(0, eq)] = w.substr(eq + 1);
    }
}

// weapon | class size warhead HE-pen HE-kill AP-pen AP-kill accuracy range sabot-range sabot-pen HEAT-pen [| entry]
ObWeaponSource ReadWeapon(const std::string& line)
{
    auto cols = Split(line, '|');
    // Three columns are allowed for the optional entry; otherwise the error asks for the usual
    // two.
    if (cols.size() != 3) ExpectColumns(cols, 2);
    ObWeaponSource w;
    w.name = cols[0];
    if (cols.size() == 3) {
        w.entry = Number(cols[2]);
        if (w.entry < 1 || w.entry > 249) throw SourceError{"weapon entry must be 1..249"};
    }
    auto nums = Words(cols[1]);
    // Only the count is checked here. The 0..255 range is checked when the weapon is put into a
    // record.
    if (nums.size() != 12) throw SourceError{"12 weapon values expected"};
    for (int i = 0; i < 12; ++i) w.values[i] = Number(nums[i]);
    return w;
}

// "name = HE/AP, ..."
std::vector<ObWeaponLoad> ReadLoads(const std::string& text)
{
    std::vector<ObWeaponLoad> loads;
    if (text.empty() || text == "-") return loads;
    for (const std::string& item : Split(text, ',')) {
        // Searches from the right, so a weapon name may itself contain "=".
        auto eq = item.rfind('=');
        if (eq == std::string::npos) throw SourceError{"weapon \"" + item + "\" has no rounds"};
        ObWeaponLoad load;
        load.weapon = Trim(item.substr(0, eq));
        std::string rounds = Trim(item.substr(eq + 1));
        auto slash = rounds.find('/');
        load.he = Number(rounds.substr(0, slash));
        // Without a slash all rounds are HE: "40/20" gives he 40 and ap 20, "90" gives he 90 and
        // ap 0.
        load.ap = slash == std::string::npos ? 0 : Number(rounds.substr(slash + 1));
        loads.push_back(load);
    }
    return loads;
}

// unit [entry] | name | profile | from | to | cost | weapons | settings
ObUnitSource ReadUnit(const std::string& head, const std::string& line)
{
    auto cols = Split(line, '|');
    ExpectColumns(cols, 8);
    ObUnitSource u;
    auto words = Words(cols[0]);
    if (words.empty() || words[0] != head) throw SourceError{"unit line expected"};
    // Without a number the entry keeps its default, and 0 means that the builder picks a free one.
    if (words.size() > 1) u.entry = Number(words[1]);
    u.name = cols[1];
    u.profile = cols[2];
    // A bare year covers the whole year: from starts in January, to ends in December.
    u.from = Date(cols[3], 1);
    u.to = Date(cols[4], 12);
    u.cost = Number(cols[5]);
    u.weapons = ReadLoads(cols[6]);
    ReadSettings(cols[7], u.settings);
    return u;
}

// "role", "role x3", "#37", "#37 x2"
std::vector<ObMember> ReadMembers(const std::string& text)
{
    std::vector<ObMember> members;
    for (const std::string& item : Split(text, ',')) {
        auto words = Words(item);
        if (words.empty() || words.size() > 2) throw SourceError{"bad member \"" + item + "\""};
        ObMember m;
        // Words never yields an empty string, so the first character exists. "#37 x2" becomes
        // formation 37 with count 2, while "tank" becomes a role with the default count.
        if (words[0][0] == '#') m.formation = Number(words[0].substr(1));
        else m.role = words[0];
        if (words.size() == 2) {
            if (words[1][0] != 'x') throw SourceError{"bad member count \"" + words[1] + "\""};
            m.count = Number(words[1].substr(1));
        }
        members.push_back(m);
    }
    return members;
}

// form entry | name | type | page | from-to or * | experience | morale | members
ObFormationSource ReadFormation(const std::string& line)
{
    auto cols = Split(line, '|');
    ExpectColumns(cols, 8);
    ObFormationSource f;
    auto words = Words(cols[0]);
    if (words.size() != 2 || words[0] != "form") throw SourceError{"form line expected"};
    f.entry = Number(words[1]);
    f.name = cols[1];
    f.type = Number(cols[2]);
    f.page = Number(cols[3]);
    // With "*" the dates are left unset, and the builder works them out from the members.
    if (cols[4] != "*") {
        // Dates contain no dash, so the first one parts them: "1950-1962/6" runs from January 1950
        // to June 1962.
        auto dash = cols[4].find('-');
        if (dash == std::string::npos) throw SourceError{"dates \"from-to\" or * expected"};
        f.autoDates = false;
        f.from = Date(Trim(cols[4].substr(0, dash)), 1);
        f.to = Date(Trim(cols[4].substr(dash + 1)), 12);
    }
    f.experience = Number(cols[5]);
    f.morale = Number(cols[6]);
    f.members = ReadMembers(cols[7]);
    return f;
}

// Calls take(line) for every line that is not blank or a comment; wraps errors with the place.
template <class F> bool ForEachLine(const fs::path& path, std::string& error, F&& take)
{
    // The file is read whole before parsing, and a read failure gets its message from
    // ReadWholeFile.
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(path.string(), bytes, &error)) return false;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number matches the file in
        // messages.
        ++number;
        // A comment is a line starting with "#", or the rest of a line after " # "
        // (a member "#37" is no comment).
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        if (auto c = line.find(" # "); c != std::string::npos) line.erase(c);
        line = Trim(line);
        if (line.empty()) continue;
        // Stops at the first bad line. What take stored from the lines before it stays with the
        // caller.
        try {
            take(line, number);
        } catch (const SourceError& e) {
            error = path.string() + ":" + std::to_string(number) + ": " + e.what;
            return false;
        }
    }
    return true;
}

// Reads one nation table, choosing the reader by the first word of each line. Units, roles and
// formations may come in any order, since nothing is looked up yet.
bool ReadNation(const fs::path& path, ObNationSource& nation, std::string& error)
{
    nation.file = path.filename().string();
    return ForEachLine(path, error, [&](const std::string& line, int number) {
        auto words = Words(line);
        const std::string& head = words[0];
        if (head == "nations") {
            for (std::size_t i = 1; i < words.size(); ++i) nation.nations.push_back(Number(words[i]));
        } else if (head == "comment") {
            // Skips the 7 letters of "comment" and keeps the rest of the line, inner blanks
            // included.
            nation.comment = Trim(line.substr(7));
        } else if (head == "unit") {
            ObUnitSource u = ReadUnit("unit", line);
            // Kept so that the builder can name the source line when a unit fails later.
            u.line = number;
            nation.units.push_back(std::move(u));
        } else if (head == "role") {
            auto eq = line.find('=');
            // Four words at least means blanks around the "=": "role tank = Name" passes, "role
            // tank=Name" does not. The unit name may have several words.
            if (eq == std::string::npos || words.size() < 4) throw SourceError{"role name = unit expected"};
            nation.roles[words[1]] = Trim(line.substr(eq + 1));
        } else if (head == "form") {
            ObFormationSource f = ReadFormation(line);
            f.line = number;
            nation.formations.push_back(std::move(f));
        } else {
            throw SourceError{"unknown line \"" + head + "\""};
        }
    });
}

} // namespace

// Reads the shared tables, then every nation table. It clears out first and may leave it partly
// filled on failure.
bool ReadObSources(const std::string& obDir, ObSources& out, std::string& error)
{
    fs::path dir(obDir);
    out = ObSources{};
    if (!ForEachLine(dir / "weapons.txt", error, [&](const std::string& line, int) {
            out.weapons.push_back(ReadWeapon(line));
        }))
        return false;
    if (!ForEachLine(dir / "profiles.txt", error, [&](const std::string& line, int) {
            auto cols = Split(line, '|');
            ExpectColumns(cols, 2);
            // A profile listed twice is merged, with the later line's values winning, because
            // ReadSettings adds to the existing entry.
            ReadSettings(cols[1], out.profiles[cols[0]]);
        }))
        return false;
    if (!ForEachLine(dir / "formations.txt", error, [&](const std::string& line, int number) {
            ObFormationSource f = ReadFormation(line);
            f.line = number;
            out.formations.push_back(std::move(f));
        }))
        return false;

    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir / "nations", ec))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    // A folder that can't be opened gives an empty loop and sets ec, so the error is checked after
    // it.
    if (ec) {
        error = "cannot list " + (dir / "nations").string() + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting makes the nations come in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        ObNationSource nation;
        if (!ReadNation(p, nation, error)) return false;
        out.nations.push_back(std::move(nation));
    }
    return true;
}

} // namespace starter
