/*
 * Folds a bathroom screen between two pictures on a tap. The tap reaches changeScreenStatus, which
 * flips the status and picks the matching fold. Both folds play a sound, swap the picture and end
 * in the shared bounce, whose last step unlocks the screen for the next tap.
 */
#include "app/zvhome/node/S_bathroom_screen.h"

#include "app/zvhome/node/WetRoomKit.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"

namespace town::zvhome {

namespace {
const char* picture(int status) {
  return status == 2 ? "zvhome/2/static/screen/2.png" : "zvhome/2/static/screen/1.png";
}
}  // namespace

void S_bathroom_screen::ctor(const Value& params) {
  StaticNode::ctor(params);
  // A status other than 2, a missing one included, becomes 1.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _imgName = picture(_status);
  _anchor = Point(1, 0);
  _hasAnchor = true;
  _ignoreDetect = true;
}

void S_bathroom_screen::initData() { display(picture(_status)); }

void S_bathroom_screen::onTouchBegan2(float, float, const Touches&) { changeScreenStatus(); }

void S_bathroom_screen::changeScreenStatus() {
  if (_changeTag) return;
  _changeTag = true;
  _status = _status == 1 ? 2 : 1;
  if (_status == 1)
    openScreen();
  else
    colseScreen();
}

void S_bathroom_screen::bounce(float sx) {
  float b = wet::ownScale(this);
  Handle<S_bathroom_screen> h = snode::handleOf(this);
  // Both steps scale to absolute values built on b, so the width comes back to exactly b: with b
  // 0.5 and sx 1.1 it goes to 0.55 and back.
  runAction(act::sequence({act::scaleTo(0.15, b * sx, b), act::scaleTo(0.15, b, b), act::fn([h] {
                             if (auto* s = h.get()) s->_changeTag = false;
                           })}));
}

void S_bathroom_screen::openScreen() {
  soundEffect.playEffect("sfx26116062");
  display(picture(1));
  bounce(1.07f);
}

void S_bathroom_screen::colseScreen() {
  soundEffect.playEffect("sfx26116063");
  display(picture(2));
  bounce(1.1f);
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_bathroom_screen", S_bathroom_screen);

}  // namespace town::zvhome
