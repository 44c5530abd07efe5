#pragma once
// Where the game keeps what outlives a run: the prefs store, the analytics outbox, the log.
#include <optional>
#include <string>

namespace skyrend {

class DataDirectory {
 public:
  // First that is set and usable: the --data-dir value, $SKYREND_DATA_DIR, $XDG_DATA_HOME/skyrend,
  // $HOME/.local/share/skyrend (HOME from the password database when the variable is unset).
  // Empty values count as unset; a relative XDG_DATA_HOME is ignored, as the XDG base-directory rules ask.
  static std::string Resolve(const std::optional<std::string>& cliOverride);

  // Creates `dir` and any missing parents (mkdir -p). Directories created here are user-only (0700); existing
  // ones are left as they are. On failure returns false and, when `error` is given, a text naming the path
  // at fault and the reason.
  static bool Ensure(const std::string& dir, std::string* error);
};

}  // namespace skyrend
