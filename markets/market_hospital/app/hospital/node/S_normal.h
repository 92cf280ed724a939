// The hospital's plain node: an invisible or picture-only node with no behaviour of its own.
// Machines build it as a touch and drop mask in front of themselves; a layout uses it as a
// sheet of paper ("paper") on which small signs ("word") are drawn, or as such a sign.
#pragma once

#include <functional>
#include <memory>

#include "host/node/life_node.h"

namespace town::hospital {

class S_normal : public StaticNode {
 public:
  static constexpr const char* kModule = "app.hospital.node.S_normal";
  static constexpr int kMaxSigns = 2;

  // A node made in code: `position`, `anchor` and optionally `name`, `imgName`, `z`, `angle`
  // and `contentSize` from `params`, added to `parent` at `z`. The creator sizes it, calls
  // updateNodeData() and sets the flags and handlers it needs.
  static std::shared_ptr<S_normal> create(const Value& params, Node* parent, int z);

  void ctor(const Value& params) override;
  void loadDisplay() override;
  // A "word" node joins the floor's list of signs.
  void loadOther() override;
  // The parent's judgement when the parent is a life node; otherwise the node falls.
  bool staticJudgeNode(LifeNode* node) override;
  bool hasTapHandlers() const override { return onTap != nullptr; }
  // A creator may let touches at some points pass on to what lies behind the mask.
  bool canBeTouch(const Point& world) override { return !passTouch || !passTouch(world); }
  void onTouchBegan2(float x, float y, const Touches& t) override;

  // Draws a sign on a "paper" node at a world point; one per 0.4 s. The oldest of the floor's
  // signs goes when a third is drawn.
  void drawSign(Point world);

  // A creator's tap and drop handling; the drop handler replaces the parent rule.
  std::function<void(float x, float y, const Touches& t)> onTap;
  std::function<bool(LifeNode* node)> onDrop;
  std::function<bool(const Point& world)> passTouch;
  bool _isDraw = false;
};

// The floor's sign nodes, oldest first (`_signTbl` of the main layer).
std::vector<Handle<LifeNode>>& signTable();

}  // namespace town::hospital
