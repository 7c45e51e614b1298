/*
 * Text is formatted in full in memory before the file is opened, then appended in one write.
 * Success needs the fclose as well as the write, since buffered bytes may fail only at the close.
 */
#include "game/data/records/text_files.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "game/core/files/data_files.h"

namespace {

std::string FormatText(const char* format, std::va_list args)
{
    std::va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string text;
    if (length > 0) {
        // One byte more for the null vsnprintf writes: 5 characters need 6 bytes, then the text is
        // cut back to 5.
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    return text;
}

} // namespace

bool TruncateTextFile(const char* name)
{
    std::FILE* f = OpenGameFile(name, "wb");
    if (f == nullptr) return false;
    return std::fclose(f) == 0;
}

bool AppendTextFile(const char* name, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const std::string text = FormatText(format, args);
    va_end(args);
    std::FILE* f = OpenGameFile(name, "ab");
    if (f == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return (std::fclose(f) == 0) && written;
}
