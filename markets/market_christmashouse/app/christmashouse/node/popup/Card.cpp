/*
 * Builds a card from a coloured board, a canvas over it, and lines and a frame on top, and draws
 * strokes on that canvas. Touches on the card are passed to the pen that the pop-up holds at that
 * moment. Strokes with a colour add to the drawing, while strokes without one erase it and let the
 * coloured board show through.
 */
#include "app/christmashouse/node/popup/Card.h"

#include "app/christmashouse/node/popup/CardTools.h"
#include "app/christmashouse/node/popup/PopupCard.h"
#include "engine/shader.h"
#include "host/tools/tools.h"

namespace town::christmashouse {

std::shared_ptr<Card> Card::create(PopupCard* popup, Node* layer) {
  auto card = std::make_shared<Card>();
  card->display("christmashouse/static/christmaspopup/board.png");
  card->setAnchorPoint({0.5f, 0.5f});
  if (popup) card->_popup = Handle<PopupCard>(popup->selfAs<PopupCard>());
  if (layer) card->_layer = Handle<Node>(layer->self());
  Size s = card->getContentSize();
  Point mid(s.width / 2, s.height / 2);
  auto colors = Sprite::create("christmashouse/static/popup/colorBoard.png");
  colors->setScale(kInner);
  colors->p(mid)->to(card.get(), 0);
  // Without a canvas the card is still built; `_render` then stays empty and draw returns 0.
  if (auto canvas = RenderCanvas::create(s.width * kInner, s.height * kInner)) {
    canvas->p(mid)->to(card.get(), 0);
    // The drawing starts as the board of the season.
    auto start = Sprite::create(Tool.isChristmas() ? "christmashouse/static/christmaspopup/board.png"
                                                   : "christmashouse/static/popup/board.png");
    start->setPosition(canvas->canvasSize().width / 2, canvas->canvasSize().height / 2);
    start->setScale(kInner);
    canvas->drawNode(*start);
    card->_render = Handle<RenderCanvas>(canvas);
  }
  Sprite::create("christmashouse/static/popup/lines.png")->p(446.5f, s.height / 2)->to(card.get(), 1);
  Sprite::create("christmashouse/static/popup/frame.png")->p(mid)->to(card.get(), 10);
  // The callbacks are stored in the card itself, so a shared pointer in them would keep it alive
  // for good.
  std::weak_ptr<Card> wc = card;
  card->bindTouch({[wc](float x, float y, const Touches& t) {
                     auto c = wc.lock();
                     return c ? c->onTouchBegan(x, y, t) : int(SIGN_TOUCH_NONE);
                   },
                   [wc](float x, float y, const Touches& t) {
                     if (auto c = wc.lock()) c->onTouchMoved(x, y, t);
                     return int(SIGN_TOUCH_NONE);
                   },
                   [wc](float x, float y, const Touches& t) {
                     if (auto c = wc.lock()) c->onTouchEnded(x, y, t);
                   },
                   nullptr});
  return card;
}

int Card::draw(Point startPos, Point endPos, std::optional<Color3> color, const std::string& paintPath,
               float scaleSize) {
  RenderCanvas* canvas = _render.get();
  if (!canvas || isNodeGone(canvas)) return 0;
  float d = startPos.distance(endPos);
  // A move of 1 unit or less draws nothing. Written this way round, the test also turns away a
  // distance that is not a number.
  if (!(d > 1)) return 0;
  int drawn = 0;
  canvas->begin();
  // Strokes are set every `kStep` units from the start, with `i / d` as the fraction of the way.
  // If the step were 5, a distance of 12 would give strokes at 0, 5 and 10 and return 3; the end
  // point is hit only when the distance is a multiple of the step.
  for (float i = 0; i <= d; i += kStep) {
    Point world = startPos + (endPos - startPos) * (i / d);
    auto stroke = Sprite::create(paintPath.empty() ? kStroke : paintPath);
    stroke->setScale(scaleSize);
    stroke->setPosition(canvas->canvasPointFromWorld(world));
    if (color)
      stroke->setColor(*color);
    else
      setBlendFunc(*stroke, BlendFunc::erase());
    canvas->drawNode(*stroke);
    ++drawn;
  }
  canvas->end();
  return drawn;
}

// `pos` is in world coordinates. `_stamp` remembers the latest stamp only; earlier ones stay on
// the card as its children, below the frame at 10.
Sprite* Card::creatImg(const std::string& paintPath, Point pos) {
  auto stamp = Sprite::create(paintPath);
  stamp->p(convertToNodeSpace(pos))->to(this, 1);
  _stamp = Handle<Sprite>(stamp);
  return stamp.get();
}

// The pen is looked up anew for each touch, so a change of pen works at once. With no pen, or one
// already gone, the touch is not taken.
int Card::onTouchBegan(float x, float y, const Touches& t) {
  PopupCard* p = _popup.get();
  CardPen* pen = p ? p->_pen.get() : nullptr;
  if (!pen || isNodeGone(pen)) return SIGN_TOUCH_NONE;
  return pen->onTouchBegan(x, y, t);
}

void Card::onTouchMoved(float x, float y, const Touches& t) {
  PopupCard* p = _popup.get();
  if (CardPen* pen = p ? p->_pen.get() : nullptr; pen && !isNodeGone(pen)) pen->onTouchMoved(x, y, t);
}

void Card::onTouchEnded(float x, float y, const Touches& t) {
  PopupCard* p = _popup.get();
  if (CardPen* pen = p ? p->_pen.get() : nullptr; pen && !isNodeGone(pen)) pen->onTouchEnded(x, y, t);
}

}  // namespace town::christmashouse
