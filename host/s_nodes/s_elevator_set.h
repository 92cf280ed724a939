// The elevator set of the multi-floor places with a five-rider cabin: the cabin (holder 51,
// extent 349 x 535, floor plate, entrance halo), its two door leaves (frames 1 shut to 5 open),
// the call board and its call buttons. A tap on the cabin or a call button opens the doors and
// the layer's floor-choice pop-up; a choice closes the doors and files the riders for the cabin
// of the chosen floor, where an arrival opens the doors and lets them out. Each place gives its
// pictures and rules (`ElevatorSetValues`) through thin classes of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/diy/furnishing_tap.h"
#include "host/node/life_node.h"
#include "host/popup/floor_choice_popup.h"
#include "host/tools/pass_through_tap.h"

namespace town {

class MultistoreyMainLayer;

struct ElevatorSetValues {
  // Folder of the set's pictures: "bottom.png", "board.png", "door/<dir>000<frame>.png",
  // "button/<tag>_<1 unlit | 2 lit>.png".
  std::string folder;
  Point bottomAt{171, -12};
  bool hasPlate = true;
  // A cabin without leaves shows its own door ("<cabinDoor>1.png" shut, "2.png" open) and
  // plays the leaves' sounds.
  std::string cabinDoor;
  Point cabinDoorAt{174.5f, 0};
  // A character put into the open cabin opens the pop-up.
  bool openOnRiderDrop = false;
  // A character taken stands this far inside the cabin's side walls.
  float riderMargin = 20;
  // A drop the cabin does not take with its feet at or below the cabin's bottom is offered
  // to the other nodes under it (else it falls in front of the cabin).
  bool offerBelow = true;
  // A call button's floor is its tag plus this.
  int buttonFloorOffset = 1;
  // Call buttons ignore touches while the place is being furnished.
  bool buttonsNeedPlay = true;
  // The cabin and the leaves take their taps while the place is being furnished too.
  bool tapsWhileFurnishing = false;
  // The right leaf stands behind the cabin and, shut, behind the left leaf: only a picture,
  // the cabin or the left leaf takes every tap over it.
  bool rightLeafOnlyPicture = false;
  // The scene id written into the riders' entries (the layer's `_sceneId` when 0).
  int riderSceneId = 0;
};

class ElevatorCar : public StaticNode, public ElevatorCabin, public FurnishingTapTarget {
 public:
  static constexpr int kHolderId = 51;
  static constexpr int kMaxRiders = 5;
  static constexpr float kWidth = 349;
  static constexpr float kHeight = 535;
  ElevatorSetValues values;

  // Reads `isOpen`; holder 51 on the layer and its `_elevator`.
  void ctor(const Value& params) override;
  // The base's picture, then the entrance halo.
  void onRender() override;
  void loadOther() override;
  // An arrival opens the doors and lets the riders out; otherwise the cabin starts shut.
  void initData() override;
  // Characters (no babies) near the open cabin get in while fewer than five ride.
  bool staticJudgeNode(LifeNode* node) override;
  // A rider lifted out stands again and is a drop target again.
  void roleTouchBegan(LifeNode* node) override;
  void roleTouchEnded(LifeNode* node, const Touches& t) override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  bool tapsWhileFurnishing() const override { return values.tapsWhileFurnishing; }
  // The cabin answers over what it shows: its box, the floor plate, the cabin door and the
  // entrance halo on the floor in front of it.
  Rect getTouchBox() override;
  // Stored shut.
  void onExitTransitionStart() override;

  void roleChangeFloor(int floor) override;
  void autoCloseAction() override;
  bool cabinOpen() const override { return _isOpen; }
  // Every shut leaf opens (busy, status 1); the cabin is open.
  void openCabin() override;
  // A request for the pop-up: a pending closing is cancelled and the layer opens it.
  void nextStep();
  void arriveFloor();
  void cancelAutoClose();
  void closeAllDoors();
  // The cabin's own door shown for `_isOpen` (with its sound when `sound`).
  void showCabinDoor(bool sound);
  Handle<Sprite> _door;
  Handle<Sprite> _plate;

  bool _isOpen = false;
  bool _canPut = false;
  Handle<Node> _autoAct;
  PassThroughTap _tap;
};

class ElevatorLeaf : public StaticNode, public FurnishingTapTarget {
 public:
  ElevatorSetValues values;
  void ctor(const Value& params) override;
  void loadDisplay() override;
  // Unless the place was entered by an elevator arrival the leaf starts shut.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  bool tapsWhileFurnishing() const override { return values.tapsWhileFurnishing; }
  void onExitTransitionStart() override;
  // Every leaf flips its status: open ones open the cabin, shut ones shut it.
  void doorEvent();
  // The callers mark the leaf busy and set its status first.
  void openDoor();
  void closeDoor();
  std::string framePicture(int frame) const;
  void showRestingPose();

  int _dir = 1;  // 1 left leaf, 2 right leaf
  bool _touchTag = false;
  PassThroughTap _tap;
};

class ElevatorBoard : public StaticNode {
 public:
  ElevatorSetValues values;
  void ctor(const Value& params) override;
  // The current floor's button is lit and takes no taps.
  void initData() override;
  void showCurrentFloor();
};

class ElevatorCallButton : public StaticNode {
 public:
  ElevatorSetValues values;
  void ctor(const Value& params) override;
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  // Lights, bounces, opens the pop-up; 0.2 s later the board shows the current floor again.
  void buttonEvent();
  void showLit(bool lit);
  int floor() const { return _tag + values.buttonFloorOffset; }

  bool _touchTag = false;
  PassThroughTap _tap;
};

// The set's parts on the running layer.
MultistoreyMainLayer* elevatorLayer();
std::vector<ElevatorLeaf*> elevatorLeaves();
ElevatorCar* elevatorCar();

}  // namespace town
