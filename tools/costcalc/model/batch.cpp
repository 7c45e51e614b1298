/*
 * Names the OB files of a set and reprices one of them in a fixed order: load, reset scales,
 * calculate, write. Writing comes last, so a failed load or a refusal ends the run before it.
 * Progress is reported after each completed stage.
 */
#include "tools/costcalc/model/batch.h"

#include <cstdio>

namespace costcalc {

// Each list is built once, on the first call. The wartime ranges leave gaps and hold 36 numbers.
const std::vector<int>& BatchObNumbers(bool ww2)
{
    static const std::vector<int> modern = [] {
        std::vector<int> v;
        for (int n = 1; n <= 99; ++n) v.push_back(n);
        return v;
    }();
    static const std::vector<int> wartime = [] {
        std::vector<int> v;
        for (auto [lo, hi] : {std::pair{1, 9}, {11, 16}, {18, 21}, {27, 43}})
            for (int n = lo; n <= hi; ++n) v.push_back(n);
        return v;
    }();
    return ww2 ? wartime : modern;
}

std::string BatchFileName(bool ww2, int obNumber)
{
    char name[32];
    // Numbers are padded to three digits: 7 gives "Qdob007.obf" or "Obat007.obf".
    std::snprintf(name, sizeof name, ww2 ? "Qdob%3.3d.obf" : "Obat%3.3d.obf", obNumber);
    return name;
}

BatchOutcome BatchCalcOne(Calculator& calc, int obNumber, std::string* error,
                          const std::function<void(BatchStep)>& progress,
                          const std::function<bool(const std::string&)>& writeRefused)
{
    auto report = [&progress](BatchStep step) {
        if (progress) progress(step);
    };
    if (!calc.ReadObFile(calc.ObFileFolder + BatchFileName(calc.IsWw2Set, obNumber), error)) return BatchOutcome::LoadFailed;
    report(BatchStep::Loaded);
    calc.ResetScales();
    calc.CalculateAllUnits();
    report(BatchStep::Calculated);
    // A refusal stops the write unless the callback returns true; without a callback it stands.
    if (!calc.GameRefusal.empty() && !(writeRefused && writeRefused(calc.GameRefusal))) return BatchOutcome::Kept;
    if (!calc.WriteObFile(error)) return BatchOutcome::WriteFailed;
    report(BatchStep::Written);
    return BatchOutcome::Done;
}

} // namespace costcalc
