#include "levels/HudMessages.h"

#include <cmath>

#include <fmt/format.h>

#include "core/Constants.h"
#include "helicopter/Helicopter.h"
#include "helicopter/HelicopterMovement.h"
#include "levels/HudLayout.h"
#include "levels/Level.h"
#include "levels/LevelsMenu.h"
#include "monsters/Monster.h"
#include "platform/audio/ISoundPlayer.h"
#include "platform/content/TypeBuilder.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

namespace {
struct HintText {
  int hint;
  const char* text;
};
constexpr HintText Hints[] = {
    {HudMessages::Steer, "Drag the stick to fly (or use WASD)"},
    {HudMessages::Fire, "Stop over a monster: the helicopter fires by itself"},
    {HudMessages::Collect, "Fly over the boxes a monster drops"},
    {HudMessages::Sell, "Sell your boxes at the market"},
};
const std::string NoHint;
// How fast the Levels button beats once the level is done, and by how much it grows.
constexpr float PulseSpeed = 5.0f;
constexpr float PulseSize = 0.08f;
// The banner's gap to the top of the screen while a menu is open, in canvas units, and its size then.
constexpr float BannerTopMargin = 10.0f;
constexpr float BannerAsideScale = 0.8f;
}  // namespace

const std::string& HudMessages::ShownHint() const {
  const TextLabel* text = _hintText.Get();
  const SceneObject* hint = _hint.Get();
  return text && hint && hint->ActiveSelf() ? text->Text() : NoHint;
}

void HudMessages::OnCreate() {
  if (PrefsStore* prefs = GetWorld().Service<PrefsStore>()) {
    const int saved = prefs->GetInt(Constants::HintsShownKey, 0);
    _hintsDone = saved & AllHints;
    // A game that has been played before (anything saved beyond today's start) needs no first-minute hints.
    if (!prefs->HasKey(Constants::HintsShownKey) && prefs->HasKey(Constants::WalletCoinsKey))
      _hintsDone = AllHints;
  }
  for (const Handle<SceneObject>* h : {&_shotDown, &_banner, &_hint})
    if (SceneObject* o = h->Get()) o->SetActive(false);
  _canvas = Owner().GetComponentInParent<Canvas>();
}

void HudMessages::OnDisable() {
  Follow(nullptr);
}

void HudMessages::OnFrame(float dt) {
  const LevelsMenu* menu = _levelsMenu.Get();
  Level* level = menu ? menu->CurrentLevel() : nullptr;
  if (level != _level.Get()) Follow(level);
  // What is said over the level hides with the level's HUD (the roster puts both away while it shows).
  if (Canvas* canvas = _canvas.Get()) {
    const HudLayout* layout = _layout.Get();
    const Canvas* hud = layout ? layout->Owner().GetComponentInParent<Canvas>() : nullptr;
    const bool shown = !hud || hud->Enabled();
    if (canvas->Enabled() != shown) canvas->SetEnabled(shown);
  }
  ShowShotDown(dt);
  if (SceneObject* banner = _banner.Get(); banner && banner->ActiveSelf()) {
    _bannerLeft -= dt;
    if (_bannerLeft <= 0) banner->SetActive(false);
    PlaceBanner(*banner);
  }
  Pulse(dt);
  ShowHint(dt);
}

void HudMessages::PlaceBanner(SceneObject& banner) {
  RectTransform* rt = RectTransform::Of(banner);
  const RectTransform* parent = rt ? rt->ParentRect() : nullptr;
  if (!parent) return;
  if (!_bannerHomeKept) {
    _bannerHome = rt->AnchoredPosition().y;
    _bannerHomeKept = true;
  }
  // The last task is often bought in a zone's menu: over the menu the banner would hide the row just bought
  // and its buttons, so while one is open it goes up to the top edge, over the title row, a little smaller.
  const HudLayout* layout = _layout.Get();
  const bool aside = layout && layout->AnyMenuOpen();
  const float scale = aside ? BannerAsideScale : 1.0f;
  const float y = aside ? (parent->Size().y - rt->Size().y * scale) * 0.5f - BannerTopMargin : _bannerHome;
  if (rt->AnchoredPosition().y != y) rt->SetAnchoredPosition({rt->AnchoredPosition().x, y});
  if (banner.LocalScale().x != scale) banner.SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void HudMessages::Follow(Level* level) {
  if (Level* old = _level.Get()) {
    old->Completed.Unsubscribe(this, &HudMessages::OnLevelCompleted);
    old->EnemyDied.Unsubscribe(this, &HudMessages::OnEnemyDied);
  }
  if (Helicopter* old = _player.Get()) {
    old->Died.Unsubscribe(this, &HudMessages::OnPlayerDied);
    old->CargoChanged.Unsubscribe(this, &HudMessages::OnCargoChanged);
  }
  _level = level;
  _player = level ? level->Player() : nullptr;
  _layout = level ? GetWorld().FindObjectOfType<HudLayout>() : nullptr;
  if (level) {
    level->Completed.Subscribe(this, &HudMessages::OnLevelCompleted);
    level->EnemyDied.Subscribe(this, &HudMessages::OnEnemyDied);
  }
  if (Helicopter* player = _player.Get()) {
    player->Died.Subscribe(this, &HudMessages::OnPlayerDied);
    player->CargoChanged.Subscribe(this, &HudMessages::OnCargoChanged);
  }
  // What was said belongs to the level it was said over, not to the next one.
  _reviveLeft = 0;
  _bannerLeft = 0;
  for (const Handle<SceneObject>* h : {&_shotDown, &_banner})
    if (SceneObject* o = h->Get()) o->SetActive(false);
}

void HudMessages::OnPlayerDied() {
  _reviveLeft = Level::ReviveDelay;
  _shownSeconds = -1;
  if (SceneObject* o = _shotDown.Get()) o->SetActive(true);
}

void HudMessages::OnLevelCompleted() {
  _bannerLeft = _bannerSeconds;
  _pulseTime = 0;
  if (SceneObject* o = _banner.Get()) o->SetActive(true);
  if (ISoundPlayer* sound = GetWorld().Service<ISoundPlayer>()) sound->Play(Sound::LevelComplete);
}

void HudMessages::OnEnemyDied(Monster&) {
  Done(Fire);
}

void HudMessages::OnCargoChanged(int change, CauseType cause) {
  if (change > 0 && cause == CauseType::Pickup) Done(Collect);
  if (change < 0 && cause == CauseType::Sell) Done(Sell);
}

void HudMessages::Done(int hint) {
  if ((_hintsDone & hint) == hint) return;
  _hintsDone |= hint;
  if (PrefsStore* prefs = GetWorld().Service<PrefsStore>())
    prefs->SetInt(Constants::HintsShownKey, _hintsDone);
}

void HudMessages::ShowShotDown(float dt) {
  SceneObject* panel = _shotDown.Get();
  if (!panel || !panel->ActiveSelf()) return;
  _reviveLeft -= dt;
  const Helicopter* player = _player.Get();
  if (_reviveLeft <= 0 || (player && player->IsAlive())) {
    panel->SetActive(false);
    return;
  }
  const int seconds = static_cast<int>(std::ceil(_reviveLeft));
  if (seconds == _shownSeconds) return;
  _shownSeconds = seconds;
  if (TextLabel* text = _shotDownCountdown.Get()) text->SetText(fmt::format("Back in {} s", seconds));
}

void HudMessages::Pulse(float dt) {
  const Level* level = _level.Get();
  Button* button = level ? level->ChooseLevelButton() : nullptr;
  if (!button) return;
  SceneObject* label = button->Owner().Children().empty() ? nullptr : button->Owner().Children().front();
  if (!label) return;
  float scale = 1.0f;
  if (level->IsCompleted()) {
    _pulseTime += dt;
    scale = 1.0f + PulseSize * (0.5f + 0.5f * std::sin(_pulseTime * PulseSpeed));
  }
  if (label->LocalScale().x != scale) label->SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void HudMessages::ShowHint(float dt) {
  SceneObject* panel = _hint.Get();
  if (!panel) return;
  if (const Helicopter* player = _player.Get())
    if (const auto* movement = player->Owner().GetComponent<HelicopterMovement>();
        movement && movement->Moving())
      Done(Steer);
  int next = 0;
  const char* text = nullptr;
  for (const HintText& h : Hints)
    if ((_hintsDone & h.hint) == 0) {
      next = h.hint;
      text = h.text;
      break;
    }
  // Not over the other messages (a shot-down helicopter has nothing to do, a finished level neither) nor over
  // a menu the player is reading.
  const SceneObject* shotDown = _shotDown.Get();
  const bool show = next != 0 && _player.Get() && _hintTime < _hintSeconds &&
                    !(_level.Get() && _level->IsCompleted()) && !(shotDown && shotDown->ActiveSelf()) &&
                    !(_layout.Get() && _layout->AnyMenuOpen());
  if (show) _hintTime += dt;
  if (panel->ActiveSelf() != show) panel->SetActive(show);
  // Clear of the helicopter in the middle of the view: lower on a wide screen, above the stick on a tall one.
  if (RectTransform* rt = RectTransform::Of(*panel); rt && show)
    if (const RectTransform* parent = rt->ParentRect()) {
      const glm::vec2 size = parent->Size();
      const float y = size.x >= size.y ? _hintHeightWide : _hintHeightTall;
      if (rt->AnchoredPosition().y != y) rt->SetAnchoredPosition({rt->AnchoredPosition().x, y});
    }
  if (show && next != _shownHint) {
    _shownHint = next;
    if (TextLabel* label = _hintText.Get()) label->SetText(text);
  }
}

void HudMessages::Describe(TypeBuilder<HudMessages>& type) {
  type.Field("_levelsMenu", &HudMessages::_levelsMenu)
      .Field("_shotDown", &HudMessages::_shotDown)
      .Field("_shotDownCountdown", &HudMessages::_shotDownCountdown)
      .Field("_banner", &HudMessages::_banner)
      .Field("_hint", &HudMessages::_hint)
      .Field("_hintText", &HudMessages::_hintText)
      .Field("_bannerSeconds", &HudMessages::_bannerSeconds)
      .Field("_hintSeconds", &HudMessages::_hintSeconds)
      .Field("_hintHeightWide", &HudMessages::_hintHeightWide)
      .Field("_hintHeightTall", &HudMessages::_hintHeightTall);
}

}  // namespace skyrend
