#include "game/rules/map/path_search.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <vector>

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/state_resets.h"

#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/hex_queries.h"
#include "game/rules/map/move_cost.h"

std::int16_t PathBudgetMap[kHexes];
std::int8_t PathDirectionMap[kHexes];
Hex PathHexes[kPathHexes];

namespace {

constexpr int kMaxExpansions = 32000;
constexpr int kMaxWalkSteps = 32000;

// The six neighbours' steps as changes of the hex index, by row parity.
constexpr int StepIndex(int parity, int d) { return HexIndex(kHexStepX[parity][d], kHexStepY[d]); }
constexpr int kStepIndex[2][6] = {{StepIndex(0, 0), StepIndex(0, 1), StepIndex(0, 2), StepIndex(0, 3), StepIndex(0, 4), StepIndex(0, 5)},
                                  {StepIndex(1, 0), StepIndex(1, 1), StepIndex(1, 2), StepIndex(1, 3), StepIndex(1, 4), StepIndex(1, 5)}};

// Follows the entry directions back from the goal; `written` gets the number
// of entries of PathHexes written.
std::int16_t WalkBack(Hex start, Hex goal, std::int16_t& written)
{
    std::int16_t& n = written;
    Hex at = goal;
    for (int steps = 0; at != start && steps < kMaxWalkSteps && n < kPathHexes; ++steps) {
        PathHexes[n++] = at;
        const std::int16_t back = WrapDirection(static_cast<std::int16_t>(PathDirectionMap[HexIndex(at)] + 3));
        at = at.Step(back, 1);
        if (IsOffMap(at))
            return -1;
    }
    return n;
}

// The open list of one search. Entries leave it exactly as from the sorted
// list of InsertPathNode: the largest budget left first, and of equal budgets
// the one inserted first. Every entry inserted has at most the budget of the
// entry just taken (no hex costs less than nothing), so a queue per budget
// value, taken from the top budget down, gives that order at a constant cost
// per entry instead of shifting the list on every insert.
class OpenList {
public:
    explicit OpenList(std::int16_t top) : top_(top)
    {
        std::fill(std::begin(filled_), std::end(filled_), std::uint64_t{0});
        for (int i = 0; i < kOpenListSize; ++i)
            nodes_[i].next = static_cast<std::int16_t>(i + 1 < kOpenListSize ? i + 1 : -1);
    }
    int Count() const { return count_; }
    // left is 0 or more (the search keeps nothing below 0).
    void Push(int index, std::int16_t left, std::int16_t direction)
    {
        if (left > top_)
            top_ = left;  // only if a hex ever cost less than nothing
        const std::int16_t n = free_;
        free_ = nodes_[n].next;
        nodes_[n] = {index, direction, -1};
        if (!Filled(left)) {
            Head[left] = n;
            filled_[left / 64] |= Bit(left);
        } else {
            nodes_[Tail[left]].next = n;
        }
        Tail[left] = n;
        ++count_;
    }
    void Pop(int& index, std::int16_t& left, std::int16_t& direction)
    {
        if (!Filled(top_))
            top_ = HighestFilledBelow(top_);
        const std::int16_t n = Head[top_];
        Head[top_] = nodes_[n].next;
        if (Head[top_] < 0)
            filled_[top_ / 64] &= ~Bit(top_);
        index = nodes_[n].index;
        direction = nodes_[n].direction;
        left = top_;
        nodes_[n].next = free_;
        free_ = n;
        --count_;
    }

private:
    struct Node {
        int index;
        std::int16_t direction;
        std::int16_t next;
    };
    static std::uint64_t Bit(int left) { return std::uint64_t{1} << (left % 64); }
    bool Filled(int left) const { return (filled_[left / 64] & Bit(left)) != 0; }
    // The largest budget below `left` with a queue (the list is not empty).
    std::int16_t HighestFilledBelow(int left) const
    {
        int word = left / 64;
        std::uint64_t bits = filled_[word] & (Bit(left) - 1);
        while (bits == 0)
            bits = filled_[--word];
        return static_cast<std::int16_t>(word * 64 + 63 - std::countl_zero(bits));
    }
    // First and last entry of each budget's queue, valid where the budget's
    // bit is set; module scratch, one search at a time.
    static std::int16_t Head[32768];
    static std::int16_t Tail[32768];
    std::uint64_t filled_[32768 / 64];
    Node nodes_[kOpenListSize];
    std::int16_t free_ = 0;
    std::int16_t top_;
    int count_ = 0;
};

std::int16_t OpenList::Head[32768];
std::int16_t OpenList::Tail[32768];

}  // namespace

std::int16_t InsertPathNode(std::int16_t x, std::int16_t y, std::int16_t direction, std::int16_t count,
                            std::int16_t left, PathNode* list)
{
    int lo = 0, hi = count + 1, index = 0;
    while (hi - (lo + 1) > 0) {
        index = lo + (hi - lo + 1) / 2;
        if (list[index - 1].Left < left) {
            lo = index;
        } else {
            hi = index;
            index = index - 1;
        }
    }
    std::memmove(list + index + 1, list + index, sizeof(PathNode) * static_cast<std::size_t>(count - index));
    list[index] = {x, y, left, direction};
    return static_cast<std::int16_t>(count + 1);
}

namespace {

// The search proper, from the budget map's fill on; `written` as WalkBack's.
std::int16_t Search(std::int16_t budget, Hex start, Hex goal, const MoveCostMemo& price, std::int16_t& written)
{
    std::fill(std::begin(PathBudgetMap), std::end(PathBudgetMap), std::int16_t{-1});
    OpenList open(budget);
    open.Push(HexIndex(start), budget, -1);
    const int goalIndex = HexIndex(goal);
    const MapBorder border;
    const int innerX = std::min<int>(border.lastX, kMapColumns), innerY = std::min<int>(border.lastY, kMapRows);

    int expansions = 0;
    bool reached = false;
    while (open.Count() > 0 && expansions < kMaxExpansions) {
        ++expansions;
        int here;
        std::int16_t budgetLeft, entry;
        open.Pop(here, budgetLeft, entry);
        if (PathBudgetMap[here] > budgetLeft)
            continue;  // a better way in was found since
        PathBudgetMap[here] = budgetLeft;
        PathDirectionMap[here] = static_cast<std::int8_t>(entry & 0xFF);
        if (here == goalIndex) {
            reached = true;
            break;
        }
        const Hex at{here / kMapRows, here % kMapRows};
        // Away from the border ring (and the planes' edge) every neighbour is
        // a playable hex of the planes: no bound needs testing, and the
        // neighbours' indices are steps from this hex's.
        const bool inner = at.x >= 2 && at.y >= 2 && at.x + 1 < innerX && at.y + 1 < innerY;
        int next[6], left[6];
        unsigned better = 0;  // a bit for each neighbour reached with more budget left than before
        if (inner) {
            // The six are distinct hexes, so each test is the same before or
            // after the others' budgets are written: all six are tested
            // first, without branching on each.
            const int* indexStep = kStepIndex[at.y & 1];
            for (int d = 0; d < 6; ++d) {
                next[d] = here + indexStep[d];
                left[d] = budgetLeft - price.CostAt(next[d]);
                better |= static_cast<unsigned>(left[d] > PathBudgetMap[next[d]]) << d;
            }
        } else {
            for (int d = 0; d < 6; ++d) {
                const Hex step = at.Neighbour(d);
                if (border.IsOff(step))
                    continue;
                next[d] = HexIndex(step);
                left[d] = budgetLeft - price.Cost(step.x, step.y);
                better |= static_cast<unsigned>(left[d] > PathBudgetMap[next[d]]) << d;
            }
        }
        for (; better != 0; better &= better - 1) {
            const int d = std::countr_zero(better);
            PathBudgetMap[next[d]] = static_cast<std::int16_t>(left[d]);
            if (open.Count() >= kOpenListLimit)
                return -1;
            open.Push(next[d], static_cast<std::int16_t>(left[d]), static_cast<std::int16_t>(d));
        }
    }
    if (!reached) {
        if (expansions >= kMaxExpansions || PathBudgetMap[goalIndex] < 0)
            return -1;
    }
    return WalkBack(start, goal, written);
}

// The last search of each unit: what it was asked, what it found, and the
// price of every hex it priced. A search that is asked the same again and
// finds every one of those hexes at the same price would take the same steps
// to the same end, so its answer is given again without the steps. (A unit
// that waits asks the same search pass after pass.)
struct LastSearch {
    bool kept = false;
    Hex start, goal;
    std::int16_t budget = 0;
    std::int32_t width = 0, height = 0;
    std::int16_t found = 0;
    std::int16_t written = 0;
    Hex path[kPathHexes];
    std::vector<std::uint16_t> runs;
    std::vector<std::int16_t> prices;
    bool Asked(Hex s, Hex g, std::int16_t b) const
    {
        return kept && start == s && goal == g && budget == b && width == MapWidth && height == MapHeight;
    }
};
std::vector<LastSearch> LastSearches;
const battle_reset::Registrar kForgetLastSearches([] { LastSearches.clear(); });

void Keep(LastSearch& last, Hex start, Hex goal, std::int16_t budget, std::int16_t found, std::int16_t written,
          const MoveCostMemo& price)
{
    last.kept = true;
    last.start = start;
    last.goal = goal;
    last.budget = budget;
    last.width = MapWidth;
    last.height = MapHeight;
    last.found = found;
    last.written = written;
    std::copy(PathHexes, PathHexes + written, last.path);
    const int runs = price.RunCount();
    last.runs.assign(price.Runs(), price.Runs() + runs);
    last.prices.resize(static_cast<std::size_t>(runs) * MoveCostMemo::kRunRows);
    for (int k = 0; k < runs; ++k)
        std::copy_n(price.Prices() + last.runs[static_cast<std::size_t>(k)] * MoveCostMemo::kRunRows,
                    MoveCostMemo::kRunRows, last.prices.begin() + k * MoveCostMemo::kRunRows);
}

} // namespace

std::int16_t FindHexPath(std::int16_t unit, std::int16_t budget, Hex start, Hex goal)
{
    if (start == goal)
        return 0;
    if (IsOffMap(start) || IsOffMap(goal) || unit < 0 || unit >= kMaxUnits)
        return -1;
    if (HexDistance(start, goal) == 1) {
        if (HexMoveCost(goal.x, goal.y, unit, 0) >= kImpassable)
            return -1;
        PathHexes[0] = goal;
        return 1;
    }

    RebuildHexStackCounts(CurrentSide);
    if (budget < 0)
        return -1;  // the start itself would be dropped: nothing is ever reached
    const MoveCostMemo price(unit, true);
    if (LastSearches.empty())
        LastSearches.resize(kMaxUnits);
    LastSearch& last = LastSearches[static_cast<std::size_t>(unit)];
    if (last.Asked(start, goal, budget) &&
        price.PricesAsBefore(last.runs.data(), static_cast<int>(last.runs.size()), last.prices.data())) {
        std::copy(last.path, last.path + last.written, PathHexes);
        return last.found;
    }
    // A search that did not come out the same starts from a memo that holds
    // the runs priced so far: they are priced as the search would price them.
    std::int16_t written = 0;
    const std::int16_t found = Search(budget, start, goal, price, written);
    Keep(last, start, goal, budget, found, written, price);
    return found;
}

namespace {
KRV_BATTLE_TABLE(PathBudgetMap);
KRV_BATTLE_TABLE(PathDirectionMap);
KRV_BATTLE_TABLE(PathHexes);
} // namespace
