/*
 * Takes a coin into a slot, either one dropped on the machine or a sprite the machine makes, and
 * lets in one at a time. Both ways set `_isSlotting` and meet in runCoin, which moves the coin
 * down through a clipping window while a second sequence, on the machine, times the sounds and
 * calls coinIn. coinIn empties the window and clears `_isSlotting` before it calls slotEndEvent,
 * so an override of that event can already start the next coin.
 */
#include "host/s_nodes/s_slot_machine.h"

#include "engine/action.h"
#include "engine/clip.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"

namespace town {

void S_slot_machine::ctor(const Value& params) {
  StaticNode::ctor(params);
  if (params.get("slotPos").isPoint()) {
    _slotPos = params.get("slotPos").asPoint();
    _hasSlotPos = true;
  }
  _slotType = params.get("slotType").asInt(_slotType);
  if (params.get("slotPath").isString()) _slotPath = params.get("slotPath").asString();
}

Point S_slot_machine::slotEntry() const {
  // The flag keeps an entry's slot position valid even when it equals the default point; a
  // `_slotPos` assigned directly counts as soon as it differs from that.
  if (_hasSlotPos || _slotPos != Point()) return _slotPos;
  return Point(getContentSize().width / 2, getContentSize().height / 2);
}

void S_slot_machine::loadOther() { createSlotClippingNode(); }

void S_slot_machine::createSlotClippingNode() {
  // The window above the slot: a coin shows while it is above the slot and vanishes into it.
  Point at = slotEntry();
  float w = _slotType == 1 ? 60 : 40;
  // The window's lower edge is the slot itself, so a coin is cut off as it sinks below `at.y`. For
  // type 1 with the slot at x 100 it spans x 70 to 130.
  auto clip = ClipRectNode::create(Rect(at.x - w / 2, at.y, w, 80));
  addChild(clip, 2000);
  _clip = Handle<Node>(clip);
}

bool S_slot_machine::isCoin(const LifeNode* node) const {
  return node && node->_myType == "DynamicNode" && node->_categoryName == "d_coin";
}

bool S_slot_machine::staticJudgeNode(LifeNode* node) {
  if (!isCoin(node)) return false;
  // A coin refused because another is still on its way goes to the floor; the drop counts as taken
  // in both cases.
  if (!slot(node)) placeFloorFor(node, 0, false);
  return true;
}

bool S_slot_machine::slot(LifeNode* coin) {
  if (_isSlotting || !coin) return false;
  playSoundEff(1);
  doSlotAction(coin);
  return true;
}

void S_slot_machine::runCoin(const NodePtr& coin, Point from) {
  Node* into = _clip ? _clip.get() : this;
  Point at = slotEntry();
  coin->setPosition(from);
  if (coin->getParent() != into) {
    if (coin->getParent())
      coin->changeParent(into, 1, false);
    else
      into->addChild(coin, 1);
  }
  // Set again after the change of parent, so the path starts at `from` whatever that change did to
  // the position.
  coin->setPosition(from);
  // The two moves last 0.3 s and 0.2 s, the same as the delays of the machine's sequence below;
  // change them together, or the sounds and coinIn drift from the picture.
  coin->runAction(
      act::sequence({act::moveTo(0.3, at + Point(0, 10)), act::moveTo(0.2, at - Point(0, 40))}));
  Handle<S_slot_machine> h = snode::handleOf(this);
  // The end is timed on the machine, so a coin that vanishes on the way still ends once.
  runAction(act::sequence({act::delay(0.3), act::fn([h] {
                             if (auto* m = h.get()) m->playSoundEff(2);
                           }),
                           act::delay(0.2), act::fn([h] {
                             if (auto* m = h.get()) m->coinIn();
                           })}));
}

void S_slot_machine::coinIn() {
  if (Node* clip = _clip.get()) {
    // Walks over a copy of the child list, because removing a child changes the list itself.
    for (auto& c : std::vector<NodePtr>(clip->getChildren())) {
      if (auto* coin = asLife(c.get()))
        coin->removeFromPlay();
      else
        c->removeFromParent();
    }
  }
  _isSlotting = false;
  playSoundEff(3);
  slotEndEvent();
}

void S_slot_machine::doSlotAction(LifeNode* coin) {
  if (!coin) return;
  _isSlotting = true;
  coin->_ignoreTouch = true;
  coin->_ignoreDetect = true;
  coin->stopAllActions();
  Node* into = _clip ? _clip.get() : this;
  // Measured while the coin still hangs under its old parent; runCoin moves it into the window
  // afterwards.
  Point from = into->convertToNodeSpace(coin->worldpoint());
  runCoin(coin->self(), from);
}

void S_slot_machine::autoDroppedCoin(bool flag) {
  if (_isSlotting) return;
  _isSlotting = true;
  _autoCoinFlag = flag;
  auto coin = Sprite::create(_coinPath);
  coin->setAnchorPoint(Point(0.5f, 0));
  runCoin(coin, slotEntry() + Point(0, 60));
}

}  // namespace town
