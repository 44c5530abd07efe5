#pragma once
// Shows the current level task: its icon, description, status and a progress bar that eases towards the
// task's progress. It fades out when there is no task to show or the shown one is done.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class CanvasGroup;
class ILevelTaskModel;
class Image;
class Slider;
class TextLabel;

class TaskView final : public Behaviour {
 public:
  static constexpr float FadeSeconds = 0.5f;
  static constexpr float ProgressLerpSpeed = 5.0f;
  SKYREND_COMPONENT_NAME(TaskView)

  // The model belongs to the task list, which takes it away (SwapTask(nullptr)) before it goes.
  void SwapTask(ILevelTaskModel* newTask);
  ILevelTaskModel* CurrentTask() const { return _currentTask; }

  static void Describe(TypeBuilder<TaskView>& type);

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  void Refresh();

  Handle<Image> _icon;
  Handle<Slider> _progressBar;
  Handle<TextLabel> _progressText;
  Handle<TextLabel> _description;

  Handle<CanvasGroup> _canvasGroup;
  ILevelTaskModel* _currentTask = nullptr;
};

}  // namespace skyrend
