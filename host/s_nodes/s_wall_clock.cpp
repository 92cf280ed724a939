/*
 * Copies the place's values into the inherited clock fields after the base ctor, so they replace
 * whatever it set.
 */
#include "host/s_nodes/s_wall_clock.h"

namespace town {

void S_wallClock::ctor(const Value& params) {
  S_clock::ctor(params);
  _categoryName = "s_clock";
  _imgName = values_.face;
  _handFolder = values_.handFolder;
  _pivotOffset = values_.pivotOffset;
  _hasDot = values_.dot;
  _handScaleY = values_.handScaleY;
}

void S_wallClock::loadDisplay() { display(values_.face); }

}  // namespace town
