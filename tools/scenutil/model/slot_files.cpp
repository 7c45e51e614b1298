#include "tools/scenutil/model/slot_files.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "formats/game_path.h"

#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"

namespace fs = std::filesystem;

namespace scenutil {
namespace {

std::string gError;

bool Fail(std::string why)
{
    gError = std::move(why);
    return false;
}

std::string WithExtension(const std::string& name, const char* extension)
{
    return name.substr(0, name.size() - 4) + extension;
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kScenarioSlots; }

} // namespace

const std::string& SlotFileError() { return gError; }

SlotFileSet SlotFiles(int slot)
{
    const std::string dat = SaveFileName(SaveTypeScenario, slot, 0);
    return {fmt::GamePath(dat), fmt::GamePath(WithExtension(dat, ".cmt")), fmt::GamePath(WithExtension(dat, ".txt"))};
}

// Only the scenario's own name is looked up: resolving the title and briefing
// too scanned the folder for each name missing on disk (most briefings).
bool ScenarioFileExists(int slot)
{
    return ValidSlot(slot) && Exists(fmt::GamePath(SaveFileName(SaveTypeScenario, slot, 0)));
}

std::string SlotTitle(int slot)
{
    ReadScenarioComment(slot);
    std::string title;
    for (std::size_t i = 0; i < kCommentSize && ScenarioCommentText[i] != '\0'; ++i) {
        const char c = ScenarioCommentText[i];
        if ((c == '\r' || c == '\n') && i > 0) break;
        title += c;
    }
    if (title.empty()) return std::to_string(slot) + kUnusedMark;
    return title;
}

bool DeleteScenarioFiles(int slot)
{
    if (!ValidSlot(slot)) return Fail("no such slot");
    const SlotFileSet f = SlotFiles(slot);
    std::error_code ec;
    if (!fs::remove(f.scenario, ec)) return Fail("cannot delete " + f.scenario + (ec ? ": " + ec.message() : ""));
    fs::remove(f.title, ec);
    fs::remove(f.briefing, ec);
    return true;
}

namespace {

// One file of the operation: where it comes from and goes to.
struct Step {
    std::string from, to;
};

// Replaces the target slot's files by the source's as one unit: the target's
// files are set aside first, the source's put in place (copied through
// temporary files, or renamed), and on any failure everything goes back.
bool ReplaceSlot(int fromSlot, int toSlot, bool keepSource)
{
    if (!ValidSlot(fromSlot) || !ValidSlot(toSlot)) return Fail("no such slot");
    // Onto itself the target's files are the source's: replacing them would delete the slot.
    if (fromSlot == toSlot) return Fail("a scenario cannot be moved or copied onto its own slot");
    const SlotFileSet src = SlotFiles(fromSlot);
    const SlotFileSet dst = SlotFiles(toSlot);
    if (!Exists(src.scenario)) return Fail("slot " + std::to_string(fromSlot) + " has no scenario file");

    const std::string from[3] = {src.scenario, src.title, src.briefing};
    const std::string to[3] = {dst.scenario, dst.title, dst.briefing};
    std::error_code ec;
    std::string staged[3];            // copies waiting beside the target
    std::vector<Step> asideSteps;     // target files set aside
    std::vector<Step> placed;         // files put in place
    auto undo = [&](const std::string& why) {
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            std::error_code e;
            if (keepSource) fs::remove(it->to, e);
            else fs::rename(it->to, it->from, e);
        }
        for (const std::string& s : staged) {
            std::error_code e;
            if (!s.empty()) fs::remove(s, e);
        }
        for (const Step& a : asideSteps) {
            std::error_code e;
            fs::rename(a.to, a.from, e);
        }
        return Fail(why);
    };

    if (keepSource) {
        for (int k = 0; k < 3; ++k) {
            if (!Exists(from[k])) continue;
            const std::string temp = to[k] + ".new";
            if (!fs::copy_file(from[k], temp, fs::copy_options::overwrite_existing, ec)) {
                fs::remove(temp, ec);
                return undo("cannot copy " + from[k] + ": " + ec.message());
            }
            staged[k] = temp;
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (!Exists(to[k])) continue;
        const std::string aside = to[k] + ".old";
        fs::rename(to[k], aside, ec);
        if (ec) return undo("cannot replace " + to[k] + ": " + ec.message());
        asideSteps.push_back({to[k], aside});
    }
    for (int k = 0; k < 3; ++k) {
        const std::string source = keepSource ? staged[k] : (Exists(from[k]) ? from[k] : std::string());
        if (source.empty()) continue;
        fs::rename(source, to[k], ec);
        if (ec) return undo("cannot write " + to[k] + ": " + ec.message());
        staged[k].clear();
        placed.push_back({from[k], to[k]});
    }
    for (const Step& a : asideSteps) fs::remove(a.to, ec);
    return true;
}

} // namespace

bool MoveScenarioFiles(int fromSlot, int toSlot) { return ReplaceSlot(fromSlot, toSlot, false); }
bool CopyScenarioFiles(int fromSlot, int toSlot) { return ReplaceSlot(fromSlot, toSlot, true); }

} // namespace scenutil
