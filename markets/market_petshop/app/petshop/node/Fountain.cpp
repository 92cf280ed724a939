/*
 * Runs a fountain through three states and lays dropped nodes on lawns. A tap, or a pet set on
 * top, reaches touchEvent, which advances _status and lets playAni choose the sounds and frames
 * for the new state. _isTouch marks the fountain as busy from the start of playAni until the loop
 * begins or the closing frames end, and taps are ignored meanwhile. The lawns work apart from
 * this: they clamp each dropped node into a band that depends on their tag.
 */
#include "app/petshop/node/Fountain.h"

#include <algorithm>

#include "app/petshop/node/PetshopNode.h"
#include "engine/action.h"
#include "host/floor_fall.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/action_fn.h"
#include "host/tools/tool.h"

namespace town::petshop {

namespace {
// Both ends are included: from 1 to 9 gives nine names, "1.png" to "9.png" after the prefix.
std::vector<std::string> frames(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + ".png");
  return out;
}
constexpr const char* kStart = "petshop/static/fountain/start/";
constexpr const char* kEnd = "petshop/static/fountain/end/";
}  // namespace

void S_fountain::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_fountain";
  _imgName = std::string(kStart) + "1.png";
  int s = params.get("status").asInt(0);
  // An out-of-range value such as 5 falls back to 0, since _status later selects the frame folder
  // and the branch in playAni.
  _status = s >= 0 && s <= 2 ? s : 0;
}

void S_fountain::initData() { playAni(true); }

// Returns the first pet among the children, or null; staticJudgeNode uses it to allow one pet at a
// time.
LifeNode* S_fountain::petOnTop() const {
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); isPet(l)) return l;
  return nullptr;
}

void S_fountain::onTouchBegan2(float, float, const Touches&) { touchEvent(); }

void S_fountain::touchEvent() {
  if (_isTouch) return;
  soundEffect.playEffect("sfx26129013");
  // Cycles 0, 1, 2 and back to 0. It must change before playAni, which reads the new state for
  // both sounds and frames.
  _status = (_status + 1) % 3;
  playAni(false);
}

void S_fountain::changeSounds() {
  if (_effect1) {
    // The handle is copied for the callback, because _effect1 is cleared below, long before the
    // fade of half a second ends.
    SoundHandle h = _effect1;
    sound.voiceFadeOut(h, 0.5, FadeCurve::Linear, [h] {
      sound.stopSoundArea(h);
      sound.stopSound(h);
    });
  }
  if (_effect2) sound.stopSound(_effect2);
  _effect1 = _effect2 = SoundHandle();
  Strip* strip = LifeTool.strip();
  // Sound areas are placed in strip coordinates; without a strip the fountain's own position
  // stands in.
  Point at = strip ? strip->convertToNodeSpace(worldpoint()) : getPosition();
  auto area = [&](SoundHandle h) { snode::areaSound(h, at, V.w_2, V.w_2 + 100); };
  // Turning off plays one fading sound that is not stored, so both members stay empty and the next
  // change has nothing to stop.
  if (_status == 0) {
    SoundHandle h = soundEffect.playEffect("sfx26107003");
    area(h);
    sound.voiceFadeOut(h, 0.5, FadeCurve::Linear, [h] { sound.stopSoundArea(h); });
    return;
  }
  _effect1 = soundEffect.playEffect(_status == 1 ? "sfx26107002" : "sfx26107003", true);
  _effect2 = soundEffect.playEffect(_status == 1 ? "sfx26129014" : "sfx26129015", true);
  area(_effect1);
  area(_effect2);
}

void S_fountain::playAni(bool sceneStart) {
  _isTouch = true;
  if (!sceneStart) changeSounds();
  Handle<S_fountain> h = snode::handleOf(this);
  if (_status == 1) {
    stopAllActions();
    runAction(act::sequence({act::frames(frames(kStart, 1, 9), 0.07), act::fn([h] {
                               if (S_fountain* f = h.get()) f->loop();
                             })}));
    // The pet dips by 5 and comes back up by 5, so it ends where it started.
    if (LifeNode* pet = petOnTop())
      pet->runAction(act::sequence(
          {act::moveBy(0.25, Point(0, -5)), act::delay(0.05), act::moveBy(0.05, Point(0, 5))}));
  } else if (_status == 2) {
    loop();
  } else if (sceneStart) {
    // A fountain loaded in state 0 has nothing to play, so the busy flag raised above is lowered
    // at once.
    _isTouch = false;
  } else {
    stopAllActions();
    runAction(act::sequence({act::frames(frames(kEnd, 1, 8), 0.1), act::fn([h] {
                               if (S_fountain* f = h.get()) f->_isTouch = false;
                             })}));
  }
}

void S_fountain::loop() {
  // Ends the previous endless run first; otherwise the frames of state 1 would go on beside those
  // of state 2.
  stopAllActions();
  if (_status == 2) actionFn.feedback(this, 0.5f);
  std::string prefix = "petshop/static/fountain/" + std::to_string(_status) + "/";
  runAction(act::repeatForever(act::frames(frames(prefix, 1, _status == 1 ? 7 : 5), 0.1)));
  _isTouch = false;
}

bool S_fountain::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point p = footOf(node, this) + anchorOffset(node);
  Size cs = getContentSize();
  // A pet is taken when the top is free and it is dropped on the upper half. A second pet falls
  // through to the rules for other nodes.
  if (isPet(node) && !petOnTop() && p.y > cs.height / 2) {
    PlaceParams pp;
    pp.pos = Point(cs.width / 2, 154);
    node->placeNode(this, pp);
    _isTouch = true;
    Handle<S_fountain> h = snode::handleOf(this);
    plan(
        [h] {
          S_fountain* f = h.get();
          if (!f) return;
          // The flag was raised to ignore taps during the delay. It has to be lowered first, as
          // touchEvent returns early while it is set.
          f->_isTouch = false;
          f->touchEvent();
        },
        0.1f);
    return true;
  }
  if (p.x <= 40 && p.y >= 150) return false;
  placeFloorFor(node, 0, false);
  return true;
}

void S_fountain::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

TOWN_PACKAGE_CLASS("petshop", S_fountain::kModule, S_fountain);

// ---------------- Lawn ----------------

void S_lawn::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_lawn";
  _canPlaceRole = true;
  _tag = params.get("tag").asInt(1);
  Size r = params.get("rect").asSize(Size(500, 140));
  // A rect with a zero or negative side is ignored and the default of 500 by 140 stays.
  if (r.width > 0 && r.height > 0) _rect = r;
  _imgName.clear();
}

void S_lawn::loadOther() {
  setContentSize(_rect);
  if (_tag == 1)
    _fence = Handle<Node>(
        snode::addPicture(this, "petshop/static/lawn/1.png", Point(320.0f, -25.7f), 9999, Point(0.5f, 0)));
}

Rect S_lawn::getTouchBox() {
  Rect box = StaticNode::getTouchBox();
  Node* fence = _fence.get();
  if (fence && fence->isVisible()) box = box.unionWith(fence->getBoundingBoxWorld());
  return box;
}

// Gives the area for feet in the lawn's own units. For the default lawn y runs from 40 to 130, the
// start plus the height of 90.
Rect S_lawn::band() const {
  switch (_tag) {
    case 2: return Rect(0, 0, 130, 30);
    case 3: return Rect(0, 0, 180, 20);
    default: return Rect(0, 40, 500, 90);
  }
}

bool S_lawn::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point off = anchorOffset(node);
  Point p = footOf(node, this) - off;
  float w = node->getBoundingBoxWorld().size.width;
  Rect b = band();
  float low = b.getMinY();
  if (_tag == 1) {
    float h = node->getBoundingBoxWorld().size.height;
    // Short props are moved back so that they show over the fence. A height of 20 gives 64.3 - 12
    // = 52.3, while a height of 100 gives 4.3, which is raised to the band's 40.
    low = std::clamp(kFenceTop - kOverFence * h, low, b.getMaxY());
  }
  // Half the width is kept free on either side, so a node 100 wide on the default lawn gets x from
  // 50 to 450.
  Tool.limitNodePos(p, b.getMinX() + w / 2, b.getMaxX() - w / 2, low, b.getMaxY());
  // The wide lawn starts at the strip's left end, under the role bar's button: what would lie
  // under it is laid beside it, on the same lawn.
  if (Point q = pointBesideFixedButtons(node, this, p); q.x >= b.getMinX() + w / 2 && q.x <= b.getMaxX() - w / 2)
    p.x = q.x;
  // Tested after the step aside, since that may change x. The right part of the big lawn puts
  // everything at the back edge of its band.
  if (_tag == 1 && p.x >= 300) p.y = 130;
  PlaceParams pp;
  pp.pos = p + off;
  pp.size = node->_size;
  node->placeNode(this, pp);
  return true;
}

TOWN_PACKAGE_CLASS("petshop", S_lawn::kModule, S_lawn);

}  // namespace town::petshop
