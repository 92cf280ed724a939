/*
 * Runs the tappable lamps, each made of pictures that are shown, hidden or faded as its state
 * changes. loadOther builds the pictures and keeps handles to them, then initData, where a lamp
 * has one, applies the state read by ctor. S_lamp keeps its state in _openTag (1 lit, 2 unlit) and
 * also shifts the strip's night mask. The other lamps keep it in _isBright, and a tap reaches
 * their brightOpen or brightClose through the shared bright(). Except for the CT lamp, the state
 * is written back into _myInfo when the scene starts to exit.
 */
#include "app/hospital/node/S_lamps.h"

#include <algorithm>

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tools.h"

namespace town::hospital {

const S_lamp::Kind& S_lamp::kind(int tag) {
  static const Kind kinds[] = {
      {"hospital/1/static/ambulance/7.png", {52.8f, 37.4f}, "hospital/1/static/ambulance/ani/1.png", {49.8f, 49.5f}, 0},
      {"hospital/1/static/lamp/2_2.png", {104.6f, 6.8f}, "hospital/1/static/lamp/2_1.png", {102.1f, -71.6f}, 20},
      {"hospital/1/static/lamp/3_2.png", {72.5f, 15.5f}, "hospital/1/static/lamp/3_1.png", {72.5f, 15.5f}, 10},
      {"hospital/1/static/lamp/4_2.png", {25.1f, 45.0f}, "hospital/1/static/lamp/4_1.png", {25.1f, 45.0f}, 15},
      {"hospital/2/static/toothcabinet/mechanics/lamp2.png", {36.0f, 35.8f},
       "hospital/2/static/toothcabinet/mechanics/lamp.png", {34.0f, 33.8f}, 15},
      {"hospital/1/static/lamp/6_2.png", {41.7f, 88.7f}, "hospital/1/static/lamp/6_1.png", {41.7f, 88.7f}, 0},
  };
  // The tag is clamped, so 0 gives the first row and 9 the sixth.
  return kinds[std::clamp(tag, 1, 6) - 1];
}

void S_lamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_lamp";
  _ignoreDetect = true;
  // Any value but 2 counts as lit, including a missing one.
  _openTag = params.get("openTag").asInt(1) == 2 ? 2 : 1;
  if (_tag < 1 || _tag > 6) _tag = 1;
  // The lamp's own space starts at its position, where its pictures are laid out.
  if (!_hasAnchor) _anchor = Point(0, 0);
}

void S_lamp::loadOther() {
  const Kind& k = kind(_tag);
  // The lamp's box is its off picture's, which is centred in it; its touch box follows the
  // picture shown.
  setContentSize(Size(2 * k.offPos.x, 2 * k.offPos.y));
  // Kind 3, for example, has offPos (72.5, 15.5) and so a box of 145 by 31.
  _offPic = Handle<Sprite>(snode::addPicture(this, k.off, k.offPos, 1));
  auto on = snode::addPicture(this, k.on, k.onPos, 1);
  _onPic = Handle<Sprite>(on);
  if (_tag == 1) {
    on->setScale(1.32f);
    snode::addPicture(this, "hospital/1/static/ambulance/3.png", Point(55.3f, 42.8f), 150);
  }
  if (_tag == 3)
    if (auto* layer = LifeTool.layer()) layer->publish("_toiletLamp", this);
  if (_tag == 5)
    if (Node* parent = getParent()) {
      // The arm is added to the lamp's parent, not to the lamp, so it is not carried along as a
      // child when the lamp is dragged. It can ask for the lamp's place through getArmPos, which
      // answers in world space.
      auto arm = ArmLogic::create(this, _arm1Pos);
      parent->addChild(arm, 999);
      _arm = Handle<Node>(arm);
    }
}

void S_lamp::show() {
  if (Sprite* off = _offPic.get()) off->setVisible(_openTag == 2);
  if (Sprite* on = _onPic.get()) on->setVisible(_openTag == 1);
}

Rect S_lamp::getTouchBox() {
  Sprite* shown = (_openTag == 1 ? _onPic : _offPic).get();
  // Before loadOther has made the pictures there is nothing to measure, so the base box is used.
  return shown ? shown->getBoundingBoxWorld() : StaticNode::getTouchBox();
}

void S_lamp::initData() {
  show();
  // A lit lamp is the mask's zero point, so only an unlit one adds its amount here. lampEvent
  // later applies the same amount with the matching sign, which keeps the sum balanced: kind 2
  // starting unlit gives +20, and switching it on gives -20.
  if (_openTag == 2) snode::stepNightMask(kind(_tag).mask);
  if (_tag == 1) playAni();
}

void S_lamp::playAni() {
  Sprite* on = _onPic.get();
  if (!on) return;
  // lampEvent calls this again on each switch, so the running loop is stopped by its tag first;
  // otherwise two loops would change the same picture. One round is seven frames of 0.1 s, or 0.7
  // s.
  on->stopActionByTag(kAniTag);
  std::vector<ActionPtr> frames;
  Handle<Sprite> h(std::static_pointer_cast<Sprite>(on->self()));
  for (int i = 1; i <= 7; ++i) {
    frames.push_back(act::fn([h, i] {
      if (Sprite* s = h.get()) s->display("hospital/1/static/ambulance/ani/" + std::to_string(i) + ".png");
    }));
    frames.push_back(act::delay(0.1));
  }
  on->runAction(act::repeatForever(act::sequence(frames)), kAniTag);
}

void S_lamp::lampEvent() {
  // The state flips first, so every test below reads the new state.
  _openTag = _openTag == 1 ? 2 : 1;
  int amount = kind(_tag).mask;
  snode::stepNightMask(_openTag == 1 ? -amount : amount);
  if (_tag == 1) playAni();
  show();
  bool ambulance = _tag == 1;
  if (_openTag == 1)
    soundEffect.playEffect(ambulance ? "sfx26115028" : "sfx26104119");
  else
    soundEffect.playEffect(ambulance ? "sfx26106005" : "sfx26104114");
}

Point S_lamp::getArmPos() {
  Node* parent = getParent();
  return parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
}

void S_lamp::onTouchBegan2(float x, float y, const Touches&) {
  _lastTouch = Point(x, y);
  _path = 0;
  _isMove = false;
  // Kind 5 can be dragged, so its switching waits for onTouchEnded2, when a tap can be told from a
  // drag.
  if (_tag != 5) lampEvent();
}

void S_lamp::onTouchMoved2(float x, float y, const Touches&) {
  if (_tag != 5) return;
  Node* parent = getParent();
  if (!parent) return;
  Point p = parent->convertToNodeSpace(Point(x, y));
  Tool.limitNodePos(p, -200.f, 52.f, 180.f, 350.f);
  setPosition(p);
  // The handle is kept until the touch ends, so the sound is not started again on every move.
  if (!_dragSnd) _dragSnd = soundEffect.playEffect("sfx26115017");
  // The path adds up the finger's travel in world space, not the lamp's displacement. Moving 8 out
  // and 8 back makes 16, which is a drag, and so does pushing on against the position limits.
  _path += Point(x, y).distance(_lastTouch);
  _lastTouch = Point(x, y);
  if (_path > 15) _isMove = true;
}

void S_lamp::onTouchEnded2(float, float, const Touches&) {
  LifeTool.updateNodeData(this);
  if (_dragSnd) sound.stop(_dragSnd);
  _dragSnd = SoundHandle();
  // A path of exactly 15 still counts as a tap.
  if (_tag == 5 && _path <= 15) lampEvent();
  _isMove = false;
  _path = 0;
}

void S_lamp::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (!_myInfo.isTable()) return;
  _myInfo["params"]["openTag"] = _openTag;
  _myInfo["params"]["position"] = Value(getPosition());
}

// ---------------- Bright lamps ----------------

void BrightLamp::bright() {
  // The hook runs before the flip, so inside brightOpen _isBright is still false, and inside
  // brightClose it is still true.
  if (_isBright)
    brightClose();
  else
    brightOpen();
  _isBright = !_isBright;
}

bool BrightLamp::guardTap() {
  // The key's presence in fields is the guard. The first tap sets it and returns true, and taps in
  // the next 0.1 s return false until the action erases it. The action holds a handle rather than
  // a bare pointer, so it does nothing if the lamp is gone.
  if (fields.count("_tapGuard")) return false;
  fields["_tapGuard"] = true;
  Handle<BrightLamp> me = snode::handleOf(this);
  runAction(act::sequence({act::delay(0.1), act::fn([me] {
                             if (BrightLamp* l = me.get()) l->fields.erase("_tapGuard");
                           })}));
  return true;
}

void S_lamp2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_lamp2";
  _imgName = "hospital/2/static/ward_light1.png";
  _ignoreDetect = true;
  _isBright = params.get("isBright").truthy();
}

void S_lamp2::loadOther() {
  if (_name.isString() && !_name.asString().empty())
    if (auto* layer = LifeTool.layer()) layer->publish(_name.asString(), this);
  auto light = snode::addPicture(this, "hospital/2/static/ward_light2.png", Point(102, -70), 1);
  // The light starts hidden; initData shows it if the saved state is lit, so it has to run after
  // this.
  light->setVisible(false);
  _light = Handle<Sprite>(light);
}

void S_lamp2::initData() {
  if (Sprite* l = _light.get()) l->setVisible(_isBright);
}

void S_lamp2::onTouchBegan2(float, float, const Touches&) {
  if (guardTap()) bright();
}

Rect S_lamp2::getTouchBox() { return snode::withShown(StaticNode::getTouchBox(), {_light.get()}); }

void S_lamp2::brightOpen() {
  if (Sprite* l = _light.get()) l->setVisible(true);
  soundEffect.playEffect("sfx26104119");
}

void S_lamp2::brightClose() {
  if (Sprite* l = _light.get()) l->setVisible(false);
  soundEffect.playEffect("sfx26104114");
}

void S_lamp2::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["isBright"] = _isBright;
}

void S_lamp_cloud::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_lamp_cloud";
  _imgName = "hospital/2/static/lamp_cloud_2.png";
  _ignoreDetect = true;
  _isBright = params.get("isBright").truthy();
}

void S_lamp_cloud::loadOther() {
  _cloud = Handle<Sprite>(snode::addPicture(this, "hospital/2/static/lamp_cloud_1.png", Point(40.6f, 107.6f), 1));
  // The cone lies at z -1, behind the lamp's own picture.
  _cone = Handle<Sprite>(snode::addPicture(this, "hospital/2/static/lamp_cloud_light.png", Point(47.5f, 40), -1,
                                           Point(0.5f, 1)));
}

void S_lamp_cloud::initData() {
  if (Sprite* c = _cloud.get()) c->setVisible(_isBright);
  if (Sprite* c = _cone.get()) c->setVisible(_isBright);
}

void S_lamp_cloud::onTouchBegan2(float, float, const Touches&) {
  // Taps are ignored until the 0.2 s bob has ended. This also keeps _position at its resting value
  // when the next moveTo is built; a tap halfway down would otherwise make the lowered point the
  // new rest.
  if (_isTouch) return;
  _isTouch = true;
  Handle<S_lamp_cloud> me = snode::handleOf(this);
  runAction(act::sequence({act::moveBy(0.1, Point(0, -10)), act::moveTo(0.1, _position), act::fn([me] {
                             if (S_lamp_cloud* l = me.get()) l->_isTouch = false;
                           })}));
  bright();
  soundEffect.playEffect("sfx26110053");
}

Rect S_lamp_cloud::getTouchBox() {
  return snode::withShown(StaticNode::getTouchBox(), {_cloud.get(), _cone.get()});
}

void S_lamp_cloud::brightOpen() {
  if (Sprite* c = _cloud.get()) c->setVisible(true);
  if (Sprite* c = _cone.get()) c->setVisible(true);
}

void S_lamp_cloud::brightClose() {
  if (Sprite* c = _cloud.get()) c->setVisible(false);
  if (Sprite* c = _cone.get()) c->setVisible(false);
}

void S_lamp_cloud::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["isBright"] = _isBright;
}

void S_lamp_ct::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_lamp_ct";
  _imgName = "hospital/2/static/ct/light1.png";
  _ignoreDetect = true;
  // This lamp starts dark whatever the params say.
  _isBright = false;
}

void S_lamp_ct::loadOther() {
  if (auto* layer = LifeTool.layer()) layer->publish("_ctLamp", this);
  Size cs = getContentSize();
  auto g1 = snode::addPicture(this, "hospital/2/static/ct/light2.png", Point(cs.width / 2, cs.height / 2), 1);
  auto g2 = snode::addPicture(this, "hospital/2/static/ct/light3.png", Point(2, 33), 1);
  // Both side glows use one picture, mirrored for the left side.
  g2->setFlippedX(true);
  auto g3 = snode::addPicture(this, "hospital/2/static/ct/light3.png", Point(52, 33), 1);
  for (auto& g : {g1, g2, g3}) {
    g->setOpacity(0);
    _glows.push_back(Handle<Sprite>(g));
  }
}

void S_lamp_ct::onTouchBegan2(float, float, const Touches&) {
  if (!guardTap()) return;
  bright();
  soundEffect.playEffect("sfx26110053");
}

void S_lamp_ct::brightOpen() {
  for (auto& h : _glows)
    if (Sprite* g = h.get()) {
      // Ends a fade still running from brightClose, so that two actions do not set the opacity at
      // once. Each pulse then takes 2 s, one up and one down.
      g->stopAllActions();
      g->runAction(act::repeatForever(act::sequence({act::fadeTo(1, 255), act::fadeTo(1, 0)})));
    }
}

void S_lamp_ct::brightClose() {
  for (auto& h : _glows)
    if (Sprite* g = h.get()) {
      g->stopAllActions();
      // The pulse may be stopped at any opacity, and the fade starts from there.
      g->runAction(act::fadeTo(0.2, 0));
    }
}

}  // namespace town::hospital
