/*
 * Passes a garment between the finger, the stand and the floor. staticJudgeNode accepts it;
 * placeNodeToModel knocks off what `_clothNode` records, hangs the new one and records it. The
 * record can outlive the wearing, since a garment lifted off stays in it, so knockOff checks the
 * parent before acting.
 */
#include "host/s_nodes/s_clothes_stand.h"

#include <algorithm>

#include "engine/random.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town {

void S_baseModel2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_model2";
  _imgName = params.get("imgName").asString(values_.picture);
  _judgeArea = {"StaticNode"};
}

bool S_baseModel2::isGarment(const LifeNode* node) {
  return node && node->_myType == "DynamicNode" && node->_categoryName == "d_clothes";
}

bool S_baseModel2::staticJudgeNode(LifeNode* node) {
  if (!isGarment(node)) return false;
  placeNodeToModel(node);
  return true;
}

void S_baseModel2::setClothesNode(LifeNode* node) {
  if (!node) return;
  _clothNode = snode::handleOf(node);
  node->_ignoreDetect = true;
}

void S_baseModel2::knockOff(Handle<LifeNode>& worn) {
  LifeNode* old = worn.get();
  if (!old || isNodeGone(old) || old->getParent() != this) return;
  old->setNodeStatus(2);
  old->_ignoreDetect = false;
  Rect box = getBoundingBoxWorld();
  // Keeps the random range valid: a box 200 wide gives offsets 10 to 190, one under 20 wide gives
  // just 10.
  int span = std::max(10, int(box.size.width) - 10);
  float scale = snode::stripScale();
  Point world(box.getMinX() + float(rng().random(10, span)),
              box.getMinY() + old->getContentSize().height - float(rng().random(40, 55)) / (scale > 0 ? scale : 1));
  old->_judgeNode = snode::handleOf<LifeNode>(this);
  if (Node* strip = LifeTool.strip()) {
    LifeTool.clearNodeData(old);
    Tool.resetParent(old, strip);
    old->setPosition(strip->convertToNodeSpace(world));
    if (values_.releaseInFront) {
      // Measures the garment where it now hangs and lowers it by the difference: with the foot at
      // 100, a value of 20 and scale 1, a bottom at 150 drops by 70 to 80.
      float drop = old->getBoundingBoxWorld().getMinY() - (box.getMinY() - *values_.releaseInFront * scale);
      world.y -= drop;
      old->setPosition(strip->convertToNodeSpace(world));
    }
  }
  old->placeStaticNode(world);
}

void S_baseModel2::placeNodeToModel(LifeNode* node) {
  if (!node || isNodeGone(node)) return;
  soundEffect.playEffect("sfx26102045");
  // The old garment goes before the new one is recorded, because setClothesNode overwrites the
  // stand's handle to it.
  knockOff(_clothNode);
  // Knocking off runs placement code on another node, so the new one is checked again before it is
  // hung.
  if (isNodeGone(node)) return;
  PlaceParams pp;
  pp.pos = getClothPos(node->_tag);
  pp.z = 1;
  pp.high = 10;
  pp.noSnd = true;
  node->placeNode(this, pp);
  if (isNodeGone(node)) return;
  node->setScale(clothScale());
  setClothesNode(node);
}

void S_baseModel2::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  if (_hasOnEnter) return;
  _hasOnEnter = true;
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_myType.empty() || isNodeGone(l)) continue;
    setClothesNode(l);
    l->setScale(clothScale());
    if (values_.enterClothPos) l->setPosition(*values_.enterClothPos);
    break;
  }
}

void S_baseModel2::nodeTouchBegan(LifeNode* node) {
  if (node) node->_ignoreDetect = false;
}

void S_baseModel2::placeFloorFor(LifeNode* node, float disy, bool behind) {
  if (!node) return;
  if (values_.floorFromWhereItIs) {
    node->placeFloor();
    return;
  }
  StaticNode::placeFloorFor(node, disy, behind);
}

}  // namespace town
