#include "platform/prefs/DataDirectory.h"

#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace skyrend {

namespace {

std::optional<std::string> NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::string HomeDirectory() {
  if (auto home = NonEmptyEnv("HOME")) return *home;
  // getpwuid_r keeps this free of the static buffer getpwuid hands out.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0')
    return found->pw_dir;
  // No home at all (a stripped-down container): stay next to the working directory rather than fail.
  return ".";
}

std::string Join(const std::string& dir, const char* tail) {
  if (!dir.empty() && dir.back() == '/') return dir + tail;
  return dir + "/" + tail;
}

bool Fail(std::string* error, const std::string& path, const std::string& reason) {
  if (error) *error = fmt::format("{}: {}", path, reason);
  return false;
}

}  // namespace

std::string DataDirectory::Resolve(const std::optional<std::string>& cliOverride) {
  if (cliOverride && !cliOverride->empty()) return *cliOverride;
  if (auto dir = NonEmptyEnv("SKYREND_DATA_DIR")) return *dir;
  if (auto xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg->front() == '/') return Join(*xdg, "skyrend");
  return Join(HomeDirectory(), ".local/share/skyrend");
}

bool DataDirectory::Ensure(const std::string& dir, std::string* error) {
  if (dir.empty()) return Fail(error, "(empty path)", "no data directory given");

  // Walk every prefix that ends before a '/', then the whole path, creating what is missing.
  std::vector<std::size_t> ends;
  for (std::size_t i = 1; i < dir.size(); ++i)
    if (dir[i] == '/' && dir[i - 1] != '/') ends.push_back(i);
  ends.push_back(dir.size());

  for (std::size_t end : ends) {
    std::string prefix = dir.substr(0, end);
    struct stat st {};
    if (stat(prefix.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return Fail(error, prefix, "exists and is not a directory");
      continue;
    }
    if (errno != ENOENT) return Fail(error, prefix, std::strerror(errno));
    if (mkdir(prefix.c_str(), 0700) != 0) {
      if (errno == EEXIST && stat(prefix.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;  // lost a race
      return Fail(error, prefix, std::strerror(errno));
    }
    // The umask may only take bits away; this makes the mode exactly user-only whatever it is.
    if (chmod(prefix.c_str(), 0700) != 0) return Fail(error, prefix, std::strerror(errno));
  }
  return true;
}

}  // namespace skyrend
