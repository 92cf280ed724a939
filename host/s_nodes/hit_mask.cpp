#include "host/s_nodes/hit_mask.h"

namespace town {

void HitMask::ctor(const Value& params) {
  StaticNode::ctor(params);
  Size s = params.get("contentSize").asSize(Size());
  _contentSize = s.width > 0 && s.height > 0 ? s : Size(100, 100);
  _ignoreDetect = true;
}

void HitMask::onTouchBegan2(float x, float y, const Touches& t) {
  // A copy runs: the owner's handler may remove this mask.
  if (TapFn fn = onTap) fn(x, y, t);
}

bool HitMask::staticJudgeNode(LifeNode* node) {
  DropFn fn = onDrop;
  return fn ? fn(node) : false;
}

}  // namespace town
