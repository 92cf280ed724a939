// The postcard the child draws on: a drawing canvas over a multicoloured board, so that a
// coloured stroke paints and a stroke without colour cuts through to the colours beneath; the
// stamp on it; its touches go to the pop-up's current pen.
#pragma once

#include <optional>
#include <string>

#include "engine/canvas.h"
#include "engine/sprite.h"

namespace town::christmashouse {

class PopupCard;

class Card : public Sprite {
 public:
  static constexpr float kStep = 11;
  static constexpr float kInner = 0.955f;
  static constexpr const char* kStroke = "christmashouse/static/popup/stroke.png";
  std::string className() const override { return "Card"; }
  static std::shared_ptr<Card> create(PopupCard* popup, Node* layer);

  // A stroke between two world points: a stroke picture every 11 units from the start, tinted
  // with `color`, or erasing (zero, one minus source alpha) without one. Nothing for a segment
  // of length 1 or less. Returns the pictures drawn.
  int draw(Point startPos, Point endPos, std::optional<Color3> color, const std::string& paintPath = kStroke,
           float scaleSize = 1);
  // The stamp picture at a world point, on the card at z 1; it becomes `_stamp`.
  Sprite* creatImg(const std::string& paintPath, Point pos);

  int onTouchBegan(float x, float y, const Touches& t);
  void onTouchMoved(float x, float y, const Touches& t);
  void onTouchEnded(float x, float y, const Touches& t);

  Handle<PopupCard> _popup;
  Handle<Node> _layer;
  Handle<RenderCanvas> _render;
  Handle<Sprite> _stamp;
};

}  // namespace town::christmashouse
