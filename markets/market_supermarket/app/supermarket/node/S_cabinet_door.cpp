/*
 * Runs a door leaf as a two-state switch on _status. Loading shows it shut, initData then applies
 * the saved state silently, and later taps toggle it, both by way of doorEvent. That method takes
 * the _isDoorMove lock and calls openDoor, which releases it at once, or closeDoor, which leaves
 * the release to finishClose after the bounce. The cabinet hears of either change through
 * doorChanged, and _ignoreDetect keeps an open door out of drop detection.
 */
#include "app/supermarket/node/S_cabinet_door.h"

#include "app/supermarket/node/S_base.h"
#include "host/life_tool.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::supermarket {

Value S_cabinet_door::builtInDoorInfo(int parentTag, int tag) {
  if (parentTag != 1) return Value();
  if (tag == 1) return Value::object({{"open", Value(Point(-19, 130))}, {"close", Value(Point(30, 155))}});
  if (tag == 2)
    return Value::object({{"open", Value(Point(301.8f, 130))}, {"close", Value(Point(254.4f, 155))}});
  return Value();
}

void S_cabinet_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet_door";
  _status = params.get("status").asInt(kShut);
  // Any value but 1 becomes shut, so the toggle in doorEvent only ever sees 1 or 2.
  if (_status != kOpen) _status = kShut;
  _tag = params.get("tag").asInt(1);
  _parentTag = params.get("parentTag").asInt(1);
  Value pre = params.get("imgPre");
  _imgPre = pre.isString() && !pre.asString().empty()
                ? pre.asString()
                : "supermarket/static/fruitareacabinet/" + std::to_string(_parentTag) + "/";
  // Door 2 is anchored at its right edge and the others at their left, so the closing squash pulls
  // towards that side.
  if (!params.get("anchor").isPoint()) _anchor = _tag == 2 ? Point(1, 0.5f) : Point(0, 0.5f);
  _hasAnchor = true;
  _imgName = picture(_status);
  // The door's own copy: the template (entry or built-in table) stays untouched.
  Value info = params.get("doorInfo");
  _doorInfo = info.isTable() ? Tool.tableClone(info) : builtInDoorInfo(_parentTag, _tag);
  if (_doorInfo.isTable()) {
    _rect = _doorInfo.get("rect");
    _closeScale = snode::paramNumber(_doorInfo, "closeScale", kCloseScale);
  }
  _isFlipX = params.get("isFlipX").truthy();
  Value fn = params.get("openFnName");
  if (fn.isString()) _openFnName = fn.asString();
}

std::string S_cabinet_door::picture(int status) const {
  return _imgPre + "door" + std::to_string(_tag) + "_" + std::to_string(status) + ".png";
}

// Null when the holder is not an S_base; callers check before use.
S_base* S_cabinet_door::cabinet() const { return dynamic_cast<S_base*>(holder()); }

void S_cabinet_door::moveTo(const char* key) {
  // Without geometry the door stays where its entry put it.
  if (_doorInfo.isTable() && _doorInfo.get(key).isPoint()) setPosition(_doorInfo.get(key).asPoint());
}

void S_cabinet_door::loadOther() {
  moveTo("close");
  display(picture(kShut));
  setScale(relativeScale(getParent(), _size));
}

void S_cabinet_door::initData() {
  display(picture(kShut));
  setScale(relativeScale(getParent(), _size));
  S_base* cab = cabinet();
  // During renovation the door keeps the shut picture, and the cabinet gets no doorChanged call
  // from here.
  if (cab && cab->_isCanRenovation) return;
  doorEvent(true);
}

void S_cabinet_door::onTouchEnded2(float x, float y, const Touches& t) {
  if (!_isMove) doorEvent(false);
  StaticNode::onTouchEnded2(x, y, t);
}

bool S_cabinet_door::staticJudgeNode(LifeNode* node) {
  S_base* cab = cabinet();
  return cab && node ? cab->staticJudgeNode(node) : false;
}

void S_cabinet_door::doorEvent(bool noSnd) {
  // Tested before the status changes, so a tap during the closing bounce cannot flip the state
  // without moving the door.
  if (_isDoorMove) return;
  _isDoorMove = true;
  // Swaps the two states: 1 % 2 + 1 is 2, and 2 % 2 + 1 is 1. A silent call leaves the status as
  // saved.
  if (!noSnd) _status = _status % 2 + 1;
  if (_status == kOpen)
    openDoor(noSnd);
  else
    closeDoor(noSnd);
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(_status));
}

void S_cabinet_door::openDoor(bool noSnd) {
  if (!noSnd) soundEffect.playEffect("sfx26104040");
  display(picture(kOpen));
  moveTo("open");
  // The operation also runs on a silent opening at the start; a name other than loadParticle is
  // only logged.
  if (_openFnName == "loadParticle")
    loadParticle();
  else if (!_openFnName.empty())
    release_print("S_cabinet_door: no operation '" + _openFnName + "'");
  _isDoorMove = false;
  _ignoreDetect = true;
  updateNodeData();
  if (S_base* cab = cabinet()) cab->doorChanged(this, true, noSnd);
}

void S_cabinet_door::closeDoor(bool noSnd) {
  if (!noSnd) soundEffect.playEffect("sfx26104041");
  moveTo("close");
  display(picture(kShut));
  float base = relativeScale(getParent(), _size);
  // Ends a bounce still running, so two scale actions do not compete.
  stopActionByTag(kBounceTag);
  Handle<S_cabinet_door> h = snode::handleOf(this);
  // Shrinks to 0.92 of the base scale by default, then returns, 0.15 seconds in all. The callback
  // goes through a handle because the door may be gone by then.
  runAction(act::sequence({act::scaleTo(0.1, base * _closeScale, base * _closeScale),
                           act::scaleTo(0.05, base, base), act::fn([h] {
                             if (auto* d = h.get()) d->finishClose();
                           })}),
            kBounceTag);
  // Sent as the bounce starts, so _isDoorMove is still set while the cabinet reacts.
  if (S_base* cab = cabinet()) cab->doorChanged(this, false, noSnd);
}

void S_cabinet_door::finishClose() {
  updateNodeData();
  _isDoorMove = false;
  _ignoreDetect = false;
}

void S_cabinet_door::loadParticle() {
  S_base* cab = cabinet();
  if (!cab) return;
  if (auto burst = Tool.createParticle("bingxiangdakailz", nullptr)) {
    // The burst becomes a child of the cabinet, so this point is in cabinet space, not the door's.
    burst->setPosition(160, 85);
    cab->addChild(burst, 99);
  }
}

}  // namespace town::supermarket
