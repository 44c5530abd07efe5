/*
 * Arranges the HUD inside the owner's rectangle, scaling elements down, never up, so that they fit
 * its width. Creation records each element's authored size, and every later arrangement starts
 * from those records, not from the live rectangles it has overwritten, so repeated passes do not
 * compound. Start does the first arrangement, and the frame callback repeats it when the area's
 * size differs from the one last arranged for. The queries at the end read the live rectangles
 * back as screen rectangles, leaving out what is inactive or fully transparent.
 */
#include "levels/HudLayout.h"

#include <algorithm>

#include "platform/content/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace skyrend {

namespace {
// Below this the banner would be too small to read beside the corners: it takes a row of its own.
constexpr float SmallestBannerBesideCorners = 0.8f;
constexpr float TitleTop = 20.0f;
constexpr float BarBelowTitle = 8.0f;
constexpr float BarTextGap = 10.0f;
constexpr float BannerTop = 16.0f;
constexpr float EnemiesBelowCoins = 12.0f;
// The stick keeps more room to the edges than the margin: a thumb rests beside it.
constexpr float StickEdge = 60.0f;

// An element can be active yet invisible, so the walk starts at the object itself and climbs to
// the root: one canvas group at zero alpha anywhere on the way hides it.
bool Shows(const SceneObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (const RectTransform* rt = RectTransform::Of(*o))
      if (const CanvasGroup* group = rt->GetCanvasGroup(); group && group->Alpha() <= 0.0f) return false;
  return true;
}

// Corners are measured upwards from the bottom of the screen, the result downwards from the top.
// On a screen 1080 high, corners between y 900 and 1000 give y = 80 and height 100. Taking the
// minimum and maximum of all the corners gives the enclosing box even for a rotated element.
UiRect ScreenRect(const RectTransform& rt, float screenHeight) {
  const auto c = rt.ScreenCorners();
  glm::vec2 lo = c[0], hi = c[0];
  for (const glm::vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, screenHeight - hi.y, hi.x - lo.x, hi.y - lo.y};
}

UiRect Union(const UiRect& a, const UiRect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

void ShrinkLabels(SceneObject& object) {
  if (auto* label = object.GetComponent<TextLabel>()) label->SetShrinkToFit(true);
  for (SceneObject* child : object.Children()) ShrinkLabels(*child);
}
}  // namespace

// Sizes must be recorded before the first Arrange, which overwrites them.
void HudLayout::OnCreate() {
  _area = Owner().GetComponent<RectTransform>();
  Remember(_titlePart, _title);
  Remember(_barPart, _levelBar);
  Remember(_barTextPart, _levelBarText);
  Remember(_bannerPart, _taskBanner);
  Remember(_coinsPart, _coins);
  Remember(_enemiesPart, _enemies);
  Remember(_stickPart, _stick);
  Remember(_buttonPart, _levelsButton);
  // Sized once before the loop, so that _menuParts[i] always belongs to _menus[i].
  _menuParts.assign(_menus.size(), Part{});
  for (size_t i = 0; i < _menus.size(); ++i) Remember(_menuParts[i], _menus[i]);
}

void HudLayout::OnStart() {
  // Not when created: the elements below apply their authored places when they are created, after this.
  Arrange();
}

void HudLayout::OnFrame(float) {
  const RectTransform* area = _area.Get();
  if (area && area->Size() != _arrangedFor) Arrange();
}

void HudLayout::Remember(Part& part, const Handle<RectTransform>& rect) {
  part.rect = rect;
  if (RectTransform* rt = rect.Get()) {
    part.size = rt->SizeDelta();
    ShrinkLabels(rt->Owner());
  }
}

// The anchor point doubles as the pivot, so the position is the offset from a point of the area to
// the same point of the element, and scaling shrinks the element towards that point. With both
// anchors equal, the size delta is the element's full size.
void HudLayout::Place(const Part& part, glm::vec2 anchor, glm::vec2 position, float scale,
                      glm::vec2 size) const {
  RectTransform* rt = part.rect.Get();
  if (!rt) return;
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  rt->Owner().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

// The authored width is the upper limit and also the fallback when there is no label or no UI
// system to measure with. A short title thus leaves more room for the banner.
float HudLayout::TitleWidth() const {
  const RectTransform* rt = _titlePart.rect.Get();
  const TextLabel* label = rt ? rt->Owner().GetComponent<TextLabel>() : nullptr;
  auto* ui = GetWorld().FindSystem<UiSystem>();
  if (!label || !ui) return _titlePart.size.x;
  // A little room past the last letter, so that no rounding clips it.
  return std::min(_titlePart.size.x, ui->Metrics().Width(label->Runs()) + 8.0f);
}

void HudLayout::Arrange() {
  const RectTransform* area = _area.Get();
  if (!area) return;
  const glm::vec2 s = area->Size();
  _arrangedFor = s;
  const float m = _margin, g = _gap;

  // The top corners: the title over the level bar on the left, the coins over the enemy counter on the right.
  const float titleWidth = TitleWidth();
  const float barRow = _barPart.size.x + BarTextGap + _barTextPart.size.x;
  const float left = std::max(titleWidth, barRow);
  const float right = std::max(_coinsPart.size.x, _enemiesPart.size.x);
  // One scale serves both top corners so that they match. With m = 20, g = 10, left = 500 and
  // right = 300, an area 690 wide gives 640 / 800 = 0.8. The divisor is kept at 1 or more against
  // empty parts, and the clamp stops a very narrow area from giving a negative scale.
  const float corners = std::clamp((s.x - 2 * m - g) / std::max(1.0f, left + right), 0.0f, 1.0f);
  const float barTop = TitleTop + _titlePart.size.y + BarBelowTitle;
  const float barMiddle = barTop + _barPart.size.y * 0.5f;
  Place(_titlePart, {0, 1}, {m, -TitleTop * corners}, corners, {titleWidth, _titlePart.size.y});
  Place(_barPart, {0, 1}, {m, -barTop * corners}, corners);
  // The text is centred vertically on the bar, whichever of the two is taller. Offsets inside the
  // corner are scaled with it, while the side margin is not.
  Place(_barTextPart, {0, 1},
        {m + (_barPart.size.x + BarTextGap) * corners, -(barMiddle - _barTextPart.size.y * 0.5f) * corners},
        corners);
  const float enemiesTop = TitleTop + _coinsPart.size.y + EnemiesBelowCoins;
  Place(_coinsPart, {1, 1}, {-m, -TitleTop * corners}, corners);
  Place(_enemiesPart, {1, 1}, {-m, -enemiesTop * corners}, corners);
  const float leftBottom = std::max(barTop + _barPart.size.y, barMiddle + _barTextPart.size.y * 0.5f);
  const float rightBottom = enemiesTop + _enemiesPart.size.y;

  // The banner between the corners when it fits there, else on a row of its own under them.
  const glm::vec2 banner = _bannerPart.size;
  const float gapStart = m + left * corners + g, gapEnd = s.x - m - right * corners - g;
  // Negative when the corners leave no gap at all, which also sends the banner to its own row.
  const float beside = std::min(1.0f, (gapEnd - gapStart) / std::max(1.0f, banner.x));
  if (beside >= SmallestBannerBesideCorners) {
    const float half = banner.x * beside * 0.5f;
    // Centred on the area unless a corner is in the way. With a gap from 400 to 800 in an area
    // 1000 wide, a banner 400 wide gets centre 600, placed as +100 because its anchor is the
    // middle of the top edge.
    const float centre = std::clamp(s.x * 0.5f, gapStart + half, gapEnd - half);
    Place(_bannerPart, {0.5f, 1}, {centre - s.x * 0.5f, -BannerTop}, beside);
  } else {
    // Both bottoms are unscaled distances from the top, so they are scaled here before the gap is
    // added.
    const float below = std::max(leftBottom, rightBottom) * corners + g;
    const float own = std::clamp((s.x - 2 * m) / std::max(1.0f, banner.x), 0.0f, 1.0f);
    Place(_bannerPart, {0.5f, 1}, {0, -below}, own);
  }

  // The bottom corners: the stick and the Levels button.
  const float bottomRow = StickEdge + _stickPart.size.x + g + _buttonPart.size.x + m;
  const float bottom = std::clamp(s.x / std::max(1.0f, bottomRow), 0.0f, 1.0f);
  const glm::vec2 stickCentre = (glm::vec2(StickEdge) + _stickPart.size * 0.5f) * bottom;
  if (RectTransform* stick = _stickPart.rect.Get()) {
    // The stick turns about its centre: it keeps its own pivot.
    stick->SetAnchors({0, 0}, {0, 0});
    stick->SetSizeDelta(_stickPart.size);
    const glm::vec2 pivot = stick->Pivot();
    // The anchored position places the pivot, so the pivot's scaled distance from the centre is
    // added. For a stick of size 200 at scale 1 the centre is 160; a pivot of 0 then gives 160 -
    // 100 = 60.
    stick->SetAnchoredPosition(stickCentre + (pivot - glm::vec2(0.5f)) * _stickPart.size * bottom);
    stick->Owner().SetLocalScale(glm::vec3(bottom, bottom, 1.0f));
  }
  Place(_buttonPart, {1, 0}, {-m, m * bottom}, bottom);

  // Menus keep their place in the middle and shrink to the safe area.
  for (const Part& menu : _menuParts) {
    RectTransform* rt = menu.rect.Get();
    // A size that is not positive cannot be divided by; such a menu keeps its scale.
    if (!rt || menu.size.x <= 0 || menu.size.y <= 0) continue;
    // The tighter direction decides. A menu of 800 by 600 in an area of 700 by 700 with a margin
    // of 20 gets min(0.825, 1.1) = 0.825.
    const float fit =
        std::clamp(std::min((s.x - 2 * m) / menu.size.x, (s.y - 2 * m) / menu.size.y), 0.0f, 1.0f);
    rt->Owner().SetLocalScale(glm::vec3(fit, fit, 1.0f));
  }
}

std::vector<HudLayout::Placed> HudLayout::VisibleElements() const {
  std::vector<Placed> out;
  const float h = static_cast<float>(GetWorld().System<Screen>().Height());
  auto add = [&](const char* name, const Part& part) {
    const RectTransform* rt = part.rect.Get();
    if (rt && Shows(rt->Owner())) out.push_back({name, ScreenRect(*rt, h)});
  };
  add("Title", _titlePart);
  // The bar and its "done / all" text read as one element.
  const RectTransform* bar = _barPart.rect.Get();
  const RectTransform* barText = _barTextPart.rect.Get();
  // The text only widens the bar's entry: with the bar hidden, neither is listed.
  if (bar && Shows(bar->Owner())) {
    UiRect r = ScreenRect(*bar, h);
    if (barText && Shows(barText->Owner())) r = Union(r, ScreenRect(*barText, h));
    out.push_back({"LevelBar", r});
  }
  add("TaskBanner", _bannerPart);
  add("CoinPanel", _coinsPart);
  add("EnemyCounter", _enemiesPart);
  add("Stick", _stickPart);
  add("LevelsButton", _buttonPart);
  return out;
}

// A menu faded to zero alpha counts as closed even while its object is active.
bool HudLayout::AnyMenuOpen() const {
  for (const Part& menu : _menuParts)
    if (const RectTransform* rt = menu.rect.Get(); rt && Shows(rt->Owner())) return true;
  return false;
}

std::vector<HudLayout::Placed> HudLayout::OpenMenus() const {
  std::vector<Placed> out;
  const float h = static_cast<float>(GetWorld().System<Screen>().Height());
  for (const Part& menu : _menuParts) {
    const RectTransform* rt = menu.rect.Get();
    if (!rt || !Shows(rt->Owner())) continue;
    out.push_back({rt->Owner().Name(), ScreenRect(*rt, h)});
  }
  return out;
}

void HudLayout::Describe(TypeBuilder<HudLayout>& type) {
  type.Field("_title", &HudLayout::_title)
      .Field("_levelBar", &HudLayout::_levelBar)
      .Field("_levelBarText", &HudLayout::_levelBarText)
      .Field("_taskBanner", &HudLayout::_taskBanner)
      .Field("_coins", &HudLayout::_coins)
      .Field("_enemies", &HudLayout::_enemies)
      .Field("_stick", &HudLayout::_stick)
      .Field("_levelsButton", &HudLayout::_levelsButton)
      .Field("_menus", &HudLayout::_menus)
      .Field("_margin", &HudLayout::_margin)
      .Field("_gap", &HudLayout::_gap);
}

}  // namespace skyrend
