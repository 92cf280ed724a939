/*
 * Builds a two-layer drawing surface and paints into its upper canvas. create stacks a tinted
 * board sprite below a canvas that starts with the plain board on it, and forwards touches to
 * whichever pen the pop-up holds at that moment. Paint comes in through draw, which lays stamps
 * along a line, and creatImg, which paints one picture. Both take world points, converted to
 * canvas space just before painting.
 */
#include "app/zvhome/node/draw/Draw.h"

#include <cmath>

#include "app/zvhome/node/draw/DrawPopup.h"
#include "app/zvhome/node/draw/DrawTools.h"
#include "host/package.h"
#include "host/s_nodes/s_base_draw_board.h"

namespace town::zvhome {

std::shared_ptr<Draw> Draw::create(DrawPopup* popup, Node* layer) {
  auto d = std::make_shared<Draw>();
  if (popup) d->_popup = Handle<DrawPopup>(popup->selfAs<DrawPopup>());
  if (layer) d->_layer = Handle<Node>(layer->self());
  std::string board = DrawPopup::pic("board.png");
  auto under = Sprite::create(board);
  Size s = under->getContentSize();
  d->setAnchorPoint({0.5f, 0.5f});
  d->setContentSize(s);
  under->setColor(kUnderTint);
  under->p(s.width / 2, s.height / 2)->to(d.get(), 0);
  d->_under = under;
  // Without a canvas the pad is still returned; draw and creatImg check `_render` and then do
  // nothing.
  if (auto canvas = RenderCanvas::create(s.width, s.height)) {
    canvas->p(s.width / 2, s.height / 2)->to(d.get(), 1);
    // The pad starts as the plain board.
    auto start = Sprite::create(board);
    start->setPosition(s.width / 2, s.height / 2);
    canvas->drawNode(*start);
    d->_render = canvas;
  }
  // The touch callbacks are stored on the pad itself, so a strong pointer in them would keep it
  // alive for good.
  std::weak_ptr<Draw> wd = d;
  d->bindTouch({[wd](float x, float y, const Touches& t) {
                  auto s = wd.lock();
                  return s ? s->onTouchBegan(x, y, t) : int(SIGN_TOUCH_NONE);
                },
                [wd](float x, float y, const Touches& t) {
                  if (auto s = wd.lock()) s->onTouchMoved(x, y, t);
                  return int(SIGN_TOUCH_NONE);
                },
                [wd](float x, float y, const Touches& t) {
                  if (auto s = wd.lock()) s->onTouchEnded(x, y, t);
                },
                nullptr});
  return d;
}

void Draw::paintStamp(RenderCanvas* canvas, const std::string& path, Point world, float scale,
                      std::optional<Color3> color, bool blankStandIn) {
  SpritePtr stamp =
      blankStandIn ? S_baseDrawBoard::stampSprite(path, kStrokeSize) : Sprite::create(path);
  stamp->setScale(scale);
  stamp->setPosition(canvas->canvasPointFromWorld(world));
  // DEST_OUT keeps the canvas only where the stamp is transparent, so the stamp's alpha sets how
  // much is erased.
  if (color)
    stamp->setColor(*color);
  else
    stamp->setBlendOperator(CAIRO_OPERATOR_DEST_OUT);
  canvas->drawNode(*stamp);
  ++_stamps;
}

void Draw::draw(Point startPos, Point endPos, std::optional<Color3> color,
                const std::string& paintPath, float scaleSize) {
  RenderCanvas* canvas = _render.get();
  if (!canvas || isNodeGone(canvas)) return;
  std::string path = paintPath.empty() ? DrawPopup::pic("stroke.png") : paintPath;
  float d = startPos.distance(endPos);
  // A stroke of no length paints nothing, and the division by d below never sees zero.
  if (!(d > 0)) return;
  canvas->begin();
  // The end point gets a stamp when d is a multiple of 11: d = 30 stamps at 0, 11 and 22, d = 33
  // also at 33.
  for (float i = 0; i <= d; i += kStep)
    paintStamp(canvas, path, startPos + (endPos - startPos) * (i / d), scaleSize, color, true);
  canvas->end();
}

void Draw::creatImg(const std::string& paintPath, Point pos) {
  RenderCanvas* canvas = _render.get();
  if (!canvas || isNodeGone(canvas) || paintPath.empty()) return;
  auto sticker = Sprite::create(paintPath);
  sticker->setPosition(canvas->canvasPointFromWorld(pos));
  canvas->drawNode(*sticker);
  ++_stamps;
}

int Draw::onTouchBegan(float x, float y, const Touches&) {
  DrawPopup* p = _popup.get();
  DrawPen* pen = p ? p->_pen.get() : nullptr;
  // Without a live pen the touch is left unclaimed.
  if (!pen || isNodeGone(pen)) return SIGN_TOUCH_NONE;
  return pen->onTouchBegan(x, y) ? int(SIGN_TOUCH_BEGAN_SWALLOWS) : int(SIGN_TOUCH_NONE);
}

void Draw::onTouchMoved(float x, float y, const Touches&) {
  DrawPopup* p = _popup.get();
  if (DrawPen* pen = p ? p->_pen.get() : nullptr; pen && !isNodeGone(pen)) pen->onTouchMoved(x, y);
}

void Draw::onTouchEnded(float x, float y, const Touches&) {
  DrawPopup* p = _popup.get();
  if (DrawPen* pen = p ? p->_pen.get() : nullptr; pen && !isNodeGone(pen)) pen->onTouchEnded(x, y);
}

TOWN_PACKAGE_CLASS("zvhome", Draw::kModule, Draw);

}  // namespace town::zvhome
