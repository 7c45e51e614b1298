/*
 * Builds the starter game folder step by step from the content sources. BuildGameFolder creates
 * the top folders, copies the plain files, renders the fonts and then calls the other builders one
 * after another. The first step that fails ends the run with its message in error, and files
 * already written stay in place. The flag rows are loaded once and shared by the interface sheets,
 * the icon banks and the editor icons.
 */
#include "starter/builder/gamefolder.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "formats/file_io.h"
#include "formats/font.h"
#include "formats/shp.h"

#include "starter/builder/banks.h"
#include "starter/builder/editor_files.h"
#include "starter/builder/editor_icons.h"
#include "starter/builder/flags.h"
#include "starter/builder/fonts.h"
#include "starter/builder/formation_texts.h"
#include "starter/builder/icons_effects.h"
#include "starter/builder/ob_files.h"
#include "starter/builder/pick_lists.h"
#include "starter/builder/pictures.h"
#include "starter/builder/sheets.h"
#include "starter/builder/sounds_wav.h"
#include "starter/builder/text_pages_builder.h"
#include "starter/builder/text_source.h"
#include "starter/builder/unit_photos.h"
#include "starter/builder/unit_texts.h"

namespace starter {

namespace fs = std::filesystem;

// The folders the game expects beside "game data"; the slot screens list them.
static const char* const kTopFolders[] = {
    "game data", "scenarios", "saved games", "maps", "campaigns", "PBEM Games", "Tournaments",
};

// The fonts must be installed here on the machine that runs the builder, or RenderFont cannot open
// them. The closing slash is needed, as the file name is appended directly.
static const char* const kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// Each line of fonts.txt gives an output file, a TrueType file and a pixel size, and yields one
// encoded font. Lines are handled in turn, so a bad line stops the build after the fonts before it
// are written.
static bool BuildFonts(const std::string& contentDir, const std::string& outDir, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadSourceLines(contentDir + "/fonts.txt", lines, error)) return false;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string file, ttf;
        int size = 0;
        in >> file >> ttf >> size;
        if (!in || size < 4 || size > 64) return error = "fonts.txt: bad line: " + line, false;
        // An optional "space N" sets the width of the blank between words.
        std::string key;
        // Zero stands for "no width given" and keeps the blank that RenderFont made.
        int space = 0;
        // A line that ends after the size passes, since reading the key fails first. Once a key is
        // there, it must be "space" with a width from 1 to 16.
        if (in >> key && (key != "space" || !(in >> space) || space < 1 || space > 16))
            return error = "fonts.txt: bad line: " + line, false;
        fmt::Font font;
        if (!RenderFont(kDejaVuFolder + ttf, size, font, error)) return false;
        if (space > 0) {
            fmt::FontGlyph& blank = font.glyphs[' '];
            // Width and pixels have to change together, because a glyph holds width times line
            // height values: 5 by a line height of 12 needs 60.
            blank.width = space;
            blank.pixels.assign(std::size_t(space) * std::size_t(font.lineHeight), 0);
        }
        if (!WriteGameFile(outDir + "/game data/fonts/" + file, fmt::EncodeFont(font), error)) return false;
    }
    return true;
}

// Copies every file of a content folder into the game folder, renaming the
// extension when asked (the name lists are .txt in the sources).
static bool CopyFolder(const fs::path& from, const fs::path& to, const std::string& newExtension, std::string& error)
{
    std::vector<std::string> files;
    if (!ListFolderFiles(from.string(), files, error)) return false;
    for (const fs::path file : files) {
        std::vector<std::uint8_t> bytes;
        if (!fmt::ReadWholeFile(file.string(), bytes, &error)) return false;
        // Only the file name is kept, so the copies land directly in the target folder. With
        // ".dat" as the new extension, a.txt becomes a.dat; an empty extension leaves the name
        // alone.
        fs::path name = file.filename();
        if (!newExtension.empty()) name.replace_extension(newExtension);
        if (!WriteGameFile((to / name).string(), bytes, error)) return false;
    }
    return true;
}

bool BuildGameFolder(const std::string& contentDir, const std::string& outDir, std::string& error)
{
    // With an error code the call reports failure here instead of throwing. A folder that already
    // exists is no error, so an existing output folder can be built into again.
    std::error_code ec;
    for (const char* name : kTopFolders) {
        fs::create_directories(fs::path(outDir) / name, ec);
        if (ec) {
            error = "cannot create " + (fs::path(outDir) / name).string() + ": " + ec.message();
            return false;
        }
    }
    const fs::path content(contentDir);
    const fs::path gameData = fs::path(outDir) / "game data";
    if (!CopyFolder(content / "settings", gameData, "", error)) return false;
    if (!CopyFolder(content / "names", gameData / "names", ".dat", error)) return false;
    if (!CopyFolder(content / "ranks", gameData / "ranks", ".dat", error)) return false;
    if (!BuildFonts(contentDir, outDir, error)) return false;

    // Must be loaded before the sheets and icon steps below, which take the rows as input.
    std::vector<FlagRow> flags;
    if (!LoadFlags(contentDir + "/flags.txt", flags, error)) return false;
    std::vector<SheetFile> sheets;
    if (!BuildInterfaceSheets(contentDir + "/sheets.txt", flags, sheets, error)) return false;
    // The sheets are all built in memory first, so a bad sheet list writes none of them.
    for (const SheetFile& f : sheets)
        if (!WriteGameFile(outDir + "/" + f.path, fmt::EncodeShpSheet(f.sheet), error)) return false;
    if (!BuildObFiles(contentDir, outDir, error)) return false;
    if (!BuildPickLists(contentDir, outDir, error)) return false;
    if (!BuildSounds(contentDir, outDir, error)) return false;
    if (!WriteTerrainBanks(outDir, error)) return false;
    // The small-flag frame of each row decides its place in the flag banks: frame 105 becomes
    // frame 5 of bank 96.
    if (!WriteIconBanks(contentDir, outDir, flags, error)) return false;
    if (!WriteAnimationShapes(outDir, error)) return false;
    if (!BuildTextPages(contentDir, outDir, error)) return false;
    if (!BuildFormationTexts(contentDir, outDir, error)) return false;
    if (!BuildUnitTexts(contentDir, outDir, error)) return false;
    if (!BuildEditorFiles(contentDir, outDir, error)) return false;
    if (!BuildUnitPhotos(contentDir, outDir, error)) return false;
    if (!BuildEditorIcons(contentDir, outDir, flags, error)) return false;
    // The last step's result is the result of the whole build.
    return BuildPictures(outDir, error);
}

} // namespace starter
