/*
 * Makes signs that shake, a tissue box that squashes, and a drawer that slides and holds small
 * props. The short animations share one pattern: a flag is set on touch and cleared by the
 * action's last step, so touches in between are dropped. The drawer is two nodes, its body and a
 * front hung beside it in the parent, so `_nodeList` moves both by the same distance. Its
 * `_status` is 2 when open and decides whether a drop is accepted, while the contents ignore
 * touches when it is shut.
 */
#include "app/luxurymall/node/ThirdFloorSigns.h"

#include "app/luxurymall/node/MallFit.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_brand", S_brand);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_brand2", S_brand2);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_carton", S_carton);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_drawer", S_drawer);

// ---------------- Signs ----------------

void S_brand::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_brand";
  _ignoreDetect = true;
  // A picture chosen earlier is kept; this one is the fallback.
  if (_imgName.empty()) _imgName = "luxurymall/3/static/brand.png";
}

void S_brand::onTouchBegan2(float, float, const Touches&) { shakAction(); }

void S_brand::shakAction() {
  if (_isJump) return;
  _isJump = true;
  soundEffect.playEffect("sfx26101030");
  Handle<S_brand> self = snode::handleOf(this);
  // Down 10 and up 10 cancel out, so the sign ends where it began; "backout" carries it slightly
  // past before it settles.
  runAction(act::sequence({act::moveBy(0.2, Point(0, -10)), act::ease(act::moveBy(0.35, Point(0, 10)), "backout"),
                           act::fn([self] {
                             if (auto* b = self.get()) b->_isJump = false;
                           })}));
}

void S_brand2::ctor(const Value& params) {
  S_brand::ctor(params);
  _categoryName = "s_brand2";
  _imgName = "luxurymall/3/static/brand2.png";
  // Anchored at the middle of its left edge, the sign stretches to the right when shakAction
  // changes its width.
  _anchor = Point(0, 0.5f);
  _hasAnchor = true;
}

void S_brand2::shakAction() {
  if (_isJump) return;
  _isJump = true;
  soundEffect.playEffect("sfx26101030");
  float s = relativeScale(getParent(), _size);
  Handle<S_brand> self = snode::handleOf<S_brand>(this);
  // scaleTo sets absolute values, so each step is multiplied by the resting scale `s`: the width
  // goes to 1.1, 0.85 and back to 1 times it, while the height stays.
  runAction(act::sequence({act::scaleTo(0.1, 1.1f * s, s), act::scaleTo(0.1, 0.85f * s, s), act::scaleTo(0.1, s, s),
                           act::fn([self] {
                             if (auto* b = self.get()) b->_isJump = false;
                           })}));
}

// ---------------- Tissue box ----------------

void S_carton::ctor(const Value& params) {
  S_baseCarton::ctor(params);
  _categoryName = "s_carton";
  _imgName = "luxurymall/3/static/carton/1.png";
  _maxPapers = 19;
}

// Returns false on every path, so the box never takes the prop; its one effect is to lift a prop
// let go low over it.
bool S_carton::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || !node->getParent()) return false;
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (p.y > 0 && p.y < 40) {
    // Raised on screen by the difference, in the node's own parent.
    Node* parent = node->getParent();
    Point world = parent->convertToWorldSpace(node->getPosition());
    // Subtracting the world place of the box's origin leaves just the shift. A prop at height 15
    // is raised by 25 of the box's units, to 40.
    Point up = convertToWorldSpace(Point(0, 40 - p.y)) - convertToWorldSpace(Point(0, 0));
    node->setPosition(parent->convertToNodeSpace(world + up));
  }
  return false;
}

void S_carton::onTouchBegan2(float, float, const Touches&) {
  if (!_isCanTouch) return;
  _isCanTouch = false;
  soundEffect.playEffect("sfx26109061");
  float s = relativeScale(getParent(), _size);
  Handle<S_carton> self = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, s, 0.85f * s), act::scaleTo(0.2, s, s), act::fn([self] {
                             if (auto* c = self.get()) c->_isCanTouch = true;
                           })}));
}

void S_carton::drawPaper(LifeNode* paper) {
  // The picture is changed and the particles are added before the base class handles the sheet;
  // with a null sheet just the picture is skipped.
  if (paper) paper->display("common/paper/1_2.png");
  Size s = getContentSize();
  snode::addParticle(this, "chouzhilz", Point(s.width / 2, 0), 500);
  S_baseCarton::drawPaper(paper);
}

// ---------------- Drawer ----------------

void S_drawer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_drawer";
  if (params.get("imgPath").isString()) _imgPath = params.get("imgPath").asString();
  _imgName = _imgPath + std::to_string(_tag) + "_1.png";
  // Without a saved `openPos` the drawer opens onto its closed place, so it would not move.
  _openPos = snode::paramPoint(params, "openPos", _position);
  _limitW = snode::paramNumber(params, "limitW", 66);
  _limitH = snode::paramNumber(params, "limitH", 60);
  Value lim = params.get("putLimit");
  if (lim.isTable() && lim.size() >= 4)
    for (size_t i = 0; i < 4; ++i) _putLimit[i] = float(lim.at(i).asNumber(_putLimit[i]));
  // `_frontPos` is measured inside the drawer, since loadOther adds the front as its child.
  _frontPos = snode::paramPoint(params, "frontPos", Point(12, 0));
  _frontAddZ = int(snode::paramNumber(params, "frontAddZ", 220));
  _ignoreDetect = true;
}

void S_drawer::loadOther() {
  auto front = snode::addPicture(this, _imgPath + std::to_string(_tag) + "_2.png", _frontPos, 999, Point(0, 0));
  _front = front;
  // The drawer itself stands last on purpose: it is alive whenever its methods run, so the `last`
  // step that calls `done` is not lost if the front is gone.
  _nodeList = {Handle<Node>(front), Handle<Node>(self())};
}

void S_drawer::initData() {
  // In the drawer's parent the front can be drawn above the drawer and its contents, `_frontAddZ`
  // over the drawer's own z. From here on it no longer moves with the drawer.
  if (Sprite* f = _front.get(); f && getParent()) Tool.resetParent(f, getParent(), _frontAddZ + _z);
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); isProp(l)) {
      // The same 0.8 that staticJudgeNode applies, so a prop keeps its reduced size on the next
      // visit.
      l->setScale(relativeScale(this, 0.8f * l->_size));
      Tool.cascadeSetIgnoreDetect(l, true);
      if (_status != 2) l->_ignoreTouch = true;
    }
  // An open drawer is built at its closed place, so it is moved to the open one at once, with time
  // 0.
  if (_status == 2) {
    _status = 1;
    openDoor({}, 0);
  }
}

void S_drawer::changeStatus(int status) {
  _status = status;
  if (_myInfo.isTable()) {
    if (!_myInfo.get("params").isTable()) _myInfo["params"] = Value::table();
    _myInfo["params"]["status"] = status;
  }
}

// True makes the contents ignore touches, false lets them answer; children without a `_myType` are
// left alone.
void S_drawer::openTouch(bool flag) {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty()) l->_ignoreTouch = flag;
}

void S_drawer::onTouchBegan2(float, float, const Touches&) {
  if (!_isTouchReady) return;
  // Given back by `ready` once the drawer has arrived. A second tap during the slide would add
  // another move and leave it between its two places.
  _isTouchReady = false;
  Handle<S_drawer> self = snode::handleOf(this);
  auto ready = [self] {
    if (auto* d = self.get()) d->_isTouchReady = true;
  };
  if (_status == 2)
    closeDoor(ready);
  else
    openDoor(ready);
}

void S_drawer::openDoor(std::function<void()> done, float time) {
  soundEffect.playEffect("sfx26113010");
  changeStatus(2);
  // The same shift serves both nodes although they start at different points: from (100, 50) to
  // (100, 20) it is (0, -30), and closeDoor uses (0, 30).
  Point d = _openPos - _position;
  Handle<S_drawer> self = snode::handleOf(this);
  for (size_t i = 0; i < _nodeList.size(); ++i) {
    Node* n = _nodeList[i].get();
    if (!n) continue;
    bool last = i + 1 == _nodeList.size();
    // Runs for each node that moves, but `done` is called for the last one alone, so the caller
    // hears once.
    auto arrive = act::fn([self, done, last] {
      auto* dr = self.get();
      if (!dr) return;
      dr->_ignoreDetect = false;
      dr->openTouch();
      if (last && done) done();
    });
    if (time <= 0) {
      n->setPosition(n->getPosition() + d);
      n->runAction(arrive);
    } else {
      n->runAction(act::sequence({act::ease(act::moveBy(time, d), "backout"), arrive}));
    }
  }
}

void S_drawer::closeDoor(std::function<void()> done) {
  soundEffect.playEffect("sfx26113011");
  // Status, detection and the contents' touches are shut off before the slide, so nothing can be
  // dropped in or taken out while the drawer closes.
  changeStatus(1);
  _ignoreDetect = true;
  openTouch(true);
  Point d = _position - _openPos;
  for (size_t i = 0; i < _nodeList.size(); ++i) {
    Node* n = _nodeList[i].get();
    if (!n) continue;
    bool last = i + 1 == _nodeList.size();
    n->runAction(act::sequence({act::ease(act::moveBy(0.35, d), "backout"), act::fn([done, last] {
                                  if (last && done) done();
                                })}));
  }
}

Rect S_drawer::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  // An open drawer reaches higher for drops: a box 100 high counts as 120, with its lower edge
  // unchanged.
  if (_status == 2) r.size.height *= 1.2f;
  return r;
}

bool S_drawer::placeDrawer(LifeNode* node) {
  Rect own = node->getBoundingBoxWorld();
  float x = convertToNodeSpace(Point(own.getMidX(), own.getMinY())).x;
  // The prop's bottom middle must lie more than 10 units from the left edge and more than 5 from
  // the right.
  return x > 10 && x < getContentSize().width - 5;
}

bool S_drawer::staticJudgeNode(LifeNode* node) {
  if (_status != 2 || !node || isRole(node)) return false;
  // The size limits use the box with all children, so something attached to a prop can make it too
  // big; the side limits below use the prop's own width.
  Rect b = node->getCascadeBoundingBoxWorld();
  if (b.size.width > _limitW || b.size.height > _limitH || b.getMinY() <= 0 || !placeDrawer(node)) return false;
  // Undone in nodeTouchBegan when the prop is picked up again.
  Tool.cascadeSetIgnoreDetect(node, true);
  float w = node->getBoundingBoxWorld().size.width;
  Point p = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  Tool.limitNodePos(p, _putLimit[0] + w / 2, _putLimit[1] - w / 2, _putLimit[2], _putLimit[3]);
  p = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  PlaceParams how;
  how.pos = p;
  how.high = 5;
  how.size = 0.8f * node->_size;
  node->placeNode(this, how);
  return true;
}

void S_drawer::nodeTouchBegan(LifeNode* node) {
  if (node) Tool.cascadeSetIgnoreDetect(node, false);
}

}  // namespace town::luxurymall
