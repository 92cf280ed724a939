#include "app/supermarket/node/S_backdoor.h"

#include "host/services/sound.h"
#include "host/s_nodes/s_node_util.h"

namespace town::supermarket {

void S_backdoor::ctor(const Value& params) {
  S_shopDoor::ctor(params);
  _categoryName = "S_backdoor";
  _status = 2;
  _isOpen = false;
  _saveStatus = false;
}

void S_backdoor::onRender() {
  S_shopDoor::onRender();
  setContentSize(Size(215, 319));
}

void S_backdoor::loadOther() {
  struct LeafInfo {
    const char* picture;
    Point closed, open;
  };
  static const LeafInfo leaves[] = {
      {"supermarket/static/backdoor/2.png", {53.6f, 167.6f}, {-19.8f, 226.2f}},
      {"supermarket/static/backdoor/1.png", {156.0f, 86.5f}, {256.5f, 21.2f}},
  };
  for (const LeafInfo& l : leaves) {
    auto leaf = Sprite::create(l.picture);
    leaf->setPosition(l.closed);
    addDoorLeaf(leaf, 0, this);
    _openPoints.push_back(l.open);
  }
}

Rect S_backdoor::getTouchBox() {
  Rect box = S_shopDoor::getTouchBox();
  for (Leaf& l : doors()) box = snode::withShown(box, {l.node.get()});
  return box;
}

void S_backdoor::onEnterTransitionFinish() {
  S_shopDoor::onEnterTransitionFinish();
  publishAs("_backSubSceneChannel2");
}

void S_backdoor::onTouchBegan2(float, float, const Touches&) {
  if (_isTouch) return;
  _isTouch = true;
  if (_isOpen)
    nextStep(nullptr);
  else
    openDoor();
}

void S_backdoor::openDoor(bool) {
  soundEffect.playEffect("sfx26102001");
  _isOpen = true;
  Handle<S_backdoor> h = snode::handleOf(this);
  for (size_t i = 0; i < _doors.size(); ++i) {
    Node* leaf = _doors[i].node.get();
    if (!leaf) continue;
    leaf->stopAllActions();
    leaf->runAction(act::sequence({act::moveTo(kMoveSeconds, _openPoints[i]), act::fn([h] {
                                     if (auto* d = h.get()) d->_isTouch = false;
                                   }),
                                   act::delay(kOpenSeconds), act::fn([h] {
                                     // The first leaf's call stops the other's pending steps.
                                     if (auto* d = h.get()) d->closeDoor();
                                   })}));
  }
}

void S_backdoor::closeDoor(bool) {
  soundEffect.playEffect("sfx26102002");
  _isOpen = false;
  Handle<S_backdoor> h = snode::handleOf(this);
  for (auto& l : _doors) {
    Node* leaf = l.node.get();
    if (!leaf) continue;
    leaf->stopAllActions();
    leaf->runAction(act::sequence({act::moveTo(kMoveSeconds, l._initPos), act::fn([h] {
                                     if (auto* d = h.get()) d->_isTouch = false;
                                   })}));
  }
}

}  // namespace town::supermarket
