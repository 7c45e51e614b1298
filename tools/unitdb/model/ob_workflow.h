// The OB file workflow of the Load/Save page: the list of the 99 OB files,
// loading, saving, the CSV dumps, and the record of unsaved edits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/unitdb/model/ob_csv.h"
#include "tools/unitdb/model/ob_document.h"
#include "tools/unitdb/model/ob_names.h"

namespace unitdb {

// Whether the nation's OB file is in the folder (found case-insensitively).
bool ObFileExistsIn(const std::string& folder, int nation);

// The 99 lines of the OB file list ("obat05 - name", " ? obat06 - name" for a
// missing file), or none when no file exists; firstExisting is the index of
// the first file found (-1 when none).
std::vector<std::string> ObListLines(const std::string& folder, const ObNameTables& names, int& firstExisting);

// What the empty OB file list lacks: the OB folder itself, or any OB file in it.
std::string MissingObFilesText(const std::string& folder);

// "obat05" for nation 5, "obat42" for 42: the list's and the status bar's spelling.
std::string ObShortName(int nation);

// The document in hand plus whether it holds committed edits not yet saved.
struct EditorDocument {
    ObDocument doc;
    bool unsavedEdits = false;
};

// Outcome of a save: the message to show on failure, the status text on success.
struct SaveOutcome {
    bool ok = false;
    std::string status;
    ObMessage message;
};

// Saves into folder under the nation's own name (the file written is named).
SaveOutcome SaveCurrentFile(EditorDocument& ed, const std::string& folder);

// Saves under another name. A name longer than 12 characters is refused
// rather than cut (cutting lost the ".obf").
SaveOutcome SaveFileAs(EditorDocument& ed, const std::string& fileName, const std::string& folder);

// Dumps every OB file of the folder as CSV, each read into a document of its
// own: the document in hand is untouched, missing files are skipped.
// Returns the warnings; progress gets each number dumped.
std::vector<ObMessage> DumpAllObCsv(const std::string& folder, const ObNameTables& names,
                                    std::vector<int>* dumped = nullptr,
                                    const std::function<void(int)>& progress = {});

} // namespace unitdb
