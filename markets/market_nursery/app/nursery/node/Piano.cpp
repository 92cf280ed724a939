/*
 * Draws the floor piano and turns taps and drops on its keys into notes. Both ways end in
 * S_key::press(), which makes the mat throw up its note particles, plays the sound and dips the
 * key. A tap also lights the key and locks it until the dip is over, while a drop does neither.
 * The handle of the last black-key sound lives in the MainLayer, so all the keys share it.
 */
#include "app/nursery/node/Piano.h"

#include <algorithm>

#include "app/nursery/layer/MainLayer.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::nursery {

// ---------------- Mat ----------------

void S_piano::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_piano";
  if (_imgName.empty()) _imgName = "nursery/static/piano/1.png";
  _ignoreDetect = true;
  _canPlaceRole = true;
}

void S_piano::loadOther() { snode::addPicture(this, "nursery/static/piano/2.png", Point(343.1f, 123.0f), 5); }

void S_piano::showParticle() {
  if (_play) return;
  _play = true;
  Handle<S_piano> self = snode::handleOf(this);
  // The release is planned before the parent is checked, so the lock clears after a second even
  // when no particle could be shown.
  plan([self] {
    if (S_piano* p = self.get()) p->_play = false;
  }, 1);
  Node* parent = getParent();
  if (!parent) return;
  for (int i = 1; i <= 4; ++i) {
    auto ps = Tool.createParticle("baby_yinfu" + std::to_string(i), parent, false);
    if (!ps) continue;
    ps->setLocalZOrder(99999);
    ps->setPosition(getPosition() - Point(0, 100));
    ps->setRotation(0);
    ps->setPositionType(ParticleSystem::PositionType::Relative);
  }
}

// ---------------- Keys ----------------

void S_key::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_key";
  // Anything but 2, a missing value included, makes a white key.
  _typeId = params.get("typeId").asInt(1) == 2 ? 2 : 1;
  _imgName = picture(false);
  // Anchored at the top edge, so that the dip in press() pulls up the near end while the far end
  // stays put.
  _anchor = Point(0.5f, 1);
  _hasAnchor = true;
  _canPlaceRole = true;
}

// The lit names differ by colour: tag 3 gives "1/light3.png" for white and "2/3_1.png" for black.
std::string S_key::picture(bool lit) const {
  std::string base = "nursery/static/piano/" + std::to_string(_typeId) + "/";
  if (!lit) return base + std::to_string(_tag) + ".png";
  return _typeId == 1 ? base + "light" + std::to_string(_tag) + ".png" : base + std::to_string(_tag) + "_1.png";
}

// Seven white keys take 18 to 24 and four black ones 26 to 29, so no two keys share a sound.
std::string S_key::soundId() const {
  return "sfx261180" + std::to_string((_typeId == 1 ? 17 : 25) + _tag);
}

void S_key::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  display(picture(true));
  press(0, true);
}

void S_key::press(float delay, bool lit) {
  Handle<S_key> self = snode::handleOf(this);
  auto sound = act::fn([self] {
    S_key* k = self.get();
    if (!k) return;
    if (auto* mat = dynamic_cast<S_piano*>(k->getParent())) mat->showParticle();
    k->playSound();
  });
  // The scales are worked out from `_size` and not from the current scale, so presses that overlap
  // still end at the right size.
  float s = relativeScale(getParent(), _size);
  runAction(act::sequence({act::delay(delay), sound, act::scaleTo(0.15, 0.97f * s, 0.94f * s), act::scaleTo(0.1, s, s),
                           act::fn([self, lit] {
                             S_key* k = self.get();
                             if (!k) return;
                             if (lit) k->display(k->picture(false));
                             if (lit) k->_isTouch = false;
                           })}),
            kPressTag);
}

void S_key::playSound() {
  SoundHandle h = soundEffect.playEffect(soundId());
  if (_typeId != 2) return;
  // One black-key sound at a time.
  if (MainLayer* l = nurseryLayer()) {
    if (l->_keySound) sound.stopSound(l->_keySound);
    l->_keySound = h;
  }
}

bool S_key::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getBoundingBoxWorld();
  Point b = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  Size cs = getContentSize();
  if (!(b.y > -10 && b.x > 0 && b.x <= cs.width)) return false;
  // The x snaps to the key's middle and the height is held between 10 and 100, so a node let go at
  // 140 comes to rest at 100.
  b.x = cs.width / 2;
  b.y = std::clamp(b.y, 10.f, 100.f);
  b = b + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  Strip* strip = LifeTool.strip();
  Point at = strip ? strip->convertToNodeSpace(convertToWorldSpace(b)) : b;
  node->placeFloor(at);
  // The note waits 0.15 s after the drop, and the key stays unlit and open to taps.
  press(0.15f, false);
  return true;
}

}  // namespace town::nursery
