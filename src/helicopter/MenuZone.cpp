#include "helicopter/MenuZone.h"

#include "platform/content/TypeBuilder.h"

namespace skyrend {

void MenuZone::Enter() {
  if (_isInZone) return;
  _isInZone = true;
  _menu->Activate();
}

void MenuZone::Exit() {
  if (!_isInZone) return;
  _isInZone = false;
  // A level unloading destroys its menu before the helicopter leaves the zone: nothing is left to close.
  if (IZoneMenu* menu = _menu.Get()) menu->Deactivate();
}

void MenuZone::Describe(TypeBuilder<MenuZone>& type) {
  type.Field("_menu", &MenuZone::_menu);
}

}  // namespace skyrend
