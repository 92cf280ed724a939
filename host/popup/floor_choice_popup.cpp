/*
 * Lays out one row per floor and turns a single tap into an elevator ride. Control passes from a
 * row's touch handler to `choose`, which sets the chosen flag and plays the pulse, and then to
 * `onFloorButton`, which quits, tells the cabin and scrolls the layer. The maps of rows and
 * arrows, keyed by floor number, are filled while building and reused for repainting. The chosen
 * flag blocks a second choice and also tells `afterQuit` whether the cabin still has to close by
 * itself.
 */
#include "host/popup/floor_choice_popup.h"

#include <algorithm>

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/services/sound.h"

namespace town {

void FloorChoicePopup::ctor(const PopupParams& params) {
  BasePopup::ctor(params);
  _items.clear();
  _arrows.clear();
  _btnSize = 1;
  _isTouch = false;
  _floorChosen = false;
}

MultistoreyMainLayer* FloorChoicePopup::host() const { return dynamic_cast<MultistoreyMainLayer*>(layer()); }

// Looked up afresh on each call, so no pointer to a removed cabin is kept. The result is null when
// the layer is of another type, nothing is published, the node is gone or it is not an
// `ElevatorCabin`; callers must test it.
ElevatorCabin* FloorChoicePopup::cabin() const {
  MultistoreyMainLayer* h = host();
  if (!h) return nullptr;
  Node* n = h->publishedNode<Node>("_elevator");
  if (!n || isNodeGone(n)) return nullptr;
  return dynamic_cast<ElevatorCabin*>(n);
}

void FloorChoicePopup::onRender() {
  BasePopup::onRender();
  loadButton();
  loadItem();
}

void FloorChoicePopup::loadItem() {
  MultistoreyMainLayer* h = host();
  if (!_frame || !h) return;
  int first = std::max(values.firstFloor, h->_minFloorNum), last = h->_maxFloorNum;
  // At least one row is counted, so the spacing below never divides by zero. When `last` lies
  // below `first`, the loop's bound still builds the row of `first`.
  int count = std::max(last - first + 1, 1);
  Size frame = _frame->getContentSize();
  float spacing = (frame.height - 80) / float(count);
  float x = values.rowX.value_or(frame.width / 2);
  for (int f = first, k = 1; f <= std::max(last, first); ++f, ++k) {
    // With four rows in a frame 480 high and the default base of 40, spacing is (480 - 80) / 4 =
    // 100 and the centres fall at 90, 190, 290 and 390.
    float y = (float(k) - 0.5f) * spacing + values.rowBaseY;
    bool current = f == h->_nowIndex;
    auto item = Sprite::create(current ? values.markedRow : values.plainRow);
    item->setScale(_btnSize);
    item->p(x, y + values.rowLift)->to(_frame.get());
    _items[f] = item;
    if (!values.arrowPrefix.empty()) {
      auto arrow = Sprite::create(values.arrowPrefix + (current ? "2.png" : "1.png"));
      arrow->p(values.arrowAt)->to(item.get());
      arrow->setVisible(false);
      _arrows[f] = arrow;
    }
    if (!current) touchSelectFrame(item.get(), f);
    std::string n = std::to_string(f + values.numberOffset);
    auto number = Sprite::create("common/elevator/floornum" + n + ".png");
    number->p(values.numberAt)->to(item.get());
    if (!values.iconPrefix.empty()) {
      auto icon = Sprite::create(values.iconPrefix + n + ".png");
      icon->setColor(values.iconColor);
      icon->p(values.iconX, y)->to(_frame.get(), 5);
    }
  }
}

void FloorChoicePopup::touchSelectFrame(Sprite* item, int floor) {
  if (!item) return;
  // The row stores this handler, so it holds the pop-up weakly; a strong pointer would let the
  // pop-up keep itself alive through its own rows.
  std::weak_ptr<FloorChoicePopup> wp = selfAs<FloorChoicePopup>();
  item->bindTouch({[wp, floor](float, float, const Touches&) {
                     auto p = wp.lock();
                     if (!p || p->_isQuit || !p->_canTouch) return int(SIGN_TOUCH_NONE);
                     p->choose(floor);
                     return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                   },
                   nullptr, nullptr, nullptr});
}

void FloorChoicePopup::choose(int floor) {
  if (floorChosen()) return;
  // `floorChosen` reads the flag picked by the same setting, so the two must stay in step.
  if (values.choiceIsBusyFlag) _isTouch = true;
  else _floorChosen = true;
  soundEffect.playEffect("sfx26104021");
  changeDisplay(floor);
  std::weak_ptr<FloorChoicePopup> wp = selfAs<FloorChoicePopup>();
  auto go = [wp, floor] {
    if (auto p = wp.lock()) p->onFloorButton(floor);
  };
  auto it = _items.find(floor);
  Sprite* item = it == _items.end() ? nullptr : it->second.get();
  // Without a row there is nothing to pulse, so the ride starts at once instead of after the 0.2
  // seconds of scaling.
  if (!item) {
    go();
    return;
  }
  item->runAction(act::sequence({act::scaleTo(0.1, 0.8f * _btnSize, 0.8f * _btnSize),
                                 act::scaleTo(0.1, _btnSize, _btnSize), act::fn(go)}));
}

void FloorChoicePopup::changeDisplay(int floor) {
  for (auto& [f, item] : _items)
    if (Sprite* s = item.get()) s->display(f == floor ? values.markedRow : values.plainRow);
  for (auto& [f, arrow] : _arrows)
    if (Sprite* s = arrow.get()) s->display(values.arrowPrefix + (f == floor ? "2.png" : "1.png"));
}

void FloorChoicePopup::onFloorButton(int floor) {
  _canTouch = false;
  if (values.unbindOnChoice)
    for (auto& [f, item] : _items)
      if (Sprite* s = item.get()) s->unbindTouch();
  // With true the place's touches stay blocked: the strip scrolls and the scene is left.
  quit(true);
  // Riders are filed before the scroll starts, because the ride ends by leaving this scene.
  if (ElevatorCabin* c = cabin()) c->roleChangeFloor(floor);
  floorScrollview(floor, true, true);
}

void FloorChoicePopup::floorScrollview(int floor, bool arriveFloor, bool isMulChange) {
  if (MultistoreyMainLayer* h = host()) h->floorScroll(floor, arriveFloor, isMulChange);
}

void FloorChoicePopup::playPopupSnd(bool isEnd) { soundEffect.playEffect(isEnd ? "sfx26104020" : "sfx26104019"); }

// Depends on `choose` having set the flag before `quit` runs; otherwise a ride would also ask the
// cabin for its automatic close.
void FloorChoicePopup::afterQuit() {
  if (floorChosen()) return;
  if (ElevatorCabin* c = cabin()) c->autoCloseAction();
}

}  // namespace town
