/*
 * Initialize binds the bar to a monster and writes its level and box count once. From then on
 * OnFrame eases the slider and the opacity, and OnAfterFrame pins the bar over the monster on
 * screen. OnAfterFrame also works out _hidden, which the next OnFrame turns into opacity.
 */
#include "monsters/MonsterHealthBar.h"

#include <string>

#include "core/ICloudCover.h"
#include "monsters/Monster.h"
#include "platform/camera/Camera.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

void MonsterHealthBar::Initialize(Monster& monster) {
  _monster = &monster;
  if (TextLabel* level = _level.Get()) level->SetText(std::to_string(monster.Level()));
  if (TextLabel* resources = _resources.Get()) resources->SetText(std::to_string(monster.ResourcesCount()));
}

void MonsterHealthBar::OnCreate() {
  _bar = Owner().GetComponent<Slider>();
  _group = Owner().GetComponent<CanvasGroup>();
}

void MonsterHealthBar::OnFrame(float dt) {
  const Monster* monster = _monster.Get();
  if (!monster) return;
  _targetValue = monster->HP();
  // With a multiplier of 5 and a frame of 0.02 s, t is 0.1: a bar at 100 heading for 50 moves to
  // 95. From 0.2 s up t is held at 1, so a long frame lands on the target and does not overshoot.
  const float t = MathUtil::Clamp01(_lerpSpeedMultiplier * dt);
  Slider& bar = _bar.Ref();
  bar.SetValue(MathUtil::LerpClamped(bar.Value(), _targetValue, t));
  if (CanvasGroup* group = _group.Get()) {
    // Under the clouds the monster cannot be seen, so neither can its bar: gone at once, back with a fade.
    if (_hidden)
      group->SetAlpha(0.0f);
    else
      group->SetAlpha(MathUtil::LerpClamped(group->Alpha(), monster->IsAlive() ? 1.0f : 0.0f, t));
  }
}

void MonsterHealthBar::OnAfterFrame(float) {
  const Monster* monster = _monster.Get();
  // A dead monster's bar stays where it last was while OnFrame fades it out.
  if (!monster || monster->HP() <= 0) return;
  Camera* camera = Camera::Main(GetWorld());
  if (!camera) return;
  float height = 0.0f;
  // Without a collider the height stays 0, and the bar sits at the monster's origin plus _offset.
  if (const Collider* collider = monster->GetCollider()) {
    const Aabb bounds = collider->Bounds();
    height = bounds.max.y - bounds.min.y;
  }
  const glm::vec3 anchor = monster->Owner().Position() + _offset + glm::vec3(0.0f, height, 0.0f);
  const ICloudCover* cover = GetWorld().Service<ICloudCover>();
  // The cover is tested at half the monster's height, not at the anchor above its head. With no
  // cover service the bar is not hidden.
  _hidden = cover && cover->Hides(camera->Owner().Position(),
                                  monster->Owner().Position() + glm::vec3(0.0f, height * 0.5f, 0.0f));
  glm::vec3 screen = camera->WorldToScreenPoint(anchor);
  screen.z = 0.0f;
  Owner().SetPosition(screen);
}

void MonsterHealthBar::Describe(TypeBuilder<MonsterHealthBar>& type) {
  type.Field("_level", &MonsterHealthBar::_level)
      .Field("_resources", &MonsterHealthBar::_resources)
      .Field("_offset", &MonsterHealthBar::_offset)
      .Field("_lerpSpeedMultiplier", &MonsterHealthBar::_lerpSpeedMultiplier)
      .Check([](const MonsterHealthBar&, CheckContext& c) {
        // OnFrame takes the slider by Ref(), so it is required; the labels and the CanvasGroup are
        // optional and tested before use.
        if (!c.Sibling<Slider>())
          c.Problem("", "a MonsterHealthBar needs a Slider on its object (the bar it eases)");
      });
}

}  // namespace skyrend
