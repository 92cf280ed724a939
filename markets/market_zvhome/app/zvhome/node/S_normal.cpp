/*
 * Builds an area without a picture and passes its events on: a tap goes to onTap, and a drop goes
 * to the first rule that applies, in the order onDrop, the two column tags, the holder the mask is
 * a child of, the floor. The size is checked in ctor and applied in loadOther.
 */
#include "app/zvhome/node/S_normal.h"

#include "host/life_tool.h"
#include "host/tools/tools.h"

namespace town::zvhome {

std::shared_ptr<S_normal> S_normal::create(const Value& params, Node* parent, int z) {
  auto mask = std::make_shared<S_normal>();
  mask->setClassInfo("S_normal", kModule);
  mask->ctor(params.isTable() ? params : Value::table());
  if (parent) parent->addChild(mask, z);
  mask->onRender();
  return mask;
}

void S_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_normal";
  _contentSize = params.get("contentSize").asSize(Size(100, 100));
  // A zero or negative side would leave no area to hit, so the whole size falls back to 100 by
  // 100.
  if (_contentSize.width <= 0 || _contentSize.height <= 0) _contentSize = Size(100, 100);
}

void S_normal::loadOther() { setContentSize(_contentSize); }

void S_normal::onTouchBegan2(float x, float y, const Touches& t) {
  if (onTap) onTap(x, y, t);
}

bool S_normal::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (onDrop) return onDrop(node);
  Strip* root = LifeTool.strip();
  float rootY = root ? root->getPositionY() : 0;
  if (_tag == kDusterColumn || _tag == kUmbrellaColumn) {
    const char* wanted = _tag == kDusterColumn ? "d_clean_tool" : "d_umbrella";
    // Things of another category are refused here and do not reach the holder or the floor rule
    // below.
    if (node->_categoryName != wanted) return false;
    // The duster's top edge goes 150 above the strip's floor line; the umbrella's anchor 110.
    float y = _tag == kDusterColumn ? 150 + Tool.getChangeAnchorOffset(node, Point(0, 1)).y + rootY
                                    : 110 + rootY;
    node->setPositionY(y);
    node->placeFloor();
    return true;
  }
  if (auto* holder = asLife(getParent())) return holder->staticJudgeNode(node);
  node->placeFloor();
  return true;
}

}  // namespace town::zvhome
