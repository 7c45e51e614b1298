// The battle report's text pages: a scenario battle's result text and a
// campaign battle's own text, paged forward and back through a stack of page
// starts.
#pragma once

#include <cstdint>
#include <string>

// Page starts kept at first; the stack grows past them for a longer text.
inline constexpr int kTextPageStack = 30;

// "scenarios/scendd.txt" .. "scenarios/scendv.txt" for codes 1001..1005; empty otherwise.
std::string ScenarioResultTextName(std::int16_t resultCode);
// "campaigns/camp%c%c%s.txt" of kind + 64, number + 64 and the suffix of index
// 0..3 ("in", "lo", "mv", "dv"); empty for any other suffix index.
std::string CampaignTextName(std::int16_t kind, std::int16_t number, std::int16_t suffixIndex);

// 1 after "Go On" or when the file cannot be read; 0 after Esc.
std::uint8_t ShowScenarioTextPages(std::int16_t resultCode);
// 1 after continue, 0 after "Exit" or Esc; a missing or empty file returns at
// once with 1 when allowExit is 0 and 0 otherwise.
std::uint8_t ShowCampaignTextPages(std::int16_t kind, std::int16_t number, std::int16_t suffixIndex,
                                   const char* continueLabel, std::uint8_t allowExit);

// "campaigns/U%.3d%s%.3d.txt": kind 0..4 the results a to e (decisive loss
// first), 5 the introduction i.
std::string UserCampaignTextName(std::int16_t number, std::int16_t kind, std::int16_t node);
// A user campaign's text, at most 30 pages; a missing result text gives way
// to the shared one of its kind, a missing introduction to nothing. True to
// go on (the label), false after "Exit" or Esc when Exit is allowed.
bool ShowUserCampaignText(std::int16_t number, std::int16_t node, std::int16_t kind, const char* label,
                          bool exitAllowed);
