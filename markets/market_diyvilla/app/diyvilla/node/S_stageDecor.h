// The decorations of the courtyard stage on floor 2: the backdrop, the horns that pulse and
// the spotlights that swing, the two record racks with their discs that pulse and send notes
// until a tap stops them, and the light belt whose 25 bulbs twinkle. None takes drops.
#pragma once

#include <vector>

#include "host/node/life_node.h"
#include "host/tools/pass_through_tap.h"

namespace town::diyvilla {

class S_stage_back : public StaticNode {
 public:
  void ctor(const Value& params) override;
};

// Mirrored by `isFlip`; pulses around its own size.
class S_stage_horn : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  void openHorn();
};

// The base with its beam; swings between two random angles of its tag's ranges, the beam
// twinkling.
class S_stage_light : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void lightShake();
  // The two angles of one swing for a tag (random within its ranges).
  static std::pair<float, float> swingAngles(int tag);
  Handle<Sprite> _light;
};

class S_rack : public StaticNode {
 public:
  void ctor(const Value& params) override;
};

// Plays (1: pulse and notes) or stops (2) on a tap; each visit starts from its entry.
class S_disk : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void diskEvent();
  void openDisk();
  void closeDisk();
  void loadParticle();
  std::vector<Handle<Node>> _particles;
  int _diskAct = 0;
  PassThroughTap _tap;
};

class S_light_belt : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadOther() override;
  void initData() override;
  void onExitTransitionStart() override;
  void lightTwinkleAction();
  struct Dot {
    Handle<Sprite> node;
    int _index = 1;
  };
  std::vector<Dot> _dots;
  int _beltStatus = 1;
};

}  // namespace town::diyvilla
