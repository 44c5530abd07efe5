/*
 * Follows one task model at a time: its Updated event redraws the icon and texts through Refresh,
 * while OnFrame moves the bar a little each frame.
 */
#include "levels/TaskView.h"

#include "levels/ILevelTaskModel.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"

namespace skyrend {

void TaskView::SwapTask(ILevelTaskModel* newTask) {
  // Unsubscribes while the old model still exists, as the view does not own it.
  if (_currentTask) _currentTask->Updated().Unsubscribe(this, &TaskView::Refresh);
  _currentTask = newTask;
  if (_currentTask) _currentTask->Updated().Subscribe(this, &TaskView::Refresh);
  Refresh();
}

void TaskView::OnCreate() {
  _canvasGroup = Owner().GetComponent<CanvasGroup>();
  // A task may have been set before the canvas group was known, so the fade is applied again.
  Refresh();
}

void TaskView::OnFrame(float dt) {
  if (!_currentTask) return;
  // Closes dt * 5 of the remaining gap: a frame of 0.02 s covers a tenth of it.
  if (Slider* bar = _progressBar.Get())
    bar->SetValue(MathUtil::LerpClamped(bar->Value(), _currentTask->Progress(), dt * ProgressLerpSpeed));
}

void TaskView::Refresh() {
  CanvasGroup* group = _canvasGroup.Get();
  // Returns before touching the texts, so a finished task fades out with its last content.
  if (!_currentTask || _currentTask->IsCompleted()) {
    if (group) UiTweens::Fade(*group, 0.0f, FadeSeconds);
    return;
  }
  if (group) UiTweens::Fade(*group, 1.0f, FadeSeconds);
  if (Image* icon = _icon.Get()) icon->SetSprite(_currentTask->Icon());
  if (TextLabel* status = _progressText.Get()) status->SetText(_currentTask->Status());
  if (TextLabel* description = _description.Get()) description->SetText(_currentTask->Description());
}

void TaskView::Describe(TypeBuilder<TaskView>& type) {
  type.Field("_icon", &TaskView::_icon)
      .Field("_progressBar", &TaskView::_progressBar)
      .Field("_progressText", &TaskView::_progressText)
      .Field("_description", &TaskView::_description);
}

}  // namespace skyrend
