/*
 * Decides which level is played and keeps the map's buttons, the saved choice and the running
 * level in step. At creation it picks a path and hands it to the SceneTransition on its own
 * object; a click takes the same route once the saved keys are rewritten. Either way a successful
 * load comes back to OnSceneLoaded, which moves the subscriptions from the old level to the new
 * one before the screen fades back in. _currentLevel links the steps: a click stops that level's
 * saving, and the next load replaces it.
 */
#include "levels/LevelsMenu.h"

#include "core/Constants.h"
#include "core/SavedValue.h"
#include "levels/Level.h"
#include "levels/LevelButton.h"
#include "levels/LevelTasks.h"
#include "levels/SceneTransition.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/content/ContentFiles.h"
#include "platform/content/TypeBuilder.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTransaction.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace skyrend {

void LevelsMenu::Open() {
  if (RectTransform* panel = _mainPanel.Get()) panel->Owner().SetActive(true);
}

void LevelsMenu::Close() {
  if (RectTransform* panel = _mainPanel.Get()) panel->Owner().SetActive(false);
}

// Looks at the whole hierarchy, so a panel that is active under an inactive parent counts as
// closed.
bool LevelsMenu::IsOpen() const {
  const RectTransform* panel = _mainPanel.Get();
  return panel && panel->Owner().ActiveInHierarchy();
}

const std::string& LevelsMenu::FirstLevelPath() const {
  // Both the start and its fallback need a first level, so an empty map throws instead of
  // returning a path.
  if (_buttons.empty()) throw IndexOutOfRangeError("the levels map has no buttons");
  return _buttons[0].Ref().Scene().Path();
}

void LevelsMenu::OnCreate() {
  _sceneTransition = Owner().GetComponent<SceneTransition>();
  const std::string& first = FirstLevelPath();
  std::string path = ReadSavedText(GetWorld().RequireService<PrefsStore>(), Constants::ActiveLevelKey, first);
  // Only a level of this map can be played from here: content that no longer has the saved one would leave
  // the game on a black screen, and any other scene (this menu's own, the roster) is no level at all.
  if (!IsLevelOfTheMap(path)) {
    Log::Warning("saved \"{}\" names '{}', which is no level of the levels map; playing '{}' instead",
                 Constants::ActiveLevelKey, path, first);
    path = first;
  }
  // No level is running yet, so nothing is unloaded, and a failure is answered by
  // OnStartLevelFailed.
  LoadLevel(path, false);
}

bool LevelsMenu::IsLevelOfTheMap(const std::string& path) const {
  for (const auto& button : _buttons)
    if (const LevelButton* b = button.Get(); b && b->Scene().Path() == path) return true;
  return false;
}

void LevelsMenu::LoadLevel(const std::string& path, bool unloadCurrent) {
  SceneTransition& transition = _sceneTransition.Ref();
  // The load runs over several frames and the menu may be destroyed meanwhile, so the callbacks
  // hold a handle and do nothing once it is empty.
  Handle<LevelsMenu> self = this;
  SceneTransition::LoadedCallback loaded = [self](Scene& scene, const std::vector<SceneObject*>& roots) {
    if (LevelsMenu* menu = self.Get()) menu->OnSceneLoaded(scene, roots);
  };
  SceneTransition::FailedCallback failed;
  // A load at start has no earlier level behind it, so its failure has to be handled here. After a
  // click the transition itself brings the old level back.
  if (!unloadCurrent)
    failed = [self](const std::string& failedPath) {
      if (LevelsMenu* menu = self.Get()) menu->OnStartLevelFailed(failedPath);
    };
  transition.Load(path, unloadCurrent, std::move(loaded), std::move(failed));
}

void LevelsMenu::OnStartLevelFailed(const std::string& path) {
  const std::string& first = FirstLevelPath();
  // Falls back once at most: if the saved third level fails, the first is tried, and if that fails
  // too, path equals first and the retries end.
  if (path != first) {
    Log::Warning("prefs: {} names '{}', which could not be loaded; playing '{}' instead",
                 Constants::ActiveLevelKey, path, first);
    LoadLevel(first, false);
    return;
  }
  // Nothing to play: the map is the one way on.
  Log::Error("the first level '{}' could not be loaded; only the levels map is left", path);
  _nothingToPlay = true;
  Open();
}

void LevelsMenu::OnEnable() {
  for (const auto& button : _buttons)
    if (LevelButton* b = button.Get()) b->Clicked.Subscribe(this, &LevelsMenu::OnButtonClicked);
}

void LevelsMenu::OnDisable() {
  for (const auto& button : _buttons)
    if (LevelButton* b = button.Get()) b->Clicked.Unsubscribe(this, &LevelsMenu::OnButtonClicked);
}

void LevelsMenu::OnButtonClicked(const SceneRef& scene) {
  // The level being left would save its task's counter while it fades out, after the keys are gone.
  if (Level* level = _currentLevel.Get())
    if (LevelTasks* tasks = level->Tasks()) tasks->StopSaving();
  PrefsStore& prefs = GetWorld().RequireService<PrefsStore>();
  {
    // Half of this would restart the old level at its first task, or the new one at the old one's.
    PrefsTransaction choice(prefs);
    prefs.DeleteKey(Constants::RadarLevelKey);
    prefs.DeleteKey(Constants::CurrentTaskIndexKey);
    prefs.DeleteKey(Constants::CurrentTaskKey);
    prefs.SetString(Constants::ActiveLevelKey, scene.Path());
    prefs.Save();
  }
  LoadLevel(scene.Path(), true);
  Close();
}

void LevelsMenu::OnSceneLoaded(Scene& scene, const std::vector<SceneObject*>& roots) {
  // On a change of level the old one is still loaded here, as the transition unloads it later.
  // Left subscribed, it could still unlock buttons or open the map.
  if (Level* previous = _currentLevel.Get()) {
    previous->Completed.Unsubscribe(this, &LevelsMenu::OnLevelCompleted);
    previous->LevelsMapRequested.Unsubscribe(this, &LevelsMenu::Open);
  }
  _currentLevel = nullptr;
  for (SceneObject* root : roots)
    if (Level* level = root->GetComponent<Level>()) {
      _currentLevel = level;
      break;
    }
  Level* level = _currentLevel.Get();
  // The transition catches this, logs it and still fades out. _currentLevel is already empty, so a
  // later click finds no level to stop.
  if (!level) throw InvalidOperationError("the scene '" + scene.Path() + "' has no Level on a root object");
  level->Completed.Subscribe(this, &LevelsMenu::OnLevelCompleted);
  level->LevelsMapRequested.Subscribe(this, &LevelsMenu::Open);
  // A level that was finished earlier unlocks its successor here, without waiting for Completed.
  // The path comes from the scene itself, because the transition makes it the active one only
  // after the fade.
  if (level->IsCompleted()) UnlockNextAfter(scene.Path());
  // Each level brings its own event system; the menu's is the one kept.
  for (SceneObject* root : roots)
    if (root->GetComponent<EventSystem>()) {
      GetWorld().Destroy(root);
      break;
    }
  // Comes last so that the subscriptions above are in place for whatever the level raises while it
  // initializes.
  level->Initialize();
}

void LevelsMenu::OnLevelCompleted() {
  UnlockNextAfter(GetWorld().ActiveScene().Path());
}

void LevelsMenu::UnlockNextAfter(const std::string& path) {
  // Stops before the last button, which has no next one; i + 1 < size also holds for an empty
  // list, where size - 1 would wrap around. With three buttons, the path of the second (i = 1)
  // activates the third, and the path of the third matches nothing.
  for (size_t i = 0; i + 1 < _buttons.size(); ++i) {
    const LevelButton* button = _buttons[i].Get();
    if (button && button->Scene().Path() == path) {
      if (LevelButton* next = _buttons[i + 1].Get()) next->Activate();
      return;
    }
  }
}

void LevelsMenu::Describe(TypeBuilder<LevelsMenu>& type) {
  type.Field("_mainPanel", &LevelsMenu::_mainPanel)
      .Field("_buttons", &LevelsMenu::_buttons)
      .Check([](const LevelsMenu& m, CheckContext& c) {
        if (m._buttons.empty()) c.Problem("_buttons", "the levels map needs at least one level button");
        // OnCreate takes the transition from this same object and LoadLevel cannot work without
        // it, so its absence is reported as a content problem.
        if (!c.Sibling<SceneTransition>())
          c.Problem("_buttons", "the levels map goes on an object with a SceneTransition");
      });
}

}  // namespace skyrend
