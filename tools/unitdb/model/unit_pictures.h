// Unit pictures "Pm%.5d.lbm" of the pictures folder and the picture
// browser's numbers.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "formats/picture.h"

namespace unitdb {

// The largest picture or icon number typed on the pages and in the browser; the record keeps the low
// 16 bits of the number (70000 is stored as 4464).
inline constexpr int kLastPicture = 99999;

// "Pm00123.lbm" for 123.
std::string PictureFileName(int picture);

class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// False (out untouched) when the folder is empty or the file does not exist;
// PictureError when the reader refuses it.
bool LoadUnitPicture(const std::string& picturesFolder, int picture, fmt::Picture8& out);

// The browser's nine numbers around n: n-4 .. n+4, none below 0.
std::array<int, 9> BrowserNumbers(int n);

// The number a picture file name stands for (its digits); nothing when none.
int PictureNumberOfFile(const std::string& fileName, bool& ok);

} // namespace unitdb
