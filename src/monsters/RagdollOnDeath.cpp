/*
 * Ties a monster's Died and Revived events to its ragdoll for as long as this component is
 * enabled. Each handler switches the animator first and the ragdoll second, and skips whichever
 * handle is empty.
 */
#include "monsters/RagdollOnDeath.h"

#include "monsters/Monster.h"
#include "monsters/Ragdoll.h"
#include "platform/anim/Animator.h"
#include "platform/content/TypeBuilder.h"

namespace skyrend {

void RagdollOnDeath::OnEnable() {
  if (Monster* m = _monster.Get()) {
    m->Died.Subscribe(this, &RagdollOnDeath::OnDied);
    m->Revived.Subscribe(this, &RagdollOnDeath::OnRevived);
  }
}

// Mirrors OnEnable with the same object and method pairs, which is how the event finds the entries
// to remove; a repeated enable would otherwise call each handler twice.
void RagdollOnDeath::OnDisable() {
  if (Monster* m = _monster.Get()) {
    m->Died.Unsubscribe(this, &RagdollOnDeath::OnDied);
    m->Revived.Unsubscribe(this, &RagdollOnDeath::OnRevived);
  }
}

void RagdollOnDeath::OnDied(Monster&, DamageSource) {
  if (Animator* a = _animator.Get()) a->SetEnabled(false);
  if (Ragdoll* r = _ragdoll.Get()) r->Enable();
}

void RagdollOnDeath::OnRevived(Monster&) {
  if (Animator* a = _animator.Get()) a->SetEnabled(true);
  if (Ragdoll* r = _ragdoll.Get()) r->Disable();
}

void RagdollOnDeath::Describe(TypeBuilder<RagdollOnDeath>& type) {
  type.Field("_monster", &RagdollOnDeath::_monster)
      .Field("_ragdoll", &RagdollOnDeath::_ragdoll)
      .Field("_animator", &RagdollOnDeath::_animator)
      .Check([](const RagdollOnDeath&, CheckContext& c) {
        // Only the monster and the ragdoll are required here, since both handlers run without an
        // animator.
        if (!c.Authored("_monster")) c.Problem("_monster", "names no monster whose death drops the ragdoll");
        if (!c.Authored("_ragdoll")) c.Problem("_ragdoll", "names no ragdoll to drop");
      });
}

}  // namespace skyrend
