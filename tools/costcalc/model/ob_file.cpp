// The OB file and the scale sets on disk.
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "formats/byte_reader.h"
#include "formats/file_io.h"
#include "formats/game_path.h"
#include "formats/ob_check.h"

#include "tools/costcalc/model/calculator.h"

namespace costcalc {

bool Calculator::ReadObFile(const std::string& path, std::string* error)
{
    const std::string found = fmt::FindPathIgnoringCase(path);
    // The size is judged before reading, so a huge file is never taken in. A
    // file much longer than the layout is no OB file: saving it would price
    // what its bytes happen to hold.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(found, ec);
    if (!ec && (size < ob::kFileSize || size > kMaxObFileSize)) {
        if (error)
            *error = path + " is not an OB file: " + std::to_string(size) + " bytes, an OB file has " +
                     std::to_string(ob::kFileSize);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(found, bytes, error)) return false;
    if (bytes.size() < ob::kFileSize || bytes.size() > kMaxObFileSize) {
        if (error) *error = path + " is not an OB file: " + std::to_string(bytes.size()) + " bytes";
        return false;
    }
    ObImage = std::move(bytes);
    ObFileName = path;
    GameRefusal = ob::GameRefusal(ObImage);
    return true;
}

bool Calculator::WriteObFile(std::string* error)
{
    if (ObImage.size() < ob::kFileSize) {
        if (error) *error = "no OB file loaded";
        return false;
    }
    for (int unit = 1; unit < ob::kUnits; ++unit) {
        const std::size_t at = ob::kUnitCost.At(static_cast<std::size_t>(unit));
        if (IsEmptyUnitSlot(unit)) {
            fmt::WriteAt<std::uint16_t>(ObImage, at, 0);
        } else if (std::int32_t price = 0; ParseInt(StringGridCosts.Cell(unit, kCostScaled), price) && price >= 0 && price <= 0xFFFF) {
            fmt::WriteAt<std::uint16_t>(ObImage, at, static_cast<std::uint16_t>(price));
        }   // a unit never priced keeps its stored cost
        StringGridCosts.SetCell(unit, kCostNation, UnitByte(ob::kUnitNation, unit));
    }
    return fmt::WriteFileAtomic(fmt::FindPathIgnoringCase(ObFileName), ObImage, error);
}

bool Calculator::LoadScaleSet(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(fmt::FindPathIgnoringCase(path), bytes)) return false;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string token;
    for (int row = 0; row < kClasses; ++row) {
        std::int32_t scale = 0;
        if (!(in >> token) || !ParseInt(token, scale)) return false;   // rows read so far keep their values
        // The field holds three characters; a larger number would overflow the prices.
        StringGridScales.SetCell(row, kScaleValue, std::clamp(scale, kMinScaleField, kMaxScaleField));
    }
    return true;
}

bool Calculator::SaveScaleSet(const std::string& path, std::string* error) const
{
    // The scale each class is priced with, whole: a scale of 1000 stays 1000.
    std::string text;
    for (int row = 0; row < kClasses; ++row) text += std::to_string(ScaleOfClass(row)) + "\r\n";
    return fmt::WriteFileAtomic(path, text, error);
}

} // namespace costcalc
