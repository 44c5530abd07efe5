#pragma once
// A level's ordered task list. One task is current at a time: the list shows it, moves on when it reports
// completion, skips tasks whose goal is already reached, keeps an overall progress bar and saves where the
// player stands ("_currentTaskIndex" at every step, the current task's counter when the list is disabled, the
// application pauses, resumes or quits). When the last task is done it reveals the choose-level button and
// raises Completed.
#include <memory>
#include <vector>

#include "platform/Event.h"
#include "platform/content/InterfaceRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class CanvasGroup;
class ILevelTask;
class ILevelTaskModel;
class Slider;
class TaskView;
class TextLabel;

class LevelTasks final : public Behaviour {
 public:
  static constexpr float FadeSeconds = 0.5f;
  static constexpr float ProgressLerpSpeed = 5.0f;
  SKYREND_COMPONENT_NAME(LevelTasks)

  LevelTasks();
  ~LevelTasks() override;

  // Raised once, when the last task is done.
  Event<> Completed;

  int CurrentTaskIndex() const { return _currentTaskIndex; }
  // None once every task is done.
  ILevelTaskModel* CurrentTask() const;
  // Replaces the model at the current index (nothing happens once every task is done). The list listens
  // to the new model, and once the list has started the new model is enabled and shown in place of the
  // old one. A null model is an ArgumentNullError.
  void SetCurrentTask(std::unique_ptr<ILevelTaskModel> model);
  bool IsCompleted() const { return _currentTaskIndex >= TaskCount(); }
  int TaskCount() const { return static_cast<int>(_taskModels.size()); }
  // The overall fraction the progress bar moves to; a list without tasks counts as fully done.
  float TotalProgress() const;
  // The player left this level for another (or chose it again): what it would save now would be applied
  // to the next level's first task, so it saves nothing more.
  void StopSaving() { _savingStopped = true; }

  static void Describe(TypeBuilder<LevelTasks>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void OnTaskCompleted();
  void UpdateProgressDisplay();
  void RevealChooseLevelButton();
  void SaveState();

  Handle<CanvasGroup> _chooseLevelButton;
  Handle<TaskView> _taskView;
  Handle<Slider> _totalProgressBar;
  Handle<TextLabel> _totalProgressText;
  std::vector<InterfaceRef<ILevelTask>> _tasks;

  std::vector<std::unique_ptr<ILevelTaskModel>> _taskModels;
  int _currentTaskIndex = 0;
  bool _savingStopped = false;
  bool _listening = false;
  bool _started = false;
};

}  // namespace skyrend
