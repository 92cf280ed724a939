// The second floor's rooms behind a flap door (the storage room, the washroom cubicle): status 1
// shut, 2 open; the door swings on a tap on itself or on its room, lets what is dropped on it
// fall while shut and passes drops through while open. While shut the door stands in front of
// its room and answers over the room's box too, and the room takes no touch of its own; open,
// the room takes the taps that shut it again. The door registers on its room when
// built and again at game start, so the entry order does not matter; a room without a door
// does nothing.
#pragma once

#include <string>

#include "app/luxurymall/node/TapFixture.h"

namespace town::luxurymall {

class RoomDoor;

class DoorRoom : public StaticNode {
 public:
  void onTouchBegan2(float x, float y, const Touches& t) override;
  RoomDoor* roomDoor() const;
  // The door has just shut (false) or opened (true), or shows its state at game start.
  virtual void doorChanged(bool open) { (void)open; }
  // Takes touches only while its door is open, then tells `doorChanged`.
  void showDoor(bool open);
  Handle<LifeNode> _door;
};

class RoomDoor : public StaticNode {
 public:
  // The pictures' folder ("<folder>1.png" shut, "2.png" open) and the door's strip points.
  struct Look {
    std::string folder;
    Point closed, open;
  };

  void ctor(const Value& params) override;
  void loadOther() override;
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  // Shut, the door's box and its room's box.
  Rect getTouchBox() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override;
  void touchEvent();
  void openDoor();
  void closeDoor();
  void openDoorAction();
  void closeDoorAction();
  FlapPose pose(int status) const;

  virtual const Look& look() const = 0;
  // The room on the main layer this door belongs to, when alive.
  virtual DoorRoom* room() const = 0;

  bool _touchTag = false;
  bool _isDoorAction = false;

 private:
  void registerOnRoom();
};

}  // namespace town::luxurymall
