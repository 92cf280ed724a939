/*
 * Slides door leaves between a recorded closed position and a computed open one, and lets
 * characters pass while the door is open. createClippingNode comes first, then addDoorLeaf for
 * each leaf, because leaves go into the window and their travel depends on its width. openDoor and
 * closeDoor set _status, _isOpen and the saved entry at the start of the motion; _isDoorMove
 * blocks further calls until finishMove. restoreDoorStatus rebuilds the same state from _status
 * without motion.
 */
#include "host/s_nodes/s_base_door.h"

#include <cmath>

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town {

void S_baseDoor::ctor(const Value& params) {
  StaticNode::ctor(params);
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 2;
  if (_status != 1) _status = 2;
}

void S_baseDoor::initData() { restoreDoorStatus(); }

void S_baseDoor::onTouchBegan2(float, float, const Touches&) { doorEvent(); }

void S_baseDoor::doorEvent() {
  if (_isDoorMove) return;
  if (_status == 1)
    closeDoor();
  else
    openDoor();
}

void S_baseDoor::openEff() { soundEffect.playEffect("sfx26102001"); }
void S_baseDoor::closeEff() { soundEffect.playEffect("sfx26102002"); }

std::shared_ptr<ClipRectNode> S_baseDoor::createClippingNode(float width,
                                                             std::optional<float> height, int z) {
  float h = height.value_or(getContentSize().height);
  float w = getContentSize().width;
  // Centred on the width: a door 200 wide with a window of 120 gets a window from x = 40 to 160.
  auto clip = ClipRectNode::create(Rect((w - width) / 2, 0, width, h));
  addChild(clip, z);
  _clip = clip;
  _clipWidth = width;
  return clip;
}

void S_baseDoor::addDoorLeaf(const NodePtr& leaf, int z, Node* parent, int dir) {
  if (!leaf) return;
  Node* into =
      parent ? parent : (_clip ? static_cast<Node*>(_clip.get()) : static_cast<Node*>(this));
  // A leaf that already has a parent stays there. Its position at this moment is taken as the
  // closed one, so place the leaf before adding it.
  if (!leaf->getParent()) into->addChild(leaf, z);
  Leaf l;
  l.node = leaf;
  l._initPos = leaf->getPosition();
  l.dir = dir;
  _doors.push_back(l);
}

Point S_baseDoor::openPosition(const Leaf& leaf) const {
  Node* n = leaf.node.get();
  int dir = leaf.dir;
  // Without a fixed direction the anchor decides: a leaf anchored right of its middle goes left,
  // one anchored left of it goes right. A centred anchor falls back to the half of the door the
  // leaf stands in.
  if (dir == 0 && n) {
    float ax = n->getAnchorPoint().x;
    if (ax > 0.5f)
      dir = -1;
    else if (ax < 0.5f)
      dir = 1;
    else
      dir = leaf._initPos.x < getContentSize().width / 2 ? -1 : 1;
  }
  if (dir == 0) dir = -1;
  // Travel is measured in half windows: a _clipWidth of 120 and a _doorMoveSize of 1 move a leaf
  // by 60.
  float half = (_clipWidth > 0 ? _clipWidth : getContentSize().width) / 2;
  return leaf._initPos + Point(float(dir) * _doorMoveSize * half, 0);
}

void S_baseDoor::slideLeaves(bool open, bool animate) {
  for (auto& leaf : _doors) {
    Node* n = leaf.node.get();
    if (!n) continue;
    n->stopAllActions();
    Point target = open ? openPosition(leaf) : leaf._initPos;
    if (animate && _doorMoveTime > 0)
      n->runAction(act::ease(act::moveTo(_doorMoveTime, target), "sineout"));
    else
      n->setPosition(target);
  }
}

void S_baseDoor::saveStatus() {
  if (_saveStatus && _myInfo.isTable()) LifeTool.saveNodeInfo(this, "status", Value(_status));
}

void S_baseDoor::finishMove() { _isDoorMove = false; }

void S_baseDoor::openDoor(bool flag) {
  // Both fields are compared, so a door whose _status is 1 but whose leaves are not shown open can
  // still be opened.
  if (_isDoorMove || (_status == 1 && _isOpen)) return;
  _isDoorMove = true;
  _isOpen = true;
  _status = 1;
  saveStatus();
  if (!flag) openEff();
  slideLeaves(true, true);
  stopActionByTag(kDoorActionTag);
  // With nothing to animate the move ends at once; otherwise the delay matches the leaves' travel
  // time and then lifts the block.
  if (_doors.empty() || _doorMoveTime <= 0) {
    finishMove();
    return;
  }
  Handle<S_baseDoor> h = snode::handleOf(this);
  runAction(act::sequence({act::delay(_doorMoveTime), act::fn([h] {
                             if (auto* d = h.get()) d->finishMove();
                           })}),
            kDoorActionTag);
}

void S_baseDoor::closeDoor(bool flag) {
  if (_isDoorMove || (_status == 2 && !_isOpen)) return;
  _isDoorMove = true;
  _isOpen = false;
  _status = 2;
  saveStatus();
  if (!flag) closeEff();
  slideLeaves(false, true);
  stopActionByTag(kDoorActionTag);
  if (_doors.empty() || _doorMoveTime <= 0) {
    finishMove();
    return;
  }
  Handle<S_baseDoor> h = snode::handleOf(this);
  runAction(act::sequence({act::delay(_doorMoveTime), act::fn([h] {
                             if (auto* d = h.get()) d->finishMove();
                           })}),
            kDoorActionTag);
}

void S_baseDoor::restoreDoorStatus() {
  stopActionByTag(kDoorActionTag);
  // The action just stopped may have been the one that calls finishMove, so the block is lifted
  // here; otherwise doorEvent would go on ignoring taps.
  _isDoorMove = false;
  _isOpen = _status == 1;
  slideLeaves(_isOpen, false);
}

bool S_baseDoor::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  float scale = snode::stripScale();
  Rect mine = getBoundingBoxWorld();
  // Allows some slack below the door's bottom edge: 20 at scale 1, 13 at scale 1.5.
  float threshold = mine.getMinY() - std::floor(20 / scale);
  Rect box = node->getCascadeBoundingBoxWorld();
  if (node->_myType == "RoleNode" && node->_categoryName != "baby" && box.getMinY() > threshold) {
    roleLayDownCart(node);
    Point p = convertToNodeSpace(node->worldpoint());
    float w = getContentSize().width;
    // With the default ratios and a width of 200 the band is 60 to 140; _rightBorderRatio is its
    // lower limit.
    if (isPassOpen() && p.x >= _rightBorderRatio * w && p.x <= _leftBorderRatio * w) {
      // Touches stay off until nextStep, so an override of nextStep has to clear _noTouch as well.
      if (auto* layer = LifeTool.layer()) layer->_noTouch = true;
      Handle<S_baseDoor> h = snode::handleOf(this);
      Handle<LifeNode> role = snode::handleOf(node);
      // Runs without kDoorActionTag, so opening or closing the door meanwhile does not cancel it.
      // The character may vanish during the wait, in which case nextStep receives null.
      runAction(act::sequence({act::delay(0.5), act::fn([h, role] {
                                 if (auto* d = h.get())
                                   d->nextStep(isNodeGone(role) ? nullptr : role.get());
                               })}));
    }
    obstacleTwinkle();
  }
  if (!isNodeGone(node)) placeFloorFor(node, 0, false);
  return true;
}

void S_baseDoor::nextStep(LifeNode*) {
  // No leave step of its own: the place takes touches again and the character stays.
  if (auto* layer = LifeTool.layer()) layer->_noTouch = false;
}

}  // namespace town
