/*
 * Builds and pages a list of OB entry numbers for one nation. BuildEncyclopaediaList collects the
 * entries from the OB image, sorts them by the global sort setting, then applies the date filter
 * if it is on. The paging functions afterwards only move the window from pageStart up to, but not
 * including, pageLimit. The sort and filter settings are read only while building, so a change
 * shows after the next build.
 */
#include "game/rules/battle/encyclopaedia_list.h"

#include <utility>
#include <vector>

#include "formats/ob_layout.h"

#include "game/data/flow/battledate.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/records_names.h"

std::int16_t EncyclopaediaSortType = 0;
std::uint8_t EncyclopaediaDateFilter = 0;

namespace {

int ClassOf(std::int16_t entry) { return ObByte(ob::kUnitClass, entry); }
int KindOf(std::int16_t entry) { return UnitClassKind[ClassOf(entry)]; }
int DateOf(std::int16_t entry)
{
    // Year times 100 plus month makes number order equal date order: year 43, month 6 gives 4306,
    // before 4401.
    return ObByte(ob::kUnitFirstYear, entry) * 100 + ObByte(ob::kUnitFirstMonth, entry);
}

// A stable bubble sort of the first count places by the key.
template <typename Key>
void BubbleSort(std::int16_t* list, std::int16_t count, Key key)
{
    // Each pass moves the largest remaining key to the end, so the next can stop one place
    // earlier. The strict comparison leaves equal keys in their order.
    for (int p = 1; p < count; ++p)
        for (int j = 0; j < count - p; ++j)
            if (key(list[j]) > key(list[j + 1])) std::swap(list[j], list[j + 1]);
}

} // namespace

std::int16_t FilterByBattleDate(std::int16_t* list, std::int16_t count)
{
    std::int16_t kept = 0;
    for (int i = 0; i < count; ++i) {
        const std::int16_t e = list[i];
        if (e < 0) continue;
        if (!IsBattleDateInRange(ObByte(ob::kUnitFirstMonth, e), ObByte(ob::kUnitFirstYear, e),
                                 ObByte(ob::kUnitLastMonth, e), ObByte(ob::kUnitLastYear, e)))
            continue;
        // Compacting in place works because kept never runs ahead of i, so no unread entry is
        // overwritten; the sorted order survives.
        list[kept++] = e;
    }
    for (int i = kept; i < count; ++i) list[i] = -1;
    return kept;
}

void SortByClass(std::int16_t* list, std::int16_t count) { BubbleSort(list, count, ClassOf); }

void SortByUnitKind(std::int16_t* list, std::int16_t count)
{
    std::vector<std::int16_t> sorted;
    // Kinds come out in ascending order with class order inside each, and entries with equal class
    // keep their earlier order. Places left over at the end become -1.
    for (int kind = 1; kind <= 9; ++kind) {
        std::vector<std::int16_t> group;
        for (int i = 0; i < count; ++i)
            if (list[i] >= 0 && KindOf(list[i]) == kind) group.push_back(list[i]);
        SortByClass(group.data(), static_cast<std::int16_t>(group.size()));
        sorted.insert(sorted.end(), group.begin(), group.end());
    }
    for (int i = 0; i < count; ++i)
        list[i] = static_cast<std::size_t>(i) < sorted.size() ? sorted[static_cast<std::size_t>(i)] : std::int16_t{-1};
}

void SortByServiceDate(std::int16_t* list, std::int16_t count) { BubbleSort(list, count, DateOf); }

void BuildEncyclopaediaList(EncyclopaediaList& list, int nation)
{
    list.pageStart = 0;
    list.pageLimit = EncyclopaediaPageSize;
    list.count = 0;
    list.places.fill(-1);
    for (std::int16_t e = 1; e < ob::kUnits; ++e) {
        if (ObByte(ob::kUnitNation, e) != nation) continue;
        if (ObByte(ob::kUnitFirstYear, e) < 40 || ObByte(ob::kUnitLastYear, e) > 200) continue;
        list.places[static_cast<std::size_t>(list.count++)] = e;
    }
    // The limit is the end of the page, so a nation with 12 entries gets limit 12, not 29.
    if (list.count < list.pageLimit) list.pageLimit = list.count;
    std::int16_t* places = list.places.data();
    if (EncyclopaediaSortType == 1) SortByClass(places, list.count);
    if (EncyclopaediaSortType == 2) SortByUnitKind(places, list.count);
    if (EncyclopaediaSortType == 3) SortByServiceDate(places, list.count);
    if (EncyclopaediaDateFilter == 1) {
        // Filtering can shorten the list below one page, so the limit is checked a second time.
        list.count = FilterByBattleDate(places, list.count);
        if (list.count < list.pageLimit) list.pageLimit = list.count;
    }
}

void EncyclopaediaNextPage(EncyclopaediaList& list)
{
    // With 70 entries the pages start at 0, 29 and 41: the last step sets the limit to 70 and
    // counts 29 back from it.
    if (list.count > list.pageLimit + EncyclopaediaPageSize) {
        list.pageStart = static_cast<std::int16_t>(list.pageStart + EncyclopaediaPageSize);
        list.pageLimit = static_cast<std::int16_t>(list.pageLimit + EncyclopaediaPageSize);
    } else if (list.count > list.pageLimit) {
        list.pageLimit = list.count;
        list.pageStart = static_cast<std::int16_t>(list.count - EncyclopaediaPageSize);
    }
}

void EncyclopaediaPreviousPage(EncyclopaediaList& list)
{
    // From start 41 this goes to 12, and from there to 0. Starts of 30 or less go straight to the
    // first page, so the start cannot turn negative.
    if (list.pageStart > 30) {
        list.pageStart = static_cast<std::int16_t>(list.pageStart - EncyclopaediaPageSize);
        list.pageLimit = static_cast<std::int16_t>(list.pageLimit - EncyclopaediaPageSize);
    } else if (list.pageStart > 0) {
        list.pageStart = 0;
        list.pageLimit = EncyclopaediaPageSize;
    }
}
