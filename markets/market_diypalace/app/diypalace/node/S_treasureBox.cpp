/*
 * Builds a treasure box from stacked pictures, opens and closes it, and takes small things dropped
 * into it while open. The depths make it look hollow: contents sit at 3, behind the front at 1000,
 * and the lid moves from 1100 to behind the box when it opens. `_openTag` holds the state that
 * `touchEvent` flips and saves and that the drop test reads, while opening and closing also switch
 * whether the contents can be touched.
 */
#include "app/diypalace/node/S_treasureBox.h"

#include "engine/clip.h"
#include "host/life_tool.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::diypalace {

void S_treasureBox::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_treasureBox";
  if (_imgName.empty()) _imgName = "common/treasurebox/1.png";
  _ignoreTouch = true;
  _ignoreDetect = true;
}

void S_treasureBox::loadOther() {
  StaticNode::loadOther();
  float w = getContentSize().width;
  auto front = Sprite::create("common/treasurebox/2.png");
  front->setAnchorPoint({0.5f, 0});
  front->setPosition(w / 2, 0);
  front->to(this, 1000);
  auto lid = Sprite::create("common/treasurebox/close.png");
  lid->setPosition(59.8f, 71.6f);
  lid->to(this, 1100);
  _lid = lid;
  auto lock = Sprite::create("common/treasurebox/3.png");
  lock->setAnchorPoint({0, 0});
  lock->setPosition(16.6f, 26.3f);
  lock->to(this, 1100);
  loadLockClip();
}

// A second copy of the lock lies exactly over the first, and only x 30 to 60, y 25 to 55 of it
// shows. The two positions must stay equal or the lock will look split.
void S_treasureBox::loadLockClip() {
  // The part of the lock inside this square is drawn over the lid and the front.
  auto clip = ClipRectNode::create(Rect(30, 25, 30, 30));
  clip->to(this, 1300);
  auto lock = Sprite::create("common/treasurebox/3.png");
  lock->setAnchorPoint({0, 0});
  lock->setPosition(16.6f, 26.3f);
  lock->to(clip.get(), 1200);
}

void S_treasureBox::touchEvent() {
  // A lock value of 2 keeps the box as it is; an unset one does not block it.
  if (_isLock && *_isLock == 2) return;
  // 1 is open and 2 is closed. An unset tag counts as closed, so the first call opens the box.
  _openTag = _openTag == 1 ? 2 : 1;
  if (_openTag == 1) openDoor();
  else closeDoor();
  LifeTool.saveNodeInfo(this, "openTag", Value(*_openTag));
}

void S_treasureBox::openDoor() {
  if (Sprite* lid = _lid.get()) {
    lid->display("common/treasurebox/open.png");
    // A negative depth draws the lid behind the box's own picture, and so behind the contents.
    lid->setLocalZOrder(-1);
  }
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty()) {
      // Only children with a type are switched, which passes over the box's own picture parts.
      // `closeDoor` must set the same three flags the other way.
      l->_ignoreTouch = false;
      l->_ignoreDetect = false;
      l->_noIgnore = false;
    }
}

void S_treasureBox::closeDoor() {
  if (Sprite* lid = _lid.get()) {
    lid->display("common/treasurebox/close.png");
    lid->setLocalZOrder(1100);
  }
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty()) {
      l->_ignoreTouch = true;
      l->_ignoreDetect = true;
      l->_noIgnore = true;
    }
}

bool S_treasureBox::DynamicJudgeNode(LifeNode* node) {
  // Tested first, because everything below reads the node.
  if (isNodeGone(node)) return false;
  Rect r = node->getBoundingBoxWorld();
  // The bottom centre of the thing decides, so it must be over the box's width, whatever its
  // height above it.
  Point p = convertToNodeSpace(Point(r.getMidX(), r.getMinY()));
  float width = getContentSize().width, w = r.size.width;
  if (_openTag == 1 && node->_myType == "DynamicNode" && p.x > 0 && p.x < width && w < 75 && r.size.height < 70) {
    bool key = node->_categoryName == "d_key";
    // Half the thing's width and a margin of 10 keep it between the sides: in a box 120 wide, a
    // thing 40 wide lands between x 30 and 90. Keys rest higher, at 25 to 30 instead of 10 to 15.
    Tool.limitNodePos(p, 10 + w / 2, width - 10 - w / 2, key ? 25.0f : 10.0f, key ? 30.0f : 15.0f);
    soundEffect.playEffect("sfx26106035");
    PlaceParams pp;
    // `p` is where the bottom centre belongs, so the offset turns it into a position for the
    // node's own anchor.
    pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
    pp.noSnd = true;
    pp.size = node->_size;
    pp.z = 3;
    node->placeNode(this, pp);
    return true;
  }
  // A thing that is not taken gets its normal scale back.
  node->setScale(node->_size);
  return false;
}

}  // namespace town::diypalace
