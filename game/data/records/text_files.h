// The game's small text outputs: each call opens the file and closes it again,
// so a later crash never loses what was already written.
#pragma once

// Creates the file, or empties it when it exists; true when it could be created.
bool TruncateTextFile(const char* name);
// Formats one text (of any length) and appends it; true when all of it was written.
bool AppendTextFile(const char* name, const char* format, ...) __attribute__((format(printf, 2, 3)));
