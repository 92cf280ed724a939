/*
 * Takes props into the dustbin and hands out origami from a touched sheet of paper. The bin checks
 * a released prop's kind, width and height, flags it and passes it to drop(). The paper turns a
 * touch into its parent's space, checks the number of origami in the place, then loads a new one
 * beside itself and saves it.
 */
#include "app/seniorhighschool/node/S_dustbin.h"

#include <functional>

#include "app/seniorhighschool/layer/MainLayer.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/log.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

// ---------------- Dustbin ----------------

void S_dustbin::ctor(const Value& params) {
  S_baseDustbin::ctor(params);
  if (_imgName.empty()) _imgName = "seniorhighschool/static/dustbin/1.png";
  _dropShrink = 0.4f;
}

void S_dustbin::loadOther() {
  S_baseDustbin::loadOther();
  snode::addPicture(this, "seniorhighschool/static/dustbin/2.png", Point(47.5f, 39.0f), 999);
}

Rect S_dustbin::getInteractiveBox() {
  Rect b = getBoundingBoxWorld();
  b.size.height *= 1.3f;
  return b;
}

// The width test uses half the prop's width: a bin 95 wide takes a prop 180 wide (90 < 95) but not
// one 200 wide. The prop's foot must also be above the bin's bottom edge; its x is not tested
// here.
bool S_dustbin::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect r = node->getCascadeBoundingBoxWorld();
  Rect b = getBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(r.getMidX(), r.getMinY()));
  bool swallow = node->_myType == "DynamicNode" && r.size.width * 0.5f < b.size.width && p.y > 0 &&
                 !node->_ignoreDustbin;
  if (!swallow) return false;
  node->_ignoreTouch = true;
  node->_ignoreDetect = true;
  drop(node);
  return true;
}

void S_dustbin::createParticle() {
  Size cs = getContentSize();
  snode::addParticle(this, "lajitonglz", Point(cs.width / 2, cs.height / 2 + 20), 999);
}

// ---------------- Origami paper ----------------

void S_fold_paper::ctor(const Value& params) {
  StaticNode::ctor(params);
  _tag = params.get("tag").asInt(1);
  _imgName = "seniorhighschool/static/foldpaper/" + std::to_string(_tag) + ".png";
  _ignoreDetect = true;
}

// Walks the whole strip, so origami nested inside other nodes count too. Nodes already gone are
// left out, and without a strip the count is 0.
int S_fold_paper::origamiCount() {
  Strip* strip = LifeTool.strip();
  if (!strip) return 0;
  int n = 0;
  std::function<void(Node*)> walk = [&](Node* node) {
    for (auto& c : node->getChildren()) {
      if (auto* l = asLife(c.get()); l && !isNodeGone(l) && l->className() == "D_origami") ++n;
      walk(c.get());
    }
  };
  walk(strip);
  return n;
}

void S_fold_paper::onTouchBegan2(float x, float y, const Touches&) {
  Node* parent = getParent();
  if (!parent) return;
  createNewOrigami(parent->convertToNodeSpace(Point(x, y)));
}

// The limit is tested before anything is loaded: with 19 origami present the 20th is made, with 20
// the touch only logs a message and returns null.
LifeNode* S_fold_paper::createNewOrigami(Point pos) {
  Node* parent = getParent();
  if (!parent) return nullptr;
  if (origamiCount() >= kMaxOrigami) {
    release_print("[ORIGAMI] the place holds", kMaxOrigami, "origami already");
    return nullptr;
  }
  int shape = N.random(1, 5), colour = N.random(1, 5);
  Value params = Value::object({{"tag", shape},
                                {"colorType", colour},
                                {"position", Value(pos)},
                                {"imgPath", kOrigamiFolder}});
  LifeNode* prop = LifeTool.loadUI(Value::object({{"node", "D_origami"}, {"params", params}}), parent);
  if (!prop) return nullptr;
  // Behind the paper, so that the next tap on the paper makes another one; where it sticks out
  // beside the paper it is picked up.
  prop->setLocalZOrder(getLocalZOrder() - 1);
  // The particle step needs a MainLayer; under another kind of layer it is skipped and the origami
  // is still saved and returned.
  if (auto* layer = dynamic_cast<MainLayer*>(LifeTool.layer())) layer->loadChangeParticleB(prop, prop);
  LifeTool.saveData(prop);
  prop->updateNodeData();
  prop->_ignoreDetect = true;
  return prop;
}

}  // namespace town::seniorhighschool
