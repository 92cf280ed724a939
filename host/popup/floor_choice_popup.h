// The elevator's floor-choice pop-up of the multi-floor places: one row per floor from the
// place's first listed floor up, the current floor marked and inert. A choice marks its row,
// pulses it, closes the pop-up keeping the place's touches blocked, sends the cabin's riders to
// that floor and starts the layer's ride (`floorScroll`) that re-enters the scene there; a close
// without a choice lets the cabin close its doors by itself. Each place gives its values (first
// row, row and number pictures, row placement, optional icons).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "host/popup/base_popup.h"

namespace town {

class MultistoreyMainLayer;

// What the pop-up needs of an elevator cabin (published on the main layer as `_elevator`).
class ElevatorCabin {
 public:
  virtual ~ElevatorCabin() = default;
  // Closes the doors and, before the scene is left, files every rider for floor `index`.
  virtual void roleChangeFloor(int index) = 0;
  // Closes the doors a while later unless a close is already pending.
  virtual void autoCloseAction() = 0;
  // Whether the doors stand open, and opening them for the pop-up.
  virtual bool cabinOpen() const { return true; }
  virtual void openCabin() {}
};

struct FloorChoiceValues {
  std::string plainRow = "common/elevator/s_frame1.png";
  std::string markedRow = "common/elevator/s_frame2.png";
  // The lowest row's floor (at least the layer's lowest floor).
  int firstFloor = 1;
  // The floor-number picture of a row: "common/elevator/floornum" + (floor + numberOffset).
  int numberOffset = 1;
  Point numberAt{100, 27};
  // Row centres: x (half the frame's width when unset) and y = base + (k - 0.5) x (frame
  // height - 80) / rows, the row standing `rowLift` higher.
  std::optional<float> rowX;
  float rowBaseY = 40;
  float rowLift = 0;
  // An icon beside each row ("<iconPrefix><floor + numberOffset>.png" at x `iconX`, tinted).
  std::string iconPrefix;
  float iconX = 0;
  Color3 iconColor{255, 255, 255};
  // A hidden arrow on each row ("<arrowPrefix><1 | 2>.png", marked like its row).
  std::string arrowPrefix;
  Point arrowAt{60, 40};
  // The chosen mark is the base's busy flag `_isTouch` (else a flag of its own).
  bool choiceIsBusyFlag = true;
  // Rows stop listening once a floor is chosen.
  bool unbindOnChoice = false;
};

class FloorChoicePopup : public BasePopup {
 public:
  FloorChoicePopup() { TAG = "PopupElevator"; }
  void ctor(const PopupParams& params) override;
  // The base's content, the close button, then the rows.
  void onRender() override;
  void loadItem();
  void touchSelectFrame(Sprite* item, int floor);
  // The row of `floor` marked, every other one plain.
  void changeDisplay(int floor);
  void onFloorButton(int floor);
  void floorScrollview(int floor, bool arriveFloor, bool isMulChange);
  // sfx26104019 on opening, sfx26104020 on closing.
  void playPopupSnd(bool isEnd) override;
  // Closed without a choice: the cabin closes by itself.
  void afterQuit() override;
  bool floorChosen() const { return values.choiceIsBusyFlag ? _isTouch : _floorChosen; }

  FloorChoiceValues values;
  std::map<int, Handle<Sprite>> _items;
  std::map<int, Handle<Sprite>> _arrows;
  float _btnSize = 1;
  bool _floorChosen = false;

 protected:
  MultistoreyMainLayer* host() const;
  ElevatorCabin* cabin() const;
  void choose(int floor);
};

}  // namespace town
