/*
 * Turns the "layers" list of the project settings into a LayerTable, in two passes. The first
 * reads each entry and defines its name; the second resolves the "collidesWith" names against the
 * finished table and checks that every listed collision is listed from both sides. Problems go to
 * the ReadContext and reading goes on within a pass, so one run can report several, but a pass
 * with problems ends the read. The caller's table is assigned only on full success.
 */
#include "platform/content/ProjectSettings.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/internal/FieldCodecSupport.h"
#include "platform/content/internal/JsonPath.h"
#include "platform/content/internal/ReadContext.h"

namespace skyrend {

namespace {

using nlohmann::json;

struct LayerEntry {
  int index = -1;
  std::string name;
  // Points into the parsed document, which has to stay alive and unchanged until the second pass
  // has read it.
  const json* collidesWith = nullptr;
  int at = 0;  // position in the list, for messages
};

// Goes through all keys even after a problem. On false, `out` may be partly filled and its index
// may still be -1, so the caller must not use it.
bool ReadEntry(const json& j, ReadContext& ctx, LayerEntry& out) {
  if (!j.is_object()) {
    content_detail::ExpectedGot(ctx, "an object with \"index\", \"name\" and \"collidesWith\"", j);
    return false;
  }
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    JsonPath::Scope scope(ctx.Path(), it.key());
    const json& v = it.value();
    if (it.key() == "index") {
      // The range is tested on the long long, before narrowing: 4294967296 cast straight to int
      // would typically become 0 and pass for layer 0. A number written as 3.0 is not an integer
      // to the JSON library and is refused.
      if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < LayerTable::Count) {
        out.index = static_cast<int>(v.get<long long>());
      } else {
        ctx.Problem("expected a layer number from 0 to 31, got " + v.dump());
        ok = false;
      }
    } else if (it.key() == "name") {
      if (v.is_string() && !v.get_ref<const std::string&>().empty()) {
        out.name = v.get<std::string>();
      } else {
        content_detail::ExpectedGot(ctx, "a layer name", v);
        ok = false;
      }
    } else if (it.key() == "collidesWith") {
      if (v.is_array()) {
        out.collidesWith = &v;
      } else {
        content_detail::ExpectedGot(ctx, "a list of layer names", v);
        ok = false;
      }
    } else {
      ctx.Problem("unknown key (a layer has \"index\", \"name\" and \"collidesWith\")");
      ok = false;
    }
  }
  for (const char* key : {"index", "name", "collidesWith"})
    if (!j.contains(key)) {
      ctx.Problem(std::string("a layer needs \"") + key + "\"");
      ok = false;
    }
  return ok;
}

}  // namespace

bool ProjectSettings::ReadLayers(const json& doc, ReadContext& ctx, LayerTable& out) {
  if (!doc.is_object()) {
    content_detail::ExpectedGot(ctx, "an object with \"layers\"", doc);
    return false;
  }
  bool ok = true;
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "layers") {
      JsonPath::Scope scope(ctx.Path(), it.key());
      ctx.Problem("unknown key (the project settings hold \"layers\")");
      ok = false;
    }
  auto found = doc.find("layers");
  if (found == doc.end() || !found->is_array()) {
    ctx.Problem("the project settings need \"layers\", a list of layers");
    return false;
  }
  JsonPath::Scope layersScope(ctx.Path(), "layers");

  // Built aside, so `out` keeps its old contents on failure. It starts with layer 0 already named
  // "Default".
  LayerTable table;
  std::vector<LayerEntry> entries;
  std::array<bool, LayerTable::Count> seen{};
  for (size_t i = 0; i < found->size(); ++i) {
    JsonPath::Scope scope(ctx.Path(), static_cast<int>(i));
    LayerEntry e;
    e.at = static_cast<int>(i);
    if (!ReadEntry((*found)[i], ctx, e)) {
      ok = false;
      continue;
    }
    if (seen[static_cast<size_t>(e.index)]) {
      JsonPath::Scope key(ctx.Path(), "index");
      ctx.Problem("layer " + std::to_string(e.index) + " is defined twice");
      ok = false;
      continue;
    }
    // Since "Default" is taken from the start, an entry with index 3 and that name is refused
    // here, even when layer 0 comes later in the list.
    const int other = table.IndexOf(e.name);
    if (other >= 0 && other != e.index) {
      JsonPath::Scope key(ctx.Path(), "name");
      ctx.Problem("layer name '" + e.name + "' is taken by layer " + std::to_string(other));
      ok = false;
      continue;
    }
    // What still reaches this test wrongly is layer 0 under another name, since its new name may
    // be free.
    if ((e.index == 0) != (e.name == "Default")) {
      JsonPath::Scope key(ctx.Path(), "name");
      ctx.Problem("layer 0 is \"Default\", and no other layer may take that name");
      ok = false;
      continue;
    }
    table.Define(e.index, e.name);
    entries.push_back(e);
    seen[static_cast<size_t>(e.index)] = true;
  }
  // Tested only when all entries were read, because a rejected entry could have been layer 0
  // itself.
  if (ok && !seen[0]) {
    ctx.Problem("layer 0, \"Default\", must be listed");
    ok = false;
  }
  // The names must be complete before the second pass, as an entry may list a layer defined
  // further down.
  if (!ok) return false;

  // Each named layer meets exactly the layers it lists.
  std::array<LayerBits, LayerTable::Count> lists{};
  for (const auto& e : entries) {
    JsonPath::Scope at(ctx.Path(), e.at);
    JsonPath::Scope key(ctx.Path(), "collidesWith");
    for (size_t i = 0; i < e.collidesWith->size(); ++i) {
      JsonPath::Scope item(ctx.Path(), static_cast<int>(i));
      const json& name = (*e.collidesWith)[i];
      if (!name.is_string()) {
        content_detail::ExpectedGot(ctx, "a layer name", name);
        ok = false;
        continue;
      }
      const int other = table.IndexOf(name.get_ref<const std::string&>());
      if (other < 0) {
        ctx.Problem("unknown layer '" + name.get<std::string>() + "' (known: " + table.KnownNames() + ")");
        ok = false;
        continue;
      }
      lists[static_cast<size_t>(e.index)] = lists[static_cast<size_t>(e.index)].With(other);
    }
  }
  if (!ok) return false;
  for (const auto& e : entries) {
    JsonPath::Scope at(ctx.Path(), e.at);
    JsonPath::Scope key(ctx.Path(), "collidesWith");
    for (const auto& o : entries) {
      const bool listed = lists[static_cast<size_t>(e.index)].Contains(o.index);
      // Reported at the side that does the listing: if "Monster" lists "Player" but not the
      // reverse, the one message lands on Monster's entry.
      if (listed && !lists[static_cast<size_t>(o.index)].Contains(e.index)) {
        ctx.Problem("'" + e.name + "' collides with '" + o.name + "', but '" + o.name + "' does not list '" +
                    e.name + "'");
        ok = false;
      }
      // Unlisted pairs have to be switched off explicitly, because a new table lets every pair
      // meet. Each pair is visited from both sides and the later call wins, which matters only
      // when the lists disagree, and then the table is dropped below.
      table.SetCollision(e.index, o.index, listed);
    }
  }
  if (!ok) return false;
  out = table;
  return true;
}

}  // namespace skyrend
