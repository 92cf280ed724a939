/*
 * Switches three kinds of lamp and adjusts the shared night mask to match. A touch goes to the
 * lamp's own lampEvent, which flips its state, then calls setMaskOpacity, then updates the
 * pictures and plays a sound. The mask is changed by steps, not set, so each flip must be matched
 * by exactly one step. _busy blocks a second touch while the lamp moves, and the state is written
 * back to the entry's params on exit for the next ctor to read.
 */
#include "app/zvhome/node/S_lamps.h"

#include "app/zvhome/node/HomeFit.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/log.h"
#include "host/services/sound.h"

namespace town::zvhome {

namespace {

// The cast is unchecked, but the pointer passed in already has type T.
template <class T>
Handle<T> handleOf(T* node) {
  return Handle<T>(std::static_pointer_cast<T>(node->self()));
}

// The entry's on/off number: 1 on, 2 off (anything else is taken as on, with a log line).
int readOpenTag(const Value& params, const char* cls) {
  int v = int(paramNum(params, "openTag", 1));
  if (v != 1 && v != 2) {
    release_print("[LAYOUT]", cls, ": openTag", v, "taken as 1");
    v = 1;
  }
  return v;
}

}  // namespace

// ---------------- Shared switch ----------------

void S_homeLamp::checkTag(int maxTag, const char* cls) {
  // Must run in ctor before the tag is used: the size and position tables are indexed by _tag - 1
  // without a check.
  if (_tag >= 1 && _tag <= maxTag) return;
  release_print("[LAYOUT]", cls, ": unknown tag", _tag, "taken as 1");
  _tag = 1;
}

// A tag outside the table gives 0, which leaves the mask unchanged.
int S_homeLamp::shadeValue() const {
  if (_tag < 1 || _tag > int(_valueTb.size())) return 0;
  return _valueTb[size_t(_tag - 1)];
}

// Call it after the state has flipped. With a value of 20, switching off adds 20 and switching on
// takes the same 20 away.
void S_homeLamp::setMaskOpacity() { snode::stepNightMask(isOn() ? -shadeValue() : shadeValue()); }

void S_homeLamp::showState() {
  bool on = isOn();
  if (Sprite* lit = _openType.get()) lit->setVisible(on);
  if (Sprite* unlit = _closeType.get()) unlit->setVisible(!on);
}

// The mask's starting level counts every lamp as on, so only a lamp that starts off adds its shade
// here. The pictures are also loaded in the lit state and need changing only then.
void S_homeLamp::initData() {
  if (isOn()) return;
  setMaskOpacity();
  showState();
}

void S_homeLamp::onTouchBegan2(float, float, const Touches&) { lampEvent(); }

Rect S_homeLamp::getTouchBox() { return snode::shownPicturesBox(this); }

// Locks the lamp for 0.3 s. The scale is worked out from the parent rather than read from the
// node, so the lamp ends at its proper size.
void S_homeLamp::squash() {
  _busy = true;
  float s = relativeScale(getParent(), _size);
  Handle<S_homeLamp> h = handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 1.02f * s, 0.98f * s), act::scaleTo(0.1, s, 1.02f * s),
                           act::scaleTo(0.1, s, s), act::fn([h] {
                             if (auto* l = h.get()) l->_busy = false;
                           })}));
}

// ---------------- Desk lamp ----------------

void S_desk_lamp::ctor(const Value& params) {
  S_homeLamp::ctor(params);
  _categoryName = "s_desk_lamp";
  checkTag(3, "S_desk_lamp");
  _isOpen = paramBool(params, "isOpen", true);
  _valueTb = {10, 10, 10};
  _ignoreDetect = true;
  // The folder can come from the entry, while the positions in loadOther depend only on the tag.
  _imgPath = paramText(params, "imgPath", "zvhome/1/static/lamp/2/");
  _imgName = _imgPath + "1.png";
}

void S_desk_lamp::loadOther() {
  static const Point kPull[] = {{101.6f, 172.9f}, {32.4f, 188.2f}, {67.1f, -49.9f}};
  static const Point kLight[] = {{53.9f, 133.6f}, {53.1f, 134.0f}, {48.0f, 32.7f}};
  static const Point kFront[] = {{57.9f, 217}, {57.4f, 238.3f}, {44.1f, 29.0f}};
  size_t i = size_t(_tag - 1);
  _pull = addPic(this, _imgPath + "2.png", kPull[i], 1);
  _openType = addPic(this, _imgPath + "3.png", kLight[i], 1);
  addPic(this, _imgPath + "4.png", kFront[i], 1);
}

void S_desk_lamp::showState() {
  // Off at start: the light is hidden at full opacity.
  if (Sprite* light = _openType.get()) light->setVisible(_isOpen);
}

void S_desk_lamp::lampEvent() {
  if (_busy) return;
  squash();
  _isOpen = !_isOpen;
  setMaskOpacity();
  if (Sprite* light = _openType.get()) {
    // Stops a fade still running, so that a late hide cannot blank a light just switched on.
    light->stopAllActions();
    if (_isOpen) {
      soundEffect.playEffect("sfx26106006");
      light->setVisible(true);
      // After a start in the off state the light is already at 255 and appears at once; after a
      // fade-out it rises from 0.
      light->runAction(act::fadeTo(0.3, 255));
    } else {
      soundEffect.playEffect("sfx26106005");
      light->runAction(act::sequence({act::fadeTo(0.3, 0), act::hide()}));
    }
  }
  if (Sprite* pull = _pull.get()) {
    // Down 10 and up 10 cancel out, and the 0.3 s is as long as the squash lock, so two pulls do
    // not overlap.
    pull->runAction(act::sequence({act::ease(act::moveBy(0.15, Point(0, -10)), "out", 2),
                                   act::ease(act::moveBy(0.15, Point(0, 10)), "in", 2)}));
  }
}

void S_desk_lamp::onExitTransitionStart() {
  S_homeLamp::onExitTransitionStart();
  // An entry without a table has nowhere to keep the state, so it is not saved.
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = Value(_isOpen);
}

// ---------------- Room lamp ----------------

void S_lamp::ctor(const Value& params) {
  S_homeLamp::ctor(params);
  _categoryName = "S_lamp";
  checkTag(4, "S_lamp");
  _openTag = readOpenTag(params, "S_lamp");
  _valueTb = {15, 20, 15, 15};
  _ignoreDetect = true;
  static const Size kSizes[] = {{80, 80}, {160, 110}, {120, 228}, {120, 240}};
  // Touches nothing outside the table because checkTag has limited the tag to 1 to 4.
  _contentSize = kSizes[_tag - 1];
}

void S_lamp::loadOther() {
  static const Point kLit[] = {{46.3f, -10}, {81.6f, 80.5f}, {0, 114}, {60, 120}};
  // The hanging lamp (tag 1) switched off shows its shade where the lit picture shows it, its
  // top at the lit picture's top, so it stays on screen and under the finger.
  static const Point kUnlit[] = {{46.3f, 25}, {80.5f, 114.8f}, {60, 114}, {59, 117}};
  setContentSize(_contentSize);
  size_t i = size_t(_tag - 1);
  std::string dir = "zvhome/1/static/lamp/" + std::to_string(_tag) + "/";
  _openType = addPic(this, dir + "1.png", kLit[i], 0);
  _closeType = addPic(this, dir + "2.png", kUnlit[i], 0);
  // initData returns early for a lamp that is on, so the unlit picture has to be hidden here.
  if (Sprite* unlit = _closeType.get()) unlit->setVisible(false);
}

void S_lamp::lampEvent() {
  if (_busy) return;
  _busy = true;
  Handle<S_lamp> h = handleOf(this);
  runAction(
      act::sequence({act::moveBy(0.1, Point(0, -10)), act::moveTo(0.1, _position), act::fn([h] {
                       if (auto* l = h.get()) l->_busy = false;
                     })}));
  _openTag = _openTag == 1 ? 2 : 1;
  setMaskOpacity();
  showState();
  soundEffect.playEffect(isOn() ? "sfx26104119" : "sfx26104114");
}

void S_lamp::onExitTransitionStart() {
  S_homeLamp::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["openTag"] = Value(_openTag);
}

// ---------------- Small lamp ----------------

void S_small_lamp::ctor(const Value& params) {
  S_homeLamp::ctor(params);
  _categoryName = "s_small_lamp";
  checkTag(2, "S_small_lamp");
  _openTag = readOpenTag(params, "S_small_lamp");
  _valueTb = {3, 3};
  _ignoreDetect = paramBool(params, "ignoreDetect", true);
  _prePath = paramText(params, "prePath", _prePath);
  _contentSize = _tag == 1 ? Size(58, 84) : Size(60, 100);
}

void S_small_lamp::loadOther() {
  setContentSize(_contentSize);
  Point at =
      _tag == 1 ? Point(_contentSize.width / 2, _contentSize.height / 2) : Point(32.8f, 54.9f);
  // Both pictures share one point, so the lamp does not jump when they are swapped.
  _openType = addPic(this, _prePath + "1.png", at, 0);
  _closeType = addPic(this, _prePath + "2.png", at, 0);
  if (Sprite* unlit = _closeType.get()) unlit->setVisible(false);
}

void S_small_lamp::lampEvent() {
  if (_busy) return;
  squash();
  _openTag = _openTag == 1 ? 2 : 1;
  setMaskOpacity();
  showState();
  if (_tag == 1)
    soundEffect.playEffect(isOn() ? "sfx26106006" : "sfx26106005");
  else
    soundEffect.playEffect(isOn() ? "sfx26104119" : "sfx26104114");
}

// Tag 2 puts items on its parent by itself; tag 1 only checks the drop and lets the parent decide.
// Characters are refused by tag 2 but passed on by tag 1.
bool S_small_lamp::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getInteractiveBox();
  Point p = bottomCentreIn(box, this);
  auto* parent = asLife(getParent());
  if (_tag == 2) {
    if (p.y <= 0 || node->_myType == "RoleNode" || !getParent()) return false;
    Point inParent = bottomCentreIn(box, getParent());
    PlaceParams pp;
    // The item keeps its drop x but lands 5 to 10 below the lamp's own y: for a lamp at 100,
    // between 90 and 95. The offset turns this bottom point into the item's anchor position.
    pp.pos = Point(inParent.x, _position.y - float(rng().random(5, 10))) + bottomAnchorOffset(node);
    // Set down in front of the lamp's foot, so drawn in front of it.
    pp.z = frontOfFixtures(getParent());
    node->placeNode(getParent(), pp);
    return true;
  }
  if (_tag == 1) {
    // Drops beside the lamp or at 15 and lower are refused without asking the parent.
    if (!(p.x > 0 && p.x < getContentSize().width && p.y > 15)) return false;
  }
  return parent ? parent->staticJudgeNode(node) : false;
}

void S_small_lamp::onExitTransitionStart() {
  S_homeLamp::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["openTag"] = Value(_openTag);
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_desk_lamp", S_desk_lamp);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_lamp", S_lamp);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_small_lamp", S_small_lamp);

}  // namespace town::zvhome
