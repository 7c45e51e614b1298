// The encyclopaedia's list of one nation's unit types: building it from the
// loaded OB file image, the date filter, the three orders and the paging.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int EncyclopaediaPageSize = 29;
inline constexpr int kEncyclopaediaPlaces = 1000;

// 0 OB order, 1 unit class, 2 unit kind, 3 service date; kept for the run.
extern std::int16_t EncyclopaediaSortType;
// 1: only unit types in service at the battle date.
extern std::uint8_t EncyclopaediaDateFilter;

struct EncyclopaediaList {
    std::array<std::int16_t, kEncyclopaediaPlaces> places{};  // OB entries, -1 empty
    std::int16_t count = 0;
    std::int16_t pageStart = 0;
    std::int16_t pageLimit = EncyclopaediaPageSize;
};

// The entries of the nation (1..999, first year 40 or more, last year 200
// or less), ordered and filtered by the two settings; the first page.
void BuildEncyclopaediaList(EncyclopaediaList& list, int nation);

std::int16_t FilterByBattleDate(std::int16_t* list, std::int16_t count);
void SortByClass(std::int16_t* list, std::int16_t count);
void SortByUnitKind(std::int16_t* list, std::int16_t count);
void SortByServiceDate(std::int16_t* list, std::int16_t count);

// NEXT and PREVIOUS: the last page is always full.
void EncyclopaediaNextPage(EncyclopaediaList& list);
void EncyclopaediaPreviousPage(EncyclopaediaList& list);
