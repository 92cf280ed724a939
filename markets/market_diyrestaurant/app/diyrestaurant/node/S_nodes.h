// The DIY restaurant's own nodes: the walking stairs (the host's with the restaurant's values),
// the double door's leaves and the partition columns, of which those with a `contentSize`
// are covering pieces.
#pragma once

#include "host/s_nodes/s_host_furniture.h"
#include "host/s_nodes/s_tap_leaf.h"
#include "host/s_nodes/s_walking_stairs.h"

namespace town::diyrestaurant {

WalkingStairsValues stairsValues();

class S_stairs : public WalkingStairs {
 public:
  S_stairs() { values = stairsValues(); }
};

// A leaf of the double door ("diyrestaurant/static/door/<tag>_<status>.png"; tag 1 left,
// 2 right).
class S_door_sigle : public S_tapLeaf {
 public:
  S_door_sigle() { folder = "diyrestaurant/static/door/"; }
};

// A partition column (`rect`); with a `contentSize` it is a covering piece of the upper floor
// that shows "diyrestaurant/static/column/<tag>.png" over that extent (in front of what stands
// there at z 1000, behind it at z -1000).
class S_column : public town::S_column {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  bool _isCover = false;
};

}  // namespace town::diyrestaurant
