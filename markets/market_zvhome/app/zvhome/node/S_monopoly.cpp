/*
 * Draws the carpet with two pieces and a glow, and turns a single-finger tap into a short bounce
 * that ends by asking MainLayer to load the game popup. The layer's _noTouch flag links the steps:
 * onTouchBegan2 checks it, and openMonopolyPopupByTap sets it before the bounce starts.
 */
#include "app/zvhome/node/S_monopoly.h"

#include "app/zvhome/layer/MainLayer.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"

namespace town::zvhome {

void S_monopoly::ctor(const Value& params) {
  StaticNode::ctor(params);
  _imgName = std::string(kFolder) + "carpet.png";
  _ignoreDetect = true;
}

void S_monopoly::loadOther() {
  std::string folder = kFolder;
  snode::addPicture(this, folder + "chess1.png", Point(255.9f, 53.1f), 1);
  snode::addPicture(this, folder + "chess2.png", Point(117.9f, 79.6f), 1);
  Size s = getContentSize();
  _light = Handle<Sprite>(
      snode::addPicture(this, folder + "light.png", Point(s.width / 2, s.height / 2), -1));
  if (BaseMainLayer* layer = LifeTool.layer()) layer->publish("_S_monopoly", this);
  lightAct();
}

// Stops the running pulse first, so that calling this again does not stack a second fade on the
// glow; one pulse takes 2 s.
void S_monopoly::lightAct() {
  Sprite* light = _light.get();
  if (!light) return;
  light->stopAllActions();
  light->runAction(act::repeatForever(act::sequence({act::fadeTo(1, 50), act::fadeTo(1, 255)})));
}

void S_monopoly::onTouchBegan2(float, float, const Touches&) {
  // The count includes the finger that is touching the carpet.
  BaseMainLayer* layer = LifeTool.layer();
  if ((layer && layer->_noTouch) || LifeTool._fingerNum > 1) return;
  openMonopolyPopupByTap();
}

void S_monopoly::openMonopolyPopupByTap() {
  // Set before the 0.3 s bounce, so a second tap during it is turned away and cannot load the
  // popup twice.
  if (BaseMainLayer* layer = LifeTool.layer()) layer->_noTouch = true;
  Handle<S_monopoly> self = snode::handleOf(this);
  stopAllActions();
  runAction(act::sequence({act::scaleTo(0.2, 0.9f * _size, 0.9f * _size),
                           act::scaleTo(0.1, _size, _size), act::fn([self] {
                             auto* ml = dynamic_cast<MainLayer*>(LifeTool.layer());
                             if (self.get() && ml) ml->loadMonopolyPopup();
                           })}));
}

TOWN_PACKAGE_CLASS("zvhome", S_monopoly::kModule, S_monopoly);

}  // namespace town::zvhome
