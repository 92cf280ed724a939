/*
 * Runs the bakery's door, dustbins, lamps and till. The door's picture is added in loadOther(),
 * and only then can initData() pose it in the saved state. Taps start timed actions on the door
 * and the till, and a flag on each holds off further taps until the action itself clears it. Drops
 * arrive through staticJudgeNode(): the door and the dustbin settle them or pass them to a base,
 * while the till hands them to the counter that holds it.
 */
#include "app/bakery/node/Fixtures.h"

#include <cmath>

#include "app/bakery/node/BakeryNode.h"
#include "app/bakery/node/Holders.h"
#include "engine/action.h"
#include "host/floor_fall.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::bakery {

namespace {
const Point kClosed(125, 202), kOpen(-64.6f, 96.5f);
// The closed leaf is drawn at 1 / 0.96, about 1.04, and the open one at 1.3 times that, about
// 1.35. initData() and both swings must end on the same sizes, or the leaf would change size on
// reload.
constexpr float kLeafSize = 1 / 0.96f;
std::string digitPicture(int d) { return "common/number/1/" + std::to_string(d) + ".png"; }
}  // namespace

// ---------------- Door ----------------

void S_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _isOpen = params.get("isOpen").truthy();
  _canTouch = true;
  _polyTbl = {{{50, 19}, {217, 114}, {216, 253}, {46, 179}}};
}

void S_door::loadOther() {
  setContentSize(Size(242, 468));
  _door = addPicture(this, "bakery/static/door.png", kClosed, 999);
  _door->setScale(kLeafSize);
}

void S_door::initData() {
  // Poses the leaf at once, without swing or sound, from the state read in ctor().
  if (Sprite* d = _door.get()) {
    d->setPosition(_isOpen ? kOpen : kClosed);
    d->setScale(_isOpen ? 1.3f * kLeafSize : kLeafSize);
  }
}

void S_door::onTouchBegan2(float, float, const Touches&) {
  if (!_canTouch) return;
  // Stays false until the last step of the swing sets it again, 0.5 s later, so a second tap
  // cannot turn the leaf halfway.
  _canTouch = false;
  changeStatus();
}

void S_door::changeStatus() {
  if (_isOpen)
    closeDoor();
  else
    openDoor();
}

void S_door::openDoor() {
  soundEffect.playEffect("sfx26124001");
  // Set at the start of the swing, so leaving in mid-swing saves the state the door was heading
  // for.
  _isOpen = true;
  if (Sprite* d = _door.get())
    d->runAction(act::sequence(
        {act::ease(act::spawn({act::scaleTo(0.5, 1.3f * kLeafSize, 1.3f * kLeafSize), act::moveTo(0.5, kOpen)}),
                   "backout"),
         act::fn([this] { _canTouch = true; })}));
}

void S_door::closeDoor() {
  soundEffect.playEffect("sfx26124002");
  _isOpen = false;
  if (Sprite* d = _door.get())
    d->runAction(act::sequence(
        {act::ease(act::spawn({act::scaleTo(0.5, kLeafSize, kLeafSize), act::moveTo(0.5, kClosed)}),
                   "sineout"),
         act::fn([this] { _canTouch = true; })}));
}

std::optional<size_t> S_door::getPutPoint(Point pos) const {
  for (size_t i = 0; i < _polyTbl.size(); ++i)
    if (pointInPolygon(pos, _polyTbl[i]) >= 0) return i;
  return std::nullopt;
}

bool S_door::staticJudgeNode(LifeNode* node) {
  if (!node || isNodeGone(node)) return false;
  DropBox b = dropBox(node, this, false);
  Size cs = node->getContentSize();
  // The outline is tested half a width to the right of the foot, not at the foot itself. A prop 40
  // by 40 dropped at (60, 60) is tested at (80, 60), inside the outline; at (60, 30) it is tested
  // at (80, 30), below the lower edge there (about 36), and is refused.
  auto takes = [&](Point p) {
    return p.x >= cs.width / 2 && p.y >= cs.height / 2 && getPutPoint(Point(p.x + cs.width / 2, p.y));
  };
  if (isProp(node) && takes(b.p)) {
    // The doorway stands at the strip's left end, partly under the role bar's button: what would
    // lie under it is laid beside it, up the doorway where its foot there is higher.
    Point at = pointBesideFixedButtons(node, this, b.p);
    // Climbs in steps of 4 and takes the first height that fits. If the point was not moved aside,
    // the loop is skipped and the prop goes exactly where it was dropped.
    for (float up = 0; at != b.p && up <= 240; up += 4)
      if (takes(Point(at.x, at.y + up))) {
        placeBottomAt(node, this, Point(at.x, at.y + up));
        return true;
      }
    if (at == b.p) {
      placeBottomAt(node, this, b.p);
      return true;
    }
  }
  // Whatever found no place falls to the floor and still counts as handled; false is returned only
  // for a null or gone node.
  fallDown(node);
  return true;
}

void S_door::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = _isOpen;
}

// ---------------- Dustbins ----------------

void S_dustbin::ctor(const Value& params) {
  S_baseDustbin::ctor(params);
  _imgName = "bakery/static/dustbin/" + std::to_string(_tag) + ".png";
}

void S_dustbin::loadOther() {
  Size cs = getContentSize();
  // Grows the current size by 30, so this must run once per bin; the width stays, which keeps the
  // pictures centred.
  setContentSize(Size(cs.width, cs.height + 30));
  std::string pre = "bakery/static/dustbin/" + std::to_string(_tag);
  addPicture(this, pre + "_1.png", {cs.width / 2, _tag == 2 ? 57.f : 59.f}, -1);
  if (_tag == 2) addPicture(this, pre + "_2.png", {36, 7}, -2);
}

bool S_dustbin::staticJudgeNode(LifeNode* node) {
  // Must come before the base's decision, which would otherwise get the character too. A negative
  // x is taken as a miss.
  if (node && !isNodeGone(node) && isRole(node) && snode::dropPoint(node, this, true).x >= 0) {
    placeFloorFor(node);
    return true;
  }
  return S_baseDustbin::staticJudgeNode(node);
}

// ---------------- Lamps ----------------

void S_lantern::ctor(const Value& params) {
  S_baseLamp::ctor(params);
  _categoryName = "s_lantern";
  _value = 10;
  _isCanTouch = true;
  _ignoreDetect = true;
}

void S_lantern::openLight(bool noSnd) {
  if (!noSnd) soundEffect.playEffect("sfx26127001");
  display("bakery/static/lantern/1_1.png");
}

void S_lantern::closeLight(bool) {
  soundEffect.playEffect("sfx26106005");
  display("bakery/static/lantern/1_2.png");
}

void S_light_board::ctor(const Value& params) {
  S_baseLamp::ctor(params);
  _categoryName = "s_light_board";
  // The sign's extent is its picture's: the lamp base sizes a lamp to this after `loadOther`.
  _contenterSize = Size(200, 149);
  _value = 0;
  _isCanTouch = true;
  _ignoreDetect = true;
}

void S_light_board::loadOther() {
  // Keep equal to _contenterSize in ctor(); the picture's position is the middle of this size.
  setContentSize(Size(200, 149));
  addPicture(this, "bakery/static/light_board.png", {100, 74}, 1);
}

// ---------------- Till ----------------

void S_register::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_register";
  _imgName = "bakery/static/cashier/register.png";
  _size = float(params.get("size").asNumber(1));
}

void S_register::loadOther() {
  publish("_register", this);
  // Runs from right to left on the display, because changeNum() peels digits off from the lowest
  // one.
  const float xs[3] = {35, 28.3f, 22.7f};  // tenths, units, tens
  for (float x : xs) {
    auto d = addPicture(this, digitPicture(0), {x, 38}, 5);
    d->setScale(0.5f);
    _nums.push_back(d);
  }
  addPicture(this, "common/number/1/dot.png", {31.7f, 35}, 5)->setScale(0.5f);
  // The shadow is a child of the counter, not of the till, so it stays down while the till jumps
  // and tilts.
  if (Node* counter = getParent()) {
    _shadow = addPicture(counter, "bakery/static/cashier/shadow.png", {312.1f, 81.3f}, _z);
    _shadow->setScale(1.4f);
  }
}

void S_register::onTouchBegan2(float, float, const Touches&) { jumpAction(); }

bool S_register::staticJudgeNode(LifeNode* node) {
  auto* counter = asLife(getParent());
  return counter ? counter->staticJudgeNode(node) : false;
}

void S_register::placeFloorFor(LifeNode* node, float disy, bool behind) {
  if (auto* counter = asLife(getParent()))
    counter->placeFloorFor(node, disy, behind);
  else
    LifeNode::placeFloorFor(node, disy, behind);
}

void S_register::changeNum(double num) {
  // Works in whole tenths: 23.4 becomes 234 and gives 4, 3, 2. Digits above the tens are dropped.
  long v = std::lround(num * 10);
  for (size_t i = 0; i < _nums.size(); ++i) {
    int digit = int(v % 10);
    if (Sprite* s = _nums[i].get()) {
      s->display(digitPicture(digit));
      // 7.5 gives 5, 7, 0 and hides the tens, but a plain 0 keeps all three digits visible.
      s->setVisible(!(i == 2 && digit == 0 && num != 0));
    }
    v /= 10;
  }
}

void S_register::jumpAction() {
  if (_isTouch) return;
  _isTouch = true;
  // A tap is accepted again after 0.35 s, while the reset to 0 is due at 0.95 s. Stopping the old
  // actions keeps that reset from wiping the new price; scale and rotation are then set back, as a
  // tilt may have been cut short.
  stopAllActions();
  float s = relativeScale(getParent(), _size);
  setScale(s);
  setRotation(0);
  soundEffect.playEffect("sfx26102004");
  actionFn.slowAction(this, 0.12f, 0.6f);
  changeNum(N.random(50, 500) / 10.0);
  // Only this sequence clears _isTouch, so its first 0.35 s must be left to run.
  runAction(act::sequence({act::jumpBy(0.35, {0, 0}, 20, 1), act::fn([this] { _isTouch = false; }),
                           act::delay(0.6), act::fn([this] { changeNum(0); })}),
            kResetTag);
  if (Node* counter = getParent()) {
    if (auto ps = Tool.createParticle("jinbilz", counter, true, false)) {
      ps->setLocalZOrder(416);
      ps->setPosition(getPosition() + Point(0, 70));
    }
  }
  // Tilt and shadow each last 0.35 s in total, to finish together with the jump.
  runAction(act::sequence({act::rotateTo(0.1, -10), act::rotateTo(0.15, 15), act::rotateTo(0.1, 0)}));
  if (Sprite* sh = _shadow.get())
    sh->runAction(act::sequence({act::ease(act::scaleTo(0.175, 1.2f, 1.2f), "sineout"),
                                 act::ease(act::scaleTo(0.175, 1.4f, 1.4f), "sineout")}));
}

void S_register::placeNodeToRegister(LifeNode* node) {
  jumpAction();
  staticJudgeNode(node);
}

void S_register::goodClose(LifeNode* node) {
  if (!node || node->_isMove) return;
  // Acts as a pause per node: set before the box test, it allows one test every 0.8 s, whether or
  // not the node touched the till.
  node->_isMove = true;
  // The node may be gone when the delay ends, so the callback looks it up again instead of keeping
  // a raw pointer.
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(node->self()));
  node->plan(
      [h] {
        if (LifeNode* n = h.get()) n->_isMove = false;
      },
      0.8f);
  if (node->getInteractiveBox().intersectsRect(getBoundingBoxWorld())) jumpAction();
}

TOWN_PACKAGE_CLASS("bakery", S_door::kModule, S_door);
TOWN_PACKAGE_CLASS("bakery", S_dustbin::kModule, S_dustbin);
TOWN_PACKAGE_CLASS("bakery", S_lantern::kModule, S_lantern);
TOWN_PACKAGE_CLASS("bakery", S_light_board::kModule, S_light_board);
TOWN_PACKAGE_CLASS("bakery", S_register::kModule, S_register);

}  // namespace town::bakery
