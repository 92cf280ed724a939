/*
 * Keeps the on/off state in _status and mirrors it in the visibility of _light and in the strip's
 * night mask. onRender() builds the body and light once the extent is known, initData() then shows
 * the state silently, and each accepted tap runs lampEvent(). The mask is moved by relative steps,
 * so switching on must take back exactly what switching off added.
 */
#include "host/s_nodes/s_base_lamp.h"

#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town {

void S_baseLamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  // Anything other than 2 becomes 1, so an entry holding 0 or 3 gives a lit lamp.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  if (params.get("contenterSize").isTable()) {
    Size s = params.get("contenterSize").asSize(_contenterSize);
    if (s.width > 0 && s.height > 0) {
      _contenterSize = s;
      _hasContenterSize = true;
    }
  }
  _maxTag = params.get("maxTag").asInt(0);
  Value bulbs = params.get("bulbPosTab");
  for (auto& p : bulbs.items())
    if (p.isPoint()) _bulbPosTab.push_back(p.asPoint());
  if (params.get("value").isNumber()) _value = params.get("value").asInt();
}

void S_baseLamp::onRender() {
  StaticNode::onRender();
  // A lamp without a picture of its own takes its extent from `_contenterSize`; so does one
  // whose entry or subclass gives an extent.
  bool explicitSize = _hasContenterSize || _contenterSize != Size(150, 80);
  // Must come before the two loaders, which place their pictures from the content size.
  if (explicitSize || _imgName.empty()) setContentSize(_contenterSize);
  loadLamp();
  loadLight();
}

std::string S_baseLamp::lampPicture() const {
  return "common/lamp/" + std::to_string(_tag) + ".png";
}
std::string S_baseLamp::bulbPicture(int colorId) const {
  return "common/lamp/bulb/" + std::to_string(colorId) + "_1.png";
}
std::string S_baseLamp::lightPicture() const {
  return "common/lamp/" + std::to_string(_tag) + "_2.png";
}

void S_baseLamp::loadLamp() {
  Size cs = getContentSize();
  if (!_bulbPosTab.empty()) {
    int maxTag = _maxTag > 0 ? _maxTag : int(_bulbPosTab.size());
    for (size_t i = 0; i < _bulbPosTab.size(); ++i) {
      int k = int(i) + 1;
      // Bulb pictures repeat after maxTag: with maxTag 3 and six points the ids are 1, 2, 3, 1, 2,
      // 3. A remainder of 0 stands for maxTag itself, as ids start at 1.
      int id = k <= maxTag ? k : k % maxTag;
      if (id == 0) id = maxTag;
      auto b = snode::addPicture(this, bulbPicture(id), _bulbPosTab[i], 1, Point(0.5f, 0.9f));
      _bulbs.push_back(Handle<Node>(b));
    }
    return;
  }
  if (!_imgName.empty()) return;  // the picture is the lamp itself
  auto b = snode::addPicture(this, lampPicture(), Point(cs.width / 2, cs.height / 2), 0);
  _bulb = Handle<Node>(b);
}

void S_baseLamp::loadLight() {
  Size cs = getContentSize();
  // The top centre of the light sits on the lamp's bottom edge, so it spreads downwards, drawn
  // behind the lamp.
  auto l = snode::addPicture(this, lightPicture(), Point(cs.width / 2, 0), -1, Point(0.5f, 1));
  l->setVisible(_status == 1);
  _light = Handle<Node>(l);
}

void S_baseLamp::applyStatus(bool noSnd) {
  if (_status == 1)
    openLight(noSnd);
  else
    closeLight(noSnd);
}

void S_baseLamp::initData() {
  applyStatus(true);
  // A lit lamp adds nothing here. With _value 20, a lamp that starts off steps the mask by 20, the
  // first tap by -20 and the next by 20 again.
  if (_status == 2) snode::stepNightMask(_value);
}

void S_baseLamp::onTouchBegan2(float, float, const Touches&) {
  if (!_isCanTouch || _isTouching) return;
  lampEvent();
}

void S_baseLamp::lampEvent() {
  _isTouching = true;
  _status = _status == 1 ? 2 : 1;
  // Saved after the flip, so the entry holds the new state.
  if (_myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(_status));
  ceilingLampEffect();
  applyStatus(false);
  snode::stepNightMask(_status == 1 ? -_value : _value);
  // Further taps are ignored for 0.1 s; the handle covers a lamp removed before then.
  Handle<S_baseLamp> h = snode::handleOf(this);
  plan(
      [h] {
        if (auto* l = h.get()) l->_isTouching = false;
      },
      0.1f);
}

void S_baseLamp::ceilingLampEffect() {
  // The squash lasts 0.3 s, longer than the tap lock. Without this guard a quick second tap would
  // read a half-squashed scale as the resting one.
  if (_lampEff) return;
  _lampEff = true;
  Handle<S_baseLamp> h = snode::handleOf(this);
  float sx = getScaleX(), sy = getScaleY();
  runAction(act::sequence({act::scaleTo(0.1, sx, sy * 0.98f), act::scaleTo(0.1, sx, sy * 1.02f),
                           act::scaleTo(0.1, sx, sy), act::fn([h] {
                             if (auto* l = h.get()) l->_lampEff = false;
                           })}),
            kLampEffTag);
}

void S_baseLamp::twinkleAct() {
  Node* light = _light.get();
  if (!light) return;
  light->stopActionByTag(kTwinkleTag);
  light->runAction(act::sequence({act::fadeTo(0.08, 120), act::fadeTo(0.08, 255),
                                  act::fadeTo(0.08, 160), act::fadeTo(0.1, 255)}),
                   kTwinkleTag);
}

void S_baseLamp::openLight(bool noSnd) {
  if (!noSnd) soundEffect.playEffect("sfx26104119");
  if (Node* light = _light.get()) {
    // A flicker cut short could leave the light faint, so its actions are stopped and full opacity
    // restored before a new flicker starts.
    light->stopAllActions();
    light->setVisible(true);
    light->setOpacity(255);
    if (!noSnd) twinkleAct();
  }
}

void S_baseLamp::closeLight(bool noSnd) {
  if (!noSnd) soundEffect.playEffect("sfx26104114");
  if (Node* light = _light.get()) {
    light->stopAllActions();
    light->setVisible(false);
  }
}

}  // namespace town
