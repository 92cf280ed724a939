/*
 * Builds the pen, the sticker copy and the eraser, and turns touches into strokes on the drawing
 * surface. Pen and eraser both keep the last finger point in _lastPos, draw a segment from it to
 * the new point on a move, and clear it when the finger lifts. The pen passes its colour to the
 * surface; the eraser passes no colour and its own stamp scale. The sticker copy handles no
 * touches here and just carries its bar, number and picture path.
 */
#include "app/zvhome/node/draw/DrawTools.h"

#include "app/zvhome/node/draw/Draw.h"
#include "app/zvhome/node/draw/DrawPopup.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/props/generic_prop.h"

namespace town::zvhome {

namespace {

std::string penPicture(int id) { return DrawPopup::pic("1/" + std::to_string(id) + ".png"); }

void moveTo(Node* node, Point world) {
  // The point is in world coordinates, so it is converted for the parent; a node without a parent
  // stays where it is.
  if (Node* parent = node->getParent()) node->setPosition(parent->convertToNodeSpace(world));
}

}  // namespace

// ---------------- DrawPen ----------------

std::shared_ptr<DrawPen> DrawPen::create(const DrawToolParams& params) {
  auto pen = std::make_shared<DrawPen>();
  if (params.popup) pen->_popup = Handle<DrawPopup>(params.popup->selfAs<DrawPopup>());
  if (params.layer) pen->_layer = Handle<Node>(params.layer->self());
  if (params.drawBoard) pen->_drawBoard = Handle<Draw>(params.drawBoard->selfAs<Draw>());
  pen->_id = params.id;
  // Held by its tip.
  pen->setAnchorPoint({0.5f, 0});
  pen->display(penPicture(pen->_id));
  // With isEnter set, the pen binds no touches of its own and draws only when its onTouch methods
  // are called from elsewhere.
  if (!params.isEnter) {
    // The handlers are stored with the pen, so they hold it weakly; a shared pointer here would
    // keep the pen alive through itself.
    std::weak_ptr<DrawPen> wp = pen;
    pen->bindTouch({[wp](float x, float y, const Touches&) {
                      auto s = wp.lock();
                      // Until enter() sets _canTouch, and outside the pen's own picture, the touch
                      // is left to others.
                      if (!s || !s->_canTouch || !s->hitTest(Point(x, y)))
                        return int(SIGN_TOUCH_NONE);
                      return s->onTouchBegan(x, y) ? int(SIGN_TOUCH_BEGAN_SWALLOWS)
                                                   : int(SIGN_TOUCH_NONE);
                    },
                    [wp](float x, float y, const Touches&) {
                      if (auto s = wp.lock()) s->onTouchMoved(x, y);
                      return int(SIGN_TOUCH_NONE);
                    },
                    [wp](float x, float y, const Touches&) {
                      if (auto s = wp.lock()) s->onTouchEnded(x, y);
                    },
                    nullptr});
  }
  // The pen lives outside the pop-up: it leaves when the pop-up closes.
  std::weak_ptr<DrawPen> wp = pen;
  pen->scheduleUpdate([wp](float) {
    auto s = wp.lock();
    if (!s || s->_isQuit) return;
    DrawPopup* p = s->_popup.get();
    if (!p || isNodeGone(p) || p->_isQuit) s->quit();
  });
  return pen;
}

Color3 DrawPen::color() const { return drawToolColor(_id); }

void DrawPen::enter() {
  if (_isQuit) return;
  _canTouch = true;
  stopAllActions();
  runAction(act::spawn({act::fadeTo(0.2, 255), act::ease(act::scaleTo(0.3, 1, 1), "backout")}));
}

void DrawPen::quit() {
  if (_isQuit) return;
  // Set before the fade starts, so a second call from the update or from a replacement does not
  // restart it.
  _isQuit = true;
  _canTouch = false;
  unbindTouch();
  stopAllActions();
  runAction(act::sequence(
      {act::spawn({act::fadeTo(0.2, 0), act::scaleTo(0.2, 0.2f, 0.2f)}), act::remove()}));
}

void DrawPen::changeColor(int id) {
  _id = id;
  display(penPicture(id));
}

void DrawPen::follow(Point world) { moveTo(this, world); }

bool DrawPen::onTouchBegan(float x, float y) {
  if (!_canTouch || _isQuit) return false;
  Point p(x, y);
  follow(p);
  // The first move draws from this point, which joins the stroke to the dot.
  _lastPos = p;
  // A touch alone leaves a dot.
  if (Draw* board = _drawBoard.get(); board && !isNodeGone(board))
    board->draw(p, p + Point(0.5f, 0), color());
  return true;
}

void DrawPen::onTouchMoved(float x, float y) {
  if (!_canTouch || _isQuit) return;
  Point p(x, y);
  follow(p);
  // The stroke continues from the last drawn point; a pen dragged out of the bar starts at its
  // first finger point, and with neither known the segment begins and ends at p.
  Point from = _lastPos ? *_lastPos : (_touchPos ? *_touchPos : p);
  if (Draw* board = _drawBoard.get(); board && !isNodeGone(board)) board->draw(from, p, color());
  _lastPos = p;
}

void DrawPen::onTouchEnded(float, float) {
  _lastPos.reset();
  _touchPos.reset();
}

// ---------------- DrawMove ----------------

std::shared_ptr<DrawMove> DrawMove::create(const DrawToolParams& params) {
  auto m = std::make_shared<DrawMove>();
  m->_barId = params.barId;
  m->_id = params.id;
  if (params.popup) m->_popup = Handle<DrawPopup>(params.popup->selfAs<DrawPopup>());
  if (params.layer) m->_layer = Handle<Node>(params.layer->self());
  m->setAnchorPoint({0.5f, 0.5f});
  // Bar 2 and number 3 give 2/3.png in the pad's folder.
  m->_imagePath =
      DrawPopup::pic(std::to_string(params.barId) + "/" + std::to_string(params.id) + ".png");
  m->display(m->_imagePath);
  return m;
}

// ---------------- DrawEarser ----------------

std::shared_ptr<DrawEarser> DrawEarser::create(const DrawToolParams& params) {
  auto e = std::make_shared<DrawEarser>();
  if (params.popup) e->_popup = Handle<DrawPopup>(params.popup->selfAs<DrawPopup>());
  if (params.drawBoard) e->_drawBoard = Handle<Draw>(params.drawBoard->selfAs<Draw>());
  if (params.earserBox) e->_earserBox = Handle<Node>(params.earserBox->self());
  e->setAnchorPoint({0.5f, 0.5f});
  e->display(DrawPopup::pic("earser.png"));
  std::weak_ptr<DrawEarser> we = e;
  e->bindTouch({[we](float x, float y, const Touches&) {
                  auto s = we.lock();
                  return s && s->onTouchBegan(x, y) ? int(SIGN_TOUCH_BEGAN_SWALLOWS)
                                                    : int(SIGN_TOUCH_NONE);
                },
                [we](float x, float y, const Touches&) {
                  if (auto s = we.lock()) s->onTouchMoved(x, y);
                  return int(SIGN_TOUCH_NONE);
                },
                [we](float x, float y, const Touches&) {
                  if (auto s = we.lock()) s->onTouchEnded(x, y);
                },
                nullptr});
  return e;
}

bool DrawEarser::onTouchBegan(float x, float y) {
  DrawPopup* p = _popup.get();
  if (!p || p->_isQuit || !p->_canTouch) return false;
  stopAllActions();
  if (!_lastPos) _homePos = getPosition();
  _lastPos = Point(x, y);
  moveTo(this, Point(x, y));
  return true;
}

void DrawEarser::onTouchMoved(float x, float y) {
  // Moves count only after an accepted touch, since onTouchBegan is what fills _lastPos.
  if (!_lastPos) return;
  Point p(x, y);
  moveTo(this, p);
  Draw* board = _drawBoard.get();
  // One end on the surface is enough, so a stroke that enters or leaves over the edge is still
  // rubbed out up to it. With both ends outside nothing is drawn.
  if (board && !isNodeGone(board) && (board->hitTest(p) || board->hitTest(*_lastPos))) {
    board->draw(*_lastPos, p, std::nullopt, "", kStampScale);
    _erased = true;
  }
  _lastPos = p;
}

void DrawEarser::onTouchEnded(float, float) {
  if (!_lastPos) return;
  _lastPos.reset();
  runAction(act::ease(act::moveTo(0.2, _homePos), "sineout"));
  // Particle 2 is asked for only after a drag that reached the surface; picking the eraser up and
  // letting go shows none.
  if (_erased) {
    _erased = false;
    if (DrawPopup* p = _popup.get()) p->loadParticle(2);
  }
}

TOWN_PACKAGE_CLASS("zvhome", DrawPen::kModule, DrawPen);
TOWN_PACKAGE_CLASS("zvhome", DrawMove::kModule, DrawMove);
TOWN_PACKAGE_CLASS("zvhome", DrawEarser::kModule, DrawEarser);

}  // namespace town::zvhome
