/*
 * Slides a drawer between shut and open and puts dropped props inside it. loadOther adds cover,
 * front and mask as siblings in the parent, while the body and the stored items are children of
 * the drawer node and move with it. Drops and taps arrive through the mask, which calls
 * staticJudgeNode or drawerEvent. An accepted prop goes through jumpInside, which hands it from
 * the parent to the drawer and then to placeInsideAt. _isOpen changes as a slide starts, and
 * _isMove blocks further toggles until the drawer's own slide ends.
 */
#include "app/zvhome/node/S_baseDrawer.h"

#include "app/zvhome/node/DropPoint.h"
#include "host/life_tool.h"
#include "app/zvhome/node/S_normal.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::zvhome {

S_baseDrawer::Spec S_baseDrawer::spec() const {
  return {"s_baseDrawer", true,          40,           10, 166, 10, 65, Size(115, 80), 1,
          Size(140, 100), "sfx26113010", "sfx26113011"};
}

void S_baseDrawer::ctor(const Value& params) {
  StaticNode::ctor(params);
  Spec s = spec();
  _categoryName = s.category;
  // An explicit false keeps the drawer shut even where the class opens by default; only a nil
  // value falls back to the spec.
  _isOpen = params.get("isOpen").isNil() ? s.openByDefault : params.get("isOpen").truthy();
  _openOffset = s.openOffset;
  _limitArea = {s.minX, s.maxX, s.minY, s.maxY};
  _limitRect = s.limitRect;
  _insideSize = params.get("insideSize").isNumber() ? float(params.get("insideSize").asNumber())
                                                    : s.insideSize;
  _ignoreDetect = true;
  _contentSize = s.contentSize;
  // Open positions are worked out from this point, so it must be taken before initData moves the
  // node.
  _shutPosition = _position;
}

void S_baseDrawer::placeFront(Sprite* front) {
  front->setAnchorPoint(Point(0.5f, 0));
  front->setPosition(_shutPosition);
}

void S_baseDrawer::loadOther() {
  Node* parent = getParent();
  int z = getLocalZOrder();
  if (parent) _cover = Handle<Sprite>(addPicture(parent, coverPicture(), coverPoint(), z + 1));
  setContentSize(spec().contentSize);
  addPicture(this, bodyPicture(), bodyPoint(), 0);
  if (parent) {
    auto front = Sprite::create(frontPicture());
    placeFront(front.get());
    parent->addChild(front, z + 2);
    _door = Handle<Sprite>(front);
    // Read back after placeFront, because a subclass may place the front elsewhere than at
    // _shutPosition.
    _frontShut = front->getPosition();
  }
  addFrontLight();
  loadMask();
  addFrontBubbles();
}

void S_baseDrawer::loadMask() {
  Node* parent = getParent();
  if (!parent) return;
  Value params = Value::object({{"position", Value(_shutPosition)},
                                {"contentSize", Value(getContentSize())},
                                {"name", Value("mask")}});
  auto mask = S_normal::create(params, parent, getLocalZOrder() + 1);
  mask->setAnchorPoint(getAnchorPoint());
  mask->updateNodeData();
  // The callbacks live on the mask, so they hold a handle and check that the drawer still exists.
  Handle<S_baseDrawer> self = snode::handleOf(this);
  mask->onDrop = [self](LifeNode* node) {
    S_baseDrawer* d = self.get();
    if (!d || isNodeGone(node)) return false;
    if (d->_isOpen) return d->staticJudgeNode(node);
    // Shut, it falls to the floor: never onto what lies inside, behind the shut front.
    node->placeFloor(LifeTool.getFloorPoint(node));
    return true;
  };
  mask->onTap = [self](float x, float y, const Touches&) {
    S_baseDrawer* d = self.get();
    if (!d) return;
    // With a front present, a tap toggles the drawer only if isTouchAlpha is false for it.
    if (!d->_door || !TH.isTouchAlpha(d->_door.get(), x, y)) d->drawerEvent();
  };
  _mask = Handle<S_normal>(mask);
}

void S_baseDrawer::initData() {
  S_normal* mask = _mask.get();
  if (_isOpen) {
    if (Sprite* front = _door.get()) front->setPositionY(_frontShut.y - _openOffset);
    // The open place is set without a slide: shut at y 200 with offset 40 gives 160. The mask
    // copies this y next, so the drawer has to move first.
    setPositionY(_shutPosition.y - _openOffset);
    if (mask) {
      mask->setPositionY(getPositionY());
      mask->_ignoreTouch = true;
    }
  } else if (mask) {
    mask->_ignoreTouch = false;
  }
  if (mask) mask->updateNodeData();
  updateNodeData();
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (!l || l->_myType.empty()) continue;
    // Children with an empty _myType, such as plain pictures, are skipped above; saved items get
    // their depth from where they lie.
    l->setLocalZOrder(getZorder(l, l->getPosition()));
    if (isProp(l)) l->setScale(relativeScale(this, _insideSize * l->_size));
  }
}

void S_baseDrawer::onTouchBegan2(float, float, const Touches&) {
  if (_isOpen) drawerEvent();
}

void S_baseDrawer::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // Written to the same isOpen param that ctor reads, so the state survives leaving the place.
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = Value(_isOpen);
}

void S_baseDrawer::openEff() { soundEffect.playEffect(spec().openSound); }
void S_baseDrawer::closeEff() { soundEffect.playEffect(spec().closeSound); }

void S_baseDrawer::drawerEvent() {
  if (_isMove) return;
  if (_isOpen)
    closeDrawer();
  else
    openDrawer();
}

void S_baseDrawer::slide(Node* n, float dy, std::function<void()> done) {
  if (!n) return;
  std::vector<ActionPtr> steps{act::ease(act::moveBy(0.4, Point(0, dy)), "backout")};
  if (done) steps.push_back(act::fn(std::move(done)));
  // Slides are relative moves, so one cut off halfway would leave the node off its end position;
  // the _isMove check in drawerEvent prevents that for taps.
  n->stopActionByTag(kSlideTag);
  n->runAction(act::sequence(steps), kSlideTag);
}

void S_baseDrawer::openDrawer() {
  openEff();
  _isMove = true;
  // Set before the slide, so a prop dropped while the drawer is still moving is already judged as
  // going inside.
  _isOpen = true;
  openStartEvent();
  Handle<S_baseDrawer> self = snode::handleOf(this);
  slide(_door.get(), -_openOffset);
  slide(this, -_openOffset, [self] {
    if (S_baseDrawer* d = self.get()) {
      d->_isMove = false;
      d->updateNodeData();
      d->openOverEvent();
    }
  });
  slide(_mask.get(), -_openOffset, [self] {
    S_baseDrawer* d = self.get();
    if (d && d->_mask) {
      // Once the mask stops taking touches, taps can reach the drawer node, whose onTouchBegan2
      // closes it.
      d->_mask->_ignoreTouch = true;
      d->_mask->updateNodeData();
    }
  });
}

void S_baseDrawer::closeDrawer() {
  closeEff();
  _isMove = true;
  _isOpen = false;
  // The mask takes touches again at once; taps during the slide end at the _isMove check.
  if (S_normal* mask = _mask.get()) mask->_ignoreTouch = false;
  closeStartEvent();
  Handle<S_baseDrawer> self = snode::handleOf(this);
  slide(_door.get(), _openOffset);
  slide(this, _openOffset, [self] {
    if (S_baseDrawer* d = self.get()) {
      d->_isMove = false;
      d->updateNodeData();
      d->closeOverEvent();
    }
  });
  slide(_mask.get(), _openOffset, [self] {
    if (S_baseDrawer* d = self.get(); d && d->_mask) d->_mask->updateNodeData();
  });
}

bool S_baseDrawer::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  LifeNode* holder = holderNode();
  // These two categories go to the floor whether the drawer is open or not, and true reports the
  // drop as handled.
  if (node->_categoryName == "d_plant_pot3" || node->_categoryName == "d_umbrella") {
    if (holder)
      holder->placeFloorFor(node);
    else
      node->placeFloor();
    return true;
  }
  float before = node->getScaleX();
  // The box is measured at the inside scale, so the old scale is kept above for a refusal.
  scaleOnStrip(node, _insideSize);
  DropBox b = dropBox(node, this);
  bool takes = isProp(node) && _isOpen && below(_insideSize * b.w, _limitRect.width) &&
               below(_insideSize * b.h, _limitRect.height);
  if (!takes) {
    // Refused: shown again as it was dragged, and judged by the furniture that holds the drawer.
    node->setScale(before);
    return holder ? holder->staticJudgeNode(node) : false;
  }
  Point start = b.p;
  Point p = b.p;
  // Half the width is kept free on both sides: with limits 10 to 166, a box 40 wide has its centre
  // held between 30 and 146. start keeps the unclamped drop point, where the jump begins.
  Tool.limitNodePos(p, _limitArea.minX + b.w / 2, _limitArea.maxX - b.w / 2, minYFor(node),
                    _limitArea.maxY);
  if (node->_categoryName == "d_kitchenware") {
    // Start and end shift alike, so the jump keeps its length. A box 40 wide with anchor y 0
    // shifts 20 to the left; with anchor y 0.5 there is no sideways shift.
    Point shift(-b.w * (0.5f - node->getAnchorPoint().y), b.h / 2);
    start += shift;
    p += shift;
  }
  jumpInside(node, start, p, this);
  return true;
}

int S_baseDrawer::getZorder(LifeNode* node, Point pos) const {
  if (!node) return 0;
  float bottom = node->getBoundingBoxWorld().getMinY();
  // The world height cancels out, leaving the anchor's height above the item's bottom edge. With
  // pos.y 30 and the anchor 20 above the bottom, the result is 990; a lower bottom gives a higher
  // number.
  return int(1000 - pos.y - bottom + node->worldpoint().y);
}

void S_baseDrawer::jumpInside(LifeNode* node, Point startPos, Point endPos, Node* finishParent) {
  Node* parent = getParent();
  if (isNodeGone(node) || !parent || !finishParent) return;
  float inside = _insideSize * node->_size;
  Point off = bottomOffset(node, this, inside);
  startPos += off;
  endPos += off;
  Point startWorld = convertToWorldSpace(startPos);
  Point endWorld = convertToWorldSpace(endPos);
  // World points are taken before this change of parent. At z + 10 the item flies in front of the
  // drawer's front, which sits at z + 2.
  node->reparent(parent->self(), getLocalZOrder() + 10);
  node->setPosition(parent->convertToNodeSpace(startWorld));
  node->setScale(relativeScale(parent, node->_size));
  node->_ignoreTouch = true;
  LifeTool.clearNodeData(node);

  Sprite* front = _door.get();
  float lift = 0;
  if (front) {
    // How far the end point must rise for the item's bottom to clear the front's top edge: front
    // height 100, end at 30 within it, item height 40 with anchor 0.5 gives 90. A negative result
    // becomes 0 and the item does not fall.
    lift = front->getContentSize().height - front->convertToNodeSpace(endWorld).y +
           node->getContentSize().height * node->getAnchorPoint().y;
  }
  if (lift < 0) lift = 0;
  double dropTime = lift > 0 ? 0.2 : 0;
  Point endInParent = parent->convertToNodeSpace(endWorld) + Point(0, lift);
  float insideInParent = relativeScale(parent, inside);

  Handle<S_baseDrawer> self = snode::handleOf(this);
  Handle<LifeNode> item = snode::handleOf(node);
  Handle<Node> target(finishParent->self());
  auto land = [self, item, target, endPos] {
    S_baseDrawer* d = self.get();
    LifeNode* n = item.get();
    Node* into = target.get();
    if (!d || isNodeGone(n) || !into) return;
    // Touches were off during the flight, so the item could not be picked up halfway; they return
    // just before the final placement.
    n->_ignoreTouch = false;
    InsidePlace how;
    how.factor = d->_insideSize;
    how.high = 5;
    how.z = n->getLocalZOrder();
    // Kitchenware is put down by the item base's placement, past its own.
    how.own = n->_categoryName != "d_kitchenware";
    Point at = endPos;
    if (n->_categoryName == "d_clean_tool") at.y += 15;
    placeInsideAt(n, into, at, how);
  };
  auto drop = [self, item, endPos, lift, dropTime, inside, land] {
    S_baseDrawer* d = self.get();
    LifeNode* n = item.get();
    if (!d || isNodeGone(n)) return;
    int z = d->getZorder(n, endPos);
    // As a child of the drawer the item is now drawn behind the front, so the fall by lift looks
    // like dropping in.
    n->reparent(d->self(), z);
    n->setPosition(endPos + Point(0, lift));
    n->setScale(relativeScale(d, inside));
    n->runAction(act::sequence({act::moveBy(dropTime, Point(0, -lift)), act::fn(land)}));
  };
  // Jump and scaling both last 0.2 seconds, so the item has its inside size when drop changes its
  // parent.
  node->runAction(act::sequence({act::spawn({act::jumpTo(0.2, endInParent, 5, 1),
                                             act::scaleTo(0.2, insideInParent, insideInParent)}),
                                 act::fn(drop)}));
}

TOWN_PACKAGE_CLASS("zvhome", S_baseDrawer::kModule, S_baseDrawer);

}  // namespace town::zvhome
