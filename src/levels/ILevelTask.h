#pragma once
// The authored side of one level task: settings placed under a task list, turned into a run-time model
// that keeps the progress.
#include <memory>

namespace skyrend {

class ILevelTaskModel;

class ILevelTask {
 public:
  virtual ~ILevelTask() = default;
  // A new model from the task's settings; called once per task when the list is made.
  virtual std::unique_ptr<ILevelTaskModel> ToModel() const = 0;
};

}  // namespace skyrend
