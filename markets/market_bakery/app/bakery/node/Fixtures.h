// The bakery's door, dustbins, lamps and till.
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "host/s_nodes/s_base_dustbin.h"
#include "host/s_nodes/s_base_lamp.h"

namespace town::bakery {

// The entrance door: swings open and shut (saved as `isOpen` on leaving) and holds props in its
// doorway.
class S_door : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_door";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onEnterTransitionFinish() override {}
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  bool staticJudgeNode(LifeNode* node) override;
  void changeStatus();
  void openDoor();
  void closeDoor();
  std::optional<size_t> getPutPoint(Point pos) const;

  bool _isOpen = false;
  bool _canTouch = true;
  Handle<Sprite> _door;
  std::vector<Polygon> _polyTbl;
};

class S_dustbin : public S_baseDustbin {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_dustbin";
  void ctor(const Value& params) override;
  void loadOther() override;
  // A character let go over the bin is set down in front of it, where it can be taken again;
  // props go as the base decides.
  bool staticJudgeNode(LifeNode* node) override;
};

class S_lantern : public S_baseLamp {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_lantern";
  void ctor(const Value& params) override;
  void loadDisplay() override {}
  void loadLamp() override {}
  void loadLight() override {}
  void twinkleAct() override {}
  void ceilingLampEffect() override {}
  void openLight(bool noSnd = false) override;
  void closeLight(bool noSnd = false) override;
};

class S_light_board : public S_baseLamp {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_light_board";
  void ctor(const Value& params) override;
  void loadOther() override;
  void loadLamp() override {}
  void loadLight() override {}
  void twinkleAct() override {}
  void ceilingLampEffect() override {}
  void openLight(bool) override {}
  void closeLight(bool) override {}
};

// The till: a tap makes it jump, show a random price and throw coins.
class S_register : public StaticNode {
 public:
  static constexpr const char* kModule = "app.bakery.node.S_register";
  static constexpr int kResetTag = 7351;
  void ctor(const Value& params) override;
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode* node) override;
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  void jumpAction();
  void placeNodeToRegister(LifeNode* node);
  void goodClose(LifeNode* node);
  // The price on the display: tens, units, tenths (the tens hidden below 10).
  void changeNum(double num);

  std::vector<Handle<Sprite>> _nums;  // tenths, units, tens
  Handle<Sprite> _shadow;
  bool _isTouch = false;
};

}  // namespace town::bakery
