/*
 * Writes each log line to an optional file and to either an installed sink or stderr, with one
 * mutex guarding that shared state. Lines pass through Log::Write, which holds the lock for file
 * and stderr output but calls the sink after releasing it. LogCapture swaps its own sink in and
 * puts the previous one back on destruction, so nested captures must end in reverse order.
 */
#include "platform/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/DataFile.h"

namespace skyrend {

namespace {
struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  Log::Sink sink;
  bool toStderr = true;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  // Copied under the lock and called outside it, so a sink that itself logs doesn't deadlock on
  // the non-recursive mutex.
  Sink sink;
  {
    std::lock_guard lock(s.mutex);
    if (s.file) {
      std::fprintf(s.file, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
      std::fflush(s.file);
    }
    sink = s.sink;
    if (!sink && s.toStderr)
      std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
  }
  if (sink) sink(level, message);
}

bool Log::OpenFile(const std::string& path) {
  std::FILE* file = nullptr;
  DataFile::Opened opened;
  if (!path.empty()) {
    opened = DataFile::OpenForAppend(path);
    if (opened.fd >= 0) {
      file = ::fdopen(opened.fd, "a");
      // On success the FILE owns the descriptor; on failure it is still ours to close.
      if (file == nullptr) ::close(opened.fd);
    }
  }
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The old log closes even when the new one failed to open.
    if (s.file) std::fclose(s.file);
    s.file = file;
  }
  // Warning locks the same mutex, so this waits until the block above has released it.
  if (opened.replaced)
    Warning("log file {} was not a regular file (a link or a special file); replaced it with a new log",
            path);
  return file != nullptr || path.empty();
}

void Log::CloseFile() {
  OpenFile("");
}

Log::Sink Log::SetSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::swap(s.sink, sink);
  return sink;
}

void Log::SetStderrEnabled(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

LogCapture::LogCapture() {
  _previous = Log::SetSink([this](LogLevel l, std::string_view t) { _lines.push_back({l, std::string(t)}); });
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(_previous));
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (auto& l : _lines) n += l.level == level;
  return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (auto& l : _lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace skyrend
