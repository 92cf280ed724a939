// An empty holder of a DIY building (`S_empty_shelf`): an area of `contentSize` with no picture
// of its own (the backdrop or the wall shows the shelf) where released props stay, saved as its
// children. With `openPlace` a prop stands where it was let go within the area; without it, on
// the area's bottom line. `limitUp` lets a release that far above the area still count.
#pragma once

#include "host/s_nodes/s_host_furniture.h"

namespace town {

class S_empty_shelf : public S_hostFurniture {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  bool staticJudgeNode(LifeNode* node) override;
  // Where a prop `w` wide released with its bottom centre at `p` (holder space) stands, or
  // nothing when it is not for this holder.
  std::optional<Point> spotFor(Point p, float w) const;
  Size _area{100, 60};
  bool _openPlace = false;
  float _limitUp = 0;
};

}  // namespace town
