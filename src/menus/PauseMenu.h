#pragma once
// The pause menu over everything: Escape, P or a gamepad's Start opens it, and so does the window losing
// the player's attention. While it is open the game stands still (game time, physics, routines, tweens and
// sound) and only the menu answers. Its pages: Resume / Settings / Quit (Quit ends the run the way closing
// the window does, saving what is saved then), and the settings (sound volume 0 to 100 heard at once, mute,
// fullscreen, render quality low / medium / high / auto drawn from the next frame), which the levels map
// opens too. A small sign says when the sound is off. The settings are read
// and applied when the menu is made, at start; M and F11 change the same settings and are kept as well.
//
// The settings page lays its rows out top to bottom in the order of `_settingsRows`, so a new setting is one
// more row in content.
#include <vector>

#include "core/GameSettings.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Button;
class CanvasGroup;
class RectTransform;
class SceneObject;
class TextLabel;

class PauseMenu final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(PauseMenu)
  enum class Page { Closed, Pause, Settings };

  // Pauses the game and shows the pause page.
  void Open();
  // Pauses the game and shows the settings; `fromMap`: Back closes the menu instead of going to the pause
  // page.
  void OpenSettings(bool fromMap);
  // Hides the menu and lets the game go on.
  void Close();
  Page CurrentPage() const { return _page; }
  bool IsOpen() const { return _page != Page::Closed; }
  const GameSettings& Settings() const { return _settings; }
  Button* ResumeButton() const { return _resumeButton.Get(); }

  void SetVolume(int volume);
  void SetMuted(bool muted);
  void SetFullscreen(bool fullscreen);
  void SetRenderQuality(RenderQuality quality);

  static void Describe(TypeBuilder<PauseMenu>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnInput();
  // Subscribes to (or leaves) the buttons' clicks.
  void Wire(bool on);
  void Show(Page page);
  void SetGamePaused(bool paused);
  void Change(const GameSettings& changed);
  void ShowSettings();
  void LayOutRows();
  void OnResume() { Close(); }
  void OnSettings() { OpenSettings(false); }
  void OnMapSettings() { OpenSettings(true); }
  void OnQuit();
  void OnBack();
  void OnVolumeDown() { SetVolume(_settings.volume - GameSettings::VolumeStep); }
  void OnVolumeUp() { SetVolume(_settings.volume + GameSettings::VolumeStep); }
  void OnMute() { SetMuted(!_settings.muted); }
  void OnFullscreen() { SetFullscreen(!_settings.fullscreen); }
  void OnQuality();

  Handle<SceneObject> _overlay;
  Handle<SceneObject> _pausePage;
  Handle<SceneObject> _settingsPage;
  Handle<Button> _resumeButton;
  Handle<Button> _settingsButton;
  Handle<Button> _quitButton;
  Handle<Button> _backButton;
  Handle<Button> _volumeDownButton;
  Handle<Button> _volumeUpButton;
  Handle<Button> _muteButton;
  Handle<Button> _fullscreenButton;
  Handle<Button> _qualityButton;
  Handle<TextLabel> _volumeText;
  Handle<TextLabel> _muteText;
  Handle<TextLabel> _fullscreenText;
  Handle<TextLabel> _qualityText;
  Handle<Button> _mapSettingsButton;
  Handle<CanvasGroup> _mutedSign;  // shown whenever the sound is off, menu or not
  std::vector<Handle<RectTransform>> _settingsRows;
  float _firstRowY = 110.0f;
  float _rowSpacing = 86.0f;

  GameSettings _settings;
  Page _page = Page::Closed;
  bool _fromMap = false;
  bool _paused = false;
  int _inputHook = 0;
};

}  // namespace skyrend
