/*
 * Turns an authored controller and clip or state name into a held clip, and back into JSON. Read
 * checks the shape of the object first, then loads the controller asset, then lets Resolve search
 * its layers; a failure at one step ends the read with a problem for the author. Resolve reports
 * through its returned text, empty meaning success, so Read only has to pass that text on. After
 * that the reference answers event questions from the clip it shares, without searching the
 * controller again.
 */
#include "platform/anim/AnimationClipRef.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorControllerAsset.h"
#include "platform/content/internal/FieldCodecSupport.h"
#include "platform/content/internal/ReadContext.h"

namespace skyrend {
namespace {

// Used for the lists in problem texts: Idle and Run come out as 'Idle', 'Run', and an empty list
// as the bare word none.
std::string Quoted(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += ", ";
    out += "'" + n + "'";
  }
  return out;
}

// Keeps the order of first appearance, so problem texts list names as the controller authors them.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

// Fills out only after every check has passed; on a returned problem it keeps its former value.
std::string AnimationClipRef::Resolve(const AnimatorControllerAsset& controller, std::string_view name,
                                      bool byState, std::string_view layer, AnimationClipRef& out) {
  const AnimatorController& c = controller.Controller();
  const std::string what = byState ? "state" : "clip";
  std::shared_ptr<const AnimationClip> found;
  std::vector<std::string> known, foundIn, layers;
  // With no layer asked for there is nothing to miss, so the flag starts true and the missing
  // layer problem cannot arise.
  bool layerSeen = layer.empty();
  for (const AnimatorLayer& l : c.layers) {
    layers.push_back(l.name);
    if (!layer.empty() && l.name != layer) continue;
    layerSeen = true;
    for (const AnimatorState& s : l.states) {
      if (byState) {
        AddOnce(known, s.name);
        if (s.name != name) continue;
        // Ends the search at once, even if a later layer has a state of the same name that does
        // play a clip.
        if (!s.clip) return "state '" + s.name + "' of layer '" + l.name + "' plays no clip";
        // The scan goes on after the first hit, because foundIn must gather every layer with that
        // state name. A state Attack in both Base and Upper leaves two entries and is refused
        // below, although a clip was found.
        AddOnce(foundIn, l.name);
        if (!found) found = s.clip;
      } else if (s.clip) {
        AddOnce(known, s.clip->name);
        // One clip may be played by several states: they share it, so the first one will do.
        if (!found && s.clip->name == name) found = s.clip;
      }
    }
  }
  if (!layerSeen)
    return "the controller has no layer '" + std::string(layer) + "' (layers: " + Quoted(layers) + ")";
  if (!found)
    return "the controller has no " + what + " '" + std::string(name) + "' (" + what + "s: " + Quoted(known) +
           ")";
  if (foundIn.size() > 1)
    return "state '" + std::string(name) + "' is in layers " + Quoted(foundIn) + ": name one with \"layer\"";
  // The handle is declared on the non-const asset type, while Controller() gives the asset back as
  // const.
  out._controller = const_cast<AnimatorControllerAsset*>(&controller);
  out._name = name;
  out._byState = byState;
  out._layer = layer;
  out._clip = std::move(found);
  return {};
}

// Scans all events because the clip keeps them in authored order, not by time. The result points
// into the clip's own event list, so it must not outlive the clip.
const AnimationEvent* AnimationClipRef::FirstEvent() const {
  const AnimationEvent* first = nullptr;
  for (const AnimationEvent& e : Events())
    if (!first || e.time < first->time) first = &e;
  return first;
}

std::optional<float> AnimationClipRef::EventTime(std::string_view functionName) const {
  std::optional<float> time;
  for (const AnimationEvent& e : Events())
    if (e.functionName == functionName && (!time || e.time < *time)) time = e.time;
  return time;
}

std::string FieldCodec<AnimationClipRef, void>::Label(const TypeRegistry&) {
  return "a clip of an animator controller ({\"controller\": path, \"clip\" or \"state\": name})";
}

void FieldCodec<AnimationClipRef, void>::Read(AnimationClipRef& out, const nlohmann::json& j,
                                              ReadContext& ctx) {
  if (ctx.IsLive()) return;  // resolved while compiling, like every asset reference
  if (j.is_null()) {
    out = AnimationClipRef();
    return;
  }
  if (!j.is_object()) return content_detail::ExpectedGot(ctx, Label(ctx.Types()), j);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "controller" && it.key() != "clip" && it.key() != "state" && it.key() != "layer") {
      JsonPath::Scope scope(ctx.Path(), it.key());
      return ctx.Problem("unknown field '" + it.key() +
                         "' of a clip reference (controller, clip, state, layer)");
    }
  const bool hasClip = j.contains("clip"), hasState = j.contains("state");
  if (!j.contains("controller")) return ctx.Problem("names no \"controller\"");
  if (hasClip && hasState) return ctx.Problem("names both a \"clip\" and a \"state\": keep one");
  if (!hasClip && !hasState) return ctx.Problem("names neither a \"clip\" nor a \"state\"");
  if (j.contains("layer") && !hasState) return ctx.Problem("a \"layer\" narrows a \"state\" only");
  const char* key = hasClip ? "clip" : "state";
  // Both names must be strings before they are fetched further down, since get and get_ref throw
  // on another JSON type.
  for (const char* text : {key, "layer"}) {
    if (!j.contains(text) || j[text].is_string()) continue;
    JsonPath::Scope scope(ctx.Path(), text);
    return content_detail::ExpectedGot(ctx, "a text", j[text]);
  }
  DataAsset* asset = nullptr;
  {
    JsonPath::Scope scope(ctx.Path(), "controller");
    asset = content_detail::ReadAssetPath(j["controller"], ctx);
    if (!asset) return;
    if (!dynamic_cast<AnimatorControllerAsset*>(asset))
      return ctx.Problem("'" + content_detail::AssetPathOf(asset) + "' is a " +
                         content_detail::TypeLabel(ctx.Types(), typeid(*asset)) +
                         ", expected an animator controller");
  }
  JsonPath::Scope scope(ctx.Path(), key);
  AnimationClipRef resolved;
  const std::string layer = j.contains("layer") ? j["layer"].get<std::string>() : std::string();
  // Exactly one of clip and state is present by now, so hasState alone tells Resolve which kind of
  // name it gets.
  const std::string problem =
      AnimationClipRef::Resolve(*static_cast<AnimatorControllerAsset*>(asset),
                                j[key].get_ref<const std::string&>(), hasState, layer, resolved);
  if (!problem.empty()) return ctx.Problem(problem);
  out = std::move(resolved);
}

nlohmann::json FieldCodec<AnimationClipRef, void>::Write(const AnimationClipRef& v, const TypeRegistry&) {
  const AnimatorControllerAsset* controller = v.Controller();
  // An empty reference, a controller that is gone and an asset without a path all become null,
  // which Read turns back into an empty reference.
  if (!v || !controller || content_detail::AssetPathOf(controller).empty()) return nullptr;
  nlohmann::json out = {{"controller", content_detail::AssetPathOf(controller)},
                        {v.ByState() ? "state" : "clip", v.Name()}};
  // Left out when empty, so that reading the result searches every layer again.
  if (!v.Layer().empty()) out["layer"] = v.Layer();
  return out;
}

}  // namespace skyrend
