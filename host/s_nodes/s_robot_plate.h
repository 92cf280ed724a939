// The tray a robot waiter (`D_robot7`) carries: small props put on it ride on it at 0.85 of
// their size, and the waiter (its parent) hears of every change of its load. A place gives its
// picture, size and the limits of its tray (`RobotPlateValues`).
#pragma once

#include <string>

#include "host/node/life_node.h"

namespace town {

struct RobotPlateValues {
  std::string picture;       // none: the plate draws nothing of its own
  std::string front;         // a front layer over the load, or none
  Point frontPos;
  Size size;                 // content size (none: the picture's)
  float widthMargin = 40;    // widest item: the plate's width less this
  float maxHeight = 100;     // highest item
  int maxChildren = 10;      // the plate takes an item while it holds at most this many
  float minY = 3, maxY = 10; // where an item lands
  bool refusedFall = true;   // a refused item falls to its floor point (else it is passed on)
  bool worldBox = false;     // limits in world units (else in strip units)
};

class S_baseRobotPlate : public StaticNode {
 public:
  virtual const RobotPlateValues& values() const = 0;
  void ctor(const Value& params) override;
  // The front layer; then the plate registers as its parent's `_plate`.
  void loadOther() override;
  // Props saved on the plate are shown at 0.85 of their size.
  void initData() override;
  bool staticJudgeNode(LifeNode* node) override;
  void nodeTouchBegan(LifeNode* node) override;
  // A node sent from the plate to the floor falls to its own floor point.
  void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false) override;

 protected:
  void tellWaiter();
};

}  // namespace town
