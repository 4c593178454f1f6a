// Open files of the run-time, by identifier (internal).
#pragma once

#include <cstdio>

namespace numeric_detail {

// Identifier (from 3 on) of a newly opened file.
int AddFile(std::FILE* file);
// The open file of an identifier, or null.
std::FILE* FindFile(double identifier);
// Closes a file; false when the identifier is not an open file or the close
// failed.
bool CloseFile(double identifier);
void CloseAllFiles();
int OpenFileCount();

}  // namespace numeric_detail
