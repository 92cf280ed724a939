// The floor-choice panel of the mall's elevator: one button per floor, the current floor
// marked and inert. A choice closes the doors, addresses the riders to that floor, scrolls the
// strip there and reloads the mall on it; a close without a choice lets the doors close 5 s
// later.
#pragma once

#include <map>

#include "host/popup/base_popup.h"

namespace town::luxurymall {

class MainLayer;

class PopupElevator : public BasePopup {
 public:
  static constexpr const char* kPlain = "common/elevator/s_frame1.png";
  static constexpr const char* kMarked = "common/elevator/s_frame2.png";

  PopupElevator();
  void ctor(const PopupParams& params) override;
  // The base's content, the close button, then the floor buttons.
  void onRender() override;
  void loadItem();
  void touchSelectFrame(Sprite* item, int floor);
  // The button of `floor` marked, every other one plain.
  void changeDisplay(int floor);
  void onFloorButton(int floor);
  void floorScrollview(int floor, bool arriveFloor, bool isMulChange);
  void playPopupSnd(bool isEnd) override;
  // Closed without a choice: the cabin's doors close 5 s later.
  void afterQuit() override;

  std::map<int, Handle<Sprite>> _items;
  float _btnSize = 1;
  // A floor was chosen (the base's busy flag `_isTouch` stays the base's).
  bool _floorChosen = false;

 private:
  MainLayer* host() const;
  void choose(int floor);
};

}  // namespace town::luxurymall
