/*
 * Turns the lines of a recipe file into a list of named shape sheets. BuildInterfaceSheets feeds
 * the lines in order to ApplyRecipeLine, which carries one open SheetMaker from line to line: a
 * "sheet" line opens it, button and picture lines draw into it, and the next "sheet", "mouse" or
 * "smallflags" line or the end of the recipes closes it. The open maker belongs to the last entry
 * of the file list, so entry and maker have to be created together.
 */
#include "starter/builder/sheets.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "starter/builder/canvas.h"
#include "starter/builder/sheet_pictures.h"
#include "starter/builder/text_source.h"

namespace starter {

namespace {

const std::string kGraphics = "game data/graphics/";

// A sheet of `frames` frames; groups of five states are laid over it in order.
class SheetMaker {
public:
    SheetMaker(int frames, int w, int h) : sheet_(static_cast<std::size_t>(frames))
    {
        // Frames that no later line replaces still show a button, with the states cycling by frame
        // number: frame 7 gets state 2.
        for (int f = 0; f < frames; ++f) sheet_[std::size_t(f)] = ButtonFrame(w, h, f % 5).Take();
    }
    void Buttons(int first, int w, int h, Mark mark = Mark::None)
    {
        for (int s = 0; s < 5; ++s) Put(first + s, ButtonFrame(w, h, s, mark));
    }
    void Put(int frame, Canvas c)
    {
        // A frame outside the sheet is dropped without an error, so a group of five that runs past
        // the end is cut short.
        if (frame >= 0 && std::size_t(frame) < sheet_.size()) sheet_[std::size_t(frame)] = c.Take();
    }
    fmt::ShapeSheet Take() { return std::move(sheet_); }

private:
    fmt::ShapeSheet sheet_;
};

// A flag button in its five states.
void FlagButtons(SheetMaker& m, const FlagRow& flag)
{
    for (int s = 0; s < 5; ++s) m.Put(flag.buttonFrame + s, FlagButtonFrame(flag, s));
}

fmt::ShapeSheet FlagSheet(const std::vector<FlagRow>& flags)
{
    int frames = 0;
    // The sheet reaches to the highest smallFrame: flags at 0 and 3 give four frames, and 1 and 2
    // keep the canvas laid down before the flags.
    for (const FlagRow& f : flags) frames = std::max(frames, f.smallFrame + 1);
    fmt::ShapeSheet sheet(static_cast<std::size_t>(frames));
    for (auto& s : sheet) s = Canvas(24, 16).Take();
    for (const FlagRow& f : flags) sheet[std::size_t(f.smallFrame)] = SmallFlag(f).Take();
    return sheet;
}

// Applies one recipe line to the sheet being made.
bool ApplyRecipeLine(const std::string& line, const std::vector<FlagRow>& flags, std::vector<SheetFile>& files,
                     std::optional<SheetMaker>& maker, std::string& error)
{
    std::istringstream in(line);
    std::string word;
    in >> word;
    // Must run before a new entry is pushed, or files.back() would no longer be the entry this
    // maker was drawing for. Without an open maker it does nothing.
    auto finish = [&] {
        if (maker) files.back().sheet = maker->Take();
        maker.reset();
    };
    // The comma operator stores the message first and then yields false, so a caller can simply
    // return bad().
    auto bad = [&] { return error = "sheets.txt: bad line: " + line, false; };
    if (word == "sheet") {
        finish();
        std::string file;
        int frames = 0, w = 0, h = 0;
        in >> file >> frames >> w >> h;
        if (!in || frames < 1 || frames > 5000 || w < 1 || h < 1 || w > 1024 || h > 1024) return bad();
        files.push_back({kGraphics + file, {}});
        maker.emplace(frames, w, h);
        return true;
    }
    if (word == "mouse" || word == "smallflags") {
        finish();
        std::string file;
        in >> file;
        if (!in) return bad();
        files.push_back({kGraphics + file, word == "mouse" ? MouseSheet() : FlagSheet(flags)});
        return true;
    }
    // The recipes below draw into the open sheet, so one that stands before the first "sheet"
    // line, or after "mouse" or "smallflags" has closed it, is an error.
    if (!maker) return bad();
    if (word == "buttons") {
        int first = 0, w = 0, h = 0;
        in >> first >> w >> h;
        Mark mark = Mark::None;
        std::string markWord;
        // The mark is optional: a line that ends here keeps Mark::None, but a word that is present
        // must be a known one.
        if (in >> markWord && !ParseMark(markWord, mark)) return bad();
        if (first < 0 || w < 1 || h < 1 || w > 1024 || h > 1024) return bad();
        maker->Buttons(first, w, h, mark);
        return true;
    }
    if (word == "keybuttons") {
        int first = 0, w = 0, h = 0;
        std::string text;
        in >> first >> w >> h >> text;
        if (!in || first < 0 || w < 1 || h < 1 || w > 1024 || h > 1024 || text.size() > 3) return bad();
        for (int s = 0; s < 5; ++s) maker->Put(first + s, KeyButtonFrame(w, h, s, text));
        return true;
    }
    if (word == "swatchbuttons") {
        int first = 0, w = 0, h = 0, ramp = 0, speck = -1;
        in >> first >> w >> h >> ramp >> speck;
        // A ramp spans eight colours, so 248 is the last start that still ends within 255.
        if (!in || first < 0 || w < 1 || h < 1 || w > 1024 || h > 1024 || ramp < 0 || ramp > 248 || speck > 248)
            return bad();
        Mark mark = Mark::None;
        std::string markWord;
        if (in >> markWord && !ParseMark(markWord, mark)) return bad();
        for (int s = 0; s < 5; ++s) maker->Put(first + s, SwatchButtonFrame(w, h, s, ramp, speck, mark));
        return true;
    }
    if (word == "picture") {
        int frame = 0, n = 0;
        std::string name;
        in >> frame >> name;
        if (!in) return bad();
        in >> n;
        // The number is optional and stays 0 when left out. The 1 by 1 canvas is only there to be
        // replaced by NamedPicture.
        Canvas c(1, 1);
        if (!NamedPicture(name, n, c)) return bad();
        maker->Put(frame, std::move(c));
        return true;
    }
    if (word == "flagbuttons") {
        for (const FlagRow& f : flags) FlagButtons(*maker, f);
        return true;
    }
    return bad();
}

} // namespace

bool BuildInterfaceSheets(const std::string& recipePath, const std::vector<FlagRow>& flags,
                          std::vector<SheetFile>& out, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadSourceLines(recipePath, lines, error)) return false;
    std::vector<SheetFile> files;
    std::optional<SheetMaker> maker;
    for (const std::string& line : lines)
        if (!ApplyRecipeLine(line, flags, files, maker, error)) return false;
    // The last sheet has no following line to close it.
    if (maker) files.back().sheet = maker->Take();
    // The caller's list is replaced only once every line has succeeded; on failure it is left as
    // it was.
    out = std::move(files);
    return true;
}

} // namespace starter
