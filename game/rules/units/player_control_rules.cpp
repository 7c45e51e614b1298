/*
 * Translates between the control mode and a two-bit mask of computer sides, and answers questions
 * about the e-mail passwords in gEmail. A game counts as an e-mail game as soon as either side's
 * password has a first character, so ClearPassword on both sides also ends that state. Side
 * numbers are reduced to their lowest bit before they index a table.
 */
#include "game/rules/units/player_control_rules.h"

#include <cctype>
#include <cstring>

#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

std::int16_t MaskOfControlMode(std::int16_t mode)
{
    for (std::int16_t mask = 0; mask < 4; ++mask)
        if (ControlModeByMask[mask] == mode) return mask;
    return 2;
}

void ComputerSidesOfMask(std::int16_t mask, std::uint8_t (&sides)[2])
{
    sides[0] = (mask & 1) ? 1 : 0;
    sides[1] = (mask & 2) ? 1 : 0;
}

bool HasPassword(std::int16_t side)
{
    return gEmail.Password[side & 1][0] != '\0';
}

bool IsEmailGame()
{
    return HasPassword(0) || HasPassword(1);
}

bool IsTournamentGame()
{
    return ScenarioState.PbemValue2 == kTournamentValue;
}

bool PasswordMatches(const char* typed, const char* password, std::size_t passwordSize)
{
    if (typed == nullptr || password == nullptr) return false;
    // A stored password without its terminating zero (a damaged file) matches nothing.
    const std::size_t length = strnlen(password, passwordSize);
    if (length == passwordSize) return false;
    // The terminating zero is compared too, so "abc" fails against "abcd" and the reverse. The
    // loop leaves at the first difference and so does not read past the end of a shorter answer.
    for (std::size_t i = 0; i <= length; ++i) {
        // Unsigned, because tolower is undefined for negative values, which accented letters can
        // be in a plain char.
        const auto a = static_cast<unsigned char>(typed[i]), b = static_cast<unsigned char>(password[i]);
        if (std::tolower(a) != std::tolower(b)) return false;
        if (a == '\0') return true;
    }
    return false;
}

std::size_t PasswordLength(std::int16_t side)
{
    const char* p = gEmail.Password[side & 1];
    return strnlen(p, sizeof gEmail.Password[0] - 1);
}

void ClearPassword(std::int16_t side)
{
    std::memset(gEmail.Password[side & 1], 0, sizeof gEmail.Password[0]);
    gEmail.PasswordEntered[side & 1] = 0;
}

const char* SideNationName(std::int16_t side)
{
    const std::uint8_t nation = ScenarioState.Nation[side & 1];
    return nation < kNations && NationName[nation] != nullptr ? NationName[nation] : "";
}
