// The bridge over the river: it takes props and characters dropped on its deck (shown on the
// strip, kept as its children in the saved layout) and sways with everything on it whenever
// something lands or its tap area is touched.
#pragma once

#include <vector>

#include "host/node/life_node.h"

namespace town::diymushroom {

class S_bridge : public StaticNode {
 public:
  static constexpr float kSwayTime = 0.85f;

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void loadBridge();
  // The restored deck: every scene node among its children goes onto the strip.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override { pickUp(node); }
  void nodeTouchBegan(LifeNode* node) override { pickUp(node); }
  void onExitTransitionStart() override {}

  // A sway on one node: true when it started one, false while one runs.
  bool feedBack(Node* node);
  void stopFeedBack(Node* node);
  void bridgeFeedBack();
  void pickUp(LifeNode* node);
  // Whether a node's sway runs.
  static bool isSwaying(Node* node);

  Polygon _polyTbl;
  std::vector<Handle<LifeNode>> _inBridgeTb;
  Handle<Sprite> _bridge, _bridgeMask;
};

// The bridge's tap area: every touch that begins on it sways the bridge.
class S_bridge_show : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override {}
  bool staticJudgeNode(LifeNode*) override { return false; }
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

}  // namespace town::diymushroom
