#pragma once
// A component of a pooled object that keeps state of its own past its first wake. A TemplatePool calls
// OnReused on every one in the hierarchy when it hands the object out again (not on its first use: then
// OnCreate runs as for a fresh copy), after the object is placed and active, so that it can put itself back
// to the template's values. A pool with a limit may take back a copy still handed out; CanBeTakenBack lets a
// component refuse (a pickup on its way to the player, say).
namespace skyrend {

class IReusable {
 public:
  virtual ~IReusable() = default;
  virtual void OnReused() = 0;
  virtual bool CanBeTakenBack() const { return true; }
};

}  // namespace skyrend
