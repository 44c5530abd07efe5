#pragma once
// A consumable marker: consuming it hides it, takes away its contacts and plays its effect. It stays in
// the scene and can be consumed again.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class ParticleEffect;
class Renderer;

class Cell : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(Cell)

  void Consume();

  static void Describe(TypeBuilder<Cell>& type);

 protected:
  void OnCreate() override;

 private:
  Handle<ParticleEffect> _consumeEffect;
  Handle<Renderer> _renderer;
  Handle<Collider> _collider;
};

}  // namespace skyrend
