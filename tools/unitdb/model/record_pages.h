// What the record pages share: the pages, stepping between entries, the name
// search of the find box and the lists beside the pages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/unitdb/model/ob_document.h"

namespace unitdb {

enum class EditorPage : int { Weapons = 1, Units = 2, Formations = 3, LoadSave = 4, Info = 5 };

// The last entry of a record page (249 weapons, 999 units or formations); 0 for the others.
int LastEntry(EditorPage page);

enum class Step { Forward, Back, Forward10, Back10 };

// Forward goes up to the last entry; Back goes down only when it stays at or above 1
// (so Back10 on 7 stays 7, on 11 gives 1).
int StepEntry(int current, int last, Step step);

// The trimmed names of a page's entries 1..last (index 0 unused).
std::vector<std::string> EntryNames(const OBRecord& record, EditorPage page);

// The next entry after current whose upper-cased trimmed name contains the
// upper-cased trimmed text, wrapping to entry 1 whenever the forward search
// finds nothing (the current entry included last); nothing when none matches
// or the text is empty.
std::optional<int> FindEntry(const std::vector<std::string>& names, int current, const std::string& text);

// The find box's history: the lower-cased trimmed text goes first unless held already.
void AddFindHistory(std::vector<std::string>& history, const std::string& text);

// "Could not find a unit name containing TANK" and its sisters.
std::string NotFoundText(EditorPage page, const std::string& text);

// Lines of the page's entry list: "%3.3d  %s" of number and name.
std::vector<std::string> EntryListLines(const OBRecord& record, EditorPage page);

std::string ThreeDigits(int n);
std::string Trimmed(const std::string& s);
std::string UpperCased(std::string s);

} // namespace unitdb
