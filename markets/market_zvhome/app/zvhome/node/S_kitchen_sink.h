// The kitchen sink and its tap. Touching the tap lets water run for at most 5 s: the stream and
// its splash animate, two waves rise in the basin, items in the basin bob, cups in the sink are
// filled and a drop runs along the drain pipe. Small items go into the basin or onto the rims.
#pragma once

#include <optional>

#include "host/s_nodes/s_base_sink.h"

namespace town::zvhome {

class S_kitchen_sink : public S_baseSink {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_kitchen_sink";
  static constexpr Size kContentSize{151, 130};
  static constexpr int kMaxChildren = 13;
  static constexpr float kAutoStop = 5;
  static constexpr float kDrainDelay = 2;

  void ctor(const Value& params) override;
  // Front, stream, splash; the drain pipe under the furniture that holds the sink.
  void loadOther() override;
  // Publishes itself as `_kitchenSink`.
  void onEnterTransitionFinish() override;
  bool hasTapHandlers() const override { return false; }
  // Items the sink does not take go to its holder, whose answer it returns.
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;

  void waterFlowsOut(std::optional<int> type = std::nullopt) override;
  void stopWater(std::optional<int> type = std::nullopt) override;
  void loadWave() override;
  // Only items in the basin bob (not those on the rims).
  bool canFloat(LifeNode* item) const override;

  // The landing point of an item (sink space, with its bottom-centre offset), or none.
  std::optional<Point> judgeDynamicNode(LifeNode* node, Point pos, float w);
  void loadSewer();
  // The drain drop's trip from a point of its path (1 to 6).
  void drainage(int index);
  void cancelAutoStop();

  Handle<Sprite> _front;
  Handle<Node> _drainageWater;
  bool _drainageOver = true;
  int _drainageTrips = 0;  // trips begun (for the dump and tests)
};

class S_kitchen_tap : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_kitchen_tap";

  // `imgName` (default the kitchen tap).
  void ctor(const Value& params) override;
  // The lever.
  void loadOther() override;
  // Writes itself into its sink's `_tap`.
  void onEnterTransitionFinish() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;

  void openSwitch();
  void closeSwitch();
  void touchEvent();

  S_baseSink* sink() const { return dynamic_cast<S_baseSink*>(getParent()); }

  Handle<Sprite> _switch;
};

}  // namespace town::zvhome
