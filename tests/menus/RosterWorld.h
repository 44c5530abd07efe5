#pragma once
// The roster scene as it ships, loaded by itself into a game world with a wallet of its own for the main
// button to pay from, and the controls the tests drive: pointer drags, clicks and double clicks.
#include <string>

#include "core/Constants.h"
#include "helicopter/EconomyWorld.h"
#include "helicopter/Wallet.h"
#include "menus/Carousel.h"
#include "menus/MainButton.h"
#include "menus/RosterMenu.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace skyrend::testing {

class RosterWorld : public EconomyWorld {
 protected:
  static constexpr const char* RosterPath = "scenes/Roster.scene.json";
  // The shipped roster, in carousel order, and what each costs.
  static constexpr const char* Walker = "assets/monsters/Walker.asset.json";  // free, unlocked from the start
  static constexpr const char* Thrower = "assets/monsters/Thrower.asset.json";  // 250
  static constexpr const char* Boat = "assets/monsters/Boat.asset.json";        // 600
  static constexpr const char* Boss = "assets/monsters/Boss.asset.json";        // 2000
  // Degrees between neighbouring slots, as the scene sets them.
  static constexpr float SlotAngle = 32.0f;

  // Loads the roster (before its first frame) with `coins` in the wallet.
  void Open(int coins) {
    prefs->SetInt(Constants::WalletCoinsKey, coins);
    LoadScene(RosterPath);
    wallet = world->CreateObject("Wallet").AddComponent<Wallet>();
    Get<RosterMenu>("RosterCanvas").Connect(*wallet);
  }
  Carousel& Ring() { return Get<Carousel>("RosterCanvas/Carousel"); }
  MainButton& Main() { return Get<MainButton>("RosterCanvas/MainButton"); }
  Button& MainClick() { return Get<Button>("RosterCanvas/MainButton"); }
  SceneObject& Object(const std::string& path) { return Find("RosterCanvas/" + path); }

  void Drag(float dx) {
    Carousel& ring = Ring();
    PointerEventData data;
    data.position = {640.0f, 360.0f};
    ring.OnBeginDrag(data);
    data.position.x += dx;
    ring.OnDrag(data);
    ring.OnEndDrag(data);
  }
  float RingWidth() { return RectTransform::Of(Object("Carousel"))->Size().x; }
  void Click(Button& button) {
    PointerEventData data;
    data.clickCount = 1;
    button.OnPointerClick(data);
  }

  Wallet* wallet = nullptr;
};

}  // namespace skyrend::testing
