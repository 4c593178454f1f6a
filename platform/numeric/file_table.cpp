#include "file_table.h"

#include <cmath>
#include <map>

namespace numeric_detail {
namespace {

// Never destroyed: the run-time's shut-down closes the files still open, and
// it runs from static terminators that may come after this table's own.
std::map<int, std::FILE*>& Files() {
  static std::map<int, std::FILE*>& files = *new std::map<int, std::FILE*>;
  return files;
}

bool ToIdentifier(double value, int& identifier) {
  if (!(value >= 3.0) || value != std::floor(value) || value > 2.0e9) return false;
  identifier = int(value);
  return true;
}

}  // namespace

int AddFile(std::FILE* file) {
  int identifier = 3;
  while (Files().count(identifier)) ++identifier;
  Files()[identifier] = file;
  return identifier;
}

std::FILE* FindFile(double value) {
  int identifier = 0;
  if (!ToIdentifier(value, identifier)) return nullptr;
  auto found = Files().find(identifier);
  return found == Files().end() ? nullptr : found->second;
}

bool CloseFile(double value) {
  int identifier = 0;
  if (!ToIdentifier(value, identifier)) return false;
  auto found = Files().find(identifier);
  if (found == Files().end()) return false;
  bool ok = std::fclose(found->second) == 0;
  Files().erase(found);
  return ok;
}

int OpenFileCount() { return int(Files().size()); }

void CloseAllFiles() {
  for (auto& [identifier, file] : Files()) std::fclose(file);
  Files().clear();
}

}  // namespace numeric_detail
