// The tap of a fixture that must not block scrolling: every touch goes on to the strip (its
// moves once the finger went more than 5 units sideways); a tap is a touch that stayed within
// 5 units sideways with no other finger down at its end.
#pragma once

#include "engine/touch.h"
#include "host/node/life_node.h"

namespace town {

struct PassThroughTap {
  Point _beganPos;
  bool _isMove = false;
  bool active = false;
  void began(LifeNode* node, float x, float y, const Touches& t);
  void moved(LifeNode* node, float x, float y, const Touches& t);
  // True when the touch counts as a tap; `otherFinger` tells whether another finger is down.
  bool ended(LifeNode* node, float x, float y, const Touches& t, bool* otherFinger = nullptr);
};

}  // namespace town
