#pragma once
// What one monster achieved: how many it killed and how long it lived. A monster that never died keeps the
// largest finite time.
#include <limits>

namespace skyrend {

class Result {
 public:
  Result() = default;
  Result(int kills, float livedTime) : _kills(kills), _dieTime(livedTime) {}

  int Kills() const { return _kills; }
  void SetKills(int kills) { _kills = kills; }
  float DieTime() const { return _dieTime; }
  void SetDieTime(float dieTime) { _dieTime = dieTime; }

 private:
  int _kills = 0;
  float _dieTime = std::numeric_limits<float>::max();
};

}  // namespace skyrend
