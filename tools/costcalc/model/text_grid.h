// A table of cell texts. The calculator's three grids are not only what the
// window shows: its steps hand values to one another through this text, so
// the text form of a value is part of the cost model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace costcalc {

class TextGrid {
public:
    TextGrid(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols)) {}

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }

    // A cell outside the grid reads as empty and ignores writes.
    const std::string& Cell(int row, int col) const
    {
        static const std::string kEmpty;
        return Inside(row, col) ? cells_[Index(row, col)] : kEmpty;
    }
    void SetCell(int row, int col, std::string text)
    {
        if (Inside(row, col)) cells_[Index(row, col)] = std::move(text);
    }
    void SetCell(int row, int col, std::int64_t value) { SetCell(row, col, std::to_string(value)); }
    void SetCell(int row, int col, int value) { SetCell(row, col, std::to_string(value)); }
    void SetCell(int row, int col, const char* text) { SetCell(row, col, std::string(text)); }

private:
    bool Inside(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
    std::size_t Index(int row, int col) const { return static_cast<std::size_t>(row * cols_ + col); }

    int rows_;
    int cols_;
    std::vector<std::string> cells_;
};

} // namespace costcalc
