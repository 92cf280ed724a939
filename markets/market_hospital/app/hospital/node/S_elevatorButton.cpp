/*
 * Draws the call panel for the current floor and turns a press into either an opened cabin or the
 * floor pop-up. Which of the two it will be is settled when the finger goes down, and the deed
 * itself follows inside the button's animation. The panel finds the cabin under the name
 * `_elevator` on the layer at each use and keeps no pointer to it. `_isTouch` spans the whole
 * animation, so a second press waits until the first has finished.
 */
#include "app/hospital/node/S_elevatorButton.h"

#include "app/hospital/layer/MainLayer.h"
#include "app/hospital/node/S_elevator.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/services/sound.h"

namespace town::hospital {

namespace {
MainLayer* hospitalLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }
S_elevator* cabinOf(MainLayer* layer) {
  if (!layer) return nullptr;
  auto* c = layer->publishedNode<S_elevator>("_elevator");
  return isNodeGone(c) ? nullptr : c;
}
}  // namespace

void S_elevatorButton::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_elevatorButton";
  _ignoreDetect = true;
}

void S_elevatorButton::onRender() {
  StaticNode::onRender();
  loadButton();
}

void S_elevatorButton::loadOther() {
  BaseMainLayer* base = LifeTool.layer();
  auto* layer = dynamic_cast<MultistoreyMainLayer*>(base);
  int now = base ? base->_nowIndex : 1;
  int top = layer ? layer->_maxFloorNum : 2;
  setContentSize(now == 2 ? Size(60, 160) : Size(60, 120));
  Size cs = getContentSize();
  auto screen = Sprite::create("common/elevator/screen_2.png");
  screen->setAnchorPoint(Point(0.5f, 1));
  screen->p(cs.width / 2, cs.height)->to(this);
  float sw = screen->getContentSize().width;
  auto up = Sprite::create("common/elevator/arrow.png");
  up->p(sw / 2 - 7, 22)->to(screen.get());
  auto down = Sprite::create("common/elevator/arrow.png");
  down->setFlippedY(true);
  down->setOpacity(60);
  down->p(sw / 2 - 7, 16)->to(screen.get());
  auto number = Sprite::create("common/elevator/number" + std::to_string(now + 1) + ".png");
  number->setScale(1.1f);
  number->p(sw / 2 + 8, 18)->to(screen.get());
  // The arrows start out as going up, with down dimmed to 60; on the top floor the two swap.
  if (now == top) {
    up->setOpacity(60);
    down->setOpacity(255);
  }
  _upArrow = Handle<Sprite>(up);
  _downArrow = Handle<Sprite>(down);
}

void S_elevatorButton::loadButton() {
  auto* layer = dynamic_cast<MultistoreyMainLayer*>(LifeTool.layer());
  int now = layer ? layer->_nowIndex : 1;
  int lowest = layer ? layer->_minFloorNum : 1, top = layer ? layer->_maxFloorNum : 2;
  std::vector<int> which;
  if (now == lowest)
    which = {kUp};
  else if (now == top)
    which = {kDown};
  else
    which = {kUp, kDown};
  Size cs = getContentSize();
  for (int v : which) {
    auto b = Sprite::create("common/elevator/btn2_" + std::to_string(v) + ".png");
    // The up button sits 70 below the top edge and the down button 38 lower, as 19 * (3 - 1). At
    // height 120 that gives 50 and 12. On the top floor the lone down button takes the upper
    // place.
    float y = now == top ? cs.height - 70 : cs.height - 70 - 19 * float(v - 1);
    b->p(cs.width / 2, y)->to(this, 1);
    _buttons.push_back({Handle<Sprite>(b), v});
  }
}

void S_elevatorButton::onTouchBegan2(float, float y, const Touches&) {
  // The finger of this press is down; another one makes it no press.
  if (_isTouch || LifeTool._fingerNum > 1 || _buttons.empty()) return;
  _isTouch = true;
  MainLayer* layer = hospitalLayer();
  S_elevator* cabin = cabinOf(layer);
  bool open = cabin && cabin->_isOpen;
  // Holds off other touches on the place until the delayed step below brings the pop-up.
  if (open && layer) layer->_noTouch = true;
  soundEffect.playEffect("sfx26104018");
  Sprite* pressed = _buttons.front().sprite.get();
  // loadButton pushes up before down, so index 1 is the down button. With an offset of 0, a press
  // at y 240 picks it and one at 260 picks up.
  if (_buttons.size() > 1 && y < 250 + 1.3f * float(globals.Y_OFFSET())) pressed = _buttons[1].sprite.get();
  touchEvent(pressed, open);
}

void S_elevatorButton::touchEvent(Sprite* button, bool open) {
  int v = kUp;
  for (auto& b : _buttons)
    if (b.sprite.get() == button) v = b._index;
  // The actions run after this call has returned, so they hold handles and check them instead of
  // keeping bare pointers.
  Handle<S_elevatorButton> me = snode::handleOf(this);
  Handle<Sprite> bh = button ? Handle<Sprite>(std::static_pointer_cast<Sprite>(button->self())) : Handle<Sprite>();
  auto act = [me, open] {
    MainLayer* layer = hospitalLayer();
    if (!me.get()) return;
    if (!open) {
      if (S_elevator* c = cabinOf(layer)) c->openDoor();
    } else if (layer) {
      // The place takes touches again once the pop-up has come (it blocks them itself).
      layer->_noTouch = false;
      layer->loadElevatorPopup();
    }
  };
  auto finish = [me, bh, v] {
    if (S_elevatorButton* b = me.get()) b->_isTouch = false;
    if (Sprite* s = bh.get()) s->display("common/elevator/btn_" + std::to_string(v) + ".png");
  };
  if (!button) {
    act();
    finish();
    return;
  }
  // The pressed picture is v + 1 (2 for up, 4 for down) and shows after 0.2 s. The deed follows at
  // 0.3 s, and finish restores picture v and frees the panel at 0.5 s.
  button->runAction(act::sequence({act::scaleTo(0.1, 1.2f, 1.2f), act::scaleTo(0.1, 1, 1), act::fn([bh, v] {
                                     if (Sprite* s = bh.get()) s->display("common/elevator/btn_" + std::to_string(v + 1) + ".png");
                                   }),
                                   act::delay(0.1), act::fn(act), act::delay(0.2), act::fn(finish)}));
}

}  // namespace town::hospital
