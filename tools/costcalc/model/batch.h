// The batch run over a whole OB set: every file of the set in the folder of
// the file last chosen, loaded, priced and saved in turn.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/costcalc/model/calculator.h"

namespace costcalc {

// OB numbers of a set in batch order: 1 to 99 for the modern set, the 36
// files of the WW2 set.
const std::vector<int>& BatchObNumbers(bool ww2);

// "Obat007.obf" / "Qdob007.obf".
std::string BatchFileName(bool ww2, int obNumber);

enum class BatchStep { Loaded, Calculated, Written };
// Kept: the game would refuse the file and the user did not ask for it to
// be written, so it stays as it was.
enum class BatchOutcome { Done, LoadFailed, WriteFailed, Kept };

// One file of the batch, in ObFileFolder; the set stays as it is. The
// progress callback runs after each step so a window can repaint. A file the
// game would refuse is written only when writeRefused, given the reason,
// says yes.
BatchOutcome BatchCalcOne(Calculator& calc, int obNumber, std::string* error = nullptr,
                          const std::function<void(BatchStep)>& progress = {},
                          const std::function<bool(const std::string&)>& writeRefused = {});

} // namespace costcalc
