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
  _menu->Deactivate();
}

void MenuZone::Describe(TypeBuilder<MenuZone>& type) {
  type.Field("_menu", &MenuZone::_menu);
}

}  // namespace skyrend
