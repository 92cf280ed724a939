// The coin-machine base `app.common.s_nodes.S_slot_machine`: a coin goes into the slot at
// `_slotPos`; each coin's way in ends in exactly one slotEndEvent().
#pragma once

#include <string>

#include "host/node/life_node.h"

namespace town {

class S_slot_machine : public StaticNode {
 public:
  // `slotPos`, `slotType`, `slotPath` from the entry when given.
  void ctor(const Value& params) override;
  // The slot window (createSlotClippingNode).
  void loadOther() override;
  // A coin released over the machine goes to slot(coin); other nodes go on.
  bool staticJudgeNode(LifeNode* node) override;

  // Builds the slot window `_clip` at `_slotPos`.
  virtual void createSlotClippingNode();
  // A coin handed to the machine: false while a coin is on its way in.
  virtual bool slot(LifeNode* coin);
  // The coin's way into the slot, ending in slotEndEvent(); the coin leaves the place.
  virtual void doSlotAction(LifeNode* coin);
  // A coin of the machine's own drops into the slot, ending in slotEndEvent(). `flag` is kept
  // in `_autoCoinFlag` for the machine.
  virtual void autoDroppedCoin(bool flag = false);
  // The coin is in.
  virtual void slotEndEvent() {}
  // The sound of a coin stage: 1 start, 2 entering, 3 end.
  virtual void playSoundEff(int stage) { (void)stage; }
  virtual bool isCoin(const LifeNode* node) const;
  // Where a coin enters, in the machine's space.
  Point slotEntry() const;

  Point _slotPos;
  bool _hasSlotPos = false;
  int _slotType = 1;
  std::string _slotPath = "common/slot/slot.png";
  std::string _coinPath = "common/slot/coin.png";
  Handle<Node> _clip;
  bool _isSlotting = false;
  bool _autoCoinFlag = false;

 protected:
  void runCoin(const NodePtr& coin, Point from);
  void coinIn();
};

}  // namespace town
