/*
 * Takes nodes dropped on the stairs, walks characters in and sends them to the other floor.
 * staticJudgeNode of each side checks the drop and calls placeStairs; a node that can transfer
 * goes on to climbStairs, which drops what can't come along, rewrites the character's floor, plays
 * the walk and scrolls the view when the walk ends. enterAct is the other half, walking an
 * arriving character out. The base class holds the shared climb, and the two sides differ in path,
 * depth formula and drop limits. Callbacks hold handles, since nodes may vanish during a walk.
 */
#include "app/diyvilla/node/S_basStairs.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "host/layers/diy_multistorey_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/services/globals.h"
#include "host/tools/tool.h"

namespace town::diyvilla {

namespace {
// Null when the current layer is of another kind, so callers check it.
DiyMultistoreyMainLayer* villaLayer() { return dynamic_cast<DiyMultistoreyMainLayer*>(LifeTool.layer()); }
Handle<LifeNode> handle(LifeNode* n) { return Handle<LifeNode>(std::static_pointer_cast<LifeNode>(n->self())); }
}  // namespace

// The subclasses call this first and then replace _categoryName; the default picture is used only
// when no image name has been set by then.
void S_basStairs::ctor(const Value& params) {
  S_roleTransfer::ctor(params);
  _categoryName = "s_basStairs";
  _tblIndex = kHolderId;
  if (_imgName.empty()) _imgName = "diyvilla/static/stairs/1.png";
  StairsTapTool.setup(this);
}

void S_basStairs::loadOther() { S_roleTransfer::loadOther(); }

bool S_basStairs::refusesForBar() const {
  auto* l = villaLayer();
  return l && l->diyBarOpen();
}

// The number check comes before asInt, so a name that isn't a number is simply not refused.
bool S_basStairs::isRefusedRole(LifeNode* node) {
  return node && node->_myType == "RoleNode" && node->_name.isNumber() && node->_name.asInt() == 185;
}

bool S_basStairs::isCanPlaceNode(LifeNode* node) {
  // A transformed character does not travel.
  auto* r = dynamic_cast<GenericRole*>(node);
  return !(r && r->getHenshinTag());
}

// The offset turns the given bottom centre into a position for the node's own anchor. A traveller
// is placed without saving, because climbStairs records it under the other floor; anything else is
// saved here and stays.
void S_basStairs::placeStairs(LifeNode* node, Point pos, int floor, int z) {
  if (isNodeGone(node)) return;
  pos = pos + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  bool travels = isCanTransfer(node);
  PlaceParams pp;
  pp.pos = pos;
  pp.z = z;
  pp.high = travels ? 0 : 5;
  pp.noSave = travels;
  node->placeNode(this, pp);
  if (travels) climbStairs(node, floor);
}

void S_basStairs::partNodeFallEvent(LifeNode* node) {
  auto* r = dynamic_cast<GenericRole*>(node);
  if (!r) return;
  // Too wide for the stairwell: what it holds falls; else only a ski board.
  if (node->getInteractiveBox().size.width > 230) r->roleNodeFall({"hand"});
  else r->discardSkiBoard();
  r->roleNodeFallNoCarryProp();
}

// The order matters: detection is switched off for both nodes before anything moves, loose props
// fall before the character's entry is rewritten, and the entry is rewritten before the walk. The
// view scrolls only from the walk's callback, so the character is seen to leave first.
void S_basStairs::climbStairs(LifeNode* people, int floor) {
  people->_ignoreDetect = true;
  auto* l = villaLayer();
  if (l) l->contorLifeTouch(true);
  _ignoreDetect = true;
  if (l) {
    l->hideBtn();
    l->fixedNodeQuit();
  }
  partNodeFallEvent(people);
  roleChangeFloor(people, floor);
  Handle<S_basStairs> self(std::static_pointer_cast<S_basStairs>(this->self()));
  roleClimbStairsAct(people, [self, floor] {
    if (auto* s = self.get()) s->floorScrollview(floor);
  });
}

// The holder id is the same on both floors, so only the floor number has to change. A floor of 0
// or less means floor 2.
void S_basStairs::roleChangeFloor(LifeNode* people, int floor) {
  auto* l = LifeTool.layer();
  setRoleData(people, l ? l->_sceneId : 59, floor > 0 ? floor : 2, kHolderId);
}

std::vector<S_basStairs::Leg> S_basStairs::getMoveInfo() const {
  return {{{108, 48}, 0.9f}, {{240, 290}, 0.8f}, {{85, 485}, 0.7f}};
}

int S_basStairs::getZorderWithPlaceNode(LifeNode* node) {
  if (auto* r = dynamic_cast<GenericRole*>(node)) return r->getZorderWithPlaceNode(node->getPosition());
  // Lower on the screen means further in front: y 28 gives -280, y 48 gives -480.
  return int(std::lround(-10 * node->getPositionY()));
}

void S_basStairs::updateZorder(LifeNode* role) {
  stopUpdateZorder();
  if (isNodeGone(role)) return;
  Handle<LifeNode> hp = handle(role);
  Handle<S_basStairs> hs(std::static_pointer_cast<S_basStairs>(self()));
  auto tick = [hp, hs](float) {
    LifeNode* p = hp.get();
    S_basStairs* s = hs.get();
    // The parent check stops the ticker from changing the depth of a character that has already
    // left the stairs.
    if (p && s && p->getParent() == s) p->setLocalZOrder(s->getZorderWithPlaceNode(p));
  };
  tick(0);
  _updateZorderSch = schedule(tick, 0.1f);
}

// An id of 0 means no ticker runs, so calling this twice does no harm.
void S_basStairs::stopUpdateZorder() {
  if (_updateZorderSch) unschedule(_updateZorderSch);
  _updateZorderSch = 0;
}

void S_basStairs::walk(LifeNode* people, std::vector<Leg> legs, std::function<void()> done) {
  S_roleTransfer::walkRoute(people, std::move(legs), kWalkUnit, std::move(done));
}

void S_basStairs::roleClimbStairsAct(LifeNode* people, std::function<void()> callback) {
  auto* r = dynamic_cast<GenericRole*>(people);
  if (r) r->walkAction(false, false);
  std::vector<Leg> legs = getMoveInfo();
  Handle<LifeNode> hp = handle(people);
  Handle<S_basStairs> hs(std::static_pointer_cast<S_basStairs>(self()));
  updateZorder(people);
  // The ticker runs only for the first leg; from then on the climber keeps the depth it had at
  // that leg's end.
  if (!legs.empty()) legs.front().onEnd = [hs] {
    if (auto* s = hs.get()) s->stopUpdateZorder();
  };
  walk(people, std::move(legs), [hp, callback] {
    if (auto* g = dynamic_cast<GenericRole*>(hp.get())) g->stopwalkAction(std::nullopt, false);
    if (callback) callback();
  });
}

void S_basStairs::floorScrollview(int floor) {
  auto* l = villaLayer();
  if (!l) return;
  l->loadFalseFloor(false);
  l->floorMoveAct(floor > 0 ? floor : 2, 0.7f, true);
}

void S_basStairs::onTouchBegan2(float x, float y, const Touches& t) { StairsTapTool.touchBegan(this, x, y, t); }
void S_basStairs::onTouchMoved2(float x, float y, const Touches& t) { StairsTapTool.touchMoved(this, x, y, t); }

void S_basStairs::onTouchEnded2(float x, float y, const Touches& t) {
  auto* l = villaLayer();
  // While furnishing the stairs take no taps.
  if (l && !l->diyDecorateLock()) {
    l->touchSuperRootNodeEnd(x, y, t, this);
    return;
  }
  StairsTapTool.touchEnded(this, x, y, t);
}

// ---------------- Floor 1 ----------------

void S_stairs::ctor(const Value& params) {
  S_basStairs::ctor(params);
  _categoryName = "s_stairs";
}

bool S_stairs::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width, h = box.size.height;
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  // p is the node's bottom centre in stairs space. A node up to 285 high may hang down to -45; a
  // taller one may go lower, a height of 400 allowing -160.
  if (p.x < 0 || p.x > cw() || p.y < std::min(-45.0f, 240 - h)) return false;
  if (refusesForBar()) return false;
  bool role = node->_myType == "RoleNode";
  if (role && isRefusedRole(node)) return false;
  // Characters pass at any width, props only below 270; the rest return false and are not taken.
  if (role || (node->_myType == "DynamicNode" && w < 270)) {
    placeStairs(node, Point(108, 28), 2);
    return true;
  }
  return false;
}

// Walks an arrival down from the top while it grows from 0.7 to 1. The depth stays at 1 until the
// last leg, whose hooks are set by index 2, so adjust that index if legs are added or removed.
void S_stairs::enterAct(LifeNode* role, std::function<void()> callBack) {
  role->setPosition(108, 485);
  role->setScale(0.7f);
  role->setLocalZOrder(1);
  Handle<LifeNode> hp = handle(role);
  Handle<S_basStairs> hs(std::static_pointer_cast<S_basStairs>(self()));
  std::vector<Leg> legs = {{{118, 485}, 0.8f}, {{220, 230}, 0.9f}, {{108, 48}, 1}};
  // The depth follows the walker on the last leg only.
  legs[2].onStart = [hp, hs] {
    if (auto* s = hs.get(); s && hp.get()) s->updateZorder(hp.get());
  };
  legs[2].onEnd = [hs] {
    if (auto* s = hs.get()) s->stopUpdateZorder();
  };
  walk(role, std::move(legs), std::move(callBack));
}

// ---------------- Floor 2 ----------------

void S_stairsDoor::ctor(const Value& params) {
  S_basStairs::ctor(params);
  _categoryName = "s_stairsDoor";
}

// The first leg covers the whole way from (104, 437), about 200 units or 1.2 s. The other two have
// no length and serve only to bring the scale down to 0.5.
std::vector<S_basStairs::Leg> S_stairsDoor::getMoveInfo() const {
  return {{{240, 290}, 0.8f}, {{240, 290}, 0.7f}, {{240, 290}, 0.5f}};
}

// The large base keeps the result positive along the path: y 437 gives 8629 and y 290 gives 10099,
// so the walker comes forward as it goes down.
int S_stairsDoor::getZorderWithPlaceNode(LifeNode* node) { return int(std::lround(12999 - 10 * node->getPositionY())); }

bool S_stairsDoor::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node) || refusesForBar()) return false;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width, h = box.size.height;
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (p.x < 0 || p.x > cw() || p.y < std::min(-55.0f, 240 - h)) return false;
  bool role = node->_myType == "RoleNode";
  if (role && isRefusedRole(node)) return false;
  if ((role || (node->_myType == "DynamicNode" && w < 240)) && p.x > 0 && p.x < cw() && p.y < ch()) {
    placeStairs(node, Point(104, 437), 1);
    return true;
  }
  // Unlike on floor 1, a node that is within reach but can't be taken still counts as handled: it
  // is moved in front and falls to the floor.
  placeFixPos(node);
  return true;
}

void S_stairsDoor::placeFixPos(LifeNode* node) {
  Strip* strip = LifeTool.strip();
  if (!strip || isNodeGone(node)) return;
  Node* parent = node->getParent();
  if (!parent) return;
  float s = float(globals.MARKET_BG_SCALE2());
  // The x is kept and only the height is replaced. The change is made in world space because the
  // node's parent need not be the strip.
  Point world = node->getParent()->convertToWorldSpace(node->getPosition());
  world.y = strip->getPositionY() + 100 * s + Tool.getChangeAnchorOffset(node, Point(0.5f, 0)).y;
  node->setPosition(parent->convertToNodeSpace(world));
  node->_judgeNode = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(self()));
  node->placeFloor();
}

// Starts small inside the stairwell and grows to 0.7 at the head. The leg's time is given as 1 s,
// so kWalkUnit, which would make it about 1.16 s, isn't used.
void S_stairsDoor::enterAct(LifeNode* role, std::function<void()> callBack) {
  role->setPosition(235, 295);
  role->setScale(0.5f);
  updateZorder(role);
  Handle<LifeNode> hp = handle(role);
  Handle<S_basStairs> hs(std::static_pointer_cast<S_basStairs>(self()));
  walk(role, {{{104, 437}, 0.7f, 1.0f}}, [hp, hs, callBack] {
    if (auto* s = hs.get()) {
      // Starting the ticker sets the depth at once, so starting and stopping it fixes the depth
      // for the end point, 8629 at y 437.
      if (hp.get()) s->updateZorder(hp.get());
      s->stopUpdateZorder();
    }
    if (callBack) callBack();
  });
}

}  // namespace town::diyvilla
