#include "game/rules/computer/pick_lists.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/pick_list.h"
#include "game/core/files/data_files.h"
#include "game/data/records/records_tables.h"
#include "game/data/flow/battledate.h"
#include "game/data/shell/display.h"

namespace {

constexpr int kOpponents = 99;
constexpr int kDateRecords = 300;
constexpr int kDefaultList = 1;


// A text file read as decimal integers separated by white space, as the
// files were written ("%d\n"); reading stops at the first item that is no number.
class IntReader {
public:
    explicit IntReader(std::FILE* f)
    {
        if (f == nullptr) return;
        open_ = true;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text_.append(buffer, n);
        std::fclose(f);
    }
    bool Open() const { return open_; }

    bool Next(int& value)
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        if (pos_ >= text_.size()) return false;
        const char* begin = text_.c_str() + pos_;
        char* end = nullptr;
        const long v = std::strtol(begin, &end, 10);
        if (end == begin) return false;
        pos_ += static_cast<std::size_t>(end - begin);
        value = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
        return true;
    }

private:
    std::string text_;
    std::size_t pos_ = 0;
    bool open_ = false;
};

bool InRange(int v, int low, int high)
{
    return v >= low && v <= high;
}

} // namespace

PickList DefaultPickList()
{
    return PickList{fmt::kPickListDefaults};
}

std::int16_t ReadPickListIndex(std::int16_t nation, std::int16_t opponent)
{
    if (!InRange(nation, 1, kOpponents) || !InRange(opponent, 1, kOpponents)) return 0;
    IntReader in(OpenDataFile("game data/picklists/PK2%3.3d00.dat", nation));
    if (!in.Open()) return 0;
    int last = 0;
    int value = 0;
    for (int k = 0; k < opponent && in.Next(value); ++k) last = value;
    // The number names a date table file: one outside its three digits names none.
    return static_cast<std::int16_t>(InRange(last, 0, 999) ? last : 0);
}

std::int16_t ReadPickListForDate(std::int16_t nation, std::int16_t opponent)
{
    const int table = ReadPickListIndex(nation, opponent);
    IntReader in(OpenDataFile("game data/picklists/PK%3.3d%3.3d.dat", nation, table));
    if (!in.Open()) return kDefaultList;
    int r[5] = {};
    for (int n = 0; n < kDateRecords; ++n) {
        if (!in.Next(r[0])) return kDefaultList;
        for (int k = 1; k < 5; ++k)
            if (!in.Next(r[k])) return kDefaultList;  // a cut record never matches
        const auto s = [](int v) { return static_cast<std::int16_t>(InRange(v, -32768, 32767) ? v : -1); };
        if (IsBattleDateInRange(s(r[0]), s(r[1]), s(r[2]), s(r[3])))
            // A list number past four digits would name no file of the pattern.
            return static_cast<std::int16_t>(InRange(r[4], 0, 9999) ? r[4] : kDefaultList);
    }
    return kDefaultList;
}

int ReadPickList(std::int16_t nation, std::int16_t number, PickList& list)
{
    char name[64];
    std::snprintf(name, sizeof name, "game data/picklists/P%3.3d%4.4d.dat", nation, number);
    IntReader in(OpenDataFile("%s", name));
    int n = 0;
    int value = 0;
    std::string refused;
    while (n < kPickListFields && in.Next(value)) {
        // The purchase adds, doubles and compares these numbers with the points: one past the range would overflow.
        if (InRange(value, kPickListLowest, kPickListHighest)) list.Values[static_cast<std::size_t>(n)] = value;
        else refused += "\nentry " + std::to_string(n + 1) + ": " + std::to_string(value);
        ++n;
    }
    if (!refused.empty()) {
        const std::string text = std::string(name) + ": entries outside " + std::to_string(kPickListLowest) + " to " +
                                 std::to_string(kPickListHighest) + " keep their defaults" + refused;
        CurrentDisplay().ShowFileError(text.c_str());
    }
    return n;
}
