// The home's upper-floor backdrop: balcony, parents' bedroom, bathroom and kids' room, with
// drifting clouds, swaying door curtains, falling leaves and the night mask.
#pragma once

#include <vector>

#include "app/zvhome/node/Floor1.h"

namespace town::zvhome {

class Floor2 : public FloorBackdrop {
 public:
  std::string className() const override { return "Floor2"; }
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  Value getBufferInfo() override { return homeBufferInfo(); }

  void loadWall();
  void loadScreen1();
  void loadScreen2();
  void loadScreen3();
  void loadScreen4();
  void littleFlow();
  void loadNightMask();
  // The endless sway of a door curtain.
  void breathing2(Node* curtain);
  // The endless wavy drift of a cloud at its own size.
  void cloudAction(Node* cloud);

  std::vector<Handle<Sprite>> _curtains;
  std::vector<Handle<Sprite>> _clouds;
  Handle<Sprite> _nightMask;

 private:
  Node* strip() const;
  bool night_ = false;
};

}  // namespace town::zvhome
