/*
 * Shows two gently pulsing faces and swaps both on a tap, with a short lock between taps. _nowIcon
 * holds the profile numbers on show in the order of the sprites in _icon, and each new pair is
 * drawn at random against that list.
 */
#include "app/hospital/node/S_queuing.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/random.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town::hospital {

namespace {
// A profile number from 1 to 16 that is none of `taken`.
int pickProfile(const std::vector<int>& taken) {
  // Draws again until a free number turns up, so taken must leave one free. With two faces, at
  // most 3 of the 16 are excluded.
  for (;;) {
    int k = rng().random(1, S_queuing::kProfiles);
    if (std::find(taken.begin(), taken.end(), k) == taken.end()) return k;
  }
}
}  // namespace

std::string S_queuing::profilePicture(int k) {
  return "hospital/2/static/queuing/profile/profile_" + std::to_string(k) + ".png";
}

void S_queuing::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_queuing";
  _ignoreDetect = true;
  if (_imgName.empty()) _imgName = "hospital/2/static/queuing/1.png";
}

void S_queuing::loadOther() {
  Size cs = getContentSize();
  Point centre(cs.width / 2, cs.height / 2);
  snode::addPicture(this, "hospital/2/static/queuing/2.png", centre, 0);
  snode::addPicture(this, "hospital/2/static/queuing/3.png", centre, 1000);
  _nowIcon.clear();
  for (Point at : {Point(68.5f, 16.7f), Point(164.3f, 16.7f)}) {
    int k = pickProfile(_nowIcon);
    _nowIcon.push_back(k);
    auto face = snode::addPicture(this, profilePicture(k), at, 1, Point(0.5f, 0));
    face->runAction(act::repeatForever(act::sequence({act::scaleTo(0.5, 0.95f, 0.95f), act::scaleTo(0.5, 1, 1)})));
    _icon.push_back(Handle<Sprite>(face));
  }
}

void S_queuing::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  ++_touchCount;
  if (_touchCount == 1) {
    soundEffect.playEffect("sfx26115021");
  } else {
    soundEffect.playEffect("sfx26115022");
    // The count runs 1, 2, back to 0, which makes the two sounds alternate.
    _touchCount = 0;
  }
  _isTouch = true;
  Handle<S_queuing> me = snode::handleOf(this);
  runAction(act::sequence({act::delay(0.1), act::fn([me] {
                             if (S_queuing* q = me.get()) q->_isTouch = false;
                           })}));
  std::vector<int> shown = _nowIcon, now;
  for (size_t i = 0; i < _icon.size(); ++i) {
    // With 4 and 9 on show and 12 just picked for the first face, the second avoids 4, 9 and 12.
    std::vector<int> avoid = shown;
    avoid.insert(avoid.end(), now.begin(), now.end());
    int k = pickProfile(avoid);
    now.push_back(k);
    if (Sprite* s = _icon[i].get()) s->display(profilePicture(k));
  }
  _nowIcon = now;
}

}  // namespace town::hospital
