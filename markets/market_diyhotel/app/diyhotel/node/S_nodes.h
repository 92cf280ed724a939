// The hotel's own plain node classes: surfaces, partition columns, the decoration and touch
// mask, the single sliding door, the rooftop pool and the extinguisher niche.
#pragma once

#include "host/diy/base_furniture.h"
#include "host/s_nodes/s_camera_lamp.h"
#include "host/s_nodes/s_host_furniture.h"

namespace town::diyhotel {

// A floor or wall surface: the host's DIY surface.
class S_texture : public S_base_texture {};

// A partition (`rect`, `filterFloor`, `isDiyroom`); `filterCarept` is kept and has no effect.
class S_column : public town::S_column {
 public:
  void ctor(const Value& params) override;
  bool _filterCarept = false;
};

// A DIY decoration or a touch mask: the entry's picture (`imgName`) or none, a touch area of
// its content size (`contentSize`), taps to onTouchBegan2; never a drop target.
class S_normal : public BaseFurniture, public TapRelayTarget {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  // A mask hands its taps on (the camera's).
  void onTouchBegan2(float x, float y, const Touches& t) override {
    if (_tapRelay) _tapRelay(x, y, t);
  }
};

// A one-leaf door that slides between `closePos` and `openPos` (strip points) on a tap; no tap
// while it moves. `status` 1 open, 2 shut (default), saved at every change. It registers as
// the main layer's `_singleDoor`, which furnishing mode shuts.
class S_door_sigle : public StaticNode {
 public:
  static constexpr float kMoveTime = 0.5f;
  void ctor(const Value& params) override;
  void loadDisplay() override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void doorEvent();
  void openDoor();
  void closeDoor();
  Point _openPos, _closePos;
  bool _isDoorMove = false;
  bool _isOpen = false;

 private:
  void moveTo(bool open);
};

// The rooftop pool (holder 28 from `tblIndex`, extent `rect`): characters and floating props
// dropped over it stay in it where they were let go, saved as its children. The water is the
// backdrop's picture. What lands over a fixture standing in front of the pool (a sofa on the
// deck) is that fixture's or the floor's: the pool would seat it behind the fixture.
class S_swimming_pool : public S_hostFurniture {
 public:
  static constexpr int kHolderId = 28;
  void ctor(const Value& params) override;
  void loadDisplay() override;
  bool staticJudgeNode(LifeNode* node) override;
  static bool floats(const LifeNode* node);
  Size _rect{1250, 360};
};

// The extinguisher niche: holds the extinguisher and small props.
class S_safecabinet : public S_hostFurniture {
 public:
  void loadDisplay() override;
};

}  // namespace town::diyhotel
