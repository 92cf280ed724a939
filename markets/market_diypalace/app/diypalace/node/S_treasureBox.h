// The palace's treasure chest: a closed chest that a layout entry can bring into a place. It
// cannot be tapped and is offered no drops; `touchEvent` opens it (then it takes props under
// 75 x 70 onto its floor) and shuts it (its props stay untouchable).
#pragma once

#include <optional>

#include "host/node/life_node.h"

namespace town::diypalace {

class S_treasureBox : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override {}
  void onExitTransitionStart() override {}
  void loadLockClip();
  // Unset or shut opens, open shuts; written as `openTag` (never read back).
  void touchEvent();
  void openDoor();
  void closeDoor();
  // True when the prop was taken into the open chest.
  bool DynamicJudgeNode(LifeNode* node);

  std::optional<int> _openTag;  // 1 open, 2 shut
  std::optional<int> _isLock;   // 2 would block the toggle
  Handle<Sprite> _lid;
};

}  // namespace town::diypalace
