/*
 * Runs the storage room, its door and its two-hook shelf. The room stores a handle to itself in
 * the main layer, and storageRoom() reads it back for the door's room(). The door's state reaches
 * the contents through doorChanged, which sets their touchability. The shelf refuses plain drops;
 * a prop gets onto it through placeNodeToShelf, which picks a free hook, moves the prop there,
 * shakes the shelf and then saves the prop.
 */
#include "app/luxurymall/node/StorageRoom.h"

#include <cmath>

#include "app/luxurymall/layer/MainLayer.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

S_storage_room* storageRoom() {
  MainLayer* l = mallLayer();
  // Gives null when there is no layer, when the handle is empty or of another type, and when the
  // room is already gone, so callers have to check the result.
  auto* r = l ? dynamic_cast<S_storage_room*>(l->_storageroom.get()) : nullptr;
  return r && !isNodeGone(r) ? r : nullptr;
}

// ---------------- Room ----------------

void S_storage_room::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_storage_room";
  _imgName.clear();
  _contentSize = Size(320, 370);
  _canPlaceRole = true;
}

void S_storage_room::loadOther() {
  setContentSize(Size(320, 370));
  if (MainLayer* l = mallLayer()) l->_storageroom = handleOf<LifeNode>(this);
}

S_storage_door* S_storage_room::door() const { return dynamic_cast<S_storage_door*>(roomDoor()); }

void S_storage_room::setContentsTouchable(bool on) {
  for (auto& c : getChildren()) {
    LifeNode* l = asLife(c.get());
    if (!l) continue;
    // Goes two levels deep at most: direct children, then the children of those typed
    // "StaticNode". Something held by a prop keeps its own flag.
    l->_ignoreTouch = !on;
    // What hangs on the shelf's hooks is behind the door too.
    if (l->_myType == "StaticNode")
      for (auto& g : l->getChildren())
        if (LifeNode* hung = asLife(g.get())) hung->_ignoreTouch = !on;
  }
}

bool S_storage_room::staticJudgeNode(LifeNode* node) {
  if (!isProp(node) && !isRole(node)) return false;
  DropBox b = dropBox(node, this, true);
  if (!(b.p.x > 0 && b.p.x < 320 && b.p.y > 0)) return false;
  // The accepted area is wider than the resting area: a prop 60 wide dropped at x 20 is moved to x
  // 110, and its y is brought into 40 to 100.
  clampPoint(b.p, 80 + b.w / 2, 320 - b.w / 2 - 30, 40.0f, 100.0f);
  putInto(node, this, b.p);
  return true;
}

// ---------------- Door ----------------

void S_storage_door::ctor(const Value& params) {
  RoomDoor::ctor(params);
  _categoryName = "s_storage_door";
}

const RoomDoor::Look& S_storage_door::look() const {
  // Built on the first call and kept, so the returned reference stays valid.
  static const Look l{"luxurymall/2/static/storage_door/", closedPos(), openPos()};
  return l;
}

DoorRoom* S_storage_door::room() const { return storageRoom(); }

// ---------------- Shelf ----------------

void S_storage_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_storage_shelf";
  _imgName = "luxurymall/2/static/storage_shelf/1.png";
}

void S_storage_shelf::loadOther() {
  // The hook pictures lie at z 2, which puts kitchenware (z 1) behind them and other hung props (z
  // 5200) in front.
  for (float x : kHooks) Sprite::create("luxurymall/2/static/storage_shelf/2.png")->p(x, 6)->to(this, 2);
}

void S_storage_shelf::initData() {
  // Repeats the 0.9 factor of placeNodeToShelf, so props already on the shelf at the start match
  // newly hung ones.
  for (auto& c : getChildren())
    if (LifeNode* l = asLife(c.get()); isProp(l)) l->setScale(0.9f * l->_size);
}

int S_storage_shelf::chooseHook(float x) {
  // Recounted from the children on each call, so nothing has to be cleared when a prop leaves.
  // Here 1 means taken, despite the field's name.
  _vacancys[0] = _vacancys[1] = 0;
  for (auto& c : getChildren()) {
    LifeNode* l = asLife(c.get());
    if (!l || l->_myType.empty() || isNodeGone(l)) continue;
    // The tolerance of 8 covers the sideways shift of a hung prop: one on hook 0 rests at x 36, 3
    // away from 33.
    for (int i = 0; i < 2; ++i)
      if (!_vacancys[i] && std::fabs(kHooks[i] - l->getPositionX()) < 8) {
        _vacancys[i] = 1;
        break;
      }
  }
  int best = -1;
  // The nearest free hook wins: x 50 is 17 from hook 0 and 23 from hook 1, so it takes hook 0. At
  // x 53 both are 20 away and the strict comparison keeps hook 0.
  for (int i = 0; i < 2; ++i)
    if (!_vacancys[i] && (best < 0 || std::fabs(kHooks[i] - x) < std::fabs(kHooks[best] - x))) best = i;
  return best;
}

bool S_storage_shelf::placeNodeToShelf(LifeNode* node) {
  if (!node) return false;
  DropBox b = dropBox(node, this, false);
  if (!(b.p.x > 0 && b.p.x < getContentSize().width)) return false;
  int hook = chooseHook(b.p.x);
  if (hook < 0) return false;
  float hx = kHooks[hook];
  bool kitchen = node->_categoryName == "d_kitchenware";
  int z = kitchen ? 1 : 5200;
  node->setLocalZOrder(1500);
  PlaceParams how;
  how.pos = Point(hx, 6);
  how.z = z;
  how.size = 0.9f * node->_size;
  // No hop of the toolkit's: the shelf's own motion below starts from the hook at once, and two
  // moves at the same time would add up.
  how.high = 0;
  node->placeNode(this, how);
  Handle<S_storage_shelf> self = handleOf(this);
  Handle<LifeNode> nh = handleOf(node);
  // Both moves end 10 above the resting height, and the later moveBy drops the prop onto the hook.
  // Kitchenware is turned upside down and rests at y 6, other props at y 4 and 3 to the right.
  ActionPtr move = kitchen ? act::spawn({act::rotateTo(0.2, 180), act::moveTo(0.2, Point(hx, 16))})
                           : act::moveTo(0.2, Point(hx + 3, 14));
  node->runAction(act::sequence({move, act::fn([self, nh, z] {
                                   if (LifeNode* n = nh.get()) n->setLocalZOrder(z);
                                   if (S_storage_shelf* s = self.get()) s->shakeShelf();
                                 }),
                                 act::moveBy(0.05, Point(0, -10)), act::fn([nh] {
                                   // Saved where it comes to rest on the hook.
                                   if (LifeNode* n = nh.get(); n && !isNodeGone(n)) LifeTool.saveData(n);
                                 })}));
  return true;
}

void S_storage_shelf::shakeShelf() {
  // A second shake during the first would mix two sets of relative moves. The four steps add up to
  // zero (-4 + 6 - 4 + 2), so the shelf ends where it began.
  if (_isShaking) return;
  _isShaking = true;
  Handle<S_storage_shelf> self = handleOf(this);
  runAction(act::sequence({act::moveBy(0.15, Point(0, -4)), act::moveBy(0.1, Point(0, 6)), act::moveBy(0.08, Point(0, -4)),
                           act::moveBy(0.05, Point(0, 2)), act::fn([self] {
                             if (S_storage_shelf* s = self.get()) s->_isShaking = false;
                           })}));
  int i = 0;
  for (auto& c : getChildren()) {
    LifeNode* l = asLife(c.get());
    // Counts skipped children as well, so the delay follows the place in the child list: the third
    // child starts after 0.15 s even if the first two do not swing.
    ++i;
    if (!l || l->_myType.empty() || l->getPositionY() >= 48) continue;
    Handle<LifeNode> h = handleOf(l);
    auto* hanging = dynamic_cast<GenericProp*>(l);
    float angle = hanging && hanging->_shelfAngle ? *hanging->_shelfAngle : 0.f;
    l->runAction(act::sequence({act::delay(0.05 * i), act::fn([h, angle] {
                                  LifeNode* n = h.get();
                                  if (!n) return;
                                  SwingParams p;
                                  p.amplitude = 0.7f;
                                  p.targetAngle = angle;
                                  actionFn.swingAction2(n, p);
                                })}));
  }
}

#define MALL_CLASS(T) TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node." #T, T)
MALL_CLASS(S_storage_room);
MALL_CLASS(S_storage_door);
MALL_CLASS(S_storage_shelf);
#undef MALL_CLASS

}  // namespace town::luxurymall
