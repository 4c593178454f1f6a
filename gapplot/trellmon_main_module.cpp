// The main module's library reference, taken after the module constants have
// been built and dropped before they are released.
#include <optional>

#include "numeric.h"

#define TRELLMON_MAIN_PHASE __attribute__((init_priority(1010)))

namespace {
std::optional<mwLibraryInitBuiltins> mainModuleReference TRELLMON_MAIN_PHASE;
}  // namespace

void ConstructLibraryInit_main() { mainModuleReference.emplace(); }
void DestroyLibraryInit_main() { mainModuleReference.reset(); }

namespace {
struct MainModuleLibraryInit {
  MainModuleLibraryInit() { ConstructLibraryInit_main(); }
  ~MainModuleLibraryInit() { DestroyLibraryInit_main(); }
} mainModuleLibraryInit TRELLMON_MAIN_PHASE;
}  // namespace
