#pragma once
// The content folder's project settings (settings/Project.settings.json): the layers the game uses, by number
// and name, and which of them meet in physics. Each named layer lists the layers it collides with; the lists
// must agree both ways. Unnamed layers meet every layer.
//
//   {"layers": [
//     {"index": 0, "name": "Default", "collidesWith": ["Default", "Helicopter"]},
//     {"index": 8, "name": "Helicopter", "collidesWith": ["Default", "Pickup"]},
//     {"index": 13, "name": "Pickup", "collidesWith": ["Helicopter"]}]}
#include <nlohmann/json_fwd.hpp>

#include "platform/content/LayerTable.h"

namespace skyrend {

class ReadContext;

class ProjectSettings {
 public:
  static constexpr const char* Path = "settings/Project.settings.json";

  // Reads the layers of a settings document into `out`; returns false (and leaves `out` alone) when the
  // document has a problem, each reported to `ctx`.
  static bool ReadLayers(const nlohmann::json& doc, ReadContext& ctx, LayerTable& out);
};

}  // namespace skyrend
