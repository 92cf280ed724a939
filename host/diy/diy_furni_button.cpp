/*
 * Puts the furniture maker's button on the DIY frame and runs the guide hand that points at it. A
 * tap ends the guide and passes the request to the scene's button layer. `_hand` marks whether a
 * guide is showing, so `openGuide` and `stopGuide` both go through it, and starting a new guide
 * removes the old hand at once.
 */
#include "host/diy/diy_furni_button.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "host/diy/diy_frame.h"
#include "host/diy/diy_scene.h"
#include "host/layers/base_main_layer.h"
#include "host/scene_base.h"
#include "host/services/globals.h"

namespace town {

void DiyFurniButton::openGuide(int times) {
  stopGuide(true);
  _guideCount = times;
  auto hand = Sprite::create("common/guide/hand.png");
  hand->setPosition(getContentSize().width * 0.3f, -10);
  hand->to(this, 5);
  _hand = hand;
  Handle<DiyFurniButton> h(std::static_pointer_cast<DiyFurniButton>(self()));
  std::vector<ActionPtr> taps;
  // Each tap is a move out and back of 0.3 s each, so `times` 2 takes 1.2 s before the hand fades.
  // The two moves cancel out, which keeps the hand from drifting.
  for (int i = 0; i < times; ++i) {
    taps.push_back(act::moveBy(0.3, Point(-10, 10)));
    taps.push_back(act::moveBy(0.3, Point(10, -10)));
    taps.push_back(act::fn([h] {
      if (auto* b = h.get(); b && b->_guideCount > 0) --b->_guideCount;
    }));
  }
  taps.push_back(act::fn([h] {
    if (auto* b = h.get()) b->stopGuide(false);
  }));
  hand->runAction(act::sequence(taps));
}

void DiyFurniButton::stopGuide(bool instant) {
  Sprite* hand = _hand.get();
  // Cleared before the fade, so `guideShown` is false right away and a second call finds nothing
  // to stop.
  _hand = nullptr;
  if (!hand) return;
  if (instant) {
    hand->removeFromParent();
    return;
  }
  Handle<Node> hh(hand->self());
  hand->runAction(act::sequence({act::fadeOut(0.2), act::fn([hh] {
                                   if (Node* n = hh.get()) n->removeFromParent();
                                 })}));
}

void loadDiyFurniButton(BaseMainLayer* layer) {
  DiyFrame* frame = diyFrameOf(layer);
  // The button is added to the holder of the DIY bars, so that holder must exist before this call.
  if (!frame || !frame->_diyUiEmpty || frame->_diyFurniButton) return;
  TextureCache::instance().setManifestSize("common/diy/furni_btn.png", Size(100, 100));
  auto button = std::make_shared<DiyFurniButton>();
  button->display("common/diy/furni_btn.png");
  Point design = frame->_diyUi ? frame->_diyUi->getPosition() : Point(V.w - 60, V.h - 150);
  button->setPosition(design.x, design.y - 110);
  float s = float(globals.MARKET_BG_SCALE2());
  // A market scale of 0 or less counts as 1, which keeps the division below valid; for a positive
  // scale of 1.5 the button has `_size` 1.5 and a node scale of 1.
  button->_size = s > 0 ? s : 1;
  button->setScale(button->_size / (s > 0 ? s : 1));
  button->to(frame->_diyUiEmpty.get(), 10);
  Handle<BaseMainLayer> hl(std::static_pointer_cast<BaseMainLayer>(layer->self()));
  // The callback is kept by the button itself, so a shared pointer here would make the button own
  // itself and stay alive.
  std::weak_ptr<DiyFurniButton> wb = button;
  button->bindTouch({[hl, wb](float, float, const Touches&) {
                       auto b = wb.lock();
                       BaseMainLayer* l = hl.get();
                       // The touch is swallowed even when the tap is ignored, so it does not reach
                       // what lies beneath.
                       if (!b || !l || l->_noTouch) return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                       b->stopGuide(true);
                       MarketScene* sc = l->scene();
                       if (auto* bl = sc ? dynamic_cast<DiyButtonLayer*>(sc->getButtonLayer()) : nullptr)
                         bl->onDiyfurniButton(b.get(), false);
                       return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                     },
                     nullptr, nullptr, nullptr});
  frame->_diyFurniButton = Handle<Node>(button);
}

}  // namespace town
