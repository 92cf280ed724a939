// The classroom floor's desk furniture, seats and switches: laptops and wall clocks on the
// host's shared classes, the front, learn and computer desks, the desk lamp and the ceiling
// light (each darkens the place by 15 while off), the hopping desktop, the desk chairs, the
// locker bench, the swivel chair and the ladder.
#pragma once

#include "host/s_nodes/s_laptop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/s_nodes/s_swivel_chair.h"
#include "host/s_nodes/s_wall_clock.h"
#include "host/s_nodes/strip_pass_tap.h"

namespace town::seniorhighschool {

inline LaptopValues laptopValues() { return {"seniorhighschool/static/computer/", Point(81.8f, 95.6f)}; }
inline WallClockValues wallClockValues() {
  return {"seniorhighschool/static/clock/1.png", "seniorhighschool/static/clock/", Point(-2, 2), false, 1.2f};
}
SwivelChairValues swivelChairValues();

class S_computer : public S_baseLaptop {
 public:
  S_computer() : S_baseLaptop(laptopValues()) {}
};
class S_clock : public S_wallClock {
 public:
  S_clock() : S_wallClock(wallClockValues()) {}
};
class S_chair1 : public S_baseSwivelChair {
 public:
  S_chair1() : S_baseSwivelChair(swivelChairValues()) {}
};
// The study chair's seat: also takes a prop let go with its middle over the seat, its foot
// hanging below it.
class S_chair_top : public S_baseSwivelChairTop {
 public:
  S_chair_top() : S_baseSwivelChairTop(swivelChairValues()) {}
  bool staticJudgeNode(LifeNode* node) override;
};

// A desk whose top takes props within a band above its 40 line.
class S_bandDesk : public StaticNode {
 public:
  struct Band {
    float addW, addH;      // size limits: w < W + addW, h < H + addH
    float minX, maxX;      // landing x: [minX + w / 2 (or w / 2 + minX), maxX - w / 2]
    float minY, maxY;      // landing y
    bool fromEdges;        // minX / maxX measured from the desk's edges (W - maxX)
  };
  bool staticJudgeNode(LifeNode* node) override;
  // Where a prop of box size `b` released at `p` lands, or nothing.
  std::optional<Point> landing(Size b, Point p) const;
  virtual Band band() const = 0;
  // What a refused node does: the front desk drops it to the floor itself.
  virtual bool refuse(LifeNode* node) = 0;
};

class S_front_desk : public S_bandDesk {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
  Band band() const override { return {0, 0, 30, 30, 75, 95, true}; }
  bool refuse(LifeNode* node) override;
};

class S_learn_desk : public S_bandDesk {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
  Band band() const override { return {5, 10, 100, 200, 80, 110, false}; }
  bool refuse(LifeNode*) override { return false; }
};

class S_computer_desk : public StaticNode {
 public:
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
};

// A lamp's 15 steps of the strip's night mask: added once while off, taken back only when
// this lamp added them.
struct MaskStep {
  static constexpr int kStep = 15;
  bool added = false;
  void set(bool off);
};

class S_desk_lamp : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void lampEvent();
  void setMaskOpacity();
  bool isOn() const { return _status == 1; }

  Handle<Sprite> _cover, _light;
  MaskStep _mask;
};

class S_top_light : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  // The lamp answers over what it shows: lit, the beams below it too.
  Rect getTouchBox() override { return snode::shownPicturesBox(this); }
  void lampEvent();
  void setMaskOpacity();
  bool isOn() const { return _status == 1; }

  std::vector<Handle<Sprite>> _lights;
  MaskStep _mask;
};

class S_desktop : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void desktopEvent();

  bool _touchTag = false;
  snode::StripPassTap _tap;
};

// The desk chair: one character, props on its seat; what it refuses goes to its desk.
class S_chair : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  bool hasSeat() const { return _tag == 1; }
};

// The two-seat bench on the locker block.
class S_cabinet3_chair : public StaticNode {
 public:
  static constexpr float kA = 20, kB = 200, kMinY = 40, kMaxY = 60;
  static constexpr int kSeats = 2;
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  // The seat (1 or 2) whose range holds x; a drop exactly on the border goes to the left one.
  static int seatAt(float x);
  static float seatX(int seat);
  void resetSeats();

  bool _seats[kSeats] = {false, false};
};

// The ladder: one character stands on its upper or lower step; `status` saved.
class S_ladder : public StaticNode {
 public:
  // Never tapped itself; what it holds stays within a finger's reach.
  bool hasTapHandlers() const override { return false; }
  void ctor(const Value& params) override;
  bool staticJudgeNode(LifeNode* node) override;
  void roleTouchBegan(LifeNode* node) override;
  void onExitTransitionStart() override;
};

}  // namespace town::seniorhighschool
