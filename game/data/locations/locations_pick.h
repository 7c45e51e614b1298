// The battle's two nations and date, as the stages of the location choice see them.
#pragma once

#include <cstdint>

namespace locations {

struct Battle {
    std::int16_t year, month, nationA, nationB;
    int a;  // the up-front draw of the Russian and Red places

    bool Either(int k) const { return nationA == k || nationB == k; }
    // The other nation of k's battle; k itself when both sides are k.
    int Opponent(int k) const { return nationA == k ? nationB : nationA; }
    bool Winter() const { return month == 1 || month == 2; }
};

// Whether the nation belongs to the European theatre at the battle's date.
bool InEurope(int nation);

// The Ukrainian place and its Polish and Byelorussian variants, chosen by band.
struct BorderNames {
    const char* home;     // "Ukraine" or "Poland"
    const char* other;    // "Russia" or "Byelorussia"
    const char* border;
    const char* homeVillages, *homeTown, *homeCity;
    const char* otherVillages, *otherTown, *otherCity;
};
extern const BorderNames kUkraineRussia, kUkraineByelorussia, kPolandByelorussia;
std::int16_t PickBorderPlace(const Battle& battle, const BorderNames& names);
// The id of a band value (1..100) of the border places; sets the border's urbanisation.
std::int16_t BorderBandId(int value, const BorderNames& names, bool& named);

std::int16_t PickAfghanLocation(const Battle& battle);
// The third stage; id is the result so far.
std::int16_t PickOtherRegions(const Battle& battle, std::int16_t id);

}  // namespace locations
