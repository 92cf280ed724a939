// Gift boxes `D_packingbox` (and its kinds 2 to 4): a box keeps what it wraps hidden and out of
// reach, also when it is built again from a save; `change(tag)` rewraps it in another paper.
#pragma once

#include "host/props/generic_prop.h"

namespace town {

class D_packingbox : public GenericProp {
 public:
  // `flowerTag` (the bouquets of kinds 3 and 4).
  void ctor(const Value& params) override;
  // What the box holds from its entry is hidden.
  void initData() override;
  // Nothing rests on a box: all it holds is what it wraps, hidden again at every start, so a
  // prop set on its top would be lost inside it at the next one.
  bool takesProps() const override { return false; }
  // Hides a wrapped item: not shown, not touched, no drop target (with what it carries).
  void nodeHide(LifeNode* item);
  // The wrapping picture of `tag`, kept as the entry's `tag`.
  void change(int tag);
  // The life nodes the box wraps.
  std::vector<LifeNode*> wrapped() const;

  bool _isPackingBox2 = false;
  Value _flowerTag;
};

}  // namespace town
