// The three files of a scenario slot and the whole-file operations of the
// "Renumber" tab. Each operation checks before it changes anything and puts
// every file back when a step fails, so a slot is never left split.
#pragma once

#include <string>

namespace scenutil {

inline constexpr int kScenarioSlots = 1000;
inline constexpr char kUnusedMark[] = " - UNUSED - ";

struct SlotFileSet {
    std::string scenario;  // "scenarios/qdscn%3.3d.dat"
    std::string title;     // ".cmt", the game's spelling
    std::string briefing;  // ".txt"
};

// The slot's names as disk paths in the game folder.
SlotFileSet SlotFiles(int slot);
bool ScenarioFileExists(int slot);
// The slot title: the title file's text up to its first NUL, CR or LF (a line
// end in the first place does not end it); the slot number and " - UNUSED - " when empty.
std::string SlotTitle(int slot);

// Why the last operation failed.
const std::string& SlotFileError();

bool DeleteScenarioFiles(int slot);
// Moving or copying a slot onto itself is refused; a target's files are
// replaced as a set, its old briefing and title going when the source has none.
bool MoveScenarioFiles(int fromSlot, int toSlot);
bool CopyScenarioFiles(int fromSlot, int toSlot);

} // namespace scenutil
