#pragma once
// One logger for the process: lines go to stderr and, once a data directory is known, to its log file.
// Tests install a sink to capture lines.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace skyrend {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);

  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  // Appends every line to this file from now on (the data directory's log). Empty path closes it.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  // Replaces the stderr output; returns the previous sink. An empty sink restores stderr.
  static Sink SetSink(Sink sink);
  static void SetStderrEnabled(bool enabled);
};

// Captures log lines for the lifetime of the object (tests).
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return _lines; }
  int Count(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<Line> _lines;
  Log::Sink _previous;
};

}  // namespace skyrend
