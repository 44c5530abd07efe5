#pragma once
// An animator controller as content authors it ("type": "AnimatorController"): parameters, layers of states
// with their clips and transitions, and optionally an avatar (which transform path plays which humanoid
// bone). The controller is checked when the file is read (a controller that cannot run is a content problem)
// and compiled once, when the asset is enabled, into the graph that every Animator naming the asset shares.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationAvatar.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/anim/AvatarBone.h"
#include "platform/content/DataAsset.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class AnimatorControllerAsset final : public DataAsset {
 public:
  // Named after the asset file.
  const AnimatorController& Controller() const { return _controller; }
  const std::vector<AvatarBone>& AvatarBones() const { return _avatarBones; }
  // Null until the asset is enabled, and for a controller without layers.
  const std::shared_ptr<const AnimatorGraph>& Graph() const { return _graph; }
  // Null when no bone is mapped.
  const std::shared_ptr<const AnimationAvatar>& Avatar() const { return _avatar; }

  static void Describe(TypeBuilder<AnimatorControllerAsset>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The controller as it is compiled: named after the asset.
  AnimatorController Named() const;

  AnimatorController _controller;
  std::vector<AvatarBone> _avatarBones;
  std::shared_ptr<const AnimatorGraph> _graph;
  std::shared_ptr<const AnimationAvatar> _avatar;
};

}  // namespace skyrend
