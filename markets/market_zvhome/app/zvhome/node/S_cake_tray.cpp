/*
 * Runs the cake stand: its glowing light, the hop hint for the cake on it and the tap that opens
 * the decorating pop-up. `_cake` remembers the cake, but readers go through `cake()`, which checks
 * that it still stands here. A tap squeezes the stand, opens the pop-up with copies of the cake's
 * design and stops the hint; a check each second starts the hint again later. `_hasTip` tells
 * whether the hint loop is running. The cake book at the end only passes drops on to the floor.
 */
#include "app/zvhome/node/S_cake_tray.h"

#include "app/zvhome/layer/MainLayer.h"
#include "app/zvhome/node/D_foodCake.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/popup/base_popup.h"
#include "host/tools/tools.h"

namespace town::zvhome {

namespace {
MainLayer* homeLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }
}  // namespace

void S_cake_tray::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cake_tray";
  if (_imgName.empty()) _imgName = "zvhome/1/static/cake/base.png";
  _ignoreDetect = false;
  _insideSize = 1;
}

void S_cake_tray::onRender() {
  StaticNode::onRender();
  if (auto* ml = LifeTool.layer()) ml->publish("_cakeTray", this);
}

void S_cake_tray::loadOther() {
  if (auto* ml = LifeTool.layer()) ml->publish("_cakeTray", this);
  auto light = Sprite::create("zvhome/1/static/cake/base2.png");
  light->p(cw() / 2, ch() / 2)->to(this, 1);
  _light = light;
  lightAct();
}

// One cycle takes two seconds: down to opacity 50, then back to 255.
void S_cake_tray::lightAct() {
  if (Sprite* l = _light.get())
    l->runAction(act::repeatForever(act::sequence({act::fadeTo(1, 50), act::fadeTo(1, 255)})));
}

// The hint may start before the cake is known, because each hop looks the cake up when it is due,
// the first one after `kHintDelay`.
void S_cake_tray::initData() {
  jumpAct();
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && !l->isRemoved() && l->_categoryName == "d_foodCake") {
      setCake(l);
      break;
    }
  }
}

// A handle left over from a cake that was removed or now has another parent reads as an empty
// stand.
D_foodCake* S_cake_tray::cake() const {
  auto* c = dynamic_cast<D_foodCake*>(_cake.get());
  return c && !isNodeGone(c) && c->getParent() == this ? c : nullptr;
}

void S_cake_tray::setCake(LifeNode* c) {
  _cake = c ? Handle<LifeNode>(std::static_pointer_cast<LifeNode>(c->self())) : Handle<LifeNode>();
}

// Does nothing while a hint loop runs, so repeated calls cannot stack loops. The hop runs on the
// cake and not in this sequence, so its 0.5 seconds do not lengthen the 15-second period.
void S_cake_tray::jumpAct() {
  if (_hasTip) return;
  _hasTip = true;
  Handle<S_cake_tray> self(selfAs<S_cake_tray>());
  auto hop = act::fn([self] {
    S_cake_tray* tray = self.get();
    if (!tray) return;
    if (D_foodCake* c = tray->cake()) {
      c->stopAction(c->_jumpTrayAct);
      c->_jumpTrayAct = c->runAction(act::jumpBy(kHopTime, Point(0, 0), kHopHeight, 1));
    }
  });
  hintAction_ = runAction(act::repeatForever(act::sequence({act::delay(kHintDelay), hop})));
}

void S_cake_tray::stopJumpAct() {
  if (!_hasTip) return;
  _hasTip = false;
  stopAction(hintAction_);
  hintAction_ = 0;
  // Drops a check still pending from an earlier stop, so that one check at most is scheduled.
  if (checkId_) unschedule(checkId_);
  Handle<S_cake_tray> self(selfAs<S_cake_tray>());
  checkId_ = schedule(
      [self](float) {
        S_cake_tray* tray = self.get();
        if (!tray) return;
        MainLayer* ml = homeLayer();
        bool popupGone = !ml || isNodeGone(ml->_cakePopup);
        // With the stand empty the check keeps running after the pop-up has closed, and the hint
        // returns once a cake is set. A layer that is no `MainLayer` counts as having no pop-up.
        if (!popupGone || !tray->cake()) return;
        tray->unschedule(tray->checkId_);
        tray->checkId_ = 0;
        tray->jumpAct();
      },
      1);
}

void S_cake_tray::onTouchBegan2(float, float, const Touches&) {
  BaseMainLayer* ml = LifeTool.layer();
  // The toolkit counts the finger that begins this tap too: another finger is a second one.
  if (!ml || ml->_noTouch || LifeTool._fingerNum > 1) return;
  // Raised before the 0.3-second squeeze: a second tap during it is refused and cannot record a
  // half-squeezed scale as `restScale_`.
  ml->_noTouch = true;
  restScale_ = getScaleX();
  float s = restScale_;
  Handle<S_cake_tray> self(selfAs<S_cake_tray>());
  runAction(act::sequence(
      {act::scaleTo(0.2, s * 0.9f, s * 0.9f), act::scaleTo(0.1, s, s), act::fn([self] {
         if (S_cake_tray* tray = self.get()) tray->loadCakePopup();
       })}));
}

void S_cake_tray::loadCakePopup() {
  MainLayer* ml = homeLayer();
  if (!ml) return;
  Value id, colorId, cream, dec;
  if (D_foodCake* c = cake()) {
    // Copies: the pop-up works on its own design until the cake is finished.
    id = c->_cakeType.deepCopy();
    colorId = c->_cakeColorId.deepCopy();
    cream = c->_cakeCreamInfoTb.deepCopy();
    dec = c->_cakeDecInfoTb.deepCopy();
  }
  ml->loadCakePopup(id, colorId, cream, dec);
  // Comes after the pop-up is requested, because the check started here takes a missing
  // `_cakePopup` as the sign to resume the hint.
  stopJumpAct();
}

// Ends a hop in progress so that it does not go on moving the lifted cake. The hint loop itself
// keeps running and skips its hops until a cake is set again.
void S_cake_tray::nodeTouchBegan(LifeNode* node) {
  if (!node || node->_categoryName != "d_foodCake") return;
  if (auto* c = dynamic_cast<D_foodCake*>(node)) {
    c->stopAction(c->_jumpTrayAct);
    c->_jumpTrayAct = 0;
  }
  _cake.reset();
}

// ---------------- Cake book ----------------

void S_cake_book::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cake_book";
  if (_imgName.empty()) _imgName = "common/cakebook.png";
  _ignoreDetect = true;
}

bool S_cake_book::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  placeFloorFor(node, 0, false);
  return true;
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_cake_tray", S_cake_tray);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_cake_book", S_cake_book);

}  // namespace town::zvhome
