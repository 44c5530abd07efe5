/*
 * Turns a playable monster into a figure on display and decides each frame whether it is drawn.
 * OnCreate stills its body, movement and brain and gathers its renderers; OnStart remembers the
 * material's colours before it darkens a locked kind. Unlock fades back to those colours and
 * starts the win animation, whose end is passed on as WinAnimationCompleted. Drawing takes both
 * the facing test made here and the flag set through SetOnShow.
 */
#include "menus/MonsterMenuView.h"

#include <glm/geometric.hpp>

#include "core/Constants.h"
#include "monsters/BoatAI.h"
#include "monsters/BossAI.h"
#include "monsters/EnemyAI.h"
#include "monsters/Monster.h"
#include "monsters/MonsterInformation.h"
#include "monsters/MonsterMovement.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MaterialTweens.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

namespace {
const Color Black{0.0f, 0.0f, 0.0f, 1.0f};
}

models::MonsterInformation* MonsterMenuView::Information() const {
  return _monster->Information();
}

// Belongs after OnStart: until that has read the material, the colours to return to are the white
// defaults.
void MonsterMenuView::Unlock() {
  if (Renderer* renderer = MonsterRenderer()) {
    MaterialTweens::RendererColor(*renderer, Constants::ColorKey, _baseColor, AnimationDuration);
    MaterialTweens::RendererColor(*renderer, Constants::ColorDimKey, _baseShadowColor, AnimationDuration);
  }
  _monster->RunWinningAnimationOnce();
}

void MonsterMenuView::OnCreate() {
  _monster = Owner().GetComponent<Monster>();
  // The slot holds a monster on show: it neither falls, nor is pushed, nor walks off the ring.
  if (Rigidbody* body = Owner().GetComponent<Rigidbody>()) body->SetKinematic(true);
  if (MonsterMovement* movement = Owner().GetComponent<MonsterMovement>()) movement->SetEnabled(false);
  // Nor does it patrol, aim or sail: its brain stays off, so it looks for no waypoints and no helicopter.
  if (EnemyAI* ai = Owner().GetComponent<EnemyAI>()) ai->SetEnabled(false);
  if (BossAI* ai = Owner().GetComponent<BossAI>()) ai->SetEnabled(false);
  if (BoatAI* ai = Owner().GetComponent<BoatAI>()) ai->SetEnabled(false);
  // Takes only the renderers that are on at this moment, because OnFrame switches all it holds; a
  // part the template keeps hidden would otherwise appear.
  for (Renderer* r : Owner().GetComponentsInChildren<Renderer>())
    if (r->IsActiveAndEnabled()) _renderers.emplace_back(r);
}

void MonsterMenuView::OnEnable() {
  if (Monster* m = _monster.Get())
    m->WinAnimationCompleted.Subscribe(this, &MonsterMenuView::OnMonsterWinAnimationCompleted);
}

void MonsterMenuView::OnDisable() {
  if (Monster* m = _monster.Get())
    m->WinAnimationCompleted.Unsubscribe(this, &MonsterMenuView::OnMonsterWinAnimationCompleted);
}

void MonsterMenuView::OnStart() {
  Renderer* renderer = MonsterRenderer();
  if (!renderer) return;
  Material& material = renderer->MaterialInstance();
  // Both colours are read before the darkening starts, or Unlock would brighten the monster to
  // black.
  _baseColor = material.GetColor(Constants::ColorKey);
  _baseShadowColor = material.GetColor(Constants::ColorDimKey);
  // A renderer was found, so the monster exists and Information can be asked without a test.
  const models::MonsterInformation* information = Information();
  if (information && !information->IsUnlocked()) {
    MaterialTweens::RendererColor(*renderer, Constants::ColorKey, Black, AnimationDuration);
    MaterialTweens::RendererColor(*renderer, Constants::ColorDimKey, Black, AnimationDuration);
  }
}

void MonsterMenuView::OnFrame(float) {
  const Camera* camera = Camera::Main(GetWorld());
  if (!camera) return;
  // Two forwards that point against each other give a negative product: -1 when monster and camera
  // look straight at each other, 0 when the monster stands side on, which already hides it.
  const bool facesCamera = glm::dot(Owner().Forward(), camera->Owner().Forward()) < 0.0f;
  _shown = facesCamera && _onShow;
  for (const Handle<Renderer>& r : _renderers)
    if (Renderer* renderer = r.Get()) renderer->SetEnabled(_shown);
}

void MonsterMenuView::OnMonsterWinAnimationCompleted() {
  WinAnimationCompleted.Raise();
}

Renderer* MonsterMenuView::MonsterRenderer() const {
  const Monster* monster = _monster.Get();
  return monster ? monster->GetRenderer() : nullptr;
}

}  // namespace skyrend
