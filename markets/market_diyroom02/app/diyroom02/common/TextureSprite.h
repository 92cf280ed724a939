// An erasable picture of the paper cut (`app.diyroom02.common.TextureSprite`): a canvas that is
// erased with an eraser picture, and a list of check points that tells when enough is erased.
// Erase points, the probe and the check points share the canvas's drawing space, which the
// user keeps equal to the space of this node's parent (the node stands at half the canvas size).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/sprite.h"

namespace town::diyroom02 {

struct TextureSpriteParams {
  std::optional<Size> size;  // default: the screen
  std::string eraserImg;
  std::vector<Point> clearpoints;
  std::function<void()> finishFn;
};

class TextureSprite : public Sprite {
 public:
  static constexpr float kPreciseDistance = 15;
  std::string className() const override { return "TextureSprite"; }
  static std::shared_ptr<TextureSprite> create(const TextureSpriteParams& params);

  void onEnter() override;
  // Makes the canvas once (also done on entering the tree).
  void render();
  // Draws `node` into the canvas at `point`.
  void addTextureAtPoint(Node& node, Point point);
  // Erases at `point` with the eraser picture at the given scale, tests the check points and
  // returns the next point to guide the finger to (the second of those left), if any.
  std::optional<Point> eraserAtPoint(Point point, float scaleX = 1, float scaleY = 1);
  // Removes at most one erased check point under the probe; true when enough is erased.
  bool isFinish(Node* spr);

  Size _size;
  std::string _eraserImg;
  std::function<void()> _finishFn;
  std::vector<Point> _clearpoints;
  int _count = 2;
  Handle<RenderCanvas> _texture;
  Handle<Sprite> _tempItem;
  bool _finishCalled = false;

 private:
  bool rendered_ = false;
};

}  // namespace town::diyroom02
