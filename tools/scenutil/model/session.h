// The state behind the main window: the loaded slot, the report grid, the
// pending-changes mark, loading, saving with a title, the name search and the
// check of every slot.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/scenutil/model/report_grid.h"

namespace scenutil {

// Readies the game tables, pool and start-up data as the game does; ends the
// process the game's way when the game folder is incomplete.
void StartGameCore();

class Session {
public:
    ReportGrid& Grid() { return grid_; }
    const ReportGrid& Grid() const { return grid_; }
    int LoadedSlot() const { return loadedSlot_; }
    // Changes in the tables or the grid that no Save has written yet.
    bool Modified() const { return modified_; }
    void MarkModified() { modified_ = true; }

    // Reads the slot with the game's loader and prepares it; false leaves
    // nothing loaded, and LoadError says why.
    bool LoadSlot(int slot);
    // Why the last load failed: the game loader's reason; empty after a success.
    const std::string& LoadError() const { return loadError_; }
    // Reset, load and, on success, fill the grid (the "Load" button's work).
    bool LoadAndFill(int slot);
    void Unload();
    // Stores the grid, writes the scenario and then the title; the message on failure.
    std::optional<std::string> Save(const std::string& title);
    // The slot moved on disk, or went: the loaded slot follows or is unloaded.
    void SlotMoved(int from, int to);
    void SlotRemoved(int slot);

    std::optional<int> NameSearch(const std::string& needle);

private:
    ReportGrid grid_;
    int loadedSlot_ = -1;
    std::string loadError_;
    int searchPosition_ = 0;
    bool modified_ = false;
};

// All slot titles in slot order.
std::vector<std::string> ScenarioTitles();

// Loads every slot that has a scenario file and lists those whose load
// shows a problem or fails; ends with slot 0 loaded. `progress` runs after each slot.
std::vector<std::string> CheckAllScenarios(Session& session, const std::function<void(int)>& progress = {});

} // namespace scenutil
