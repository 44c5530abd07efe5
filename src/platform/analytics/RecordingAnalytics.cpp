/*
 * Stores each analytics call as a record and renders the records as text for tests to compare. The
 * reporting methods append to one list, copying their arguments, so later changes to a caller's
 * fields or profile don't alter what was recorded. Transcript walks that list in call order and
 * picks the line format by the record's kind.
 */
#include "platform/analytics/RecordingAnalytics.h"

#include <fmt/format.h>

namespace skyrend {

namespace {

std::string Quoted(const std::string& text) {
  // Quotes tell the string "3" from the number 3; quotes inside the text are not escaped.
  return fmt::format("\"{}\"", text);
}

std::string Describe(const AnalyticsFields& fields) {
  std::string out;
  for (const AnalyticsFields::Field& field : fields) {
    // The space leads each field, so callers append the result directly and an empty set adds
    // nothing.
    out += ' ';
    out += field.name;
    out += '=';
    if (auto number = std::get_if<std::int32_t>(&field.value))
      out += fmt::format("{}", *number);
    else
      out += Quoted(std::get<std::string>(field.value));
  }
  return out;
}

std::string Describe(const UserProfile& profile) {
  std::string out;
  for (const UserProfile::Attribute& attribute : profile.Attributes()) {
    out += ' ';
    out += attribute.key;
    out += '=';
    if (auto number = std::get_if<double>(&attribute.value))
      out += fmt::format("{}", *number);
    else
      out += Quoted(std::get<std::string>(attribute.value));
  }
  return out;
}

}  // namespace

void RecordingAnalytics::Initialize() {
  // The values follow the member order of Call; members that don't apply to a kind are left empty,
  // with {} for the status meaning Start.
  _calls.push_back({CallKind::Initialize, {}, {}, {}, false, {}});
}

void RecordingAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& eventName,
                                             const AnalyticsFields& fields, bool mergeFields) {
  _calls.push_back({CallKind::ProgressionEvent, eventName, status, fields, mergeFields, {}});
}

void RecordingAnalytics::ReportEvent(const std::string& name, const AnalyticsFields& fields) {
  _calls.push_back({CallKind::Event, name, {}, fields, false, {}});
}

void RecordingAnalytics::ReportUserProfile(const UserProfile& profile) {
  _calls.push_back({CallKind::UserProfile, {}, {}, {}, false, profile});
}

std::vector<std::string> RecordingAnalytics::Transcript() const {
  std::vector<std::string> lines;
  for (const Call& call : _calls) {
    switch (call.kind) {
      case CallKind::Initialize:
        lines.push_back("initialize");
        break;
      case CallKind::ProgressionEvent:
        // No space stands between the name and the fields, since Describe brings its own:
        // "soft_spent" and " amount=20" join as "soft_spent amount=20".
        lines.push_back(fmt::format("progression {} {}{} merge={}", ToString(call.status), call.name,
                                    Describe(call.fields), call.mergeFields));
        break;
      case CallKind::Event:
        lines.push_back(fmt::format("event {}{}", call.name, Describe(call.fields)));
        break;
      case CallKind::UserProfile:
        lines.push_back("profile" + Describe(call.profile));
        break;
    }
  }
  return lines;
}

}  // namespace skyrend
