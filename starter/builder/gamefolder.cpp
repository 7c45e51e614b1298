#include "starter/builder/gamefolder.h"

#include <filesystem>
#include <system_error>

namespace starter {

namespace fs = std::filesystem;

// The folders the game expects beside "game data"; the slot screens list them.
static const char* const kTopFolders[] = {
    "game data", "scenarios", "saved games", "maps", "campaigns", "PBEM Games", "Tournaments",
};

bool BuildGameFolder(const std::string& contentDir, const std::string& outDir, std::string& error)
{
    (void)contentDir;
    std::error_code ec;
    for (const char* name : kTopFolders) {
        fs::create_directories(fs::path(outDir) / name, ec);
        if (ec) {
            error = "cannot create " + (fs::path(outDir) / name).string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace starter
