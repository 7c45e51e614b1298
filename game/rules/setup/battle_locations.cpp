/*
 * Decides where a battle is fought and derives its season, theme, visibility, name and water from
 * that place. ChooseBattleLocation starts from the nations' default locations or the campaign's
 * own, scans the table for a row of the two nations and the date, and lets PickBattleLocation
 * overrule the result. The chosen row and its climate then fill ScenarioState and the river and
 * beach flags. ExtraBattleTurns reads those results to lengthen or shorten the battle, so it has
 * to run after the location is chosen.
 */
#include "game/rules/setup/battle_locations.h"

#include "game/core/shell/state_resets.h"

#include <algorithm>
#include <cstring>

#include "game/core/numbers/random.h"
#include "game/data/editor/generator_state.h"
#include "game/data/editor/side_schemes.h"
#include "game/data/setup/setup_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

// The index of a row is its location id. BattleLocationNames, NationDefaultLocation and
// GenericLocationIds all rely on these numbers, so a row inserted in the middle would shift every
// later id in them. Rows beyond the filled ones are zero: climate 0, no water and no extra turns.
// A climate of 0 is treated as desert and 1 as jungle, and larger values also serve as the winter
// chance in percent.
const BattleLocationRecord BattleLocationTable[BattleLocationCount] = {
// The filled rows: nations A and B, month, year, water, climate, the generator's
// road code and terrain modifier, extra turns, its six feature bytes, a byte
// not read and its last two bytes. Every filled row is for no nation pair.
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 0 Northern Europe
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 1 Eastern Europe
    {99, 99, 0, 0, 0, 15, 2, 3, 0, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 2 Mediterranean
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 3 North Africa
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 4 Central Pacific
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 5 South Pacific
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 6 Far East Asia
    {99, 99, 0, 0, 0, 90, 3, 0, 0, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 7 Norway
    {99, 99, 0, 0, 0, 70, 3, 0, 0, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 8 Soviet Union
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 9 Germany
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 10 Japan
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 11 Phillipines
    {99, 99, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 12 Middle East
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 13 China
    {99, 99, 0, 0, 0, 40, 3, 2, 0, 20, 10, 0, 10, 2, 1, 0, 3, 8},  // 14 Low Countries
    {99, 99, 0, 0, 0, 90, 3, 0, 0, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 15 Finland
    {99, 99, 0, 0, 0, 15, 2, 3, 0, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 16 Spain
    {99, 99, 0, 0, 0, 90, 3, 0, 0, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 17 Sweden
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 18 The Balkans
    {99, 99, 0, 0, 0, 40, 3, 4, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 19 Ukraine
    {99, 99, 0, 0, 0, 70, 3, 0, 0, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 20 Mongolia
    {99, 99, 0, 0, 0, 40, 3, 4, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 21 Poland
    {99, 99, 0, 0, 0, 90, 3, 7, 5, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 22 Karelian Isthmus
    {99, 99, 0, 0, 0, 90, 3, 0, 0, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 23 Kuhmo
    {99, 99, 0, 0, 0, 90, 3, 7, 1, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 24 Summa
    {99, 99, 0, 0, 0, 90, 3, 0, 0, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 25 Vuosalmi
    {99, 99, 0, 0, 0, 90, 3, 0, 0, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 26 Finland
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 27 Laon
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 28 Amiens
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 29 Arras
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 30 Dunkirk
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 31 Central Africa
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 32 North Africa
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 33 North Africa
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 34 North Africa
    {99, 99, 0, 0, 0, 70, 3, 2, 0, 20, 20, 10, 10, 6, 0, 0, 3, 8},  // 35 Belorussia
    {99, 99, 0, 0, 0, 70, 3, 0, 0, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 36 Russia
    {99, 99, 0, 0, 0, 70, 3, 0, 0, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 37 Moscow Region
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 38 Lueneburger Heide
    {99, 99, 0, 0, 0, 70, 3, 0, 0, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 39 Russia
    {99, 99, 0, 0, 0, 70, 3, 0, 0, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 40 Russia
    {99, 99, 0, 0, 0, 40, 3, 6, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 41 Caucasus
    {99, 99, 0, 0, 0, 40, 3, 7, 1, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 42 Stalingrad
    {99, 99, 0, 0, 0, 70, 3, 0, 0, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 43 Velikye Luki
    {99, 99, 0, 0, 0, 40, 3, 6, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 44 Caucasus
    {99, 99, 0, 0, 0, 70, 3, 0, 0, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 45 Russia
    {99, 99, 0, 0, 0, 40, 3, 4, 5, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 46 Kursk
    {99, 99, 0, 0, 0, 40, 3, 4, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 47 Ukraine
    {99, 99, 0, 0, 0, 70, 3, 2, 0, 20, 20, 10, 10, 6, 0, 0, 3, 8},  // 48 Belorussia
    {99, 99, 0, 0, 0, 40, 3, 4, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 49 Poland
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 50 Rumania
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 51 Czechoslovakia
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 52 Hungary
    {99, 99, 0, 0, 0, 70, 3, 0, 0, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 53 East Prussia
    {99, 99, 0, 0, 0, 70, 3, 0, 0, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 54 Pomerania
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 55 Hungary
    {99, 99, 0, 0, 0, 40, 3, 5, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 56 Berlin
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 57 Germany
    {99, 99, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 58 Israel
    {99, 99, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 150, 0, 0, 0, 0, 0},  // 59 Afghanistan
    {99, 99, 0, 0, 0, 15, 2, 3, 0, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 60 Italy
    {99, 99, 0, 0, 0, 15, 2, 3, 0, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 61 Italy
    {99, 99, 0, 0, 0, 40, 1, 1, 0, 20, 10, 0, 10, 2, 5, 0, 1, 1},  // 62 Normandy
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 63 France
    {99, 99, 0, 0, 0, 40, 3, 2, 0, 20, 10, 0, 10, 2, 1, 0, 3, 8},  // 64 Netherlands
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 65 South America
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 66 Ardennes
    {99, 99, 0, 0, 0, 15, 2, 3, 0, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 67 Turkey
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 68 Germany
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 69 Saudi Arabia
    {99, 99, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 150, 0, 0, 0, 0, 0},  // 70 Jordan
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 71 Gulf States
    {99, 99, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 72 Golan
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 73 Borneo
    {99, 99, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 150, 0, 0, 0, 0, 0},  // 74 Afghanistan (Green Zone)
    {99, 99, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 150, 0, 0, 0, 0, 0},  // 75 Yemen
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 76 Burma
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 77 Southern Africa
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 78 Africa
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 79 New Guinea
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 80 Indonesia
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 81 Burma
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 82 Burma
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 83 Burma
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 84 Canada
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 85 New Guinea
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 86 Philippines
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 87 Cenepa
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 88 Guadalcanal
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 89 Solomons
    {99, 99, 0, 0, 0, 70, 3, 0, 0, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 90 Aleutians
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 91 Solomons
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 92 Tarawa
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 93 Timor
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 94 New Britain
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 95 Marshalls
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 96 Saipan
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 97 Guam
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 98 Peleliu
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 99 Marshalls
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 100 Iwo Jima
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 101 Okinawa
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 102 South Pacific
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 103 Europe
    {99, 99, 0, 0, 0, 15, 2, 3, 0, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 104 Crete
    {99, 99, 0, 0, 0, 1, 2, 5, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 105 Hong Kong
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 106 China
    {99, 99, 0, 0, 0, 15, 2, 3, 0, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 107 Greece
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 108 Kharkov
    {99, 99, 0, 0, 0, 70, 3, 2, 0, 20, 20, 10, 10, 6, 0, 0, 3, 8},  // 109 Estonia
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 110 Dubno
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 111 Odessa
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 112 Jassy
    {99, 99, 0, 0, 0, 70, 3, 2, 0, 20, 20, 10, 10, 6, 0, 0, 3, 8},  // 113 Belorussia
    {99, 99, 0, 0, 0, 70, 3, 2, 0, 20, 20, 10, 10, 6, 0, 0, 3, 8},  // 114 Vilna
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 115 Bataan Peninsula
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 116 Indo-China
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 117 Mindanao
    {99, 99, 0, 0, 0, 15, 2, 7, 0, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 118 Ortona
    {99, 99, 0, 0, 0, 40, 1, 1, 15, 20, 10, 0, 10, 2, 5, 0, 1, 1},  // 119 St.Lo
    {99, 99, 0, 0, 0, 90, 3, 2, 0, 30, 20, 0, 10, 0, 0, 0, 8, 8},  // 120 Ladoga Karelia
    {99, 99, 0, 0, 0, 90, 3, 0, 0, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 121 Rukajarvi
    {99, 99, 0, 0, 0, 90, 3, 0, 0, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 122 Karhumaki
    {99, 99, 0, 0, 0, 90, 3, 0, 0, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 123 Tali
    {99, 99, 0, 0, 0, 90, 3, 0, 0, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 124 Vuosalmi
    {99, 99, 0, 0, 0, 90, 3, 0, 0, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 125 Tankavaara
    {99, 99, 0, 0, 0, 40, 3, 4, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 126 Plains
    {99, 99, 0, 0, 0, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 127 Forest
    {99, 99, 0, 0, 0, 50, 3, 0, 4, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 128 Mountains
    {99, 99, 0, 0, 0, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 129 Jungle
    {99, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 150, 0, 0, 0, 0, 0},  // 130 Desert
    {99, 99, 0, 0, 0, 40, 3, 5, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 131 Plains City
    {99, 99, 0, 0, 0, 40, 3, 5, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 132 Forest City
    {99, 99, 0, 0, 0, 50, 3, 5, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 133 Mountain City
    {99, 99, 0, 0, 0, 1, 2, 5, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 134 Jungle City
    {99, 99, 0, 0, 0, 0, 2, 5, 0, 0, 0, 0, 150, 0, 0, 0, 0, 0},  // 135 Desert City
    {99, 99, 0, 0, 1, 40, 3, 4, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 136 Plains River
    {99, 99, 0, 0, 1, 40, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 137 Forest River
    {99, 99, 0, 0, 1, 50, 3, 0, 0, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 138 Mountain River
    {99, 99, 0, 0, 1, 1, 2, 0, 0, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 139 Jungle River
    {99, 99, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 150, 0, 0, 0, 0, 0},  // 140 Desert River
    {99, 99, 0, 0, 0, 90, 3, 0, 4, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 141 Rovaniemi
    {99, 99, 0, 0, 0, 0, 2, 0, 5, 0, 0, 0, 150, 0, 0, 0, 0, 0},  // 142 Tobruk
    {99, 99, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 150, 0, 0, 0, 0, 0},  // 143 Western Desert
    {99, 99, 0, 0, 0, 40, 3, 6, 1, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 144 French Alps
    {99, 99, 0, 0, 0, 0, 2, 0, 2, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 145 Ethiopia
    {99, 99, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 146 Sidi Barrani,Egypt
    {99, 99, 0, 0, 0, 15, 2, 3, 4, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 147 Pindos Gorges, Greece
    {99, 99, 0, 0, 0, 0, 2, 0, 5, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 148 Gallabat, East Africa
    {99, 99, 0, 0, 0, 15, 2, 3, 6, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 149 Argyrocastro, Greece
    {99, 99, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 150 Buq Buq, North Africa
    {99, 99, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 151 Bardia, North Africa
    {99, 99, 0, 0, 0, 15, 2, 3, 3, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 152 Valona, Greece
    {99, 99, 0, 0, 0, 0, 2, 0, 4, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 153 Sudan, East Africa
    {99, 99, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 154 Mechili, North Africa
    {99, 99, 0, 0, 0, 0, 2, 0, 6, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 155 Algeria
    {99, 99, 0, 0, 0, 70, 3, 0, 1, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 156 Chechen Republic
    {99, 99, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 157 El Agheila, North Africa
    {99, 99, 0, 0, 0, 15, 2, 3, 3, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 158 Klisura, Greece
    {99, 99, 0, 0, 0, 0, 2, 0, 4, 0, 0, 0, 150, 0, 0, 0, 0, 0},  // 159 Keren, Eritrea
    {99, 99, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 150, 0, 0, 0, 0, 0},  // 160 Mersa Brega, North Africa
    {99, 99, 0, 0, 0, 0, 2, 0, 6, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 161 Amba Alagi, Ethiopia
    {99, 99, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 150, 0, 0, 0, 0, 0},  // 162 Halfaya Pass, North Africa
    {99, 99, 0, 0, 0, 0, 2, 0, 2, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 163 Jimma, East Africa
    {99, 99, 0, 0, 0, 70, 3, 0, 3, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 164 Bialystock,Russia
    {99, 99, 0, 0, 0, 70, 3, 0, 4, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 165 Korosten,Russia
    {99, 99, 0, 0, 0, 40, 3, 0, 5, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 166 Chernovtsy,Russia
    {99, 99, 0, 0, 0, 40, 3, 0, 6, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 167 Dnepropetrovsk,Russia
    {99, 99, 0, 0, 0, 1, 2, 2, 1, 60, 20, 10, 10, 10, 0, 0, 3, 8},  // 168 Mekong Delta Area
    {99, 99, 0, 0, 0, 40, 3, 0, 2, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 169 Kramatorsk,Russia
    {99, 99, 0, 0, 0, 70, 3, 0, 3, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 170 Tikhuin,Russia
    {99, 99, 0, 0, 0, 0, 2, 0, 4, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 171 Kulkaber, East Africa
    {99, 99, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 172 Sidi Rezegh, North Africa
    {99, 99, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 173 Bir el Gubi, North Africa
    {99, 99, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 174 Galala, North Africa
    {99, 99, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 175 Msus, North Africa
    {99, 99, 0, 0, 0, 70, 3, 0, 3, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 176 Staraya Russa, Russia
    {99, 99, 0, 0, 0, 40, 3, 6, 4, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 177 Kashmir
    {99, 99, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 178 Bir el Harmat, North Africa
    {99, 99, 0, 0, 0, 0, 2, 7, 6, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 179 Knightsbridge
    {99, 99, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 180 Ruweisat Ridge, North Africa
    {99, 99, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 181 Alam Nayil, North Africa
    {99, 99, 0, 0, 0, 40, 3, 0, 3, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 182 Novocherkask, Russia
    {99, 99, 0, 0, 0, 40, 3, 0, 4, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 183 Kalach, Russia
    {99, 99, 0, 0, 0, 0, 0, 7, 5, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 184 Alam Halfa Ridge, North Africa
    {99, 99, 0, 0, 0, 40, 3, 0, 6, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 185 Kletskaya, Russia
    {99, 99, 0, 0, 0, 40, 3, 0, 1, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 186 Kontemirovka, Russia
    {99, 99, 0, 0, 0, 40, 3, 0, 2, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 187 Koteinikovo, Russia
    {99, 99, 0, 0, 0, 0, 0, 7, 3, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 188 El Alamein, Egypt
    {99, 99, 0, 0, 0, 0, 2, 0, 4, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 189 Agedabia
    {99, 99, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 190 Bou Arada, Tunisia
    {99, 99, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 191 Sidi Bou Zid, Tunisia
    {99, 99, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 192 Thala, Tunisia
    {99, 99, 0, 0, 0, 40, 3, 0, 2, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 193 Krasnodar, Russia
    {99, 99, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 194 Medenine, Tunisia
    {99, 99, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 195 El Guettar,Tunisia
    {99, 99, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 196 Djebel Bou Aoukaz, Tunisia
    {99, 99, 0, 0, 0, 0, 2, 0, 6, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 197 Somalia
    {99, 99, 0, 0, 0, 0, 2, 0, 1, 0, 0, 0, 20, 0, 0, 0, 0, 0},  // 198 Eritrea
    {99, 99, 0, 0, 0, 40, 3, 4, 2, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 199 Lisichansk, Ukraine
    {99, 99, 0, 0, 0, 1, 2, 2, 3, 60, 20, 10, 10, 10, 0, 0, 3, 8},  // 200 Paddies
    {99, 99, 0, 0, 0, 40, 3, 6, 4, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 201 Switzerland
    {99, 99, 0, 0, 0, 15, 2, 3, 5, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 202 Regalbuto, Italy
    {99, 99, 0, 0, 0, 15, 2, 3, 6, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 203 Troina, Italy
    {99, 99, 0, 0, 0, 15, 2, 3, 1, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 204 Adrana, Italy
    {99, 99, 0, 0, 0, 40, 3, 0, 2, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 205 Voroshilovgrad, Russia
    {99, 99, 0, 0, 0, 40, 3, 4, 3, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 206 Sinelnikovo, Ukraine
    {99, 99, 0, 0, 0, 15, 2, 3, 4, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 207 Battipaglia, Italy
    {99, 99, 0, 0, 0, 15, 2, 3, 5, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 208 Potenza,Italy
    {99, 99, 0, 0, 0, 15, 2, 3, 6, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 209 Persano, Italy
    {99, 99, 0, 0, 0, 15, 2, 3, 1, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 210 Termoli, Italy
    {99, 99, 0, 0, 0, 40, 3, 4, 2, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 211 Pyatikhatki, Ukraine
    {99, 99, 0, 0, 0, 15, 2, 3, 3, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 212 Vinchiaturo, Italy
    {99, 99, 0, 0, 0, 15, 2, 7, 4, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 213 Sant' Angelo, Italy
    {99, 99, 0, 0, 0, 40, 3, 4, 5, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 214 Krivoy Rog, Ukraine
    {99, 99, 0, 0, 0, 15, 2, 3, 6, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 215 Torrebruna, Italy
    {99, 99, 0, 0, 0, 15, 2, 3, 1, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 216 Mignano, Italy
    {99, 99, 0, 0, 0, 15, 2, 3, 2, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 217 Castiglione, Italy
    {99, 99, 0, 0, 0, 15, 2, 7, 3, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 218 Monte Camino, Italy
    {99, 99, 0, 0, 0, 15, 2, 7, 4, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 219 San Pietro
    {99, 99, 0, 0, 0, 40, 3, 4, 5, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 220 Znamenka, Ukraine
    {99, 99, 0, 0, 0, 15, 2, 3, 6, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 221 Anzio, Italy
    {99, 99, 0, 0, 0, 40, 3, 4, 1, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 222 Korsun, Ukraine
    {99, 99, 0, 0, 0, 40, 3, 4, 2, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 223 Molgilev-Podolsky, Ukraine
    {99, 99, 0, 0, 0, 15, 2, 3, 3, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 224 Liri Valley, Italy
    {99, 99, 0, 0, 0, 15, 2, 3, 4, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 225 Alban Hills, Italy
    {99, 99, 0, 0, 0, 40, 3, 2, 5, 20, 10, 0, 10, 2, 1, 0, 3, 8},  // 226 Roermond, Netherlands
    {99, 99, 0, 0, 0, 40, 3, 0, 6, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 227 The Reichswald, Germany
    {99, 99, 0, 0, 0, 40, 3, 0, 1, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 228 Julich, Germany
    {99, 99, 0, 0, 0, 40, 3, 0, 2, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 229 Xanten, Germany
    {99, 99, 0, 0, 0, 40, 3, 0, 3, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 230 Kaiserslautern, Germany
    {99, 99, 0, 0, 0, 40, 3, 6, 4, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 231 Austria
    {99, 99, 0, 0, 0, 70, 3, 0, 5, 20, 20, 10, 10, 6, 0, 0, 2, 4},  // 232 Manchuria
    {99, 99, 7, 44, 0, 40, 1, 1, 20, 20, 10, 0, 10, 2, 5, 0, 1, 1},  // 233 Normandy, Caen sector
    {99, 99, 0, 0, 0, 40, 1, 1, 1, 20, 10, 0, 10, 2, 5, 0, 1, 1},  // 234 Trun, Normandy
    {99, 99, 0, 0, 0, 40, 1, 1, 2, 20, 10, 0, 10, 2, 5, 0, 1, 1},  // 235 Coudehard, Normandy
    {99, 99, 0, 0, 0, 40, 1, 1, 3, 20, 10, 0, 10, 2, 5, 0, 1, 1},  // 236 Pierrefitt, Normandy
    {99, 99, 0, 0, 0, 40, 1, 1, 4, 20, 10, 0, 10, 2, 5, 0, 1, 1},  // 237 Chambois, Normandy
    {99, 99, 0, 0, 0, 1, 2, 0, 5, 60, 20, 10, 10, 10, 0, 0, 1, 6},  // 238 Java
    {99, 99, 0, 0, 0, 15, 2, 7, 6, 10, 0, 0, 20, 0, 3, 0, 0, 0},  // 239 Cassino
    {99, 99, 0, 0, 0, 40, 0, 0, 1, 0, 10, 0, 30, 0, 0, 0, 3, 1},  // 240 Falklands
    {99, 99, 0, 0, 0, 40, 0, 0, 2, 0, 10, 0, 30, 0, 0, 0, 3, 1},  // 241 Falklands (Hills)
    {99, 99, 0, 0, 0, 40, 0, 4, 3, 0, 10, 0, 30, 0, 0, 0, 3, 1},  // 242 Falklands - Lafonia
    {99, 99, 0, 0, 0, 90, 3, 0, 4, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 243 Inland Sweden
    {99, 99, 0, 0, 0, 90, 3, 0, 5, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 244 Sweden - Torsby
    {99, 99, 0, 0, 0, 90, 3, 0, 6, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 245 Sweden - Kalix linjen
    {99, 99, 0, 0, 0, 90, 3, 0, 1, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 246 Taiga
    {99, 99, 0, 0, 0, 40, 3, 0, 2, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 247 Caen
    {99, 99, 0, 0, 0, 190, 3, 0, 2, 30, 20, 0, 10, 0, 0, 0, 8, 4},  // 248 Kalach
    {99, 99, 0, 0, 0, 40, 3, 0, 4, 20, 10, 0, 10, 2, 1, 0, 1, 1},  // 249 Ardennes
    {99, 99, 0, 0, 3, 40, 3, 2, 5, 20, 10, 0, 10, 2, 1, 0, 3, 8},  // 250 Shatt al-Arab
};

// Indexed by location id in the same order as BattleLocationTable, so both must grow together.
// Names repeat, as with North Africa at 3, 32, 33 and 34, so a name cannot be turned back into an
// id.
const char* const BattleLocationNames[kFilledLocations] = {
    "Northern Europe",
    "Eastern Europe",
    "Mediterranean",
    "North Africa",
    "Central Pacific",
    "South Pacific",
    "Far East Asia",
    "Norway",
    "Soviet Union",
    "Germany",
    "Japan",
    "Phillipines",
    "Middle East",
    "China",
    "Low Countries",
    "Finland",
    "Spain",
    "Sweden",
    "The Balkans",
    "Ukraine",
    "Mongolia",
    "Poland",
    "Karelian Isthmus",
    "Kuhmo",
    "Summa",
    "Vuosalmi",
    "Finland",
    "Laon",
    "Amiens",
    "Arras",
    "Dunkirk",
    "Central Africa",
    "North Africa",
    "North Africa",
    "North Africa",
    "Belorussia",
    "Russia",
    "Moscow Region",
    "Lueneburger Heide",
    "Russia",
    "Russia",
    "Caucasus",
    "Stalingrad",
    "Velikye Luki",
    "Caucasus",
    "Russia",
    "Kursk",
    "Ukraine",
    "Belorussia",
    "Poland",
    "Rumania",
    "Czechoslovakia",
    "Hungary",
    "East Prussia",
    "Pomerania",
    "Hungary",
    "Berlin",
    "Germany",
    "Israel",
    "Afghanistan",
    "Italy",
    "Italy",
    "Normandy",
    "France",
    "Netherlands",
    "South America",
    "Ardennes",
    "Turkey",
    "Germany",
    "Saudi Arabia",
    "Jordan",
    "Gulf States",
    "Golan",
    "Borneo",
    "Afghanistan (Green Zone)",
    "Yemen",
    "Burma",
    "Southern Africa",
    "Africa",
    "New Guinea",
    "Indonesia",
    "Burma",
    "Burma",
    "Burma",
    "Canada",
    "New Guinea",
    "Philippines",
    "Cenepa",
    "Guadalcanal",
    "Solomons",
    "Aleutians",
    "Solomons",
    "Tarawa",
    "Timor",
    "New Britain",
    "Marshalls",
    "Saipan",
    "Guam",
    "Peleliu",
    "Marshalls",
    "Iwo Jima",
    "Okinawa",
    "South Pacific",
    "Europe",
    "Crete",
    "Hong Kong",
    "China",
    "Greece",
    "Kharkov",
    "Estonia",
    "Dubno",
    "Odessa",
    "Jassy",
    "Belorussia",
    "Vilna",
    "Bataan Peninsula",
    "Indo-China",
    "Mindanao",
    "Ortona",
    "St.Lo",
    "Ladoga Karelia",
    "Rukajarvi",
    "Karhumaki",
    "Tali",
    "Vuosalmi",
    "Tankavaara",
    "Plains",
    "Forest",
    "Mountains",
    "Jungle",
    "Desert",
    "Plains City",
    "Forest City",
    "Mountain City",
    "Jungle City",
    "Desert City",
    "Plains River",
    "Forest River",
    "Mountain River",
    "Jungle River",
    "Desert River",
    "Rovaniemi",
    "Tobruk",
    "Western Desert",
    "French Alps",
    "Ethiopia",
    "Sidi Barrani,Egypt",
    "Pindos Gorges, Greece",
    "Gallabat, East Africa",
    "Argyrocastro, Greece",
    "Buq Buq, North Africa",
    "Bardia, North Africa",
    "Valona, Greece",
    "Sudan, East Africa",
    "Mechili, North Africa",
    "Algeria",
    "Chechen Republic",
    "El Agheila, North Africa",
    "Klisura, Greece",
    "Keren, Eritrea",
    "Mersa Brega, North Africa",
    "Amba Alagi, Ethiopia",
    "Halfaya Pass, North Africa",
    "Jimma, East Africa",
    "Bialystock,Russia",
    "Korosten,Russia",
    "Chernovtsy,Russia",
    "Dnepropetrovsk,Russia",
    "Mekong Delta Area",
    "Kramatorsk,Russia",
    "Tikhuin,Russia",
    "Kulkaber, East Africa",
    "Sidi Rezegh, North Africa",
    "Bir el Gubi, North Africa",
    "Galala, North Africa",
    "Msus, North Africa",
    "Staraya Russa, Russia",
    "Kashmir",
    "Bir el Harmat, North Africa",
    "Knightsbridge",
    "Ruweisat Ridge, North Africa",
    "Alam Nayil, North Africa",
    "Novocherkask, Russia",
    "Kalach, Russia",
    "Alam Halfa Ridge, North Africa",
    "Kletskaya, Russia",
    "Kontemirovka, Russia",
    "Koteinikovo, Russia",
    "El Alamein, Egypt",
    "Agedabia",
    "Bou Arada, Tunisia",
    "Sidi Bou Zid, Tunisia",
    "Thala, Tunisia",
    "Krasnodar, Russia",
    "Medenine, Tunisia",
    "El Guettar,Tunisia",
    "Djebel Bou Aoukaz, Tunisia",
    "Somalia",
    "Eritrea",
    "Lisichansk, Ukraine",
    "Paddies",
    "Switzerland",
    "Regalbuto, Italy",
    "Troina, Italy",
    "Adrana, Italy",
    "Voroshilovgrad, Russia",
    "Sinelnikovo, Ukraine",
    "Battipaglia, Italy",
    "Potenza,Italy",
    "Persano, Italy",
    "Termoli, Italy",
    "Pyatikhatki, Ukraine",
    "Vinchiaturo, Italy",
    "Sant' Angelo, Italy",
    "Krivoy Rog, Ukraine",
    "Torrebruna, Italy",
    "Mignano, Italy",
    "Castiglione, Italy",
    "Monte Camino, Italy",
    "San Pietro",
    "Znamenka, Ukraine",
    "Anzio, Italy",
    "Korsun, Ukraine",
    "Molgilev-Podolsky, Ukraine",
    "Liri Valley, Italy",
    "Alban Hills, Italy",
    "Roermond, Netherlands",
    "The Reichswald, Germany",
    "Julich, Germany",
    "Xanten, Germany",
    "Kaiserslautern, Germany",
    "Austria",
    "Manchuria",
    "Normandy, Caen sector",
    "Trun, Normandy",
    "Coudehard, Normandy",
    "Pierrefitt, Normandy",
    "Chambois, Normandy",
    "Java",
    "Cassino",
    "Falklands",
    "Falklands (Hills)",
    "Falklands - Lafonia",
    "Inland Sweden",
    "Sweden - Torsby",
    "Sweden - Kalix linjen",
    "Taiga",
    "Caen",
    "Kalach",
    "Ardennes",
    "Shatt al-Arab",
};

// The location id for each nation, used as the start of the table scan. Nation 1 has 12 (Middle
// East) and nation 11 has 39 (Russia). In a battle between those two, the larger id, 39, is taken.
const std::int16_t NationDefaultLocation[100] = {
    0, 12, 1, 12, 58, 10, 63, 0, 12, 70, 12, 39, 0, 0, 13, 5, 71, 12, 177, 18, 18, 0, 12, 116, 116, 177, 59,
    0, 0, 7, 84, 107, 67, 16, 2, 15, 9, 51, 55, 1, 3, 18, 3, 1, 9, 65, 231, 2, 65, 65, 155, 18, 77, 201, 116, 18,
    77, 18, 6, 65, 18, 78, 72, 145, 69, 15, 17, 153, 12, 78, 156, 80, 116, 2, 76, 77, 75, 75, 198, 19, 77, 77,
    65, 65, 65, 65, 77, 1, 197, 78, 78, 1, 1, 1, 1, 1, 1, 1, 1, 1
};

// The rows are open country, city and river, and the columns are the campaign's terrain choice:
// plains, forest, mountains, jungle, desert. Row 1 with choice 2 gives 133, Mountain City.
const std::int16_t GenericLocationIds[3][5] = {
    {126, 127, 128, 129, 130},
    {131, 132, 133, 134, 135},
    {136, 137, 138, 139, 140},
};

// The smallest visibility that RollVisibility can roll for each visibility class before winter
// halves it. Each class doubles the one before.
const std::int16_t VisibilityBaseByClass[6] = {1, 2, 4, 8, 16, 32};

// Indexed by mission code, so the order has to agree with kAssault, kDelay and kDefend below.
const char* const MissionNames[4] = {"Assault", "Advance", "Delay", "Defend"};

// An optional hook that ChooseBattleLocation calls with side 0 once the season, visibility and
// name are settled. While it is null, no summary is shown.
void (*BattleSummaryDisplay)(std::int16_t side) = nullptr;

namespace {

// Marks a terrain choice or a location id that the campaign left open. It lies outside the generic
// table's columns, so it must be tested for before indexing.
constexpr std::int16_t kAnyChoice = 999;
constexpr std::uint8_t kAssault = 0, kDelay = 2, kDefend = 3;
// Season codes as stored in ScenarioState. The air strike rolls test for a season above 1 to
// recognise winter, so winter has to stay above the other two.
constexpr std::uint8_t kSeasonDesert = 0, kSeasonSummer = 1, kSeasonWinter = 2;
constexpr std::uint8_t kThemeDesert = 0, kThemeTemperate = 2, kThemeJungle = 3;
// The ceiling for the whole battle, the scenario's own length plus the extra turns.
constexpr int kMostTurns = 70;

// A zeroed row for ids outside the table. It reads as climate 0, no water and no extra turns.
const BattleLocationRecord kNoLocation{};

ScenarioRecord& S() { return ScenarioState; }

bool InCampaign() { return CampaignBattle > 0; }

// A nation number of 100 or more has no entry and falls back to location 0.
std::int16_t DefaultLocationOf(std::uint8_t nation) { return nation < 100 ? NationDefaultLocation[nation] : 0; }

// The table size is cast to a signed type so that a negative id fails the test instead of being
// compared as a huge unsigned number. Ids of unfilled rows pass too, and BattleLocationName gives
// those an empty name.
bool IsLocationId(std::int32_t id) { return id >= 0 && id < static_cast<std::int32_t>(BattleLocationCount); }

// The campaign's terrain choice, 0..4 or 999; a value from a file outside
// those reads past the generic table, so it counts as no choice.
std::int16_t TerrainChoice()
{
    // Anything outside the five columns of GenericLocationIds becomes kAnyChoice, so callers need
    // only one test before they index with the result.
    const std::int16_t choice = S().CampaignLocation;
    return choice >= 0 && choice <= 4 ? choice : kAnyChoice;
}

// A campaign that fixed its location: a terrain choice and a location id.
bool CampaignFixesLocation()
{
    // Both values are needed: a location id without a terrain choice does not count as fixed.
    // ChooseBattleLocation asks this twice, once to place the start of the scan and once to decide
    // whether PickBattleLocation may run at all.
    return InCampaign() && TerrainChoice() != kAnyChoice && S().LocationId != kAnyChoice;
}

// The generated and e-mail campaigns take a generic location of their terrain choice.
void PickGenericLocation()
{
    int row = 0;
    // A first roll below 60 keeps open country. Otherwise a second roll below 60 gives a city, and
    // the rest give a river if side 0 defends or open country if it does not. With terrain choice
    // 2, rolls of 75 and 30 give row 1 and location 133, while 75 and 80 with side 0 defending
    // give row 2 and location 138.
    if (Random(100) >= 60) row = Random(100) < 60 ? 1 : (S().Mission[0] == kDefend ? 2 : 0);
    // Without a terrain choice LocationId keeps its value and the row rolled above goes unused.
    if (TerrainChoice() != kAnyChoice) S().LocationId = GenericLocationIds[row][TerrainChoice()];
}

bool RecordMatches(const BattleLocationRecord& r)
{
    const ScenarioRecord& s = S();
    // The pair counts in either order, so it does not matter which nation is side 0.
    const bool pair = (r.NationA == s.Nation[0] && r.NationB == s.Nation[1]) ||
                      (r.NationA == s.Nation[1] && r.NationB == s.Nation[0]);
    // The year must match exactly, but a row with month 0 is open to every month of its year. A
    // row with month 7 and year 44 fits only July 1944.
    return pair && r.Year == s.Year && (r.Month == s.Month || r.Month == 0);
}

// The first row after start for the nations and the date, and by chance a later one.
std::int16_t ScanForNationPair(std::int16_t start)
{
    // If no row matches, the start itself is the answer. The filled rows all carry the nation pair
    // 99 and 99, so for other nations none of them matches and the default or campaign location
    // comes through unchanged.
    std::int16_t chosen = start;
    bool found = false;
    // The scan begins one row after the start, so rows at or below the start are not considered
    // even if they would match.
    for (int id = start + 1; id < static_cast<int>(BattleLocationCount); ++id) {
        if (!RecordMatches(BattleLocationTable[id])) continue;
        if (!found) {
            chosen = static_cast<std::int16_t>(id);
            found = true;
        } else if (Random(99) < 15 && !InCampaign()) {
            chosen = static_cast<std::int16_t>(id);
        }
    }
    return chosen;
}

// PickBattleLocation forced a summer battle.
bool SummerForced() { return LocationClimate == 96 || LocationClimate == kSeasonSummer; }

int WinterChance(int climate, int month)
{
    // Climates 0 to 2 return themselves in every month. That is too small to pass the winter test
    // in ChooseTerrainType, so desert and jungle stay free of winter.
    if (climate < 3) return climate;
    if (month == 3 || month == 11) return climate;
    // Climate 40 gives 40 in March and November, 120 in December to February and 0 in the other
    // months. The result may exceed 100, which simply makes winter certain, while climate 15
    // reaches only 45 in January.
    if (month == 12 || month == 1 || month == 2) return 3 * climate;
    return 0;
}

// Sets the season of the scenario. The winter chance is passed by reference because a forced
// summer also has to cancel it for RollVisibility, which runs later.
void ChooseTerrainType(int climate, int& winter)
{
    // In the scenario editor the season already in the scenario stays as it is.
    if (InScenarioEditor == 1) return;
    // Tested before the desert case, so a forced summer wins even at a location with climate 0.
    // The theme is set separately from the climate and remains desert there.
    if (SummerForced()) {
        S().Season = kSeasonSummer;
        winter = 0;
    } else if (climate == 0) {
        S().Season = kSeasonDesert;
    } else {
        // The test for a chance above 2 keeps climates 1 and 2 out of winter even when the roll
        // falls below them.
        S().Season = Random(100) < winter && winter > 2 ? kSeasonWinter : kSeasonSummer;
    }
}

void RollVisibility(int winter)
{
    // Classes above 5 use the last entry, 32.
    const std::int16_t b = VisibilityBaseByClass[VisibilityClass < 6 ? VisibilityClass : 5];
    // Class 4 has base 16 and gets 16 + Random(33), so the base is the floor and the spread grows
    // with it.
    int v = b + Random(static_cast<std::int16_t>(2 * b + 1));
    // A winter chance of 120 halves the visibility when Random(200) is below 170, a chance of 40
    // when it is below 90. Halving follows the winter chance and not the season actually rolled,
    // so a summer battle in March can also lose visibility. A chance of 4 or less never halves it.
    if (Random(200) < winter + 50 && winter > 4) v /= 2;
    S().Visibility = static_cast<std::uint8_t>(v);
}

void NameLocation(std::int16_t chosen)
{
    // The whole field is cleared first so that no tail of a longer earlier name stays behind the
    // new one.
    std::memset(S().LocationName, 0, sizeof S().LocationName);
    std::strncpy(S().LocationName, BattleLocationName(chosen), sizeof S().LocationName);
    // A pending name replaces the table's name and is then erased, so it serves one battle only.
    if (PendingLocationName[0] != '\0') {
        std::memset(S().LocationName, 0, sizeof S().LocationName);
        // The length is bounded because a pending name may fill its buffer without a terminator.
        // LocationName must have room for kLocationNameSize bytes.
        std::memcpy(S().LocationName, PendingLocationName, strnlen(PendingLocationName, kLocationNameSize));
        std::memset(PendingLocationName, 0, sizeof PendingLocationName);
    }
}

// A river or beach location gives its water to an assaulting side.
void LocationWater(const BattleLocationRecord& r)
{
    for (int side = 0; side < 2; ++side) {
        // The flags are only raised here and never lowered, so a river or beach set earlier
        // survives a dry location. It is enough that one of the two sides assaults.
        if (S().Mission[side] != kAssault) continue;
        // In the filled table, rows 136 to 140 have water 1. The value 3 of row 250 raises neither
        // flag.
        if (r.Water == 1 && Random(99) < 99) gWideRiver = 1;
        if (r.Water == 2 && Random(99) < 99) gBeach = 1;
    }
}

// The water conditions of the set-up screen override the location's.
void SetupWater()
{
    // Each handled choice writes all three values, so nothing from LocationWater or an earlier
    // battle survives it. Choices 1 and 3 differ only in whether the river's course is random. Any
    // other value leaves the location's water in force.
    switch (WaterConditions) {
    case 1: gWideRiver = 1, RandomRiverCourse = 0, gBeach = 0; break;
    case 2: gWideRiver = 0, RandomRiverCourse = 0, gBeach = 1; break;
    case 3: gWideRiver = 1, RandomRiverCourse = 1, gBeach = 0; break;
    default: break;
    }
}

} // namespace

// Never returns null. The limit is the number of filled rows and not the table size, because the
// name list ends there.
const char* BattleLocationName(std::int32_t locationId)
{
    return locationId >= 0 && locationId < static_cast<std::int32_t>(kFilledLocations) ? BattleLocationNames[locationId]
                                                                                        : "";
}

// Always returns a usable row, so callers need no check of their own. Code that must tell an
// unknown id from an empty row has to test the id itself.
const BattleLocationRecord& BattleLocationOf(std::int32_t locationId)
{
    return IsLocationId(locationId) ? BattleLocationTable[locationId] : kNoLocation;
}

namespace {
// Each location's climate for the run, plus one; 0 keeps the table's.
std::int16_t RunClimate[BattleLocationCount] = {};
// Registers RunClimate as outliving the battle, since a climate set by SetRunClimate holds for the
// whole run.
const battle_reset::Table RunClimateTable(&RunClimate, sizeof RunClimate, "RunClimate", battle_reset::Kind::Outlives);
} // namespace

void SetRunClimate(std::int32_t locationId, std::uint8_t climate)
{
    // Adding one lets 0 mean that nothing was set, although 0 is itself a climate. Setting desert
    // stores 1 and setting 40 stores 41. Ids outside the table are ignored.
    if (IsLocationId(locationId)) RunClimate[locationId] = static_cast<std::int16_t>(climate + 1);
}

std::uint8_t LocationClimateOf(std::int32_t locationId)
{
    // A climate set for the run comes before the table's, and the one added by SetRunClimate is
    // taken off again. An id outside the table ends up with the empty row's climate, 0.
    if (IsLocationId(locationId) && RunClimate[locationId] > 0) return static_cast<std::uint8_t>(RunClimate[locationId] - 1);
    return BattleLocationOf(locationId).Climate;
}

// Fills in the location and everything that follows from it. Both nations, the year, the month and
// the missions must already be in ScenarioState, and in a campaign the campaign's values as well.
// The order matters: the climate needs the final id, the visibility needs the winter chance, and
// the set-up screen's water must come after the location's.
void ChooseBattleLocation()
{
    ScenarioRecord& s = S();
    const std::int16_t year = s.Year, month = s.Month;
    // The larger of the two default ids is used, so the result does not depend on which nation is
    // side 0.
    std::int16_t start = std::max(DefaultLocationOf(s.Nation[0]), DefaultLocationOf(s.Nation[1]));
    // Has to come before the test for a fixed location. With a terrain choice it writes a generic
    // id into LocationId, which makes the location count as fixed, so that PickBattleLocation is
    // skipped below.
    if (InCampaign() && (gCampNum == 1 || gCampNum == 5)) PickGenericLocation();
    // A user campaign stores its node here; only a real location id starts the scan.
    if (CampaignFixesLocation() && IsLocationId(s.LocationId)) start = s.LocationId;

    std::int16_t chosen = ScanForNationPair(start);
    // Runs for battles outside a campaign and for campaigns that left the terrain or the location
    // open. A fixed campaign location keeps its LocationUrbanisation and ForcedMapHint untouched.
    if (!CampaignFixesLocation()) {
        // Reset before the picker runs, and ForcedMapHint is applied after it, so a hint of 0 or
        // more has the last word.
        LocationUrbanisation = 0;
        // The pickers take side 1's nation first.
        const std::int16_t picked = PickBattleLocation(year, month, s.Nation[1], s.Nation[0]);
        // A result outside the table means the picker has no location to offer, and the one from
        // the scan stands.
        if (IsLocationId(picked)) chosen = picked;
        // Stored here as well as further down because the later assignment is skipped in the
        // scenario editor.
        s.LocationId = chosen;
        if (!InCampaign() && ForcedMapHint >= 0) LocationUrbanisation = ForcedMapHint;
        // A campaign drops the hint, so a value left over from another battle cannot reach a later
        // one.
        if (InCampaign()) ForcedMapHint = -1;
    }

    // An id past the table has no record to read: it counts as an empty row.
    const BattleLocationRecord& record = BattleLocationOf(chosen);
    // Read through LocationClimateOf and not from the record, because only that function takes the
    // climate set for the run into account.
    const int climate = LocationClimateOf(chosen);
    int winter = WinterChance(climate, month);
    // May reset the winter chance to 0, so it has to run between WinterChance and RollVisibility.
    ChooseTerrainType(climate, winter);
    // Climate 1 is jungle, 0 is desert and everything else is temperate. Unlike the season, the
    // theme is also set in the scenario editor.
    s.Theme = climate == 1 ? kThemeJungle : climate == 0 ? kThemeDesert : kThemeTemperate;
    AssignSidesByNation();
    // The editor keeps the visibility and the name already in the scenario, and no summary is
    // shown there.
    if (InScenarioEditor != 1) {
        RollVisibility(winter);
        // Needed for a fixed campaign location, which skipped the assignment above: the scan may
        // have moved on from it to a matching row.
        s.LocationId = chosen;
        NameLocation(chosen);
        if (BattleSummaryDisplay != nullptr) BattleSummaryDisplay(0);
    }
    // Comes before SetupWater so that a water choice made on the set-up screen can replace what
    // the location gives.
    LocationWater(record);
    // A campaign with a terrain choice keeps the location's water and ignores the set-up screen.
    if (!InCampaign() || TerrainChoice() == kAnyChoice) SetupWater();
}

// Returns the turns to add to GameLength, which may be negative for a small map. It reads the
// theme, season, river and beach flags left by ChooseBattleLocation, and MapHeight must be set
// too.
std::int16_t ExtraBattleTurns(std::int16_t locationId)
{
    const ScenarioRecord& s = S();
    static constexpr int kHeightLimits[] = {41, 61, 81, 101, 121, 141, 161, 181, 201};
    int h = 0;
    // The first limit above the height gives h: below 41 it is -2, below 61 it is -1, below 81 it
    // is 0, and so on up to 6 for heights below 201. A height of 100 gives 1.
    for (int i = 0; i < 9; ++i)
        if (MapHeight < kHeightLimits[i]) {
            h = i - 2;
            break;
        }
    int e = 0;
    // A defending side on either team decides first, and a delay counts only if nobody defends.
    // With height 100 and a roll of 2, a defence gets 2 + 5 + 1 = 8 turns here.
    if (s.Mission[0] == kDefend || s.Mission[1] == kDefend) e = RandomRange1(3) + 5 + h;
    else if (s.Mission[0] == kDelay || s.Mission[1] == kDelay) e = RandomRange1(2) + RandomRange1(2) + h / 2;
    // The height counts for every mission, so a defence includes it twice: the 8 turns above
    // become 9. An assault against an advance on a map below height 41 starts from -2.
    e += h;
    if (s.Year <= 41) e += RandomRange1(2) + 1;
    // Years up to 38 also satisfy the test above and so get both additions.
    if (s.Year <= 38) e += RandomRange1(2) + 1;
    // Water, jungle and winter do not add up: one of them is enough, and several together still
    // give a single addition.
    if (gWideRiver == 1 || gBeach == 1 || s.Theme == kThemeJungle || s.Season == kSeasonWinter)
        e += RandomRange1(4) + 4;
    e = std::min(e, kMostTurns);
    // Added after the first cap, so the table's turns can lift the sum above 70 until the next
    // line limits it. Row 119 (St.Lo) brings 15 and row 233 brings 20.
    if (IsLocationId(locationId)) e += BattleLocationTable[locationId].ExtraTurns;
    // Limits the total and not just the addition. With a GameLength of 20 and 55 extra turns the
    // sum would be 75, so only 50 are returned. A scenario already longer than 70 turns gets a
    // negative result that brings it back to 70.
    if (s.GameLength + e > kMostTurns) e = kMostTurns - s.GameLength;
    return static_cast<std::int16_t>(e);
}
