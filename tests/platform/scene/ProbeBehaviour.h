/*
 * Gives lifecycle tests one ordered text record of hook calls from many behaviours, plus a
 * callback slot in several hooks to act from inside them. Probes keep only a reference to the
 * journal, so it must be declared before the world, whose teardown still writes disable and
 * destroy lines.
 */
#pragma once
// A behaviour that writes every hook it receives into a shared journal, for lifecycle-order tests.
#include <string>
#include <vector>

#include "platform/scene/World.h"

namespace skyrend::testing {

struct Journal {
  std::vector<std::string> lines;
  // Tag "a" and hook "frame" give the line "a.frame", the form tests search for.
  void Add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : lines) n += l == line;
    return n;
  }
  // Gives the first match only, so a line that repeats over several frames is placed by its
  // earliest occurrence. An absent line gives -1, which sorts before every real index.
  int IndexOf(const std::string& line) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return static_cast<int>(i);
    return -1;
  }
};

class ProbeBehaviour : public Behaviour {
 public:
  ProbeBehaviour(Journal& j, std::string tag, int order = 0) : _j(j), _tag(std::move(tag)), _order(order) {}
  int ExecutionOrder() const override { return _order; }
  const std::string& Tag() const { return _tag; }
  // Each is optional and runs after its hook's line is written, so whatever the callback causes,
  // even a throw, appears later in the journal.
  std::function<void()> onFrame, onCreate, onStart, onPhysics, onAfter;

 protected:
  void OnCreate() override {
    _j.Add(_tag, "create");
    if (onCreate) onCreate();
  }
  void OnEnable() override { _j.Add(_tag, "enable"); }
  void OnStart() override {
    _j.Add(_tag, "start");
    if (onStart) onStart();
  }
  void OnPhysicsStep(float) override {
    _j.Add(_tag, "physics");
    if (onPhysics) onPhysics();
  }
  void OnFrame(float) override {
    _j.Add(_tag, "frame");
    if (onFrame) onFrame();
  }
  void OnAfterFrame(float) override {
    _j.Add(_tag, "after");
    if (onAfter) onAfter();
  }
  void OnDisable() override { _j.Add(_tag, "disable"); }
  void OnDestroy() override { _j.Add(_tag, "destroy"); }
  void OnApplicationQuit() override { _j.Add(_tag, "quit"); }
  void OnApplicationPause(bool p) override { _j.Add(_tag, p ? "pause" : "resume"); }

 private:
  Journal& _j;
  std::string _tag;
  int _order;
};

}  // namespace skyrend::testing
