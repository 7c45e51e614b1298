#include "game/rules/map/path_search.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/state_resets.h"

#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/hex_queries.h"
#include "game/rules/map/move_cost.h"

std::int8_t PathDirectionMap[kHexes];
Hex PathHexes[kPathHexes];

namespace {

constexpr int kMaxExpansions = 32000;
constexpr int kMaxWalkSteps = 32000;
static_assert(kMapRows % 2 == 0, "a hex index is odd on odd rows");

// Set bits of a six-bit mask (a table: the build targets no popcount instruction).
constexpr std::uint8_t kBitsSet[64] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 1, 2, 2, 3, 2, 3, 3, 4,
                                       2, 3, 3, 4, 3, 4, 4, 5, 1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4, 3, 4, 4, 5,
                                       2, 3, 3, 4, 3, 4, 4, 5, 3, 4, 4, 5, 4, 5, 5, 6};

// The six neighbours' steps as changes of the hex index, by row parity.
constexpr int StepIndex(int parity, int d) { return HexIndex(kHexStepX[parity][d], kHexStepY[d]); }
constexpr int kStepIndex[2][6] = {{StepIndex(0, 0), StepIndex(0, 1), StepIndex(0, 2), StepIndex(0, 3), StepIndex(0, 4), StepIndex(0, 5)},
                                  {StepIndex(1, 0), StepIndex(1, 1), StepIndex(1, 2), StepIndex(1, 3), StepIndex(1, 4), StepIndex(1, 5)}};

// The six neighbours' tests of an expansion at once: for each, the budget
// left on entering it (into `left`) and whether that is more than its mark
// (a bit a direction). `unpriced` tells that some of the six has no price
// yet; the answer is then to be worked out hex by hex, pricing them.
#if defined(__SSE2__)
unsigned BetterOfSix(const MoveCostMemo::Entry* hex, const int (&next)[6], int budgetLeft, int (&left)[8], bool& unpriced)
{
    // An entry as one 32-bit lane: the price in its low half, the mark in its high.
    static_assert(offsetof(MoveCostMemo::Entry, cost) == 0 && offsetof(MoveCostMemo::Entry, mark) == 2 &&
                  sizeof(MoveCostMemo::Entry) == 4);
    static_assert(std::endian::native == std::endian::little);
    const auto lane = [&](int d) {
        std::int32_t v;
        std::memcpy(&v, hex + next[d], sizeof v);
        return _mm_cvtsi32_si128(v);
    };
    const __m128i low = _mm_unpacklo_epi64(_mm_unpacklo_epi32(lane(0), lane(1)), _mm_unpacklo_epi32(lane(2), lane(3)));
    const __m128i high = _mm_unpacklo_epi32(lane(4), lane(5));
    const __m128i costLow = _mm_srai_epi32(_mm_slli_epi32(low, 16), 16), costHigh = _mm_srai_epi32(_mm_slli_epi32(high, 16), 16);
    unpriced = _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(costLow, costHigh))) != 0;
    const __m128i budgetLanes = _mm_set1_epi32(budgetLeft);
    const __m128i leftLow = _mm_sub_epi32(budgetLanes, costLow), leftHigh = _mm_sub_epi32(budgetLanes, costHigh);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(left), leftLow);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(left + 4), leftHigh);
    const auto above = [](__m128i a, __m128i b) {
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(a, b))));
    };
    return above(leftLow, _mm_srai_epi32(low, 16)) | (above(leftHigh, _mm_srai_epi32(high, 16)) & 3u) << 4;
}
#else
unsigned BetterOfSix(const MoveCostMemo::Entry*, const int (&)[6], int, int (&)[8], bool& unpriced)
{
    unpriced = true;
    return 0;
}
#endif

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
// per entry instead of shifting the list on every insert. For the same
// reason a hex is inserted at most once in a search (a later way in has no
// more budget left than the first), so each queue is chained through its
// hexes.
class OpenList {
public:
    static constexpr int kBudgets = 32768;
    // Empty, with nothing above `top` yet.
    void Start(std::int16_t top)
    {
        top_ = top;
        count_ = 0;
    }
    // Empties the budgets' marks a search left set.
    void Finish()
    {
        for (int k = 0; k < setWords_; ++k)
            filled_[setWord_[k]] = 0;
        setWords_ = 0;
    }
    int Count() const { return count_; }
    // left is 0 or more (the search keeps nothing below 0).
    void Push(int index, std::int16_t left)
    {
        if (left > top_)
            top_ = left;  // into an emptied top queue, or onto an empty list
        const auto hex = static_cast<std::int16_t>(index);
        link_[index] = -1;
        std::uint64_t& word = filled_[Word(left)];
        if (!(word & Bit(left))) {
            if (word == 0)
                setWord_[setWords_++] = static_cast<std::int16_t>(Word(left));
            word |= Bit(left);
            head_[left] = hex;
        } else {
            link_[tail_[left]] = hex;
        }
        tail_[left] = hex;
        ++count_;
    }
    void Pop(int& index, std::int16_t& left)
    {
        const std::int16_t n = head_[top_];
        head_[top_] = link_[n];
        index = n;
        left = static_cast<std::int16_t>(top_);
        --count_;
        // A take that empties the top budget's queue moves the top down to
        // the next queue at once (to none on an empty list): an insert above
        // it moves it up again.
        if (link_[n] < 0) {
            filled_[Word(top_)] &= ~Bit(top_);
            top_ = count_ > 0 ? HighestFilledBelow(top_) : -1;
        }
    }

private:
    static_assert(kHexes <= 32767, "a hex index fits the queues' links");
    // A budget's word and bit in filled_ (budgets are never below 0).
    static unsigned Word(int left) { return static_cast<unsigned>(left) / 64; }
    static std::uint64_t Bit(int left) { return std::uint64_t{1} << (static_cast<unsigned>(left) % 64); }
    // The largest budget below `left` with a queue (the list is not empty).
    std::int16_t HighestFilledBelow(int left) const
    {
        int word = static_cast<int>(Word(left));
        std::uint64_t bits = filled_[word] & (Bit(left) - 1);
        while (bits == 0)
            bits = filled_[--word];
        return static_cast<std::int16_t>(word * 64 + 63 - std::countl_zero(bits));
    }
    // First and last hex of each budget's queue, valid where the budget's
    // bit is set, and the next hex of each hex's queue (-1 at the end).
    std::int16_t head_[kBudgets];
    std::int16_t tail_[kBudgets];
    std::int16_t link_[kHexes];
    std::uint64_t filled_[kBudgets / 64] = {};
    // The words of filled_ a search set, to be emptied after it.
    std::int16_t setWord_[kBudgets / 64];
    int setWords_ = 0;
    int top_ = 0;  // the top budget with a queue
    int count_ = 0;
};

// Module scratch, one search at a time.
OpenList Open;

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

// Queues the neighbours of an expansion reached with more budget left than
// before (a bit a direction in `better`), in direction order, with their
// budgets left and the direction they were entered by. A full list fails the
// search at the first push that finds it full: false, with nothing queued.
inline bool QueueBetter(OpenList& open, MoveCostMemo::Entry* hex, const int* next, const int* left, unsigned better)
{
    if (open.Count() + kBitsSet[better] > kOpenListLimit)
        return false;
    for (; better != 0; better &= better - 1) {
        const int d = std::countr_zero(better);
        hex[next[d]].mark = static_cast<std::int16_t>(left[d]);
        PathDirectionMap[next[d]] = static_cast<std::int8_t>(d);
        open.Push(next[d], static_cast<std::int16_t>(left[d]));
    }
    return true;
}

// The search proper; `written` as WalkBack's. The budget left on reaching
// each hex is kept in the memo's mark beside the hex's price (-1 none).
// Prices are never below nothing, so the entries leave the open list with
// ever less budget left: a hex is entered with the most budget it can have
// the first time it is taken, and the direction it was last reached by is
// the one it was taken with.
std::int16_t Search(std::int16_t budget, Hex start, Hex goal, const MoveCostMemo& price, std::int16_t& written)
{
    MoveCostMemo::Entry* const hex = price.Entries();
    OpenList& open = Open;
    open.Start(budget);
    const int startIndex = HexIndex(start);
    price.Touch(startIndex);
    hex[startIndex].mark = budget;
    open.Push(startIndex, budget);
    const int goalIndex = HexIndex(goal);
    const MapBorder border;
    const int innerX = std::min<int>(border.lastX, kMapColumns), innerY = std::min<int>(border.lastY, kMapRows);
    // Hexes of columns 2 .. innerX - 2 and rows 2 .. innerY - 2, tested unsigned.
    const auto innerColumns = static_cast<unsigned>(innerX - 3), innerRows = static_cast<unsigned>(innerY - 3);

    int expansions = 0;
    bool reached = false;
    while (open.Count() > 0 && expansions < kMaxExpansions) {
        ++expansions;
        int here;
        std::int16_t budgetLeft;
        open.Pop(here, budgetLeft);
        if (hex[here].mark > budgetLeft)
            continue;  // a better way in was found since
        if (here == goalIndex) {
            reached = true;
            break;
        }
        const int column = here / kMapRows, row = here - column * kMapRows;
        // Away from the border ring (and the planes' edge) every neighbour is
        // a playable hex of the planes: no bound needs testing, and the
        // neighbours' indices are steps from this hex's.
        if (static_cast<unsigned>(column - 2) < innerColumns && static_cast<unsigned>(row - 2) < innerRows) {
            // The six are distinct hexes, so each test is the same before or
            // after the others' budgets are written: all six are tested
            // first, without branching on each.
            // Two of the six are beside the hex in its row; the other four
            // lie a column further on odd rows than on even ones.
            static_assert(kStepIndex[0][0] == kMapRows && kStepIndex[0][1] == 1 && kStepIndex[0][2] == 1 - kMapRows &&
                          kStepIndex[0][3] == -kMapRows && kStepIndex[0][4] == -1 - kMapRows && kStepIndex[0][5] == -1 &&
                          kStepIndex[1][1] == 1 + kMapRows && kStepIndex[1][2] == 1 && kStepIndex[1][4] == -1 &&
                          kStepIndex[1][5] == kMapRows - 1);
            const int slant = here + (here & 1) * kMapRows;
            const int next[6] = {here + kMapRows, slant + 1, slant + 1 - kMapRows, here - kMapRows, slant - 1 - kMapRows,
                                 slant - 1};
            int left[8];
            bool unpriced = true;
            unsigned better = BetterOfSix(hex, next, budgetLeft, left, unpriced);
            if (unpriced) {
                better = 0;
                for (int d = 0; d < 6; ++d) {
                    left[d] = budgetLeft - price.CostAt(next[d]);
                    better |= static_cast<unsigned>(left[d] > hex[next[d]].mark) << d;
                }
            }
            if (!QueueBetter(open, hex, next, left, better))
                return -1;
            continue;
        }
        const Hex at{column, row};
        int next[6], left[6];
        unsigned better = 0;
        for (int d = 0; d < 6; ++d) {
            const Hex step = at.Neighbour(d);
            if (border.IsOff(step))
                continue;
            next[d] = HexIndex(step);
            left[d] = budgetLeft - price.Cost(step.x, step.y);
            better |= static_cast<unsigned>(left[d] > hex[next[d]].mark) << d;
        }
        if (!QueueBetter(open, hex, next, left, better))
            return -1;
    }
    if (!reached) {
        if (expansions >= kMaxExpansions || hex[goalIndex].mark < 0)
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
    price.CopyRuns(last.runs.data(), runs, last.prices.data());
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
    Open.Finish();
    Keep(last, start, goal, budget, found, written, price);
    return found;
}

namespace {
KRV_BATTLE_TABLE(PathDirectionMap);
KRV_BATTLE_TABLE(PathHexes);
} // namespace
