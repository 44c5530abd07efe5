#pragma once
// A component of a copy that a TemplatePool warms (builds ahead, asleep) which makes then what it would
// otherwise make on its first enable, so that the copy's first hand-out costs what every later one does:
// no allocation. OnWarmed runs once, while the copy is asleep: it must run nothing of the game (no hooks,
// nothing drawn at random) and leave what it made out of the simulation until the copy is enabled.
namespace skyrend {

class IWarmable {
 public:
  virtual ~IWarmable() = default;
  virtual void OnWarmed() = 0;
};

}  // namespace skyrend
