// Path pieces as the calculator's dialogs and status line use them.
#pragma once

#include <string>

namespace costcalc {

// The folder part of a path with its trailing separator ("" for a bare name),
// and the file-name part.
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);

std::string Lowered(std::string text);

// Where "Load OB" opens: the OB folder ("game data/OObs", found whatever its case) of the game
// folder the program is started in, else the program's own folder.
std::string InitialObFolder(const std::string& workingDirectory, const std::string& programFolder);
// Whether the folder holds an OB file of the modern set (obat*.obf) and none of the WW2 set (qdob*.obf).
bool HoldsModernObFilesOnly(const std::string& folder);

} // namespace costcalc
