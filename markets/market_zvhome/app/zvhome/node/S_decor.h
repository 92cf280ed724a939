// Wall and floor decor of the home: the clock showing the device time, the family photo that
// slides up and down, the poster with two pictures, the bouncing carpets and the dustbin.
#pragma once

#include "engine/sprite.h"
#include "host/node/life_node.h"
#include "host/s_nodes/s_base_carpet.h"
#include "host/s_nodes/s_base_dustbin.h"

namespace town::zvhome {

class S_clock : public StaticNode {
 public:
  // Hand angles (degrees clockwise from twelve) for a time of day.
  static float secondAngle(int s) { return 6.f * float(s); }
  static float minuteAngle(int m, int s) { return 6.f * float(m) + float(s) / 10.f; }
  static float hourAngle(int h, int m) { return 30.f * float(h) + float(m) / 2.f; }
  // The second hand's next angle: 6 more, and 6 again after a full turn.
  static float nextSecond(float angle) { return angle + 6 > 360 ? 6 : angle + 6; }

  void ctor(const Value& params) override;
  // Reads the device clock once and starts the hands.
  void loadOther() override;

  Handle<Sprite> _hourHand, _minuteHand, _secondHand;
  float _secondAngle = 0;
};

class S_photo : public StaticNode {
 public:
  static constexpr float kOffset = 100;
  void ctor(const Value& params) override;
  void initData() override;
  void onExitTransitionStart() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void doorEvent();
  void openDoor();
  void closeDoor();

  bool _isOpen = false;
  bool _isDoorMove = false;
};

class S_poster : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  // Shows the picture of a status (1 or 2) with its sound.
  void setNodeStatus(int status) override;
  static std::string picture(int status);
};

class S_carpet : public S_baseCarpet {
 public:
  void ctor(const Value& params) override;
  void initData() override {}
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

class S_dustbin : public S_baseDustbin {
 public:
  static constexpr const char* TAG = "s_dustbin";
  void ctor(const Value& params) override;
  void loadOther() override;
  // The swallowed node's entry leaves the place at once, before its jump into the bin, so that
  // leaving the place during the jump cannot bring it back.
  void drop(LifeNode* node) override;
  // Floors an item just left of the bin, never higher than y 100 on the strip.
  static void placeNodeSide(S_dustbin* bin, LifeNode* item);
};

}  // namespace town::zvhome
