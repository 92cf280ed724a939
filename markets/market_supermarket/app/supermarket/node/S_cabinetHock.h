// A row of hooks on the daily-goods wall (declares S_couple): a prop that can hang goes onto
// the nearest free hook, top centre on the hook; the row knows which hook holds which prop
// (rebuilt from its children at the start of play) and frees a hook when its prop is lifted.
#pragma once

#include <optional>
#include <vector>

#include "host/node/life_node.h"
#include "host/s_nodes/shelf_holder.h"

namespace town::supermarket {

class S_cabinetHock : public StaticNode, public HangingHolder {
 public:
  static constexpr const char* kClassName = "S_couple";
  static constexpr const char* kIndexField = "_seniorhighschool_2_floor_shelf_index";
  static constexpr float kReach = 200;

  struct Hook {
    Point point;
    Handle<LifeNode> _node;
  };

  void ctor(const Value& params) override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // The nearest free hook to `pos` (row space), the earlier on a tie, when nearer than 200.
  std::optional<size_t> findMinDistance(Point pos) const;
  static std::vector<Point> hookPoints(int variant);
  static bool canHang(LifeNode* node);
  // The hook index a prop carries.
  static std::optional<size_t> hookIndexOf(LifeNode* node);

  std::vector<Hook> _placePosTable;

 private:
  void record(size_t index, LifeNode* node);
};

}  // namespace town::supermarket
