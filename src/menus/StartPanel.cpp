/*
 * Plays a one-time intro that brings two slices and a text in from the sides, sends them out the
 * opposite way and fades the panel. OnCreate fetches the canvas group that OnStart then fades, and
 * one sequence drives the rest through two callbacks. Closed is raised halfway, while the panel
 * still blocks input; only the sequence's end lets clicks through.
 */
#include "menus/StartPanel.h"

#include "platform/content/TypeBuilder.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSequence.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace skyrend {
namespace {

// A slide of the anchored x alone, the y kept where the layout put it.
Tween& SlideX(RectTransform& rect, float x, float duration) {
  return UiTweens::AnchorPos(rect, glm::vec2(x, rect.AnchoredPosition().y), duration).SetEase(Ease::InCubic);
}

// Comes in from x to where the layout put it; the start is taken at once.
Tween& SlideInFrom(RectTransform& rect, float x, float duration) {
  // Read before From, which moves the rect to its starting x at once.
  const glm::vec2 authored = rect.AnchoredPosition();
  Tween& t = UiTweens::AnchorPos(rect, authored, duration).SetEase(Ease::InCubic);
  t.From(glm::vec2(x, authored.y));
  return t;
}

}  // namespace

void StartPanel::OnCreate() {
  _group = Owner().GetComponent<CanvasGroup>();
  _group->SetInteractable(true);
  _group->SetBlocksRaycasts(true);
}

void StartPanel::OnStart() {
  const float d = _duration;
  RectTransform& top = *_topSlice;
  RectTransform& text = *_text;
  RectTransform& bottom = *_bottomSlice;
  TweenSequence& sequence = GetWorld().Tweens().Sequence();
  sequence.Insert(0.0f, SlideInFrom(top, 4000.0f, d));
  // With d = 0.5 the text starts at 0.125 s and takes 0.625 s, so it arrives at 0.75 s, just when
  // the slide out begins at 1.5 * d.
  sequence.Insert(0.25f * d, SlideInFrom(text, 2000.0f, 1.25f * d).OnComplete([this] { OnTextArrived(); }));
  sequence.Insert(-0.25f * d, SlideInFrom(bottom, -4000.0f, d));
  sequence.Insert(1.5f * d, SlideX(top, -4000.0f, d));
  sequence.Insert(1.5f * d, SlideX(text, -2000.0f, 1.25f * d));
  sequence.Insert(1.5f * d, SlideX(bottom, 4000.0f, d));
  Tween& fade = UiTweens::Fade(*_group, 0.0f, d);
  fade.From(1.0f);
  // Runs from 2 * d to 3 * d, outlasting the text's exit at 2.75 * d, so the fade ends the
  // sequence.
  sequence.Insert(2.0f * d, fade);
  sequence.OnComplete([this] { OnSequenceCompleted(); });
}

void StartPanel::OnTextArrived() {
  if (ParticleEffect* effect = _effect.Get()) effect->Play();
  Closed.Raise();
}

void StartPanel::OnSequenceCompleted() {
  _group->SetInteractable(false);
  _group->SetBlocksRaycasts(false);
}

void StartPanel::Describe(TypeBuilder<StartPanel>& type) {
  type.Field("_topSlice", &StartPanel::_topSlice)
      .Field("_text", &StartPanel::_text)
      .Field("_bottomSlice", &StartPanel::_bottomSlice)
      .Field("_effect", &StartPanel::_effect)
      .Field("_duration", &StartPanel::_duration)
      .Check([](const StartPanel& p, CheckContext& c) {
        if (!c.Sibling<CanvasGroup>()) c.Problem("", "needs a CanvasGroup on the same object");
        // Written as a negated comparison so that NaN is rejected too.
        if (!(p._duration > 0.0f)) c.Problem("_duration", "must be above 0");
      });
}

}  // namespace skyrend
