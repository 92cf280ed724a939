// The drawing pad's tools: the pen that draws on the surface, the dragged copy of a sticker
// and the eraser.
#pragma once

#include <optional>
#include <string>

#include "engine/sprite.h"

namespace town::zvhome {

class Draw;
class DrawPopup;

struct DrawToolParams {
  DrawPopup* popup = nullptr;
  Node* layer = nullptr;
  Draw* drawBoard = nullptr;
  int id = 1;  // the pen's colour number
  bool isEnter = false;
  int barId = 0;
  Node* earserBox = nullptr;
};

// A pen: it follows the finger on the surface and draws in its colour. It leaves when a newer
// pen replaces it and goes with its pop-up.
class DrawPen : public Sprite {
 public:
  static constexpr const char* kModule = "app.zvhome.node.draw.DrawPen";
  std::string className() const override { return "DrawPen"; }
  static std::shared_ptr<DrawPen> create(const DrawToolParams& params);

  void enter();
  void quit();
  void changeColor(int id);
  // Touches from the surface (world points); began answers whether the pen takes the touch.
  bool onTouchBegan(float x, float y);
  void onTouchMoved(float x, float y);
  void onTouchEnded(float x, float y);
  Color3 color() const;

  Handle<DrawPopup> _popup;
  Handle<Node> _layer;
  Handle<Draw> _drawBoard;
  int _id = 1;
  bool _canTouch = false;
  bool _isQuit = false;
  std::optional<Point> _touchPos;  // first finger point of a drag out of the bar
  std::optional<Point> _lastPos;

 private:
  void follow(Point world);
};

// The sticker copy dragged out of bar 2 or 3.
class DrawMove : public Sprite {
 public:
  static constexpr const char* kModule = "app.zvhome.node.draw.DrawMove";
  std::string className() const override { return "DrawMove"; }
  static std::shared_ptr<DrawMove> create(const DrawToolParams& params);
  int _barId = 0;
  int _id = 0;
  std::string _imagePath;
  Handle<DrawPopup> _popup;
  Handle<Node> _layer;
};

// The eraser: picked up from its box, it rubs out where it is dragged over the surface and
// goes back into the box when let go.
class DrawEarser : public Sprite {
 public:
  static constexpr const char* kModule = "app.zvhome.node.draw.DrawEarser";
  static constexpr float kStampScale = 2;
  std::string className() const override { return "DrawEarser"; }
  static std::shared_ptr<DrawEarser> create(const DrawToolParams& params);

  bool onTouchBegan(float x, float y);
  void onTouchMoved(float x, float y);
  void onTouchEnded(float x, float y);

  Handle<DrawPopup> _popup;
  Handle<Draw> _drawBoard;
  Handle<Node> _earserBox;
  Point _homePos;
  std::optional<Point> _lastPos;
  bool _erased = false;
};

}  // namespace town::zvhome
