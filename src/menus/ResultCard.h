#pragma once
// The card that names a monster and how many of its kind the player has killed.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;
class TextLabel;

class ResultCard final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(ResultCard)

  void Initialize(const std::string& name, int kills);

  static void Describe(TypeBuilder<ResultCard>& type);

 private:
  Handle<TextLabel> _name;
  Handle<TextLabel> _killCount;
};

}  // namespace skyrend
