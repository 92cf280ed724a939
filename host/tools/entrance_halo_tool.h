// `EntranceHaloTool`: the soft pulsing halo that marks a way in or out of a place (an elevator
// cabin, a door to another floor), drawn behind the node it marks.
#pragma once

#include "engine/node.h"

namespace town {

struct EntranceHaloToolFacade {
  static constexpr const char* kPicture = "common/halo/entrance.png";
  static constexpr int kTag = 0x4a10;
  // Adds the halo to `node` (once; a second call keeps the first), centred on its bottom edge
  // and behind its own pictures, fading in and out without end. Returns the halo.
  Node* loadHalo(Node* node) const;
  // The halo of `node`, or null.
  Node* halo(Node* node) const;
};

inline constexpr EntranceHaloToolFacade EntranceHaloTool{};

}  // namespace town
