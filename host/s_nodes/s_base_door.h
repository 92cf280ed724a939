// The door base `app.common.s_nodes.S_baseDoor`: a static node whose leaves slide apart inside
// a clipping window on a tap, with the status numbers 1 open and 2 closed.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/clip.h"
#include "host/node/life_node.h"

namespace town {

class S_baseDoor : public StaticNode {
 public:
  // One sliding leaf and its closed position in the window.
  struct Leaf {
    Handle<Node> node;
    Point _initPos;
    int dir = 0;  // -1 slides left, +1 slides right; 0: from its anchor and place
  };

  // `_status` from the entry's `status`, closed (2) when absent.
  void ctor(const Value& params) override;
  // The saved status shown without motion.
  void initData() override;
  // A tap works the door.
  void onTouchBegan2(float x, float y, const Touches& t) override;

  // Ignored while the leaves move; an open door closes, a closed one opens.
  virtual void doorEvent();
  // Slides the leaves apart by `_doorMoveSize` of half the window (back for closing).
  // `flag` true: the caller plays its own sound (no openEff / closeEff).
  virtual void openDoor(bool flag = false);
  virtual void closeDoor(bool flag = false);
  // Sounds of opening and closing.
  virtual void openEff();
  virtual void closeEff();
  // Shows the status without motion (leaves open or closed, `_isOpen`).
  virtual void restoreDoorStatus();

  // A window `width` wide (height: the door's content height when absent) centred on the
  // door's bottom edge, added to the door at `z`. Leaves go into it with addDoorLeaf.
  virtual std::shared_ptr<ClipRectNode> createClippingNode(float width,
                                                           std::optional<float> height = {},
                                                           int z = 0);
  // Puts a leaf into the window (or into `parent`) and records its closed position.
  virtual void addDoorLeaf(const NodePtr& leaf, int z = 0, Node* parent = nullptr, int dir = 0);
  std::vector<Leaf>& doors() { return _doors; }

  // Pass-through rule: a character (not a baby) released above the door's bottom goes through
  // an open door within the band `_rightBorderRatio`..`_leftBorderRatio` of the width
  // (`nextStep` after 0.5 s); every node then falls in front of the door. Never refuses.
  bool staticJudgeNode(LifeNode* node) override;
  // What happens to a character that went through (default: touches come back, it stays).
  virtual void nextStep(LifeNode* role);
  // Called when a character is released near the door.
  virtual void obstacleTwinkle() {}
  // A character about to go through puts down what it pushes (characters answer it).
  virtual void roleLayDownCart(LifeNode* role) { (void)role; }
  // True when the door counts as open for the pass-through rule.
  virtual bool isPassOpen() const { return _isOpen; }

  // ---- Fields ----
  bool _isDoorMove = false;
  bool _isOpen = false;
  std::vector<Leaf> _doors;
  float _doorMoveSize = 1;
  float _doorMoveTime = 0.5f;
  float _rightBorderRatio = 0.3f;
  float _leftBorderRatio = 0.7f;
  Handle<ClipRectNode> _clip;
  float _clipWidth = 0;
  // Whether the base writes `status` into the entry at every change.
  bool _saveStatus = true;

 protected:
  static constexpr int kDoorActionTag = 0x5d00;
  void slideLeaves(bool open, bool animate);
  void finishMove();
  Point openPosition(const Leaf& leaf) const;
  void saveStatus();
};

}  // namespace town
