/*
 * Reads JSON values into numbers, colours, component pointers and asset, template or scene
 * references, and reports bad input as problems on the ReadContext. A reference to a component
 * takes two steps: ReadLocalTarget parses the "#id" text and resolves it through ctx.Locals(),
 * then PickComponent chooses among the components that were found. Assets, templates and scenes
 * are named by path and go through ctx.External(), and their readers do nothing while
 * ctx.IsLive(). The number and colour readers assign their output after the last test, so a failed
 * read leaves the old value in place.
 */
#include "platform/content/internal/FieldCodecSupport.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/content/ContentTemplate.h"
#include "platform/content/DataAsset.h"
#include "platform/content/TypeRegistry.h"
#include "platform/content/internal/ExternalRefs.h"
#include "platform/content/internal/FieldCodec.h"
#include "platform/content/internal/LocalRefs.h"
#include "platform/content/internal/ReadContext.h"
#include "platform/scene/Component.h"

namespace skyrend {
namespace content_detail {

std::string Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::string:
      return "a text";
    case nlohmann::json::value_t::array:
      return std::string("a list of ") + std::to_string(value.size());
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "an unexpected value";
  }
}

void ExpectedGot(ReadContext& ctx, std::string_view expected, const nlohmann::json& got) {
  ctx.Problem(std::string("expected ") + std::string(expected) + ", got " + Describe(got));
}

// JSON has no NaN or infinity, so those become null. Widening 0.1f straight to double gives
// 0.10000000149011612, while going through the text "0.1" gives the double that is written as 0.1.
nlohmann::json WriteFloat(float value) {
  if (!std::isfinite(value)) return nullptr;
  // fmt prints the shortest text that reads back as the same float.
  return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

const TypeInfo* FindType(const TypeRegistry& types, std::type_index type) {
  return types.Find(type);
}
const EnumInfo* FindEnum(const TypeRegistry& types, std::type_index type) {
  return types.FindEnum(type);
}
const LayerTable& Layers(const TypeRegistry& types) {
  return types.Layers();
}

// Falls back to the demangled C++ name, or to the raw type.name() when demangling fails.
// __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
std::string TypeLabel(const TypeRegistry& types, std::type_index type) {
  if (const TypeInfo* info = types.Find(type)) return info->Name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // A name with template arguments stays whole, because the last "::" may lie inside the brackets:
  // cutting "a::Box<b::Item>" there would leave "Item>".
  if (name.find('<') == std::string::npos)
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

// Parse fills out.ref first, and Resolve then receives that same ref and completes the rest of
// out.
bool ReadLocalTarget(const nlohmann::json& value, ReadContext& ctx, ResolvedTarget& out) {
  if (!value.is_string()) {
    ExpectedGot(ctx, "a reference (\"#id\", \"#id/Child\" or \"#id:Type\")", value);
    return false;
  }
  std::string error = LocalRef::Parse(value.get_ref<const std::string&>(), out.ref);
  if (!error.empty()) {
    ctx.Problem(error);
    return false;
  }
  if (!ctx.Locals()) {
    ctx.Problem("a data asset cannot reference objects of a scene or template");
    return false;
  }
  return ctx.Locals()->Resolve(out.ref, ctx, out);
}

// With a type name in the reference, that type and index decide and accepts has to agree. Failure
// reports a problem and returns null.
Component* PickComponent(const ResolvedTarget& target, ReadContext& ctx, bool (*accepts)(const Component*),
                         std::string_view wanted) {
  // Used for a null components pointer, so such a target is handled like an object without
  // components.
  static const std::vector<Component*> none;
  const std::vector<Component*>& components = target.components ? *target.components : none;
  const std::string where = LocalRef{target.ref.id, target.ref.childPath, {}, 0}.ToString();
  if (!target.ref.typeName.empty()) {
    const TypeInfo* info = ctx.Types().Find(target.ref.typeName);
    if (!info || info->Category() != TypeCategory::Component) {
      ctx.Problem(std::string("unknown component type '") + target.ref.typeName + "'");
      return nullptr;
    }
    int seen = 0;
    Component* chosen = nullptr;
    // seen goes up only on a component of the type, so index 1 passes over the first match (0 == 1
    // fails) and stops at the second. When nothing is chosen, seen holds the number of matches:
    // index 2 with two matches reports 2 components, not 3.
    for (Component* c : components)
      if (info->IsTypeOf(*c) && seen++ == target.ref.index) {
        chosen = c;
        break;
      }
    if (!chosen) {
      ctx.Problem(target.ref.index == 0 ? std::string("'") + where + "' has no " + info->Name()
                                        : fmt::format("'{}' has {} {} component(s), not {}", where, seen,
                                                      info->Name(), target.ref.index + 1));
      return nullptr;
    }
    if (!accepts(chosen)) {
      ctx.Problem(info->Name() + " on '" + where + "' is not a " + std::string(wanted));
      return nullptr;
    }
    return chosen;
  }
  for (Component* c : components)
    if (accepts(c)) return c;
  ctx.Problem(std::string("'") + where + "' has no component that is a " + std::string(wanted));
  return nullptr;
}

DataAsset* ReadAssetPath(const nlohmann::json& value, ReadContext& ctx) {
  // A live context gives null without a problem, so null alone does not mean the path was bad.
  if (ctx.IsLive()) return nullptr;
  if (!value.is_string()) {
    ExpectedGot(ctx, "the path of a data asset", value);
    return nullptr;
  }
  if (!ctx.External()) {
    ctx.Problem("internal: nothing loads data assets here");
    return nullptr;
  }
  return ctx.External()->AssetAt(value.get_ref<const std::string&>(), ctx);
}

std::string AssetPathOf(const DataAsset* asset) {
  return asset ? asset->Path() : std::string();
}

bool ReadInt(const nlohmann::json& value, ReadContext& ctx, int& out) {
  constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // Must come before the signed test, because is_number_integer is also true for unsigned values.
  // Read as long long, 18446744073709551615 would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    auto v = value.get<unsigned long long>();
    if (v > static_cast<unsigned long long>(hi)) {
      ctx.Problem("number out of range (whole numbers go from -2147483648 to 2147483647)");
      return false;
    }
    out = static_cast<int>(v);
    return true;
  }
  if (value.is_number_integer()) {
    auto v = value.get<long long>();
    if (v < lo || v > hi) {
      ctx.Problem("number out of range (whole numbers go from -2147483648 to 2147483647)");
      return false;
    }
    out = static_cast<int>(v);
    return true;
  }
  // 3.0 is accepted as 3 and 2.5 is refused. NaN fails the floor comparison; an infinity passes it
  // and is stopped by the range check.
  if (value.is_number_float()) {
    double d = value.get<double>();
    if (std::floor(d) != d) {
      ctx.Problem(fmt::format("expected a whole number, got {}", d));
      return false;
    }
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) {
      ctx.Problem("number out of range (whole numbers go from -2147483648 to 2147483647)");
      return false;
    }
    out = static_cast<int>(d);
    return true;
  }
  ExpectedGot(ctx, "a whole number", value);
  return false;
}

bool ReadFloat(const nlohmann::json& value, ReadContext& ctx, float& out) {
  if (!value.is_number()) {
    ExpectedGot(ctx, "a number", value);
    return false;
  }
  double d = value.get<double>();
  // Tested as a double, because converting a value beyond the float range to float is undefined
  // behaviour. 1e39 is refused, while 1e-50 passes and becomes 0.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    ctx.Problem("number out of range");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool ReadColor(const nlohmann::json& value, ReadContext& ctx, Color& out) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    auto hexDigit = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    // Both lengths leave an even number of digits after the '#', so text[i + 1] in the loop stays
    // inside the string.
    bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1; ok && i < text.size(); i += 2) {
      int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
      ok = hi >= 0 && lo >= 0;
      // i steps over 1, 3, 5, 7 and maps to channels 0 to 3. "#ff8000" gives 1, 128/255 (about
      // 0.502) and 0, and alpha keeps its preset 1.
      if (ok) channels[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok) {
      ctx.Problem("malformed colour '" + text + "' (use \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
      return false;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
    ExpectedGot(ctx, "a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\")", value);
    return false;
  }
  // List channels are taken as written, with no scaling or clamping to 0-1. With three entries
  // alpha stays 1.
  float channels[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < value.size(); ++i) {
    JsonPath::Scope scope(ctx.Path(), static_cast<int>(i));
    if (!ReadFloat(value[i], ctx, channels[i])) return false;
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

}  // namespace content_detail

// Null clears the reference, while a wrong type or a template that does not load leaves out as it
// was.
void FieldCodec<TemplateRef>::Read(TemplateRef& out, const nlohmann::json& j, ReadContext& ctx) {
  if (ctx.IsLive()) return;
  if (j.is_null()) {
    out = TemplateRef();
    return;
  }
  if (!j.is_string()) return content_detail::ExpectedGot(ctx, "the path of a template", j);
  if (!ctx.External()) return ctx.Problem("internal: nothing loads templates here");
  std::shared_ptr<const ContentTemplate> t =
      ctx.External()->TemplateAt(j.get_ref<const std::string&>(), ctx, false);
  if (t) out = TemplateRef(std::shared_ptr<const Template>(t));
}

void FieldCodec<SceneRef>::Read(SceneRef& out, const nlohmann::json& j, ReadContext& ctx) {
  if (ctx.IsLive()) return;
  if (j.is_null()) {
    out = SceneRef();
    return;
  }
  if (!j.is_string()) return content_detail::ExpectedGot(ctx, "the path of a scene", j);
  if (!ctx.External()) return ctx.Problem("internal: nothing checks scene paths here");
  // What is stored is the path text; SceneAt just decides whether it is accepted.
  if (ctx.External()->SceneAt(j.get_ref<const std::string&>(), ctx)) out = SceneRef(j.get<std::string>());
}

}  // namespace skyrend
