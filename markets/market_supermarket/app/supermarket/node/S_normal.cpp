/*
 * Shows one picture taken from the entry's parameters; when no image name is set, nothing is
 * displayed.
 */
#include "app/supermarket/node/S_normal.h"

namespace town::supermarket {

void S_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_normal";
  _name = params.get("name");
  _ignoreDetect = true;
}

void S_normal::loadDisplay() {
  if (!_imgName.empty()) display(_imgName);
}

}  // namespace town::supermarket
