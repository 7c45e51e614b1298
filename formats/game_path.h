// The one way game file names become paths on disk.
//
// The game writes its names the Windows way ("game data\pictures\x.lbm",
// "\game data\ORLOGAME.INI", mixed case). Here they are taken relative to the
// base folder whatever their leading separator, backslashes become slashes,
// and each component is looked up case-insensitively in its folder, so the
// names work on a case-sensitive file system. A component that does not exist
// keeps the spelling given (a new file is created with it).
#pragma once

#include <string>
#include <string_view>

namespace fmt {

// The folder game names are relative to; empty (the default) means the
// working directory at the moment of each lookup.
void SetGameBaseFolder(std::string folder);
std::string GameBaseFolder();
// The setting itself (empty: the working directory), so a caller that changes
// it can put back exactly what was there.
std::string GameBaseFolderSetting();

// The path on disk of a game file name, or an empty string when the name
// would leave the base folder (a ".." component) or contains a NUL.
std::string GamePath(std::string_view name);

// Any path (absolute, or relative to the working directory) with each
// existing component matched case-insensitively the same way; from the first
// missing component on, the spelling given is kept. For the tools, whose
// dialogs and batch runs spell file names in a case of their own.
std::string FindPathIgnoringCase(std::string_view path);

// While one lives, a name spelt otherwise than on disk is looked up in one
// reading of its folder, read again only when the folder's time changes,
// instead of a scan of the folder for each name: for runs over many files,
// such as a check of every scenario slot, in folders of thousands of files.
// A file added in another spelling while the folder's time stands still is
// not seen until the run ends.
class FolderReadingScope {
public:
    FolderReadingScope();
    ~FolderReadingScope();
    FolderReadingScope(const FolderReadingScope&) = delete;
    FolderReadingScope& operator=(const FolderReadingScope&) = delete;
};

} // namespace fmt
