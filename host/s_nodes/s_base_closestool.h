// The toilet base `app.common.s_nodes.S_baseClosestool`: a lid with two states (1 a character
// may sit, 2 the button flushes), one sitter at a time, the flush and its sound.
#pragma once

#include <optional>
#include <string>

#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town {

class S_baseClosestool : public StaticNode {
 public:
  using StaticNode::setNodeStatus;
  // `_status` from the entry (1 when absent).
  void ctor(const Value& params) override;
  // A character restored on the seat keeps it taken.
  void initData() override;
  // Ignored while someone sits; with the lid down a tap near the button flushes, any other
  // tap toggles the lid.
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // A character sits when the lid is up, the seat is free and it stands.
  bool staticJudgeNode(LifeNode* node) override;
  // The sitter lifted off frees the seat.
  void roleTouchBegan(LifeNode* node) override;

  // Shows the lid pictures of `_status` (`_lid1` in state 1, `_lid2` in state 2), with the
  // lid sound unless `silent`.
  virtual void setNodeStatus(bool silent);
  // Whether a character sits on the toilet.
  virtual bool hasPeople();
  // Seats the character: the seat point (toilet space) and an optional scale.
  virtual std::pair<Point, std::optional<float>> judgeRoleNode(LifeNode* node, Point p);
  virtual void feedback();
  // The flush: the lever turns, the flush sound after `delay` s; `_pumpAct` while it runs.
  virtual void pumping(float delay = 0);
  virtual void stopPumpAct();
  virtual void playStoolSnd(float delay = 1);
  // Where the flush button is (toilet space) and how near a tap must be.
  virtual Point buttonPosition() const;

  bool _canTouch = true;
  bool _btnAct = false;
  bool _pumpAct = false;
  Handle<Node> _lid1, _lid2, _shadow, _switch;
  Point _seatPoint{0, 0};
  bool _hasSeatPoint = false;

 protected:
  static constexpr int kPumpTag = 0x5d40;
  static constexpr int kFeedbackTag = 0x5d41;
  int stoolSndPlan_ = 0;
  SoundHandle stoolSnd_;
};

// A toilet that seats its sitter amazed at (78, 78) (children 5 lower), less the character's
// sitting offset, flushes 1.5 s after someone sits and shows the flush as a swirl of water
// frames from `_waterFolder` + "wanter_frames/1..3.png" while `_btn` turns.
class S_baseWaterClosestool : public S_baseClosestool {
 public:
  // The sitter lifted off frees the seat and gets its pose back.
  void roleTouchBegan(LifeNode* node) override;
  std::pair<Point, std::optional<float>> judgeRoleNode(LifeNode* node, Point p) override;
  void pumping(float delay = 0) override;
  void stopPumpAct() override;
  // A seated character keeps its hands down, takes no drops and lets go of what it carries.
  void setRoleNodeStatue(LifeNode* node);
  // Builds the bowl (body/1..3 and `front`, all under `_waterFolder`), the two lids and the
  // flush button, which is also the base's switch.
  void buildBowl(const std::string& front);

  std::string _waterFolder;
  Handle<Node> _btn;
  Handle<Node> _water;
};

}  // namespace town
