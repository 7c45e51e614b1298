// The cost calculator's model: the loaded OB image, the three grids through
// which the cost steps hand values on, and the cost model itself (weapon
// values, unit components, armament, class routines and unit totals). The
// main window owns one and shows its grids; nothing here needs a screen.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "formats/ob_layout.h"

#include "tools/costcalc/model/arith.h"
#include "tools/costcalc/model/class_tables.h"
#include "tools/costcalc/model/text_grid.h"

namespace costcalc {

// Columns of the costs grid; row n is unit entry n.
enum CostColumn {
    kCostId, kCostName, kCostBase, kCostAmmo, kCostCost, kCostExtras, kCostTotal, kCostScaled,
    kCostOld, kCostClass, kCostNation, kCostColumns
};
// Columns of the weapons grid; row w is weapon entry w.
enum WeaponColumn {
    kWpnId, kWpnName, kWpnOnMapHe, kWpnOffMapHe, kWpnAp, kWpnSabot, kWpnHeat, kWpnSpecial, kWpnSCode,
    kWpnColumns
};
// Columns of the scales grid; row c is class id c.
enum ScaleColumn { kScaleId, kScaleName, kScaleValue, kScaleColumns };

inline constexpr int kDefaultScale = 40;
// What the three characters of a scale field hold.
inline constexpr int kMinScaleField = -99;
inline constexpr int kMaxScaleField = 999;
// The longest file taken as an OB file (the layout plus what editors may
// leave after it), as the unit database editor allows.
inline constexpr std::size_t kMaxObFileSize = 200000;
inline constexpr int kMaxPrice = 999;
inline constexpr const char* kDebugFileName = "QDXDebug.txt";

// The WW2 set is told by "qdob" anywhere in the lower-case path, folders included.
bool IsWw2Path(std::string_view path);

// What the status line adds after a load for such entries; empty when there are none.
std::string PastWeaponTableText(const std::vector<int>& entries);

class Calculator {
public:
    Calculator();
    ~Calculator();
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    // --- State -----------------------------------------------------------
    std::vector<std::uint8_t> ObImage;   // the whole file read; at least ob::kFileSize bytes once loaded
    std::string ObFileName;
    // Why the game would refuse the file read (its length, an impossible
    // number); empty when the game loads it. Set by ReadObFile.
    std::string GameRefusal;
    std::string ObFileFolder;            // with its trailing separator
    std::string ProgramFolder;           // with its trailing separator; the debug listing goes here
    bool IsWw2Set = false;
    bool DebugTextOn = false;
    bool FileModeOn = false;
    float Multiplier = 1.0f;
    std::string MultiplierText = "1.0";  // the text of the multiplier box, read and rewritten by each unit

    TextGrid StringGridCosts{1000, kCostColumns};
    TextGrid StringGridWpns{256, kWpnColumns};
    TextGrid StringGridScales{256, kScaleColumns};

    // --- Tables, scales, names, the debug listing ------------------------
    std::uint8_t SetTable(int cls) const;
    void ResetScaleRow(int row);
    void ResetScales();
    // The scale of a class from its grid cell. A cell that is not a positive
    // whole number gives the standard scale, so no class can divide by zero;
    // one beyond what the three-character field holds counts as 999.
    int ScaleOfClass(int cls) const;
    bool IsEmptyUnitSlot(int unit) const;
    bool IsEmptyWeapon(int weapon) const;

    std::string UnitName(int unit) const;
    std::string WeaponName(int weapon) const;   // empty outside entries 0..249
    int UnitByte(const ob::Block& block, int unit, int k = 0) const;
    int WeaponByte(const ob::Block& block, int weapon, int k = 0) const;
    int UnitClass(int unit) const { return UnitByte(ob::kUnitClass, unit); }
    int StoredCost(int unit) const;

    // Creates the listing in ProgramFolder when DebugTextOn (a failure only loses the lines).
    void BeginDebugListing();
    void EndDebugListing();
    bool DebugListingOpen() const { return debugFile_ != nullptr; }
    void DebugLine(std::string_view text);

    // --- Weapon values ----------------------------------------------------
    void FillWeaponValues();

    // --- Unit components --------------------------------------------------
    Points CrewCost(int unit);
    Points SizeCost(int unit);
    Points CarryCapacityCost(int unit);
    Points MovementCost(int unit);
    Points SwimValue(int unit);
    Points ElectronicWarfareValue(int unit);
    Points AirElectronicWarfareValue(int unit);
    Points RadioValue(int unit);
    Points FireControlCost(int unit, bool aaa);
    Points RangeFinderCost(int unit);
    Points StabiliserCost(int unit);
    Points SurvivabilityCost(int unit);
    Points RateOfFireCost(int unit);
    Points SmokeDischargerCost(int unit);
    Points VisionCost(int unit);
    Points ArmourValue(int unit);
    Points AirSpeedValue(int unit);
    Points AircraftArmourValue(int unit);
    int MovementType(int unit) const;

    // --- Armament ---------------------------------------------------------
    Points HeAmmoCost(int weapon, int rounds, bool offMap);
    Points ApShellCost(int weapon, int rounds);
    Points SabotShellCost(int weapon, int rounds);
    Points HeatShellCost(int weapon, int rounds);
    Points WeaponCost(int unit, bool offMap);
    Points AircraftWeaponCost(int unit);
    Points InfantryWeaponSlotExtras(int unit);

    // --- Class routines and unit totals -----------------------------------
    void CalculateAllUnits();
    Points ProcessUnitModern(int unit, int cls);
    Points ProcessUnitWw2(int unit, int cls);
    Points CalcMortar(int unit);
    Points CalcAAA(int unit);
    Points CalcOnMapArty(int unit);
    Points CalcStrikePlane(int unit);
    Points CalcTransportPlane(int unit);
    Points CalcOFFMapArty(int unit);
    Points Calcothers(int unit);
    Points CalcHelicopter(int unit);
    Points CalcSpotter(int unit);
    Points CalcMortarAlt(int unit);

    // Used unit entries that name a weapon past the 250 weapon entries: they
    // are not priced, and saving leaves their stored cost.
    std::vector<int> EntriesPastWeaponTable() const;

    // --- Files ------------------------------------------------------------
    // Reads an OB file whole; it must hold ob::kFileSize to kMaxObFileSize
    // bytes. On failure neither the image nor ObFileName changes.
    bool ReadObFile(const std::string& path, std::string* error = nullptr);
    // Stores the prices into the image's cost block and replaces the file
    // with it; every other byte, and any bytes beyond the OB layout, stay.
    bool WriteObFile(std::string* error = nullptr);
    std::string ObComment() const;

    // Scale sets: 256 whitespace-separated decimal scales, one a class.
    bool LoadScaleSet(const std::string& path);
    bool SaveScaleSet(const std::string& path, std::string* error = nullptr) const;

private:
    template <class... Parts> void Debug(const Parts&... parts);
    Points ProcessUnit(int unit, int cls);
    Points RunClassRoutine(int unit, int cls);
    Points MortarLikeBase(int unit, bool aaa);
    void WriteBase(int unit, Points base) { StringGridCosts.SetCell(unit, kCostBase, base); }
    Ext WeaponValue(int weapon, int column) const;
    Points ShellCost(int weapon, int rounds, int column);
    Points FinishArmament(int unit, Points total, Points scale);
    void ReadMultiplier();
    Points PriceOf(int unit, int cls, Points total);

    std::FILE* debugFile_ = nullptr;   // the listing while a run is under way
};

template <class... Parts> void Calculator::Debug(const Parts&... parts)
{
    if (!debugFile_) return;   // keeps a run without a listing free of text work
    std::string line;
    auto append = [&line](const auto& part) {
        using T = std::decay_t<decltype(part)>;
        if constexpr (std::is_floating_point_v<T>) line += RealText(part);
        else if constexpr (std::is_integral_v<T>) line += std::to_string(static_cast<long long>(part));
        else line += std::string_view(part);
    };
    (append(parts), ...);
    DebugLine(line);
}

} // namespace costcalc
