// What the shop's two doors to the town share on the host's door base: a character sent
// through leaves for the town map while the game returns to the hub, a cart it pushes is put
// down first, and whatever is released on a door lands on the floor just in front of it.
#pragma once

#include "host/s_nodes/s_base_door.h"

namespace town::supermarket {

class S_shopDoor : public S_baseDoor {
 public:
  // How far below the door's bottom a dropped node lands (a call with 0 means this).
  static constexpr float kFloorDisy = -14;
  static constexpr int kTownSceneId = 1;

  void placeFloorFor(LifeNode* node, float disy = kFloorDisy, bool behind = false) override;
  // The leave step: the character (if any) is written to the spot in front of the shop on the
  // town map; then, when the scene has a button layer, taps stop and the game goes to the hub.
  void nextStep(LifeNode* role) override;
  void roleLayDownCart(LifeNode* role) override;
  // A character's entry rewritten for the town map (x 1301 to 1401, y 180 to 200).
  static void sendToTown(LifeNode* role);
  // Publishes the door on the main layer under `name`.
  void publishAs(const char* name);
};

}  // namespace town::supermarket
