/*
 * Gives the palace's fixtures their behaviour: bubbles on a timer, fading light, a two-leaf door
 * and its button, and a curtain that remembers its state. Constructors read the table's parameters
 * and fill in a default picture where the class shows one; the load and init steps then add
 * children, timers and endless actions. Door and button know each other only through the layer's
 * `_door` entry, which the door publishes and the button looks up at each tap.
 */
#include "app/diypalace/node/S_nodes.h"

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/table.h"

namespace town::diypalace {

// ---------------- Bubble emitter ----------------

void S_bubblebuilder::ctor(const Value& params) {
  StaticNode::ctor(params);
  _delayTime = float(params.get("delayTime").asNumber(0));
  double interval = params.get("intervalTime").asNumber(5);
  // An interval of nothing would release a bubble every frame.
  _intervalTime = float(interval > 0.5 ? interval : 0.5);
  // No picture is loaded to give the emitter a size, so it is set here; bubbles start at its
  // centre, (20, 20).
  setContentSize(Size(40, 40));
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_bubblebuilder::initData() {
  // The timer holds a handle, so a tick after the emitter has gone releases nothing.
  Handle<S_bubblebuilder> h = snode::handleOf(this);
  schedule(
      [h](float) {
        if (auto* b = h.get()) b->releaseBubble();
      },
      _intervalTime, -1, _delayTime);
}

void S_bubblebuilder::releaseBubble() {
  ++_released;
  auto bubble = Sprite::create("diypalace/static/bubble/" + std::to_string(RD.num(1, 3)) + ".png");
  bubble->setPosition(20, 20);
  bubble->setScale(float(RD.num(5, 10)) / 10);
  bubble->to(this, 1);
  float rise = float(RD.num(350, 500));
  // Each bubble rises at 100 units a second whatever its height. A rise of 400 takes 4 s: it stays
  // opaque for 2.8 s and fades over the last 1.2 s.
  float t = rise / 100;
  Handle<Node> hb(bubble);
  bubble->runAction(act::spawn({act::moveBy(t, Point(0, rise)),
                                act::sequence({act::delay(t * 0.7), act::fadeOut(t * 0.3)})}));
  // The sway is a separate action because it has no end. Both movements are relative, so they add
  // up to a wavering climb.
  bubble->runAction(act::repeatForever(
      act::sequence({act::ease(act::moveBy(0.8, Point(8, 0)), "sineInOut"), act::ease(act::moveBy(0.8, Point(-8, 0)), "sineInOut")})));
  // The endless sway would keep the bubble's actions running, so removal is timed by the length of
  // the rise.
  plan(
      [hb] {
        if (Node* b = hb.get()) b->removeFromParent();
      },
      t);
}

// ---------------- Light shaft ----------------

void S_light::ctor(const Value& params) {
  StaticNode::ctor(params);
  if (_imgName.empty()) _imgName = "diypalace/static/light/1.png";
  // The parameter can only switch the flip on; a missing or false value leaves `_isFlip` as the
  // base class set it.
  if (params.get("isFlipX").truthy()) _isFlip = true;
  _stopFade = params.get("stopfadeAct").truthy();
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_light::loadOther() {
  if (_isFlip) setFlippedX(true);
  if (_stopFade) return;
  // Each leg lasts 2.0 to 3.5 s, drawn per shaft, so neighbouring shafts seldom fade in step.
  float t = float(RD.num(20, 35)) / 10;
  runAction(act::repeatForever(act::sequence({act::fadeTo(t, 90), act::fadeTo(t, 255)})));
}

// ---------------- Door and wall button ----------------

void S_door::ctor(const Value& params) {
  S_baseDoor::ctor(params);
  if (_imgName.empty()) _imgName = "diypalace/static/door/frame.png";
}

void S_door::loadOther() {
  S_baseDoor::loadOther();
  float w = getContentSize().width;
  createClippingNode(w * 0.8f);
  for (int i = 1; i <= 2; ++i) {
    auto leaf = Sprite::create("diypalace/static/door/" + std::to_string(i) + ".png");
    // Leaf 1 is anchored at its right edge and leaf 2 at its left, both at the door's middle, so
    // they meet there when closed. The last argument, -1 or 1, gives each its side.
    leaf->setAnchorPoint(Point(i == 1 ? 1.0f : 0.0f, 0));
    leaf->setPosition(w / 2, 0);
    addDoorLeaf(leaf, 1, nullptr, i == 1 ? -1 : 1);
  }
  if (auto* layer = LifeTool.layer()) layer->publish("_door", this);
}

void S_button::ctor(const Value& params) {
  StaticNode::ctor(params);
  if (_imgName.empty()) _imgName = "diypalace/static/button/" + std::to_string(_tag) + ".png";
}

void S_button::onTouchBegan2(float, float, const Touches&) {
  // A quick second tap cuts the first press short. Both scales are absolute, so the button still
  // comes back to `_size`.
  stopAllActions();
  runAction(act::sequence({act::scaleTo(0.08, 0.9f * _size, 0.9f * _size), act::scaleTo(0.08, _size, _size)}));
  soundEffect.playEffect("sfx26101003");
  auto* layer = LifeTool.layer();
  auto* door = layer ? layer->publishedNode<S_baseDoor>("_door") : nullptr;
  // The door may not be published or may already be gone; the press and its sound play all the
  // same.
  if (door && !isNodeGone(door)) door->doorEvent();
}

// ---------------- Curtain ----------------

void S_curtain::ctor(const Value& params) {
  StaticNode::ctor(params);
  // Any status other than 1 is taken as 2, so only those two pictures are ever asked for.
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
  if (_imgName.empty()) _imgName = picture();
}

std::string S_curtain::picture() const {
  return "diypalace/static/curtain/" + std::to_string(_tag) + "_" + std::to_string(_status) + ".png";
}

void S_curtain::onTouchBegan2(float, float, const Touches&) {
  // The status must change first, because both `picture()` and the saved value read it.
  _status = _status == 1 ? 2 : 1;
  display(picture());
  soundEffect.playEffect("sfx26102010");
  LifeTool.saveNodeInfo(this, "status", Value(_status));
}

}  // namespace town::diypalace
