#include "app/supermarket/node/S_cabinetBase.h"

namespace town::supermarket {

void S_cabinetBase::ctor(const Value& params) {
  S_shopCabinet::ctor(params);
  _categoryName = "s_cabinetbase";
}

const S_shopCabinet::SlotTable& S_cabinetBase::slotTable() const {
  static const SlotTable table = {
      // Drinks: three shelves.
      {21, {Rect(60, 225, 380, 88), Rect(60, 145, 380, 85), Rect(60, 82, 380, 84)}},
      // Snacks: the bottom shelf (the hooks above hold the bags).
      {22, {Rect(50, 45, 360, 80)}},
  };
  return table;
}

}  // namespace town::supermarket
