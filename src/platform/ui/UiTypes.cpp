/*
 * Describes the UI's enums, records and components to a TypeRegistry in one pass, pairing text
 * names with C++ values and members. It keeps no state of its own; everything goes into the
 * registry passed in.
 */
#include "platform/ui/UiTypes.h"

#include "platform/content/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

void RegisterUiTypes(TypeRegistry& types) {
  // The names are text beside the enumerators, so renaming an enumerator in code leaves the
  // registered name as it was.
  types.AddEnum<Canvas::ScaleMode>("CanvasScaleMode",
                                   {{"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize},
                                    {"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize}});
  types.AddEnum<Image::Type>("ImageType", {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
  using A = TextLabel::Alignment;
  types.AddEnum<A>("TextAlignment", {{"TopLeft", A::TopLeft},
                                     {"Top", A::Top},
                                     {"TopRight", A::TopRight},
                                     {"Left", A::Left},
                                     {"Center", A::Center},
                                     {"Right", A::Right},
                                     {"BottomLeft", A::BottomLeft},
                                     {"Bottom", A::Bottom},
                                     {"BottomRight", A::BottomRight}});
  // Each field is tied to its member by pointer, so its type comes from the struct itself; a
  // member added to the struct stays unregistered until it gets a line here.
  types.AddRecord<Sprite>("Sprite")
      .Field("texture", &Sprite::texture)
      .Field("uvRect", &Sprite::uvRect)
      .Field("pixelSize", &Sprite::pixelSize)
      .Field("border", &Sprite::border);
  types.AddRecord<Selectable::Tints>("SelectableTints")
      .Field("normal", &Selectable::Tints::normal)
      .Field("pressed", &Selectable::Tints::pressed)
      .Field("disabled", &Selectable::Tints::disabled);

  types.AddComponent<Canvas>();
  types.AddComponent<RectTransform>();
  types.AddComponent<CanvasGroup>();
  // Image and TextLabel are registered along with Graphic, and Button with Selectable; the other
  // components name just themselves.
  types.AddComponent<Image, Graphic>();
  types.AddComponent<TextLabel, Graphic>();
  types.AddComponent<Button, Selectable>();
  types.AddComponent<Slider>();
  types.AddComponent<EventSystem>();
  types.AddComponent<OnScreenJoystick>();
}

}  // namespace skyrend
