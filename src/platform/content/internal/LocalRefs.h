#pragma once
// Resolves "#id/Child" references against the objects of the file being read.
#include "platform/content/internal/ResolvedTarget.h"

namespace skyrend {

class ReadContext;

class LocalRefs {
 public:
  virtual ~LocalRefs() = default;
  // Fills `out` and returns true, or reports what is wrong through `ctx` and returns false.
  virtual bool Resolve(const LocalRef& ref, ReadContext& ctx, ResolvedTarget& out) = 0;
};

}  // namespace skyrend
