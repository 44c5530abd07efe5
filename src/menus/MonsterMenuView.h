#pragma once
// Added to each monster on the roster ring: darkens a locked monster to a silhouette, brightens it and plays
// its victory animation when it is bought, and hides the monsters on the far side of the ring and those the
// ring puts out of show (SetOnShow: past the selection's neighbours, where they would crowd each other).
#include <vector>

#include "platform/Event.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class Monster;
class Renderer;
namespace models {
class MonsterInformation;
}

class MonsterMenuView final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(MonsterMenuView)

  // Seconds of each colour change.
  static constexpr float AnimationDuration = 0.5f;

  Event<> WinAnimationCompleted;

  models::MonsterInformation* Information() const;
  Monster* GetMonster() const { return _monster.Get(); }

  void Unlock();
  void SetOnShow(bool onShow) { _onShow = onShow; }
  // Drawn in the last frame.
  bool IsShown() const { return _shown; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  void OnMonsterWinAnimationCompleted();
  Renderer* MonsterRenderer() const;

  std::vector<Handle<Renderer>> _renderers;
  Handle<Monster> _monster;
  Color _baseColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color _baseShadowColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool _onShow = true;
  bool _shown = true;
};

}  // namespace skyrend
