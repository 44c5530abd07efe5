#include "monsters/MonsterTypes.h"

#include "monsters/BoatAI.h"
#include "monsters/BoatAnimation.h"
#include "monsters/BoatAttack.h"
#include "monsters/BossAI.h"
#include "monsters/EmptyInput.h"
#include "monsters/EnemyAI.h"
#include "monsters/FieldOfView.h"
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
#include "monsters/TimersHolder.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

void RegisterMonsterTypes(TypeRegistry& types) {
  types.AddAsset<models::MonsterInformation>("MonsterInformation");
  types.AddComponent<Monster>("Monster");
  types.AddComponent<MonsterMovement>("MonsterMovement");
  types.AddComponent<EmptyInput>("EmptyInput");
  types.AddComponent<MonsterAnimation>("MonsterAnimation");
  types.AddComponent<MonsterAnimationEventsRepeater>("MonsterAnimationEventsRepeater");
  types.AddComponent<FieldOfView>("FieldOfView");
  types.AddComponent<MonsterAttack>("MonsterAttack");
  types.AddComponent<MonsterAttackThrowing>("MonsterAttackThrowing");
  types.AddComponent<ProjectileLifetime>("ProjectileLifetime");
  types.AddComponent<BoatAttack>("BoatAttack");
  types.AddComponent<EnemyAI>("EnemyAI");
  types.AddComponent<BossAI>("BossAI");
  types.AddComponent<BoatAI>("BoatAI");
  types.AddComponent<BoatAnimation>("BoatAnimation");
  types.AddComponent<MonsterSpawner>("MonsterSpawner");
  types.AddComponent<TimersHolder>("TimersHolder");
  types.AddComponent<MonsterHealthBar>("MonsterHealthBar");
}

}  // namespace skyrend
