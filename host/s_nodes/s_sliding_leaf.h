// A leaf (a door or a curtain) that slides between two points on a tap: `openPos` and
// `closePos` in its parent's space, `status` 1 open or 2 shut, saved at every change with the
// position reached. A leaf starts where its entry's `position` puts it (open unless that is
// its `closePos`; a fixed leaf starts shut); a saved `status` puts it at that end. Without end points it is a fixed
// leaf that its holder works (`setOpen`), sliding by `_slideBy` from its entry's position and
// back; its holder keeps the state.
#pragma once

#include <optional>
#include <string>

#include "host/node/life_node.h"

namespace town {

struct SlidingLeafValues {
  float moveTime = 0.5f;
  std::string openSound, closeSound;
  // Whether a tap on the leaf itself works it (a leaf in a frame waits for the frame).
  bool tapWorks = true;
};

class S_baseSlidingLeaf : public StaticNode {
 public:
  // Set in the subclass's constructor.
  SlidingLeafValues leafValues;

  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // The other end; nothing while it moves.
  void toggle();
  // Slides to the open or the shut end (no motion when `animate` is false).
  void setOpen(bool open, bool animate = true);
  bool hasEndPoints() const { return _hasEndPoints; }
  // A fixed leaf's open end: its entry's position moved by this (set by its holder).
  Point _slideBy;

  Point _openPos, _closePos;
  bool _isOpen = true;
  bool _isMove = false;

 private:
  bool _hasEndPoints = false;
};

}  // namespace town
