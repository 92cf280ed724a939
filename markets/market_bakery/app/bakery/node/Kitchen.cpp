/*
 * Runs the kitchen furniture of the bakery: an oven with its door, cabinets, two fryers, a
 * worktable, a hook shelf and a sink with its tap. For a dropped prop, staticJudgeNode measures
 * the drop; where there is a judgeDynamicNode, it tests the point and moves it within bounds. The
 * prop is then placed, sent to the floor, or handed back with false. Oven and door share the
 * door's status: closing it starts the heating and ripens what lies inside. Both fryers share
 * FryerNode, which ripens, sways and raises food. The tap switches the sink's water, which also
 * stops by timer.
 */
#include "app/bakery/node/Kitchen.h"

#include <algorithm>
#include <cmath>

#include "app/bakery/node/BakeryNode.h"
#include "engine/action.h"
#include "engine/director.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {

// Placing a prop passes true and picking it up passes false, so each place that sets the flag
// needs a nodeTouchBegan that clears it; otherwise the prop would keep it after leaving the
// furniture.
void noDrop(Node* n, bool on) { Tool.cascadeSetIgnoreDetect(n, on); }

// Props that are no GenericProp, or do not offer "ripening", pass through unchanged, so callers
// need not check what they were given.
void ripen(LifeNode* n) {
  if (auto* food = dynamic_cast<GenericProp*>(n); food && food->offers("ripening"))
    food->ripening(true);
}

// Both ends are included: pre "a/", from 1, to 3 gives a/1.png, a/2.png, a/3.png. When from is
// above to, the list is empty.
std::vector<std::string> framePaths(const std::string& pre, int from, int to,
                                    const std::string& post = ".png") {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i) v.push_back(pre + std::to_string(i) + post);
  return v;
}

// A picture that repeats its frames for ever.
SpritePtr addLoop(Node* parent, const std::string& pre, int frames, Point pos, int z,
                  const std::string& post = ".png") {
  // The still picture is frame 1, the same one the loop begins with, so there is no jump at the
  // start. Each frame is given 1/12 s, so a loop of four takes a third of a second.
  auto s = addPicture(parent, pre + "1" + post, pos, z);
  s->runAction(act::repeatForever(act::frames(framePaths(pre, 1, frames, post), 1.0 / 12)));
  return s;
}

}  // namespace

// Counters, tables, the shelf and the sink have no picture of their own: taps elsewhere in
// their tall drop boxes reach what lies behind.
bool S_worktop_cabinet1::canBeTouch(const Point& world) { return onOwnPicture(this, world); }
bool FryerNode::canBeTouch(const Point& world) { return onOwnPicture(this, world); }
bool S_worktable::canBeTouch(const Point& world) { return onOwnPicture(this, world); }
bool S_worktop_shelf::canBeTouch(const Point& world) { return onOwnPicture(this, world); }
bool S_sink::canBeTouch(const Point& world) { return onOwnPicture(this, world); }

// ---------------- Oven ----------------

void S_oven::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_oven";
  if (_imgName.empty()) _imgName = "bakery/static/oven/1.png";
}

// Slots 0 to 2 are the digits that changeNum rewrites, slot 3 is a fixed 0 after the point, and
// slot 4 is the point itself, set at x 91.6 between them. A heat of 185 therefore reads 185.0. All
// start at opacity 0 and are faded in later.
void S_oven::loadOther() {
  const Point at[5] = {{74.8f, 102}, {80.4f, 102}, {86, 102}, {96, 102}, {91.6f, 99}};
  for (int i = 0; i < 5; ++i) {
    auto s = addPicture(this, i == 4 ? "common/number/1/dot.png" : "common/number/1/0.png",
                        at[i], 5);
    s->setScale(0.5f);
    s->setOpacity(0);
    _nums[size_t(i)] = Handle<Sprite>(s);
  }
}

// Props that come with the layout get here the flag that a drop into the chamber would have given
// them.
void S_oven::initData() {
  eachProp(this, [](LifeNode* p) {
    if (p->_position.y <= 74) noDrop(p, true);
  });
}

// Changes pos and z only when it accepts. The door must have registered itself and be open (status
// 1), so food cannot be pushed in through a closed door or before the door is loaded.
bool S_oven::judgeDynamicNode(LifeNode* node, Point& pos, int& z) {
  DropBox own = dropBox(node, this, false);
  S_oven_door* door = _door.get();
  // Food, and the bread crust the layout lays in each oven, so it can go back in.
  bool food = node->_categoryName == "d_food" || node->_categoryName == "d_foodcrust_bakery";
  if (!food || pos.x > getContentSize().width || !door ||
      door->_status != 1 || pos.y >= 90 || own.w >= 170)
    return false;
  // Taken from the height of the drop, before the clamp below flattens it: a drop at y 20 gives
  // 280 and one at y -10 gives 310, so food let go lower is drawn in front.
  z = int(300 - pos.y);
  Tool.limitNodePos(pos, 14 + own.w / 2, 160 - own.w / 2, 10.f, 16 - own.h / 2);
  return true;
}

// Returns true in both cases: what the chamber refuses is put on the floor here, so the caller has
// nothing left to do.
bool S_oven::staticJudgeNode(LifeNode* node) {
  DropBox b = dropBox(node, this, true);
  Point p = b.p;
  int z = 0;
  if (isProp(node) && p.y > -50 && b.h <= kChamberTop && judgeDynamicNode(node, p, z)) {
    noDrop(node, true);
    PlaceParams pp;
    pp.z = z;
    placeBottomAt(node, this, p, pp);
    return true;
  }
  node->placeFloor();
  return true;
}

void S_oven::nodeTouchBegan(LifeNode* node) { noDrop(node, false); }

// Writes the first three digits at most; a shorter number would leave older digits standing in the
// remaining slots. The one caller here passes 160 to 220, which has three digits each time.
void S_oven::changeNum(int num) {
  std::string digits = std::to_string(num);
  for (size_t i = 0; i < 3 && i < digits.size(); ++i)
    if (Sprite* s = _nums[i].get()) s->display(std::string("common/number/1/") + digits[i] + ".png");
  for (auto& h : _nums)
    if (Sprite* s = h.get()) {
      // A fade from hideNum may still be running; left alone, it would pull the opacity the other
      // way at the same time.
      s->stopAllActions();
      s->runAction(act::fadeTo(0.2, 255));
    }
}

void S_oven::hideNum() {
  for (auto& h : _nums)
    if (Sprite* s = h.get()) {
      s->stopAllActions();
      s->runAction(act::fadeTo(0.2, 0));
    }
}

// Called by the door as it shuts. A child counts as inside by its bottom edge, not its anchor, so
// props with different anchors are judged alike.
void S_oven::ripenChamber() {
  // Works on a copy of the child list, so a ripening that adds or removes children cannot upset
  // the loop.
  std::vector<NodePtr> kids = getChildren();
  for (auto& c : kids) {
    auto* l = asLife(c.get());
    if (!l || l->isRemoved()) continue;
    auto* food = dynamic_cast<GenericProp*>(l);
    if (!food || !food->offers("ripening")) continue;
    float bottom = l->getPositionY() - Tool.getChangeAnchorOffset(l, Point(0.5f, 0)).y;
    if (bottom <= kChamberTop) food->ripening(true);
  }
}

void S_oven_door::ctor(const Value& params) {
  S_baseDoor::ctor(params);
  _categoryName = "s_oven_door";
  _imgName = "bakery/static/oven/door/1.png";
  _saveStatus = false;
}

// Null when the door does not hang directly in an oven, so each caller tests the result.
S_oven* S_oven_door::oven() const { return dynamic_cast<S_oven*>(getParent()); }

// Hands the oven a handle to this door. Until this has run, the oven refuses food, because its
// judgeDynamicNode asks for the door's status.
void S_oven_door::loadOther() {
  if (S_oven* o = oven())
    o->_door = Handle<S_oven_door>(std::static_pointer_cast<S_oven_door>(self()));
  auto red = addPicture(this, "bakery/static/oven/2.png", {90, 40}, -1);
  red->setColor(Color3(255, 0, 0));
  red->hide();
  _red = Handle<Sprite>(red);
}

// Status 1 means open. A door that is loaded open takes its open picture and place at once,
// without sound, particles or movement.
void S_oven_door::initData() {
  _isOpen = _status == 1;
  if (_status != 1) return;
  if (Sprite* r = _red.get()) r->hide();
  display("bakery/static/oven/door/2.png");
  setPosition(103.5f, -33);
}

// Status flips between 1 (open) and 2 (closed); other values become 1. Taps during a movement are
// dropped, since a second start would cut off the sequence whose last step clears _isDoorMove. The
// new status is also written into the node's stored parameters when it has any.
void S_oven_door::doorEvent() {
  if (_isDoorMove) return;
  _status = _status == 1 ? 2 : 1;
  stopAllActions();
  if (_status == 1)
    openDoor();
  else
    closeDoor();
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

void S_oven_door::openDoor(bool) {
  _ignoreDetect = true;
  _isDoorMove = true;
  _isOpen = true;
  // The door may be opened while it still glows. Stopping the glow also drops its last step, which
  // would have hidden the number, so hideNum is called directly below.
  if (Sprite* r = _red.get()) {
    r->stopAllActions();
    r->hide();
  }
  if (S_oven* o = oven()) {
    o->hideNum();
    addParticle(o, "kaoxiangdakailz", {110, 10}, 500);
  }
  soundEffect.playEffect("sfx26105030");
  Handle<S_oven_door> h(std::static_pointer_cast<S_oven_door>(self()));
  runAction(act::sequence({act::place({99, -39}), act::fn([h] {
                             S_oven_door* d = h.get();
                             if (!d) return;
                             d->display("bakery/static/oven/door/2.png");
                             d->updateNodeData();
                             // Cleared last, after picture and stored data are up to date, so the
                             // next tap finds a finished door.
                             d->_isDoorMove = false;
                           })}));
}

void S_oven_door::closeDoor(bool) {
  _ignoreDetect = false;
  _isDoorMove = true;
  _isOpen = false;
  soundEffect.playEffect("sfx26105031");
  Handle<S_oven_door> h(std::static_pointer_cast<S_oven_door>(self()));
  // The bounce is measured from the node's own size, so a scaled door shrinks to 97 percent of its
  // scale and comes back to it, not to 1.
  float sx = _size, sy = _size;
  runAction(act::sequence({act::place({87.5f, 0}), act::fn([h] {
                             if (S_oven_door* d = h.get()) {
                               d->display("bakery/static/oven/door/1.png");
                               // Heating begins once the closed picture is up, while the short
                               // bounce still runs; _isDoorMove stays set until the bounce ends.
                               d->heating();
                             }
                           }),
                           act::scaleTo(0.1, sx * 0.97f, sy * 0.97f), act::scaleTo(0.05, sx, sy),
                           act::fn([h] {
                             if (S_oven_door* d = h.get()) {
                               d->updateNodeData();
                               d->_isDoorMove = false;
                             }
                           })}));
}

// Shows a random heat, ripens the food at once and then runs the glow. Ripening does not wait for
// the glow, so food is already done if the door is opened early.
void S_oven_door::heating() {
  S_oven* o = oven();
  if (!o) return;
  o->changeNum(N.random(160, 220));
  o->ripenChamber();
  Sprite* r = _red.get();
  if (!r) return;
  Handle<S_oven> oh(std::static_pointer_cast<S_oven>(o->self()));
  r->stopAllActions();
  r->setOpacity(0);
  r->show();
  // Four fades of half a second, so the number starts to fade out two seconds after the door
  // shuts. The oven is reached through a handle because it may be gone by then.
  r->runAction(act::sequence({act::fadeTo(0.5, 255), act::fadeTo(0.5, 140), act::fadeTo(0.5, 180),
                              act::fadeTo(0.5, 0), act::fn([oh] {
                                if (S_oven* ov = oh.get()) ov->hideNum();
                              })}),
               kGlowTag);
}

// An open door sends the prop to the floor. A closed one passes it to the oven, whose own test
// needs status 1 and so refuses it; the floor is the result there too.
bool S_oven_door::staticJudgeNode(LifeNode* node) {
  if (_status == 1) {
    placeFloorFor(node, 0, true);
    return true;
  }
  if (S_oven* o = oven()) return o->staticJudgeNode(node);
  node->placeFloor();
  return true;
}

// ---------------- Oven cabinet ----------------

void S_oven_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_oven_cabinet";
  if (_imgName.empty()) _imgName = "bakery/static/oven/cabinet.png";
}

void S_oven_cabinet::loadOther() {
  // At z 9999 the mask is drawn over the props in the cabinet, so they appear to stand inside it.
  addPicture(this, "bakery/static/oven/cabinet_mask.png", {0, 0}, 9999, {0, 0});
}

void S_oven_cabinet::initData() {
  eachProp(this, [](LifeNode* p) {
    if (p->_position.y <= 74) noDrop(p, true);
  });
}

bool S_oven_cabinet::judgeDynamicNode(LifeNode* node, Point& pos) {
  DropBox b = dropBox(node, this, true);
  if (!isProp(node) || pos.y <= -50 || b.h >= 80 || b.w >= 140) return false;
  Tool.limitNodePos(pos, 24 + b.w / 2, 158 - b.w / 2, 20.f, 30 - b.h / 2);
  // For tall props the upper bound above drops under the lower one: a height of 70 gives 30 - 35 =
  // -5 against 20. The height is therefore fixed at 18, whatever the clamp made of it.
  if (b.h > 60) pos.y = 18;
  return true;
}

bool S_oven_cabinet::staticJudgeNode(LifeNode* node) {
  Rect ib = node->getInteractiveBox();
  // The point judged is the middle of the prop's bottom edge in the cabinet's own coordinates,
  // which is also what placeBottomAt is given.
  Point p = convertToNodeSpace(Point(ib.getMidX(), ib.getMinY()));
  if (judgeDynamicNode(node, p)) {
    noDrop(node, true);
    placeBottomAt(node, this, p);
    return true;
  }
  placeFloorFor(node, 0, true);
  return true;
}

void S_oven_cabinet::nodeTouchBegan(LifeNode* node) { noDrop(node, false); }

// ---------------- Waffle counter ----------------

void S_worktop_cabinet1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_worktop_cabinet1";
}

void S_worktop_cabinet1::loadOther() {
  setContentSize(Size(298, 500));
  addPicture(this, "bakery/static/worktop/cabinet1.png", {0.89f, 34}, 0, {0, 0});
}

// Two levels: low props let go below y 53 go on the inner shelf, the others on the counter top. A
// prop 50 high dropped at y 20 is too tall for the shelf, so it is lifted to the top, where y runs
// from 73 to 93. z is set for the shelf only.
bool S_worktop_cabinet1::judgeDynamicNode(LifeNode* node, Point& pos, std::optional<int>& z) {
  DropBox b = dropBox(node, this, true);
  if (!isProp(node) || pos.y < 0 || b.w >= 280) return false;
  if (pos.y < 53 && b.h < 45) {
    Tool.limitNodePos(pos, 20 + b.w / 2, 258 - b.w / 2, 15.f, 30 - b.h / 2);
    // Negative, so the prop is drawn behind the cabinet's picture at z 0; among shelf props, a
    // lower one is nearer: y 15 gives -15 and stands before y 25 with -25.
    z = int(-pos.y);
  } else {
    Tool.limitNodePos(pos, 7 + b.w / 2, 249 - b.w / 2, 73.f, 118 - b.h / 2);
  }
  return true;
}

bool S_worktop_cabinet1::staticJudgeNode(LifeNode* node) {
  Point p = dropBox(node, this, true).p;
  std::optional<int> z;
  if (!node->_canPlaceRole && judgeDynamicNode(node, p, z)) {
    PlaceParams pp;
    pp.z = z;
    placeBottomAt(node, this, p, pp);
    return true;
  }
  placeFloorFor(node, 0, true);
  return true;
}

// ---------------- Frying ----------------

void FryerNode::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  removePar();
}

// Removes the old steam first, so a fryer holds one at most and _hotParticle refers to the latest.
// When no particle could be made, the handle stays empty.
void FryerNode::createPar(Point pos, float sx, float sy) {
  removePar();
  if (auto ps = addParticle(this, "reqilz", pos, 10000)) {
    ps->setScaleX(sx);
    ps->setScaleY(sy);
    _hotParticle = Handle<Node>(ps);
  }
}

void FryerNode::removePar() {
  if (Node* p = _hotParticle.get()) p->removeFromParent();
  _hotParticle.reset();
}

// The sound is tied to a place 50 right of the given node, so pass a node whose _position is in
// scene terms; a fryer that is a child of other furniture passes its parent.
void FryerNode::playSoundEff(const LifeNode* at) {
  SoundHandle h = soundEffect.playEffect("sfx26122013");
  if (!h || !at) return;
  snode::areaSound(h, Point(at->_position.x + 50, 0), V.w_2, V.w);
  snode::listenAtViewCentre();
}

// Can be called again for the same prop: the sway timer and the pending rise each check whether
// they are already set. The "_ingoreGuide" field is true while the prop fries and is set back by
// loadHotParticle.
void FryerNode::startFrying(LifeNode* prop) {
  prop->fields["_ingoreGuide"] = true;
  ripen(prop);
  nodeFloating();
  ripeEvent(prop);
  soundEffect.playEffect("sfx26122012");
}

// Gives a burst of steam when food is lifted. The field on the prop acts as a lock for half a
// second, so quick repeated touches do not pile up particles.
void FryerNode::loadHotParticle(LifeNode* prop) {
  prop->fields["_ingoreGuide"] = false;
  if (prop->fields.count("_hotParticle")) return;
  addParticle(prop, "guoreqilz", {prop->getContentSize().width / 2, 0}, 100);
  prop->fields["_hotParticle"] = true;
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(prop->self()));
  plan(
      [h] {
        if (LifeNode* p = h.get()) p->fields.erase("_hotParticle");
      },
      0.5f);
}

// One timer serves all food in this fryer, whatever the number of props. Each tick looks at the
// present children again, so food added or taken away later needs no registration.
void FryerNode::nodeFloating() {
  if (_floatAct) return;
  Handle<FryerNode> h(std::static_pointer_cast<FryerNode>(self()));
  auto tick = [h](float) {
    FryerNode* f = h.get();
    if (!f) return;
    std::vector<NodePtr> kids = f->getChildren();
    for (size_t i = 0; i < kids.size(); ++i) {
      auto* l = asLife(kids[i].get());
      // Both tests are needed: the node can also hold food on a shelf or board, and props in the
      // oil that are no "d_food" stay still.
      if (l && !l->isRemoved() && l->_categoryName == "d_food" && f->inOil(l))
        f->nodeFloatingAct(int(i) + 1, l);
    }
  };
  // The first tick runs at once, so food already in the oil does not wait 1.2 s for its first
  // sway.
  tick(0);
  _floatAct = schedule(tick, 1.2f);
}

// Neighbours sway in opposite directions by odd and even index. With d 3 and t 0.55, an odd one
// goes 3 left and 0.5 down, then back, in 1.1 s. The longest sway, two times 0.6 s, just fits the
// 1.2 s tick, so each one returns to its start before the next begins.
void FryerNode::nodeFloatingAct(int index, LifeNode* prop) {
  float dir = index % 2 == 1 ? 1.f : -1.f;
  float d = float(N.random(20, 40)) / 10.f;
  float t = float(N.random(50, 60)) / 100.f;
  stopFloatingAct(prop);
  prop->runAction(act::sequence({act::moveBy(t, Point(-d * dir, -0.5f * dir)),
                                 act::moveBy(t, Point(d * dir, 0.5f * dir))}),
                  kSwayTag);
}

void FryerNode::stopFloatingAct(LifeNode* prop) { prop->stopActionByTag(kSwayTag); }

// Raises the prop's z by 860 half a second after it goes in. In S_fryer, a prop at z 0 ends at
// 860, between the oil loops at 850 and 9999. The field keeps a second call from adding 860 twice.
void FryerNode::ripeEvent(LifeNode* prop) {
  if (prop->fields.count("_ripeAct")) return;
  prop->fields["_ripeAct"] = true;
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(prop->self()));
  prop->runAction(act::sequence({act::delay(0.5), act::fn([h] {
                                   LifeNode* p = h.get();
                                   if (!p) return;
                                   p->fields.erase("_ripeAct");
                                   p->setLocalZOrder(p->getLocalZOrder() + 860);
                                 })}),
                  kRiseTag);
}

// Must erase the field itself: a stopped sequence never reaches the step that does so, and
// ripeEvent would then refuse this prop from then on.
void FryerNode::stopRipeEvent(LifeNode* prop) {
  prop->stopActionByTag(kRiseTag);
  prop->fields.erase("_ripeAct");
}

// ---------------- Fried-food counter ----------------

void S_worktop_cabinet2::ctor(const Value& params) {
  FryerNode::ctor(params);
  _categoryName = "s_worktop_cabinet2";
  // A clone leaves the published entry alone, so "worktopCabinet2" keeps pointing at the real
  // counter.
  if (!_isClone) publish("worktopCabinet2", this);
  // No tap of its own: a touch on its front reaches the plates on its inner shelf and what
  // stands on it.
  _ignoreTouch = true;
}

void S_worktop_cabinet2::loadOther() {
  setContentSize(Size(298, 500));
  addPicture(this, "bakery/static/worktop/cabinet_mask.png", {30, 7}, -60, {0, 0});
  addPicture(this, "bakery/static/worktop/cabinet2.png", {24.67f, 2}, 0, {0, 0});
  // The fryer.
  const std::string fried = "bakery/static/worktop/fried/";
  addPicture(this, fried + "1.png", {103.26f, 99}, 1);
  // The z values form layers: oil at 4900, bubbles at 4950, the front mask at 5000 and the steam
  // from createPar at 10000, so food with a z below 4900 lies under the oil.
  addLoop(this, fried + "oil_frames/", 4, {101, 98}, 4900);
  addLoop(this, fried + "bubble_frames/", 4, {101, 98}, 4950);
  addPicture(this, fried + "mask.png", {107.65f, 98}, 5000);
  createPar({90, 120}, 2, 1.5f);
  playSoundEff(this);
  // The bread board.
  addPicture(this, "bakery/static/worktop/shelf/1.png", {243, 99}, 0);
  addPicture(this, "bakery/static/worktop/shelf/shadow.png", {241.55f, 91}, -50);
}

void S_worktop_cabinet2::initData() {
  eachProp(this, [](LifeNode* p) {
    if (p->_position.x <= 200) noDrop(p, true);
  });
}

// Three areas: inner shelf, oil and bread board. This is more than a test, because accepting a
// prop for the oil already starts the frying; call it only when the prop will really be placed.
bool S_worktop_cabinet2::judgeDynamicNode(LifeNode* node, Point& pos, std::optional<int>& z) {
  DropBox b = dropBox(node, this, true);
  if (!(pos.x > 10 && pos.y >= 0)) return false;
  if (pos.y < 55 && b.h < 45) {
    Tool.limitNodePos(pos, 31 + b.w / 2, 200 - b.w / 2, 10.f, 15.f);
    // A value of -10 to -15, which lies between the back mask at -60 and the cabinet's front at 0,
    // so the prop is seen inside.
    z = int(-pos.y);
    node->_ignoreDetect = true;
    return true;
  }
  pos.y = std::clamp(pos.y, 80.f, 120.f);
  // The border between oil and board slants to the left with height: x 200 at y 80, x 180 at y
  // 100. Height is clamped first, so the border is taken from where the prop can stand. A prop too
  // wide for its side is refused, not moved to the other.
  if (pos.x < 200 - (pos.y - 80) && b.w < 155) {
    pos.y = std::clamp(pos.y, 80.f, 100.f);
    // The left edge follows the same slant: at y 100 it is 45 - 18 = 27, so a prop 40 wide may
    // stand with its middle from 47 to 135.
    float minX = 45 - (pos.y - 80) * 0.9f;
    startFrying(node);
    noDrop(node, true);
    Tool.limitNodePos(pos, minX + b.w / 2, minX + 128 - b.w / 2, 80.f, 100 - b.h / 2);
    return true;
  }
  if (pos.x >= 200 - (pos.y - 80) && b.w < 90) {
    float minX = 210 - (pos.y - 85) * 1.2f;
    Tool.limitNodePos(pos, minX + b.w / 2, minX + 85 - b.w / 2, 90.f, 120 - b.h / 4);
    return true;
  }
  return false;
}

// Returns false instead of using the floor, which leaves the refused prop to the caller.
bool S_worktop_cabinet2::staticJudgeNode(LifeNode* node) {
  if (node->_canPlaceRole || !isProp(node)) return false;
  Point p = dropBox(node, this, true).p;
  std::optional<int> z;
  if (!judgeDynamicNode(node, p, z)) return false;
  PlaceParams pp;
  pp.z = z;
  placeBottomAt(node, this, p, pp);
  return true;
}

// Tests the node's position, not its bottom edge. It decides both which food sways and whether
// lifting a prop gives off steam.
bool S_worktop_cabinet2::inOil(LifeNode* prop) const {
  Point p = prop->getPosition();
  return p.y >= 55 && p.x < 140;
}

void S_worktop_cabinet2::nodeTouchBegan(LifeNode* node) {
  if (inOil(node)) loadHotParticle(node);
  // Without this, a prop lifted within half a second of going in would have its z raised while
  // already in the hand.
  stopRipeEvent(node);
  stopFloatingAct(node);
  noDrop(node, false);
}

// ---------------- Free-standing fryer ----------------

void S_fryer::ctor(const Value& params) {
  FryerNode::ctor(params);
  _categoryName = "s_fryer";
}

void S_fryer::loadOther() {
  setContentSize(Size(149, 130));
  const std::string pre = "chinastreet/static/fryer/";
  addPicture(this, "bakery/static/worktop/fried/1.png", {103.26f, 99}, 0);
  addLoop(this, pre + "action1/1_", 4, {74.5f, 120}, 850);
  addLoop(this, pre + "action2/1_", 4, {74.5f, 120}, 9999);
  addPicture(this, pre + "front.png", {107.48f, 85}, 9999);
  addPicture(this, pre + "linght.png", {50, 170}, 9999);
  createPar({74.5f, 120}, 1.5f, 1.5f);
  // As part of other furniture, the fryer's own _position is relative to the parent, so the parent
  // is used to place the sound.
  playSoundEff(asLife(getParent()) ? asLife(getParent()) : this);
}

// Takes small props over the left half and offers the rest to the parent furniture, or returns
// false when there is none.
bool S_fryer::staticJudgeNode(LifeNode* node) {
  DropBox b = dropBox(node, this, false);
  Point p = b.p;
  if (p.x > 0 && p.x < 74.5f && b.w < 60 && b.h < 60) {
    // Flat props float higher: a height of 20 allows y 100 to 115, a height of 45 allows 85 to 90.
    // At the limit of 50 to 60 the upper bound reaches or passes below 85.
    float low = b.h < 30 ? 100.f : 85.f;
    Tool.limitNodePos(p, b.w / 2 + 10, 74.5f - b.w / 2 - 10, low, 135 - b.h);
    PlaceParams pp;
    pp.high = 0;
    pp.noSnd = true;
    placeBottomAt(node, this, p, pp);
    startFrying(node);
    return true;
  }
  if (auto* parent = asLife(getParent())) return parent->staticJudgeNode(node);
  return false;
}

void S_fryer::nodeTouchBegan(LifeNode* node) {
  loadHotParticle(node);
  stopRipeEvent(node);
  stopFloatingAct(node);
}

// This fryer has no shelf or board, so its whole inside counts as oil.
bool S_fryer::inOil(LifeNode*) const { return true; }

// ---------------- Worktable ----------------

void S_worktable::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_worktable";
}

void S_worktable::loadOther() {
  setContentSize(Size(510, 140));
  addPicture(this, "bakery/static/worktable/top.png", {0, 55.87f}, 0, {0, 0});
  addPicture(this, "bakery/static/worktable/bottom.png", {6, -1.07f}, -500, {0, 0});
  addPicture(this, "bakery/static/worktable/shadow.png", {0.01f, -7.53f}, -600, {0, 0});
}

bool S_worktable::judgeDynamicNode(LifeNode* node, Point& pos, std::optional<int>& z) {
  DropBox b = dropBox(node, this, true);
  if (!isProp(node) || !(pos.x > 0 && pos.x < 510)) return false;
  // The lower shelf lies under the top's picture (from 55.87 up): it takes what shows at least
  // half of its height below it, where a finger takes it again.
  constexpr float kUnderTop = 55.87f, kShelf = 16;
  if (pos.y < 70 && b.h < 2 * (kUnderTop - kShelf)) {
    // A prop 40 high may stand at y 16 to 30; one 60 high only up to 55.87 - 30 = 25.87, so half
    // of it still shows below the table top. Props of 79.74 or more go on top instead.
    Tool.limitNodePos(pos, 75 + b.w / 2, 475 - b.w / 2, kShelf, std::clamp(kUnderTop - b.h / 2, kShelf, 30.f));
    // From -16 to -30, which is behind the table top at z 0 and before the table's lower part at
    // -500.
    z = int(-pos.y);
    return true;
  }
  pos.y = std::clamp(pos.y, 85.f, 125.f);
  // The top is drawn slanted, so its left edge moves with height: 50 at y 85, 34 at y 105, 18 at y
  // 125. The usable width stays 445.
  float minX = 50 - (pos.y - 85) * 0.8f;
  Tool.limitNodePos(pos, minX + b.w / 2, minX + 445 - b.w / 2, 85.f, 125 - b.h / 3);
  return true;
}

bool S_worktable::staticJudgeNode(LifeNode* node) {
  Point p = dropBox(node, this, true).p;
  std::optional<int> z;
  if (!node->_canPlaceRole && judgeDynamicNode(node, p, z)) {
    PlaceParams pp;
    pp.z = z;
    placeBottomAt(node, this, p, pp);
    return true;
  }
  placeFloorFor(node);
  return true;
}

// A landing point in the strip up to 70 above the table's base is moved to the strip's upper edge.
// With the table at y 200, a landing at 230 becomes 270, while 190 and 280 stay as they are.
void S_worktable::placeFloorFor(LifeNode* node, float, bool) {
  Point pt = LifeTool.getFloorPoint(node);
  float y = _position.y;
  if (pt.y > y && pt.y < y + 70) pt.y = y + 70;
  node->placeFloor(pt);
}

void S_worktable_board::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_worktable_board";
  if (_imgName.empty()) _imgName = "bakery/static/worktable/board.png";
  _ignoreDetect = true;
  // A decoration: no tap of its own, so a touch on it reaches the candy bars and sweets on it.
  _ignoreTouch = true;
}

// ---------------- Worktop shelf ----------------

void S_worktop_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_worktop_shelf";
  // Here 1 means taken and 0 free, despite the name. All hooks start as taken, so vacancyCheck
  // finds none until resetSeats has looked at the children.
  _vacancys = {1, 1, 1};
}

void S_worktop_shelf::loadOther() {
  setContentSize(Size(146, 300));
  addPicture(this, "bakery/static/worktop/shelf.png", {72.3f, 32}, 0);
}

void S_worktop_shelf::initData() {
  std::vector<NodePtr> kids = getChildren();
  for (auto& c : kids)
    if (auto* l = asLife(c.get()); l && !l->_myType.empty() && l->getPositionY() < 30)
      l->setLocalZOrder(1);
}

bool S_worktop_shelf::judgeDynamicNode(LifeNode* node, Point& pos) {
  // A prop let go over the shelf's board, its middle above the board's lower edge, is set on it.
  Size box = node->getBoundingBoxWorld().size;
  if (!isProp(node) || pos.y + box.height / 2 <= 2) return false;
  float w = box.width;
  Tool.limitNodePos(pos, 14 + w / 2, 140 - w / 2, 38.f, 40.f);
  return true;
}

bool S_worktop_shelf::staticJudgeNode(LifeNode* node) {
  if (node->_canPlaceRole || isRole(node)) return false;
  Point p = dropBox(node, this, true).p;
  if (!judgeDynamicNode(node, p)) return false;
  placeBottomAt(node, this, p);
  return true;
}

// Rebuilds the hook states from the children each time, so nothing has to be reported when a prop
// is taken off. Children above y 28 are not counted as hanging, and a prop holds a hook when its x
// is less than 8 away.
void S_worktop_shelf::resetSeats() {
  _vacancys = {0, 0, 0};
  std::vector<NodePtr> kids = getChildren();
  for (auto& c : kids) {
    auto* l = asLife(c.get());
    if (!l || l->_myType.empty() || l->isRemoved() || l->getPositionY() > 28) continue;
    for (size_t k = 0; k < kHooks.size(); ++k)
      if (_vacancys[k] == 0 && std::fabs(kHooks[k] - l->getPositionX()) < 8) {
        _vacancys[k] = 1;
        break;
      }
  }
}

// Returns the index of the nearest free hook by x alone, or -1 when all are taken. On equal
// distance, the lower index wins.
int S_worktop_shelf::vacancyCheck(Point pos) const {
  int best = -1;
  float bestDist = 0;
  for (size_t k = 0; k < kHooks.size(); ++k) {
    if (_vacancys[k] != 0) continue;
    float d = std::fabs(kHooks[k] - pos.x);
    if (best < 0 || d < bestDist) {
      best = int(k);
      bestDist = d;
    }
  }
  return best;
}

// Returns false, with the node untouched, when it is let go outside the shelf's width or no hook
// is free; true means the node has been dealt with.
bool S_worktop_shelf::placeNodeToShelf(LifeNode* node) {
  Point p = dropBox(node, this, false).p;
  if (!(p.x > 0 && p.x < 146)) return false;
  resetSeats();
  int k = vacancyCheck(p);
  if (k < 0) return false;
  float hx = kHooks[size_t(k)];
  PlaceParams pp;
  pp.pos = Point(hx, -26);
  pp.z = 1;
  node->placeNode(this, pp);
  // Placing can end with the node gone or under another parent; then the hop must not run on it,
  // but the drop still counts as handled.
  if (isNodeGone(node) || node->getParent() != this) return true;
  // The high z keeps the prop in front while it flies; the step at the hook sets it back to 1, the
  // value initData gives to hanging props.
  node->setLocalZOrder(1500);
  Handle<LifeNode> nh(std::static_pointer_cast<LifeNode>(node->self()));
  Handle<S_worktop_shelf> sh(std::static_pointer_cast<S_worktop_shelf>(self()));
  // After the hop into the shelf: up to the hook, then the swing and the drop onto it.
  node->runAction(act::sequence({act::delay(0.2), act::moveTo(0.2, {hx, -16}), act::fn([nh, sh] {
                                   LifeNode* n = nh.get();
                                   S_worktop_shelf* s = sh.get();
                                   if (!n || !s) return;
                                   n->setLocalZOrder(1);
                                   s->shakeShelf(n);
                                 }),
                                 act::moveTo(0.05, {hx, -26})}));
  return true;
}

// The turns 5, -8, 6, -4, 2, -1 add up to 0, and each sideways move is -0.8 times its turn, so the
// swing ends upright and with no net shift. Keep that sum at 0 when changing the numbers.
void S_worktop_shelf::shakeShelf(LifeNode* prop) {
  const float turn[6] = {5, -8, 6, -4, 2, -1};
  const float turnTime[6] = {0.09f, 0.14f, 0.07f, 0.07f, 0.07f, 0.07f};
  std::vector<ActionPtr> steps;
  for (int i = 0; i < 6; ++i)
    steps.push_back(act::spawn({act::rotateBy(turnTime[i], turn[i]),
                                act::moveBy(0.09, Point(-0.8f * turn[i], 0))}));
  prop->runAction(act::sequence(steps));
}

// ---------------- Sink and tap ----------------

void S_sink::ctor(const Value& params) {
  S_baseSink::ctor(params);
  _categoryName = "s_sink";
  _colorId = 4;
  _waves.clear();
  // No tap of its own (the tap is its child): a touch on its front reaches what stands in it.
  _ignoreTouch = true;
}

void S_sink::loadOther() {
  setContentSize(Size(180, 130));
  addPicture(this, "bakery/static/sink/sink.png", {8, 1}, 1000, {0, 0});
  auto water = addPicture(this, "bakery/static/sink/tap/1.png", {101, 92}, 368, {0.5f, 0});
  water->setScaleY(1.5f);
  water->hide();
  _water = Handle<Node>(water);
  auto flower = addPicture(this, "bakery/static/sink/waterflower/1.png", {91, 87}, 401);
  flower->hide();
  _waterFlower = Handle<Node>(flower);
  _waters = {_water};
}

// The drop box is made 160 high, more than the content height of 130, so props let go a little
// above the sink still reach it.
Rect S_sink::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  r.size.height = 160;
  return r;
}

bool S_sink::judgeDynamicNode(LifeNode* node, Point& pos, std::optional<int>& z) {
  DropBox b = dropBox(node, this, true);
  if (!isProp(node) || pos.x <= 0) return false;
  if (pos.x < 68 && pos.x + pos.y < 135 && b.h < 40 && b.w < 85) {
    pos.y = std::clamp(pos.y, 40.f, 60.f);
    // The front-left spot is a slanted line, so x follows from the height: y 50 gives x 37, y 40
    // gives x 47. The z of -y puts the lower prop in front.
    pos.x = 87 - pos.y;
    z = int(-pos.y);
    return true;
  }
  if (pos.y > 66 && b.w < 85) {
    pos.y = std::clamp(pos.y, 83.f, 105.f);
    // The basin slants too: at y 95 the left edge is 65 - 11 = 54, so a prop 30 wide may stand
    // with its middle from 69 to 89.
    float minX = 65 - (pos.y - 85) * 1.1f;
    Tool.limitNodePos(pos, minX + b.w / 2, minX + 50 - b.w / 2, 83.f, 105 - b.h / 4);
    return true;
  }
  return false;
}

bool S_sink::staticJudgeNode(LifeNode* node) {
  if (node->_canPlaceRole) return false;
  Point p = dropBox(node, this, true).p;
  Point at = p;
  std::optional<int> z;
  if (judgeDynamicNode(node, at, z)) {
    PlaceParams pp;
    pp.z = z;
    pp.high = 5;
    placeBottomAt(node, this, at, pp);
    return true;
  }
  // A refused prop left of the sink and above y 30 is handed back with false; the others go to the
  // floor.
  if (p.x < 0 && p.y > 30) return false;
  placeFloorFor(node);
  return true;
}

// Starts the tap frames, the sound, the cup filling and the washing, then plans the stop after
// five seconds. The splash begins with the second step, 0.3 s in, when the stream's opening frames
// are done; a stop before that also drops the splash.
void S_sink::waterFlowsOut(std::optional<int>) {
  Node* w = _water.get();
  _isOpen = true;
  if (w) {
    setOpenTag(w, true);
    w->stopAllActions();
    w->show();
    Handle<Node> flower = _waterFlower;
    w->runAction(act::sequence(
        {act::frames(framePaths("bakery/static/sink/tap/", 1, 3), 0.1), act::fn([flower] {
           if (Node* f = flower.get()) {
             f->stopAllActions();
             f->show();
             f->runAction(act::repeatForever(
                 act::frames(framePaths("bakery/static/sink/waterflower/", 1, 7), 0.1)));
           }
         }),
         act::repeatForever(act::frames(framePaths("bakery/static/sink/tap/", 3, 10), 0.1))}));
  }
  playWaterSound();
  cupFullWater();
  // Clears an earlier timer first, otherwise it would cut the new flow short and its id would be
  // lost.
  cancelAutoStop();
  Handle<S_sink> h(std::static_pointer_cast<S_sink>(self()));
  _autoAct = plan(
      [h] {
        if (S_sink* s = h.get()) {
          // Cleared before stopWater, so that cancelAutoStop does not try to unschedule the task
          // that is just running.
          s->_autoAct = 0;
          s->stopWater();
        }
      },
      5.f);
  washPlate();
}

// Serves both the tap and the timer. The splash vanishes at once, while the stream plays its
// closing frames and then hides.
void S_sink::stopWater(std::optional<int>) {
  _isOpen = false;
  cancelAutoStop();
  if (Node* w = _water.get()) {
    setOpenTag(w, false);
    w->stopAllActions();
    w->runAction(act::sequence(
        {act::frames(framePaths("bakery/static/sink/tap/", 10, 12), 0.1), act::hide()}));
  }
  if (Node* f = _waterFlower.get()) {
    f->stopAllActions();
    f->hide();
  }
  stopWaterSound();
  stopWashPlate();
}

void S_sink::cancelAutoStop() {
  if (_autoAct) unschedule(_autoAct);
  _autoAct = 0;
}

// Calls closeWater on each prop in the sink that offers it, at once and then every 1.2 s until
// stopWashPlate. A full five-second flow gives about five calls, at 0, 1.2, 2.4, 3.6 and 4.8 s, so
// closeWater must bear being repeated.
void S_sink::washPlate() {
  if (_washPlateAct) return;
  Handle<S_sink> h(std::static_pointer_cast<S_sink>(self()));
  auto tick = [h](float) {
    S_sink* s = h.get();
    if (!s) return;
    eachProp(s, [](LifeNode* p) {
      if (auto* prop = dynamic_cast<GenericProp*>(p); prop && prop->offers("closeWater"))
        prop->closeWater();
    });
  };
  tick(0);
  _washPlateAct = schedule(tick, 1.2f);
}

void S_sink::stopWashPlate() {
  if (_washPlateAct) unschedule(_washPlateAct);
  _washPlateAct = 0;
}

void S_tap::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tap";
  if (_imgName.empty()) _imgName = "bakery/static/sink/tap.png";
  _ignoreDetect = true;
}

S_sink* S_tap::sink() const { return dynamic_cast<S_sink*>(getParent()); }

// _isTouch locks the tap for the 0.2 s of its squash, so a quick double tap does not turn the
// water on and straight off again.
void S_tap::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  touchEvent();
}

// Plays the squash even without a sink. With one, the timer is cancelled first, and the sink's
// _isOpen decides between stopping and starting, so the tap also follows a stop made by the timer.
void S_tap::touchEvent() {
  S_sink* s = sink();
  if (s) s->cancelAutoStop();
  float sx = _size, sy = _size;
  Handle<S_tap> h(std::static_pointer_cast<S_tap>(self()));
  runAction(act::sequence({act::scaleTo(0.1, sx * 1.1f, sy * 0.9f), act::scaleTo(0.1, sx, sy),
                           act::fn([h] {
                             if (S_tap* t = h.get()) t->_isTouch = false;
                           })}));
  if (!s) return;
  if (s->_isOpen)
    s->stopWater();
  else
    s->waterFlowsOut();
}

// FryerNode has no entry here, as it serves only as the shared base of S_worktop_cabinet2 and
// S_fryer. A new furniture class needs its own line.
TOWN_PACKAGE_CLASS("bakery", S_oven::kModule, S_oven);
TOWN_PACKAGE_CLASS("bakery", S_oven_door::kModule, S_oven_door);
TOWN_PACKAGE_CLASS("bakery", S_oven_cabinet::kModule, S_oven_cabinet);
TOWN_PACKAGE_CLASS("bakery", S_worktop_cabinet1::kModule, S_worktop_cabinet1);
TOWN_PACKAGE_CLASS("bakery", S_worktop_cabinet2::kModule, S_worktop_cabinet2);
TOWN_PACKAGE_CLASS("bakery", S_fryer::kModule, S_fryer);
TOWN_PACKAGE_CLASS("bakery", S_worktable::kModule, S_worktable);
TOWN_PACKAGE_CLASS("bakery", S_worktable_board::kModule, S_worktable_board);
TOWN_PACKAGE_CLASS("bakery", S_worktop_shelf::kModule, S_worktop_shelf);
TOWN_PACKAGE_CLASS("bakery", S_sink::kModule, S_sink);
TOWN_PACKAGE_CLASS("bakery", S_tap::kModule, S_tap);

}  // namespace town::bakery
