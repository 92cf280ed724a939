// The towel rail and the soap holder of the bathroom: each takes its own kind of prop and
// wobbles when it does.
#pragma once

#include "app/zvhome/node/WetRoomKit.h"
#include "host/node/life_node.h"
#include "host/s_nodes/shelf_holder.h"

namespace town::zvhome {

// The wobble of the rail and the holder, not restarted while it runs.
class ShelfWobble : public wet::StripTouch<StaticNode> {
 public:
  void ctor(const Value& params) override;
  // Tag 1 adds the front picture.
  void loadOther() override;
  void shakeShelf();
  bool _shakeing = false;
};

// Holds one towel of tag 2: 1 a towel hangs on it, 2 empty; saved at every change.
class S_rack : public ShelfWobble, public HangingHolder {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // The rail's world box, 20 lower at the bottom.
  Rect getInteractiveBox() override;
};

// Takes any number of soaps, all at one point.
class S_soap_box : public ShelfWobble {
 public:
  bool staticJudgeNode(LifeNode* node) override;
};

}  // namespace town::zvhome
