#include "app/luxurymall/node/PopupElevator.h"

#include "app/luxurymall/layer/MainLayer.h"
#include "app/luxurymall/node/S_elevator.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/services/sound.h"

namespace town::luxurymall {

PopupElevator::PopupElevator() { TAG = "PopupElevator"; }

void PopupElevator::ctor(const PopupParams& params) {
  BasePopup::ctor(params);
  _items.clear();
  _btnSize = 1;
  _floorChosen = false;
}

MainLayer* PopupElevator::host() const { return dynamic_cast<MainLayer*>(layer()); }

void PopupElevator::onRender() {
  BasePopup::onRender();
  loadButton();
  loadItem();
}

void PopupElevator::loadItem() {
  MainLayer* h = host();
  if (!_frame || !h) return;
  int lowest = h->_minFloorNum, highest = h->_maxFloorNum;
  int n = highest - lowest + 1;
  if (n <= 0) return;
  Size frame = _frame->getContentSize();
  float spacing = (frame.height - 80) / float(n);
  for (int f = lowest; f <= highest; ++f) {
    int k = f - lowest + 1;
    bool current = f == h->_nowIndex;
    auto item = Sprite::create(current ? kMarked : kPlain);
    item->setScale(_btnSize);
    item->p(frame.width / 2, (float(k) - 0.5f) * spacing + 40)->to(_frame.get());
    _items[f] = item;
    if (!current) touchSelectFrame(item.get(), f);
    auto number = Sprite::create("common/elevator/floornum" + std::to_string(f + 1) + ".png");
    number->p(100, 27)->to(item.get());
  }
}

void PopupElevator::touchSelectFrame(Sprite* item, int floor) {
  if (!item) return;
  std::weak_ptr<PopupElevator> wp = selfAs<PopupElevator>();
  item->bindTouch({[wp, floor](float, float, const Touches&) {
                     auto p = wp.lock();
                     if (!p || p->_isQuit || !p->_canTouch) return int(SIGN_TOUCH_NONE);
                     p->choose(floor);
                     return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                   },
                   nullptr, nullptr, nullptr});
}

void PopupElevator::choose(int floor) {
  if (_floorChosen) return;
  _floorChosen = true;
  soundEffect.playEffect("sfx26104021");
  changeDisplay(floor);
  std::weak_ptr<PopupElevator> wp = selfAs<PopupElevator>();
  auto go = [wp, floor] {
    if (auto p = wp.lock()) p->onFloorButton(floor);
  };
  auto it = _items.find(floor);
  Sprite* item = it == _items.end() ? nullptr : it->second.get();
  if (!item) {
    go();
    return;
  }
  item->runAction(act::sequence({act::scaleTo(0.1, 0.8f * _btnSize, 0.8f * _btnSize),
                                 act::scaleTo(0.1, _btnSize, _btnSize), act::fn(go)}));
}

void PopupElevator::changeDisplay(int floor) {
  for (auto& [f, item] : _items)
    if (Sprite* s = item.get()) s->display(f == floor ? kMarked : kPlain);
}

void PopupElevator::onFloorButton(int floor) {
  _canTouch = false;
  for (auto& [f, item] : _items)
    if (Sprite* s = item.get()) s->unbindTouch();
  // With true the place's touches stay blocked: the strip scrolls and the mall reloads.
  quit(true);
  if (MainLayer* h = host())
    if (S_elevator* cabin = h->elevator()) cabin->roleChangeFloor(floor);
  floorScrollview(floor, true, true);
}

void PopupElevator::floorScrollview(int floor, bool arriveFloor, bool isMulChange) {
  // The host's ride: touches blocked, the other floors as flat pictures, the eased scroll
  // with its bounce and sounds, then the reload on the chosen floor.
  if (MainLayer* h = host()) h->floorScroll(floor, arriveFloor, isMulChange);
}

void PopupElevator::playPopupSnd(bool isEnd) {
  soundEffect.playEffect(isEnd ? "sfx26104020" : "sfx26104019");
}

void PopupElevator::afterQuit() {
  if (_floorChosen) return;
  if (MainLayer* h = host())
    if (S_elevator* cabin = h->elevator()) cabin->autoCloseAction();
}

}  // namespace town::luxurymall
