/*
 * Runs a cycle of death, countdown and revival for one monster. Its Died event shows the label and
 * starts the timer, OnFrame writes the time left and advances the timer, and the timer's Ticked
 * event leads to SpawnMonster, which revives the monster and ends the countdown. The timer is made
 * at the first enable and must exist before the other callbacks use it.
 */
#include "monsters/MonsterSpawner.h"

#include "core/ICloudCover.h"
#include "core/TimeSpanExtensions.h"
#include "monsters/Monster.h"
#include "platform/camera/Camera.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/World.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

void MonsterSpawner::Initialize(TextLabel& timeText) {
  _timeText = &timeText;
}

void MonsterSpawner::OnEnable() {
  // Kept when the spawner is disabled, so enabling it again does not build a new timer. _duration
  // is read only here.
  if (!_timer) _timer = std::make_unique<Timer>(_duration);
  _timer->Ticked.Subscribe(this, &MonsterSpawner::SpawnMonster);
  if (Monster* m = _monster.Get()) m->Died.Subscribe(this, &MonsterSpawner::OnMonsterDied);
}

void MonsterSpawner::OnDisable() {
  _timer->Ticked.Unsubscribe(this, &MonsterSpawner::SpawnMonster);
  if (Monster* m = _monster.Get()) m->Died.Unsubscribe(this, &MonsterSpawner::OnMonsterDied);
}

void MonsterSpawner::OnStart() {
  // Until the first death there is nothing to count down to, so the label starts hidden and the
  // timer stopped.
  ShowLabel(false);
  _timer->Stop();
}

void MonsterSpawner::OnFrame(float dt) {
  TextLabel* label = _timeText.Get();
  if (!label) return;
  // Read before the timer advances, so the label shows the time left at the start of this frame.
  std::string text = extensions::TimeSpanExtensions::ToCustomString(_timer->TimeLeft());
  // Only a change is written: a label that re-lays out the same text every frame would allocate.
  if (text != label->Text()) label->SetText(std::move(text));
  _timer->Update(dt);
}

void MonsterSpawner::OnAfterFrame(float) {
  TextLabel* label = _timeText.Get();
  if (!label) return;
  Camera* camera = Camera::Main(GetWorld());
  if (!camera) return;
  label->Owner().SetPosition(camera->WorldToScreenPoint(Owner().Position()));
  // A countdown over a place the clouds hide would give away what lies there.
  const ICloudCover* cover = GetWorld().Service<ICloudCover>();
  // This switches the label component, while ShowLabel switches its whole object. Keeping the two
  // apart means that clouds moving away cannot bring up a label that ShowLabel has hidden.
  label->SetEnabled(!(cover && cover->Hides(camera->Owner().Position(), Owner().Position())));
}

void MonsterSpawner::OnMonsterDied(Monster&, DamageSource) {
  ShowLabel(true);
  _timer->Start();
}

void MonsterSpawner::SpawnMonster() {
  Monster& monster = _monster.Ref();
  monster.Revive();
  // Local zero is the parent's origin, which puts the monster back on the spawner wherever it
  // died. The quaternion takes w first, so 1, 0, 0, 0 is no rotation.
  monster.Owner().SetLocalPosition(glm::vec3(0.0f));
  monster.Owner().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  ShowLabel(false);
  _timer->Stop();
}

void MonsterSpawner::ShowLabel(bool shown) {
  if (TextLabel* label = _timeText.Get()) label->Owner().SetActive(shown);
}

void MonsterSpawner::Describe(TypeBuilder<MonsterSpawner>& type) {
  type.Field("_duration", &MonsterSpawner::_duration)
      .Field("_monster", &MonsterSpawner::_monster)
      .Field("_timeText", &MonsterSpawner::_timeText)
      .Check([](const MonsterSpawner& s, CheckContext& c) {
        // The negated form rejects 0, negative values and NaN alike.
        if (!(s._duration > 0)) c.Problem("_duration", "must be above 0 seconds");
      })
      // The monster is the level's: a spawner template leaves it to each placement.
      .PlacedCheck([](const MonsterSpawner&, CheckContext& c) {
        // SpawnMonster takes the monster by Ref(), so a placed spawner has to name one.
        if (!c.Authored("_monster")) c.Problem("_monster", "a spawner needs the monster it revives");
      });
}

}  // namespace skyrend
