// The folder's text pages: the closing screen's end quotes, the help pages
// and the starter scenarios' briefings.
#pragma once

#include <string>

namespace starter {

inline constexpr int kEndQuoteFiles = 100;

// Page text as the game's text pages lay it out: a star ends a line, so a
// paragraph ends in one and an empty line between paragraphs is a star of its own.
std::string PageText(const std::string& plain);

// endquote1.txt .. endquote100.txt (the quotes of endquotes.txt in turn),
// the pages of content/text into "game data/text" and the briefings of
// content/scenarios into "scenarios".
bool BuildTextPages(const std::string& contentDir, const std::string& outDir, std::string& error);

} // namespace starter
