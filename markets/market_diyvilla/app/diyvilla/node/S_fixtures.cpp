/*
 * Builds and moves the villa's doors, blind, window curtains and sills, and settles where a
 * dropped node ends up. What opens follows one path: ctor reads the state (1 open, 2 shut),
 * initData or loadOther shows it, an accepted tap flips it, and onExitTransitionStart writes it
 * back. For the doors and the blind `_isDoorMove` shuts out further taps until the movement ends.
 * Drops come in through staticJudgeNode, where true means the node was taken.
 */
#include "app/diyvilla/node/S_fixtures.h"

#include <algorithm>

#include "engine/action.h"
#include "game_init.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/services/globals.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::diyvilla {

namespace {

template <class T>
Handle<T> handleTo(T* n) {
  return Handle<T>(std::static_pointer_cast<T>(n->self()));
}

int limitZor() {
  Value z = globals.get(kLimitZorGlobal);
  return z.isNumber() ? z.asInt() : kLimitZor;
}

float bgScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}

// Changes only an entry that already has a `params` table; with none, nothing is created and the
// state is not kept.
void writeParam(LifeNode* n, const char* key, int v) {
  if (n->_myInfo.isTable() && n->_myInfo.get("params").isTable()) {
    Value params = n->_myInfo.get("params");
    params[key] = v;
  }
}

// The bottom centre of a node's box with its children, in `space`.
Point bottomIn(LifeNode* node, const Node* space, bool interactive = false) {
  Rect box = interactive ? node->getInteractiveBox() : node->getCascadeBoundingBoxWorld();
  return space->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
}

}  // namespace

// ---------------- Doors ----------------

void VillaDoor::ctor(const Value& params) {
  S_column::ctor(params);
  // Doors take taps and drops, unlike a plain column.
  _ignoreTouch = false;
  _ignoreDetect = false;
  _openTag = params.get("openTag").asInt(2) == 1 ? 1 : 2;
}

void VillaDoor::onTouchBegan2(float x, float y, const Touches& t) { _tap.began(this, x, y, t); }
void VillaDoor::onTouchMoved2(float x, float y, const Touches& t) { _tap.moved(this, x, y, t); }
void VillaDoor::onTouchEnded2(float x, float y, const Touches& t) {
  if (!_tap.ended(this, x, y, t) || _isDoorMove || _isTouch) return;
  // Set before doorEvent, which has to see that it is cleared on every path; left set, the door
  // would ignore all later taps.
  _isDoorMove = true;
  doorEvent();
}

void VillaDoor::onExitTransitionStart() {
  S_column::onExitTransitionStart();
  writeParam(this, "openTag", _openTag);
}

Point VillaDoor::relativePoint(LifeNode* node) const { return bottomIn(node, this); }

// Finds a first x from the door's position, the node's width and a fixed gap, then pushes it out
// past the door's real edges. With the door at x 1000 and a character 80 wide, the right half
// gives 1080 and the left 870; an item gets 1180 or 820.
void VillaDoor::placeFloor(LifeNode* node, Point relative) {
  if (isNodeGone(node)) return;
  // The scale is set before the width is read, since `w` must be the width the node has on the
  // floor.
  node->setScale(node->_size * bgScale());
  float w = node->getBoundingBoxWorld().size.width;
  bool role = node->_myType == "RoleNode";
  Point target = LifeTool.getFloorPoint(node);
  float x = getPositionX();
  bool right = relative.x > getContentSize().width / 2;
  if (right) target.x = x + w + (role ? 0 : 100);
  else target.x = x - w - (role ? 50 : 100);
  // Set down beside the door, never behind it: a character set just right of a wide door's
  // middle would stand at the floor's back edge behind the door's edge.
  if (Strip* strip = LifeTool.strip()) {
    Rect door = getBoundingBoxWorld();
    float left = strip->convertToNodeSpace(door.origin).x;
    float rightEdge = strip->convertToNodeSpace(Point(door.getMaxX(), door.getMaxY())).x;
    // Subtracting two converted points cancels the strip's offset and leaves its scale: in a strip
    // at scale 2, a world width of 80 gives a half of 20.
    float half = (strip->convertToNodeSpace(Point(w, 0)).x - strip->convertToNodeSpace(Point()).x) / 2;
    if (left > rightEdge) std::swap(left, rightEdge);
    // In the example above, at strip scale 1, a right edge at 1150 gives 1150 + 40 = 1190, which
    // wins over 1080.
    if (right) target.x = std::max(target.x, rightEdge + half);
    else target.x = std::min(target.x, left - half);
  }
  node->placeFloor(target);
}

void S_glassdoor::ctor(const Value& params) {
  VillaDoor::ctor(params);
  _categoryName = "s_glassdoor";
}

// The leaf at depth 1 slides over the frame (0) and under the cover (5). It is made in the shut
// place; initData moves it for an open door.
void S_glassdoor::loadOther() {
  const std::string f = "diyvilla/static/glassdoor/";
  auto frame = Sprite::create(f + "1.png");
  frame->setAnchorPoint({0, 0});
  frame->p(-20.9f, -119.4f)->to(this, 0);
  auto leaf = Sprite::create(f + (_tag == 3 ? "door1.png" : "door.png"));
  leaf->setAnchorPoint({0, 0});
  leaf->p(kClosed)->to(this, 1);
  _door = Handle<Sprite>(std::static_pointer_cast<Sprite>(leaf));
  auto cover = Sprite::create(f + "mask.png");
  cover->setAnchorPoint({0, 0});
  cover->p(50.2f, 117)->to(this, 5);
  _frame = Handle<Sprite>(std::static_pointer_cast<Sprite>(frame));
  _cover = Handle<Sprite>(std::static_pointer_cast<Sprite>(cover));
  if (_tag == 2 || _tag == 3) setScaleX(-std::fabs(getScaleX()));
  // loadDisplay is empty here, so no main picture sets a size; staticJudgeNode and placeFloor
  // measure against this width.
  if (_contentSize.width > 0) setContentSize(_contentSize);
}

Rect S_glassdoor::getTouchBox() {
  return snode::boxWithShownParts(this, {_frame.get(), _door.get(), _cover.get()});
}

void S_glassdoor::initData() {
  if (_openTag == 1)
    if (Sprite* d = _door.get()) d->setPosition(kOpen);
}

bool S_glassdoor::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node) || _openTag == 1) return false;
  Point p = relativePoint(node);
  if (p.x <= 0 || p.x >= getContentSize().width) return false;
  placeFloor(node, p);
  return true;
}

// The state flips before the leaf moves, so a drop during the half second of sliding is already
// judged by the new state.
void S_glassdoor::doorEvent() {
  _openTag = _openTag == 1 ? 2 : 1;
  bool open = _openTag == 1;
  soundEffect.playEffect(open ? "sfx26124001" : "sfx26124002");
  Handle<S_glassdoor> self = handleTo(this);
  Sprite* d = _door.get();
  if (!d) {
    _isDoorMove = false;
    return;
  }
  d->stopAllActions();
  d->runAction(act::sequence({act::ease(act::moveTo(0.5, open ? kOpen : kClosed), "backOut"), act::fn([self] {
                                if (S_glassdoor* g = self.get()) g->_isDoorMove = false;
                              })}));
}

void S_roomdoor::ctor(const Value& params) {
  VillaDoor::ctor(params);
  _categoryName = "s_roomdoor";
  if (_tag != 2) _tag = 1;
  _imgPre = "diyvilla/static/roomdoor/" + std::to_string(_tag) + "/";
  _imgName = _imgPre + "1.png";
  _openPoint = _tag == 2 ? Point(3790, 120) : Point(4996.9f, 160.2f);
  _closePoint = _tag == 2 ? Point(3900, 220) : Point(5148.7f, 214.8f);
}

void S_roomdoor::loadDisplay() { display(_openTag == 1 ? _imgPre + "2.png" : _imgPre + "1.png"); }

// Picture, place and depth belong together: an open door stands 10 below the limit depth, a shut
// one at closedZ. The two actions below must keep the same pairs.
void S_roomdoor::initData() {
  if (_openTag == 1) {
    display(_imgPre + "2.png");
    setPosition(_openPoint);
    setLocalZOrder(limitZor() - 10);
  } else {
    display(_imgPre + "1.png");
    setPosition(_closePoint);
    setLocalZOrder(closedZ());
  }
  updateNodeData();
}

bool S_roomdoor::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  placeFloor(node, relativePoint(node));
  return true;
}

void S_roomdoor::doorEvent() {
  _openTag = _openTag == 1 ? 2 : 1;
  if (_openTag == 1) openAction();
  else closeAction();
}

// Picture and place change at once; the only movement is a dip to 95% of the size and back. The
// new depth and the cleared flag wait for its end, 0.15 s later.
void S_roomdoor::openAction() {
  soundEffect.playEffect("sfx26124001");
  display(_imgPre + "2.png");
  setPosition(_openPoint);
  updateNodeData();
  Handle<S_roomdoor> self = handleTo(this);
  float s = relativeScale(getParent(), _size);
  runAction(act::sequence({act::scaleTo(0.1, 0.95f * s, 0.95f * s), act::scaleTo(0.05, s, s), act::fn([self] {
                             if (S_roomdoor* d = self.get()) {
                               d->_isDoorMove = false;
                               d->setLocalZOrder(limitZor() - 10);
                             }
                           })}));
}

void S_roomdoor::closeAction() {
  soundEffect.playEffect("sfx26124002");
  display(_imgPre + "1.png");
  setPosition(_closePoint);
  updateNodeData();
  Handle<S_roomdoor> self = handleTo(this);
  // Shutting has no animation to wait for, so a timer as long as the opening one (0.1 + 0.05 s)
  // clears the flag and sets the depth.
  plan(
      [self] {
        if (S_roomdoor* d = self.get()) {
          d->_isDoorMove = false;
          d->setLocalZOrder(d->closedZ());
        }
      },
      0.15f);
}

// ---------------- Blind ----------------

void S_curtain::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_curtain";
  if (_imgName.empty()) _imgName = "diyvilla/static/curtain/1.png";
  _openState = params.get("openState").asInt(1) == 2 ? 2 : 1;
}

void S_curtain::loadOther() {
  auto front = Sprite::create("diyvilla/static/curtain/2.png");
  front->setAnchorPoint({0.5f, 0});
  front->p(_openState == 1 ? kOpen : kClosed)->to(this);
  _front = Handle<Sprite>(std::static_pointer_cast<Sprite>(front));
}

void S_curtain::onTouchBegan2(float x, float y, const Touches& t) { _tap.began(this, x, y, t); }
void S_curtain::onTouchMoved2(float x, float y, const Touches& t) { _tap.moved(this, x, y, t); }
void S_curtain::onTouchEnded2(float x, float y, const Touches& t) {
  if (!_tap.ended(this, x, y, t) || _isDoorMove) return;
  _isDoorMove = true;
  openEvent();
}

// Moves the front piece from wherever it is, up in 0.4 s or down in 0.5 s; `done` then lets the
// next tap in. Without a front piece there is no callback, so the flag is cleared directly.
void S_curtain::openEvent() {
  _openState = _openState == 1 ? 2 : 1;
  updateNodeData();
  Sprite* f = _front.get();
  Handle<S_curtain> self = handleTo(this);
  auto done = act::fn([self] {
    if (S_curtain* c = self.get()) c->_isDoorMove = false;
  });
  if (!f) {
    _isDoorMove = false;
    return;
  }
  f->stopAllActions();
  if (_openState == 1)
    f->runAction(act::sequence({act::ease(act::moveTo(0.4, kOpen), "sineInOut"), done}));
  else
    f->runAction(act::sequence({act::ease(act::moveTo(0.5, kClosed), "backOut"), done}));
}

void S_curtain::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  writeParam(this, "openState", _openState);
}

// ---------------- Curtained window ----------------

void S_window2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_window2";
  if (_imgName.empty()) _imgName = "diyvilla/static/window2/1.png";
  _openTag = params.get("openTag").asInt(1) == 2 ? 2 : 1;
}

void S_window2::loadOther() { loadCurtain(); }

Rect S_window2::getTouchBox() {
  std::vector<const Node*> strips;
  for (auto* half : {&_left, &_right})
    for (auto& s : *half) strips.push_back(s.node.get());
  return snode::boxWithShownParts(this, strips);
}

// Builds both halves shut. Strips stand 35 apart when shut and 5 when open, counted from the outer
// edge: the left half goes from x 19.5, 54.5, 89.5, 124.5 to 19.5, 24.5, 29.5, 34.5, while the
// right half counts down from 122.5. The outermost strip of each half has the same place in both
// states.
void S_window2::loadCurtain() {
  _left.clear();
  _right.clear();
  auto half = [&](Point at, bool left, std::vector<Strip>& out) {
    auto n = Node::create();
    n->setContentSize(Size(140, 300));
    n->p(at)->to(this, 999);
    for (int i = 1; i <= 4; ++i) {
      float k = float(i - 1);
      Strip s;
      s._closePos = Point(left ? 19.5f + 35 * k : 122.5f - 35 * k, 150.8f);
      s._openPos = Point(left ? 19.5f + 5 * k : 122.5f - 5 * k, 150.8f);
      auto pic = Sprite::create("diyvilla/static/window2/2.png");
      pic->p(s._closePos)->to(n.get());
      s.node = Handle<Sprite>(std::static_pointer_cast<Sprite>(pic));
      out.push_back(s);
    }
    return Handle<Node>(n);
  };
  _leftCurtain = half(Point(78.3f, 253.0f), true, _left);
  _rightCurtain = half(Point(218, 253.0f), false, _right);
}

void S_window2::initData() {
  if (_openTag != 1) return;
  for (auto* half : {&_left, &_right})
    for (Strip& s : *half)
      if (Sprite* p = s.node.get()) p->setPosition(s._openPos);
}

void S_window2::onTouchBegan2(float x, float y, const Touches& t) { _tap.began(this, x, y, t); }
void S_window2::onTouchMoved2(float x, float y, const Touches& t) { _tap.moved(this, x, y, t); }
void S_window2::onTouchEnded2(float x, float y, const Touches& t) {
  if (_tap.ended(this, x, y, t)) curtainEvent();
}

// There is no busy flag here: a tap in mid-slide turns the curtains round, since both moves stop
// the running action and start from each strip's present place.
void S_window2::curtainEvent() {
  _openTag = _openTag == 1 ? 2 : 1;
  updateNodeData();
  if (_openTag == 1) {
    curtainOpen(_left);
    curtainOpen(_right);
  } else {
    curtainClose(_left);
    curtainClose(_right);
  }
}

void S_window2::curtainOpen(std::vector<Strip>& half) {
  soundEffect.playEffect("sfx26102014");
  for (Strip& s : half)
    if (Sprite* p = s.node.get()) {
      p->stopAllActions();
      p->runAction(act::ease(act::moveTo(0.5, s._openPos), "sineIn"));
    }
}

void S_window2::curtainClose(std::vector<Strip>& half) {
  soundEffect.playEffect("sfx26102015");
  for (Strip& s : half)
    if (Sprite* p = s.node.get()) {
      p->stopAllActions();
      p->runAction(act::ease(act::moveTo(0.5, s._closePos), "sineOut"));
    }
}

void S_window2::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  writeParam(this, "openTag", _openTag);
}

// ---------------- Window sill seat ----------------

void S_window_empty::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_window_empty";
  _canPlaceRole = true;
  _ignoreTouch = true;
  if (!_tblIndex) _tblIndex = kHolderId;
  if (BaseMainLayer* l = LifeTool.layer()) l->ownerRoleStaticNode(this);
}

void S_window_empty::loadOther() { setContentSize(Size(150, 100)); }

float S_window_empty::seatSize(const LifeNode* node) { return node->_categoryName == "adult" ? 0.8f : 0.9f; }

// Gives saved characters their seat scale again. The sill's own `_size` is divided out because a
// child is also drawn at its parent's scale: an adult of size 1 on a sill of size 2 gets 0.8 * 1 /
// 2 = 0.4.
void S_window_empty::initData() {
  float mine = _size != 0 ? _size : 1;
  for (auto& c : getChildren())
    if (auto* r = asLife(c.get()); r && r->_myType == "RoleNode") r->setScale(seatSize(r) * r->_size / mine);
}

bool S_window_empty::hasRole() const {
  for (auto& c : getChildren())
    if (auto* r = asLife(c.get()); r && r->_myType == "RoleNode" && !r->isRemoved()) return true;
  return false;
}

void S_window_empty::partNodeFall(LifeNode* node) {
  if (auto* r = dynamic_cast<GenericRole*>(node)) {
    r->roleNodeFall();
    r->showEar();
  }
}

bool S_window_empty::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node) || node->_myType != "RoleNode" || hasRole()) return false;
  // Comes after the refusals above, so a character that is not seated is left unchanged.
  partNodeFall(node);
  Point p = Point(getContentSize().width / 2, 0) + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  if (auto* r = dynamic_cast<GenericRole*>(node)) p.y -= r->sitAction();
  PlaceParams pp;
  pp.pos = p;
  pp.z = -1;
  pp.size = seatSize(node);
  node->placeNode(this, pp);
  return true;
}

// Undoes the seating when the character is picked up: the reduced seat scale gives way to its own
// `_size`.
void S_window_empty::roleTouchBegan(LifeNode* node) {
  if (!node) return;
  if (auto* r = dynamic_cast<GenericRole*>(node)) {
    r->recovery();
    r->setIgnoreDetect();
  }
  node->setScale(node->_size);
}

// ---------------- Item sills ----------------

bool VillaSill::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  Rect mine = getBoundingBoxWorld();
  // `unit` is the world width of one sill unit, so `w` is the item's width in the sill's own
  // units: at half scale, an item 40 wide in the world gets w 80.
  float unit = getContentSize().width > 0 && mine.size.width > 0 ? mine.size.width / getContentSize().width : 1;
  float w = box.size.width / unit;
  float cw = getContentSize().width;
  // A drop over the sill that fails this test (too high, sill full, kind not accepted) is still
  // taken, but handed to placeFloorFor below. The count covers all children, pictures included.
  if (p.x > 0 && p.x < cw && p.y > 0 && p.y < 200 && getChildren().size() < _holds && accepts(node)) {
    // Half the width is kept off each end, so with w 80 and the default limits the middle stays
    // between 70 and 390.
    Tool.limitNodePos(p, _xLow + w / 2, _xHigh - w / 2, _yLow, _yHigh);
    PlaceParams pp;
    pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    pp.z = 0;
    node->placeNode(this, pp);
    return true;
  }
  if (p.x < 0) {
    placeFloorFor(node, -30, false);
    return true;
  }
  if (p.x > cw + 30) return false;
  placeFloorFor(node, 0, false);
  return true;
}

void S_window::ctor(const Value& params) {
  VillaSill::ctor(params);
  _categoryName = "s_window";
  if (_imgName.empty()) _imgName = "diyvilla/static/window/1.png";
}

void S_platform::ctor(const Value& params) {
  VillaSill::ctor(params);
  _categoryName = "s_platform";
  if (_imgName.empty()) _imgName = "diyvilla/static/platform/1.png";
  _xLow = 30;
  _xHigh = 310;
  _yLow = 30;
  _yHigh = 220;
}

// The front picture covers the items, which stand at depth 0. Being a child, it uses up one of the
// ten places.
void S_platform::loadOther() {
  auto front = Sprite::create("diyvilla/static/platform/2.png");
  front->p(217.5f, 180.0f)->to(this, 9999);
}

}  // namespace town::diyvilla
