// The elevator's floor-choice pop-up: one item per floor of the place, the current floor
// marked; choosing another floor sends the cabin's riders there, scrolls the place vertically
// past flat pictures of the other floors and re-enters the scene on the chosen floor.
//
// Its host is the main layer it opens over (by default the toolkit's): a multi-floor main
// layer (floors, `_noTouch`, `loadFalseFloor`, the ride's scroll `floorScroll` and
// `enterNextFloor`) that publishes its cabin as `_elevator`. Without a cabin the choice still
// scrolls and re-enters.
#pragma once

#include <map>

#include "host/popup/base_popup.h"

namespace town {
class MultistoreyMainLayer;
}

namespace town::hospital {

// What the pop-up needs of an elevator cabin.
class ElevatorCabin {
 public:
  virtual ~ElevatorCabin() = default;
  // Closes the door and, before the scene is left, files every rider for floor `index`.
  virtual void roleChangeFloor(int index) = 0;
  // Closes the door a while later unless a close is already pending.
  virtual void autoCloseAction() = 0;
};

class PopupElevator : public BasePopup {
 public:
  PopupElevator();
  void ctor(const PopupParams& params) override;
  // The base's content, the close button, then the floor items.
  void onRender() override;
  void loadItem();
  void touchSelectFrame(Sprite* item, int floor);
  // The item of `floor` marked, every other one plain.
  void changeDisplay(int floor);
  void onFloorButton(int floor);
  void floorScrollview(int floor, bool arriveFloor, bool isMulChange);
  void playPopupSnd(bool isEnd) override;
  void afterQuit() override;

  std::map<int, Handle<Sprite>> _items;
  float _btnSize = 1;

 private:
  MultistoreyMainLayer* host() const;
  ElevatorCabin* cabin() const;
  void pressItem(int floor);
};

}  // namespace town::hospital
