#pragma once
// A trigger volume that opens a menu (the upgrade or the radar menu) while the helicopter is inside it.
#include "core/IZone.h"
#include "core/IZoneMenu.h"
#include "platform/content/InterfaceRef.h"
#include "platform/scene/Behaviour.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class MenuZone final : public Behaviour, public IZone {
 public:
  SKYREND_COMPONENT_NAME(MenuZone)

  // Repeated calls without the other one are ignored.
  void Enter();
  void Exit();
  bool IsInZone() const { return _isInZone; }
  // The menu the zone opens (its sign says which).
  IZoneMenu* Menu() const { return _menu.Get(); }

  static void Describe(TypeBuilder<MenuZone>& type);

 private:
  InterfaceRef<IZoneMenu> _menu;

  bool _isInZone = false;
};

}  // namespace skyrend
