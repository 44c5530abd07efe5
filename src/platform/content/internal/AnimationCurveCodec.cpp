/*
 * Turns a JSON list of keys into an AnimationCurve and back. Read passes each entry to ReadKey,
 * which takes an array or an object, and gathers the keys in a local list; the curve is replaced
 * only when no entry had a problem. Write gives the array form alone, so a key authored as an
 * object comes back as an array.
 */
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/internal/FieldCodecSupport.h"
#include "platform/content/internal/ReadContext.h"
#include "platform/math/AnimationCurve.h"

namespace skyrend {
namespace {

constexpr const char* kKeyForms = "[time, value] or [time, value, inTangent, outTangent]";

// Fills a local key and hands it over only on success, so tangents that are left out keep
// Keyframe's own defaults.
bool ReadKey(const nlohmann::json& j, ReadContext& ctx, Keyframe& out) {
  Keyframe k;
  if (j.is_array()) {
    if (j.size() != 2 && j.size() != 4) {
      content_detail::ExpectedGot(ctx, std::string("a key ") + kKeyForms, j);
      return false;
    }
    float* parts[] = {&k.time, &k.value, &k.inTangent, &k.outTangent};
    for (size_t i = 0; i < j.size(); ++i) {
      JsonPath::Scope scope(ctx.Path(), static_cast<int>(i));
      if (!content_detail::ReadFloat(j[i], ctx, *parts[i])) return false;
    }
  } else if (j.is_object()) {
    bool ok = true, hasTime = false, hasValue = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      JsonPath::Scope scope(ctx.Path(), it.key());
      float* part = it.key() == "time"         ? &k.time
                    : it.key() == "value"      ? &k.value
                    : it.key() == "inTangent"  ? &k.inTangent
                    : it.key() == "outTangent" ? &k.outTangent
                                               : nullptr;
      if (!part) {
        ctx.Problem("unknown field '" + it.key() + "' of a curve key (time, value, inTangent, outTangent)");
        ok = false;
        continue;
      }
      // Presence is noted apart from the number, which cannot tell a missing time from an authored
      // one.
      hasTime |= it.key() == "time";
      hasValue |= it.key() == "value";
      // ReadFloat stands before ok: the other way round, && would skip the read, and its report,
      // once an earlier member had failed.
      ok = content_detail::ReadFloat(it.value(), ctx, *part) && ok;
    }
    if (!ok) return false;
    if (!hasTime || !hasValue) {
      ctx.Problem("a curve key needs a \"time\" and a \"value\"");
      return false;
    }
  } else {
    content_detail::ExpectedGot(ctx, std::string("a key ") + kKeyForms, j);
    return false;
  }
  out = k;
  return true;
}

}  // namespace

std::string FieldCodec<AnimationCurve, void>::Label(const TypeRegistry&) {
  return std::string("a curve (a list of keys, each ") + kKeyForms + ")";
}

void FieldCodec<AnimationCurve, void>::Read(AnimationCurve& out, const nlohmann::json& j, ReadContext& ctx) {
  if (!j.is_array()) return content_detail::ExpectedGot(ctx, Label(ctx.Types()), j);
  std::vector<Keyframe> keys(j.size());
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    JsonPath::Scope scope(ctx.Path(), static_cast<int>(i));
    if (!ReadKey(j[i], ctx, keys[i])) {
      ok = false;
      continue;
    }
    // The curve would sort them, but keys authored out of order are a slip, not a wish.
    if (i > 0 && ok && keys[i].time < keys[i - 1].time) {
      ctx.Problem(fmt::format("key at time {} comes after a key at time {}: keys go in time order",
                              keys[i].time, keys[i - 1].time));
      ok = false;
    }
  }
  if (ok) out = AnimationCurve(std::move(keys));
}

nlohmann::json FieldCodec<AnimationCurve, void>::Write(const AnimationCurve& v, const TypeRegistry&) {
  using content_detail::WriteFloat;
  nlohmann::json out = nlohmann::json::array();
  for (const Keyframe& k : v.Keys()) {
    nlohmann::json key = {WriteFloat(k.time), WriteFloat(k.value)};
    // Tangents go out as a pair because ReadKey refuses three numbers: tangents 0 and 2 make a key
    // of four, 0 and 0 a key of two.
    if (k.inTangent != 0.0f || k.outTangent != 0.0f) {
      key.push_back(WriteFloat(k.inTangent));
      key.push_back(WriteFloat(k.outTangent));
    }
    out.push_back(std::move(key));
  }
  return out;
}

}  // namespace skyrend
