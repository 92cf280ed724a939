/*
 * Runs the furniture of a ward: beds that take one character, surfaces that take props, and
 * switches that act on other nodes. Each drop goes through `staticJudgeNode`, where true means the
 * drop has been dealt with, even if only by sending it to the floor, and false means this node did
 * not take it. A bed's `_status` is 0 when free and 1 when taken. The hand control and the bedhead
 * panel find their bed or lamp by its published name, so the names on both sides have to match.
 * Delayed callbacks hold handles and check them, as the node may be gone by then.
 */
#include "app/hospital/node/S_ward.h"

#include "app/hospital/node/S_lamps.h"

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::hospital {

namespace {
constexpr const char* kBed = "hospital/2/static/bed/";
std::string bedPic(const std::string& rest) { return std::string(kBed) + rest; }
bool isRole(LifeNode* n) { return n && n->_myType == "RoleNode"; }
void standUp(LifeNode* node) {
  // Does nothing for a node that is not a `GenericRole`, null included.
  if (auto* r = dynamic_cast<GenericRole*>(node)) {
    r->setIgnoreDetect();
    r->recovery();
  }
}
// The prop at `p` (its bottom centre, holder space) inside the holder.
void placeProp(LifeNode* holder, LifeNode* node, Point p) { snode::placeInside(node, holder, p); }
}  // namespace

// ---------------- Lying bed ----------------

void S_bed1_1::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bed1_1";
  _canPlaceRole = true;
  _status = 0;
}

void S_bed1_1::updateSeatStatus() {
  // The bed may lose its character without `roleTouchBegan` being called. If the remembered one is
  // gone or has another parent, the bed is freed; otherwise it would go on refusing everyone.
  if (_seat && (isNodeGone(_seat.get()) || _seat->getParent() != this)) {
    _seat.reset();
    _status = 0;
  }
}

void S_bed1_1::bedPlaceRole(LifeNode* node, bool noSnd) {
  _status = 1;
  _seat = snode::handleOf(node);
  // Drops and restored characters both come through here; `noSnd` is true for the restored ones,
  // so loading the scene makes no lying-down sound.
  if (auto* r = dynamic_cast<GenericRole*>(node)) r->lieLeftAction(noSnd);
}

void S_bed1_1::initData() {
  for (auto& c : getChildren())
    if (auto* r = asLife(c.get()); isRole(r)) bedPlaceRole(r, true);
}

bool S_bed1_1::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // Must come before the test of `_status`, which may still name a character that has left.
  updateSeatStatus();
  snode::DropBox d = snode::dropBox(node, this);
  if (isRole(node) && _status == 0 && d.p.y >= -45) {
    PlaceParams pp;
    // The place is counted from the right end: a bed 300 wide puts the character at x 250.
    pp.pos = Point(cw() - 50, 120);
    node->placeNode(this, pp);
    bedPlaceRole(node, false);
    if (auto* r = dynamic_cast<GenericRole*>(node)) r->roleNodeFall();
    return true;
  }
  node->placeFloor();
  return true;
}

void S_bed1_1::roleTouchBegan(LifeNode* node) {
  _status = 0;
  if (node) node->fields.erase("_bsuperId");
  standUp(node);
}

// ---------------- Adjustable bed ----------------

void S_bed_upDown::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bed_upDown";
  _imgName = bedPic("6.png");
  _canPlaceRole = true;
  _status = 0;
}

void S_bed_upDown::onRender() {
  StaticNode::onRender();
  // A bed without a name is not published, so no hand control can find it.
  if (_name.isString() && !_name.asString().empty())
    if (auto* layer = LifeTool.layer()) layer->publish(_name.asString(), this);
}

void S_bed_upDown::loadOther() {
  snode::addPicture(this, bedPic("5.png"), Point(109.5f, 60.8f), 550);
  Node* strip = getParent();
  if (!strip) return;
  Point P = _position;
  // These parts are added to the strip and not to the bed, so they stay in place when `changeY`
  // moves it. Their depth is -10 times their height, so lower ones are drawn in front: with the
  // bed at y 100 the head is at 277 and depth -2770.
  auto head = snode::addPicture(strip, bedPic("1.png"), Point(P.x, P.y + 177), int(-(P.y + 177) * 10), Point(0.5f, 0));
  (void)head;
  auto left = snode::addPicture(strip, bedPic("2.png"), Point(P.x - 109, P.y + 74), int(-(P.y + 74) * 10), Point(0.5f, 0));
  // The same picture serves both sides; the left one is mirrored.
  left->setScaleX(-1);
  snode::addPicture(strip, bedPic("2.png"), Point(P.x + 109, P.y + 74), int(-(P.y + 74) * 10), Point(0.5f, 0));
  snode::addPicture(strip, bedPic("shadow.png"), Point(P.x, P.y + 24), -7000);
}

void S_bed_upDown::initData() {
  for (auto& c : getChildren())
    if (auto* r = asLife(c.get()); isRole(r)) {
      _status = 1;
      _seat = snode::handleOf(r);
    }
}

bool S_bed_upDown::staticJudgeNode(LifeNode* node) {
  // A taken bed, or something that is not a character, returns false here and is not sent to the
  // floor as the lying bed does.
  if (!node || !isRole(node) || _status != 0) return false;
  snode::DropBox d = snode::dropBox(node, this);
  // The drop may miss either end by half its own width: for a bed 200 wide and a character 80
  // wide, x may be from -40 to 240.
  if (!(d.p.y > 0 && d.p.x > -d.w / 2 && d.p.x < cw() + d.w / 2)) return false;
  _status = 1;
  _seat = snode::handleOf(node);
  soundEffect.playEffect("sfx26102046");
  if (auto* r = dynamic_cast<GenericRole*>(node)) r->roleNodeFall({"hand"});
  PlaceParams pp;
  // (0.5, 0.5) makes this the place of the character's middle, halfway along the bed at y 180.
  pp.pos = Point(cw() / 2, 180) + Tool.getChangeAnchorOffset(node, Point(0.5f, 0.5f));
  node->placeNode(this, pp);
  return true;
}

void S_bed_upDown::roleTouchBegan(LifeNode* node) {
  _status = 0;
  standUp(node);
}

void S_bed_upDown::changeY(int index) {
  float y = py();
  // The height goes in steps of 20 from the base `_position.y` up to 40 above it: from 100 to 120
  // to 140, where a further press up changes nothing. The step starts from the current height, so
  // a call during a move would leave these steps; the hand control's 0.5 s lock lasts as long as
  // the move.
  if (index == 1 && y < _position.y + 40)
    y += 20;
  else if (index == 2 && y > _position.y)
    y -= 20;
  runAction(act::ease(act::moveTo(0.5, Point(px(), y)), "backout"));
}

// ---------------- Hand control ----------------

void S_bed_control::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bed_control";
  _imgName = bedPic("3.png");
  _controlName = params.get("controlName").asString();
}

void S_bed_control::loadOther() {
  _btn[0] = Handle<Sprite>(snode::addPicture(this, bedPic("btn1_0.png"), Point(37.6f, 58.5f), 0));
  _btn[1] = Handle<Sprite>(snode::addPicture(this, bedPic("btn2_0.png"), Point(96.5f, 58.5f), 0));
  snode::addPicture(this, bedPic("7.png"), Point(196.6f, 44.3f), 600);
}

void S_bed_control::initData() {
  // The bed has to be published by now, since it is looked up once here. Without it `_bed` stays
  // empty and the buttons still react but move nothing.
  if (auto* layer = LifeTool.layer(); layer && !_controlName.empty())
    if (auto* b = layer->publishedNode<S_bed_upDown>(_controlName)) _bed = snode::handleOf(b);
}

S_bed_upDown* S_bed_control::bed() const {
  S_bed_upDown* b = _bed.get();
  // The bed may go away after the lookup, so callers use this method and not the handle.
  return isNodeGone(b) ? nullptr : b;
}

void S_bed_control::onTouchBegan2(float x, float y, const Touches&) {
  // `_down` blocks a second touch until the first is released, while `_lock` holds for 0.5 s after
  // a press even if the finger is already up.
  if (_lock || _down) return;
  _down = true;
  for (int i = 1; i <= 2; ++i) {
    Sprite* b = _btn[i - 1].get();
    if (!b || !b->getBoundingBoxWorld().containsPoint(Point(x, y))) continue;
    _pressed = i;
    b->display(std::string(kBed) + "btn" + std::to_string(i) + "_1.png");
    if (_releaseSnd) sound.stop(_releaseSnd);
    soundEffect.playEffect("sfx26115023");
    _lock = true;
    Handle<S_bed_control> me = snode::handleOf(this);
    runAction(act::sequence({act::delay(0.5), act::fn([me] {
                               if (S_bed_control* c = me.get()) c->_lock = false;
                             })}));
    if (S_bed_upDown* b2 = bed()) b2->changeY(i);
  }
}

void S_bed_control::onTouchEnded2(float, float, const Touches&) {
  // `_pressed` is the button's number, 1 or 2, with 0 for none, so a touch that missed both
  // buttons changes no picture and plays no sound.
  if (_pressed) {
    if (Sprite* b = _btn[_pressed - 1].get()) b->display(std::string(kBed) + "btn" + std::to_string(_pressed) + "_0.png");
    if (_releaseSnd) sound.stop(_releaseSnd);
    _releaseSnd = soundEffect.playEffect("sfx26115024");
    _pressed = 0;
  }
  _down = false;
}

bool S_bed_control::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  snode::DropBox d = snode::dropBox(node, this);
  // Only a prop at most 68 wide, dropped over the right part, is taken; it is then set at a fixed
  // height of 44.
  if (d.p.y > 20 && d.w <= 68 && d.p.x > 140) {
    Point p = d.p;
    Tool.limitNodePos(p, 180 + d.w / 2, 222 - d.w / 2, 44.f, 44.f);
    placeProp(this, node, p);
    return true;
  }
  return false;
}

// ---------------- Tray table ----------------

void S_bed_desk::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bed_desk";
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _imgName = bedPic(_status == 2 ? "4_2.png" : "4_1.png");
}

void S_bed_desk::loadOther() { snode::addPicture(this, bedPic("4_3.png"), Point(67.5f, -11), 0); }

Rect S_bed_desk::getTouchBox() { return snode::shownPicturesBox(this); }

void S_bed_desk::initData() {
  // A desk restored in state 2 gets its picture and height directly, without the animation, and
  // takes no props in that state.
  if (_status == 2) {
    display(bedPic("4_2.png"));
    setPositionY(223);
    _ignoreDetect = true;
  }
}

bool S_bed_desk::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType == "RoleNode" || _ignoreDetect) return false;
  Rect b = node->getBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  float w = snode::sizeIn(b, this).width;
  // Props as wide as the desk or wider are refused, as are those that can hold a character
  // themselves.
  if (p.x < 280 && w < cw() && !node->_canPlaceRole) {
    // Half the width is kept free at both ends: a prop 30 wide is held between x 15 and 115, and
    // between y 5 and 40.
    Tool.limitNodePos(p, w / 2, 130 - w / 2, 5.f, 40.f);
    placeProp(this, node, p);
    return true;
  }
  return false;
}

void S_bed_desk::onTouchBegan2(float, float, const Touches&) {
  if (_moving) return;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_categoryName.empty()) return;
  _moving = true;
  // No prop may land on the desk while it moves. In state 2 this stays set; it is cleared only
  // when the move back up has ended.
  _ignoreDetect = true;
  Handle<S_bed_desk> me = snode::handleOf(this);
  if (_status == 1) {
    soundEffect.playEffect("sfx26115039");
    display(bedPic("4_2.png"));
    runAction(act::sequence({act::ease(act::moveBy(0.6, Point(0, -50)), "backinout"), act::fn([me] {
                               if (S_bed_desk* d = me.get()) d->_moving = false;
                             })}));
    _status = 2;
  } else {
    soundEffect.playEffect("sfx26115040");
    runAction(act::sequence({act::ease(act::moveBy(0.6, Point(0, 50)), "backinout"), act::fn([me] {
                               S_bed_desk* d = me.get();
                               if (!d) return;
                               d->_moving = false;
                               d->_ignoreDetect = false;
                             })}));
    // Runs beside the 0.6 s move, so the picture changes back at 0.4 s, shortly before the desk
    // arrives.
    runAction(act::sequence({act::delay(0.4), act::fn([me] {
                               if (S_bed_desk* d = me.get()) d->display(bedPic("4_1.png"));
                             })}));
    _status = 1;
  }
  // Saved at once with the new state, so leaving during the animation still keeps the state the
  // desk is heading for.
  LifeTool.saveNodeInfo(this, "status", Value(_status));
}

// ---------------- Bedside cabinet ----------------

void S_bed_cabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bed_cabinet";
  _imgName = "hospital/2/static/bed_cabinet/1.png";
  _ignoreDetect = true;
}

void S_bed_cabinet::loadOther() {
  // The negative depths put these parts behind the top, with the body in front of the base and the
  // shadow behind both.
  _body = Handle<Sprite>(snode::addPicture(this, "hospital/2/static/bed_cabinet/2.png", Point(73.0f, -18), -15));
  _base = Handle<Sprite>(snode::addPicture(this, "hospital/2/static/bed_cabinet/3.png", Point(73.0f, -51.6f), -25));
  snode::addPicture(this, "hospital/2/static/bed_cabinet/shadow.png", Point(74.4f, -45.7f), -50);
}

Rect S_bed_cabinet::getTouchBox() {
  // The body and base are separate pictures around the top, so they are added to the box for a
  // touch on them to count.
  return snode::withShown(StaticNode::getTouchBox(), {_body.get(), _base.get()});
}

void S_bed_cabinet_table::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bed_cabinet_table";
  _imgName = "hospital/2/static/bed_cabinet/1.png";
}

// The top and the 30 above it, where a prop let go is set on the top.
Rect S_bed_cabinet_table::getInteractiveBox() {
  Rect b = getBoundingBoxWorld();
  // World boxes include the zoom, so the 30 is multiplied by the strip scale.
  b.size.height += 30 * snode::stripScale();
  return b;
}

bool S_bed_cabinet_table::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (node->_myType == "RoleNode") {
    node->placeFloor();
    return true;
  }
  Rect b = node->getBoundingBoxWorld();
  Point p = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  Size size = snode::sizeIn(b, this);
  float w = size.width;
  // A prop whose middle is over the top is set on it.
  if (p.y + size.height / 2 > 0 && !node->_canPlaceRole) {
    Tool.limitNodePos(p, w / 2, 148 - w / 2, 40.f, 60.f);
    placeProp(this, node, p);
    return true;
  }
  return false;
}

// ---------------- Bedhead panel ----------------

void S_belt::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_belt";
  _imgName = "hospital/2/static/belt/" + std::to_string(_tag) + ".png";
  _ignoreDetect = true;
  // Anything but 1 becomes 2, which matches the numbers of the two button pictures.
  _lightStatus = params.get("lightStatus").asInt(2) == 1 ? 1 : 2;
}

void S_belt::loadOther() {
  snode::addPicture(this, "hospital/2/static/belt/shadow.png", Point(cw() / 2, 23), -2);
  _light = Handle<Sprite>(snode::addPicture(
      this, "hospital/2/static/belt/btn_light" + std::to_string(_lightStatus) + ".png", Point(29.9f, 26.5f), 0));
  _call = Handle<Sprite>(snode::addPicture(this, "hospital/2/static/belt/btn_call1.png", Point(77.5f, 26.5f), 0));
}

void S_belt::initData() {
  if (Sprite* l = _light.get()) l->display("hospital/2/static/belt/btn_light" + std::to_string(_lightStatus) + ".png");
}

void S_belt::onTouchBegan2(float x, float y, const Touches&) {
  Point w(x, y);
  if (Sprite* l = _light.get(); l && l->getBoundingBoxWorld().containsPoint(w)) {
    if (auto* layer = LifeTool.layer())
      if (auto* lamp = layer->publishedNode<BrightLamp>("bedLamp" + std::to_string(_tag)); lamp && !isNodeGone(lamp))
        lamp->bright();
    _lightStatus = _lightStatus == 1 ? 2 : 1;
    l->display("hospital/2/static/belt/btn_light" + std::to_string(_lightStatus) + ".png");
    soundEffect.playEffect(_lightStatus == 1 ? "sfx26104114" : "sfx26104119");
  }
  if (Sprite* c = _call.get(); c && c->getBoundingBoxWorld().containsPoint(w)) brightCall();
}

void S_belt::brightCall() {
  // 2 means the call is ringing, so a tap during it ends it early.
  if (_callStatus == 2)
    brightClose();
  else
    brightOpen();
}

void S_belt::brightOpen() { btnCallAction(); }
void S_belt::brightClose() { btnCallStop(); }

void S_belt::btnCallAction() {
  _callStatus = 2;
  Sprite* c = _call.get();
  if (!c) return;
  std::vector<ActionPtr> steps;
  Handle<Sprite> ch(std::static_pointer_cast<Sprite>(c->self()));
  // Ten rounds of two pictures at 0.1 s each blink for 2 s, after which the last step ends the
  // call by itself.
  for (int i = 0; i < 10; ++i)
    for (int f : {2, 3}) {
      steps.push_back(act::fn([ch, f] {
        if (Sprite* s = ch.get()) s->display("hospital/2/static/belt/btn_call" + std::to_string(f) + ".png");
      }));
      steps.push_back(act::delay(0.1));
    }
  Handle<S_belt> me = snode::handleOf(this);
  steps.push_back(act::fn([me] {
    if (S_belt* b = me.get()) b->btnCallStop();
  }));
  // The tag lets `btnCallStop` cancel the blinking when a tap ends the call.
  c->runAction(act::sequence(steps), kCallTag);
  _bell = soundEffect.playEffect("sfx26115026");
}

void S_belt::btnCallStop() {
  soundEffect.playEffect("sfx26115027");
  if (_bell) sound.stop(_bell);
  // The handle is cleared so that a later stop does not act on a bell that has already ended.
  _bell = SoundHandle();
  if (Sprite* c = _call.get()) {
    // Without this the remaining steps would go on changing the picture after the button is set
    // back to its idle one.
    c->stopActionByTag(kCallTag);
    c->display("hospital/2/static/belt/btn_call1.png");
  }
  _callStatus = 1;
}

void S_belt::onExitTransitionStart() {
  // Written to the entry under the key that `ctor` reads, so the light button comes back in the
  // same state.
  if (_myInfo.isTable()) _myInfo["params"]["lightStatus"] = _lightStatus;
}

// ---------------- Blinds ----------------

void S_blinds::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_blinds";
  _imgName = "hospital/2/static/blinds/1.png";
  _ignoreTouch = true;
}

void S_blinds::loadOther() {
  // The node's own picture is made invisible; the rods and slats added below are what is seen.
  setOpacity(0);
  for (Point p : {Point(23.4f, 215.0f), Point(85.7f, 195.5f)})
    _rods.push_back(Handle<Sprite>(snode::addPicture(this, "hospital/2/static/blinds/2.png", p, 0, Point(0.5f, 1))));
  const float ys[] = {177, 148, 121, 92, 62, 34};
  for (int i = 1; i <= 6; ++i)
    _slats.push_back(Handle<Sprite>(snode::addPicture(this, "hospital/2/static/blinds/blinds_" + std::to_string(i) + ".png",
                                                      Point(0, ys[i - 1]), 0, Point(0, 0.5f))));
  close();
}

void S_blinds::close() {
  float s = relativeScale(getParent(), _size);
  runAction(act::sequence({act::scaleTo(0.1, s, 1.2f * s), act::scaleTo(0.1, s, s)}));
  // Gathers the slats at the top, 10 apart: slat 1 goes to y 177, slat 6 from 34 up to 127. Each
  // turns by its own number of degrees, so the lower ones tilt more.
  for (int i = 1; i <= int(_slats.size()); ++i)
    if (Sprite* slat = _slats[size_t(i - 1)].get())
      slat->runAction(act::sequence({act::delay(0.1), act::spawn({act::moveTo(0.2, Point(0, 187 - 10.f * float(i))),
                                                                  act::rotateBy(0.2, -float(i))})}));
  // The rods are anchored at their top end, so shrinking them to 0.4 of their height pulls the
  // lower end up together with the slats.
  for (auto& h : _rods)
    if (Sprite* rod = h.get()) rod->runAction(act::sequence({act::delay(0.1), act::scaleTo(0.2, 1, 0.4f)}));
}

}  // namespace town::hospital
