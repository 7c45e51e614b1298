// Finding a file whatever the case of its name on disk: the calculator's
// dialogs and batch names spell OB files in a case of their own.
#pragma once

#include <string>

namespace costcalc {

// The existing path that matches the given one with every component
// compared without regard to case; the path as given when none matches.
std::string FindPathNoCase(const std::string& path);

// The folder part of a path with its trailing separator ("" for a bare name),
// and the file-name part.
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);

std::string Lowered(std::string text);

} // namespace costcalc
