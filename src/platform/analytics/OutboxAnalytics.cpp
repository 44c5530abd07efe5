/*
 * Turns analytics reports into JSON lines and appends them to a file through a large user-space
 * buffer. Each report method builds an ordered object, stamps it with Now(), serialises it with
 * Dump and passes it to Append; Flush hands the buffer to the OS. A null _file is the shared
 * "stopped" state: Fail sets it after a write error, and report methods and Flush then return at
 * once.
 */
#include "platform/analytics/OutboxAnalytics.h"

#include <fmt/format.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/DataFile.h"
#include "platform/Log.h"

namespace skyrend {

namespace {

using Json = nlohmann::ordered_json;

// Big enough that a frame's few lines never reach the kernel before Flush().
constexpr std::size_t BufferSize = 64 * 1024;

// The ordered JSON type keeps insertion order, where the default one would sort the keys. The
// visit stores an integer or a string as its own JSON type.
Json FieldsObject(const AnalyticsFields& fields) {
  Json object = Json::object();
  for (const AnalyticsFields::Field& field : fields)
    std::visit([&](const auto& value) { object[field.name] = value; }, field.value);
  return object;
}

Json AttributesObject(const UserProfile& profile) {
  Json object = Json::object();
  for (const UserProfile::Attribute& attribute : profile.Attributes())
    std::visit([&](const auto& value) { object[attribute.key] = value; }, attribute.value);
  return object;
}

// Names and values come from game code, but a stray invalid UTF-8 byte must not cost the whole line.
std::string Dump(const Json& line) {
  // Indent -1 keeps the object on one line, and newlines inside strings are escaped, so one report
  // stays one line.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string OutboxAnalytics::PathIn(const std::string& dataDir) {
  // Both "/data" and "/data/" give "/data/analytics-outbox.jsonl".
  if (!dataDir.empty() && dataDir.back() == '/') return dataDir + DefaultFileName;
  return dataDir + "/" + DefaultFileName;
}

OutboxAnalytics::OutboxAnalytics(std::string outboxPath, Clock now)
    : _path(std::move(outboxPath)),
      _now(now ? std::move(now) : Clock([] { return std::chrono::system_clock::now(); })) {
  DataFile::Opened opened = DataFile::OpenForAppend(_path);
  int fd = opened.fd;
  if (fd < 0) {
    Fail("cannot open", opened.error);
    return;
  }
  if (opened.replaced)
    Log::Warning(
        "analytics outbox {}: was not a regular file (a link or a special file); replaced it with a new "
        "outbox",
        _path);
  _file = ::fdopen(fd, "a");
  if (_file == nullptr) {
    // Saved first because close() may overwrite errno.
    int error = errno;
    ::close(fd);
    Fail("cannot open", error);
    return;
  }
  _buffer.resize(BufferSize);
  // setvbuf must come before other operations on the stream, and _buffer must not be resized while
  // the stream uses it.
  std::setvbuf(_file, _buffer.data(), _IOFBF, _buffer.size());
}

OutboxAnalytics::~OutboxAnalytics() {
  // A failed flush closes the file in Fail and nulls _file, so the fclose below can't close it
  // twice.
  Flush();
  if (_file) std::fclose(_file);
}

void OutboxAnalytics::Initialize() {}

void OutboxAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& eventName,
                                          const AnalyticsFields& fields, bool mergeFields) {
  if (_file == nullptr) return;
  Json line = Json::object();
  line["service"] = "progression";
  line["event"] = eventName;
  line["status"] = ToString(status);
  line["merge"] = mergeFields;
  line["fields"] = FieldsObject(fields);
  line["time"] = Now();
  Append(Dump(line));
}

void OutboxAnalytics::ReportEvent(const std::string& name, const AnalyticsFields& fields) {
  if (_file == nullptr) return;
  Json line = Json::object();
  line["service"] = "events";
  line["event"] = name;
  line["fields"] = FieldsObject(fields);
  line["time"] = Now();
  Append(Dump(line));
}

void OutboxAnalytics::ReportUserProfile(const UserProfile& profile) {
  if (_file == nullptr) return;
  Json line = Json::object();
  line["service"] = "profile";
  line["attributes"] = AttributesObject(profile);
  line["time"] = Now();
  Append(Dump(line));
}

void OutboxAnalytics::Flush() {
  if (_file == nullptr) return;
  if (std::fflush(_file) != 0) Fail("cannot write", errno);
}

void OutboxAnalytics::Append(const std::string& line) {
  // A full buffer writes through here; an error may also only show at the next Flush().
  if (std::fwrite(line.data(), 1, line.size(), _file) != line.size() || std::fputc('\n', _file) == EOF)
    Fail("cannot write", errno);
}

void OutboxAnalytics::Fail(const char* what, int error) {
  Log::Error("analytics outbox {}: {} ({}); the rest of this run's analytics reports are dropped", _path,
             what, std::strerror(error));
  // Null when the constructor failed to open the outbox; then there is only the error to log.
  if (_file) {
    // Whatever is still buffered would fail the same way; drop it rather than try again on close.
    std::FILE* file = _file;
    _file = nullptr;
    // Without the purge, fclose would try to write the buffered lines again.
    __fpurge(file);
    std::fclose(file);
  }
}

std::string OutboxAnalytics::Now() const {
  using namespace std::chrono;
  auto millis = floor<milliseconds>(_now()).time_since_epoch().count();
  // Integer division truncates toward zero, so times before 1970 are shifted to round down: -1 ms
  // gives second -1 and fraction 999, not second 0 and fraction -1.
  std::time_t seconds = static_cast<std::time_t>(millis >= 0 ? millis / 1000 : (millis - 999) / 1000);
  int fraction = static_cast<int>(millis - static_cast<long long>(seconds) * 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // tm counts years from 1900 and months from 0.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, fraction);
}

}  // namespace skyrend
