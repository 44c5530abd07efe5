/*
 * Checks an authored controller when content is read and compiles it when the asset is enabled.
 * Both ways go through Named() and the AnimatorGraph constructor, so they apply the same rules;
 * the check throws its graph away and turns the error into a content problem, while OnEnable keeps
 * the graph for animators to share.
 */
#include "platform/anim/AnimatorControllerAsset.h"

#include <set>

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/content/AccessorField.h"

namespace skyrend {

// Works on a copy, leaving the authored controller's name alone. The graph puts this name in its
// messages, and the check below relies on that to recognise their start.
AnimatorController AnimatorControllerAsset::Named() const {
  AnimatorController named = _controller;
  named.name = AssetName().empty() ? std::string("AnimatorController") : AssetName();
  return named;
}

void AnimatorControllerAsset::OnEnable() {
  if (!_controller.layers.empty()) {
    try {
      _graph = std::make_shared<const AnimatorGraph>(Named());
    } catch (const ArgumentError& e) {
      // Loaded files were checked; only a controller changed in code gets here.
      Log::Error("animator controller '{}' cannot run: {}", AssetName(), e.what());
    }
  }
  if (!_avatarBones.empty()) {
    auto avatar = std::make_shared<AnimationAvatar>();
    for (const AvatarBone& b : _avatarBones) avatar->SetBonePath(b.bone, b.path);
    _avatar = std::move(avatar);
  }
}

void AnimatorControllerAsset::OnDisable() {
  // Drops only the asset's own share; a state machine that still holds the graph or avatar keeps
  // it alive.
  _graph.reset();
  _avatar.reset();
}

void AnimatorControllerAsset::Describe(TypeBuilder<AnimatorControllerAsset>& type) {
  AccessorField(
      type, "parameters", [](auto& a) -> auto& { return a._controller.parameters; });
  AccessorField(
      type, "layers", [](auto& a) -> auto& { return a._controller.layers; });
  type.Field("avatar", &AnimatorControllerAsset::_avatarBones)
      .Check([](const AnimatorControllerAsset& a, CheckContext& c) {
        std::set<HumanBone> mapped;
        for (size_t i = 0; i < a._avatarBones.size(); ++i)
          if (!mapped.insert(a._avatarBones[i].bone).second)
            c.Problem("avatar[" + std::to_string(i) + "].bone",
                      std::string("bone '") + ToString(a._avatarBones[i].bone) + "' is mapped twice");
        const AnimatorController named = a.Named();
        try {
          AnimatorGraph graph(named);
        } catch (const ArgumentError& e) {
          // The graph's message names the layer, state and transition that are wrong.
          std::string what = e.what();
          // Cuts the parameter name off the end of the message if it is there, as in "it has no
          // layer (controller)", since it means nothing to a content author.
          const std::string suffix = " (" + e.ParamName() + ")";
          if (what.size() > suffix.size() &&
              what.compare(what.size() - suffix.size(), suffix.size(), suffix) == 0)
            what.resize(what.size() - suffix.size());
          const std::string prefix = "animator controller '" + named.name + "': ";
          // The prefix is removed only to see what the message is about; the reported text keeps
          // it. A rest of "parameter 'Speed' is declared twice" goes to the parameters field, and
          // one starting with "layer 'Base'" goes to layers.
          const std::string rest = what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what;
          const bool aboutParameters = rest.rfind("parameter", 0) == 0 || rest.rfind("a parameter", 0) == 0;
          c.Problem(aboutParameters ? "parameters" : "layers", what);
        }
      });
}

}  // namespace skyrend
