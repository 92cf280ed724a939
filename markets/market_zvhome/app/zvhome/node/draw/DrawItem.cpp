/*
 * Turns touches on a bar cell into pens and stickers for the pad. A press highlights the cell;
 * dragging out makes a real pen for bar 1 or a sticker copy for the other bars, and `_move` holds
 * that node until release. endedEven offers it to the pop-up's uiEvent, whose answer decides who
 * disposes of a sticker, while endedEvenAll handles plain taps and bar scrolls.
 */
#include "app/zvhome/node/draw/DrawItem.h"

#include "app/zvhome/node/draw/Draw.h"
#include "app/zvhome/node/draw/DrawPopup.h"
#include "app/zvhome/node/draw/DrawTools.h"
#include "host/package.h"
#include "host/tools/query.h"

namespace town::zvhome {

std::shared_ptr<DrawItem> DrawItem::create(const ItemParams& params) {
  auto item = std::make_shared<DrawItem>();
  item->ctor(params);
  return item;
}

DrawPopup* DrawItem::popup() const { return dynamic_cast<DrawPopup*>(_popup.get()); }

void DrawItem::createContent() {
  if (_barId == 1)
    _offsetP = Point(20, 0);
  else
    _offsetP = _params.get("offsetP").asPoint(Point(0, 0));
  _contentSize = _barId == 2 ? 0.9f : 1.0f;
  if (_image.empty()) return;
  auto c = Sprite::create(_image);
  Size s = getContentSize();
  c->p(Point(s.width / 2, s.height / 2) + _offsetP)->to(this, 1);
  c->setScale(_contentSize);
  _content = c;
}

void DrawItem::setHighlight(bool on) {
  _isTouch = on;
  display(DrawPopup::pic(on ? "ui/grid2.png" : "ui/grid.png"));
}

void DrawItem::beganEven(float, float) {
  _firstMove = true;
  // Kept before the highlight overwrites it, so that endedEvenAll can restore the old look after a
  // scroll.
  _markedBefore = _isTouch;
  setHighlight(true);
}

NodePtr DrawItem::createMoveNode(float x, float y) {
  DrawPopup* p = popup();
  Node* l = layer();
  if (!p || !l) return nullptr;
  Point at = l->convertToNodeSpace(Point(x, y));
  DrawToolParams tp;
  tp.popup = p;
  tp.layer = l;
  tp.drawBoard = p->_drawBoard.get();
  tp.id = _id;
  tp.barId = _barId;
  if (_barId == 1) {
    tp.isEnter = true;
    auto pen = DrawPen::create(tp);
    pen->p(at)->to(l, 999);
    pen->_canTouch = true;
    // The new pen replaces the pop-up's current one as soon as the drag starts, and the old one is
    // told to quit.
    p->setPen(pen);
    return pen;
  }
  auto copy = DrawMove::create(tp);
  copy->setScale(1.1f);
  copy->p(at)->to(l, 999);
  return copy;
}

void DrawItem::movedEven(float x, float y) {
  Node* m = _move.get();
  if (!m || isNodeGone(m)) return;
  BaseItem::movedEven(x, y);
  qx::si::Tool::limitRectMove(qx::si::LimitRectMoveParams(m));
  if (auto* pen = dynamic_cast<DrawPen*>(m)) {
    // This path calls no onTouchBegan on the pen, so its touch point is set by hand before the
    // first move reaches it.
    if (_firstMove) pen->_touchPos = Point(x, y);
    pen->onTouchMoved(x, y);
  }
  _firstMove = false;
}

void DrawItem::endedEven(float x, float y) {
  DrawPopup* p = popup();
  Node* m = _move.get();
  if (auto* pen = dynamic_cast<DrawPen*>(m)) pen->onTouchEnded(x, y);
  bool accepted = p && p->uiEvent(_barId, _id, m);
  if (_barId == 1) {
    _move.reset();  // the pen stays where it was let go
  } else if (accepted) {
    _move.reset();  // the pop-up slaps the sticker down and removes the copy
  } else {
    fallDown();
  }
  if (p) p->updateTouchItem(_barId, _id);
  if (_barId != 1) {
    // A refused copy that fallDown left in `_move` is removed here; an accepted one is no longer
    // in `_move`, so its slap animation runs on.
    if (Node* left = _move.get(); left && !isNodeGone(left)) left->remove();
    _move.reset();
  }
}

void DrawItem::endedEvenAll(float, float) {
  DrawPopup* p = popup();
  // A scroll of the bar is no tap: the cell keeps the look it had.
  if (_isMoveBar && !_isMoveUi) {
    setHighlight(_markedBefore);
    return;
  }
  // A drag is settled in endedEven; here a tap goes to uiEvent with no node, which bar 1 takes as
  // a colour change.
  if (_isMoveUi || !p || !p->_canTouch) return;
  p->uiEvent(_barId, _id, nullptr);
  p->updateTouchItem(_barId, _id);
}

TOWN_PACKAGE_CLASS("zvhome", DrawItem::kModule, DrawItem);

}  // namespace town::zvhome
