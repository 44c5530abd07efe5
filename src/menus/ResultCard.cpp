/*
 * Writes a name and a kill count into two authored labels, so that a count of 3 reads "x 3".
 */
#include "menus/ResultCard.h"

#include <fmt/format.h>

#include "platform/content/TypeBuilder.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

void ResultCard::Initialize(const std::string& name, int kills) {
  _name->SetText(name);
  _killCount->SetText(fmt::format("x {0}", kills));
}

void ResultCard::Describe(TypeBuilder<ResultCard>& type) {
  type.Field("_name", &ResultCard::_name).Field("_killCount", &ResultCard::_killCount);
}

}  // namespace skyrend
