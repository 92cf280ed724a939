/*
 * Implements a bar cell whose picture can be dragged over the craft: `init()` stores the drag
 * settings, `createMoveNode()` makes the dragged sprite at the finger, and `goBack()` glides it
 * home.
 */
#include "app/diyroom02/node/Item.h"

#include "engine/action.h"
#include "app/diyroom02/node/Craft.h"
#include "app/diyroom02/node/popup/DiyPopup.h"
#include "host/layers/base_main_layer.h"

namespace town::diyroom02 {

void Item::init(const CraftItemParams& params) {
  ItemParams ip;
  ip.imgName = "diyroom/popup/item_bg.png";
  ip.image = params.image;
  ip.id = params.id;
  ip.popup = params.popup;
  ip.layer = params.popup ? static_cast<Node*>(params.popup->mainLayer()) : nullptr;
  BaseItem::ctor(ip);
  if (params.main) _main = Handle<Craft>(params.main->selfAs<Craft>());
  if (params.popup) _craftPopup = Handle<DiyPopup>(params.popup->selfAs<DiyPopup>());
  // An empty `image2` means the dragged picture is the same as the cell's.
  _image2 = params.image2.empty() ? params.image : params.image2;
  _manc = params.manc;
  _msize = params.msize;
}

Node* Item::dragLayer() const {
  if (DiyPopup* p = _craftPopup.get(); p && p->mainLayer()) return p->mainLayer();
  return layer();
}

// Answers null when there is no layer to hold the sprite or no picture to show.
NodePtr Item::createMoveNode(float x, float y) {
  Node* l = dragLayer();
  if (!l || _image2.empty()) return nullptr;
  auto m = Sprite::create(_image2);
  m->setAnchorPoint(_manc);
  m->setScale(_msize);
  m->p(l->convertToNodeSpace(Point(x, y)))->to(l, 9999);
  return m;
}

void Item::goBack() {
  Node* m = _move.get();
  // Cleared first, so a second call finds no sprite and starts no second glide.
  _move.reset();
  if (Sprite* c = _content.get()) c->show();
  if (!m || isNodeGone(m)) return;
  Node* parent = m->getParent();
  // The middle of the cell goes through world space because the sprite hangs under another parent.
  Point home = parent ? parent->convertToNodeSpace(convertToWorldSpace(Point(cw() / 2, ch() / 2))) : m->getPosition();
  m->runAction(act::sequence({act::ease(act::moveTo(0.2, home), "sineout"), act::remove()}));
}

}  // namespace town::diyroom02
