#include "game/rules/map/path_search.h"

#include <algorithm>
#include <bit>
#include <climits>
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

// The six neighbours of a hex of index `here` away from the border ring (and
// the planes' edge), as steps of the index: two of the six are beside the
// hex in its row; the other four lie a column further on odd rows than on
// even ones.
static_assert(kStepIndex[0][0] == kMapRows && kStepIndex[0][1] == 1 && kStepIndex[0][2] == 1 - kMapRows &&
              kStepIndex[0][3] == -kMapRows && kStepIndex[0][4] == -1 - kMapRows && kStepIndex[0][5] == -1 &&
              kStepIndex[1][1] == 1 + kMapRows && kStepIndex[1][2] == 1 && kStepIndex[1][4] == -1 &&
              kStepIndex[1][5] == kMapRows - 1);
inline void InnerNeighbours(int here, int (&next)[6])
{
    const int slant = here + (here & 1) * kMapRows;
    next[0] = here + kMapRows;
    next[1] = slant + 1;
    next[2] = slant + 1 - kMapRows;
    next[3] = here - kMapRows;
    next[4] = slant - 1 - kMapRows;
    next[5] = slant - 1;
}

// The six neighbours' tests of an expansion at once: for each, the budget
// left on entering it (into `left`) and whether that is more than its mark
// (a bit a direction), or the same (into `equal`). `unpriced` tells that
// some of the six has no price yet; the answer is then to be worked out hex
// by hex, pricing them.
#if defined(__SSE2__)
[[gnu::always_inline]] inline unsigned BetterOfSix(const MoveCostMemo::Entry* hex, const int (&next)[6], int budgetLeft,
                                                   int (&left)[8], bool& unpriced, unsigned& equal)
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
    const auto mask = [](__m128i m) { return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(m))); };
    const __m128i markLow = _mm_srai_epi32(low, 16), markHigh = _mm_srai_epi32(high, 16);
    equal = mask(_mm_cmpeq_epi32(leftLow, markLow)) | (mask(_mm_cmpeq_epi32(leftHigh, markHigh)) & 3u) << 4;
    return mask(_mm_cmpgt_epi32(leftLow, markLow)) | (mask(_mm_cmpgt_epi32(leftHigh, markHigh)) & 3u) << 4;
}
#else
unsigned BetterOfSix(const MoveCostMemo::Entry*, const int (&)[6], int, int (&)[8], bool& unpriced, unsigned& equal)
{
    unpriced = true;
    equal = 0;
    return 0;
}
#endif

// The playable ground of one search: the border ring, and the hexes away
// from it (and from the planes' edge), whose six neighbours are all playable
// hexes of the planes, steps of the index apart.
struct SearchGround {
    MapBorder border;
    // Hexes of columns 2 .. lastX - 2 and rows 2 .. lastY - 2 (within the
    // planes), tested unsigned.
    unsigned innerColumns = static_cast<unsigned>(std::min<int>(border.lastX, kMapColumns) - 3);
    unsigned innerRows = static_cast<unsigned>(std::min<int>(border.lastY, kMapRows) - 3);
    bool Inner(int column, int row) const
    {
        return static_cast<unsigned>(column - 2) < innerColumns && static_cast<unsigned>(row - 2) < innerRows;
    }
};

// Tests the six neighbours of an expansion at `here` (column, row) with
// `budgetLeft`: each one's index (`next`), the budget left on entering it
// (`left`), and a bit a direction for those reached with more budget left
// than their mark (the answer) or the same (`equal`). Hexes on the border
// ring get no bit. The six are distinct hexes, so each test is the same
// before or after the others' budgets are written: away from the ring all
// six are tested at once.
inline unsigned TestNeighbours(const MoveCostMemo& price, const SearchGround& ground, int here, int column, int row,
                               int budgetLeft, int (&next)[6], int (&left)[8], unsigned& equal)
{
    const MoveCostMemo::Entry* const hex = price.Entries();
    unsigned better = 0;
    equal = 0;
    if (ground.Inner(column, row)) {
        InnerNeighbours(here, next);
        bool unpriced = true;
        better = BetterOfSix(hex, next, budgetLeft, left, unpriced, equal);
        if (!unpriced)
            return better;
        better = equal = 0;
        for (int d = 0; d < 6; ++d) {
            left[d] = budgetLeft - price.CostAt(next[d]);
            better |= static_cast<unsigned>(left[d] > hex[next[d]].mark) << d;
            equal |= static_cast<unsigned>(left[d] == hex[next[d]].mark) << d;
        }
        return better;
    }
    const Hex at{column, row};
    for (int d = 0; d < 6; ++d) {
        const Hex step = at.Neighbour(d);
        if (ground.border.IsOff(step))
            continue;
        next[d] = HexIndex(step);
        left[d] = budgetLeft - price.Cost(step.x, step.y);
        better |= static_cast<unsigned>(left[d] > hex[next[d]].mark) << d;
        equal |= static_cast<unsigned>(left[d] == hex[next[d]].mark) << d;
    }
    return better;
}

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
// list of InsertPathNode: the largest key first, and of equal keys the one
// inserted first. Search keys an entry by its budget left; every entry
// inserted has at most the key of the entry just taken (no hex costs less
// than nothing), so a queue per key, taken from the top key down, gives that
// order at a constant cost per entry instead of shifting the list on every
// insert. (The guided search's keys fall as steadily.) A hex may be queued
// again with a better key before it is taken, so each entry has a link of
// its own.
class OpenList {
public:
    // Budgets left, and below the top one the guided search's keys.
    static constexpr int kKeys = 32768 + 1024;
    void Start(int top)
    {
        top_ = top;
        count_ = 0;
        entries_ = 0;
    }
    void Finish()
    {
        for (int k = 0; k < setWords_; ++k)
            filled_[setWord_[k]] = 0;
        setWords_ = 0;
    }
    int Count() const { return count_; }
    // key is 0 or more and below kKeys.
    void Push(int index, int key)
    {
        if (key > top_)
            top_ = key;
        if (entries_ == static_cast<int>(hex_.size())) {
            hex_.resize(hex_.size() * 2 + 1024);
            link_.resize(hex_.size());
        }
        const int e = entries_++;
        hex_[e] = index;
        link_[e] = -1;
        std::uint64_t& word = filled_[key / 64];
        const std::uint64_t bit = std::uint64_t{1} << (key % 64);
        if (!(word & bit)) {
            if (word == 0)
                setWord_[setWords_++] = static_cast<std::int16_t>(key / 64);
            word |= bit;
            head_[key] = e;
        } else {
            link_[tail_[key]] = e;
        }
        tail_[key] = e;
        ++count_;
    }
    // Takes the first entry of the top key's queue; a take that empties the
    // queue moves the top down to the next one at once (to none on an empty
    // list): an insert above it moves it up again.
    void Pop(int& index, int& key)
    {
        const int e = head_[top_];
        head_[top_] = link_[e];
        index = hex_[e];
        key = top_;
        --count_;
        if (link_[e] < 0) {
            filled_[top_ / 64] &= ~(std::uint64_t{1} << (top_ % 64));
            top_ = count_ > 0 ? HighestFilledBelow(top_) : -1;
        }
    }

private:
    // The largest key below `key` with a queue (the list is not empty).
    int HighestFilledBelow(int key) const
    {
        int word = key / 64;
        std::uint64_t bits = filled_[word] & ((std::uint64_t{1} << (key % 64)) - 1);
        while (bits == 0)
            bits = filled_[--word];
        return word * 64 + 63 - std::countl_zero(bits);
    }
    static_assert(kKeys % 64 == 0);
    // First and last entry of each key's queue, valid where the key's bit is
    // set; each entry's hex and the next entry of its queue (-1 at the end).
    std::int32_t head_[kKeys];
    std::int32_t tail_[kKeys];
    std::vector<std::int32_t> hex_, link_;
    std::uint64_t filled_[kKeys / 64] = {};
    // The words of filled_ a search set, to be emptied after it.
    std::int16_t setWord_[kKeys / 64];
    int setWords_ = 0;
    int top_ = 0;  // the top key with a queue
    int count_ = 0;
    int entries_ = 0;  // entries queued since the start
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
        open.Push(next[d], left[d]);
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
    const SearchGround ground;

    int expansions = 0;
    bool reached = false;
    while (open.Count() > 0 && expansions < kMaxExpansions) {
        ++expansions;
        int here, budgetLeft;
        open.Pop(here, budgetLeft);
        if (hex[here].mark > budgetLeft)
            continue;  // a better way in was found since
        if (here == goalIndex) {
            reached = true;
            break;
        }
        const int column = here / kMapRows, row = here - column * kMapRows;
        int next[6], left[8];
        unsigned equal = 0;
        const unsigned better = TestNeighbours(price, ground, here, column, row, budgetLeft, next, left, equal);
        if (!QueueBetter(open, hex, next, left, better))
            return -1;
    }
    if (!reached) {
        if (expansions >= kMaxExpansions || hex[goalIndex].mark < 0)
            return -1;
    }
    return WalkBack(start, goal, written);
}

// The guided search: the same way as Search, found over far fewer hexes.
//
// Search takes hexes by budget left, and of equal budgets in the order they
// were queued; a hex is queued once, by the first neighbour taken that leaves
// it the most budget. So a hex's way in comes from its best neighbour taken
// first, and the order of two hexes of equal budget follows the order of
// those neighbours, then the directions they were queued by. Every hex that
// decides the way to the goal lies on some cheapest way to it, and so does
// every neighbour it is compared with: the way follows from those hexes
// alone. This search therefore settles only the hexes that can lie on a
// cheapest way (by the least price of a step times the steps still to go,
// an A* search), then orders them as Search would have taken them.
//
// Search gives up when its list would grow past the limit; this search's
// list is smaller, and it gives up (for Search to answer) only when its own
// list grows past the limit. A way Search gave up on for its list alone is
// therefore found.
constexpr std::int16_t kGuidedGaveUp = -2;

// The least cost still to go, per step, is at most 2: the key (budget left
// less it) stays positive after this shift.
constexpr int kLeastShift = 1024;
static_assert(2 * (kMapColumns + kMapRows) < kLeastShift, "a bound on the cost to go fits the shift");
static_assert(32767 + kLeastShift < OpenList::kKeys, "every key fits the open list");

// Doubled-coordinate steps by direction (Hex::DoubledX and DoubledY), the
// same on either row parity: a neighbour's steps to the goal without the
// neighbour's column and row.
constexpr int kDoubledStepX[6] = {2, 1, -1, -2, -1, 1}, kDoubledStepY[6] = {0, 2, 2, 0, -2, -2};
constexpr bool DoubledStepsMatch()
{
    for (int parity = 0; parity < 2; ++parity)
        for (int d = 0; d < 6; ++d) {
            const Hex h{4, 4 + parity}, n = h.Neighbour(d);
            if (n.DoubledX() - h.DoubledX() != kDoubledStepX[d] || n.DoubledY() - h.DoubledY() != kDoubledStepY[d])
                return false;
        }
    return true;
}
static_assert(DoubledStepsMatch());

// Scratch of the ordering: the hexes settled, and for each the search that
// settled it last, the directions of the neighbours that leave it its most
// budget (a bit a direction of entry), its place in Search's order and the
// key it is ordered by.
std::int32_t Settled[kHexes];
std::uint8_t WaysIn[kHexes];
std::uint32_t SettledBy[kHexes];
std::int32_t TakenAs[kHexes];
std::int32_t OrderKey[kHexes];
std::uint32_t SearchEra = 0;

// Sorts the settled hexes by budget left, most first, as Search takes them:
// counted out by budget where the budgets span few values, as they do but
// for ways through the dearest hexes.
std::int32_t SortedOut[kHexes];
std::int32_t BudgetCount[32769];
void SortByBudgetLeft(const MoveCostMemo::Entry* hex, int settled)
{
    int most = 0, least = 32767;
    for (int k = 0; k < settled; ++k) {
        most = std::max<int>(most, hex[Settled[k]].mark);
        least = std::min<int>(least, hex[Settled[k]].mark);
    }
    const int span = most - least + 1;
    if (settled == 0 || span > 4 * settled + 4096) {
        std::sort(Settled, Settled + settled, [hex](int a, int b) { return hex[a].mark > hex[b].mark; });
        return;
    }
    std::fill_n(BudgetCount, span + 1, 0);
    for (int k = 0; k < settled; ++k)
        ++BudgetCount[most - hex[Settled[k]].mark + 1];
    for (int b = 1; b <= span; ++b)
        BudgetCount[b] += BudgetCount[b - 1];
    for (int k = 0; k < settled; ++k)
        SortedOut[BudgetCount[most - hex[Settled[k]].mark]++] = Settled[k];
    std::copy_n(SortedOut, settled, Settled);
}

// Hexes of one budget, in the order of their keys (few, as a rule; many
// are sorted as key and hex in one word).
std::vector<std::uint64_t> KeyedHexes;
void SortByOrderKey(std::int32_t* first, std::int32_t* last)
{
    if (last - first > 16) {
        KeyedHexes.clear();
        for (const std::int32_t* v = first; v < last; ++v)
            KeyedHexes.push_back(static_cast<std::uint64_t>(static_cast<std::uint32_t>(OrderKey[*v])) << 32 |
                                 static_cast<std::uint32_t>(*v));
        std::sort(KeyedHexes.begin(), KeyedHexes.end());
        for (std::size_t k = 0; k < KeyedHexes.size(); ++k)
            first[k] = static_cast<std::int32_t>(KeyedHexes[k] & 0xFFFFFFFFu);
        return;
    }
    for (std::int32_t* i = first + 1; i < last; ++i) {
        const std::int32_t v = *i;
        std::int32_t* j = i;
        for (; j > first && OrderKey[*(j - 1)] > OrderKey[v]; --j)
            *j = *(j - 1);
        *j = v;
    }
}

// Orders the settled hexes as Search would have taken them and writes each
// one's direction of entry; false where a hex has no way in from a settled
// neighbour or costs nothing (Search's own order is then needed).
bool OrderAsTaken(const MoveCostMemo::Entry* hex, int settled, int startIndex)
{
    SortByBudgetLeft(hex, settled);
    int taken = 0;
    for (int first = 0; first < settled;) {
        const int budgetLeft = hex[Settled[first]].mark;
        int last = first;
        for (; last < settled && hex[Settled[last]].mark == budgetLeft; ++last) {
            const int v = Settled[last];
            if (v == startIndex) {
                OrderKey[v] = -1;
                continue;
            }
            const int c = hex[v].cost;
            if (c <= 0)
                return false;
            const int want = budgetLeft + c;  // the budget left on the neighbour it came from
            // Each way in was a step from a hex the search expanded: a hex
            // of the planes, a step of the index away.
            int best = INT32_MAX, dir = 0;
            for (unsigned ways = WaysIn[v]; ways != 0; ways &= ways - 1) {
                const int d = std::countr_zero(ways);
                const int u = v + kStepIndex[v & 1][OppositeDirection(d)];
                if (SettledBy[u] == SearchEra && hex[u].mark == want && TakenAs[u] < best) {
                    best = TakenAs[u];
                    dir = d;
                }
            }
            if (best == INT32_MAX)
                return false;
            OrderKey[v] = best * 8 + dir;
            PathDirectionMap[v] = static_cast<std::int8_t>(dir);
        }
        SortByOrderKey(Settled + first, Settled + last);
        for (int k = first; k < last; ++k)
            TakenAs[Settled[k]] = taken++;
        first = last;
    }
    return true;
}

// `reached` gets the cost of the way found, or -1 with none.
std::int16_t GuidedSearch(std::int16_t budget, Hex start, Hex goal, const MoveCostMemo& price, int least,
                          std::int16_t& written, int& reached)
{
    reached = -1;
    MoveCostMemo::Entry* const hex = price.Entries();
    OpenList& open = Open;
    if (++SearchEra == 0) {
        std::fill(std::begin(SettledBy), std::end(SettledBy), 0u);
        SearchEra = 1;
    }
    const int goalX = goal.DoubledX(), goalY = goal.DoubledY();
    const auto toGo = [&](int dX, int dY) { return least * DoubledHexDistance(goalX - dX, goalY - dY); };
    const int startIndex = HexIndex(start);
    price.Touch(startIndex);
    hex[startIndex].mark = budget;
    const int startKey = budget - toGo(start.DoubledX(), start.DoubledY()) + kLeastShift;
    open.Start(startKey);
    open.Push(startIndex, startKey);
    const int goalIndex = HexIndex(goal);
    const SearchGround ground;
    int settled = 0;
    int waiting = 1;  // hexes queued and not yet settled
    int bestKey = -1;  // the key of the goal once settled: nothing below it can lie on a cheapest way
    while (open.Count() > 0) {
        int here, key;
        open.Pop(here, key);
        if (key < bestKey)
            break;
        // A hex queued again with more budget left has a higher key, and was
        // settled by that entry first.
        if (SettledBy[here] == SearchEra)
            continue;
        SettledBy[here] = SearchEra;
        Settled[settled++] = here;
        --waiting;
        if (here == goalIndex) {
            bestKey = key;
            continue;
        }
        const int column = here / kMapRows, row = here - column * kMapRows;
        const int hX = 2 * column + (row & 1), hY = 2 * row;
        const int left = hex[here].mark;
        int next[6], leftThere[8];
        unsigned equal = 0;
        unsigned better = TestNeighbours(price, ground, here, column, row, left, next, leftThere, equal);
        for (; equal != 0; equal &= equal - 1) {
            const int d = std::countr_zero(equal);
            WaysIn[next[d]] = static_cast<std::uint8_t>(WaysIn[next[d]] | 1u << d);
        }
        for (; better != 0; better &= better - 1) {
            const int d = std::countr_zero(better), n = next[d];
            // A hex queued again is still one hex waiting: the list counts hexes, as Search's does.
            if (hex[n].mark < 0 && waiting++ >= kOpenListLimit)
                return kGuidedGaveUp;
            hex[n].mark = static_cast<std::int16_t>(leftThere[d]);
            WaysIn[n] = static_cast<std::uint8_t>(1u << d);
            open.Push(n, leftThere[d] - toGo(hX + kDoubledStepX[d], hY + kDoubledStepY[d]) + kLeastShift);
        }
    }
    if (bestKey < 0)
        return -1;  // every hex within the budget settled, the goal not among them
    reached = budget - hex[goalIndex].mark;
    if (!OrderAsTaken(hex, settled, startIndex))
        return kGuidedGaveUp;
    return WalkBack(start, goal, written);
}

// How a search chose its least price: whether it tried 2 a step, and then
// the cost it reached by it (-1 where it gave up) and whether a road within
// that cost made it search again by 1. Asked the same again over the same
// prices, the same choice gives the same answer.
struct Choice {
    bool triedTwo = false;
    int twoReached = -1;
    bool twoFailed = false;
};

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
    Choice choice;
    bool Asked(Hex s, Hex g, std::int16_t b) const
    {
        return kept && start == s && goal == g && budget == b && width == MapWidth && height == MapHeight;
    }
};
std::vector<LastSearch> LastSearches;
const battle_reset::Registrar kForgetLastSearches([] { LastSearches.clear(); });

void Keep(LastSearch& last, Hex start, Hex goal, std::int16_t budget, const Choice& choice, std::int16_t found,
          std::int16_t written, const MoveCostMemo& price)
{
    last.kept = true;
    last.choice = choice;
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
    // The guided search steers by 2 a step where no road lies near the
    // cheapest conceivable way (2 a step). A way dearer than that reaches
    // further: once it is found, no road may lie within its cost of both
    // ends, or it is searched again by 1 a step.
    const int cheapest = 2 * HexDistance(start, goal);
    const bool tryTwo = price.PaysTwoOffRoads() && !RoadLikeNear(start, goal, cheapest);
    const Choice& was = last.choice;
    if (last.Asked(start, goal, budget) && was.triedTwo == tryTwo &&
        (!tryTwo || was.twoReached < 0 || RoadLikeNear(start, goal, was.twoReached, cheapest) == was.twoFailed) &&
        price.PricesAsBefore(last.runs.data(), static_cast<int>(last.runs.size()), last.prices.data())) {
        std::copy(last.path, last.path + last.written, PathHexes);
        return last.found;
    }
    // A search that did not come out the same starts from a memo that holds
    // the runs priced so far: they are priced as the search would price them.
    std::int16_t written = 0;
    int reached = -1;
    Choice choice{tryTwo, -1, false};
    std::int16_t found = GuidedSearch(budget, start, goal, price, tryTwo ? 2 : 1, written, reached);
    Open.Finish();
    if (tryTwo && found != kGuidedGaveUp) {
        choice.twoReached = reached >= 0 ? reached : budget;
        choice.twoFailed = RoadLikeNear(start, goal, choice.twoReached, cheapest);
        if (choice.twoFailed) {
            price.ForgetMarks();
            written = 0;
            found = GuidedSearch(budget, start, goal, price, 1, written, reached);
            Open.Finish();
        }
    }
    if (found == kGuidedGaveUp) {
        price.ForgetMarks();
        written = 0;
        found = Search(budget, start, goal, price, written);
        Open.Finish();
    }
    Keep(last, start, goal, budget, choice, found, written, price);
    return found;
}

namespace {
KRV_BATTLE_TABLE(PathDirectionMap);
KRV_BATTLE_TABLE(PathHexes);
} // namespace
