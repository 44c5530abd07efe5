#pragma once
// Who started a tween: the tween dies with its owner (TweenManager::KillOwner, called by the engine when a
// component is destroyed), silently, so none of its callbacks runs on an owner that is gone; and errors in
// its callbacks name the owner. A tween made while an owner's code runs (a hook, a routine step, a delayed
// call, another tween's callback) gets that owner by default; SetOwner(TweenOwner{}) unlinks it.
#include <string>
#include <string_view>

namespace skyrend {

struct TweenOwner {
  const void* key = nullptr;
  std::string_view typeName;
  const std::string* objectName = nullptr;  // read only while the owner lives

  explicit operator bool() const { return key != nullptr; }
};

}  // namespace skyrend
