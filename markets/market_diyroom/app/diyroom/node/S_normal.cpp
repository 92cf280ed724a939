/*
 * Sets up furniture that takes its name from the parameters and ignores drops.
 */
#include "app/diyroom/node/S_normal.h"

namespace town::diyroom {

void S_normal::ctor(const Value& params) {
  BaseFurniture::ctor(params);
  _categoryName = "s_normal";
  _name = params.get("name");
  _ignoreDetect = true;
}

}  // namespace town::diyroom
