/*
 * Shows a piece of bedding picked by its tag and wobbles it on a tap, ignoring further taps until
 * the wobble's last step clears the flag.
 */
#include "app/zvhome/node/S_bedclothes.h"

#include <string>

#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"

namespace town::zvhome {

void S_bedclothes::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_bedclothes";
  _imgName = "zvhome/2/dynamic/pillow/" + std::to_string(_tag) + ".png";
  _anchor = Point(0.5f, 0);
  _ignoreDetect = true;
}

void S_bedclothes::onTouchBegan2(float x, float y, const Touches& t) {
  (void)x, (void)y, (void)t;
  if (_isTouch) return;
  _isTouch = true;
  soundEffect.playEffect("sfx26102052");
  // The wobble is built on the normal scale and ends on it: with s 0.8 the width goes to 0.824,
  // then 0.776, then 0.8.
  float s = relativeScale(getParent(), _size);
  Handle<S_bedclothes> h(selfAs<S_bedclothes>());
  runAction(
      act::sequence({act::scaleTo(0.1, 1.03f * s, 0.97f * s),
                     act::scaleTo(0.1, 0.97f * s, 1.03f * s), act::scaleTo(0.1, s, s), act::fn([h] {
                       if (auto* b = h.get()) b->_isTouch = false;
                     })}));
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_bedclothes", S_bedclothes);

}  // namespace town::zvhome
