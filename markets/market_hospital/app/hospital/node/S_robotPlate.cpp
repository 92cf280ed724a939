#include "app/hospital/node/S_robotPlate.h"

#include "host/props/robot_waiter.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::hospital {

void S_robotPlate::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_robotPlate";
  if (_imgName.empty()) _imgName = "hospital/dynamic/robot/3.png";
}

void S_robotPlate::onRender() {
  StaticNode::onRender();
  if (auto* waiter = dynamic_cast<D_robot7*>(getParent())) waiter->_plate = snode::handleOf<LifeNode>(this);
}

void S_robotPlate::loadOther() {
  snode::addPicture(this, "hospital/dynamic/robot/3_2.png", Point(68.9f, 11.6f), 9999);
}

void S_robotPlate::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty()) l->setScale(relativeScale(this, 0.85f * l->_size));
}

void S_robotPlate::tellWaiter() {
  if (auto* waiter = dynamic_cast<D_robot7*>(getParent())) waiter->putIn();
}

bool S_robotPlate::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getInteractiveBox();
  float scale = snode::stripScale();
  float w = box.size.width / scale, h = box.size.height / scale;
  float width = getContentSize().width;
  if (getChildrenCount() <= size_t(kMaxChildren) && w <= width - 40 && h <= kMaxHeight) {
    Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
    Tool.limitNodePos(p, w / 2 + 15, width - w / 2 - 32, 3.f, 10.f);
    p = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    PlaceParams pp;
    pp.pos = p;
    pp.size = 0.85f * (node->_size != 0 ? node->_size : 1);
    node->placeNode(this, pp);
    tellWaiter();
    return true;
  }
  node->placeFloor();
  return true;
}

void S_robotPlate::nodeTouchBegan(LifeNode*) { tellWaiter(); }

void S_robotPlate::placeFloorFor(LifeNode* node, float, bool) {
  if (node) node->placeFloor();
}

}  // namespace town::hospital
