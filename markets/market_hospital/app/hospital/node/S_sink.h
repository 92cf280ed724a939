// The hospital's sinks (two rinsing sinks of the dental corner that hand drops to the dental
// chair, and the washroom basin that takes none), the tap that runs their water, and the
// clothes hanger.
#pragma once

#include "host/node/life_node.h"
#include "host/s_nodes/s_base_hanger.h"
#include "host/s_nodes/s_base_sink.h"

namespace town::hospital {

class S_sink : public S_baseSink {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  Rect getInteractiveBox() override;
  // While the water runs the sink answers over its stream and splash as well.
  Rect getTouchBox() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void waterFlowsOut(std::optional<int> type = std::nullopt) override;
  void stopWater(std::optional<int> type = std::nullopt) override;
  void nodeFloating() override;
  void stopFloat() override;
};

class S_tap : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void touchEvent();
  // 1 water on, 2 off: the tag-3 tap's button shows it.
  void openOrClose(int mode);
  Handle<Sprite> _button;
};

class S_hanger : public S_baseHanger {
 public:
  void ctor(const Value& params) override;
  void onEnterTransitionFinish() override {}
  void hangUpStatus(LifeNode*) override {}
  void dropStatus(LifeNode*) override {}
};

}  // namespace town::hospital
