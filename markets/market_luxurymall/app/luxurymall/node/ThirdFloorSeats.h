// The third floor's seats: the restaurant's long bench with four seats that remember who sat
// there, and the e-sports corner's office chair whose seat a tap lowers or raises.
#pragma once

#include <optional>
#include <vector>

#include "host/node/life_node.h"

namespace town::luxurymall {

class S_long_chair : public StaticNode {
 public:
  static constexpr int kSeats = 4;
  static constexpr float kSeatWidth = 130;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The x along the bench, within a seat's width of `p.x`, nearest to it where a prop of
  // `size` (screen units) laid at `p` is not hidden by a fixture in front; none when every
  // such spot is hidden (the bench then refuses the prop, which falls to the floor).
  std::optional<float> clearSpotAlong(Size size, Point p);
  void roleTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override;

  // Seat 1 to 4 by the drop point's x, or 0 on a border.
  static int seatAt(float x);
  static Point seatPoint(int seat);
  void setSeatConfig(int index, LifeNode* role);
  void updateSeatStatus();

  // Role ids by seat (an empty string for a free seat).
  std::vector<Value> _seatConfig;
  std::vector<Handle<LifeNode>> _seats;
};

class S_office_chair : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void roleTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override {}

  void upEvent(float time = 0.5f);
  void downEvent(float time = 0.5f);
  void seatAction(int dir, float time);
  void changeStatus(int status);

  bool _canTouch = true;
  Handle<Sprite> _seat;
};

// A seated character picked up stands again: `_status` 1 and its feet back at rest.
void standOnPickUp(LifeNode* role);

}  // namespace town::luxurymall
