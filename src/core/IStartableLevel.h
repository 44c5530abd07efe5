#pragma once
// A level's hub as the start-up object sees it. A game started straight inside a level scene has no levels
// map to start that level, so the start-up object does it through this.
namespace skyrend {

class IStartableLevel {
 public:
  virtual ~IStartableLevel() = default;
  // The game was started with this level already loaded.
  virtual void GameStarted() = 0;
};

}  // namespace skyrend
