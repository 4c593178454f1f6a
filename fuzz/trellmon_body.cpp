// "gaps.txt" through trellmon's body off screen: the gap table read, the
// figure built and the JPEG printed. The command the body starts is never
// run: posix_spawn below refuses it, as when no shell could be started.
#include <spawn.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "figures.h"
#include "fuzz_support.h"
#include "mwexception.h"
#include "trellmon_frame.h"

extern "C" int posix_spawn(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                           char* const[], char* const[]) {
  return ENOSYS;
}

extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";  // GTK, pango and fontconfig keep caches for the life of the process
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InPrivateDirectory in_private_directory;
  fuzz::ClearCurrentDirectory();
  fuzz::WriteFile("gaps.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    TrellmonBody();
  } catch (const mwException&) {
    // The run-time's errors end the body; the frame reports them.
  }
  graphics::CloseAllFigures();
  return 0;
}
