#pragma once
// The full-screen panel that greets the roster screen: two slices and a text slide in, the text's arrival
// sparks an effect and reports that the panel is done, then everything slides out and fades, once.
#include "platform/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;
class CanvasGroup;
class ParticleEffect;
class RectTransform;

class StartPanel final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(StartPanel)

  Event<> Closed;

  static void Describe(TypeBuilder<StartPanel>& type);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void OnTextArrived();
  void OnSequenceCompleted();

  Handle<RectTransform> _topSlice;
  Handle<RectTransform> _text;
  Handle<RectTransform> _bottomSlice;
  Handle<ParticleEffect> _effect;
  float _duration = 0.5f;

  Handle<CanvasGroup> _group;
};

}  // namespace skyrend
