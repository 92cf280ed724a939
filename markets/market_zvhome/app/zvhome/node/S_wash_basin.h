// The wash basin of the bathroom (on the host sink base) and the tap that works any sink.
// The basin holds small props on its ledge, in its bowl and on its shelf; running water fills
// the bowl, floats and cleans what lies in it and fills the cups standing in the basin.
#pragma once

#include <optional>

#include "app/zvhome/node/WetRoomKit.h"
#include "host/node/life_node.h"
#include "host/s_nodes/s_base_sink.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"

namespace town::zvhome {

class S_wash_basin : public wet::StripTouch<S_baseSink> {
 public:
  static constexpr const char* kWaterSound = "sfx26119041";
  static constexpr const char* kDrainSound = "sfx26105023";
  enum class Zone { Ledge, Bowl, Shelf };

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // A touch over the tap works the tap, any other touch scrolls the strip.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // The basin answers over the water running from its tap too.
  Rect getTouchBox() override {
    return snode::boxWithShownParts(this, {_water.get(), _waterFlower.get()});
  }
  // Over its tap, which stands behind the basin's front (depth -1), the basin yields to the tap.
  bool canBeTouch(const Point& world) override;

  void waterFlowsOut(std::optional<int> type = std::nullopt) override;
  void stopWater(std::optional<int> type = std::nullopt) override;
  // The two water levels rise (made again when gone); the floating cycle starts once risen.
  void loadWave() override;
  // One bob of a floating prop; dirty props lose their dirt.
  void nodeFloatingAct(int index, LifeNode* item) override;
  bool canFloat(LifeNode* item) const override;
  void playWaterSound() override;

  // The zone a drop point falls in.
  static Zone zoneOf(Point p);
  // Puts a prop into its zone.
  void judgeDynamicNode(LifeNode* node, Point p);
  bool isFloating() const { return _floatAct != 0; }
};

// A tap on a sink: a tap toggles its parent sink's water, after cancelling the sink's
// pending automatic stop.
class S_tap : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void touchEvent();
};

}  // namespace town::zvhome
