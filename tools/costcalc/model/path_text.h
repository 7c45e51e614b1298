// Path pieces as the calculator's dialogs and status line use them.
#pragma once

#include <string>

namespace costcalc {

// The folder part of a path with its trailing separator ("" for a bare name),
// and the file-name part.
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);

std::string Lowered(std::string text);

} // namespace costcalc
