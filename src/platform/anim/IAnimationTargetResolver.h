#pragma once
// Maps the relative paths that clips animate onto the transforms of one animated object.
#include <string_view>

#include "platform/anim/IPoseSink.h"

namespace skyrend {

class IAnimationTargetResolver {
 public:
  virtual ~IAnimationTargetResolver() = default;
  // The transform at `path` below the animated object ("" = the object itself), or null when there is none.
  // The sink must stay valid until the next bind (AnimatorStateMachine::Rebind) or the machine's end.
  virtual IPoseSink* ResolvePath(std::string_view path) = 0;
};

}  // namespace skyrend
