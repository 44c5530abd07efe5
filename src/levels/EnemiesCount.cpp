/*
 * Rewrites a label with how many of the level's enemies are still alive whenever one dies. The
 * level raises the event, the handler recounts the whole list and replaces the text, so no running
 * count can drift.
 */
#include "levels/EnemiesCount.h"

#include <fmt/format.h>

#include "levels/Level.h"
#include "monsters/Monster.h"
#include "monsters/MonsterMovement.h"
#include "platform/content/TypeBuilder.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

// Writes no text itself: the label keeps what it had until the first death.
void EnemiesCount::OnEnable() {
  // Never unsubscribed: the counter lives and dies with its level.
  if (Level* level = _level.Get()) level->EnemyDied.Subscribe(this, &EnemiesCount::OnEnemyDied);
}

void EnemiesCount::OnEnemyDied(Monster&) {
  const Level* level = _level.Get();
  TextLabel* text = _text.Get();
  if (!level || !text) return;
  // Entries whose object is gone add nothing to the alive number but stay in the total: 5 listed
  // with 2 dead reads "3/5".
  int alive = 0;
  for (const auto& enemy : level->Enemies())
    if (const MonsterMovement* movement = enemy.Get())
      if (const Monster* monster = Level::MonsterOf(*movement); monster && monster->IsAlive()) ++alive;
  text->SetText(fmt::format("{0}/{1}", alive, level->Enemies().size()));
}

void EnemiesCount::Describe(TypeBuilder<EnemiesCount>& type) {
  type.Field("_level", &EnemiesCount::_level).Field("_text", &EnemiesCount::_text);
}

}  // namespace skyrend
