/*
 * Runs the window in which a piece of DIY furniture is crafted. ctorDiy settles category and
 * layer, loadDisplay builds frame, clip and craft, and the craft then calls back for its tools.
 * Those hang on the main layer, not in the window, so closing has to take them away one by one.
 * The handles to them are the shared state, and the delayed steps of button, bar and closing reach
 * the pop-up through a handle, as it may be gone by then. quit locks input, plays the closing
 * animation and lets afterQuit run once before the node is removed.
 */
#include "app/diyroom02/node/popup/DiyPopup.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "app/diyroom02/node/Crafts.h"
#include "app/diyroom02/node/Scissors.h"
#include "app/diyroom02/node/popup/CutScissor.h"
#include "app/diyroom02/node/popup/Hand.h"
#include "app/diyroom02/node/popup/Scrollview.h"
#include "host/diy/diy_frame.h"
#include "host/diy/diyroom_tool.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/globals.h"
#include "host/services/native.h"
#include "host/services/sound.h"
#include "host/tools/guide_tool.h"
#include "host/tools/tool.h"

namespace town::diyroom02 {

namespace {

float xOffset() { return float(globals.X_OFFSET()); }
float yOffset() { return float(globals.Y_OFFSET()); }

template <class T>
Handle<T> handleOf(T* n) {
  return n ? Handle<T>(n->template selfAs<T>()) : Handle<T>();
}

}  // namespace

// This list must agree with makeCraft: a category named only here passes isCraftCategory but gets
// no craft, and loadDisplay then stops at an empty frame.
const std::vector<std::pair<std::string, std::string>>& DiyPopup::craftTable() {
  static const std::vector<std::pair<std::string, std::string>> table = {
      {"s_wallthing", "Photo"}, {"s_sofa", "Swing"},    {"s_house", "House"}, {"s_tent", "Tent"},
      {"s_flowerbed", "Flowerbed"}, {"s_potting", "Potting"}, {"s_lamp", "Lamp"}, {"s_diycarpet", "Carpet"}};
  return table;
}

bool DiyPopup::isCraftCategory(const std::string& category) {
  for (auto& [c, m] : craftTable())
    if (c == category) return true;
  return false;
}

std::shared_ptr<Craft> DiyPopup::makeCraft(const std::string& category) {
  if (category == "s_wallthing") return std::make_shared<Photo>();
  if (category == "s_sofa") return std::make_shared<Swing>();
  if (category == "s_house") return std::make_shared<House>();
  if (category == "s_tent") return std::make_shared<Tent>();
  if (category == "s_flowerbed") return std::make_shared<Flowerbed>();
  if (category == "s_potting") return std::make_shared<Potting>();
  if (category == "s_lamp") return std::make_shared<Lamp>();
  if (category == "s_diycarpet") return std::make_shared<Carpet>();
  return nullptr;
}

// A missing or unlisted category falls back to kDefaultCategory, so "s_chair" would open the
// flowerbed craft. The settled name is written back to _params so that both agree.
void DiyPopup::ctorDiy(const DiyPopupParams& params) {
  town::DiyPopup::ctorDiy(params);
  if (_nodeName.empty() || !isCraftCategory(_nodeName)) _nodeName = kDefaultCategory;
  _params["nodeName"] = _nodeName;
  BaseMainLayer* ml = params.mainlayer ? params.mainlayer : LifeTool.layer();
  if (ml) _layer = handleOf(ml);
  // The room's DIY controls stay hidden while the craft is open.
  _hideDiyUiOnEnter = true;
}

void DiyPopup::loadDisplay() {
  setContentSize(Size(V.w, V.h));
  auto frame = Sprite::create(_frameName.empty() ? "common/diy/frame.png" : _frameName);
  frame->p(V.w_2, 210 + yOffset())->to(this, 1);
  frame->setScale(0);
  // The frame swallows touches so that they don't reach the room behind it.
  frame->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_SWALLOWS); }, nullptr, nullptr,
                    nullptr});
  _frame = Handle<Sprite>(frame);
  Size fs = frame->getContentSize();

  // Everything the craft draws is cut to the inside of the frame.
  auto stencil = Sprite::create("common/diy/frame1.png");
  stencil->setPosition(fs.width / 2, fs.height / 2 - 1);
  mask = Handle<Sprite>(stencil);
  auto clip = ClipNode::create(stencil);
  clip->setInverted(false);
  clip->setAlphaThreshold(0);
  clip->setContentSize(fs);
  clip->to(frame.get(), 1);
  clip->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_SWALLOWS); }, nullptr, nullptr,
                   nullptr});
  _mclip = Handle<ClipNode>(clip);

  auto craft = makeCraft(_nodeName);
  if (!craft) return;
  CraftParams cp;
  cp.layer = _layer.get();
  cp.popup = this;
  cp.diynode = _node.get();
  cp.size = fs;
  craft->ctor(cp);
  craft->p(fs.width / 2, fs.height / 2)->to(clip.get(), 9);
  _diynode = Handle<Craft>(craft);
  statsOP.recordzvtwhm009(Value(_nodeName));
  if (LifeNode* n = _node.get()) {
    // _isDiy is an untyped field: the pointer form of any_cast gives null for a value that is no
    // bool, so such a field counts as unset instead of throwing.
    auto it = n->fields.find("_isDiy");
    if (it != n->fields.end())
      if (auto* b = std::any_cast<bool>(&it->second); b && *b) statsOP.recordzvtwhm010(Value(_nodeName));
  }
}

// Paired with NV.addAd in afterQuit.
void DiyPopup::startEnter() { NV.removeAd(); }

// ---------------- Shared pieces ----------------

void DiyPopup::loadHand(std::optional<Point> pos) {
  BaseMainLayer* l = _layer.get();
  if (!l) return;
  // The old hand leaves by its own animation while the new one comes in, so both can be on screen
  // briefly; _hand holds only the newest.
  if (Hand* old = _hand.get()) old->quit();
  Point p = pos.value_or(Point(719.3f + xOffset(), -30));
  auto hand = Hand::create({"common/diy/hand.png", this, p});
  hand->setAnchorPoint({0.44f, 0});
  hand->setOpacity(0);
  // Only the height differs from the target: the hand starts at y -300 and Hand::onEnter takes it
  // straight up, to y -30 by default.
  hand->p(p.x, -300)->to(l, kPieceZ);
  hand->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_NONE); }, nullptr, nullptr, nullptr});
  _hand = Handle<Hand>(hand);
}

void DiyPopup::loadScissors(std::optional<Point> pos) {
  BaseMainLayer* l = _layer.get();
  if (!l) return;
  if (Scissors* old = _scissors.get()) old->quit();
  Point p = pos.value_or(Point(819.3f + xOffset(), 130));
  auto s = Scissors::create({"diyroom/static/s_potting/scissors1.png", this, p});
  s->p(p.x, -100)->to(l, kPieceZ);
  _scissors = Handle<Scissors>(s);
}

// Unlike the hand and the potting scissors, a pair already out is kept and the call does nothing.
// New ones start 50 past the right edge, at half height.
void DiyPopup::loadCutScissor() {
  BaseMainLayer* l = _layer.get();
  if (!l || _scissor) return;
  auto s = CutScissor::create(this);
  s->p(V.w + 50, V.h_2)->to(l, kPieceZ);
  _scissor = Handle<CutScissor>(s);
}

// Without items the craft supplies those of its current step; with no craft either, the bar comes
// in empty.
void DiyPopup::barEnter(std::optional<CraftItems> items, bool isScroll) {
  BaseMainLayer* l = _layer.get();
  if (!l) return;
  if (!items) {
    Craft* c = craft();
    if (c) items = c->loadItem(c->_step);
  }
  if (Scrollview* old = _bar.get()) old->quit();
  auto bar = Scrollview::create(items.value_or(CraftItems{}), isScroll);
  bar->p(V.w + 200, 210 + yOffset())->to(l, kBarZ);
  bar->enter();
  _bar = Handle<Scrollview>(bar);
}

// Touch is cut off at once, even when the slide is delayed. The delayed branch remembers which bar
// it was asked to send away: after barExit(1) and a barEnter half a second later, the old bar is
// already gone at one second, so the callback returns and the new bar stays in _bar. With noDel
// the handle is kept, since the bar is only hidden.
void DiyPopup::barExit(std::optional<float> delayTime, bool noDel) {
  Scrollview* bar = _bar.get();
  if (!bar || isNodeGone(bar)) return;
  bar->_canTouch = false;
  if (!delayTime) {
    bar->quit(noDel);
    if (!noDel) _bar.reset();
    return;
  }
  Handle<DiyPopup> self = handleOf(this);
  Handle<Scrollview> hb = _bar;
  plan(
      [self, hb, noDel] {
        Scrollview* b = hb.get();
        if (!b || isNodeGone(b)) return;
        b->quit(noDel);
        if (DiyPopup* p = self.get(); p && !noDel && p->_bar.get() == b) p->_bar.reset();
      },
      *delayTime);
}

void DiyPopup::actionShake() {
  if (Sprite* f = _frame.get()) Tool.shakeAction(f, 4.5f);
}

// _finishClick is the button's lock: it holds through the 0.3 + 0.1 + 0.1 = 0.5 seconds of popping
// in, so a tap on the growing button is ignored. While a button is still up, a further call
// changes nothing, not even _isNotExit.
void DiyPopup::loadFinishBtn(bool isNotExit) {
  BaseMainLayer* l = _layer.get();
  if (!l || (_finishBtn && !isNodeGone(_finishBtn))) return;
  auto b = Sprite::create("common/diy/diyfinish.png");
  b->p(711 + xOffset(), 411 + yOffset())->to(l, kPieceZ);
  b->setScale(0);
  _finishBtn = Handle<Sprite>(b);
  _isNotExit = isNotExit;
  _finishClick = true;
  Handle<DiyPopup> self = handleOf(this);
  b->runAction(act::sequence({act::ease(act::scaleTo(0.3, 0.8f, 0.8f), "sineout"), act::scaleTo(0.1, 0.85f, 0.85f),
                              act::scaleTo(0.1, 0.8f, 0.8f), act::fn([self] {
                                if (DiyPopup* p = self.get()) p->_finishClick = false;
                              })}));
  // The button's own listener holds it weakly; a shared pointer here would make the node keep
  // itself alive.
  std::weak_ptr<Sprite> wb = b;
  b->bindTouch({[self, wb](float, float, const Touches&) {
                  DiyPopup* p = self.get();
                  auto s = wb.lock();
                  if (!p || !s) return int(SIGN_TOUCH_NONE);
                  return p->onFinishTouch(s.get()) ? int(SIGN_TOUCH_BEGAN_SWALLOWS) : int(SIGN_TOUCH_NONE);
                },
                nullptr, nullptr, nullptr});
}

bool DiyPopup::onFinishTouch(Sprite* button) {
  if (_isQuit || _finishClick || _finishBtn.get() != button) return false;
  _finishClick = true;
  soundEffect.playEffect("sfx28801006");
  button->runAction(act::sequence(
      {act::ease(act::scaleTo(0.1, 0.7f, 0.7f), "sineout"), act::ease(act::scaleTo(0.1, 0.8f, 0.8f), "sineout")}));
  // The bar has to leave before enterNextStep: barExit acts on whatever _bar holds, so a bar
  // brought in by the next step would otherwise be the one sent away.
  if (!_isNotExit) barExit();
  Craft* c = craft();
  if (c && c->hasClickFinish()) c->clickFinish(c->_index);
  if (c) c->enterNextStep();
  removeFinishBtn();
  if (c && !isNodeGone(c)) c->_signs.push_back(c->_index);
  return true;
}

// The handle is emptied before the 0.4 second shrink, so loadFinishBtn can show a new button while
// the old one is still on screen.
void DiyPopup::removeFinishBtn() {
  Sprite* b = _finishBtn.get();
  _finishBtn.reset();
  if (!b || isNodeGone(b)) return;
  _finishClick = true;
  Handle<DiyPopup> self = handleOf(this);
  b->runAction(act::sequence({act::ease(act::scaleTo(0.3, 0.9f, 0.9f), "sineout"),
                              act::ease(act::scaleTo(0.1, 0.3f, 0.3f), "sineout"), act::fn([self] {
                                // A button shown meanwhile keeps its own busy time.
                                if (DiyPopup* p = self.get(); p && !p->_finishBtn) p->_finishClick = false;
                              }),
                              act::remove()}));
}

// Without clip or frame fn runs at once, so a craft that continues from it isn't left waiting;
// otherwise it runs after the last picture, just before the smoke is removed.
void DiyPopup::loadSmoke(std::function<void()> fn) {
  ClipNode* clip = _mclip.get();
  Sprite* frame = _frame.get();
  if (!clip || !frame) {
    if (fn) fn();
    return;
  }
  Size fs = frame->getContentSize();
  auto smoke = Sprite::create("diyroom/popup/smoke/1.png");
  smoke->setScale(2);
  smoke->p(fs.width / 2, fs.height / 2)->to(clip, 9999);
  std::vector<std::string> pics;
  for (int i = 1; i <= 15; ++i) pics.push_back("diyroom/popup/smoke/" + std::to_string(i) + ".png");
  smoke->runAction(act::sequence({act::frames(pics, 0.1), act::fn([fn] {
                                    if (fn) fn();
                                  }),
                                  act::remove()}));
}

void DiyPopup::saveDiyInfo() {
  if (Craft* c = craft(); c && !isNodeGone(c)) c->saveDiyInfo();
}

void DiyPopup::gameFinish() {
  _isTouch = true;
  _canTouch = false;
  if (Scrollview* b = _bar.get()) b->_canTouch = false;
}

// ---------------- Closing ----------------

void DiyPopup::quit(bool noIcon) {
  // Closing has two timed parts: the frame's 0.1 + 0.1 second bounce leads to afterQuit, the
  // mask's 0.3 second fade to the final removal. Each has a planned callback of the same length
  // for when its node is missing.
  if (_isQuit) return;
  setLoadDiyPopup(_node.get(), false);
  _isQuit = true;
  noIcon_ = noIcon;
  quitHooksRun_ = true;
  startQuit();
  _isTouch = true;
  _canTouch = false;
  stopAllActions();
  BaseMainLayer* l = _layer.get() ? _layer.get() : layer();
  if (Sprite* b = _button.get()) {
    b->hide();
    b->remove();
    _button.reset();
  }
  // Only this pop-up's own entry is cleared; another one registered on the layer meanwhile stays.
  if (l && l->_popup.get() == this) l->_popup.reset();
  if (l && l->scene())
    if (BaseButtonLayer* bl = l->scene()->getButtonLayer()) bl->show();
  playPopupSnd(true);
  Handle<DiyPopup> self = handleOf(this);
  if (Sprite* f = _frame.get()) {
    f->stopAllActions();
    f->runAction(act::sequence({act::scaleBy(0.1, 1.2f, 1.2f), act::scaleBy(0.1, 0.7f, 0.7f), act::fn([self] {
                                  DiyPopup* p = self.get();
                                  if (!p || p->afterQuitRun_) return;
                                  p->afterQuitRun_ = true;
                                  p->afterQuit();
                                }),
                                act::remove()}));
  } else {
    plan(
        [self] {
          DiyPopup* p = self.get();
          if (!p || p->afterQuitRun_) return;
          p->afterQuitRun_ = true;
          p->afterQuit();
        },
        0.2f);
  }
  // afterQuitRun_ lets afterQuit run once, whichever part gets there first. If the frame's
  // sequence was cut short, it is made up for here, before finishQuit and the removal.
  auto end = [self] {
    DiyPopup* p = self.get();
    if (!p || p->closed_) return;
    if (!p->afterQuitRun_) {
      p->afterQuitRun_ = true;
      p->afterQuit();
    }
    p->finishQuit();
    if (BaseMainLayer* ml = p->_layer.get()) ml->openGuide();
    p->remove();
  };
  if (Node* m = _mask.get()) {
    m->stopAllActions();
    m->runAction(act::sequence({act::fadeTo(0.3, _maskOpa), act::fn(end)}));
  } else {
    plan(end, 0.3f);
  }
}

// Pieces whose node is already gone are skipped, and the handles are emptied so that a second call
// finds nothing to do. The hand's _things vanish at once, while the hand itself still plays its
// exit.
void DiyPopup::removeSharedPieces() {
  if (Scrollview* b = _bar.get(); b && !isNodeGone(b)) b->quit();
  _bar.reset();
  if (Scissors* s = _scissors.get(); s && !isNodeGone(s)) s->quit();
  _scissors.reset();
  if (_finishBtn && !isNodeGone(_finishBtn)) removeFinishBtn();
  _finishBtn.reset();
  if (Hand* h = _hand.get(); h && !isNodeGone(h)) {
    for (auto& t : h->_things)
      if (Node* n = t.get(); n && !isNodeGone(n)) n->remove();
    h->_things.clear();
    h->quit();
  }
  _hand.reset();
  // Scissors left mid-cut go too, with their blades, update and sound.
  if (CutScissor* c = _scissor.get(); c && !isNodeGone(c)) c->removeAll();
  _scissor.reset();
}

// _diySucceed and _diyFinish are tested apart: the first saves, the second earns the burst, so a
// craft can be saved without one. Saving works here because the craft still exists; quit removes
// the pop-up's node only later.
void DiyPopup::afterQuit() {
  setLoadDiyPopup(_node.get(), false);
  NV.addAd();
  BaseMainLayer* l = _layer.get();
  if (DiyFrame* f = diyFrameOf(l)) {
    if (Node* e = f->_diyUiEmpty.get()) e->show();
    if (auto* bar = dynamic_cast<DiyContentBar*>(f->_diyContentBar.get())) bar->_canTouch = true;
    if (auto* ui = dynamic_cast<DiyUi*>(f->_diyUi.get())) ui->_canTouch = true;
  }
  removeSharedPieces();
  Craft* c = craft();
  if (_diySucceed) saveDiyInfo();
  if (c && c->_diyFinish) {
    if (LifeNode* n = _node.get(); n && !isNodeGone(n)) {
      auto burst = ParticleSystem::createPreset("tongyongzhanshilz");
      Size s = n->getContentSize();
      // On an s_potting piece 100 high the burst sits at 50 + 200 = 250; other categories get it
      // at the middle.
      float dy = _nodeName == "s_potting" ? 200 : 0;
      burst->p(s.width / 2, s.height / 2 + dy)->to(n, 999);
    }
    statsOP.recordzvtwhm008(Value(_nodeName));
  }
  statsOP.recordzvtwhm009End();
  if (BaseMainLayer* ml = LifeTool.layer()) GuideTool.removeHand(ml);
}

}  // namespace town::diyroom02
