#include "levels/LevelTasks.h"

#include <fmt/format.h>

#include "core/Constants.h"
#include "core/SavedValue.h"
#include "levels/ILevelTask.h"
#include "levels/ILevelTaskModel.h"
#include "levels/TaskView.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"

namespace skyrend {

LevelTasks::LevelTasks() = default;
LevelTasks::~LevelTasks() = default;

// Null once the list is done: with 3 tasks, index 3 has no model. Callers test IsCompleted or the
// result first.
ILevelTaskModel* LevelTasks::CurrentTask() const {
  if (_currentTaskIndex < 0 || _currentTaskIndex >= TaskCount()) return nullptr;
  return _taskModels[static_cast<size_t>(_currentTaskIndex)].get();
}

void LevelTasks::SetCurrentTask(std::unique_ptr<ILevelTaskModel> model) {
  if (!model) throw ArgumentNullError("model");
  if (!CurrentTask()) return;
  // The replaced model lives until the end of this call: the view and the completion handler may still
  // reach it while the new model takes its place.
  std::unique_ptr<ILevelTaskModel> replaced = std::move(_taskModels[static_cast<size_t>(_currentTaskIndex)]);
  _taskModels[static_cast<size_t>(_currentTaskIndex)] = std::move(model);
  ILevelTaskModel* current = CurrentTask();
  if (_listening) {
    replaced->Completed().Unsubscribe(this, &LevelTasks::OnTaskCompleted);
    current->Completed().Subscribe(this, &LevelTasks::OnTaskCompleted);
  }
  TaskView* view = _taskView.Get();
  if (_started) {
    // The replaced model was enabled when it became current; its successor takes over that moment, and a
    // goal it has already reached moves the list on at once.
    current->Enable();
    if (view) view->SwapTask(CurrentTask());
  } else if (view && view->CurrentTask() == replaced.get()) {
    view->SwapTask(current);
  }
}

// Counts finished tasks only, not progress inside the current one: index 1 of 4 gives 0.25. An
// empty list counts as full, which also avoids dividing by zero.
float LevelTasks::TotalProgress() const {
  if (TaskCount() == 0) return 1.0f;
  return static_cast<float>(_currentTaskIndex) / static_cast<float>(TaskCount());
}

void LevelTasks::OnCreate() {
  for (const auto& task : _tasks)
    if (const ILevelTask* t = task.Get()) _taskModels.push_back(t->ToModel());
  PrefsStore& prefs = GetWorld().RequireService<PrefsStore>();
  // With no task at a negative index nothing would ever be enabled; an index saved by a longer task list
  // (other content, or edited) means the list is done, and the counter must not read "99 / 3".
  _currentTaskIndex = ReadSavedInt(prefs, Constants::CurrentTaskIndexKey, 0, 0, TaskCount());
  UpdateProgressDisplay();
  if (IsCompleted()) {
    RevealChooseLevelButton();
    return;
  }
  CurrentTask()->ReadJson(ReadSavedText(prefs, Constants::CurrentTaskKey, "{}"),
                          fmt::format("saved \"{}\"", Constants::CurrentTaskKey));
}

void LevelTasks::OnEnable() {
  for (auto& model : _taskModels) model->Completed().Subscribe(this, &LevelTasks::OnTaskCompleted);
  _listening = true;
}

void LevelTasks::OnDisable() {
  for (auto& model : _taskModels) model->Completed().Unsubscribe(this, &LevelTasks::OnTaskCompleted);
  _listening = false;
  SaveState();
}

void LevelTasks::OnStart() {
  _started = true;
  if (IsCompleted()) return;
  CurrentTask()->Enable();
  if (TaskView* view = _taskView.Get()) view->SwapTask(CurrentTask());
}

void LevelTasks::OnFrame(float dt) {
  // Each frame covers a share of the remaining gap, so the bar slows as it nears the target. The
  // clamp keeps a long frame from overshooting.
  if (Slider* bar = _totalProgressBar.Get())
    bar->SetValue(MathUtil::LerpClamped(bar->Value(), TotalProgress(), dt * ProgressLerpSpeed));
}

void LevelTasks::OnDestroy() {
  // The view must not keep a model that dies with this list.
  if (TaskView* view = _taskView.Get())
    if (view->CurrentTask()) view->SwapTask(nullptr);
}

void LevelTasks::OnApplicationPause(bool) {
  SaveState();
}

void LevelTasks::OnApplicationQuit() {
  SaveState();
}

void LevelTasks::OnTaskCompleted() {
  PrefsStore& prefs = GetWorld().RequireService<PrefsStore>();
  // Passes over tasks already met: from index 0 of 3, if the second task is met, the index goes to
  // 1, then 2, and the third is enabled.
  for (;;) {
    ++_currentTaskIndex;
    UpdateProgressDisplay();
    // Saved on each pass, before Completed is raised, so listeners find the new index in the
    // store.
    prefs.SetInt(Constants::CurrentTaskIndexKey, _currentTaskIndex);
    if (IsCompleted()) {
      RevealChooseLevelButton();
      Completed.Raise();
      return;
    }
    // A task whose goal is already reached is skipped without being enabled or shown.
    if (CurrentTask()->IsCompleted()) continue;
    // The test above means this Enable has no reached goal to report, so it does not re-enter this
    // handler.
    CurrentTask()->Enable();
    if (TaskView* view = _taskView.Get()) view->SwapTask(CurrentTask());
    return;
  }
}

void LevelTasks::UpdateProgressDisplay() {
  if (TextLabel* text = _totalProgressText.Get())
    text->SetText(fmt::format("{0} / {1}", _currentTaskIndex, TaskCount()));
  if (Slider* bar = _totalProgressBar.Get()) bar->Owner().SetActive(!IsCompleted());
}

// Used both when the last task ends and when a finished list is loaded.
void LevelTasks::RevealChooseLevelButton() {
  CanvasGroup* group = _chooseLevelButton.Get();
  if (!group) return;
  // The fade may outlast the button, so the callback holds a handle, not the pointer. Input is let
  // through only once the fade ends.
  Handle<CanvasGroup> button = group;
  UiTweens::Fade(*group, 1.0f, FadeSeconds).OnComplete([button] {
    if (CanvasGroup* g = button.Get()) {
      g->SetInteractable(true);
      g->SetBlocksRaycasts(true);
    }
  });
}

void LevelTasks::SaveState() {
  if (_savingStopped) return;
  // Asks without requiring, unlike the other methods, so a save with no store available is simply
  // skipped.
  PrefsStore* prefs = GetWorld().Service<PrefsStore>();
  if (!prefs) return;
  const ILevelTaskModel* current = CurrentTask();
  // A finished list writes an empty object, leaving no old task's progress behind.
  prefs->SetString(Constants::CurrentTaskKey, current ? current->WriteJson() : std::string("{}"));
}

void LevelTasks::Describe(TypeBuilder<LevelTasks>& type) {
  type.Field("_chooseLevelButton", &LevelTasks::_chooseLevelButton)
      .Field("_taskView", &LevelTasks::_taskView)
      .Field("_totalProgressBar", &LevelTasks::_totalProgressBar)
      .Field("_totalProgressText", &LevelTasks::_totalProgressText)
      .Field("_tasks", &LevelTasks::_tasks)
      .Check([](const LevelTasks& t, CheckContext& c) {
        if (t._tasks.empty()) c.Problem("_tasks", "a task list needs at least one task");
      });
}

}  // namespace skyrend
