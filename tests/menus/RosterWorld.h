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
#include "platform/camera/Camera.h"
#include "platform/render/MeshRenderer.h"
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

  // The part of the screen an object's meshes cover, in pixels from the bottom-left corner.
  struct ScreenBox {
    glm::vec2 min{1e9f}, max{-1e9f};
    bool Meets(const ScreenBox& o) const {
      return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
  };
  ScreenBox OnScreen(const SceneObject& object) {
    ScreenBox box;
    const Camera* camera = Camera::Main(*world);
    if (!camera) return box;
    for (const MeshRenderer* r : object.GetComponentsInChildren<MeshRenderer>()) {
      const RenderBounds b = r->WorldBounds();
      if (b.empty) continue;
      for (int c = 0; c < 8; ++c) {
        const glm::vec3 corner((c & 1) ? b.max.x : b.min.x, (c & 2) ? b.max.y : b.min.y,
                               (c & 4) ? b.max.z : b.min.z);
        const glm::vec2 p(camera->WorldToScreenPoint(corner));
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
      }
    }
    return box;
  }
  static ScreenBox OnScreen(const RectTransform& rect) {
    const auto c = rect.ScreenCorners();
    return {glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])),
            glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]))};
  }

  Wallet* wallet = nullptr;
};

}  // namespace skyrend::testing
