/*
 * Builds a scene's JSON in code and returns it as text, which a test stores under EconomyScenePath
 * before loading it. Most objects are shipped templates, with `overrides` naming a component and
 * the fields to replace on it. Values such as "#wallet" refer to the `id` entries in the same
 * text, so an id and the references to it have to change together.
 */
#pragma once
// A small level of the shipped economy pieces: the overlay with the wallet counter and both menus, the cloud
// cover, the four zones and a main camera, wired the way a level scene wires them.
#include <nlohmann/json.hpp>
#include <string>

namespace skyrend::testing {

inline constexpr const char* EconomyScenePath = "scenes/tests/Economy.scene.json";

// `walletFields` and `marketFields` are laid over the shipped templates' own fields.
inline std::string EconomyScene(const nlohmann::json& walletFields = nlohmann::json::object(),
                                const nlohmann::json& marketFields = nlohmann::json::object()) {
  using nlohmann::json;
  // The wallet link goes in first and the caller's fields are merged over it, so passing `_wallet`
  // in `marketFields` replaces the link.
  json market = {{"_wallet", "#wallet"}};
  // update() throws when given something other than an object, so a null argument leaves the
  // market with its wallet link alone.
  if (marketFields.is_object()) market.update(marketFields);
  const json wallet = walletFields.is_object() ? walletFields : json::object();
  // In these brace lists, items that are all pairs starting with a string make an object, and
  // other lists make an array. The extra pair of braces around a lone component is therefore what
  // keeps `components` an array.
  json scene = {
      {"objects",
       json::array({{{"name", "Overlay"},
                     {"components", {{{"type", "Canvas"}}}},
                     {"children",
                      {{{"template", "templates/ui/WalletCounter.template.json"},
                        {"id", "wallet"},
                        {"overrides", {{"Wallet", {{"fields", wallet}}}}}},
                       {{"template", "templates/ui/UpgradeMenu.template.json"},
                        {"id", "upgradeMenu"},
                        {"overrides", {{"UpgradeMenu", {{"fields", {{"_wallet", "#wallet"}}}}}}}},
                       {{"template", "templates/ui/RadarMenu.template.json"},
                        {"id", "radarMenu"},
                        {"overrides",
                         {{"RadarMenu", {{"fields", {{"_wallet", "#wallet"}, {"_radar", "#clouds"}}}}}}}}}}},
                    {{"template", "templates/world/Clouds.template.json"}, {"id", "clouds"}},
                    {{"name", "Zones"},
                     {"children",
                      {{{"template", "templates/zones/MarketZone.template.json"},
                        {"transform", {{"position", {-14, 0, -44}}}},
                        {"overrides", {{"MarketZone", {{"fields", market}}}}}},
                       {{"template", "templates/zones/UpgradeZone.template.json"},
                        {"transform", {{"position", {0, 0, -48}}}},
                        {"overrides", {{"MenuZone", {{"fields", {{"_menu", "#upgradeMenu"}}}}}}}},
                       {{"template", "templates/zones/RadarZone.template.json"},
                        {"transform", {{"position", {14, 0, -44}}}},
                        {"overrides", {{"MenuZone", {{"fields", {{"_menu", "#radarMenu"}}}}}}}},
                       {{"template", "templates/zones/HealZone.template.json"},
                        {"transform", {{"position", {0, 0, -32}}}}}}}},
                    {{"name", "MainCamera"},
                     {"transform", {{"position", {0, 18, -58}}, {"rotation", {40, 0, 0}}}},
                     {"components", {{{"type", "Camera"}, {"fields", {{"isMain", true}}}}}}}})}};
  // Keys come out sorted rather than in the order written above, while arrays keep their order, so
  // the objects stay in sequence.
  return scene.dump(2);
}

}  // namespace skyrend::testing
