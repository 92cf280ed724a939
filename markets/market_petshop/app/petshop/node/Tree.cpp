/*
 * The garden tree, its crowns and bushes, and the spider webs answer taps and dropped props. The
 * tree takes one pet or small props into its hollow, between trunk and bark, and sheds leaves on a
 * timer of its own. A spider dropped on crown 1 makes loadNet create a web, which takes the spider
 * through takeSpider; one dropped on an existing web goes straight to takeSpider. While a spider
 * dropped that way hangs there, the web is raised and `_lastZ` remembers its own z until the
 * spider is touched or the scene is left. A tapped web lets its spiders go before it is removed.
 */
#include "app/petshop/node/Tree.h"

#include <algorithm>
#include <cmath>

#include "app/petshop/node/PetshopNode.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::petshop {

// The type is tested before the text is read, so a null node or a name that is not a string simply
// gives false.
bool isSpider(const LifeNode* n) { return n && n->_name.isString() && n->_name.asString() == "spider"; }


// ---------------- Tree ----------------

void S_tree::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tree";
  _tag = params.get("tag").asInt(1);
  _imgName = "petshop/static/tree/1.png";
  // The tree has no tap of its own: a touch over the trunk goes to the bushes standing behind
  // it. What sits in its hollow is still taken by a finger.
  _ignoreTouch = true;
}

void S_tree::loadOther() {
  // The bark stands at z 5, one above the z 4 that staticJudgeNode gives to what sits in the
  // hollow.
  snode::addPicture(this, "petshop/static/tree/2.png", Point(110.1f, 190.5f), 5);
  // The leaf cycle runs on this separate node because feedback stops all actions of the tree
  // itself, which would end the leaf fall for good.
  auto holder = Node::create();
  addChild(holder, -27);
  _leafHolder = Handle<Node>(holder);
  leafCycle();
}

void S_tree::leafCycle() {
  Node* holder = _leafHolder.get();
  if (!holder) return;
  Handle<S_tree> h = snode::handleOf(this);
  holder->runAction(act::repeatForever(act::sequence(
      {act::fn([h] {
         S_tree* t = h.get();
         if (!t) return;
         // At most 3 leaves start every 0.8 s and each removes itself within 6.12 s, so no more
         // than 8 batches, or 24 leaves, are in the air at once.
         int n = N.random(1, 3);
         float cw = t->getContentSize().width;
         for (int i = 0; i < n; ++i) {
           auto leaf = snode::addPicture(t, "common/leaf1.png",
                                         Point(float(N.random(150, int(cw) + 100)), float(N.random(300, 350))),
                                         99999);
           leaf->setName("leaf");
           leaf->setOpacity(50);
           // Whole tenths are drawn, giving a fall of 2 to 6 seconds.
           double secs = N.random(20, 60) / 10.0;
           leaf->runAction(act::sequence(
               {act::fadeTo(0.12, 255),
                act::spawn({act::moveBy(secs, Point(float(N.random(100, 150)), -float(N.random(250, 350)))),
                            act::rotateBy(secs, float(N.random(-180, 180))), act::fadeTo(secs, 0)}),
                act::remove()}));
         }
       }),
       act::delay(0.8)})));
}

int S_tree::leavesFalling() const {
  int n = 0;
  for (auto& c : getChildren())
    if (c->getName() == "leaf") ++n;
  return n;
}

void S_tree::initData() {
  // Pets loaded with the tree did not pass through staticJudgeNode, so their tails are hidden
  // here.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); isPet(l)) petService(l, "hideTail");
}

bool S_tree::hasPet() const {
  for (auto& c : getChildren())
    if (isPet(asLife(c.get()))) return true;
  return false;
}

void S_tree::feedback(float delay) {
  // A squash still running is dropped, and the new one starts from the scale derived from `_size`,
  // so repeated drops do not distort the tree.
  stopAllActions();
  float base = relativeScale(getParent(), _size);
  Handle<S_tree> h = snode::handleOf(this);
  runAction(act::sequence({act::delay(delay), act::fn([h] {
                             if (S_tree* t = h.get()) leafBurst(Point(t->worldx(), 500));
                           }),
                           act::scaleTo(0.1, 1.1f * base, 0.9f * base), act::scaleTo(0.1, base, base)}));
}

// The checks run before the prop is touched: position, then size, then whether a pet is already
// inside. Only the local point `p` has changed when a late check refuses.
bool S_tree::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  Point p = footOf(node, this);
  Rect box = node->getCascadeBoundingBoxWorld();
  float w = box.size.width, h = box.size.height;
  bool pet = isPet(node);
  if (p.x < 90 || p.x > 230 || p.y < 20 || p.y > 180) return false;
  // A pet may be of whatever size; other props must measure at most 120 by 100 in world units.
  if (!(pet || (w <= 120 && h <= 100))) return false;
  // For a prop 40 wide the bounds are x 135 to 150 and y 45 to 70. A pet's x is replaced below,
  // and its y too if it is 50 or more high.
  Tool.limitNodePos(p, 115 + w / 2, 170 - w / 2, 45, 70);
  std::optional<float> high;
  float delay = 0.2f;
  if (pet) {
    if (h >= 50) p.y = 20;
    if (hasPet()) return false;
    p.x = 130;
    // A pet 120 wide is set at x 160, 30 to the right of the usual 130, with `high` 0, and the
    // tree shakes without the 0.2 s wait.
    if (w >= 110) {
      p.x = 130 + w / 4;
      high = 0;
      delay = 0;
    }
  }
  // What is 40 high or less sits half its height further up: 15 for a height of 30.
  if (h <= 40) p.y += h / 2;
  soundEffect.playEffect("sfx26102046");
  PlaceParams pp;
  pp.pos = p + anchorOffset(node);
  pp.size = node->_size;
  pp.z = 4;
  pp.high = high;
  node->placeNode(this, pp);
  if (pet) {
    feedback(delay);
    petService(node, "hideTail");
  }
  // Stacking is off for as long as the prop is in the hollow; nodeTouchBegan turns it on again.
  setStacking(node, false);
  return true;
}

void S_tree::nodeTouchBegan(LifeNode* node) {
  petService(node, "showTail");
  setStacking(node, true);
}

TOWN_PACKAGE_CLASS("petshop", S_tree::kModule, S_tree);

// ---------------- Crown ----------------

void S_treecrown::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_treecrown";
  _tag = params.get("tag").asInt(1);
  _imgName = "petshop/static/tree/crown/" + std::to_string(_tag) + ".png";
  // Crowns 1 to 3 are anchored at the top edge, the rest at the bottom, and the skews and squashes
  // pivot there.
  _anchor = _tag <= 3 ? Point(0.5f, 1) : Point(0.5f, 0);
  _ignoreDetect = _tag != 1;
}

void S_treecrown::onTouchBegan2(float x, float y, const Touches&) {
  float base = relativeScale(getParent(), _size);
  Handle<S_treecrown> h = snode::handleOf(this);
  if (_tag <= 3) {
    soundEffect.playEffect("sfx26112023");
    // The first sound answers each tap, but the sway, the second sound and the leaves wait until
    // the running sway has ended.
    if (_swaying) return;
    _swaying = true;
    soundEffect.playEffect(_tag == 2 ? "sfx26109036" : _tag == 3 ? "sfx26109035" : "sfx26109034");
    leafBurst(Point(x, y));
    setScale(base);
    // This also ends the endless idle sway left by an earlier tap, which would otherwise pull at
    // the same skew.
    stopAllActions();
    std::vector<ActionPtr> steps;
    for (int i = 0; i < 3; ++i) {
      steps.push_back(act::skewTo(0.1, 2, 0));
      steps.push_back(act::skewTo(0.1, -2, 0));
    }
    // After six skews of 0.1 s the crown is straightened. Crown 1, which carries the webs, then
    // stays still; crowns 2 and 3 go on swaying gently without end.
    steps.push_back(act::fn([h] {
      S_treecrown* c = h.get();
      if (!c) return;
      c->_swaying = false;
      c->setSkewX(0);
      if (c->_tag == 1) return;
      double t1 = N.random(20, 30) / 10.0, t2 = N.random(20, 30) / 10.0;
      c->runAction(act::repeatForever(act::sequence({act::skewTo(t1, 1, 0), act::skewTo(t2, -1, 0)})));
    }));
    runAction(act::sequence(steps));
    return;
  }
  // Bushes, tags above 3, ignore taps for the 0.3 s of their squash.
  if (_isTouch) return;
  _isTouch = true;
  const char* rustles[3] = {"sfx26109034", "sfx26109035", "sfx26109036"};
  soundEffect.playEffect(rustles[N.random(0, 2)]);
  if (BaseMainLayer* layer = LifeTool.layer())
    if (auto p = Tool.createParticle("caoduilz", layer)) p->setPosition(layer->convertToNodeSpace(Point(x, y)));
  runAction(act::sequence({act::scaleTo(0.1, 1.1f * base, 0.8f * base), act::scaleTo(0.1, base, 1.1f * base),
                           act::scaleTo(0.1, base, base), act::fn([h] {
                             if (S_treecrown* c = h.get()) c->_isTouch = false;
                           })}));
}

int S_treecrown::webCount() const {
  int n = 0;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->isRemoved() && l->className() == "S_spider_web") ++n;
  return n;
}

S_spider_web* S_treecrown::loadNet(Point pos) {
  Value entry = Value::object(
      {{"node", "S_spider_web"},
       {"params", Value::object({{"position", Value(pos)}, {"z", int(getChildrenCount()) + 1}})}});
  auto* web = dynamic_cast<S_spider_web*>(LifeTool.loadUI(entry, this));
  if (!web) return nullptr;
  web->updateNodeData();
  LifeTool.saveData(web, pos);
  return web;
}

bool S_treecrown::staticJudgeNode(LifeNode* node) {
  if (_tag != 1 || !isSpider(node)) return false;
  // A sane cap on the webs a crown keeps: without it every drop adds a saved node.
  if (webCount() >= kMaxWebs) return false;
  Rect box = node->getBoundingBoxWorld();
  Point p = convertToNodeSpace(node->worldpoint());
  float w = box.size.width, h = box.size.height;
  // For a spider 40 wide and 30 high the bounds are x 25 to 183 and y 20 to 170.
  Tool.limitNodePos(p, w / 2 + 5, 203 - w / 2, 20, 200 - h);
  S_spider_web* web = loadNet(p);
  if (!web) return false;
  web->_ignoreTouch = false;
  // True keeps the z that loadNet chose, so a new web is not raised and `_lastZ` stays empty.
  return web->takeSpider(node, true);
}

TOWN_PACKAGE_CLASS("petshop", S_treecrown::kModule, S_treecrown);

// ---------------- Spider web ----------------

void S_spider_web::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_spider_web";
  _imgName = "petshop/static/tree/net1.png";
}

void S_spider_web::loadOther() {
  // The thread is anchored at its top and hangs down from the web; it is hidden until a spider is
  // there.
  auto line = snode::addPicture(this, "petshop/static/tree/net2.png", Point(49.8f, 36.8f), 0, Point(0.5f, 1));
  line->hide();
  _line = Handle<Node>(line);
}

void S_spider_web::initData() {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty()) {
      // A web loaded with its spider shows the thread and starts the climb again, without the
      // burst and squash of a fresh drop.
      if (Node* line = _line.get()) line->show();
      petService(l, "climb");
    }
}

bool S_spider_web::takeSpider(LifeNode* node, bool notChange) {
  if (!isSpider(node)) return false;
  PlaceParams pp;
  pp.pos = kHangPoint;
  node->placeNode(this, pp);
  stopAllActions();
  leafBurst(Point(worldx(), 500));
  float base = relativeScale(getParent(), _size);
  runAction(act::sequence({act::scaleTo(0.1, 1.1f * base, 0.9f * base), act::scaleTo(0.1, base, base)}));
  if (Node* line = _line.get()) line->show();
  petService(node, "climb");
  if (!notChange) {
    // The z is noted only once: with a second spider the web already stands at 9999, and noting
    // that would lose its own z.
    if (!_lastZ) _lastZ = getLocalZOrder();
    setLocalZOrder(9999);
  }
  return true;
}

Rect S_spider_web::getInteractiveBox() {
  Rect own = getBoundingBoxWorld();
  constexpr float kHalfColumn = 20;
  // In web units the column spans x 27.8 to 67.8 and y -68.9 to 0. Its corners are sorted after
  // conversion, so the rectangle keeps a positive size.
  Point a = convertToWorldSpace(Point(kHangPoint.x - kHalfColumn, kHangPoint.y));
  Point b = convertToWorldSpace(Point(kHangPoint.x + kHalfColumn, 0));
  Rect column(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  return own.unionWith(column);
}

void S_spider_web::onTouchBegan2(float, float, const Touches&) { cleanWeb(); }

void S_spider_web::cleanWeb() {
  // Sweeping happens once; later taps on the same web do nothing.
  if (_isClick) return;
  _isClick = true;
  hide();
  _ignoreDetect = true;
  _ignoreTouch = true;
  soundEffect.playEffect("sfx26106031");
  if (BaseMainLayer* layer = LifeTool.layer()) {
    Point at = layer->convertToNodeSpace(Point(worldx(), worldy() + getContentSize().height / 2));
    for (const char* name : {"huanzhuang1", "shicaibianshen"})
      if (auto p = Tool.createParticle(name, layer)) {
        p->setLocalZOrder(999);
        p->setScale(0.6f);
        p->setPosition(at);
      }
  }
  // The loop walks a copy, since placing a spider elsewhere can change the web's child list. It
  // must come before removeNode, or the spiders would go with the web.
  std::vector<NodePtr> kids = getChildren();
  for (auto& c : kids)
    if (auto* l = asLife(c.get()); l && isSpider(l)) {
      l->stopAllActions();
      l->placeStaticNode();
    }
  Tool.removeNode(this);
}

void S_spider_web::nodeTouchBegan(LifeNode*) {
  // The thread stays while more than one node is counted, as another spider may still hang on it.
  if (LifeTool.getNodeChildNum(this) <= 1)
    if (Node* line = _line.get()) line->hide();
  if (_lastZ) {
    setLocalZOrder(*_lastZ);
    // Cleared so that the next takeSpider notes the z afresh.
    _lastZ.reset();
  }
  stopAllActions();
  // The squash may have been stopped halfway, so the normal scale is set by hand.
  setScale(relativeScale(getParent(), _size));
}

void S_spider_web::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // A web of z 3 that is raised to 9999 on leaving saves 3. The write follows the base's exit step
  // so that it has the last word.
  if (_lastZ && _myInfo.isTable()) _myInfo["params"]["z"] = *_lastZ;
}

TOWN_PACKAGE_CLASS("petshop", S_spider_web::kModule, S_spider_web);

}  // namespace town::petshop
