// The nursery's seats of its own classes: the baby car (a pram and a small car that take
// standing babies and bounce on their wheels), the baby chair and the plain chairs. Each keeps
// one seat by the host's seat rule over its tag's row of `nodeLimitRect`.
#pragma once

#include <optional>
#include <vector>

#include "host/node/life_node.h"
#include "host/props/seat_props.h"

namespace town::nursery {

// What the three seats share: the seat row of their tag, the seat flags and the lift out.
class SeatNode : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void roleTouchBegan(LifeNode* node) override;
  // The row of the tag in the class's table.
  virtual SeatRow nodeLimitRect() const = 0;
  // Whether a child takes a seat in the recount.
  virtual bool occupiesSeat(const LifeNode* child) const { (void)child; return true; }
  // The seat row, S, the odd count and the seat number of a point's x.
  seat::Space getNodeSpace(Point pos) const { return seat::nodeSpace(nodeLimitRect(), 1, pos.x); }
  void resetSeats();
  // The seat of the point's band when it is free: marked taken and answered.
  std::optional<seat::Space> takeSeat(Point pos);
  std::vector<int> _seats;
};

class S_babycar : public SeatNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_babycar";
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  // Seats a standing baby; everything else falls beside the car. Never false.
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  SeatRow nodeLimitRect() const override;

  void dealWithRoleNode(LifeNode* node, Point seatPoint, bool noSnd = false);
  void bedPlaceRole(LifeNode* node, bool noSnd);
  void partNodeFall(LifeNode* node);
  // A bounce on the wheels after `time` seconds; without one, ignored while a bounce runs.
  void carAction(std::optional<float> time = std::nullopt);
  // The car's floor rule for what it does not take.
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;

  struct Wheel {
    Handle<Sprite> sprite;
    std::string _imgPath;
  };
  std::vector<Wheel> _wheelTbl;
  Point _initP;
  bool _caractin = false;
  // The point where the last baby got in (car space), for callers that follow it.
  Point _lastSeatPoint;
};

class S_babychair : public SeatNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_babychair";
  static constexpr float kHeight = 180;
  static constexpr float kBabyRaise = 15;
  void ctor(const Value& params) override;
  void loadOther() override;
  // Seats any standing character, a baby higher; everything else falls. Never false.
  bool staticJudgeNode(LifeNode* node) override;
  SeatRow nodeLimitRect() const override { return SeatRow{0, 100, 80, 100}; }
  // Its tray shelf takes no seat.
  bool occupiesSeat(const LifeNode* child) const override { return child->_categoryName != "s_shelf"; }
  void dealWithRoleNode(LifeNode* node, Point seatPoint);
};

class S_chair : public SeatNode {
 public:
  static constexpr const char* kModule = "app.nursery.node.S_chair";
  void ctor(const Value& params) override;
  void onRender() override;
  // Seats a standing character or holds one prop; everything else falls. Never false.
  bool staticJudgeNode(LifeNode* node) override;
  SeatRow nodeLimitRect() const override;
  // The box a prop on the seat is kept in (x from min to max x, y from its low to the top).
  Rect propBox() const;
  void dealWithRoleNode(LifeNode* node, Point seatPoint);
  void dealWithDynamicNode(LifeNode* node, Point foot);
};

}  // namespace town::nursery
