/*
 * Hands the menu component classes to the type registry in one call, and includes each one's
 * header because AddComponent is given the class itself.
 */
#include "menus/MenusTypes.h"

#include "menus/Carousel.h"
#include "menus/DoubleClickPanel.h"
#include "menus/KillCounter.h"
#include "menus/MainButton.h"
#include "menus/MonsterMenuView.h"
#include "menus/PauseMenu.h"
#include "menus/Pivot.h"
#include "menus/ResultCard.h"
#include "menus/RosterButton.h"
#include "menus/RosterMenu.h"
#include "menus/RosterScreen.h"
#include "menus/StartPanel.h"
#include "menus/WinnerPanel.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

// A new menu component needs a line here as well as its include above. The pause menu is
// registered along with the roster's parts.
void RegisterMenusTypes(TypeRegistry& types) {
  types.AddComponent<Pivot>();
  types.AddComponent<PauseMenu>();
  types.AddComponent<MonsterMenuView>();
  types.AddComponent<Carousel>();
  types.AddComponent<MainButton>();
  types.AddComponent<StartPanel>();
  types.AddComponent<DoubleClickPanel>();
  types.AddComponent<WinnerPanel>();
  types.AddComponent<ResultCard>();
  types.AddComponent<RosterMenu>();
  types.AddComponent<RosterScreen>();
  types.AddComponent<RosterButton>();
  types.AddComponent<KillCounter>();
}

}  // namespace skyrend
