#include "app/supermarket/node/S_fruitAreaCabinet.h"

#include <cmath>

namespace town::supermarket {

void S_fruitAreaCabinet::ctor(const Value& params) {
  S_shopCabinet::ctor(params);
  _categoryName = "s_fruitareacabinet";
}

int S_fruitAreaCabinet::getNodeZorder(Point pos) const {
  if (_tag == kEggShelf || _tag == kRollStand) return 110 + int(std::lround(pos.y));
  return S_shopCabinet::getNodeZorder(pos);
}

// Slots (lower-left corner, size) shelf by shelf, upper shelves first: a prop over two
// overlapping bands goes to the upper one when its foot is on it.
const S_shopCabinet::SlotTable& S_fruitAreaCabinet::slotTable() const {
  static const SlotTable table = {
      // Packed meals: three shelves.
      {1, {Rect(25, 180, 305, 64.2), Rect(25, 120, 305, 68), Rect(25, 55, 305, 66.1)}},
      // Fruit counters: two open shelves, and the baskets behind the two doors.
      {2,
       {Rect(25, 195, 290, 76), Rect(25, 118, 290, 75), Rect(24, 10, 130, 101.4),
        Rect(163, 10, 130, 102.9)}},
      {3,
       {Rect(12.9, 188, 307.1, 80), Rect(14.3, 118, 305.7, 75.8), Rect(24, 10, 130, 108.3),
        Rect(157.3, 10, 135.7, 108.5)}},
      // Fruit crates.
      {4, {Rect(10, 92, 135, 53), Rect(10, 52, 135, 42)}},
      {5, {Rect(10, 90.5, 174, 59.5), Rect(10, 52, 174, 70.4)}},
      // The tiered fruit stand: its left and right tiers (the small counter stands between).
      {6, {Rect(10, 76, 140, 105), Rect(285, 72, 127, 109)}},
      {7, {Rect(15, 66, 165, 56), Rect(13.9, 36, 166.1, 45.9)}},
      // Seafood counter: the ice bed, the packed shelf, the lower shelf.
      {8, {Rect(59.1, 288, 440.9, 87), Rect(60, 172, 440, 100), Rect(60, 45, 440, 118.4)}},
      // Frozen goods shelf.
      {9, {Rect(70, 48, 730, 124)}},
      // Extinguisher cupboard.
      {10, {Rect(6, 40, 78, 62)}},
      // Egg shelf: three rows (the boxes stand taller than a row).
      {11, {Rect(20, 140, 200, 64.6), Rect(20, 108, 214.1, 66.3), Rect(20, 78, 213.5, 67.8)}},
      // Daily goods wall: the right-hand shelves, the barrels, the bottles at the left.
      {12,
       {Rect(540, 102, 420, 97), Rect(540, 36, 420, 60.7), Rect(250, 16, 270, 80),
        Rect(15, 68, 70, 99.1)}},
      {13, {Rect(20, 78, 100, 112)}},
      // Bottle shelf: the top row, the two side rows, the middle row.
      {14,
       {Rect(50, 156, 210, 101.2), Rect(2.9, 106, 62.1, 105.6), Rect(225, 106, 80, 105.6),
        Rect(60, 90, 190, 88.1)}},
      // Tissue shelf.
      {15, {Rect(60, 142, 330, 80), Rect(29.8, 72, 400.2, 99.4)}},
      // Checkout counter with its bags.
      {16, {Rect(174.2, 10, 162.2, 114.5)}},
      // Gift boxes.
      {19, {Rect(94.1, 65, 389, 89.9)}},
      // Basket stand.
      {20, {Rect(5, 8, 259.5, 214.3)}},
  };
  return table;
}

}  // namespace town::supermarket
