#pragma once
// The clocks the game reads. Game time is scaled; real time is not. Headless runs advance both by a fixed
// frame time so the same inputs give the same run.
namespace skyrend {

struct GameTime {
  double time = 0;               // scaled game time since start
  double unscaledTime = 0;       // real time since start
  float deltaTime = 0;           // scaled time of this frame (the physics step inside a step)
  float unscaledDeltaTime = 0;   // real time of this frame
  float frameDeltaTime = 0;      // scaled time of this frame, also inside a physics step
  float fixedDeltaTime = 0.02f;  // the physics step
  double fixedTime = 0;          // game time of the last physics step
  float timeScale = 1;
  int maxPhysicsStepsPerFrame = 8;
  int targetFrameRate = -1;
  long long frameCount = 0;
  bool inPhysicsStep = false;
};

}  // namespace skyrend
