/*
 * Places props and characters on the trend-toy fixtures and runs the lamp and the ball stand when
 * they are tapped. Each drop handler tests the drop point against fixed areas and clamps it before
 * placing; the table and the chair pass what they do not take to fallFrontOrBehind. The counter
 * supplies only its reach and item rules, while ToyCounter seats the character. The chair keeps
 * its sitter both as a live handle and as a saved name, and the two must change together.
 */
#include "app/luxurymall/node/TrendToys.h"

#include "app/luxurymall/node/VintageShop.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/props/seat_props.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

namespace {

const std::string kStatic = "luxurymall/2/static/";

}  // namespace

// ---------------- Checkout counter ----------------

void S_play_cashier::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_play_cashier";
  _ignoreTouch = true;
  _canPlaceRole = true;
}

void S_play_cashier::loadOther() {
  // The very high depth keeps this picture in front of whatever is placed on the counter.
  Sprite::create(kStatic + "play_cashier/2.png")->p(347.3f, 154.5f)->to(this, 9999);
}

// Narrows the shared rule, which tests only the height, to drops within the counter's width.
bool S_play_cashier::roleInReach(const DropBox& b) const {
  return b.p.y > 50 && b.p.x > 0 && b.p.x < getContentSize().width;
}

// Only a d_bag let go right of x = 370 is taken. On a wide enough counter, a bag 80 wide let go at
// (380, 110) moves to (410, 140).
bool S_play_cashier::placeItem(LifeNode* node, DropBox b) {
  float W = getContentSize().width;
  if (node->_categoryName != "d_bag" || !(b.p.x > 370 && b.p.x < W && b.p.y > 100)) return false;
  clampPoint(b.p, 370 + b.w / 2, W - b.w / 2 - 20, 140.0f, 180.0f);
  PlaceParams how;
  how.high = 5;
  putInto(node, this, b.p, how);
  return true;
}

// ---------------- Lamp ----------------

void S_play_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_play_lamp";
  _ignoreDetect = true;
  _status = paramInt(params, "status", 1) == 2 ? 2 : 1;
}

void S_play_lamp::loadOther() {
  Size cs = getContentSize();
  auto glow = Sprite::create(kStatic + "play_light/light.png");
  glow->setPosition(cs.width / 2, cs.height / 2);
  addChild(glow, -1);
  _glow = Handle<Sprite>(glow);
}

// Adds an endless 1.5 second cycle to the glow, so earlier glow actions must be stopped or
// finished first, or two would drive the same opacity.
void S_play_lamp::pulse() {
  if (Sprite* g = _glow.get())
    g->runAction(act::repeatForever(act::sequence({act::fadeTo(0.75, 255), act::fadeTo(0.75, 100)})));
}

// Clears running glow actions first. Status 2 then leaves the glow invisible, and status 1 starts
// the pulse.
void S_play_lamp::initData() {
  display(kStatic + "play_light/" + (_status == 1 ? "1.png" : "2.png"));
  Sprite* g = _glow.get();
  if (!g) return;
  g->stopAllActions();
  if (_status == 2) {
    g->setOpacity(0);
    return;
  }
  pulse();
}

void S_play_lamp::onTouchBegan2(float, float, const Touches&) {
  if (_busy) return;
  _busy = true;
  _status = _status == 1 ? 2 : 1;
  Handle<S_play_lamp> self = handleOf(this);
  Sprite* g = _glow.get();
  // The endless pulse has to stop before either fade below, since it would keep changing the
  // opacity.
  if (g) g->stopAllActions();
  if (_status == 1) {
    soundEffect.playEffect("sfx26127001");
    display(kStatic + "play_light/1.png");
    auto lit = act::fn([self] {
      if (S_play_lamp* l = self.get()) {
        l->_busy = false;
        l->pulse();
      }
    });
    // Without a glow nothing would run the closing callback, so the flag is cleared here.
    if (!g) {
      _busy = false;
      return;
    }
    // The flicker lasts 1.3 seconds and ends at 255, which is also the pulse's first target, so
    // the pulse takes over without a jump.
    g->runAction(act::sequence({act::fadeTo(0.1, 255), act::fadeTo(0.1, 0), act::fadeTo(0.1, 255), act::fadeTo(0.1, 0),
                                act::fadeTo(0.5, 200), act::fadeTo(0.1, 0), act::fadeTo(0.1, 200), act::fadeTo(0.1, 0),
                                act::fadeTo(0.1, 255), lit}));
  } else {
    soundEffect.playEffect("sfx26106005");
    display(kStatic + "play_light/2.png");
    // The timer runs on the lamp and not on the glow, so the lamp unlocks even if there is no
    // glow. Its 0.3 seconds match the fade below.
    runAction(act::sequence({act::delay(0.3), act::fn([self] {
                               if (S_play_lamp* l = self.get()) l->_busy = false;
                             })}));
    if (g) g->runAction(act::fadeTo(0.3, 0));
  }
}

void S_play_lamp::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  setSavedParam(this, "status", _status);
}

// ---------------- Ball stands ----------------

void S_play_ballbase::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_play_ballbase";
}

// Takes one d_ball, and only while the stand has no counted child.
bool S_play_ballbase::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) || node->_categoryName != "d_ball" || LifeTool.getNodeChildNum(this) > 0) return false;
  putInto(node, this, Point(37.7f, 25));
  return true;
}

void S_play_ballbase::onTouchBegan2(float, float, const Touches&) {
  if (_busy) return;
  _busy = true;
  soundEffect.playEffect("sfx26122044");
  Handle<S_play_ballbase> self = handleOf(this);
  // The last scale is 1 by 1, so the stand returns to its normal shape before it accepts another
  // tap.
  tapBounce(this, {{1.03f, 0.97f}, {0.97f, 1.03f}, {1, 1}}, 0.1f, [self] {
    if (S_play_ballbase* b = self.get()) b->_busy = false;
  });
}

// ---------------- Wall closet ----------------

void S_play_closet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_play_closet";
}

// Brings props loaded with the closet to the reduced size that staticJudgeNode gives to fresh
// ones.
void S_play_closet::initData() {
  for (auto& c : getChildren())
    if (LifeNode* l = asLife(c.get()); isProp(l)) {
      float s = relativeScale(this, l->_size * kItemScale);
      l->setScale(s);
    }
}

// The drop point picks a compartment, and the prop must then fit it at its reduced size. Each
// compartment has its own width limit, while the height limit of 65 is common to all.
bool S_play_closet::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, true);
  if (!(b.p.y > 0)) return false;
  float W = getContentSize().width, x = b.p.x, y = b.p.y, w = b.w;
  float sw = kItemScale * b.w, sh = kItemScale * b.h;
  auto fits = [&](float maxW) { return sw < maxW && sh < 65; };
  if (x > 0 && x < 120 && y < 100) {
    if (!fits(77)) return false;
    clampPoint(b.p, 50 + w / 2, 110 - w / 2, 40.0f, 40.0f);
  } else if (x >= 120 && x < 260 && y < 100) {
    if (!fits(77)) return false;
    clampPoint(b.p, 150 + w / 2, 200 - w / 2, 35.0f, 40.0f);
  } else if (x > 0 && x < 260 && y >= 100) {
    // Above y = 100 the left side is one shelf running over both lower compartments, hence the
    // larger width limit.
    if (!fits(110)) return false;
    clampPoint(b.p, 40 + w / 2, 230 - w / 2, 120.0f, 125.0f);
  } else if (x >= 260 && x < W) {
    // Between y = 100 and 120 both right-hand shelves are possible, and the lower one is tried
    // first. At y = 110 a prop of reduced width 70 goes low, while one of 80 goes to the upper
    // shelf.
    if (y > 30 && y < 120 && fits(77))
      clampPoint(b.p, 290 + w / 2, W - w / 2 - 70, 55.0f, 55.0f);
    else if (y >= 100 && fits(90))
      clampPoint(b.p, 290 + w / 2, W - w / 2 - 70, 135.0f, 140.0f);
    else
      return false;
  } else {
    return false;
  }
  PlaceParams how;
  how.size = node->_size * kItemScale;
  putInto(node, this, b.p, how);
  return true;
}

// ---------------- Table ----------------

void S_play_desk::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_play_desk";
}

// Only props can land on the top. Characters, and props let go off the face, get the answer of
// fallFrontOrBehind.
bool S_play_desk::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropBox b = interactiveDropBox(node, this);
  Size cs = getContentSize();
  // A prop let go over the table's face goes onto its top.
  if (isProp(node) && overFace(b, cs)) {
    clampPoint(b.p, 20 + b.w / 2, cs.width - b.w / 2 - 20, 80.0f, 100.0f);
    putInto(node, this, b.p);
    return true;
  }
  return fallFrontOrBehind(this, node, b.p);
}

// ---------------- Seat ----------------

void S_play_chair::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_play_chair";
  _canPlaceRole = true;
  Value cfg = params.get("seatConfig");
  Value name;
  // The saved seat may be stored under the key "1" or as the first list entry; the key wins. An
  // empty or unsuitable name leaves the seat unassigned.
  if (cfg.isTable() && cfg.size() > 0) name = cfg.get("1").isNil() ? cfg.at(0) : cfg.get("1");
  if ((name.isString() && !name.asString().empty()) || name.isNumber()) _seatName = name;
}

// An empty seat is stored as an empty table, so an old name does not linger. The direct write
// through LifeTool happens only on request and when _myInfo is a table.
void S_play_chair::saveSeatConfig(bool now) {
  Value list = Value::table();
  if (!_seatName.isNil()) list.push(_seatName);
  setSavedParam(this, "seatConfig", list);
  if (now && _myInfo.isTable()) LifeTool.saveNodeInfo(this, "seatConfig", list);
}

bool S_play_chair::hasRole() const {
  for (auto& c : getChildren())
    if (LifeNode* l = asLife(c.get()); isRole(l) && !isNodeGone(l)) return true;
  return false;
}

void S_play_chair::setSeatConfig(int seat, LifeNode* role) {
  if (seat != 1 || !role) return;
  _seat = handleOf(role);
  _seatName = role->_name;
  saveSeatConfig(true);
}

// Keeps the record while the sitter is still a live child of the chair. Otherwise it clears handle
// and name, and saves only if there was something to clear.
void S_play_chair::updateSeatStatus() {
  LifeNode* r = _seat.get();
  if (r && !isNodeGone(r) && r->getParent() == this) return;
  bool had = !_seatName.isNil() || r;
  _seat = Handle<LifeNode>();
  _seatName = Value();
  if (had) saveSeatConfig(true);
}

void S_play_chair::initData() {
  std::vector<Value> ids{_seatName};
  bool changed = false;
  // Matches the saved name to a child. The list is read back when a change is reported, so the
  // stored name agrees with who is really seated.
  std::vector<LifeNode*> sitters = seat::sittersById(this, ids, {Point(120, 60)}, &changed);
  if (sitters[0]) _seat = handleOf(sitters[0]);
  if (changed) {
    _seatName = ids[0];
    saveSeatConfig(false);
  }
  // Characters loaded with the chair are made to sit again.
  for (auto& c : getChildren()) {
    auto* r = dynamic_cast<GenericRole*>(c.get());
    if (r && !isNodeGone(r)) r->sitAction();
  }
}

bool S_play_chair::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  DropBox b = interactiveDropBox(node, this);
  Size cs = getContentSize();
  // The area reaches 70 below the chair, so a character let go with its feet under the seat still
  // counts.
  bool over = b.p.x > 0 && b.p.x < cs.width && b.p.y > -70 && b.p.y < cs.height;
  if (over && LifeTool.getNodeChildNum(this) < 10) {
    auto* r = dynamic_cast<GenericRole*>(node);
    if (r && r->_status == 1 && !hasRole()) {
      // Stale data is dropped before the new sitter is recorded; in the other order the new entry,
      // not yet a child of the chair, would be cleared.
      updateSeatStatus();
      setSeatConfig(1, node);
      float disy = r->sitAction();
      PlaceParams how;
      // Uses the same seat point (120, 60) as initData, lowered by the offset that sitAction
      // returns.
      how.pos = Point(120, 60 - disy);
      how.z = 500;
      node->placeNode(this, how);
      return true;
    }
    // A prop let go over the seat's face goes onto the seat.
    if (isProp(node)) {
      clampPoint(b.p, 50 + b.w / 2, cs.width - b.w / 2 - 50, 60.0f, 70.0f);
      putInto(node, this, b.p);
      return true;
    }
  }
  return fallFrontOrBehind(this, node, b.p);
}

// Only makes the character stand; the seat record stays until updateSeatStatus finds that the
// sitter has left.
void S_play_chair::roleTouchBegan(LifeNode* node) {
  if (auto* r = dynamic_cast<GenericRole*>(node); r && r->_status != 1) standUp(r);
}

void S_play_chair::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  saveSeatConfig(false);
}

#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_play_cashier);
MALL_CLASS(S_play_lamp);
MALL_CLASS(S_play_ballbase);
MALL_CLASS(S_play_closet);
MALL_CLASS(S_play_desk);
MALL_CLASS(S_play_chair);
#undef MALL_CLASS

}  // namespace town::luxurymall
