// The oven and its door: while the door is open small items can be put in; closing the door
// heats (the door glows, the oven pulses with a running sound) and every food inside is cooked.
#pragma once

#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::zvhome {

class S_normal;

class S_kitchen_oven : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_kitchen_oven";
  static constexpr float kInsideSize = 0.8f;
  static constexpr const char* kRunSound = "sfx26116009";

  // `isOpen` (default false).
  void ctor(const Value& params) override;
  // Front overlay, shadow, drop mask.
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  // The item falls to its own floor point.
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;
  // A tap on the body does nothing; nothing to undo when an item is taken out.
  void onTouchBegan2(float x, float y, const Touches& t) override { (void)x, (void)y, (void)t; }
  void nodeTouchBegan(LifeNode* node) override { (void)node; }
  void onExitTransitionStart() override;

  // The 2.4 s pulse with the running sound; foods inside are cooked as it starts.
  void startWork();
  void stopWork();
  // Cooks every food among the node's children, and inside the scene nodes among them.
  void getChildFood(Node* node);
  void openEff();
  void closeEff();
  void loadMask();

  bool isWorking() const { return _workAct != 0; }

  bool _isOpen = false;
  Handle<S_normal> _mask;
  int _workAct = 0;
  SoundHandle _openEff;

 private:
  static constexpr int kPulseTag = 0x2d60;
};

class S_kitchen_oven_door : public StaticNode {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_kitchen_oven_door";
  static constexpr const char* kShut = "zvhome/1/static/kitchen/oven/2.png";
  static constexpr const char* kOpen = "zvhome/1/static/kitchen/oven/3.png";

  void ctor(const Value& params) override;
  // The glow behind the door picture.
  void loadOther() override;
  // The picture and anchor of the saved state, without sound or heating.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;

  void doorEvent();
  void openDoor();
  void closeDoor();
  void changeDoor();
  void heating();

  S_kitchen_oven* oven() const { return dynamic_cast<S_kitchen_oven*>(getParent()); }

  bool _isOpen = false;
  Handle<Node> _red;
  bool _isMove = false;

 private:
  static constexpr int kGlowTag = 0x2d61;
};

}  // namespace town::zvhome
