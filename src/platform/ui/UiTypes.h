#pragma once
// The UI components content can place (canvas, rect transforms, images, text, buttons, sliders, the event
// system, the on-screen stick), with their enums and records.
namespace skyrend {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& types);

}  // namespace skyrend
