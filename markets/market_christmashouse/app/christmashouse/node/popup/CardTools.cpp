/*
 * Carries finger movement to the card as strokes, and supplies the pictures that are dragged onto
 * it. Pen and eraser work alike: each remembers the last point, asks the card to draw from there
 * to the new one when both lie on it, and marks the pop-up's card as changed only if something was
 * drawn. They differ in the colour passed and the stroke size. The pen is moved by its bar cell or
 * the card until `bindOwnTouch` gives it touches of its own; the eraser has them from creation and
 * returns to its box.
 */
#include "app/christmashouse/node/popup/CardTools.h"

#include "app/christmashouse/node/popup/Card.h"
#include "app/christmashouse/node/popup/PopupCard.h"
#include "engine/action.h"

namespace town::christmashouse {

namespace {
// Whether a world point lies on the card.
bool overCard(Card* card, Point world) {
  return card && !isNodeGone(card) && card->getBoundingBoxWorld().containsPoint(world);
}
// The drawing changed: the card is kept on closing.
void cardChanged(PopupCard* popup) {
  if (popup && !isNodeGone(popup)) popup->setCreatCard();
}
}  // namespace

std::optional<Color3> crayonColor(int id) {
  static const Color3 colors[7] = {{255, 54, 62},  {255, 141, 52}, {243, 215, 72}, {113, 203, 68},
                                   {58, 164, 251}, {195, 108, 250}, {28, 28, 28}};
  // Ids count from 1, so crayon 3 takes `colors[2]`, (243, 215, 72). An id outside 1 to 7 gives no
  // colour, which `Card::draw` takes as erasing.
  if (id >= 1 && id <= 7) return colors[id - 1];
  return std::nullopt;
}

// ---------------- Pen ----------------

std::shared_ptr<CardPen> CardPen::create(const CardToolParams& p) {
  auto pen = std::make_shared<CardPen>();
  pen->_id = p.id;
  pen->display("christmashouse/static/popup/1/pen/" + std::to_string(p.id) + ".png");
  // The tip, at the lower left, is where it draws.
  pen->setAnchorPoint({0.1f, 0.1f});
  if (p.popup) pen->_popup = Handle<PopupCard>(p.popup->selfAs<PopupCard>());
  if (p.layer) pen->_layer = Handle<Node>(p.layer->self());
  if (p.card) pen->_card = Handle<Card>(p.card->selfAs<Card>());
  if (p.isEnter) {
    pen->setScale(0.6f);
    pen->runAction(act::ease(act::scaleTo(0.2, 1, 1), "backout"));
  }
  return pen;
}

void CardPen::changeColor(int id) {
  // The id picks both the picture and the colour of later strokes, since `onTouchMoved` looks the
  // colour up on each move.
  _id = id;
  display("christmashouse/static/popup/1/pen/" + std::to_string(id) + ".png");
}

void CardPen::follow(Point world) {
  if (Node* parent = getParent()) setPosition(parent->convertToNodeSpace(world));
}

int CardPen::onTouchBegan(float x, float y, const Touches&) {
  if (_isQuit || !_canTouch) return SIGN_TOUCH_NONE;
  _touchPos = Point(x, y);
  follow(Point(x, y));
  return SIGN_TOUCH_BEGAN_SWALLOWS;
}

void CardPen::onTouchMoved(float x, float y, const Touches&) {
  if (_isQuit) return;
  Point now(x, y);
  if (!_touchPos) _touchPos = now;
  Card* card = _card.get();
  // Both ends must lie on the card's bounding box, so a segment that crosses its edge is left out
  // whole. A stroke too short to draw returns 0 and leaves the card unchanged.
  if (overCard(card, *_touchPos) && overCard(card, now) && card->draw(*_touchPos, now, crayonColor(_id)) > 0)
    cardChanged(_popup.get());
  // The start moves on only after more than 1 unit, the same limit below which `draw` does
  // nothing. Two slow moves of 0.6 therefore add up to a segment of 1.2 that is drawn, instead of
  // both being lost.
  if (_touchPos->distance(now) > 1) _touchPos = now;
  follow(now);
}

// Forgetting the point keeps the next stroke from being joined to the end of this one.
void CardPen::onTouchEnded(float, float, const Touches&) { _touchPos.reset(); }

void CardPen::bindOwnTouch() {
  // The handlers hold the pen weakly, so its own touch binding does not keep it alive.
  std::weak_ptr<CardPen> wp = selfAs<CardPen>();
  bindTouch({[wp](float x, float y, const Touches& t) {
               auto p = wp.lock();
               return p ? p->onTouchBegan(x, y, t) : int(SIGN_TOUCH_NONE);
             },
             [wp](float x, float y, const Touches& t) {
               if (auto p = wp.lock()) p->onTouchMoved(x, y, t);
               return int(SIGN_TOUCH_NONE);
             },
             [wp](float x, float y, const Touches& t) {
               if (auto p = wp.lock()) p->onTouchEnded(x, y, t);
             },
             nullptr});
}

void CardPen::quit() {
  if (_isQuit) return;
  // The flag is set first: moves that still arrive during the 0.3 s exit are ignored, and a second
  // call cannot restart it. Running actions are stopped before the exit begins, as stopping them
  // later would end the exit and its final removal too.
  _isQuit = true;
  _canTouch = false;
  unbindTouch();
  stopAllActions();
  runAction(act::sequence({act::spawn({act::moveBy(0.3, {300, 0}), act::fadeTo(0.3, 0)}), act::remove()}));
}

// ---------------- Dragged stamp or frame ----------------

std::shared_ptr<CardMove> CardMove::create(const CardToolParams& p) {
  auto m = std::make_shared<CardMove>();
  m->display(p.imgName);
  m->setScale(p.size);
  m->_barId = p.barId;
  m->_id = p.id;
  // `PopupCard::ui2Event` reads this path to build the stamp on the card from the dragged picture.
  m->_imagePath = p.imgName;
  return m;
}

// ---------------- Eraser ----------------

std::shared_ptr<CardEarser> CardEarser::create(const CardToolParams& p) {
  auto e = std::make_shared<CardEarser>();
  e->display("christmashouse/static/popup/earser.png");
  if (p.popup) e->_popup = Handle<PopupCard>(p.popup->selfAs<PopupCard>());
  if (p.layer) e->_layer = Handle<Node>(p.layer->self());
  if (p.card) e->_card = Handle<Card>(p.card->selfAs<Card>());
  if (p.earserBox) e->_earserBox = Handle<Node>(p.earserBox->self());
  std::weak_ptr<CardEarser> we = e;
  e->bindTouch({[we](float x, float y, const Touches&) {
                  auto s = we.lock();
                  return s ? s->onTouchBegan(x, y) : int(SIGN_TOUCH_NONE);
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

int CardEarser::onTouchBegan(float x, float y) {
  PopupCard* popup = _popup.get();
  // `_out` turns away a second finger while the eraser is held. It is already false during the way
  // back, so the eraser can be caught again before it reaches the box.
  if (!popup || isNodeGone(popup) || !popup->_canTouch || _out) return SIGN_TOUCH_NONE;
  _out = true;
  _last = Point(x, y);
  // A return still running would pull the eraser away from the finger.
  stopAllActions();
  setScale(1.1f);
  if (Node* parent = getParent()) setPosition(parent->convertToNodeSpace(Point(x, y)));
  return SIGN_TOUCH_BEGAN_SWALLOWS;
}

void CardEarser::onTouchMoved(float x, float y) {
  if (!_out) return;
  Point now(x, y);
  Card* card = _card.get();
  if (_last && overCard(card, *_last) && overCard(card, now) &&
      card->draw(*_last, now, std::nullopt, Card::kStroke, kStrokeScale) > 0)
    cardChanged(_popup.get());
  // As with the pen, short moves add up until they are more than 1 unit long.
  if (!_last || _last->distance(now) > 1) _last = now;
  if (Node* parent = getParent()) setPosition(parent->convertToNodeSpace(now));
}

void CardEarser::onTouchEnded(float, float) {
  if (!_out) return;
  _out = false;
  _last.reset();
  // Back into its box.
  Node* box = _earserBox.get();
  // The eraser is a child of the box, so half the box's size is the box's middle in the eraser's
  // own parent coordinates. Without a box it stays where it is and only its scale goes back to 1.
  Point home = box ? Point(box->getContentSize().width / 2, box->getContentSize().height / 2) : getPosition();
  runAction(act::spawn({act::ease(act::moveTo(0.2, home), "sineout"), act::scaleTo(0.2, 1, 1)}));
}

}  // namespace town::christmashouse
