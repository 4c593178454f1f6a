// What the fuzz targets share: a private working directory that lives as
// long as the fuzzing process, files written into it, and checks that end
// the run as a crash, so that libFuzzer keeps the input.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

// Ends the run as a crash when `holds` is false.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// The current directory is, for as long as this lives, a directory of the
// process's own, made at the first use and removed at its normal exit. Paths
// given on the command line stay relative to the directory the run began in;
// the input of a crash is written where -artifact_prefix says (a crash leaves
// the private directory behind, with the input in it when no prefix is given).
class InPrivateDirectory {
 public:
  InPrivateDirectory() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(Path()); }
  ~InPrivateDirectory() { std::filesystem::current_path(previous_); }
  InPrivateDirectory(const InPrivateDirectory&) = delete;
  InPrivateDirectory& operator=(const InPrivateDirectory&) = delete;

 private:
  static const std::filesystem::path& Path() {
    static const std::filesystem::path directory = [] {
      std::string pattern = (std::filesystem::temp_directory_path() / "sbas_fuzz_XXXXXX").string();
      Require(mkdtemp(pattern.data()) != nullptr, "a private temporary directory");
      std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Path(), ignored);
      });
      return std::filesystem::path(pattern);
    }();
    return directory;
  }

  std::filesystem::path previous_;
};

// Removes everything the previous input left in the current directory.
inline void ClearCurrentDirectory() {
  for (const auto& entry : std::filesystem::directory_iterator("."))
    std::filesystem::remove_all(entry.path());
}

inline void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream file(name, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(file.good(), "an input file written");
}

// The programs' console lines would bury libFuzzer's own report, which goes
// to standard error.
inline void SilenceStandardOutput() {
  std::fflush(stdout);
  const int null = open("/dev/null", O_WRONLY);
  Require(null >= 0 && dup2(null, STDOUT_FILENO) >= 0, "standard output sent to /dev/null");
  close(null);
}

}  // namespace fuzz
