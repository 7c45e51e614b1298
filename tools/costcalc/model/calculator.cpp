/*
 * Gives the rest of the model its basic access: reads from the loaded OB image, class scales held
 * as grid text, and the debug listing. A unit or weapon index outside its table reads as 0 or as
 * an empty name, and the empty-slot tests rely on that. Scales are parsed from the grid at each
 * request, so an edited cell counts at once. Debug lines reach the file only between
 * BeginDebugListing and EndDebugListing.
 */
#include "tools/costcalc/model/calculator.h"

#include <algorithm>
#include <cctype>

#include "formats/byte_reader.h"

namespace costcalc {

namespace {
constexpr std::size_t kMaxDebugLine = 198;
}

bool IsWw2Path(std::string_view path)
{
    std::string lower(path);
    // tolower is undefined for negative values, so path bytes above 127 must go in as unsigned
    // char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("qdob") != std::string::npos;
}

Calculator::Calculator() = default;

Calculator::~Calculator() { EndDebugListing(); }

std::uint8_t Calculator::SetTable(int cls) const { return DefaultMoveType(IsWw2Set, cls); }

void Calculator::ResetScaleRow(int row)
{
    StringGridScales.SetCell(row, kScaleId, row);
    StringGridScales.SetCell(row, kScaleName, std::string(ClassName(IsWw2Set, row)));
    StringGridScales.SetCell(row, kScaleValue, kDefaultScale);
}

void Calculator::ResetScales()
{
    for (int row = 0; row < kClasses; ++row) ResetScaleRow(row);
}

int Calculator::ScaleOfClass(int cls) const
{
    std::int32_t scale = 0;
    // "0" or "-5" gives 40, while "1200" passes here and is cut to 999 below.
    if (!ParseInt(StringGridScales.Cell(cls, kScaleValue), scale) || scale < 1) return kDefaultScale;
    // An edited cell may hold more than the field does; the class routines multiply by it.
    return std::min(scale, kMaxScaleField);
}

int Calculator::UnitByte(const ob::Block& block, int unit, int k) const
{
    if (unit < 0 || unit >= ob::kUnits) return 0;
    return fmt::ReadAt<std::uint8_t>(ObImage, block.At(static_cast<std::size_t>(unit)) + static_cast<std::size_t>(k));
}

int Calculator::WeaponByte(const ob::Block& block, int weapon, int k) const
{
    if (weapon < 0 || weapon >= ob::kWeapons) return 0;
    return fmt::ReadAt<std::uint8_t>(ObImage, block.At(static_cast<std::size_t>(weapon)) + static_cast<std::size_t>(k));
}

int Calculator::StoredCost(int unit) const
{
    if (unit < 0 || unit >= ob::kUnits) return 0;
    return fmt::ReadAt<std::uint16_t>(ObImage, ob::kUnitCost.At(static_cast<std::size_t>(unit)));
}

namespace {

std::string NameField(std::span<const std::uint8_t> image, const ob::Block& block, int entry)
{
    std::size_t at = block.At(static_cast<std::size_t>(entry));
    // An image that ends inside the field gives an empty name rather than a read past its end.
    if (at + block.width > image.size()) return {};
    return fmt::FixedText(image.data() + at, block.width);
}

bool IsBlankName(const std::string& name)
{
    // all_of is true for an empty string, so an index out of range counts as an empty slot.
    // Unsigned comparison keeps characters above 127 from passing as blanks.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return c <= 32; });
}

} // namespace

std::string Calculator::UnitName(int unit) const
{
    if (unit < 0 || unit >= ob::kUnits) return {};
    return NameField(ObImage, ob::kUnitName, unit);
}

std::string Calculator::WeaponName(int weapon) const
{
    if (weapon < 0 || weapon >= ob::kWeapons) return {};
    return NameField(ObImage, ob::kWeaponName, weapon);
}

bool Calculator::IsEmptyUnitSlot(int unit) const { return IsBlankName(UnitName(unit)); }

bool Calculator::IsEmptyWeapon(int weapon) const { return IsBlankName(WeaponName(weapon)); }

void Calculator::BeginDebugListing()
{
    // Closing first keeps a second start from losing the handle of a listing still open.
    EndDebugListing();
    if (!DebugTextOn) return;
    debugFile_ = std::fopen((ProgramFolder + kDebugFileName).c_str(), "wb");
}

void Calculator::EndDebugListing()
{
    if (debugFile_) std::fclose(debugFile_);
    // The null pointer lets a repeated call, such as the destructor's, do nothing.
    debugFile_ = nullptr;
}

void Calculator::DebugLine(std::string_view text)
{
    if (!DebugTextOn || !debugFile_) return;
    // Lines were limited to 198 characters; a longer one is cut there.
    text = text.substr(0, std::min(text.size(), kMaxDebugLine));
    std::fwrite(text.data(), 1, text.size(), debugFile_);
    std::fputc('\n', debugFile_);
}

std::string Calculator::ObComment() const
{
    if (ObImage.size() < ob::kComment.End()) return {};
    return fmt::FixedText(ObImage.data() + ob::kComment.offset, ob::kComment.width);
}

} // namespace costcalc
