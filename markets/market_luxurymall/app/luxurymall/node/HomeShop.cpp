/*
 * Handles drops and taps for the shop's fixtures. The three desk classes hand a fixed record of
 * values to their shared base, while the cashier area and the table judge drops themselves:
 * staticJudgeNode measures the node in local coordinates, putInto places it, and true reports that
 * it was taken. In the cashier area _status is 1 while a character is seated and goes back to 0 in
 * roleTouchBegan. For the lamp, _status 1 is on and 2 is off, and a change of state must go with
 * one 15-unit step of the shared night mask.
 */
#include "app/luxurymall/node/HomeShop.h"

#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town::luxurymall {

// ---------------- Display-desk members ----------------

const DisplayDeskValues& S_home_desk::deskValues() {
  // Built on the first call and then shared by reference among all desks of this class, so it must
  // stay constant.
  static const DisplayDeskValues v{
      "s_home_desk", {{{33.09f, 134.98f}, {57.85f, 87.50f}, {413.04f, 86.41f}, {369.32f, 136.37f}}}, std::nullopt, true,
      true, std::nullopt};
  return v;
}

void S_home_desk::loadOther() {
  DisplayDesk::loadOther();
  Sprite::create("luxurymall/1/static/home_desk/2.png")->p(214.8f, 33.2f)->to(this, -1);
}

const DisplayDeskValues& S_home_showtable::deskValues() {
  static const DisplayDeskValues v{
      "s_home_showtable", {{{17.37f, 173.03f}, {109.58f, 60.20f}, {187.91f, 60.65f}, {76.34f, 173.83f}}}, 80.0f, false,
      true, std::nullopt};
  return v;
}

const DisplayDeskValues& S_home_window::deskValues() {
  static const DisplayDeskValues v{
      "s_home_window", {{{6.25f, 181.58f}, {155.95f, 37.31f}, {165.89f, 77.44f}, {43.30f, 185.23f}}}, 80.0f, false,
      false, Size(176, 220)};
  return v;
}

// Clearing has to come after the base ctor, so that no picture name set there survives. This
// desk's values carry an explicit size of 176 by 220, which the other two leave unset.
void S_home_window::ctor(const Value& params) {
  DisplayDesk::ctor(params);
  _imgName.clear();
}

// ---------------- Cashier area ----------------

void S_home_cashier::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_home_cashier";
  _imgName.clear();
  _contentSize = Size(330, 136);
  _canPlaceRole = true;
  _status = 0;
}

void S_home_cashier::loadOther() { setContentSize(Size(330, 136)); }

// True means the place is free: a single character among the children makes it false, and props
// don't count.
bool S_home_cashier::getChildrenNum() const {
  for (auto& c : getChildren())
    if (isRole(asLife(c.get()))) return false;
  return true;
}

// Sets the flags of a seated character. roleTouchBegan reverses all three, so a flag added here
// needs its reset there.
void S_home_cashier::setRoleNodeStatue(LifeNode* node) {
  auto* r = dynamic_cast<GenericRole*>(node);
  if (!r) return;
  r->_notRaiseHand = true;
  r->_ignoreDetect = true;
  r->setIgnoreDetect(true);
  r->roleNodeFall();
}

bool S_home_cashier::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropBox b = dropBox(node, this, false);
  // A character needs both signs of a free place, no character child and _status 0. The limits are
  // the area's own width of 330 and its bottom edge; height has no upper limit.
  if (isRole(node) && getChildrenNum() && _status == 0 && b.p.x > 0 && b.p.x < 330 && b.p.y > 0) {
    _status = 1;
    putInto(node, this, Point(208.6f, 65));
    setRoleNodeStatue(node);
    return true;
  }
  // Props go to one fixed spot on the right part: dropped at x 200 or x 320, both end at 258.6.
  if (isProp(node) && b.w < 130 && b.p.x > 180 && b.p.x < 330 && b.p.y > 0) {
    putInto(node, this, Point(258.6f, 15.7f));
    return true;
  }
  return false;
}

// A character restored as a child never went through staticJudgeNode, so the place is marked taken
// and the seated flags are set here.
void S_home_cashier::initData() {
  for (auto& c : getChildren())
    if (LifeNode* l = asLife(c.get()); isRole(l)) {
      _status = 1;
      setRoleNodeStatue(l);
    }
}

void S_home_cashier::roleTouchBegan(LifeNode* node) {
  auto* r = dynamic_cast<GenericRole*>(node);
  if (!r) return;
  _status = 0;
  r->_notRaiseHand = false;
  r->_ignoreDetect = false;
  r->setIgnoreDetect(false);
}

void S_home_table::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_home_table";
}

bool S_home_table::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  float cw = getContentSize().width;
  if (!(b.w < 80 && b.p.x > 0 && b.p.x < cw && b.p.y > 45 && b.p.y < 130)) return false;
  // The margins grow with the prop's width so that its edges stay on the table top. A prop 60 wide
  // gets a centre between 70 + 30 = 100 and cw - 40, and one dropped at y 120 comes down to 80.
  clampPoint(b.p, 70 + b.w / 2, cw - b.w / 2 - 10, 55.0f, 80.0f);
  putInto(node, this, b.p);
  return true;
}

void S_home_computer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_home_computer";
  _ignoreDetect = true;
}

void S_home_computer::onTouchBegan2(float, float, const Touches&) { touchEvent(); }

void S_home_computer::touchEvent() {
  // Taps during a bounce are ignored; the bounce's end callback opens the lock again, through a
  // handle in case the node has gone by then.
  if (_touchLock) return;
  _touchLock = true;
  soundEffect.playEffect("sfx26122044");
  Handle<S_home_computer> self = handleOf(this);
  tapBounce(this, {{1.03f, 0.97f}, {0.97f, 1.03f}, {1, 1}}, 0.1f, [self] {
    if (S_home_computer* c = self.get()) c->_touchLock = false;
  });
}

// ---------------- Lamp ----------------

void S_home_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_home_lamp";
  _ignoreDetect = true;
  // Any saved value other than 2 counts as on.
  _status = paramInt(params, "status", 1) == 2 ? 2 : 1;
}

void S_home_lamp::loadOther() {
  auto shade = Sprite::create("luxurymall/1/static/home_lamp/1.png");
  shade->p(28.6f, 12)->to(this, -2);
  _lamp = shade;
  auto light = Sprite::create("luxurymall/1/static/home_lamp/light.png");
  light->p(30.8f, -101.5f)->to(this, -1);
  _light = light;
}

void S_home_lamp::setMaskOpacity() { snode::stepNightMask(_status == 1 ? -15 : 15); }

void S_home_lamp::initData() {
  // A lit lamp is the mask's starting point and adds nothing. Stepping here for status 1 would
  // take off 15 that was never added.
  if (_status != 2) return;
  if (Sprite* s = _lamp.get()) s->display("luxurymall/1/static/home_lamp/1_1.png");
  if (Sprite* l = _light.get()) l->setOpacity(0);
  setMaskOpacity();
}

void S_home_lamp::onTouchBegan2(float, float, const Touches&) { lampEvent(); }

void S_home_lamp::lampEvent() {
  // The flip must come first, since setMaskOpacity reads the new state: turning off adds 15,
  // turning on takes it away.
  _status = _status == 1 ? 2 : 1;
  setMaskOpacity();
  Sprite* shade = _lamp.get();
  Sprite* light = _light.get();
  // Stops a fade still running from the previous tap, which would otherwise work against the new
  // one.
  if (light) light->stopAllActions();
  if (_status == 1) {
    if (light) light->runAction(act::fadeIn(0.2));
    if (shade) shade->display("luxurymall/1/static/home_lamp/1.png");
  } else {
    if (shade) shade->display("luxurymall/1/static/home_lamp/1_1.png");
    if (light) light->runAction(act::fadeOut(0.2));
  }
}

void S_home_lamp::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // Saved under the same key that ctor reads, so the lamp comes back in the state it was left in.
  setSavedParam(this, "status", _status);
}

#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_home_desk);
MALL_CLASS(S_home_showtable);
MALL_CLASS(S_home_window);
MALL_CLASS(S_home_cashier);
MALL_CLASS(S_home_table);
MALL_CLASS(S_home_computer);
MALL_CLASS(S_home_lamp);
#undef MALL_CLASS

}  // namespace town::luxurymall
