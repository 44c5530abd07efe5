#include "helicopter/Wallet.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "core/AnalyticsExtensions.h"
#include "core/Constants.h"
#include "core/PlayGameSound.h"
#include "core/SavedValue.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/content/ContentLimits.h"
#include "platform/content/TypeBuilder.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/random/Random.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/TransformTweens.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

namespace {
// A quarter of the pool flies per change.
constexpr int CoinsPerChangeDivisor = 4;
const glm::quat Identity(1, 0, 0, 0);
}  // namespace

TweenHandle Wallet::Add(SceneObject& from, int count) {
  if (count <= 0) throw ArgumentOutOfRangeError("count", "an income must be above 0 coins");
  // The coins fly from the given object to the icon; the handle returned covers the whole flight.
  return ChangeAnimated(from, *_icon, count);
}

TweenHandle Wallet::Take(SceneObject& to, int count) {
  if (count <= 0) throw ArgumentOutOfRangeError("count", "a spending must be above 0 coins");
  // The same flight reversed, with the amount negated. A short balance changes nothing and gives
  // an empty handle.
  return ChangeAnimated(*_icon, to, -count);
}

void Wallet::Take(int count) {
  if (count <= 0) throw ArgumentOutOfRangeError("count", "a spending must be above 0 coins");
  // A short balance is ignored without a sound or an error.
  if (_targetValue < count) return;
  _targetValue -= count;
  Save();
  PlayGameSound(GetWorld(), Sound::CoinSpend);
  // No coins fly here, so the counter jumps straight to the balance.
  UpdateValue(_targetValue);
}

void Wallet::OnCreate() {
  if (const Template* coinTemplate = _coinTemplate.Get()) {
    // The wallet's coins live in the world's pool but under the counter, and take turns in the order they
    // came back, so that each flies as often as the others.
    TemplatePool& pool = GetWorld().System<TemplatePool>();
    pool.HandOutInTurn(*coinTemplate);
    std::vector<SceneObject*> made;
    made.reserve(static_cast<size_t>(std::max(_maxSpawnedCoins, 0)));
    for (int i = 0; i < _maxSpawnedCoins; ++i)
      made.push_back(&pool.Acquire(*coinTemplate, glm::vec3(0.0f), Identity, _spawnedCoinsContainer.Get()));
    for (SceneObject* coin : made) pool.ReleaseInPlace(*coin);
  }

  // Edited or foreign saved data; a negative balance would let the counter show nonsense for good.
  _targetValue = ReadSavedCount(GetWorld().RequireService<PrefsStore>(), Constants::WalletCoinsKey);
  // At 0 the counter keeps its authored text.
  if (_targetValue > 0) UpdateValue(_targetValue);
}

TweenHandle Wallet::ChangeAnimated(SceneObject& source, SceneObject& destination, int change) {
  if (change == 0) throw ArgumentOutOfRangeError("count", "a change of 0 coins");
  // A balance at the top of the range keeps what it has; it never wraps into debt.
  const int balance = SaturatingAdd(_targetValue, change);
  if (balance < 0) return {};
  change = balance - _targetValue;
  if (change == 0) return {};
  const int coins = _maxSpawnedCoins / CoinsPerChangeDivisor;

  _targetValue += change;
  Save();
  // A spending is heard once as it leaves, an income coin by coin as they land.
  if (change < 0) PlayGameSound(GetWorld(), Sound::CoinSpend);

  TweenManager& tweens = GetWorld().Tweens();
  TweenSequence& flight = tweens.Sequence();
  flight.SetTarget(Self()).SetName("wallet flight");

  const glm::vec3 start = ScreenPointOf(source);
  const glm::vec3 end = ScreenPointOf(destination);
  const int step = coins > 0 ? change / coins : 0;
  Random& random = GetWorld().RequireService<Random>();
  int launched = 0;
  for (int i = 0; i < coins; ++i) {
    SceneObject* coin = TakeCoin(start);
    if (!coin) break;
    ++launched;
    const glm::vec2 p = random.InsideUnitCircle();
    const float duration = random.Range(_minDuration, _maxDuration);

    Tween& hop = TransformTweens::Move(
                     *coin, glm::vec3(p.x * _spawnSpreadMultiplier.x, p.y * _spawnSpreadMultiplier.y, 0.0f),
                     0.25f * duration)
                     .SetRelative()
                     .SetEase(Ease::InCubic);
    Tween& land = TransformTweens::Move(*coin, end, 0.75f * duration).SetEase(Ease::InOutBack);
    TweenSequence& coinFlight = tweens.Sequence();
    coinFlight.Append(hop).Append(land).SetTarget(Self()).SetName("wallet coin");
    const Handle<SceneObject> flying(coin);
    if (change > 0) {
      coinFlight.OnComplete([this, flying, step] {
        ReturnCoin(flying);
        PlayGameSound(GetWorld(), Sound::CoinPickup);
        UpdateValue(_currentValue + step);
      });
    } else {
      // Counted down as it leaves. While an income is still being counted up the step may fall below 0:
      // the counter skips it (the other coins and the final count go on), which is by design, not a fault.
      coinFlight.OnStart([this, step] { StepDown(step); });
      coinFlight.OnComplete([this, flying] { ReturnCoin(flying); });
    }
    flight.Insert(0.0f, coinFlight);
  }
  // With no coin in the air (a pool too small, or its coins destroyed) an income is heard as it is counted.
  const bool incomeUnheard = change > 0 && launched == 0;
  flight.OnComplete([this, incomeUnheard] {
    if (incomeUnheard) PlayGameSound(GetWorld(), Sound::CoinPickup);
    UpdateValue(_targetValue);
  });
  return flight.Handle();
}

void Wallet::Save() {
  World& world = GetWorld();
  PrefsStore& prefs = world.RequireService<PrefsStore>();
  prefs.SetInt(Constants::WalletCoinsKey, _targetValue);
  // The balance is news only once it is kept, and news that cannot go out must not undo or repeat a sale.
  const int balance = _targetValue;
  prefs.AfterCommit([&world, balance] {
    try {
      AnalyticsExtensions::UpdateUserSoft(world, balance);
    } catch (const std::exception& e) {
      Log::Warning("analytics: the balance of {} coins was not reported: {}", balance, e.what());
    }
  });
}

void Wallet::UpdateValue(int newValue) {
  if (newValue < 0) throw ArgumentOutOfRangeError("newValue", "the counter cannot show a negative balance");
  _currentValue = newValue;
  if (TextLabel* text = _text.Get()) text->SetText(std::to_string(newValue));
}

void Wallet::StepDown(int step) {
  // The step is negative: a counter at 10 with a step of -20 would reach -10. Tested here because
  // UpdateValue throws below 0.
  const int newValue = _currentValue + step;
  if (newValue < 0) {
    Log::Info(
        "wallet counter skips the step to {} (newValue below 0); it shows the balance when the flight ends",
        newValue);
    return;
  }
  UpdateValue(newValue);
}

glm::vec3 Wallet::ScreenPointOf(const SceneObject& object) const {
  const glm::vec3 position = object.Position();
  // A UI object's position is used as it stands. Others are projected through the main camera with
  // the depth dropped, so both ends of a flight lie in one space.
  if (RectTransform::Of(object)) return position;
  const Camera* camera = Camera::Main(GetWorld());
  if (!camera) return position;
  const glm::vec3 screen = camera->WorldToScreenPoint(position);
  return {screen.x, screen.y, 0.0f};
}

SceneObject* Wallet::TakeCoin(const glm::vec3& at) {
  const Template* coinTemplate = _coinTemplate.Get();
  if (!coinTemplate) return nullptr;
  TemplatePool& pool = GetWorld().System<TemplatePool>();
  // The pool would build another; the wallet flies only the coins it has, fewer when the others are out.
  if (pool.FreeCount(*coinTemplate) == 0) return nullptr;
  return &pool.Acquire(*coinTemplate, at, Identity, _spawnedCoinsContainer.Get());
}

void Wallet::ReturnCoin(const Handle<SceneObject>& coin) {
  if (SceneObject* object = coin.Get()) GetWorld().System<TemplatePool>().ReleaseInPlace(*object);
}

void Wallet::Describe(TypeBuilder<Wallet>& type) {
  type.Field("_icon", &Wallet::_icon)
      .Field("_text", &Wallet::_text)
      .Field("_coinTemplate", &Wallet::_coinTemplate)
      .Field("_spawnedCoinsContainer", &Wallet::_spawnedCoinsContainer)
      .Field("_maxSpawnedCoins", &Wallet::_maxSpawnedCoins)
      .Field("_spawnSpreadMultiplier", &Wallet::_spawnSpreadMultiplier)
      .Field("_minDuration", &Wallet::_minDuration)
      .Field("_maxDuration", &Wallet::_maxDuration)
      .Check([](const Wallet& w, CheckContext& c) {
        if (w._maxSpawnedCoins < 0) c.Problem("_maxSpawnedCoins", "must not be negative");
        if (w._maxSpawnedCoins > ContentLimits::MaxPooledObjects)
          c.Problem("_maxSpawnedCoins", fmt::format("{} is more than a pool may keep ({} at most)",
                                                    w._maxSpawnedCoins, ContentLimits::MaxPooledObjects));
        if (!(w._minDuration >= 0)) c.Problem("_minDuration", "must not be negative");
        if (!(w._maxDuration >= w._minDuration)) c.Problem("_maxDuration", "must not be below _minDuration");
      });
}

}  // namespace skyrend
