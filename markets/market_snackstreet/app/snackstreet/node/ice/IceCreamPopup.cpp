/*
 * Runs the ice-cream maker from building its window to handing over the picture. A tab shows its
 * bar, a button of that bar calls determineEvent, and this plays a cone change, a new swirl or a
 * shower of toppings. _isDetermine and _canTouchUi lock buttons and tabs while a choice plays, and
 * each path must release both at its end. Swirl, rim and stuck toppings hang below the cone, so
 * they move with it and appear in its picture. Closing stops the shower, takes that picture and
 * gives its path to the machine.
 */
#include "app/snackstreet/node/ice/IceCreamPopup.h"

#include <algorithm>

#include "app/snackstreet/layer/MainLayer.h"
#include "app/snackstreet/node/S_ice_cream_machine.h"
#include "app/snackstreet/node/ice/IceCreamItem.h"
#include "app/snackstreet/node/ice/IceCreamScrollview.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/services/files.h"
#include "host/services/globals.h"
#include "host/services/native.h"
#include "host/tools/tools.h"

namespace town::snackstreet {

namespace {

constexpr const char* kFirstPopupGlobal = "IS_FIRSTIN_POPUP";

// Where the swirl sits on each cone and where the rim's top centre sits in the front's clip.
const Point kSwirlPos[6] = {{81, 202.5f}, {94.5f, 214}, {82.5f, 203.5f}, {82, 200}, {81.5f, 204}, {82.5f, 202.5f}};
const Point kRimPos[6] = {{30, 65}, {30, 67}, {30, 63}, {13, 60}, {30, 65}, {0, 70}};

std::string n(int i) { return std::to_string(i); }

// Keeps cone numbers within the six entries of the position tables: 0 becomes 1 and 9 becomes 6.
int clampCone(int c) { return std::clamp(c, 1, 6); }

S_ice_cream_machine* machine() {
  MainLayer* l = snackLayer();
  return l ? l->publishedNode<S_ice_cream_machine>("_iceCreamMachine") : nullptr;
}

}  // namespace

// ---------------- Building ----------------

void IceCreamPopup::onRender() {
  // The order matters: loadFrameContent creates _clip, and loadOutput and loadCone do nothing
  // without it.
  BasePopup::onRender();
  loadFrameContent();
  loadUi();
  loadOutput();
  loadCone();
  loadButton();
  // Found by its tag in scripted runs.
  if (Sprite* b = _button.get()) b->setTag(kCloseTag);
  // Opens the choice buttons, which check this flag. The tabs wait for _canTouchUi, set when the
  // enter transition has finished.
  _canTouch = true;
}

void IceCreamPopup::loadFrameContent() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  // The background picture also serves as the stencil, so cone, nozzle and falling pieces show
  // only inside the window. Their positions count from the clip's origin at (298, 180) in the
  // frame.
  _clip = createClippingNode(frame, std::string(kDir) + "bg.png", {298, 180});
  auto bg = Sprite::create(std::string(kDir) + "bg.png");
  bg->to(_clip.get(), 0);
  auto over = Sprite::create(std::string(kDir) + "mask.png");
  over->setPosition(298, 174.4f);
  over->to(frame, 9999);
}

std::shared_ptr<ClipNode> IceCreamPopup::createClippingNode(Node* node, const std::string& img, Point pos) {
  auto clip = ClipNode::create(Sprite::create(img));
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  clip->setPosition(pos);
  clip->to(node, 999);
  return clip;
}

void IceCreamPopup::loadUi() {
  Sprite* frame = _frame.get();
  if (!frame) return;
  for (int i = 1; i <= 3; ++i) {
    auto tab = std::make_shared<IceCreamTab>();
    tab->display(std::string(kDir) + "ui/right/" + n(i) + ".png");
    tab->_id = i;
    tab->setTag(i);
    // Tabs 1, 2 and 3 sit at y 337, 217 and 97.
    tab->_pos = Point(655, 337 - 120 * float(i - 1));
    tab->setPosition(tab->_pos);
    tab->to(frame, 60);
    // The pop-up is held weakly because the tab it owns stores this callback. The raw tab pointer
    // is fine here as the callback belongs to that same tab.
    std::weak_ptr<IceCreamPopup> wp = selfAs<IceCreamPopup>();
    IceCreamTab* raw = tab.get();
    tab->bindTouch({[wp, raw](float, float, const Touches&) {
                      auto p = wp.lock();
                      if (!p || !p->_canTouchUi || raw->_isPitchOn || p->_isQuit) return int(SIGN_TOUCH_NONE);
                      p->touchUi(raw);
                      return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                    },
                    nullptr, nullptr, nullptr});
    auto bar = std::make_shared<IceCreamScrollview>();
    bar->ctor(this, i, loadItem(i));
    // All three bars share this place and start hidden; touchUiEvent shows the one whose tab is
    // selected.
    bar->setPosition(305, 415.5f);
    bar->to(frame, 50);
    bar->render();
    bar->hide();
    tab->_bar = bar;
    _uis.push_back(tab);
  }
}

std::vector<std::shared_ptr<IceCreamItem>> IceCreamPopup::loadItem(int index) {
  std::vector<std::shared_ptr<IceCreamItem>> items;
  for (int tag = 1; tag <= 6; ++tag) {
    auto item = std::make_shared<IceCreamItem>();
    item->ctor(this, index, tag, std::string(kDir) + "ui/top/" + n(index) + "/" + n(tag) + ".png");
    items.push_back(item);
  }
  return items;
}

void IceCreamPopup::loadOutput() {
  if (!_clip) return;
  _output = Sprite::create(std::string(kDir) + "output.png");
  _output->setAnchorPoint({0.5f, 1});
  // Hung by its top edge above its working place; outPutIn later lowers it by 60, to y 163.8.
  _output->setPosition(0, 223.8f);
  _output->to(_clip.get(), 99999);
}

void IceCreamPopup::loadCone() {
  if (!_clip) return;
  _coneId = 1;
  _cone = Sprite::create(std::string(kDir) + "cone/1.png");
  _cone->setAnchorPoint({0.5f, 0});
  _cone->setPosition(0, kConeY);
  _cone->to(_clip.get(), 10);
  _front = Sprite::create(std::string(kDir) + "cone/1_1.png");
  _front->setAnchorPoint({0.5f, 0});
  _front->setPosition(_cone->getContentSize().width / 2, 0);
  // As a child of the cone at a high z order, the front covers the lower part of a swirl, which is
  // added at 100.
  _front->to(_cone.get(), 9999);
  loadConeClik();
}

void IceCreamPopup::loadConeClik(int tag) {
  if (!_front) return;
  // Removing the old clip takes the rim inside it along, so a caller that changes cones has to
  // load the rim again.
  if (_coneMask) _coneMask->removeFromParent();
  Size fs = _front->getContentSize();
  _coneMask = createClippingNode(_front.get(), std::string(kDir) + "cone/" + n(clampCone(tag)) + "_1.png",
                                 {fs.width / 2, fs.height / 2});
}

void IceCreamPopup::onEnterTransitionFinish() {
  BasePopup::onEnterTransitionFinish();
  // Selects the first tab without its bounce and opens the tabs for touches.
  if (!_uis.empty()) touchUiEvent(_uis.front().get(), true);
}

void IceCreamPopup::startEnter() { NV.removeAd(); }

void IceCreamPopup::playPopupSnd(bool isEnd) { soundEffect.playEffect(isEnd ? "sfx26106066" : "sfx26109015"); }

// ---------------- Tabs ----------------

void IceCreamPopup::touchUi(IceCreamTab* ui) {
  soundEffect.playEffect("sfx26111010");
  touchUiEvent(ui);
}

void IceCreamPopup::touchUiEvent(IceCreamTab* ui, bool isEnter) {
  if (!ui) return;
  // Puts the previous tab back to its plain picture and unbinds its bar's touch, so that a hidden
  // bar does not go on taking touches.
  for (auto& t : _uis) {
    if (!t->_isPitchOn) continue;
    t->display(std::string(kDir) + "ui/right/" + n(t->_id) + ".png");
    t->_isPitchOn = false;
    if (t->_bar) {
      t->_bar->hide();
      t->_bar->unbindTouch();
    }
  }
  ui->display(std::string(kDir) + "ui/right/1_" + n(ui->_id) + ".png");
  ui->_isPitchOn = true;
  if (auto& bar = ui->_bar) {
    bar->show();
    // Clears the flags without redrawing the backgrounds here. After a change of tab, even the
    // choice made before can be tapped again.
    for (auto& item : bar->items()) item->_isPitchOn = false;
    bar->bindBarTouch();
    // Each bar scrolls by itself once per pop-up, and only until a pop-up has been closed, as
    // afterQuit then sets the global flag.
    if (!globals.flag(kFirstPopupGlobal) && !ui->_ispreview) {
      ui->_ispreview = true;
      bar->startAutoScroll();
    }
  }
  if (isEnter) {
    _canTouchUi = true;
  } else {
    ui->stopAllActions();
    ui->runAction(act::sequence({act::scaleTo(0.1, 0.8f, 0.8f), act::scaleTo(0.1, 1, 1)}));
  }
}

// ---------------- Choices ----------------

void IceCreamPopup::outPutIn() {
  // The nozzle comes in once per pop-up; a second relative move would push it down another 60.
  if (_isOut || !_output) return;
  _isOut = true;
  _output->runAction(act::ease(act::moveBy(0.4, {0, -60}), "backout"));
}

void IceCreamPopup::determineEvent(int id, int tag) {
  // One choice at a time. The done callback clears _isDetermine and _isTouch, but _canTouchUi is
  // reopened by the three handlers themselves, so a new kind of choice must do both on every exit.
  if (_isDetermine) return;
  _isDetermine = true;
  _isTouch = true;
  _canTouchUi = false;
  std::weak_ptr<IceCreamPopup> wp = selfAs<IceCreamPopup>();
  auto done = [wp] {
    if (auto p = wp.lock()) {
      p->_isDetermine = false;
      p->_isTouch = false;
    }
  };
  if (id == 1)
    determineEvent1(tag, done);
  else if (id == 2)
    determineEvent2(tag, done);
  else
    determineEvent3(tag, done);
}

void IceCreamPopup::determineEvent1(int tag, std::function<void()> callBack) {
  soundEffect.playEffect("sfx26131003");
  auto finish = [this, callBack] {
    _canTouchUi = true;
    if (callBack) callBack();
  };
  if (!_cone || isNodeGone(_cone.get())) {
    finish();
    return;
  }
  _cone->stopAllActions();
  // The pictures are swapped at the lowest point, between 0.4 s down and 0.4 s up, so the choice
  // takes 0.8 s.
  _cone->runAction(act::sequence({act::ease(act::moveTo(0.4, {0, -350}), "backin"),
                                  act::fn([this, tag] { changeConeEvent(tag); }),
                                  act::ease(act::moveTo(0.4, {0, kConeY}), "backout"), act::fn(finish)}));
}

void IceCreamPopup::changeConeEvent(int tag) {
  if (!_cone || !_front) return;
  _coneId = clampCone(tag);
  _cone->display(std::string(kDir) + "cone/" + n(_coneId) + ".png");
  _front->display(std::string(kDir) + "cone/" + n(_coneId) + "_1.png");
  // Centred again because the new cone's picture may have another width.
  _front->setPosition(_cone->getContentSize().width / 2, 0);
  // The rim went with the old clip.
  _overflow.reset();
  loadConeClik(_coneId);
  if (Sprite* ice = _ice.get(); ice && !isNodeGone(ice)) {
    // Time 0 puts the rim in place at once, so the cone comes back up with the flavour it already
    // carried.
    loadOverflow(_flavor, 0);
    ice->setPosition(getPosInCone());
  }
}

void IceCreamPopup::coneFeekBacke() {
  if (!_cone || isNodeGone(_cone.get())) return;
  _cone->runAction(act::sequence({act::ease(act::scaleTo(0.2, 1.05f, 0.97f), "sinein"),
                                  act::ease(act::scaleTo(0.2, 0.95f, 1.03f), "sinein"), act::scaleTo(0.2, 1, 1)}));
}

void IceCreamPopup::outputFeekBack(std::function<void()> callBack) {
  if (!_output || isNodeGone(_output.get())) {
    if (callBack) callBack();
    return;
  }
  // The callback runs after 0.4 s, before the last 0.2 s of settling, so the swirl starts while
  // the nozzle is still easing back.
  _output->runAction(act::sequence({act::ease(act::scaleTo(0.2, 1.05f, 0.95f), "sinein"),
                                    act::ease(act::scaleTo(0.2, 0.95f, 1.05f), "sinein"), act::fn(callBack),
                                    act::scaleTo(0.2, 1, 1)}));
}

void IceCreamPopup::determineEvent2(int tag, std::function<void()> callBack) {
  soundEffect.playEffect("sfx26131013");
  // Chains the steps: 0.4 s of nozzle squeeze, then 1 s of swirl, and only then are the tabs and
  // buttons released.
  outputFeekBack([this, tag, callBack] {
    outputIceEvent(tag, [this, callBack] {
      _canTouchUi = true;
      if (callBack) callBack();
    });
  });
}

void IceCreamPopup::outputIceEvent(int tag, std::function<void()> callBack) {
  if (!_cone || isNodeGone(_cone.get())) {
    if (callBack) callBack();
    return;
  }
  std::string folder = std::string(kDir) + "flavor/" + n(tag) + "/";
  auto swirl = Sprite::create(folder + "1_1.png");
  swirl->setPosition(getPosInCone());
  swirl->to(_cone.get(), 100);
  std::vector<std::string> frames;
  for (int k = 1; k <= 15; ++k) frames.push_back(folder + "1_" + n(k) + ".png");
  Handle<Sprite> made(swirl);
  // Fifteen frames at 1/15 s last 1 s. The plans below follow that clock: at 8/15 s the cone gives
  // way and the rim starts to run, finishing at 12/15 s, and at 1 s the swirl is complete.
  swirl->runAction(act::frames(frames, 1 / 15.0));
  plan(
      [this, tag] {
        coneFeekBacke();
        loadOverflow(tag, 4 / 15.f);
      },
      8 / 15.f);
  plan(
      [this, tag, made, callBack] {
        // The old swirl stays until the new one is fully drawn, and the toppings stuck to it leave
        // with it. Until this moment _ice still names the old one, or nothing on the first
        // flavour.
        if (Sprite* old = _ice.get(); old && old != made.get() && !isNodeGone(old)) old->removeFromParent();
        if (made && !isNodeGone(made.get())) {
          _ice = made;
          _flavor = tag;
        }
        if (callBack) callBack();
      },
      1.0f);
}

// The swirl's position is in the cone's space and the rim's in the front clip's. Cone 4 reads
// entry 3 of each table: (82, 200) and (13, 60).
Point IceCreamPopup::getPosInCone() const { return kSwirlPos[clampCone(_coneId) - 1]; }
Point IceCreamPopup::getPosOverflow() const { return kRimPos[clampCone(_coneId) - 1]; }

void IceCreamPopup::loadOverflow(int tag, float time) {
  if (!_coneMask || tag < 1) return;
  auto rim = Sprite::create(std::string(kDir) + "flavor/" + n(tag) + ".png");
  rim->setAnchorPoint({0.5f, 1});
  rim->setPosition(getPosOverflow());
  Handle<Sprite> made(rim);
  auto swap = [this, made] {
    // The earlier rim goes only after the new one covers it. After a cone change _overflow is
    // already empty, so there is nothing to remove.
    if (Sprite* old = _overflow.get(); old && old != made.get() && !isNodeGone(old)) old->removeFromParent();
    _overflow = made;
  };
  rim->to(_coneMask.get(), 1);
  if (time <= 0) {
    rim->setScale(1);
    swap();
    return;
  }
  // Anchored at its top and flattened to zero height, the rim appears to run down from the cone's
  // edge.
  rim->setScale(1, 0);
  rim->runAction(act::sequence({act::ease(act::scaleTo(time, 1, 1), "backout"), act::fn(swap)}));
}

void IceCreamPopup::determineEvent3(int tag, std::function<void()> callBack) {
  if (!_output || isNodeGone(_output.get())) {
    _canTouchUi = true;
    if (callBack) callBack();
    return;
  }
  openOutputDecorate(tag);
  // The moves of 50, -100 and 50 add up to zero, so the nozzle ends where it began and repeated
  // toppings do not make it drift. With the pause the shower lasts 3 s.
  _output->runAction(act::sequence({act::ease(act::moveBy(0.6, {50, 0}), "sineinout"),
                                    act::ease(act::moveBy(1.2, {-100, 0}), "sineinout"),
                                    act::ease(act::moveBy(0.6, {50, 0}), "sineinout"), act::delay(0.6),
                                    act::fn([this, callBack] {
                                      _canTouchUi = true;
                                      stopOutputDecorate();
                                      if (callBack) callBack();
                                    })}));
}

void IceCreamPopup::openOutputDecorate(int tag) {
  // Ends a timer still running; its id would otherwise be overwritten and it could no longer be
  // unscheduled.
  stopOutputDecorate();
  _sound = soundEffect.playEffect("sfx26131014");
  _hasSound = true;
  if (!_output) return;
  _outputDecorateSch = _output->schedule(
      [this, tag](float) {
        outputDecorate(tag);
        placeToIce();
      },
      0.1f, -1, 0.1f);
}

void IceCreamPopup::stopOutputDecorate() {
  // The id goes back to -1 afterwards, so a further call, as from afterQuit, does nothing.
  if (_outputDecorateSch >= 0 && _output) _output->unschedule(_outputDecorateSch);
  _outputDecorateSch = -1;
}

void IceCreamPopup::outputDecorate(int tag) {
  int t = std::clamp(tag, 1, 6);
  // The variant count differs per topping: tag 3 has a single picture, while tag 4 draws from
  // four.
  createDecorate(RD.number(1, kDecorateVariants[t - 1]), t);
}

void IceCreamPopup::createDecorate(int num, int tag) {
  if (!_clip || !_output) return;
  auto piece = Sprite::create(std::string(kDir) + "decorate/" + n(tag) + "/" + n(num) + ".png");
  piece->setPosition(_output->getPosition() + Point(float(RD.number(-15, 15)), -45));
  piece->setRotation(float(RD.number(0, 360)));
  piece->setScale(float(RD.number(5, 10)) / 10);
  // Just below the nozzle's z order of 99999, so pieces come out from behind it.
  piece->to(_clip.get(), 99990);
  Handle<Sprite> h(piece);
  _decorates.push_back(h);
  // Gives a fall of 1.0 to 1.5 s, so pieces dropped together spread out on the way.
  double t = 0.5 + double(RD.number(5, 10)) / 10;
  piece->runAction(act::sequence(
      {act::spawn({act::ease(act::moveTo(t, {piece->getPositionX(), -170}), "sinein"), act::rotateBy(t, 360)}),
       act::fn([this, h] {
         // Reached only by pieces that missed the swirl; placeToIce stops the actions of those
         // that stick, and with them this removal.
         _decorates.erase(std::remove_if(_decorates.begin(), _decorates.end(),
                                         [&](const Handle<Sprite>& d) { return d.get() == h.get(); }),
                          _decorates.end());
         if (Sprite* s = h.get(); s && !isNodeGone(s)) s->removeFromParent();
       })}));
}

void IceCreamPopup::placeToIce() {
  Sprite* ice = _ice.get();
  if (!ice || isNodeGone(ice)) return;
  std::vector<Handle<Sprite>> keep;
  for (auto& h : _decorates) {
    Sprite* piece = h.get();
    if (!piece || isNodeGone(piece)) continue;
    // Runs on every tick for every falling piece. Over the swirl a piece has an even chance to
    // stick each time, which scatters the toppings over its height; where isTouchAlpha returns
    // true it falls on.
    if (RD.number(1, 2) != 1 || TH.isTouchAlpha(ice, piece->worldpoint())) {
      keep.push_back(h);
      continue;
    }
    // The fall must end before the change of parent: its target is in the window's space, and its
    // last step would remove the piece.
    piece->stopAllActions();
    Tool.resetParent(piece, ice);
    actionFn.slowAction2(piece);
  }
  // Stuck and vanished pieces drop out of the list here; building a second list avoids erasing
  // while the loop runs.
  _decorates = std::move(keep);
}

// ---------------- Closing ----------------

std::optional<std::string> IceCreamPopup::shotIce(int index) {
  Sprite* ice = _ice.get();
  if (!ice || isNodeGone(ice) || !_cone || !_clip) return std::nullopt;
  auto path = PH.combine(cameraPhotoPath(), "icecream/" + n(index) + ".png");
  if (!path) return std::nullopt;
  if (auto dir = PH.combine(cameraPhotoPath(), "icecream")) IO.makeDirs(*dir);
  // The window's rectangle in the world, measured with the frame at its open size (the frame
  // has shrunk away by the time the pop-up has closed).
  Sprite* frame = _frame.get();
  float frameScaleX = frame ? frame->getScaleX() : 1, frameScaleY = frame ? frame->getScaleY() : 1;
  if (frame) frame->setScale(_size);
  // The corners are (-32.5, -182) and (32.5, -94) in the window's space, which starts just below
  // the cone's resting foot at -180.
  Point lo = _clip->convertToWorldSpace(kShotCentre - Point(kShotW / 2, kShotH / 2));
  Point hi = _clip->convertToWorldSpace(kShotCentre + Point(kShotW / 2, kShotH / 2));
  // A pop-up closed in mid-choice may leave the cone moving or dropped; the picture needs it still
  // and at rest.
  _cone->stopAllActions();
  _cone->setPosition(0, kConeY);
  _cone->setScale(kShotScale);
  // Slot files are written again under the same name, so a cached frame would go on showing the
  // earlier ice cream.
  if (IO.exists(*path)) R.removeSpriteFrameByImageName(*path);
  ShotParams sp;
  sp.renderBackground = false;
  sp.rect = Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  // Only the cone and its children are drawn: stuck toppings are in the picture, pieces still
  // falling are not.
  sp.nodes = {_cone};
  sp.path = *path;
  sp.isClippingNode = true;
  std::string written = SO.shot(sp);
  _cone->setScale(1);
  if (frame) frame->setScale(frameScaleX, frameScaleY);
  if (written.empty()) return std::nullopt;
  return written;
}

void IceCreamPopup::afterQuit() {
  // Timer and sound are stopped first, since the shower may still be running when the pop-up
  // closes.
  stopOutputDecorate();
  if (_hasSound) {
    sound.stopSound(_sound);
    _hasSound = false;
  }
  globals.set(kFirstPopupGlobal, Value(true));
  NV.addAd();
  // Taken away before the early returns below, so the mask goes even when there is no machine or
  // no picture.
  if (Node* m = _layerMask.get(); m && !isNodeGone(m)) m->removeFromParent();
  S_ice_cream_machine* m = machine();
  if (!m || isNodeGone(m)) return;
  int slot = m->updateImgIndex();
  auto path = shotIce(slot);
  if (!path) return;
  // Leaving the place: handed out at once, so that it is saved with the place.
  if (LifeTool.leaving) {
    // The delayed call below might not get its turn once the place is being left.
    m->createIce(*path);
    return;
  }
  Handle<S_ice_cream_machine> hm(std::static_pointer_cast<S_ice_cream_machine>(m->self()));
  std::string p = *path;
  // Planned on the machine, not on the closing pop-up. The path is copied and the machine held by
  // handle, so the callback needs nothing from this object.
  m->plan(
      [hm, p] {
        if (S_ice_cream_machine* mm = hm.get(); mm && !isNodeGone(mm)) mm->createIce(p);
      },
      1 / 60.f);
}

}  // namespace town::snackstreet
