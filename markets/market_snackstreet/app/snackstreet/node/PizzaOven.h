// The pizza oven and its door: pizzas go in only while the door is open; shutting the door
// bakes every pizza inside at once; opening it changes nothing and lets out a puff of heat.
#pragma once

#include "app/snackstreet/node/SnackNode.h"
#include "host/services/sound.h"

namespace town::snackstreet {

class S_pizza_oven : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_pizza_oven";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  void closeOven();
  void openOven();
};

class S_pizza_ovendoor : public StaticNode {
 public:
  static constexpr const char* kModule = "app.snackstreet.node.S_pizza_ovendoor";
  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  bool staticJudgeNode(LifeNode*) override { return false; }
  void doorEvent();
  void openDoor();
  void closeDoor();
  void applyPose();
  bool isOpen() const { return _status == 1; }

  Handle<Sprite> _ovenlight;
  bool _isDoorMove = false;
  SoundHandle _sound;
  Handle<S_pizza_oven> _oven;
};

}  // namespace town::snackstreet
