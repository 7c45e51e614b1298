// The OB file and the scale sets on disk.
#include "tools/costcalc/model/calculator.h"

#include <sstream>

#include "formats/byte_reader.h"
#include "formats/file_io.h"
#include "formats/game_path.h"

namespace costcalc {

bool Calculator::ReadObFile(const std::string& path, std::string* error)
{
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(fmt::FindPathIgnoringCase(path), bytes, error)) return false;
    if (bytes.size() < ob::kFileSize) {
        if (error) *error = path + " is not an OB file: " + std::to_string(bytes.size()) + " bytes, " + std::to_string(ob::kFileSize) + " needed";
        return false;
    }
    ObImage = std::move(bytes);
    ObFileName = path;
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
        StringGridScales.SetCell(row, kScaleValue, scale);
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
