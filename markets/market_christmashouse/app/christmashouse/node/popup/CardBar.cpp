/*
 * Turns a drag out of a tool bar into a live tool on the postcard, and a tap on a cell into a
 * recolour of the pen already out. While a cell is dragged, the moves reach the new pen through
 * it; on release the pop-up's `ui1Event` to `ui3Event` decide what the drop means. A pen then
 * stays on the layer with touches of its own, while a stamp or frame picture is used up or falls
 * back.
 */
#include "app/christmashouse/node/popup/CardBar.h"

#include "app/christmashouse/node/popup/CardTools.h"
#include "app/christmashouse/node/popup/PopupCard.h"
#include "engine/clip.h"
#include "host/services/sound.h"

namespace town::christmashouse {

// ---------------- Cell ----------------

void CardItem::ctor(const ItemParams& params) {
  _offsetP = params.barId == 1 ? Point(20, 0) : Point(0, 0);
  BaseItem::ctor(params);
}

PopupCard* CardItem::popup() const { return dynamic_cast<PopupCard*>(_popup.get()); }

void CardItem::createContent() {
  setScale(0.95f);
  // The grid picture does not show (opacity would reach the content too): only its size stays.
  Size cs = getContentSize();
  setTexture(nullptr);
  setContentSize(cs);
  auto content = Sprite::create(_image);
  float size = _barId == 2 ? 0.9f : 1;
  // Dividing by 0.95 cancels the cell's own scale: a stamp gets 0.9 / 0.95, about 0.947, and so
  // shows at 0.9; the others show at 1.
  content->setScale(size / 0.95f);
  content->p(cs.width / 2 + _offsetP.x, cs.height / 2 + _offsetP.y)->to(this, 1);
  _content = Handle<Sprite>(content);
}

void CardItem::beganEven(float, float) {
  _isTouch = true;
  _firstMove = true;
}

NodePtr CardItem::createMoveNode(float x, float y) {
  PopupCard* p = popup();
  Node* l = layer();
  if (!p || !l || !_canMove) return nullptr;
  Point at = l->convertToNodeSpace(Point(x, y));
  CardToolParams tp;
  tp.popup = p;
  tp.layer = l;
  tp.card = p->_card.get();
  tp.id = _id;
  tp.barId = _barId;
  if (_barId == 1) {
    tp.isEnter = true;
    auto pen = CardPen::create(tp);
    pen->p(at)->to(l, 999);
    pen->_canTouch = true;
    // The old pen is sent off before `_pen` is overwritten, as the pop-up keeps a handle to one
    // pen only.
    if (CardPen* old = p->_pen.get(); old && !isNodeGone(old)) old->quit();
    p->_pen = Handle<CardPen>(pen);
    p->updateTouchItem(1, _id);
    return pen;
  }
  tp.size = _barId == 2 ? 1 : 0.7f;
  tp.imgName = _barId == 2 ? "christmashouse/static/christmaspopup/2/stamp/" + std::to_string(_id) + ".png"
                           : "christmashouse/static/popup/3/frame/" + std::to_string(_id) + ".png";
  auto move = CardMove::create(tp);
  move->p(at)->to(l, 999);
  return move;
}

void CardItem::movedEven(float x, float y) {
  if (!_canMove) return;
  BaseItem::movedEven(x, y);
  if (_barId != 1) return;
  auto* pen = dynamic_cast<CardPen*>(_move.get());
  if (!pen || isNodeGone(pen)) return;
  // The first move starts the stroke under the finger, so this call has a segment of length 0 and
  // draws nothing.
  if (_firstMove) {
    pen->_touchPos = Point(x, y);
    _firstMove = false;
  }
  pen->onTouchMoved(x, y);
}

void CardItem::endedEven(float, float) {
  PopupCard* p = popup();
  Node* moved = _move.get();
  bool result = false;
  if (p) {
    if (_barId == 1) result = p->ui1Event(_id, moved);
    else if (_barId == 2) result = p->ui2Event(_id, moved);
    else result = p->ui3Event(_id, moved);
  }
  // A pen stays out wherever it is let go, so `result` counts only for stamps and frames. Its
  // stroke is ended before it takes its own touches, and dropping `_move` parts it from the cell.
  if (_barId == 1) {
    if (auto* pen = dynamic_cast<CardPen*>(moved); pen && !isNodeGone(pen)) {
      pen->onTouchEnded(0, 0);
      pen->bindOwnTouch();
    }
    _move.reset();
  } else if (!result) {
    soundEffect.playEffect("sfx26106083");
    fallDown();
  } else {
    _move.reset();
  }
  if (p) p->updateTouchItem(_barId, _id);
}

void CardItem::endedEvenAll(float, float) {
  PopupCard* p = popup();
  if (_isMoveUi || !p || !p->_canTouch) return;
  // A tap passes no node: only the crayon bar acts on that, while `ui2Event` and `ui3Event` return
  // false.
  if (!_isMoveBar) {
    if (_barId == 1) p->ui1Event(_id, nullptr);
    else if (_barId == 2) p->ui2Event(_id, nullptr);
    else p->ui3Event(_id, nullptr);
  }
  p->updateTouchItem(_barId, _isMoveBar ? p->_inScreenPenId : _id);
}

void CardItem::playClickSound() { soundEffect.playEffect("sfx26101003"); }

// ---------------- Bar ----------------

void CardScrollview::loadDisplay() {
  // This sprite is only measured and never added; its size replaces the content size.
  auto bar = Sprite::create(kBar);
  _contentSize = bar->getContentSize();
  setContentSize(_contentSize);
}

void CardScrollview::loadClippingNode() {
  // Without a given spacing the cells share the height evenly: 380 over 4 cells gives 95 each.
  if (_itemsSpace <= 0) _itemsSpace = _contentSize.height / float(_showNum > 0 ? _showNum : 4);
  auto stencil = Sprite::create(kBar);
  stencil->setPosition(_contentSize.width / 2, _contentSize.height / 2);
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  clip->setContentSize(_contentSize);
  addChild(clip, 5);
  _mclip = Handle<Node>(clip);
}

}  // namespace town::christmashouse
