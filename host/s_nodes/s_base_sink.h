// The sink base `app.common.s_nodes.S_baseSink`: running water with its sound, cups filled
// while it runs, and props bobbing in the basin. Subclasses answer waterFlowsOut / stopWater.
#pragma once

#include <optional>
#include <vector>

#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town {

class S_baseSink : public StaticNode {
 public:
  // `_colorId` 4 (water); `_status` from the entry (1 off).
  void ctor(const Value& params) override;
  // The stream `_water` and splash `_waterFlower`, hidden, unless a subclass made its own.
  void loadOther() override;
  // Water stops and its sound ends with the place.
  void onExitTransitionStart() override;

  // Water on and off (`type`: 2 hot, 3 cold; the base has one stream).
  virtual void waterFlowsOut(std::optional<int> type = std::nullopt);
  virtual void stopWater(std::optional<int> type = std::nullopt);
  // Waves in the basin (none in the base).
  virtual void loadWave() {}
  // Starts the float cycle: every 1.2 s each prop child drifts once (nodeFloatingAct).
  virtual void nodeFloating();
  // Stops the float cycle; drifts already given run out.
  virtual void stopFloat();
  // One drift of a prop, kept in the prop as `_moveAct`. Odd and even places drift apart.
  virtual void nodeFloatingAct(int index, LifeNode* item);
  // The running-water area sound at the sink's place on the strip.
  virtual void playWaterSound();
  virtual void stopWaterSound();
  // Fills every cup among the sink's children with `_colorId`.
  virtual void cupFullWater();
  // Fills one cup (the cup's drink shows the colour).
  virtual void fillCup(LifeNode* cup, int colorId);
  // Which children float (default: props).
  virtual bool canFloat(LifeNode* item) const { return item && item->_myType == "DynamicNode"; }

  // ---- Fields ----
  int _colorId = 4;
  bool _isOpen = false;
  Handle<Node> _water;
  Handle<Node> _waterFlower;
  std::vector<Handle<Node>> _waters;  // the streams; each running one has `_openTag`
  std::vector<Handle<Node>> _waves;
  Handle<LifeNode> _tap;
  int _autoAct = 0;  // pending automatic stop (a schedule id), 0 for none
  int _floatAct = 0;
  SoundHandle _waterSound;
  float _floatInterval = 1.2f;

  // `_openTag` of a stream.
  static bool openTag(const Node* stream);
  static void setOpenTag(Node* stream, bool on);

 protected:
  static constexpr int kMoveActTag = 0x5d20;
};

}  // namespace town
