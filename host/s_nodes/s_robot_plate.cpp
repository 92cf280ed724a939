/*
 * Lets a robot waiter's tray take props that fit, and tells the waiter when its load is touched or
 * added to. loadOther links the plate to a D_robot7 parent, staticJudgeNode places or refuses a
 * dropped node, and tellWaiter calls the parent's putIn. With any other parent the plate still
 * holds props and tells nobody.
 */
#include "host/s_nodes/s_robot_plate.h"

#include "host/props/robot_waiter.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town {

void S_baseRobotPlate::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_robotPlate";
  // A picture name already set is kept; the place's picture only fills an empty one.
  if (_imgName.empty()) _imgName = values().picture;
  if (values().size.width > 0) _contentSize = values().size;
}

void S_baseRobotPlate::loadOther() {
  const RobotPlateValues& v = values();
  if (v.size.width > 0) setContentSize(v.size);
  if (!v.front.empty()) snode::addPicture(this, v.front, v.frontPos, 9999);
  if (auto* waiter = dynamic_cast<D_robot7*>(getParent())) waiter->_plate = snode::handleOf<LifeNode>(this);
}

void S_baseRobotPlate::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty() && !isNodeGone(l))
      l->setScale(relativeScale(this, 0.85f * l->_size));
}

void S_baseRobotPlate::tellWaiter() {
  if (auto* waiter = dynamic_cast<D_robot7*>(getParent())) waiter->putIn();
}

bool S_baseRobotPlate::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  const RobotPlateValues& v = values();
  Rect box = node->getInteractiveBox();
  float scale = v.worldBox ? 1.f : snode::stripScale();
  float w = box.size.width / scale, h = box.size.height / scale;
  float width = getContentSize().width;
  // The count covers every child, the front layer included, and is taken before the item joins.
  // With maxChildren 10 an item is still accepted when ten children are present.
  if (getChildrenCount() <= size_t(v.maxChildren) && w <= width - v.widthMargin && h <= v.maxHeight) {
    Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
    // An item 60 wide on a plate 300 wide has its middle held between 45 and 238.
    Tool.limitNodePos(p, w / 2 + 15, width - w / 2 - 32, v.minY, v.maxY);
    p = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    PlaceParams pp;
    pp.pos = p;
    pp.size = 0.85f * (node->_size != 0 ? node->_size : 1);
    node->placeNode(this, pp);
    // Comes after placeNode, so the waiter looks at a load that already holds the item.
    tellWaiter();
    return true;
  }
  if (!v.refusedFall) return false;
  node->placeFloor();
  return true;
}

void S_baseRobotPlate::nodeTouchBegan(LifeNode*) { tellWaiter(); }

void S_baseRobotPlate::placeFloorFor(LifeNode* node, float, bool) {
  if (node) node->placeFloor();
}

}  // namespace town
