// The ground floor's bed curtain and its four desks: the plain desk, the guide desk with its
// telephone stand, the dispensary desk with its computer (characters go to the counter cabinet
// behind it) and the instrument desk (what is released wholly left of it goes to the scale).
// No desk refuses a node: each places it somewhere.
#pragma once

#include <optional>
#include <vector>

#include "host/node/life_node.h"
#include "host/s_nodes/s_base_door.h"

namespace town::hospital {

// What a desk or counter needs of the counter cabinet registered as `_floor1cabinet2`.
class RoleInto {
 public:
  virtual ~RoleInto() = default;
  virtual void judgeRoleInto(LifeNode* node) = 0;
};

class S_curtain1_1 : public S_baseDoor {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onEnterTransitionFinish() override {}
  void onTouchBegan2(float, float, const Touches&) override { doorEvent(); }
  void doorEvent() override;
  void openDoor(bool flag = false) override;
  void closeDoor(bool flag = false) override;
  void changeStatus(int status);
  bool staticJudgeNode(LifeNode*) override { return false; }
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
};

class S_desk1 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFixPos(LifeNode* node, float disy = 0);
  void placeFloorFor(LifeNode* node, float, bool) override { if (node) node->placeFloor(); }

 private:
  // The character this desk is setting down in front of itself, and where (strip space). What
  // the desk carries (the register) hands characters back to the desk; one handed back during
  // that release is set down at the point instead of being released again.
  Handle<LifeNode> _releasing;
  Point _releasePoint;
};

class S_desk2 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  std::optional<int> getPutPoint(Point pos) const;

  std::vector<Polygon> _polyTbl;
  Handle<LifeNode> _bottom;
  // The desk answers over its heart lamp too, which hangs above it, and lets touches between
  // the two through.
  Rect getTouchBox() override;
  bool canBeTouch(const Point& world) override;
  Handle<Sprite> _lamp;
};

class S_desk3 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;

  Rect _rect{160, 80, 310, 50};
  // The desk answers over its glass partition, pillar and logo, which stand above its top, and
  // lets touches beside them through.
  Rect getTouchBox() override;
  bool canBeTouch(const Point& world) override;
  // A prop let go over the glass partition is over the top behind it, and goes onto the top.
  Rect getInteractiveBox() override;
  std::vector<Handle<Sprite>> _decor;
};

class S_desk4 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The polygon holding the point strictly inside, else a second try at y 90 (kept in `pos`).
  std::optional<int> getPutPoint(Point& pos) const;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;

  std::vector<Polygon> _polyTbl;
};

// The computer a desk carries (`_computer` of its parent), when it has one.
LifeNode* deskComputer(LifeNode* desk);

}  // namespace town::hospital
