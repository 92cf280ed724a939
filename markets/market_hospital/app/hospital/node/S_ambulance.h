// The ambulance of the forecourt: a compartment behind a sliding door (its child
// `S_ambulance_door`) that takes characters, small props (some onto a shelf) and a stretcher
// while open; a pacemaker monitor and a headlamp that taps switch (both saved).
#pragma once

#include "host/node/life_node.h"
#include "host/s_nodes/s_base_door.h"
#include "host/services/sound.h"

namespace town::hospital {

class S_normal;
class S_ambulance_door;

class S_ambulance : public StaticNode {
 public:
  static constexpr float kDoorOpenX = 76.3f;
  static constexpr float kDoorShift = 235;

  void ctor(const Value& params) override;
  void onRender() override;
  void loadOther() override;
  void loadMachine();
  void openDoor();
  void closeDoor();
  bool staticJudgeNode(LifeNode* node) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;

  Rect _doorRect{320, 130, 230, 300};
  Rect _tableRect{462, 214, 105, 50};
  int _openTag = 1, _openTag2 = 1;
  bool _isclose = false;
  Handle<S_ambulance_door> _door;
  Handle<S_normal> _mask;
  Handle<Sprite> _machine, _lamp, _light;
  Rect _rect;
};

class S_ambulance_door : public S_baseDoor {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onEnterTransitionFinish() override {}
  void onTouchBegan2(float, float, const Touches&) override { doorEvent(); }
  void doorEvent() override;
  void openDoor(bool flag = false) override;
  void closeDoor(bool flag = false) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  void onExitTransitionStart() override;

  S_ambulance* ambulance() const { return dynamic_cast<S_ambulance*>(getParent()); }
  SoundHandle _openSound, _closeSound;
};

}  // namespace town::hospital
