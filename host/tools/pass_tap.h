// Pass-through taps of fixtures: the touch is handed on to the strip's scroll (a move only
// once it went more than 5 points across from its start) and, at its end, counts as a tap when
// it never went that far and no other finger is down.
#pragma once

#include "host/node/life_node.h"

namespace town {

struct PassTap {
  static constexpr float kSlop = 5;
  Point start;
  bool moved = false;
  void began(LifeNode* node, float x, float y, const Touches& t);
  void moved_(LifeNode* node, float x, float y, const Touches& t);
  // The end handed on; true when the touch was a tap.
  bool ended(LifeNode* node, float x, float y, const Touches& t);
};

}  // namespace town
