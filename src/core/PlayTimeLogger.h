#pragma once
// Adds up the total play time across runs, one second at a time, and reports it at growing intervals.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/time/TimeSpan.h"

namespace skyrend {

class PlayTimeLogger : public Behaviour {
 public:
  static constexpr const char* AllPlayTimeKey = "AllPlayTime";
  static constexpr int TimeAfterChangeIntervalInMinutes = 10;
  static constexpr int FirstIntervalInMinutes = 1;
  static constexpr int SecondIntervalInMinutes = 5;
  static constexpr float DelayBetweenAddIntervalInSeconds = 1.0f;

  SKYREND_COMPONENT_NAME(PlayTimeLogger)
  const TimeSpan& Total() const { return _time; }

 protected:
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  std::string GetAllPlayTime() const;
  void SetAllPlayTime(const std::string& value);

  TimeSpan _time;
  float _elapsedTime = 0;
  // The total reached the largest span: it stays there, said once.
  bool _full = false;
};

}  // namespace skyrend
