// The upper floor's desks: the two desks before the number machine (and the second form of
// the first), the dental desk with its polygon top, the ward's corner desk and the CT room's two
// desks, the second with a wash basin whose tap runs its water.
#pragma once

#include "engine/geometry.h"
#include "host/node/life_node.h"
#include "host/s_nodes/s_base_sink.h"

namespace town::hospital {

class S_desk_2_1 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  // The layout's second form: a right-hand slot and no refusals.
  bool _backup = false;
};

class S_desk_2_2 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_desk_2_3 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy, bool behind) override;
  // Tests the point inside the top (then at y 90) and clamps it; true when a test held.
  bool getPutPoint(Point& pos, float w) const;
  Polygon _polyTbl{Point(31, 176), Point(79, 80), Point(190, 80), Point(154, 136), Point(125, 182)};
};

class S_desk_3 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
};

class S_desk_4 : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  bool staticJudgeNode(LifeNode* node) override;
  Polygon _leftPlece{Point(60, 88), Point(28, 130), Point(186, 130), Point(219, 88)};
};

class S_desk_5 : public S_baseSink {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode* node) override;
  void waterFlowsOut(std::optional<int> type = std::nullopt) override;
  void stopWater(std::optional<int> type = std::nullopt) override;
  // While the water runs the basin answers over its stream and splash as well.
  Rect getTouchBox() override;
  Polygon _leftPlece{Point(129, 16), Point(24, 100), Point(180, 104), Point(268, 17)};
};

}  // namespace town::hospital
