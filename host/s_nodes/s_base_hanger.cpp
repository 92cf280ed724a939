/*
 * Tracks a single garment through the handle _clothNode, set when one is hung or found among the
 * children at the start and cleared when that garment is touched. Hanging and lifting mirror each
 * other: one sets _ignoreDetect and calls hangUpStatus, the other clears it and calls dropStatus.
 */
#include "host/s_nodes/s_base_hanger.h"

#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"

namespace town {

void S_baseHanger::ctor(const Value& params) {
  StaticNode::ctor(params);
  _point = snode::paramPoint(params, "point", _point);
}

bool S_baseHanger::isClothes(const LifeNode* node) const {
  // A prefix match at position 0, so a category such as "d_clothes_x" counts too.
  return node && node->_myType == "DynamicNode" && node->_categoryName.rfind("d_clothes", 0) == 0;
}

void S_baseHanger::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && isClothes(l)) {
      // Only recorded: the first garment found keeps its layout position and status.
      setClothesNode(l);
      break;
    }
  }
}

bool S_baseHanger::canPlaceClothes(LifeNode* node) {
  if (!isClothes(node)) return false;
  LifeNode* cur = _clothNode.get();
  // A leftover handle does not block the hanger: a garment that is gone or has moved to another
  // parent counts as absent.
  return !cur || isNodeGone(cur) || cur->getParent() != this;
}

bool S_baseHanger::staticJudgeNode(LifeNode* node) {
  if (!canPlaceClothes(node)) return false;
  placeNodeToHanger(node);
  return true;
}

Point S_baseHanger::setClothPos(LifeNode* node) {
  // The garment's own anchor goes onto the hang point, where the layouts put the garments they
  // hang, so a garment taken off and hung up again stands where it stood at the start.
  (void)node;
  return _point;
}

void S_baseHanger::setClothesNode(LifeNode* node) {
  _clothNode = snode::handleOf(node);
  if (node) node->_ignoreDetect = true;
}

void S_baseHanger::placeNodeToHanger(LifeNode* node) {
  if (!node) return;
  setClothesNode(node);
  PlaceParams pp;
  pp.pos = setClothPos(node);
  pp.high = 0;
  pp.z = 1;
  node->placeNode(this, pp);
  // Placement may end the node's life, so the status changes only if it survived.
  if (!isNodeGone(node)) hangUpStatus(node);
}

void S_baseHanger::nodeTouchBegan(LifeNode* node) {
  // Touches on other nodes must not free the hanger.
  if (!node || node != _clothNode.get()) return;
  _clothNode.reset();
  node->_ignoreDetect = false;
  dropStatus(node);
}

void S_baseHanger::hangUpStatus(LifeNode* cloth) {
  if (auto* p = dynamic_cast<GenericProp*>(cloth)) p->hangUpStatus();
}

void S_baseHanger::dropStatus(LifeNode* cloth) {
  if (auto* p = dynamic_cast<GenericProp*>(cloth)) p->dropStatus();
}

}  // namespace town
