// The mall's elevator set, the same on every floor: the cabin (holder 51, up to five riders),
// its two door leaves, and the call-button board with one button per floor. Tapping the cabin
// or a call button, or putting a character into the open cabin, opens the floor-choice panel.
#pragma once

#include "app/luxurymall/node/MallFit.h"
#include "host/node/life_node.h"

namespace town::luxurymall {

class S_elevator : public StaticNode {
 public:
  static constexpr int kHolderId = 51;
  static constexpr int kMaxRiders = 5;
  static constexpr float kWidth = 349;
  static constexpr float kHeight = 535;

  // Reads `isOpen`; holder 51 on the layer and `_elevator`.
  void ctor(const Value& params) override;
  // The base's picture, then the entrance halo.
  void onRender() override;
  void loadOther() override;
  // An arrival opens the doors and lets the riders out; otherwise the cabin starts shut.
  void initData() override;
  // Characters (no babies) near the open cabin get in while fewer than five ride; anything
  // else falls to the floor after putting down its cart.
  bool staticJudgeNode(LifeNode* node) override;
  // A rider lifted out stands again and is a drop target again.
  void roleTouchBegan(LifeNode* node) override;
  // A character just put in opens the panel (unless another finger is down).
  void roleTouchEnded(LifeNode* node, const Touches& t) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  // Stored closed.
  void onExitTransitionStart() override;

  // Called by the panel: close the doors, then 0.1 s later address every rider to `floor`.
  void roleChangeFloor(int floor);
  // The doors close 5 s later if still open; nothing when one is already pending.
  void autoCloseAction();
  // A request for the panel: a pending closing is cancelled and the layer opens the panel.
  void nextStep();
  // Doors open; 0.8 s later every rider steps out in front of the cabin.
  void arriveFloor();
  // Cancels the pending automatic closing.
  void cancelAutoClose();
  // Closes every leaf (busy, status 2) and marks the cabin shut.
  void closeAllDoors();

  bool _isOpen = false;
  bool _canPut = false;
  Handle<Node> _autoAct;  // carrier of the pending automatic closing
  Point _beganPos;
  bool _isMove = false;

 private:
  StillTap tap_;
};

class S_elevator_door : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void loadDisplay() override;
  // Unless the place was entered by an elevator arrival the leaf starts closed.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;

  // Both leaves flip their status: open ones open the cabin, closed ones shut it.
  void doorEvent();
  // The callers mark the leaf busy and set its status first.
  void openDoor();
  void closeDoor();
  std::string framePicture(int frame) const;
  // Frame 5 when open, 1 when closed; the left leaf takes taps only while closed.
  void showRestingPose();

  int _dir = 1;  // 1 left leaf, 2 right leaf
  bool _touchTag = false;

 private:
  StillTap tap_;
};

class S_elevator_board : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // The button of the current floor is lit and takes no taps.
  void initData() override;
  // Every call button lit for the current floor, dark for the others.
  void showCurrentFloor();
};

class S_elevator_button : public StaticNode {
 public:
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  // Lights, bounces, opens the panel; 0.2 s later the board shows the current floor again.
  void buttonEvent();
  // Full colour again (after the game comes back from the background).
  void updateEvent();
  void showLit(bool lit);

  bool _touchTag = false;

 private:
  StillTap tap_;
};

}  // namespace town::luxurymall
