// The mall's floor backdrops `Floor1` to `Floor3`: ground tiles, walls, shop fronts, lamps and
// the elevator shaft, straight into the strip in their z bands; the Christmas decorations in
// the season; the drifting clouds behind the third floor's glass; and each floor's walk polygon.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "host/layers/base_main_layer.h"

namespace town::luxurymall {

// One backdrop picture on the strip (design units).
struct FloorPicture {
  const char* path;
  Point pos;
  Point anchor{0.5f, 0.5f};
  int z = 0;
  float scale = 1;
  float rotation = 0;
  bool flipX = false;
};

// A Christmas decoration of a screen: picture, z, scale and whether it swings.
struct Decoration {
  const char* path;
  int z;
  float scale = 1;
  bool swings = false;
};

class MallFloor : public FloorBackdrop {
 public:
  void loadNodes() override;
  // The six ground tiles; `shift(i)` moves tile i to the left.
  void loadBg();
  void loadWall();
  virtual void loadScreen(int screen) { (void)screen; }
  // Puts pictures into the strip; returns the last one.
  SpritePtr add(const FloorPicture& pic) const;
  void addAll(std::initializer_list<FloorPicture> pics) const;
  // The screen's decorations in the Christmas season (each swinging one draws its own period).
  void addDecorations(int screen, std::initializer_list<Decoration> list) const;
  // A garland's endless swing of 4 degrees each way.
  static void lightShakeAction(Node* node);

 protected:
  virtual int floorNumber() const = 0;
  virtual float tileShift(int tile) const { (void)tile; return 0; }
  Node* strip() const;
};

class Floor1 : public MallFloor {
 public:
  std::string className() const override { return "Floor1"; }
  Polygon getFloorEdgePos() override;
  void loadScreen(int screen) override;

 protected:
  int floorNumber() const override { return 1; }
  float tileShift(int tile) const override { return tile >= 4 ? 1 : 0; }
};

class Floor2 : public MallFloor {
 public:
  std::string className() const override { return "Floor2"; }
  Polygon getFloorEdgePos() override;
  void loadScreen(int screen) override;

 protected:
  int floorNumber() const override { return 2; }
  float tileShift(int tile) const override { return tile == 6 ? 3 : 0; }
};

class Floor3 : public MallFloor {
 public:
  std::string className() const override { return "Floor3"; }
  Polygon getFloorEdgePos() override;
  void loadScreen(int screen) override;
  // One step of the clouds' drift (every 1/30 s on the strip).
  void beFloat();
  // The x a cloud drifts to from `x` with the drawn speed r (10 to 30), and its z band.
  struct CloudStep {
    float x;
    std::optional<int> z;
  };
  static CloudStep cloudStep(float x, int r);

  std::vector<Handle<Sprite>> _cloudTb;

 protected:
  int floorNumber() const override { return 3; }
};

}  // namespace town::luxurymall
