#pragma once

namespace skyrend {

class TypeRegistry;

// The roster screen's components: the carousel and its slots, the main button, the panels and the result
// card, the screen's wiring, the way there from a level and the kill counter that feeds the cards.
void RegisterMenusTypes(TypeRegistry& types);

}  // namespace skyrend
