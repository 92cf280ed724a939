/*
 * Runs a tappable curtain and its row of rings as one moving set. CurtainBase holds the shared
 * flow: ctor reads the status, loadOther makes the ring sprites, initData puts everything at rest
 * without motion, and a tap goes through openOrClose. The subclasses supply the pictures, places
 * and steps. Rest and motion are described separately, so the sums of ringSteps and the last
 * values of curtainSteps must agree with ringOpen, ringClosed and showState; otherwise a curtain
 * would look different after a reload.
 */
#include "app/zvhome/node/S_curtain.h"

#include "app/zvhome/node/WetRoomKit.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"

namespace town::zvhome {

namespace {
ActionPtr easeOut(ActionPtr a) { return act::ease(std::move(a), "sineOut"); }
ActionPtr easeInOut(ActionPtr a) { return act::ease(std::move(a), "sineInOut"); }
}  // namespace

// ---------------- Shared ----------------

void CurtainBase::ctor(const Value& params) {
  StaticNode::ctor(params);
  // Anything but 2 counts as closed, so `_status` is 1 or 2 from here on.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
  _imgName = picture();
  _anchor = curtainAnchor();
  _hasAnchor = true;
  _ignoreDetect = true;
}

float CurtainBase::baseScale() const { return wet::ownScale(this); }

// Reads the index that loadOther stored under `_id`. A missing node, a missing entry or one that
// is not an int gives 0, which matches no ring because indexes start at 1.
int CurtainBase::ringId(const Node* ring) {
  if (!ring) return 0;
  auto& ud = const_cast<Node*>(ring)->userData();
  auto it = ud.find("_id");
  if (it == ud.end()) return 0;
  auto* v = std::any_cast<int>(&it->second);
  return v ? *v : 0;
}

void CurtainBase::loadOther() {
  BaseMainLayer* layer = LifeTool.layer();
  Node* strip = layer && layer->_bg ? static_cast<Node*>(layer->_bg.get()) : getParent();
  if (!strip) return;
  for (int i = 1; i <= ringCount(); ++i) {
    for (bool front : {true, false}) {
      auto ring = wet::picture(strip, ringPicture(), ringClosed(i), front ? 50 : -1);
      ring->setScale(front ? 1.3f : 1.f);
      ring->userData()["_id"] = i;
      _ringList.push_back(ring);
    }
  }
}

void CurtainBase::initData() {
  bool open = isOpen();
  for (auto& h : _ringList)
    if (Sprite* r = h.get()) r->setPosition(open ? ringOpen(ringId(r)) : ringClosed(ringId(r)));
  showState(open);
  setLocalZOrder(-9997);
}

void CurtainBase::onTouchBegan2(float, float, const Touches&) { openOrClose(); }

bool CurtainBase::canBeTouch(const Point& world) {
  return !wet::takeableChildAt(wet::layerField<LifeNode>("_bathtub"), world);
}

// The status is flipped and saved before anything moves, so leaving halfway keeps the new state.
// Taps are refused until the motion ends because the ring steps are relative moves: a second run
// started halfway would leave the rings off their places.
void CurtainBase::openOrClose() {
  if (!_canTouch) return;
  _canTouch = false;
  _status = _status == 1 ? 2 : 1;
  LifeTool.saveNodeInfo(this, "status", _status);
  bool open = isOpen();
  soundEffect.playEffect(open ? "sfx26111024" : "sfx26111023");
  for (auto& h : _ringList) {
    Sprite* r = h.get();
    if (!r) continue;
    r->stopAllActions();
    r->runAction(act::sequence(ringSteps(ringId(r), open)));
  }
  stopAllActions();
  Handle<CurtainBase> hc = snode::handleOf(this);
  // Only the curtain carries the end callback. Its steps take 0.4 + 0.15 + 0.15 = 0.7 s, the same
  // as those of the rings, so both are at rest when taps are let in again.
  runAction(act::sequence({curtainSteps(open), act::fn([hc] {
                             CurtainBase* c = hc.get();
                             if (!c) return;
                             c->_canTouch = true;
                             LifeTool.updateNodeData(c);
                           })}));
}

// ---------------- Straight curtain ----------------

Point S_curtain1::ringClosed(int i) const { return Point(3206.6f + float(i - 1) * 38.8f, 578); }

// Opening packs the rings towards the last one. Ring 1 moves 28 * 6 + 6 = 174 to x 3380.6, ring 7
// moves only 6, and the spacing shrinks from 38.8 to 10.8.
Point S_curtain1::ringOpen(int i) const {
  return ringClosed(i) + Point(28.f * float(7 - i) + 6, 0);
}

// The ring overshoots, swings back and settles. The moves must add up to 28 * k + 6, the offset in
// ringOpen: for ring 1 (k = 6) that is 186 - 24 + 12 = 174. Closing uses the same amounts with
// opposite signs.
std::vector<ActionPtr> S_curtain1::ringSteps(int i, bool open) const {
  float k = float(7 - i);
  if (open)
    return {easeOut(act::moveBy(0.4, Point(30 * k + 6, 0))),
            easeOut(act::moveBy(0.15, Point(-4 * k, 0))),
            easeOut(act::moveBy(0.15, Point(2 * k, 0)))};
  return {easeOut(act::moveBy(0.4, Point(-30 * k - 6, 0))),
          easeInOut(act::moveBy(0.15, Point(4 * k, 0))),
          easeInOut(act::moveBy(0.15, Point(-2 * k, 0)))};
}

ActionPtr S_curtain1::curtainSteps(bool open) const {
  float b = baseScale();
  float sy = getScaleY();
  if (open)
    return act::sequence({easeOut(act::scaleTo(0.4, 0.2f * b, sy)),
                          easeOut(act::scaleTo(0.15, 0.33f * b, sy)),
                          easeOut(act::scaleTo(0.15, 0.3f * b, sy))});
  return act::sequence({easeOut(act::scaleTo(0.4, 1.2f * b, sy)),
                        easeInOut(act::scaleTo(0.15, 1.07f * b, sy)),
                        easeInOut(act::scaleTo(0.15, 1.1f * b, sy))});
}

void S_curtain1::showState(bool open) { setScaleX((open ? 0.3f : 1.1f) * baseScale()); }

// ---------------- Slanted curtain ----------------

Point S_curtain2::ringClosed(int i) const {
  return Point(3199.4f - float(i - 1) * 17.8f, 591.6f + float(i - 1) * 19.8f);
}

// These places equal ringClosed plus the sum of the opening steps; change them together. For ring
// 1 (k = 3) the steps add up to (-30, 32), from (3199.4, 591.6) to (3169.4, 623.6).
Point S_curtain2::ringOpen(int i) const {
  static const Point open[4] = {Point(3169.4f, 623.6f), Point(3163.6f, 632.4f),
                                Point(3157.8f, 641.2f), Point(3152, 650)};
  return i >= 1 && i <= 4 ? open[i - 1] : ringClosed(i);
}

std::vector<ActionPtr> S_curtain2::ringSteps(int i, bool open) const {
  float k = float(4 - i);
  if (open)
    return {easeOut(act::moveBy(0.4, Point(-13 * k + 6, 11 * k))),
            easeOut(act::moveBy(0.15, Point(2 * k, -2))), easeOut(act::moveBy(0.15, Point(-k, 1)))};
  return {easeOut(act::moveBy(0.4, Point(13 * k - 6, -11 * k))),
          easeInOut(act::moveBy(0.15, Point(-2 * k, 2))),
          easeInOut(act::moveBy(0.15, Point(k, -1)))};
}

ActionPtr S_curtain2::curtainSteps(bool open) const {
  float b = baseScale();
  float sy = getScaleY();
  // Scale and skew run side by side in each step; sy is passed unchanged, so the height stays as
  // it was.
  auto step = [&](double t, float sx, float skew, bool inOut) {
    ActionPtr scale = act::scaleTo(t, sx * b, sy);
    return act::spawn({inOut ? easeInOut(scale) : easeOut(scale), act::skewTo(t, 0, skew)});
  };
  if (open)
    return act::sequence(
        {step(0.4, 0.3f, 40, false), step(0.15, 0.43f, 35, false), step(0.15, 0.4f, 40, false)});
  return act::sequence(
      {step(0.4, 1.2f, 0, false), step(0.15, 1.07f, 0, true), step(0.15, 1.1f, 0, true)});
}

// Matches the last step of curtainSteps: 0.4 wide with a skew of 40 when open, 1.1 and no skew
// when closed.
void S_curtain2::showState(bool open) {
  setScaleX((open ? 0.4f : 1.1f) * baseScale());
  setSkewX(0);
  setSkewY(open ? 40 : 0);
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_curtain1", S_curtain1);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_curtain2", S_curtain2);

}  // namespace town::zvhome
