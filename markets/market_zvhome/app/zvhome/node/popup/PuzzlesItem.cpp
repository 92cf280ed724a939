/*
 * Lets a jigsaw piece be dragged out of its bar cell. The drag creates a separate PuzzlesMove on
 * the layer, and on release the pop-up's judgeEvent decides: if taken, the cell lets go of the
 * piece, otherwise the piece is removed and the cell stays.
 */
#include "app/zvhome/node/popup/PuzzlesItem.h"

#include "app/zvhome/node/popup/PuzzlesBase.h"
#include "app/zvhome/node/popup/PuzzlesPopup.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::zvhome {

void PuzzlesItem::ctor(const ItemParams& params) {
  // createContent adds this offset, so it is read before the base gets a chance to build the
  // content.
  _offsetP = params.values.get("offsetP").asPoint(Point(0, 0));
  BaseItem::ctor(params);
  setTag(_barId * 100 + _id);
}

void PuzzlesItem::createContent() {
  if (_image.empty()) return;
  auto piece = Sprite::create(_image);
  piece->p(Point(cw() / 2, ch() / 2) + _offsetP)->to(this, 1);
  _content = piece;
}

PuzzlesPopup* PuzzlesItem::popup() const { return dynamic_cast<PuzzlesPopup*>(_popup.get()); }

PuzzlesMove* PuzzlesItem::move() const {
  auto* m = dynamic_cast<PuzzlesMove*>(_move.get());
  return m && !isNodeGone(m) ? m : nullptr;
}

void PuzzlesItem::beganEven(float, float) { _isTouch = true; }

NodePtr PuzzlesItem::createMoveNode(float x, float y) {
  Node* l = layer();
  PuzzlesPopup* p = popup();
  if (!l || !p) return nullptr;
  soundEffect.playEffect("sfx26116037");
  auto piece = PuzzlesMove::create({_barId, _id, p, nullptr, l});
  piece->p(l->convertToNodeSpace(Point(x, y)))->to(l, 999);
  // As large as it will lie on the board.
  if (PuzzlesBase* board = p->boardById(_barId)) {
    Rect box = board->getBoundingBoxWorld();
    // A board 500 wide that measures 518 in the world gives 1.036, so the piece keeps its size
    // when putOn resets its scale to 1 on the board.
    float s = board->cw() > 0 ? box.size.width / board->cw() : 1;
    piece->setScale(s);
  }
  return piece;
}

void PuzzlesItem::movedEven(float x, float y) {
  BaseItem::movedEven(x, y);
  if (PuzzlesMove* m = move()) qx::si::Tool::limitRectMove({m});
}

void PuzzlesItem::endedEven(float, float) {
  _isTouch = false;
  PuzzlesMove* m = move();
  PuzzlesPopup* p = popup();
  bool taken = p && p->judgeEvent(_id, m, _barId, this);
  if (taken) {
    _needAppear = false;  // the cell has left its bar
    // Drops only the handle, as the piece now belongs to the board.
    _move.reset();
    return;
  }
  soundEffect.playEffect("sfx26106083");
  fallDown();
  if (m && !isNodeGone(m)) m->remove();
}

}  // namespace town::zvhome
