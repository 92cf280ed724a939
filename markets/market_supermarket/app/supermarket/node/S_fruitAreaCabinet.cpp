#include "app/supermarket/node/S_fruitAreaCabinet.h"

namespace town::supermarket {

void S_fruitAreaCabinet::ctor(const Value& params) {
  S_shopCabinet::ctor(params);
  _categoryName = "s_fruitareacabinet";
}

// Slots (lower-left corner, size) shelf by shelf, upper shelves first: a prop over two
// overlapping bands goes to the upper one when its foot is on it.
const S_shopCabinet::SlotTable& S_fruitAreaCabinet::slotTable() const {
  static const SlotTable table = {
      // Packed meals: three shelves.
      {1, {Rect(25, 180, 305, 64), Rect(25, 120, 305, 58), Rect(25, 55, 305, 63)}},
      // Fruit counters: two open shelves, and the baskets behind the two doors.
      {2, {Rect(25, 195, 290, 76), Rect(25, 118, 290, 75), Rect(24, 10, 130, 100), Rect(163, 10, 130, 100)}},
      {3, {Rect(20, 188, 300, 80), Rect(20, 118, 300, 68), Rect(24, 10, 130, 100), Rect(163, 10, 130, 100)}},
      // Fruit crates.
      {4, {Rect(10, 92, 135, 53), Rect(10, 52, 135, 40)}},
      {5, {Rect(10, 92, 174, 58), Rect(10, 52, 174, 40)}},
      // The tiered fruit stand: its left and right tiers (the small counter stands between).
      {6, {Rect(10, 76, 140, 105), Rect(285, 72, 127, 109)}},
      {7, {Rect(15, 66, 165, 56), Rect(15, 36, 165, 40)}},
      // Seafood counter: the ice bed, the packed shelf, the lower shelf.
      {8, {Rect(60, 288, 440, 87), Rect(60, 172, 440, 100), Rect(60, 45, 440, 115)}},
      // Frozen goods shelf.
      {9, {Rect(70, 48, 730, 124)}},
      // Extinguisher cupboard.
      {10, {Rect(6, 40, 78, 62)}},
      // Egg shelf: three rows (the boxes stand taller than a row).
      {11, {Rect(20, 140, 200, 55), Rect(20, 108, 200, 55), Rect(20, 78, 200, 55)}},
      // Daily goods wall: the right-hand shelves, the barrels, the bottles at the left.
      {12, {Rect(540, 102, 420, 70), Rect(540, 36, 420, 60), Rect(250, 16, 270, 80), Rect(15, 68, 70, 80)}},
      {13, {Rect(20, 78, 100, 80)}},
      // Bottle shelf: the top row, the two side rows, the middle row.
      {14, {Rect(50, 156, 210, 76), Rect(5, 106, 60, 70), Rect(225, 106, 80, 70), Rect(60, 90, 190, 60)}},
      // Tissue shelf.
      {15, {Rect(60, 142, 330, 80), Rect(30, 72, 400, 66)}},
      // Checkout counter with its bags.
      {16, {Rect(180, 10, 150, 75)}},
      // Gift boxes.
      {19, {Rect(100, 65, 380, 65)}},
      // Basket stand.
      {20, {Rect(5, 8, 198, 150)}},
  };
  return table;
}

}  // namespace town::supermarket
