/*
 * Hangs a row of coloured bulbs on a lamp, swings them without end and swaps their pictures when
 * the light changes. `loadLamp` fills three lists in step, so one index gives a bulb, its colour
 * and its swing; `bulbsAct`, `openLight` and `closeLight` rely on that.
 */
#include "app/luxurymall/node/ColouredLamp.h"

#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_coloured_lamp", S_coloured_lamp);

void S_coloured_lamp::ctor(const Value& params) {
  S_baseLamp::ctor(params);
  _categoryName = "s_coloured_lamp";
  _ignoreDetect = true;
  // Without a number in the entry the limit is 100, so bulbs below the hundredth use their own
  // position as colour.
  if (!params.get("maxTag").isNumber()) _maxTag = 100;
  if (!_hasAnchor) {
    _anchor = Point(0.5f, 1);
    _hasAnchor = true;
  }
  _perPath = "luxurymall/3/static/coloured_lamp/" + std::to_string(_tag) + "/";
}

int S_coloured_lamp::colourOf(int k, int maxTag) {
  // Also keeps the remainder below from dividing by zero. With `maxTag` 4, bulbs 1 to 5 get
  // colours 1, 2, 3, 4, 1.
  if (maxTag <= 0) return k;
  if (k < maxTag) return k;
  int id = k % maxTag;
  return id == 0 ? 4 : id;
}

void S_coloured_lamp::loadLamp() {
  _bulbs.clear();
  _bulbIds.clear();
  _bulbAngles.clear();
  int k = 0;
  for (Point p : _bulbPosTab) {
    ++k;
    int id = colourOf(k, _maxTag);
    auto bulb = Sprite::create(_perPath + std::to_string(id) + (_status == 2 ? "_2.png" : "_1.png"));
    bulb->setAnchorPoint(Point(0.5f, 0.9f));
    bulb->setPosition(p);
    addChild(bulb, 1);
    _bulbs.push_back(Handle<Node>(bulb));
    _bulbIds.push_back(id);
    // A random size and direction, so that neighbouring bulbs do not swing as one.
    _bulbAngles.push_back(float(N.random(3, 5) * (N.random(0, 1) ? 1 : -1)));
  }
  bulbsAct();
}

void S_coloured_lamp::bulbsAct() {
  for (size_t i = 0; i < _bulbs.size(); ++i)
    if (Node* b = _bulbs[i].get()) {
      float a = _bulbAngles[i];
      // Clears the earlier swing, so calling this again does not stack two.
      b->stopAllActions();
      b->runAction(act::repeatForever(act::sequence({act::rotateTo(0.8, a), act::rotateTo(0.8, -a)})));
    }
}

void S_coloured_lamp::ceilingLampEffect() {
  soundEffect.playEffect("sfx26102052");
  // The sound plays on each call, but a squash under way is not restarted.
  if (_lampEff) return;
  _lampEff = true;
  float s = relativeScale(getParent(), _size);
  Handle<S_coloured_lamp> self(std::static_pointer_cast<S_coloured_lamp>(this->self()));
  runAction(act::sequence({act::scaleTo(0.1, s, 0.98f * s), act::scaleTo(0.1, s, 1.02f * s), act::scaleTo(0.1, s, s),
                           act::fn([self] {
                             if (auto* l = self.get()) l->_lampEff = false;
                           })}),
            kLampEffTag);
}

void S_coloured_lamp::openLight(bool) {
  // Lit pictures end in `_1`, unlit ones in `_2`, matching the choice by `_status` in `loadLamp`.
  for (size_t i = 0; i < _bulbs.size(); ++i)
    if (auto* b = dynamic_cast<Sprite*>(_bulbs[i].get())) b->display(_perPath + std::to_string(_bulbIds[i]) + "_1.png");
}

void S_coloured_lamp::closeLight(bool) {
  for (size_t i = 0; i < _bulbs.size(); ++i)
    if (auto* b = dynamic_cast<Sprite*>(_bulbs[i].get())) b->display(_perPath + std::to_string(_bulbIds[i]) + "_2.png");
}

}  // namespace town::luxurymall
