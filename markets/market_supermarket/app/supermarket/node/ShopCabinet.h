// What the shop's cabinet classes share on the cabinet base: their picture by variant, a slot
// list per variant, shut doors that cover the slots behind them, a lower prop drawn in front,
// goods on the top edge (`placeTop`, `placeTopOffsetY`), a nested cabinet that drops in front of
// its outer one (`placeFloor`) and cold air while a door stands open.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/supermarket/node/S_base.h"

namespace town::supermarket {

class S_shopCabinet : public S_base {
 public:
  // Never tapped itself: its goods, signs and doors answer where they are drawn, through the
  // cabinet's picture.
  bool hasTapHandlers() const override { return false; }
  using SlotTable = std::map<int, std::vector<Rect>>;

  void ctor(const Value& params) override;
  void loadDisplay() override;
  // The variant's slots from the class's table (none: it takes nothing).
  void loadOtherVariant(int tag) override;
  // A shut door covers the slot under the prop, or the point where it was released.
  bool judgeDoor(LifeNode* node) const override;
  // About 300 − y: a lower prop stands in front.
  int getNodeZorder(Point pos) const override;
  // `placeTop`: a prop released over the upper half goes onto the top edge; else a cabinet
  // standing in another hands it to that one, and the outermost drops it in front.
  void placeOutside(LifeNode* node) override;
  // `placeFloor`: in front of the cabinet it stands in.
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  // Cold air while a door stands open (taps only: a silent restore starts no sound).
  void doorChanged(S_cabinet_door* door, bool open, bool silent) override;

  // Per-class settings.
  virtual const SlotTable& slotTable() const = 0;
  virtual std::string pictureFolder() const = 0;

  bool _placeTop = false;
  float _placeTopOffsetY = 0;
  bool _placeFloor = false;
};

}  // namespace town::supermarket
