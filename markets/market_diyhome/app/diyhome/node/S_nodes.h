// The DIY home's own nodes: the walking stairs (the host's with the home's values), the front
// door, the light sign, the upper room's door leaf, the view behind it and the window.
#pragma once

#include <string>
#include <vector>

#include "host/s_nodes/s_tap_leaf.h"
#include "host/s_nodes/s_walking_stairs.h"

namespace town::diyhome {

WalkingStairsValues stairsValues();

class S_stairs : public WalkingStairs {
 public:
  S_stairs() { values = stairsValues(); }
};

// The front door: a leaf on two hinges at its hinge side (anchor (0, 0.5), mirrored (1, 0.5)),
// `status` 1 closed, 2 open. A tap flips it at touch-down: opening is instant, closing squashes
// the leaf for 0.15 s during which taps are ignored; the state is saved at every flip. Every
// touch also goes on to the strip.
class S_home_door : public StaticNode {
 public:
  static constexpr float kWidth = 180, kHeight = 155;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void doorEvent();
  void openDoor();
  void closeDoor();

  std::string _imgNamePre;
  bool _isFilpX = false;
  Point _closePos{-2, 75}, _openPos{-2, 92};
  Handle<Sprite> _door;
  std::vector<Handle<Sprite>> _jointTb;
  bool _isDoorMove = false;

 private:
  // A point of the door's own space, mirrored with the door.
  Point side(Point p) const { return _isFilpX ? Point(kWidth - p.x, p.y) : p; }
  void setHinges(int z);
};

// The light sign high on the landing: a tap dips it by 5 for 0.1 s and back to its place
// (taps during the dip are ignored); it keeps `openTag` (1 when absent) and writes it back when
// the place is left. Every touch also goes on to the strip.
class S_lightPlate : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void lampEvent();
  int _openTag = 1;
  bool _lampAct = false;
};

// The upper room's door leaf ("diyhome/static/door2/<tag>_<status>.png").
class S_door2 : public S_tapLeaf {
 public:
  S_door2() { folder = "diyhome/static/door2/"; }
};

// A picture that only shows (the view behind the upper door, the window): no drops, no taps,
// touches scroll the strip.
class S_view : public StaticNode {
 public:
  void ctor(const Value& params) override;
  std::string picture;
};
class S_door_out : public S_view {
 public:
  void ctor(const Value& params) override;
};
class S_window : public S_view {
 public:
  void ctor(const Value& params) override;
};

}  // namespace town::diyhome
