/*
 * Adds the monster subsystem's one asset type and its components to the registry it is given, so
 * that content can use them.
 */
#include "monsters/MonsterTypes.h"

#include "monsters/AbilityUser.h"
#include "monsters/BoatAI.h"
#include "monsters/BoatAnimation.h"
#include "monsters/BoatAttack.h"
#include "monsters/BossAI.h"
#include "monsters/EmptyAbility.h"
#include "monsters/EmptyInput.h"
#include "monsters/EnemyAI.h"
#include "monsters/FieldOfView.h"
#include "monsters/JumpAbility.h"
#include "monsters/LongArmsAbility.h"
#include "monsters/Monster.h"
#include "monsters/MonsterAnimation.h"
#include "monsters/MonsterAnimationEventsRepeater.h"
#include "monsters/MonsterAttack.h"
#include "monsters/MonsterAttackThrowing.h"
#include "monsters/MonsterHealthBar.h"
#include "monsters/MonsterInformation.h"
#include "monsters/MonsterMovement.h"
#include "monsters/MonsterSpawner.h"
#include "monsters/ProjectileLifetime.h"
#include "monsters/PropLifter.h"
#include "monsters/Ragdoll.h"
#include "monsters/RagdollOnDeath.h"
#include "monsters/TimersHolder.h"
#include "monsters/TornadoAbility.h"
#include "monsters/TutorialAbility.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

// A new monster component needs its header above and a line here. Components are added by type
// alone; classes such as MonsterSpawner carry their name through SKYREND_COMPONENT_NAME.
void RegisterMonsterTypes(TypeRegistry& types) {
  // The asset type is the only one here that is given its name as a string.
  types.AddAsset<models::MonsterInformation>("MonsterInformation");
  types.AddComponent<Monster>();
  types.AddComponent<MonsterMovement>();
  types.AddComponent<EmptyInput>();
  types.AddComponent<MonsterAnimation>();
  types.AddComponent<MonsterAnimationEventsRepeater>();
  types.AddComponent<FieldOfView>();
  types.AddComponent<MonsterAttack>();
  types.AddComponent<MonsterAttackThrowing>();
  // MonsterAttackThrowing looks for this component on the projectiles it acquires, but also works
  // with a projectile that lacks it.
  types.AddComponent<ProjectileLifetime>();
  types.AddComponent<BoatAttack>();
  // MonsterBrain itself is not added: its OnMonsterDied is pure virtual, so only concrete brains
  // can be created.
  types.AddComponent<EnemyAI>();
  types.AddComponent<BossAI>();
  types.AddComponent<BoatAI>();
  types.AddComponent<BoatAnimation>();
  types.AddComponent<MonsterSpawner>();
  types.AddComponent<TimersHolder>();
  // Its check asks for a Slider beside it, a platform type that is not added here.
  types.AddComponent<MonsterHealthBar>();
  types.AddComponent<Ragdoll>();
  types.AddComponent<RagdollOnDeath>();
  types.AddComponent<JumpAbility>();
  types.AddComponent<LongArmsAbility>();
  types.AddComponent<TornadoAbility>();
  types.AddComponent<EmptyAbility>();
  types.AddComponent<TutorialAbility>();
  types.AddComponent<AbilityUser>();
  // The Prop it lifts comes from world/ and is not added here either.
  types.AddComponent<PropLifter>();
}

}  // namespace skyrend
