#include "tools/scenutil/model/session.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "formats/game_path.h"

#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"
#include "game/data/shell/settings.h"

#include "game/rules/setup/battle_preparation.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"

#include "game/app/shell/startup.h"

#include "tools/scenutil/model/cells.h"
#include "tools/scenutil/model/formations.h"
#include "tools/scenutil/model/slot_files.h"

namespace scenutil {

bool Session::LoadSlot(int slot)
{
    if (slot < 0 || slot >= kScenarioSlots) {
        loadedSlot_ = -1;
        loadError_ = "There is no scenario slot " + std::to_string(slot);
        return false;
    }
    if (!ReadSaveFile(SaveTypeScenario, slot, 0, nullptr)) {
        loadedSlot_ = -1;
        loadError_ = SaveFileError();
        return false;
    }
    PrepareBattleUnits();
    loadedSlot_ = slot;
    loadError_.clear();
    return true;
}

bool Session::LoadAndFill(int slot)
{
    grid_.ResetReportGrid();
    modified_ = false;
    searchPosition_ = 0;
    if (!LoadSlot(slot)) return false;
    grid_.FillReportGrid();
    return true;
}

void Session::Unload()
{
    loadedSlot_ = -1;
    modified_ = false;
    grid_.ResetReportGrid();
}

std::optional<std::string> Session::Save(const std::string& title)
{
    if (loadedSlot_ < 0) return std::string("No scenario is loaded.");
    if (auto failed = grid_.StoreGridAndSave(loadedSlot_)) return failed;
    StoreText(ScenarioCommentText, sizeof ScenarioCommentText, title, sizeof ScenarioCommentText - 1);
    if (!WriteScenarioComment(loadedSlot_)) return std::string("The title file could not be written.");
    modified_ = false;
    return std::nullopt;
}

void Session::SlotMoved(int from, int to)
{
    if (loadedSlot_ == from) loadedSlot_ = to;
    else if (loadedSlot_ == to) Unload();
}

void Session::SlotRemoved(int slot)
{
    if (loadedSlot_ == slot) Unload();
}

std::optional<int> Session::NameSearch(const std::string& needle)
{
    return SearchNameColumn(grid_.Cells(), ColName, needle, searchPosition_);
}

std::vector<std::string> ScenarioTitles()
{
    std::vector<std::string> titles;
    titles.reserve(kScenarioSlots);
    for (int n = 0; n < kScenarioSlots; ++n) titles.push_back(SlotTitle(n));
    return titles;
}

std::vector<std::string> CheckAllScenarios(Session& session, const std::function<void(int)>& progress)
{
    std::vector<std::string> lines{"Start Run", "===", ""};
    // A thousand slots' files in one folder: it is read once, not once a name.
    const fmt::FolderReadingScope oneReading;
    for (int n = 0; n < kScenarioSlots; ++n) {
        // An unused slot has nothing to load; a slot whose file is there but
        // does not load is a problem of its own.
        if (ScenarioFileExists(n)) {
            const std::string title = SlotTitle(n);
            if (!session.LoadAndFill(n))
                lines.push_back("Scenario file does not load: " + std::to_string(n) + "  --- " + title);
            else if (session.Grid().Problem())
                lines.push_back("Problem Found in scenario " + std::to_string(n) + "  --- " + title);
        }
        if (progress) progress(n);
    }
    if (!session.LoadAndFill(0)) session.Unload();
    lines.insert(lines.end(), {"", "===", "Run Complete"});
    return lines;
}

void StartGameCore()
{
    // Checked before the game's start-up, which would end the program without a word and leave its
    // files behind in a folder that is not a game folder.
    const std::vector<std::string> missing = MissingStartupFiles();
    if (!missing.empty()) {
        std::string text = "This is not a complete Karvoden game folder: the scenario utility needs these files:";
        for (const std::string& name : missing) text += "\n" + name;
        throw std::runtime_error(text);
    }
    // A file present but unreadable (a 0-byte font, say) would end the start-up as silently.
    const std::vector<std::string> damaged = DamagedStartupFiles();
    if (!damaged.empty()) {
        std::string text = "These start-up files of the Karvoden game folder are damaged and cannot be read:";
        for (const std::string& name : damaged) text += "\n" + name;
        throw std::runtime_error(text);
    }
    ReadSettingsFile();
    InitLayoutTable();
    gScreenLayout.requestedWidth = 640;
    gScreenLayout.requestedHeight = 480;
    ApplyScreenLayout();
    CreateDrawingSurfaces();
    InitGameState();
}

} // namespace scenutil
