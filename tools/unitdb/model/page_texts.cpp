/*
 * Looks up a control's text and reads it as a clamped number.
 */
#include "tools/unitdb/model/page_texts.h"

namespace unitdb {

std::string TextOf(const PageTexts& texts, const std::string& control)
{
    auto it = texts.find(control);
    return it == texts.end() ? std::string() : it->second;
}

int NumberOr0(const PageTexts& texts, const std::string& control, int min, int max)
{
    try {
        return std::stoi(ClampNumberText(min, max, TextOf(texts, control)));
    } catch (const NumberTextError&) {
        // Unreadable text gives 0 even outside min..max; an empty text gives 0 clamped into the
        // range.
        return 0;
    }
}

} // namespace unitdb
