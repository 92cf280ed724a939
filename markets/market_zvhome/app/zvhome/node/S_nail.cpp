#include "app/zvhome/node/S_nail.h"

#include "app/zvhome/layer/MainLayer.h"
#include "app/zvhome/node/UpperKit.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/tools/tool.h"

namespace town::zvhome {

// ---------------- Nail ----------------

void S_nail::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_nail";
  _imgName = "zvhome/2/static/bed/kid/dot.png";
  _status = params.get("status").asInt(kHolding) == kEmpty ? kEmpty : kHolding;
  _ignoreTouch = true;
}

void S_nail::initData() {
  _status = kEmpty;
  for (auto& c : getChildren())
    if (kit::isProp(asLife(c.get()))) _status = kHolding;
}

bool S_nail::staticJudgeNode(LifeNode* node) {
  if (!node || _status != kEmpty) return false;
  if (node->_categoryName != "d_toy" || node->_tag != 32) return false;
  Tool.resetParent(node, this, 1);
  PlaceParams pp;
  pp.pos = Point(4.5f, 6.9f);
  pp.high = 5;
  pp.noSnd = true;
  pp.z = 1;
  node->placeNode(this, pp);
  if (!isNodeGone(node)) {
    node->setLocalZOrder(-1);
    LifeTool.saveNodeInfo(node, "z", Value(-1));
  }
  _status = kHolding;
  return true;
}

void S_nail::nodeTouchBegan(LifeNode* node) {
  (void)node;
  _status = kEmpty;
}

// ---------------- Origami pad ----------------

void S_cut_paper::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cut_paper";
  _imgName = "zvhome/2/static/cutpaper/paper.png";
  _rotateNum = float(params.get("rotateNum").asNumber(0));
  _ignoreDetect = true;
}

void S_cut_paper::onTouchBegan2(float x, float y, const Touches& t) {
  (void)x, (void)y, (void)t;
  createNewOrigami();
}

LifeNode* S_cut_paper::createNewOrigami() {
  Node* parent = getParent();
  if (!parent) return nullptr;
  int shape = rng().random(1, 5);
  int colour = rng().random(1, 5);
  Point at(float(rng().random(645, 725)), float(rng().random(85, 105)));
  // The drawn spot lies around the pad; the item appears right of the pad, clear of it, at a
  // spot as far along that side as the draw lay along its span, so a finger finds it whole.
  at.x = getBoundingBox().getMaxX() + kOrigamiHalfWidth + (at.x - 645) / 2;
  Value entry = Value::object(
      {{"node", "D_origami"},
       {"params", Value::object({{"tag", shape}, {"colorType", colour}, {"position", at}})}});
  LifeNode* item = LifeTool.loadUI(entry, parent);
  if (!item) return nullptr;
  // Behind the pad: laid back over the pad, it leaves the pad the taps that make new ones.
  item->setLocalZOrder(getLocalZOrder() - 1);
  if (MainLayer* layer = kit::homeLayer()) layer->loadChangeParticleB(item, item);
  LifeTool.saveData(item);
  item->updateNodeData();
  item->_ignoreDetect = true;
  return item;
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_nail", S_nail);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_cut_paper", S_cut_paper);

}  // namespace town::zvhome
