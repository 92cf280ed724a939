/*
 * Slides a drawer between two resting places and takes small props while it is open. A tap goes
 * through changeDrawerStatus, which sets the new status and starts closeDrawer or openDrawer;
 * their end callbacks release the lock that blocks further taps. The cover belongs to the parent
 * and is reached through DrawerCoverOwner, so a drawer under another kind of parent simply has
 * none. Status, cover depth and the touchability of the contents have to change together.
 */
#include "app/zvhome/node/S_drawer.h"

#include <string>

#include "app/zvhome/node/UpperKit.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"

namespace town::zvhome {

namespace {
// Cover z while the drawer is shut: the wardrobe's mask, or a bed slot's front.
int coverFrontZ(int tag) { return tag == 1 ? 99 : 999; }
}  // namespace

// The points are closed at start, closed after a tap, and open. The desk slots rest 2 right and 2
// down after a tap compared with their start, while the wardrobe's two closed places are equal. An
// unknown index gets the wardrobe's slot.
S_drawer::Slot S_drawer::slotOf(int index) {
  switch (index) {
    case 2:
      return {{121.9f, 10.7f}, {123.9f, 8.7f}, {132.2f, -4.2f}};
    case 3:
      return {{612.7f, 10.5f}, {614.7f, 8.5f}, {623.9f, -3.8f}};
    default:
      return {{124.6f, 21.1f}, {124.6f, 21.1f}, {137.3f, 7.7f}};
  }
}

void S_drawer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_drawer";
  _index = params.get("index").asInt(1);
  _status = params.get("status").isNumber() ? params.get("status").asInt() : kOpen;
  // Any number other than kClosed counts as open, so a status of 0 or 7 becomes 2.
  if (_status != kClosed) _status = kOpen;
  _imgName = "zvhome/2/static/drawer/" + std::to_string(_tag) + "_1.png";
}

void S_drawer::loadOther() {
  Point at = _tag == 1 ? Point(84.7f, 30.3f) : Point(51.0f, 23.6f);
  _front = kit::addPic(this, "zvhome/2/static/drawer/" + std::to_string(_tag) + "_2.png", at, 999);
}

Node* S_drawer::cover() const {
  auto* owner = dynamic_cast<DrawerCoverOwner*>(getParent());
  return owner ? owner->drawerCover(_tag, _index) : nullptr;
}

void S_drawer::setCoverFront(bool front) {
  if (Node* c = cover()) c->setLocalZOrder(front ? coverFrontZ(_tag) : 1);
}

void S_drawer::initData() {
  Slot s = slotOf(_index);
  setPosition(_status == kClosed ? s.closedAtStart : s.open);
  setCoverFront(_status == kClosed);
  // Walks a copy of the list, so the loop stays valid if a helper changes the children.
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (!l || !kit::isProp(l)) continue;
    kit::showScaled(l, 0.8f);
    kit::setNoDropTarget(l, true);
  }
  if (_status == kClosed) openTouch(false);
  updateNodeData();
}

void S_drawer::openTouch(bool flag) {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    // Nodes without a type, such as plain pictures, are left alone.
    if (l && !l->_myType.empty()) l->_ignoreTouch = !flag;
  }
}

void S_drawer::onTouchBegan2(float x, float y, const Touches& t) {
  (void)x, (void)y, (void)t;
  changeDrawerStatus();
}

void S_drawer::changeDrawerStatus() {
  // Taps during the 0.4 s slide are ignored. The flag is cleared in the slide's end callback, so
  // stopping the slide from elsewhere would leave the drawer deaf to taps.
  if (_movetag) return;
  _movetag = true;
  if (_status == kOpen) {
    // Set before the slide begins, so placeDrawer refuses props from the first moment of closing.
    _status = kClosed;
    closeDrawer();
  } else {
    _status = kOpen;
    openDrawer();
  }
}

void S_drawer::closeDrawer() {
  openTouch(false);
  // The cover comes forward before closing starts but goes back only once opening has ended, so it
  // hides the drawer during both slides.
  setCoverFront(true);
  soundEffect.playEffect("sfx26113011");
  Handle<S_drawer> h(selfAs<S_drawer>());
  stopAllActions();
  runAction(act::sequence(
      {act::ease(act::moveTo(0.4, slotOf(_index).closedAfterTap), "backout"), act::fn([h] {
         S_drawer* d = h.get();
         if (!d || isNodeGone(d)) return;
         d->_movetag = false;
         d->updateNodeData();
       })}));
}

void S_drawer::openDrawer() {
  soundEffect.playEffect("sfx26113010");
  openTouch(true);
  Handle<S_drawer> h(selfAs<S_drawer>());
  stopAllActions();
  runAction(
      act::sequence({act::ease(act::moveTo(0.4, slotOf(_index).open), "backout"), act::fn([h] {
                       S_drawer* d = h.get();
                       if (!d || isNodeGone(d)) return;
                       d->_movetag = false;
                       d->openTouch(true);
                       d->setCoverFront(false);
                       d->updateNodeData();
                       for (auto& c : d->getChildren())
                         if (auto* l = asLife(c.get())) l->updateNodeData();
                     })}));
}

bool S_drawer::staticJudgeNode(LifeNode* node) { return placeDrawer(node); }

bool S_drawer::placeDrawer(LifeNode* node) {
  if (!node || _status == kClosed) return false;
  const std::string& cat = node->_categoryName;
  if (cat == "d_plant_pot" || cat == "d_plant_pot2" || cat == "d_plant_pot3") return false;
  kit::Drop d = kit::cascadeDrop(node, this);
  float cw = getContentSize().width;
  if (!(d.p.x > 0 && d.p.x < cw)) return false;
  // Sizes are compared as shown inside, at 0.8: a prop 60 high counts as 48 and fits, one 65 high
  // counts as 52 and doesn't. The magnifier skips this test but must still land within the
  // drawer's width.
  bool fits = cat == "d_magnifier" || (0.8f * d.h < 50 && 0.8f * d.w < cw);
  if (!fits) return false;
  PlaceParams pp;
  pp.high = 5;
  kit::placeBottom(node, this, Point(cw / 2 + 5, 15), pp, 0.8f * node->_size);
  if (!isNodeGone(node)) kit::setNoDropTarget(node, true);
  return true;
}

void S_drawer::nodeTouchBegan(LifeNode* node) {
  // Undoes the mark set by initData and placeDrawer, so a prop taken out can be a drop target
  // again.
  if (node) kit::setNoDropTarget(node, false);
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_drawer", S_drawer);

}  // namespace town::zvhome
