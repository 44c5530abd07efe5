#pragma once
// An authored reference to a component that implements an interface (`InterfaceRef<IMonsterAttack>`). It is a
// weak handle like any other: it reads as none once the component is destroyed.
#include "platform/scene/Handle.h"

namespace skyrend {

template <class I>
using InterfaceRef = Handle<I>;

}  // namespace skyrend
