// The toy shop's doll capsule cabinet: a glass case with a hinged door; while the door is open
// small items go in, and the toys shake when it opens and when it shuts. `S_toy_cabinetlamp`
// takes items under the same door rule (no layout places it).
#pragma once

#include "app/luxurymall/node/TapFixture.h"

namespace town::luxurymall {

class S_doll_cabindoor;

// The cabinet's drop rule, shared with the display lamp cabinet.
struct CabinRule {
  float minY;              // the drop point must lie above
  float clampLo, clampHi;  // y band
};

class CabinetHolder : public StaticNode {
 public:
  virtual CabinRule rule() const = 0;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
};

class S_doll_cabin : public CabinetHolder {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  CabinRule rule() const override { return {70, 125, 270}; }
  void toyAction();
};

class S_toy_cabinetlamp : public CabinetHolder {
 public:
  void ctor(const Value& params) override;
  CabinRule rule() const override { return {100, 130, 160}; }
};

class S_doll_cabindoor : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void doorEvent();
  void showState();
  FlapPose pose(int status) const;

  bool _touchTag = false;
  bool _isDoorMove = false;
};

// The registered doll-cabinet door of the floor, when alive.
S_doll_cabindoor* dollCabinDoor();

}  // namespace town::luxurymall
