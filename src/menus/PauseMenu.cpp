/*
 * Runs the pause and settings pages and holds the settings in force. Every page change goes
 * through Show, which switches the page objects and lets SetGamePaused stop or resume the world
 * and its sound. Every settings change made while running goes through Change, which saves it,
 * applies it and refreshes the labels; the setters only prepare a changed copy. OnInput checks the
 * keys each frame and first takes in mute and fullscreen changes made elsewhere.
 */
#include "menus/PauseMenu.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/audio/ISoundPlayer.h"
#include "platform/content/TypeBuilder.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

void PauseMenu::Open() {
  Show(Page::Pause);
}

// The flag decides where Back leads: true closes the menu, false goes to the pause page. It is set
// before Show, which keeps it only while the settings page is up.
void PauseMenu::OpenSettings(bool fromMap) {
  _fromMap = fromMap;
  Show(Page::Settings);
}

void PauseMenu::Close() {
  Show(Page::Closed);
}

void PauseMenu::SetVolume(int volume) {
  GameSettings changed = _settings;
  // Values outside the range stop at the nearer end, so -10 becomes 0.
  changed.volume = std::clamp(volume, 0, GameSettings::MaxVolume);
  Change(changed);
}

void PauseMenu::SetMuted(bool muted) {
  GameSettings changed = _settings;
  changed.muted = muted;
  Change(changed);
}

void PauseMenu::SetFullscreen(bool fullscreen) {
  GameSettings changed = _settings;
  changed.fullscreen = fullscreen;
  Change(changed);
}

void PauseMenu::SetRenderQuality(RenderQuality quality) {
  GameSettings changed = _settings;
  changed.quality = quality;
  Change(changed);
}

void PauseMenu::OnQuality() {
  // Round from the cheapest look to the best, then to auto, and back.
  constexpr RenderQuality next[] = {RenderQuality::Medium, RenderQuality::High, RenderQuality::Auto,
                                    RenderQuality::Low};
  // The table is indexed by the current quality's enum value, so it depends on the order Low,
  // Medium, High, Auto: High is index 2 and leads to Auto. A new quality needs an entry here, or
  // the index runs past the table.
  SetRenderQuality(next[static_cast<int>(_settings.quality)]);
}

void PauseMenu::OnCreate() {
  World& world = GetWorld();
  // Saved settings come first, so the requests from the command line below override them. Those
  // are written straight into the field and not through Change, which would save them.
  if (PrefsStore* prefs = world.Service<PrefsStore>()) _settings = GameSettings::Load(*prefs);
  // Started muted or fullscreen from the command line: that holds for this run, and is not saved.
  if (const ISoundPlayer* sound = world.Service<ISoundPlayer>(); sound && sound->Muted())
    _settings.muted = true;
  if (const Screen* screen = world.FindSystem<Screen>(); screen && screen->FullscreenRequested())
    _settings.fullscreen = true;
  // So does a quality the command line asked for.
  if (const RenderSystem* render = world.FindSystem<RenderSystem>(); render && render->RequestedQuality())
    _settings.quality = *render->RequestedQuality();
  _settings.Apply(world);
  LayOutRows();
  ShowSettings();
  // Brings the objects to the closed state, whichever page the content was authored with.
  Show(Page::Closed);
}

void PauseMenu::OnEnable() {
  // The hook must keep running while the menu holds the simulation paused, since the same keys
  // close it again.
  _inputHook = GetWorld().AddStageHook(FrameStage::Input, [this](float) { OnInput(); });
  Wire(true);
}

void PauseMenu::OnDisable() {
  GetWorld().RemoveStageHook(FrameStage::Input, _inputHook);
  _inputHook = 0;
  Wire(false);
}

// One table serves both directions, so a button added to it is also unsubscribed when the menu is
// disabled. Buttons that are not set are passed over.
void PauseMenu::Wire(bool on) {
  using Handler = void (PauseMenu::*)();
  const std::pair<const Handle<Button>*, Handler> wiring[] = {
      {&_resumeButton, &PauseMenu::OnResume},
      {&_settingsButton, &PauseMenu::OnSettings},
      {&_quitButton, &PauseMenu::OnQuit},
      {&_backButton, &PauseMenu::OnBack},
      {&_volumeDownButton, &PauseMenu::OnVolumeDown},
      {&_volumeUpButton, &PauseMenu::OnVolumeUp},
      {&_muteButton, &PauseMenu::OnMute},
      {&_fullscreenButton, &PauseMenu::OnFullscreen},
      {&_qualityButton, &PauseMenu::OnQuality},
      {&_mapSettingsButton, &PauseMenu::OnMapSettings}};
  for (const auto& [handle, handler] : wiring)
    if (Button* button = handle->Get()) {
      if (on)
        button->Clicked.Subscribe(this, handler);
      else
        button->Clicked.Unsubscribe(this, handler);
    }
}

void PauseMenu::OnDestroy() {
  // A menu destroyed while open would otherwise leave the world and its sound paused.
  SetGamePaused(false);
}

void PauseMenu::OnApplicationPause(bool paused) {
  // The player looked away: the game waits for them behind the menu, also once they are back.
  if (paused && !IsOpen()) Open();
}

void PauseMenu::OnInput() {
  World& world = GetWorld();
  // M and F11 change these behind the menu's back; they are the player's settings all the same.
  GameSettings seen = _settings;
  if (const ISoundPlayer* sound = world.Service<ISoundPlayer>()) seen.muted = sound->Muted();
  if (const Screen* screen = world.FindSystem<Screen>()) seen.fullscreen = screen->FullscreenRequested();
  // Compared first, so that settings are not saved and applied every frame. It also comes before
  // the M key below, so the toggle starts from the state the sound player is really in.
  if (seen.muted != _settings.muted || seen.fullscreen != _settings.fullscreen) Change(seen);
  const InputSystem* input = world.FindSystem<InputSystem>();
  // M is the game's own key, not the window's, so a recording replays it.
  if (input && input->GetKeyDown(KeyCode::M)) SetMuted(!_settings.muted);
  // Shown by its alpha, not by switching it on and off: the sign is no part of the game's state.
  if (CanvasGroup* sign = _mutedSign.Get()) sign->SetAlpha(_settings.muted ? 1.0f : 0.0f);
  // The sign is brought up to date above this exit, so it follows the setting on frames without a
  // menu key too.
  if (!input || !(input->GetKeyDown(KeyCode::Escape) || input->GetKeyDown(KeyCode::P))) return;
  // Each press goes one step out: settings to pause page, pause page to game. Settings opened from
  // the map close at once, as OnBack decides.
  switch (_page) {
    case Page::Closed:
      Open();
      break;
    case Page::Settings:
      OnBack();
      break;
    case Page::Pause:
      Close();
      break;
  }
}

void PauseMenu::Show(Page page) {
  _page = page;
  if (SceneObject* overlay = _overlay.Get()) overlay->SetActive(page != Page::Closed);
  if (SceneObject* p = _pausePage.Get()) p->SetActive(page == Page::Pause);
  if (SceneObject* s = _settingsPage.Get()) s->SetActive(page == Page::Settings);
  // The rows come to life with the page the first time it opens, which places them where they were authored.
  if (page == Page::Settings) LayOutRows();
  // Cleared on leaving the settings, so that settings reached later from the pause page lead back
  // there and not to the map.
  if (page != Page::Settings) _fromMap = false;
  SetGamePaused(page != Page::Closed);
}

void PauseMenu::SetGamePaused(bool paused) {
  // Acts on a change only: moving between the pause and settings pages neither pauses again nor
  // lets go of input a second time.
  if (paused == _paused) return;
  _paused = paused;
  World& world = GetWorld();
  world.SetSimulationPaused(paused);
  if (ISoundPlayer* sound = world.Service<ISoundPlayer>()) sound->SetPaused(paused);
  // Fingers and keys held when the game stopped are let go, so nothing steers on by itself after it.
  if (paused)
    if (InputSystem* input = world.FindSystem<InputSystem>()) input->ReleaseAll();
}

void PauseMenu::Change(const GameSettings& changed) {
  World& world = GetWorld();
  // Runs before the field is replaced, because it is given the old settings to compare with;
  // afterwards both would be equal. Without a store the change still applies for this run.
  if (PrefsStore* prefs = world.Service<PrefsStore>()) changed.SaveChanges(*prefs, _settings);
  _settings = changed;
  _settings.Apply(world);
  ShowSettings();
}

void PauseMenu::ShowSettings() {
  if (TextLabel* t = _volumeText.Get()) t->SetText(fmt::format("Volume {}", _settings.volume));
  if (TextLabel* t = _muteText.Get()) t->SetText(_settings.muted ? "Sound: off" : "Sound: on");
  if (TextLabel* t = _fullscreenText.Get())
    t->SetText(_settings.fullscreen ? "Fullscreen: on" : "Fullscreen: off");
  if (TextLabel* t = _qualityText.Get())
    t->SetText(fmt::format("Quality: {}", RenderQualityName(_settings.quality)));
  // At either end of the range the button that would go further is switched off: at volume 0 only
  // louder is left.
  if (Button* b = _volumeDownButton.Get()) b->SetInteractable(_settings.volume > 0);
  if (Button* b = _volumeUpButton.Get()) b->SetInteractable(_settings.volume < GameSettings::MaxVolume);
}

// Places rows downwards from the first and keeps each one's x. A row that is not set takes no
// space: from 100 with a spacing of 40, the rows present stand at 100, 60 and 20. Running it again
// gives the same places.
void PauseMenu::LayOutRows() {
  float y = _firstRowY;
  for (const Handle<RectTransform>& row : _settingsRows) {
    RectTransform* rt = row.Get();
    if (!rt) continue;
    rt->SetAnchoredPosition({rt->AnchoredPosition().x, y});
    y -= _rowSpacing;
  }
}

void PauseMenu::OnQuit() {
  // Closing first lifts the pause before the quit is requested.
  Close();
  GetWorld().RequestQuit();
}

void PauseMenu::OnBack() {
  if (_fromMap)
    Close();
  else
    Show(Page::Pause);
}

// No field is demanded here: each handle is tested before use, so a menu authored without some
// button, label or page goes without it.
void PauseMenu::Describe(TypeBuilder<PauseMenu>& type) {
  type.Field("_overlay", &PauseMenu::_overlay)
      .Field("_pausePage", &PauseMenu::_pausePage)
      .Field("_settingsPage", &PauseMenu::_settingsPage)
      .Field("_resumeButton", &PauseMenu::_resumeButton)
      .Field("_settingsButton", &PauseMenu::_settingsButton)
      .Field("_quitButton", &PauseMenu::_quitButton)
      .Field("_backButton", &PauseMenu::_backButton)
      .Field("_volumeDownButton", &PauseMenu::_volumeDownButton)
      .Field("_volumeUpButton", &PauseMenu::_volumeUpButton)
      .Field("_muteButton", &PauseMenu::_muteButton)
      .Field("_fullscreenButton", &PauseMenu::_fullscreenButton)
      .Field("_qualityButton", &PauseMenu::_qualityButton)
      .Field("_volumeText", &PauseMenu::_volumeText)
      .Field("_muteText", &PauseMenu::_muteText)
      .Field("_fullscreenText", &PauseMenu::_fullscreenText)
      .Field("_qualityText", &PauseMenu::_qualityText)
      .Field("_mapSettingsButton", &PauseMenu::_mapSettingsButton)
      .Field("_mutedSign", &PauseMenu::_mutedSign)
      .Field("_settingsRows", &PauseMenu::_settingsRows)
      .Field("_firstRowY", &PauseMenu::_firstRowY)
      .Field("_rowSpacing", &PauseMenu::_rowSpacing);
}

}  // namespace skyrend
