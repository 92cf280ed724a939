// A quilt or cushion of the loft bed: a picture by tag that wobbles when tapped and takes no
// drops.
#pragma once

#include "host/node/life_node.h"

namespace town::zvhome {

class S_bedclothes : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

}  // namespace town::zvhome
