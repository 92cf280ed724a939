#include "app/hospital/node/PopupElevator.h"

#include <cmath>
#include <functional>

#include "engine/action.h"
#include "engine/texture.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/services/globals.h"
#include "host/services/sound.h"

namespace town::hospital {

namespace {

constexpr const char* kPlain = "common/elevator/s_frame1.png";
constexpr const char* kMarked = "common/elevator/s_frame2.png";

// Sizes of the panel's pictures for placeholders, when no picture file gives them.
void declarePictureSizes() {
  auto& tc = TextureCache::instance();
  auto declare = [&](const std::string& path, Size s) {
    if (!tc.manifestSize(path) && !tc.resolve(path)) tc.setManifestSize(path, s);
  };
  declare("common/elevator/s_frame.png", Size(460, 400));
  declare(kPlain, Size(230, 70));
  declare(kMarked, Size(230, 70));
  for (int f = 2; f <= 5; ++f) {
    declare("common/elevator/floornum" + std::to_string(f) + ".png", Size(40, 40));
    declare("common/elevator/s2_" + std::to_string(f) + ".png", Size(60, 60));
  }
}

}  // namespace

PopupElevator::PopupElevator() { TAG = "PopupElevator"; }

void PopupElevator::ctor(const PopupParams& params) {
  declarePictureSizes();
  BasePopup::ctor(params);
  _items.clear();
  _btnSize = 1;
  _isTouch = false;
}

MultistoreyMainLayer* PopupElevator::host() const {
  return dynamic_cast<MultistoreyMainLayer*>(layer());
}

ElevatorCabin* PopupElevator::cabin() const {
  MultistoreyMainLayer* h = host();
  if (!h) return nullptr;
  Node* n = h->publishedNode<Node>("_elevator");
  if (!n || isNodeGone(n)) return nullptr;
  return dynamic_cast<ElevatorCabin*>(n);
}

void PopupElevator::onRender() {
  BasePopup::onRender();
  loadButton();
  loadItem();
}

void PopupElevator::loadItem() {
  MultistoreyMainLayer* h = host();
  if (!_frame || !h) return;
  int lowest = h->_minFloorNum, highest = h->_maxFloorNum;
  int count = highest - lowest + 1;
  if (count <= 0) return;
  float spacing = (_frame->getContentSize().height - 80) / float(count);
  for (int f = lowest, n = 1; f <= highest; ++f, ++n) {
    float y = (float(n) - 0.5f) * spacing + 39;
    bool current = f == h->_nowIndex;
    auto item = Sprite::create(current ? kMarked : kPlain);
    item->setScale(_btnSize);
    item->p(142, y + 1)->to(_frame.get());
    _items[f] = item;
    if (!current) touchSelectFrame(item.get(), f);
    auto number = Sprite::create("common/elevator/floornum" + std::to_string(f + 1) + ".png");
    number->p(100, 27)->to(item.get());
    auto icon = Sprite::create("common/elevator/s2_" + std::to_string(f + 1) + ".png");
    icon->setColor(Color3(147, 247, 255));
    icon->p(325, y)->to(_frame.get(), 5);
  }
}

void PopupElevator::touchSelectFrame(Sprite* item, int floor) {
  if (!item) return;
  std::weak_ptr<PopupElevator> wp = selfAs<PopupElevator>();
  item->bindTouch({[wp, floor](float, float, const Touches&) {
                     auto p = wp.lock();
                     if (!p || p->_isQuit || !p->_canTouch) return int(SIGN_TOUCH_NONE);
                     if (p->_isTouch) return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                     p->_isTouch = true;
                     soundEffect.playEffect("sfx26104021");
                     p->changeDisplay(floor);
                     p->pressItem(floor);
                     return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                   },
                   nullptr, nullptr, nullptr});
}

void PopupElevator::pressItem(int floor) {
  auto it = _items.find(floor);
  Sprite* item = it == _items.end() ? nullptr : it->second.get();
  std::weak_ptr<PopupElevator> wp = selfAs<PopupElevator>();
  auto choose = [wp, floor] {
    if (auto p = wp.lock()) p->onFloorButton(floor);
  };
  if (!item) {
    choose();
    return;
  }
  item->runAction(act::sequence({act::scaleTo(0.1, 0.8f * _btnSize, 0.8f * _btnSize),
                                 act::scaleTo(0.1, _btnSize, _btnSize), act::fn(choose)}));
}

void PopupElevator::changeDisplay(int floor) {
  for (auto& [f, item] : _items) {
    if (Sprite* s = item.get()) s->display(f == floor ? kMarked : kPlain);
  }
}

void PopupElevator::onFloorButton(int floor) {
  _canTouch = false;
  // With true the host's touches stay blocked: the place scrolls and is left.
  quit(true);
  if (ElevatorCabin* c = cabin()) c->roleChangeFloor(floor);
  floorScrollview(floor, true, true);
}

void PopupElevator::floorScrollview(int floor, bool arriveFloor, bool isMulChange) {
  if (MultistoreyMainLayer* h = host()) h->floorScroll(floor, arriveFloor, isMulChange);
}

void PopupElevator::playPopupSnd(bool isEnd) {
  soundEffect.playEffect(isEnd ? "sfx26104020" : "sfx26104019");
}

void PopupElevator::afterQuit() {
  if (_isTouch) return;
  // Closed without a choice: the cabin, whose close was stopped on opening, closes again.
  if (ElevatorCabin* c = cabin()) c->autoCloseAction();
}

}  // namespace town::hospital
