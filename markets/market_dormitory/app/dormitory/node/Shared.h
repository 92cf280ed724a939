// The dormitory's laptop, wall clock and swivel chair: the host's classes with the dormitory's
// pictures and points.
#pragma once

#include "host/s_nodes/s_laptop.h"
#include "host/s_nodes/s_swivel_chair.h"
#include "host/s_nodes/s_wall_clock.h"

namespace town::dormitory {

inline LaptopValues laptopValues() { return {"dormitory/static/computer/", Point(120, 95.6f)}; }

inline WallClockValues wallClockValues() {
  return {"dormitory/static/clock/1.png", "dormitory/static/clock/", Point(-2, -10), true, 1.2f};
}

inline SwivelChairValues swivelChairValues() {
  SwivelChairValues v;
  v.basePicture = "dormitory/static/chair/1_1.png";
  v.seatPicture = "dormitory/static/chair/1_2.png";
  v.readImgName = true;
  v.readPlacePosX = true;
  v.placePosX = 77;
  v.roleMaxY = 100;
  v.propMaxY = 130;
  v.topTouchMaxY = 300;
  v.reseatAtStart = true;
  return v;
}

class S_computer : public S_baseLaptop {
 public:
  S_computer() : S_baseLaptop(laptopValues()) {}
};

class S_clock : public S_wallClock {
 public:
  S_clock() : S_wallClock(wallClockValues()) {}
};

// A prop let go over the chair's column and feet goes onto its free seat, as one let go on
// the seat does (the seat's prop point), instead of falling behind the chair.
class S_chair1 : public S_baseSwivelChair {
 public:
  S_chair1() : S_baseSwivelChair(swivelChairValues()) {}
  // The base's set-up; props are then offered to the chair itself too.
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;

  static inline const Point kSeatPropPoint{77, 53};
};

class S_chair_top : public S_baseSwivelChairTop {
 public:
  S_chair_top() : S_baseSwivelChairTop(swivelChairValues()) {}
};

}  // namespace town::dormitory
