/*
 * Loads the roster scene over the level and later undoes it from notes taken on the way in. Open
 * remembers the camera it switched off, the canvases it disabled and the menu it found; Close
 * restores from those notes and clears them, so what the level had switched off itself stays off.
 * The open flag turns a second Open or a second Close into a no-op.
 */
#include "menus/RosterScreen.h"

#include "helicopter/Wallet.h"
#include "levels/Level.h"
#include "menus/RosterMenu.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace skyrend {

void RosterScreen::Open() {
  if (_open) return;
  World& world = GetWorld();
  SceneLoader& loader = world.RequireService<SceneLoader>();
  // The load has to be complete when this returns, since the scene's root objects are searched
  // right below.
  SceneLoadOperation load = loader.LoadSceneNow(_rosterScene.Path(), LoadSceneMode::Additive);
  Scene* scene = load.GetScene();
  if (!scene) {
    // Nothing in the level has been changed at this point and the flag is still false, so Open can
    // simply be tried again.
    Log::Error("the roster '{}' did not open", _rosterScene.Path());
    return;
  }
  // Set before the menu is looked for, so that Close still restores the level and unloads the
  // scene when the roster turns out to have no RosterMenu.
  _open = true;
  for (SceneObject* root : scene->RootObjects())
    if (RosterMenu* menu = root->GetComponentInChildren<RosterMenu>(true)) {
      _menu = menu;
      break;
    }
  // A main camera that already belongs to the roster scene is left on, and then there is no level
  // camera for Close to restore.
  if (Camera* camera = Camera::Main(world); camera && camera->Owner().GetScene() != scene) {
    _levelCamera = camera;
    camera->SetEnabled(false);
  }
  HideLevelCanvases();
  RosterMenu* menu = _menu.Get();
  if (!menu) {
    Log::Error("the roster '{}' has no RosterMenu", _rosterScene.Path());
    return;
  }
  if (Wallet* wallet = _wallet.Get()) menu->Connect(*wallet);
  menu->PlayRequested.Subscribe(this, &RosterScreen::OnPlayRequested);
  // The stored result is used up only once a menu has been found; an Open that returned earlier
  // keeps it for the next one.
  if (_hasLevelResult) {
    menu->ShowLevelResult(_levelResult);
    _hasLevelResult = false;
  }
}

void RosterScreen::Close() {
  if (!_open) return;
  _open = false;
  World& world = GetWorld();
  if (RosterMenu* menu = _menu.Get()) menu->PlayRequested.Unsubscribe(this, &RosterScreen::OnPlayRequested);
  _menu = nullptr;
  if (Camera* camera = _levelCamera.Get()) camera->SetEnabled(true);
  _levelCamera = nullptr;
  for (const Handle<Canvas>& canvas : _hiddenCanvases)
    if (Canvas* c = canvas.Get()) c->SetEnabled(true);
  _hiddenCanvases.clear();
  if (Scene* scene = world.FindSceneByPath(_rosterScene.Path()))
    world.RequireService<SceneLoader>().UnloadSceneAsync(*scene);
}

void RosterScreen::ReportLevelResult(bool isPlayerWins) {
  _hasLevelResult = true;
  _levelResult = isPlayerWins;
}

// Only the canvases are switched off, not their objects: the task list, the wallet and the bars on them go on
// as before.
void RosterScreen::HideLevelCanvases() {
  // The search is limited to the scene that owns this object, so the roster's own canvases,
  // already loaded by now, are not touched.
  const Scene* level = Owner().GetScene();
  if (!level) return;
  for (SceneObject* root : level->RootObjects())
    for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
      if (canvas->Enabled() && canvas->IsRootCanvas()) {
        canvas->SetEnabled(false);
        // Only canvases that were enabled get here, so Close does not switch on one that was off
        // before the roster opened.
        _hiddenCanvases.emplace_back(canvas);
      }
}

RosterScreen* RosterScreen::InScene(const Scene& scene) {
  for (SceneObject* root : scene.RootObjects())
    if (RosterScreen* screen = root->GetComponentInChildren<RosterScreen>(true)) return screen;
  return nullptr;
}

void RosterScreen::OnEnable() {
  if (Button* b = _openButton.Get()) b->Clicked.Subscribe(this, &RosterScreen::Open);
  if (Level* level = _level.Get()) level->Completed.Subscribe(this, &RosterScreen::OnLevelCompleted);
}

void RosterScreen::OnDisable() {
  if (Button* b = _openButton.Get()) b->Clicked.Unsubscribe(this, &RosterScreen::Open);
  if (Level* level = _level.Get()) level->Completed.Unsubscribe(this, &RosterScreen::OnLevelCompleted);
}

void RosterScreen::OnPlayRequested() {
  Close();
}

// A level ends only by finishing its task list: a helicopter that is shot down comes back, so no level is
// ever lost.
void RosterScreen::OnLevelCompleted() {
  ReportLevelResult(true);
}

void RosterScreen::Describe(TypeBuilder<RosterScreen>& type) {
  type.Field("_rosterScene", &RosterScreen::_rosterScene)
      .Field("_wallet", &RosterScreen::_wallet)
      .Field("_openButton", &RosterScreen::_openButton)
      .Field("_level", &RosterScreen::_level)
      .Check([](const RosterScreen& s, CheckContext& c) {
        if (s._rosterScene.Empty()) c.Problem("_rosterScene", "must name the roster scene");
      });
}

}  // namespace skyrend
