// The shop's counters, crates, shelves and checkout desks (variants 1 to 20): goods slots per
// variant, hinged doors on the fruit counters (2, 3) and the extinguisher cupboard (10).
#pragma once

#include "app/supermarket/node/ShopCabinet.h"

namespace town::supermarket {

class S_fruitAreaCabinet : public S_shopCabinet {
 public:
  void ctor(const Value& params) override;
  const SlotTable& slotTable() const override;
  std::string pictureFolder() const override { return "diyroom/static/s_fruitareacabinet/"; }
  // The egg shelf (11) stacks its boxes as a pyramid, each higher box drawn over the ones below
  // it, and the paper-roll stand (20) its second basket tower above and in front of the first:
  // there a higher prop stands in front, at about 110 + y (the depths the layout gives the egg
  // boxes), so what is put back keeps its place in the stack. Elsewhere a lower prop stands in
  // front.
  int getNodeZorder(Point pos) const override;
  static constexpr int kEggShelf = 11;
  static constexpr int kRollStand = 20;
};

}  // namespace town::supermarket
