// The home's floor backdrops: the pictures behind the furniture, the small living details,
// the walk polygon and the buffer-screen values. `Floor1` is the ground floor.
#pragma once

#include <optional>

#include "engine/sprite.h"
#include "host/layers/base_main_layer.h"

namespace town::zvhome {

// One backdrop picture on the strip (design units): anchor, z and optional scale per axis.
struct BackdropPicture {
  const char* path;
  Point pos;
  Point anchor{0.5f, 0.5f};
  int z = 0;
  float scaleX = 1, scaleY = 1;
};

// Adds a backdrop picture to `parent` (the strip) and returns it.
SpritePtr addBackdropPicture(Node* parent, const BackdropPicture& pic);
// A falling leaf: fades in, then drifts sideways by `drift`, drops, turns and fades out.
void flowAction(Node* leaf, float drift);
// Both floors' buffer-screen records (left screen first).
Value homeBufferInfo();

class Floor1 : public FloorBackdrop {
 public:
  std::string className() const override { return "Floor1"; }
  void loadNodes() override;
  Polygon getFloorEdgePos() override;
  Value getBufferInfo() override { return homeBufferInfo(); }

  void loadWall();
  void loadScreen1();
  void loadScreen2();
  void loadScreen3();
  void loadScreen4();
  // The two window views with their frames; by day the swaying tree and the falling leaves.
  void loadOutView();
  void littleFlow();

  Handle<Sprite> _leftView;
  Handle<Sprite> _rightView;
  Handle<Sprite> _tree;

 private:
  Node* strip() const;
  void dropLeaves(Sprite* view);
  bool night_ = false;
};

}  // namespace town::zvhome
