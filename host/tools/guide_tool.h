// `GuideTool`: the guide's moving hand with its light trail, and the tapping hand.
#pragma once

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/streak.h"

namespace town {

struct GuideToolFacade {
  // Replaces any hand on `parent` with a hand that moves from `start` to `end` (parent space)
  // again and again, leaving a light trail. Mode 3 is a quick swipe; other modes a slow drag.
  // The hand is kept in the parent's field "_hande", the trail in "_motionStreak".
  void loadHandGuide(Node* parent, const Point& start, const Point& end, int mode = 0) const;
  // Removes the hand and the trail that the parent's fields hold.
  void removeHand(Node* parent) const;
  // A hand tapping at `point` (layer space) every `interval` x 4 seconds, until removed.
  void loadClickHand(Node* layer, const Point& point, float interval = 0.2f) const;
  void removeClickHand(Node* layer) const;

  // What the fields hold (null when nothing or gone).
  Node* hand(Node* parent) const;
  Node* motionStreak(Node* parent) const;
  Node* clickHand(Node* layer) const;
};
inline constexpr GuideToolFacade GuideTool{};

// A node held in a node's free-form field as a weak handle (null when absent or gone).
Node* nodeField(Node* owner, const char* key);
void setNodeField(Node* owner, const char* key, Node* value);

}  // namespace town
