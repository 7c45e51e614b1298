/*
 * Finds, lists, saves and dumps the OB files of one folder, addressed by nation number 1 to 99.
 * Both save routines end in Outcome, which turns the result code into a status text and clears the
 * unsaved-edits mark on success. The CSV dump works on documents of its own and so leaves that
 * mark alone.
 */
#include "tools/unitdb/model/ob_workflow.h"

#include <filesystem>

#include "tools/unitdb/model/editor_settings.h"

namespace unitdb {

namespace fs = std::filesystem;

bool ObFileExistsIn(const std::string& folder, int nation)
{
    return !FindFileIn(folder, ObFileNameOf(nation)).empty();
}

std::string ObShortName(int nation)
{
    // Pads to two digits, where the file names themselves carry three: nation 5 gives "obat05" for
    // obat005.obf.
    return (nation <= 9 ? "obat0" : "obat") + std::to_string(nation);
}

std::vector<std::string> ObListLines(const std::string& folder, const ObNameTables& names, int& firstExisting)
{
    firstExisting = -1;
    std::vector<bool> exists(100, false);
    for (int n = 1; n <= 99; ++n) {
        exists[std::size_t(n)] = ObFileExistsIn(folder, n);
        // The result is a line index counted from 0, so nation 5 as the first file found gives 4.
        if (exists[std::size_t(n)] && firstExisting < 0) firstExisting = n - 1;
    }
    std::vector<std::string> lines;
    // The files are checked in a first pass because a single hit makes all 99 lines appear, and no
    // hit must give none.
    if (firstExisting < 0) return lines;
    for (int n = 1; n <= 99; ++n)
        lines.push_back((exists[std::size_t(n)] ? "" : " ? ") + ObShortName(n) + " - " + NationName(names, n));
    return lines;
}

std::string MissingObFilesText(const std::string& folder)
{
    std::error_code error;
    // With the error_code overload a failed query does not throw; it counts as no folder.
    if (!fs::is_directory(folder, error))
        return "No OB folder " + folder + ": start Gravlin in a game folder, whose game data/OObs folder holds the OB files";
    return "No OB files (obat001.obf .. obat099.obf) in " + folder;
}

namespace {

SaveOutcome Outcome(EditorDocument& ed, int result, const ObMessage& message, const std::string& folder)
{
    SaveOutcome out;
    out.ok = result == 0;
    if (out.ok) {
        // Cleared only here, so a failed save keeps the edits marked as unsaved.
        ed.unsavedEdits = false;
        out.status = "Saved " + (fs::path(folder) / ed.doc.fileName).string();
    } else {
        out.message = message;
        out.status = "Not saved: " + message.text;
    }
    return out;
}

} // namespace

SaveOutcome SaveCurrentFile(EditorDocument& ed, const std::string& folder)
{
    ObMessage message;
    int r = SaveOBRecord(ed.doc, ed.doc.currentNation, folder, &message);
    return Outcome(ed, r, message, folder);
}

SaveOutcome SaveFileAs(EditorDocument& ed, const std::string& fileName, const std::string& folder)
{
    // Checked before anything is written; on refusal the document and its unsaved mark stay as
    // they were, and ok keeps its default false.
    if (fileName.empty() || fileName.size() > 12) {
        SaveOutcome out;
        out.message = {"File Save Error", "The file name \"" + fileName +
                                              "\" is not 1 to 12 characters long (such as obat005.obf): not saved"};
        out.status = "Not saved: " + out.message.text;
        return out;
    }
    ObMessage message;
    int r = SaveOBRecordAs(ed.doc, fileName, folder, &message);
    return Outcome(ed, r, message, folder);
}

std::vector<ObMessage> DumpAllObCsv(const std::string& folder, const ObNameTables& names, std::vector<int>* dumped,
                                    const std::function<void(int)>& progress)
{
    std::vector<ObMessage> warnings;
    for (int n = 1; n <= 99; ++n) {
        if (!ObFileExistsIn(folder, n)) continue;
        // A fresh document for each nation keeps one file's entries from showing up in the next
        // file's dump.
        ObDocument other;
        other.obFolder = folder;
        other.currentNation = static_cast<std::uint16_t>(n);
        ObMessage message;
        if (LoadOBRecord(other, n, &message) != 0) {
            warnings.push_back(message);
            // A file that fails to load adds its message and is left out of dumped and progress;
            // the run goes on with the next nation.
            continue;
        }
        for (ObMessage& w : DumpObCsv(other, names, n, folder)) warnings.push_back(std::move(w));
        if (dumped) dumped->push_back(n);
        if (progress) progress(n);
    }
    return warnings;
}

} // namespace unitdb
