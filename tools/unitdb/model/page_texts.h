// A record page's working copy: the texts of its edit controls by control
// name, and the numeric field table the show and save operations share.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace unitdb {

using PageTexts = std::map<std::string, std::string>;

// One numeric edit of a page: which control, what it stores and the range
// its typed number is clamped to.
template <class Entry> struct NumericField {
    const char* control;
    const char* caption;
    int min;
    int max;
    int chars;
    std::function<int(const Entry&)> get;
    std::function<void(Entry&, int)> set;
};

// The text of a control, "" when the page has none of that name.
std::string TextOf(const PageTexts& texts, const std::string& control);

// The number a control's text reads as: ClampNumberText(min, max), or 0 when
// the text is no number.
int NumberOr0(const PageTexts& texts, const std::string& control, int min, int max);

// Reads every numeric field into entry; throws NumberTextError naming the
// control when a text is no number. The caller stores the entry only when all
// fields read, so a bad field stores none of them.
template <class Entry>
void ReadNumericFields(const std::vector<NumericField<Entry>>& fields, const PageTexts& texts, Entry& entry);

template <class Entry>
void WriteNumericFields(const std::vector<NumericField<Entry>>& fields, const Entry& entry, PageTexts& texts)
{
    for (const auto& f : fields) texts[f.control] = std::to_string(f.get(entry));
}

} // namespace unitdb

#include "tools/unitdb/model/ob_names.h"

namespace unitdb {

template <class Entry>
void ReadNumericFields(const std::vector<NumericField<Entry>>& fields, const PageTexts& texts, Entry& entry)
{
    for (const auto& f : fields) {
        std::string clamped;
        try {
            clamped = ClampNumberText(f.min, f.max, TextOf(texts, f.control));
        } catch (const NumberTextError&) {
            throw NumberTextError("'" + TextOf(texts, f.control) + "' is not a valid integer value (" + f.caption +
                                  "): nothing was stored");
        }
        f.set(entry, std::stoi(clamped));
    }
}

} // namespace unitdb
