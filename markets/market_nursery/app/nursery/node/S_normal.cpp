/*
 * Taps and drops on invisible parts of the nursery are sorted out here. A mask made by make passes
 * them on to callbacks its owner sets, and refuses drops while no drop handler is set. The column
 * and the strip decide drops themselves from the node's place in their own or the strip's space,
 * then send it to a floor point or refuse it.
 */
#include "app/nursery/node/S_normal.h"

#include <algorithm>

#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::nursery {

// ---------------- Hit mask ----------------

void S_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_normal";
  _name = params.get("name");
  _ignoreDetect = true;
}

void S_normal::onTouchBegan2(float x, float y, const Touches& t) {
  // A copy runs: the owner's handler may remove this mask.
  if (TapFn fn = onTap) fn(x, y, t);
}

// The handler is copied before the call, so it stays alive even when it replaces onDrop or removes
// this mask.
bool S_normal::staticJudgeNode(LifeNode* node) {
  DropFn fn = onDrop;
  return fn ? fn(node) : false;
}

S_normal* S_normal::make(Node* parent, int z, Point pos, std::optional<Point> anchor, std::optional<Size> size,
                         const std::string& imgName) {
  if (!parent) return nullptr;
  Value params = Value::object({{"position", Value(pos)}, {"z", z}});
  if (anchor) params["anchor"] = Value(*anchor);
  if (!imgName.empty()) params["imgName"] = imgName;
  auto mask = std::make_shared<S_normal>();
  mask->setClassInfo("S_normal", kModule);
  mask->ctor(params);
  parent->addChild(mask, z);
  mask->onRender();
  // A given size is set after rendering, so it has the last word over any size the picture
  // brought.
  if (size) mask->setContentSize(*size);
  LifeTool.updateNodeData(mask.get());
  return mask.get();
}

// ---------------- Wall column ----------------

void S_colum::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_colum";
  _name = params.get("name");
}

void S_colum::loadOther() { setContentSize(Size(76, 450)); }

bool S_colum::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point foot = snode::dropPoint(node, this, true);
  // Only the height counts here; the foot's x is not tested.
  if (foot.y > 0 && node->_categoryName != "d_clothes") {
    placeFloorFor(node, 0, false);
    return true;
  }
  return false;
}

// ---------------- Floor strip ----------------

void S_floor::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_floor";
  _name = params.get("name");
}

Size S_floor::sizeOfTag(int tag) { return tag == 2 ? Size(270, 16) : Size(100, 70); }

void S_floor::loadOther() { setContentSize(sizeOfTag(_tag)); }

bool S_floor::staticJudgeNode(LifeNode* node) {
  Node* strip = LifeTool.strip();
  if (!node || !strip) return false;
  Rect box = node->getBoundingBoxWorld();
  float scale = snode::stripScale();
  // World sizes are divided by the strip's scale to compare with W: a 120 wide box at scale 1.5
  // counts as 80. A scale of zero or less counts as 1.
  float w = box.size.width / (scale > 0 ? scale : 1);
  float h = box.size.height / (scale > 0 ? scale : 1);
  Size own = getContentSize();
  Point at = strip->convertToNodeSpace(convertToWorldSpace(Point(own.width * getAnchorPoint().x, own.height * getAnchorPoint().y)));
  Point p = node->getParent() ? strip->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()))
                              : node->getPosition();
  float W = own.width * float(getScaleX());
  float H = own.height * float(getScaleY());
  if (node->_myType == "DynamicNode" && w < W) {
    float left = at.x - W / 2;
    // Half the prop's width is kept free at both ends: a prop 50 wide on a 270 strip stays between
    // left + 25 and left + 245.
    Tool.limitNodePos(p, left + w / 2, left + W - w / 2, at.y, at.y + H);
    if (node->_categoryName == "d_clothes") p.y += h / 2;
  } else if (node->_myType == "RoleNode" && p.y > at.y) {
    Tool.limitNodePos(p, at.x, at.x + W, at.y, at.y + H);
  } else {
    // Props as wide as the strip and characters at or below its foot are refused unmoved.
    return false;
  }
  node->placeFloor(p);
  return true;
}

}  // namespace town::nursery
