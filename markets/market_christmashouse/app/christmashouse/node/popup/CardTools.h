// The postcard's tools: the crayon that draws where the finger goes on the card, the dragged
// stamp or frame picture, and the eraser that is taken out of its box and rubs the drawing
// back to the colour board.
#pragma once

#include <optional>
#include <string>

#include "engine/sprite.h"

namespace town::christmashouse {

class Card;
class PopupCard;

struct CardToolParams {
  PopupCard* popup = nullptr;
  Node* layer = nullptr;
  Card* card = nullptr;
  int id = 1;
  bool isEnter = false;
  int barId = 0;
  float size = 1;
  std::string imgName;
  Node* earserBox = nullptr;
};

// The colour of crayon 1 to 7; crayon 8 has none (it brings out the colour board).
std::optional<Color3> crayonColor(int id);

class CardPen : public Sprite {
 public:
  std::string className() const override { return "CardPen"; }
  static std::shared_ptr<CardPen> create(const CardToolParams& params);
  // Touches from the card or on the pen itself (world points); began answers the dispatch sign.
  int onTouchBegan(float x, float y, const Touches& t = {});
  void onTouchMoved(float x, float y, const Touches& t = {});
  void onTouchEnded(float x, float y, const Touches& t = {});
  void changeColor(int id);
  // Binds the pen's own touches once it has been let go.
  void bindOwnTouch();
  // Sends the pen away; it is removed once out.
  void quit();

  Handle<PopupCard> _popup;
  Handle<Node> _layer;
  Handle<Card> _card;
  int _id = 1;
  bool _canTouch = false;
  bool _isQuit = false;
  std::optional<Point> _touchPos;

 private:
  void follow(Point world);
};

class CardMove : public Sprite {
 public:
  std::string className() const override { return "CardMove"; }
  static std::shared_ptr<CardMove> create(const CardToolParams& params);
  int _barId = 0;
  int _id = 0;
  std::string _imagePath;
};

class CardEarser : public Sprite {
 public:
  static constexpr float kStrokeScale = 2;
  std::string className() const override { return "CardEarser"; }
  static std::shared_ptr<CardEarser> create(const CardToolParams& params);
  int onTouchBegan(float x, float y);
  void onTouchMoved(float x, float y);
  void onTouchEnded(float x, float y);

  Handle<PopupCard> _popup;
  Handle<Node> _layer;
  Handle<Card> _card;
  Handle<Node> _earserBox;
  std::optional<Point> _last;
  bool _out = false;
};

}  // namespace town::christmashouse
