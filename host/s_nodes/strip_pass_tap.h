// The tap of furniture that must not block scrolling: every touch is handed on to the strip,
// a touch that moved more than 5 points sideways scrolls instead of tapping, and a touch that
// ends while another finger is down is no tap.
#pragma once

#include "host/node/life_node.h"

namespace town::snode {

struct StripPassTap {
  enum class End { Tap, Moved, OtherFinger };

  // The touch start; `pass` false keeps it from the strip (and counts it as moved).
  void began(LifeNode* from, float x, float y, const Touches& t, bool pass = true);
  // Sideways moves past 5 points scroll the strip and mark the touch as moved.
  void moved(LifeNode* from, float x, float y, const Touches& t);
  // Hands the end on and tells what the touch was.
  End ended(LifeNode* from, float x, float y, const Touches& t);

  Point _beganPos;
  bool _isMove = false;
};

}  // namespace town::snode
