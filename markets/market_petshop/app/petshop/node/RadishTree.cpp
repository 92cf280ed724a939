/*
 * Runs the tree and the strings that hang on it as its children. The tree collects its strings in
 * initData, swings them on a tap, and works out floor points to its left or right for nodes
 * dropped on it or about to rest behind it. A string reacts when its carrot is touched: it hides,
 * creates the next carrot at once in an unseen and untouchable state, and reveals it after a
 * delay.
 */
#include "app/petshop/node/RadishTree.h"

#include "app/petshop/node/PetshopNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/action_fn.h"
#include "host/tools/tool.h"

namespace town::petshop {

void S_radishtree::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_radishtree";
  _imgName = "petshop/static/radishtree/1.png";
}

void S_radishtree::initData() {
  // Cleared first so that a second call does not list a string twice.
  _radishtreeTbl.clear();
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && l->_categoryName == "s_line") _radishtreeTbl.push_back(snode::handleOf(l));
}

void S_radishtree::wubble(LifeNode* node, float dir, float time, float ratio, std::function<void()> done) {
  if (!node) return;
  // With dir 1 and ratio 2, as a tap uses, the swing reaches 14 degrees and then 4. Its eight
  // steps of 0.1 s take 0.8 s, during which the node counts as touched.
  float a = 7 * dir * ratio, b = 2 * dir * ratio;
  node->_isTouch = true;
  Handle<LifeNode> h = snode::handleOf(node);
  pendulum(node, {-a, 0, a, 0, -b, 0, b, 0}, time, [h, done] {
    if (LifeNode* n = h.get()) n->_isTouch = false;
    if (done) done();
  });
}

void S_radishtree::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  actionFn.feedback(this);
  for (auto& l : _radishtreeTbl)
    if (LifeNode* line = l.get()) wubble(line, 1, 0.1f, 2);
  Handle<S_radishtree> h = snode::handleOf(this);
  plan(
      [h] {
        if (S_radishtree* t = h.get()) t->_isTouch = false;
      },
      0.5f);
}

// What is let go on the tree falls beside it: right of it when let go over its right half,
// else left of it, at its own floor line. Behind the tree no floor point is in sight (its
// picture covers the floor to the garden's back line), so nothing rests there.
bool S_radishtree::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // In the tree's own space, so that it can be compared with half the content width to pick the
  // side.
  Point p = footOf(node, this);
  Strip* strip = LifeTool.strip();
  float scale = strip ? float(strip->getScale()) : 1;
  Rect box = node->getBoundingBoxWorld();
  Size size(box.size.width / scale, box.size.height / scale);
  node->placeFloor(besideMe(node, LifeTool.getFloorPoint(node), size, p.x >= getContentSize().width / 2));
  return true;
}

Point S_radishtree::besideMe(LifeNode* node, Point at, Size size, bool right) const {
  constexpr float kGap = 2;
  Rect r = stripBox(this);
  // Half the node's width keeps its whole box clear of the picture. With the tree from x 300 to
  // 500 and a node 40 wide, the centre goes to 522 on the right or 278 on the left.
  float x = right ? r.getMaxX() + size.width / 2 + kGap : r.getMinX() - size.width / 2 - kGap;
  return LifeTool.floorPointBelow(Point(x, at.y), node);
}

std::optional<Point> S_radishtree::restClearOf(LifeNode* node, Point at, Size size) {
  Rect r = stripBox(this);
  // Both must hold: the floor at this height is drawn behind the tree, and the middle of the node,
  // not just its foot, lies within the tree's box.
  if (!restsBehind(this, at.y) || !r.containsPoint(Point(at.x, at.y + size.height / 2))) return std::nullopt;
  return besideMe(node, at, size, at.x >= r.getMidX());
}

TOWN_PACKAGE_CLASS("petshop", S_radishtree::kModule, S_radishtree);

// ---------------- String ----------------

void S_line::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_line";
  _imgName = "petshop/static/radishtree/2.png";
  _ignoreDetect = true;
}

void S_line::nodeTouchBegan(LifeNode*) { loadRadishtree(); }

void S_line::loadRadishtree() {
  hide();
  Value entry = Value::object(
      {{"node", "D_normal"},
       {"params", Value::object({{"tag", 27},
                                 {"imgName", "common/food/2/27.png"},
                                 {"position", Value(Point(15.7f, -21.5f))},
                                 {"anchor", Value(Point(0.5f, 0.5f))}})}});
  LifeNode* carrot = LifeTool.loadUI(entry, this);
  if (!carrot) return;
  carrot->updateNodeData();
  // The new carrot is saved before it can be seen; only its appearance waits for the timer.
  LifeTool.saveData(carrot);
  carrot->setOpacity(0);
  // Without these flags the invisible carrot could be taken during the wait.
  carrot->_ignoreTouch = true;
  carrot->_ignoreDetect = true;
  Handle<S_line> h = snode::handleOf(this);
  Handle<LifeNode> hc = snode::handleOf(carrot);
  float base = carrot->getScale();
  // Either node may be gone when the timer fires, so each is looked up again. The carrot becomes
  // touchable only after fading in and growing, 0.55 s after the 4 s delay.
  plan(
      [h, hc, base] {
        if (S_line* line = h.get()) line->show();
        LifeNode* c = hc.get();
        if (!c || isNodeGone(c)) return;
        c->runAction(act::sequence({act::fadeTo(0.25, 255), act::scaleTo(0.15, 1.1f * base, 1.1f * base),
                                    act::scaleTo(0.15, base, base), act::fn([hc] {
                                      if (LifeNode* n = hc.get()) {
                                        n->_ignoreTouch = false;
                                        n->_ignoreDetect = false;
                                      }
                                    })}));
      },
      kRegrowSeconds);
}

TOWN_PACKAGE_CLASS("petshop", S_line::kModule, S_line);

}  // namespace town::petshop
