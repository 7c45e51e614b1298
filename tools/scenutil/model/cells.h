// Text cells of the utility's grids and the number rules every typed cell
// goes through.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenutil {

// A grid of text cells, row-major, kept apart from any widget.
class CellGrid {
public:
    CellGrid(int rows, int columns) : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    std::string& At(int row, int column) { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
    const std::string& At(int row, int column) const { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
    void Clear()
    {
        for (std::string& c : cells_) c.clear();
    }

private:
    int rows_;
    int columns_;
    std::vector<std::string> cells_;
};

// A signed decimal integer with blanks around it; nothing for any other text.
// Values beyond the long range come back at its ends, so a clamp still holds.
std::optional<long long> ParseInteger(std::string_view text);
long long Clamp(long long v, long long low, long long high);
std::string Trim(std::string_view text);
std::string Lower(std::string_view text);
// A NUL-terminated text of at most `size` bytes (the last one a NUL or not, as `terminated` says).
void StoreText(char* field, std::size_t size, std::string_view text, std::size_t maxChars);
// The text of a fixed field up to its first NUL.
std::string FieldText(const char* field, std::size_t size);

// A cell that could not be stored: where it is and what it held.
struct BadCell {
    int row = 0;
    std::string column;
    std::string text;
    std::string Message() const;
};

} // namespace scenutil
