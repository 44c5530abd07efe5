#pragma once
// The shipped analytics client: every progression event, event and profile report becomes one JSON line
// appended to an outbox file, for an uploader outside the game to send on. Nothing is sent from here; no
// key or endpoint is built in.
//
// Lines (compact JSON, one object each, fields in the order the game set them, time in UTC):
//   {"service":"progression","event":"game_start","status":"start","merge":false,"fields":{"count":1},"time":"2026-12-23T01:03:41.123Z"}
//   {"service":"events","event":"play_time","fields":{"elapsed_minutes":10},"time":"..."}
//   {"service":"profile","attributes":{"session_count":3.0,"reg_day":"23.12.26"},"time":"..."}
// Initialize() writes nothing: the outbox holds only what is to be reported.
//
// Lines go into a large stdio buffer and reach the file on Flush(), which the engine calls once a frame,
// and on destruction; the frame never waits for more than a buffered write. The last line of an outbox may be
// torn if the process dies mid-write, so readers skip a line that does not parse. If the file cannot be
// opened or written, one error is logged and the rest of the run's reports are dropped: play goes on.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/IEventAnalytics.h"
#include "platform/analytics/IProgressionAnalytics.h"

namespace skyrend {

class OutboxAnalytics final : public IProgressionAnalytics, public IEventAnalytics {
 public:
  static constexpr const char* DefaultFileName = "analytics-outbox.jsonl";
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // <dataDir>/analytics-outbox.jsonl
  static std::string PathIn(const std::string& dataDir);

  // Opens (creating, user-only) the outbox for appending. `now` stamps the lines; the system clock by
  // default.
  explicit OutboxAnalytics(std::string outboxPath, Clock now = {});
  ~OutboxAnalytics() override;
  OutboxAnalytics(const OutboxAnalytics&) = delete;
  OutboxAnalytics& operator=(const OutboxAnalytics&) = delete;

  void Initialize() override;
  void NewProgressionEvent(ProgressionStatus status, const std::string& eventName,
                           const AnalyticsFields& fields, bool mergeFields) override;
  void ReportEvent(const std::string& name, const AnalyticsFields& fields) override;
  void ReportUserProfile(const UserProfile& profile) override;

  // Hands the buffered lines to the OS.
  void Flush();

  const std::string& Path() const { return _path; }
  // False once the outbox could not be opened or written: reports are being dropped.
  bool IsWriting() const { return _file != nullptr; }

 private:
  void Append(const std::string& line);
  void Fail(const char* what, int error);
  std::string Now() const;

  std::string _path;
  Clock _now;
  std::FILE* _file = nullptr;
  std::vector<char> _buffer;  // the FILE's buffer; must outlive it
};

}  // namespace skyrend
