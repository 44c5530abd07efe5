#pragma once
// Content authors layer sets by names; the set itself is the physics one.
#include "platform/physics/LayerBits.h"
