#pragma once
// An authored field that names one clip of an animator controller asset, so that game code can time itself by
// the clip (its length, its events' times) without playing it:
//
//   {"controller": "assets/monsters/Ogre.controller.json", "clip": "Attack"}
//   {"controller": "assets/monsters/Ogre.controller.json", "state": "Attack"}            the state's clip
//   {"controller": "assets/monsters/Ogre.controller.json", "state": "Attack", "layer": "Upper"}
//
// The name is looked up when the content is read; a name the controller does not have is a content problem
// that lists the names it has. A state is looked up in every layer unless "layer" narrows it; a state name
// found in two layers must name its layer. An empty reference (null in content) has length 0 and no events.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class AnimatorControllerAsset;
class ReadContext;
class TypeRegistry;
template <class V, class Enable>
struct FieldCodec;

class AnimationClipRef {
 public:
  AnimationClipRef() = default;
  // Looks the clip (byState false) or the state (byState true, in `layer` or every layer when it is empty) up
  // in the controller; returns what is wrong, or "" and fills `out`.
  static std::string Resolve(const AnimatorControllerAsset& controller, std::string_view name, bool byState,
                             std::string_view layer, AnimationClipRef& out);

  explicit operator bool() const { return _clip != nullptr; }
  const AnimatorControllerAsset* Controller() const { return _controller.Get(); }
  // The clip or state name as authored.
  const std::string& Name() const { return _name; }
  bool ByState() const { return _byState; }
  const std::string& Layer() const { return _layer; }
  const AnimationClip* Clip() const { return _clip.get(); }

  // Seconds, as authored on the clip; 0 when empty.
  float Length() const { return _clip ? _clip->length : 0.0f; }
  std::span<const AnimationEvent> Events() const {
    return _clip ? std::span<const AnimationEvent>(_clip->events) : std::span<const AnimationEvent>();
  }
  // The earliest event (the first authored of those at the same time), or none.
  const AnimationEvent* FirstEvent() const;
  // The time of the earliest event calling functionName, or none.
  std::optional<float> EventTime(std::string_view functionName) const;

 private:
  Handle<AnimatorControllerAsset> _controller;
  std::string _name;
  bool _byState = false;
  std::string _layer;
  std::shared_ptr<const AnimationClip> _clip;
};

template <>
struct FieldCodec<AnimationClipRef, void> {
  static std::string Label(const TypeRegistry&);
  static bool HasLocalRefs(const TypeRegistry&) { return false; }
  static void Read(AnimationClipRef& out, const nlohmann::json& j, ReadContext& ctx);
  static nlohmann::json Write(const AnimationClipRef& v, const TypeRegistry&);
};

}  // namespace skyrend
