/*
 * Builds the craft's item bar and slides it between its resting place at V.w - 100 and V.w + 200,
 * past the right edge.
 */
#include "app/diyroom02/node/popup/Scrollview.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/director.h"

namespace town::diyroom02 {

std::shared_ptr<Scrollview> Scrollview::create(const std::vector<std::shared_ptr<BaseItem>>& items, bool isScroll) {
  ScrollviewParams p;
  p.contentSize = Size(kWidth, kHeight);
  p.items = items;
  // A bar that doesn't scroll shows as many cells as it has items; an empty list still gives 1,
  // not 0.
  p.showNum = isScroll ? 4 : std::max<int>(1, int(items.size()));
  p.needAutoScroll = isScroll;
  auto s = std::make_shared<Scrollview>();
  s->_isScroll = isScroll;
  s->ctor(p);
  return s;
}

void Scrollview::loadDisplay() {
  auto back = Sprite::create("diyroom/popup/bar.png");
  back->p(kWidth / 2, kHeight / 2)->to(this, 0);
}

void Scrollview::enter() {
  if (_isQuit) return;
  show();
  stopAllActions();
  runAction(act::ease(act::moveTo(0.3, Point(V.w - 100, getPositionY())), "sineout"));
}

void Scrollview::quit(bool noDel) {
  if (_isQuit) return;
  _isQuit = true;
  _canTouch = false;
  // Drops a slide-in still under way, which would pull against the slide out.
  stopAllActions();
  runAction(act::sequence({act::ease(act::moveTo(0.3, Point(V.w + 200, getPositionY())), "sinein"),
                           noDel ? act::hide() : act::remove()}));
}

}  // namespace town::diyroom02
