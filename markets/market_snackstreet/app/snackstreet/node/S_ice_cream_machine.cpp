/*
 * Answers a tap with a short squash and then has the main layer open the pop-up, and drops a
 * finished ice cream from the machine onto its counter. createIce and staticJudgeNode aim at the
 * same strip, x 85 to 130 at y 40, so new and returned ice creams rest alike. The main layer is
 * looked up afresh where it is needed and may be null, in which case the steps that need it are
 * skipped.
 */
#include "app/snackstreet/node/S_ice_cream_machine.h"

#include <cmath>

#include "app/snackstreet/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

int S_ice_cream_machine::readImgIndex(const Value& v) {
  if (!v.isNumber()) return 0;
  double d = v.asNumber(0);
  // 24 is accepted because updateImgIndex saves the count before wrapping it. The finite test
  // comes first since infinity equals its own floor, and the range test keeps the cast to int in
  // bounds.
  if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d > kSlots) return 0;
  return int(d);
}

bool S_ice_cream_machine::isIceCream(const LifeNode* n) {
  return n && n->_myType == "DynamicNode" && n->_typeName == "d_food" && n->_tag == kIceTag;
}

void S_ice_cream_machine::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ice_cream_machine";
  _imgName = "snackstreet/static/ice_cream_machine/1.png";
  _imgIndex = readImgIndex(params.get("imgIndex"));
}

void S_ice_cream_machine::loadOther() {
  auto light = addPicture(this, "snackstreet/static/ice_cream_machine/light.png", {124.5f, 219.5f}, 999);
  Size s = getContentSize();
  auto front = addPicture(this, "snackstreet/static/ice_cream_machine/2.png", {s.width / 2, s.height / 2}, 999);
  // The screen hangs on the front picture and the logo on the screen, so each position is in its
  // own parent's space.
  auto screen = addPicture(front.get(), "snackstreet/static/ice_cream_machine/3.png", {106.3f, 205.6f});
  auto logo = addPicture(screen.get(), "snackstreet/static/ice_cream_machine/4.png", {55.2f, 58.6f});
  logo->runAction(act::repeatForever(act::sequence({act::rotateTo(0.8, -10), act::rotateTo(0.8, 0)})));
  addPicture(screen.get(), "snackstreet/static/ice_cream_machine/5.png", {62.5f, 55.9f});
  if (MainLayer* l = snackLayer()) {
    l->lightAction(light.get());
    l->publish("_iceCreamMachine", this);
  }
}

void S_ice_cream_machine::onTouchBegan2(float, float, const Touches&) {
  MainLayer* l = snackLayer();
  Strip* strip = LifeTool.strip();
  if (_isTouch || !l || l->_noTouch || (strip && strip->_touchLock)) return;
  // Stays set for the 0.3 seconds of the squash, so further taps in that time do nothing.
  _isTouch = true;
  soundEffect.playEffect("sfx26122044");
  float s = _size;
  runAction(act::sequence({act::scaleTo(0.1, 1.03f * s, 0.97f * s), act::scaleTo(0.1, 0.97f * s, 1.03f * s),
                           act::scaleTo(0.1, s, s), act::fn([this] {
                             _isTouch = false;
                             // Asked again here because touches may have been locked while the
                             // squash ran.
                             if (MainLayer* ml = snackLayer(); ml && !ml->_noTouch) ml->loadIceCreamPopup();
                           })}));
}

int S_ice_cream_machine::updateImgIndex() {
  // From 23 the count becomes 24, 24 is saved, and the slot returned is 0.
  ++_imgIndex;
  LifeTool.saveNodeInfo(this, "imgIndex", Value(_imgIndex));
  if (_imgIndex >= kSlots) _imgIndex = 0;
  return _imgIndex;
}

LifeNode* S_ice_cream_machine::createIce(const std::string& iceImgPath) {
  Value params = Value::object({{"tag", Value(kIceTag)},
                                {"position", Value(Point(110, 200))},
                                {"imgName", Value(iceImgPath)},
                                {"size", Value(0.8)}});
  Value entry = Value::object({{"node", Value("D_food")}, {"params", params}});
  LifeNode* ice = LifeTool.loadUIAndChild(entry, this);
  MainLayer* l = snackLayer();
  if (l && ice) l->enterList("_iceCreams", ice);
  if (l) l->retireOldest("_iceCreams");
  // Tested after retireOldest, so an ice cream that is gone by then is neither moved nor returned.
  if (!ice || isNodeGone(ice)) return nullptr;
  // The target puts the bottom centre on the counter; the offset turns that into a position for
  // the ice cream's own anchor.
  Point target = Point(float(RD.number(85, 130)), 40) + Tool.getChangeAnchorOffset(ice, Point(0.5f, 0));
  soundEffect.playEffect("sfx26131017");
  ice->setPosition(110, 200);
  // The steps below run later, when the ice cream may be gone, so they reach it through a handle
  // and check it first.
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(ice->self()));
  // Saved where it lands, so a visit left at once finds it on the counter.
  LifeTool.saveData(ice, target);
  ice->runAction(act::sequence({act::moveTo(0.2, target), act::fn([h] {
                                  if (LifeNode* n = h.get(); n && !isNodeGone(n)) LifeTool.saveData(n);
                                }),
                                act::jumpTo(0.1, target, 5, 1), act::fn([h] {
                                  if (LifeNode* n = h.get(); n && !isNodeGone(n)) n->updateNodeData();
                                })}));
  return ice;
}

bool S_ice_cream_machine::staticJudgeNode(LifeNode* node) {
  if (!isIceCream(node) || isNodeGone(node)) return false;
  Drop d = interactiveDropOf(node, this);
  // Only the height of the drop is tested. Its x is clamped instead, so a drop at (20, 100) lands
  // at (85, 40).
  if (!(d.p.y > 0 && d.p.y < 150)) return false;
  Point p = d.p;
  Tool.limitNodePos(p, 85.f, 130.f, 40.f, 40.f);
  placeBottom(node, this, p);
  return true;
}

TOWN_PACKAGE_CLASS("snackstreet", S_ice_cream_machine::kModule, S_ice_cream_machine);

}  // namespace town::snackstreet
