// The extinguisher door (a hinged door over the safe cabinet), the safe cabinet (a recess that
// holds the fire extinguisher and small props) and the upper floor's coat shelf with its hooks.
#pragma once

#include <optional>
#include <vector>

#include "host/node/life_node.h"

namespace town::hospital {

class S_extinguisherdoor : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void onExitTransitionStart() override;
  void openDoor();
  void closeDoor();
  // Open and closed positions of the tag (strip space), none for other tags.
  std::optional<std::pair<Point, Point>> positions() const;

  bool _isDoorMove = false;
};

class S_safecabinet : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  bool staticJudgeNode(LifeNode* node) override;
  // At the cabinet's foot, but lowered only when the node is higher.
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
};

class S_shelf : public StaticNode {
 public:
  static constexpr float kReach = 40;

  void ctor(const Value& params) override;
  void onEnterTransitionFinish() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // The hook nearest a point (shelf space) within 40, the lower index on a tie.
  std::optional<int> nearestHook(Point p) const;

  std::vector<Point> _posTab;
  std::vector<Handle<LifeNode>> _hung;  // per hook
};

}  // namespace town::hospital
