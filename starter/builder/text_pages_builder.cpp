/*
 * Builds the text pages from plain source texts, passing each through PageText to get its
 * line-ending stars. BuildTextPages first spreads the quotations over a fixed number of files,
 * then has CopyPages convert three content folders into their places. The first failure stops the
 * run and leaves its message in error.
 */
#include "starter/builder/text_pages_builder.h"

#include <filesystem>
#include <sstream>
#include <vector>

#include "formats/file_io.h"

#include "starter/builder/text_source.h"

namespace starter {

namespace fs = std::filesystem;

namespace {

// The quotations, split at lines of a single "%"; "#" lines are comments.
bool ReadQuotes(const std::string& path, std::vector<std::string>& quotes, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(path, bytes, &error)) return false;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line, quote;
    // Drops the newlines at the end of a quotation and skips empty ones, so two "%" lines in a row
    // add nothing.
    auto finish = [&] {
        while (!quote.empty() && quote.back() == '\n') quote.pop_back();
        if (!quote.empty()) quotes.push_back(quote);
        quote.clear();
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') continue;
        if (line == "%") {
            finish();
            continue;
        }
        quote += line + "\n";
    }
    // The last quotation needs no "%" after it.
    finish();
    // BuildTextPages takes a remainder by the number of quotations, so an empty list has to fail
    // here.
    if (quotes.empty()) return error = path + ": no quotations", false;
    return true;
}

// Every file of a content folder into the folder's own, with the page layout.
bool CopyPages(const fs::path& from, const fs::path& to, std::string& error)
{
    std::vector<std::string> files;
    if (!ListFolderFiles(from.string(), files, error)) return false;
    for (const fs::path file : files) {
        std::vector<std::uint8_t> bytes;
        if (!fmt::ReadWholeFile(file.string(), bytes, &error)) return false;
        const std::string text = PageText(std::string(bytes.begin(), bytes.end()));
        // Only the file name is carried over; the text goes straight into the target folder.
        if (!WriteGameFile((to / file.filename()).string(), text, error)) return false;
    }
    return true;
}

} // namespace

std::string PageText(const std::string& plain)
{
    std::istringstream in(plain);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only a line with an empty one after it ends a paragraph here, so the last line of the
        // text gets no star. "A", an empty line and "B" become "A*", "*" and "B".
        const bool endsParagraph = i + 1 < lines.size() && lines[i + 1].empty() && !lines[i].empty();
        if (lines[i].empty()) {
            out += "*\n";
            continue;
        }
        out += lines[i];
        out += endsParagraph ? "*\n" : "\n";
    }
    return out;
}

bool BuildTextPages(const std::string& contentDir, const std::string& outDir, std::string& error)
{
    std::vector<std::string> quotes;
    if (!ReadQuotes(contentDir + "/endquotes.txt", quotes, error)) return false;
    for (int q = 1; q <= kEndQuoteFiles; ++q) {
        // Starts again from the first quotation when they run out: with 30 of them, file 31 gets
        // the first.
        const std::string& quote = quotes[static_cast<std::size_t>(q - 1) % quotes.size()];
        const std::string path = outDir + "/game data/text/endquote" + std::to_string(q) + ".txt";
        // PageText already ends the last line, so the extra newline leaves an empty line at the
        // end of the file.
        if (!WriteGameFile(path, PageText(quote) + "\n", error)) return false;
    }
    if (!CopyPages(fs::path(contentDir) / "text", fs::path(outDir) / "game data" / "text", error)) return false;
    if (!CopyPages(fs::path(contentDir) / "campaigns", fs::path(outDir) / "campaigns", error)) return false;
    return CopyPages(fs::path(contentDir) / "scenarios", fs::path(outDir) / "scenarios", error);
}

} // namespace starter
