#include "app/luxurymall/node/S_camera.h"

namespace town::luxurymall {

void S_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_normal";
  _ignoreDetect = true;
}

}  // namespace town::luxurymall
