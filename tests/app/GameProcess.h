#pragma once
// Runs the real executable the way a player or CI does, for tests that read what it leaves behind.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace skyrend::testing {

struct GameRun {
  int exitCode;
  std::string output;  // stdout and stderr together
};

inline GameRun RunGameProcess(const std::string& args) {
  std::string cmd = std::string(SKYREND_BINARY) + " " + args + " 2>&1";
  GameRun r{-1, {}};
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
  int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// An empty directory of its own under the system's temporary folder.
inline std::filesystem::path FreshTestDir(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path d = fs::temp_directory_path() / ("skyrend-test-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

inline std::string ReadWholeFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace skyrend::testing
