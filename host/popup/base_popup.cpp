/*
 * Runs a pop-up from its building through entrance and exit, and gives back what it took from the
 * place below: touches, banner and DIY controls. `enter` records what it changed, and `finishQuit`
 * undoes that once. The animated way out (`quit`) and the immediate one (`closeForLeaving`) share
 * flags for each closing step, so either can take over from the other without running a hook
 * twice. Delayed callbacks hold weak pointers and do nothing once the pop-up is gone. The DIY
 * pop-up adds a flag on its furniture node that bars a second pop-up while the first is open.
 */
#include "host/popup/base_popup.h"

#include <functional>

#include "engine/action.h"
#include "engine/director.h"
#include "host/layers/base_diy_main_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/diy/diy_frame.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/node/life_node.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/native.h"
#include "host/services/sound.h"

namespace town {

// Shared by the mask's fade, the frame's growth and the wait of a pop-up without a frame, so
// `afterEnter` comes when the mask is at full strength.
static constexpr float kEnterTime = 0.3f;
// As long as the button's press animation (0.1 s down, 0.1 s back), so the exit starts when that
// ends.
static constexpr float kCloseDelay = 0.2f;

BasePopup::BasePopup() {
  setContentSize(Size(V.w, V.h));
  setAnchorPoint({0, 0});
}

BasePopup::~BasePopup() = default;

void BasePopup::ctor(const PopupParams& params) {
  _frameName = params.frameName;
  // A deep copy, so that writes to `_params` do not reach the caller's table. The fixed keys are
  // set afterwards and win over own keys of the same name.
  _params = params.values.isTable() ? params.values.deepCopy() : Value::table();
  _params["frameName"] = _frameName;
  if (params.size) {
    _size = *params.size;
    _params["size"] = _size;
  }
  _params["mask"] = params.mask;
  _params["hideDiyUiOnEnter"] = params.hideDiyUiOnEnter;
  maskWanted_ = params.mask;
  _hideDiyUiOnEnter = params.hideDiyUiOnEnter;
  BaseMainLayer* l = params.layer ? params.layer : LifeTool.layer();
  if (l) layer_ = Handle<BaseMainLayer>(std::static_pointer_cast<BaseMainLayer>(l->self()));
}

BaseMainLayer* BasePopup::layer() const { return layer_.get(); }

void BasePopup::onEnter() {
  Node::onEnter();
  render();
}

void BasePopup::render() {
  if (rendered_) return;
  // Set before the call: an `onRender` that calls `loadButton` comes back into `render`, which
  // must not build the content twice.
  rendered_ = true;
  onRender();
}

void BasePopup::onRender() {
  // The mask covers the whole screen whatever the pop-up's place; it swallows every touch
  // that the pop-up's own content did not take, so the place behind gets none.
  auto mask = LayerColor::create(Color4B(0, 0, 0, 255), Size(V.w, V.h));
  // Starts unseen; `enter` fades it in when a mask is wanted. Without that it stays at 0 and still
  // takes the touches.
  mask->setOpacity(0);
  mask->setTouchHitTest(false);
  mask->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_SWALLOWS); },
                   nullptr, nullptr, nullptr});
  mask->to(this, -1);
  _mask = mask;
  loadDisplay();
}

void BasePopup::loadDisplay() {
  // Without a frame name `_frame` stays empty, and entrance and exit use timed waits instead of
  // the frame's actions.
  if (_frameName.empty()) return;
  auto frame = Sprite::create(_frameName);
  frame->p(V.w_2, V.h_2)->to(this, 1);
  frame->setScale(0);
  _frame = frame;
}

void BasePopup::loadButton() {
  if (_button) return;
  // The frame has to exist before the next lines ask whether there is one.
  render();
  // The button stands at the frame's upper right corner and moves and scales with the frame,
  // but on a holder of its own in front of every other piece of the pop-up, so nothing the
  // pop-up shows covers it or takes its touches.
  auto holder = Node::create();
  holder->to(this, kCloseButtonZ);
  _buttonHolder = holder;
  // Remembered now, so that `followFrame` can tell a pop-up that had no frame from one whose frame
  // was taken away later.
  buttonOnFrame_ = bool(_frame);
  // Gives the holder its size, from which the button is placed below: a 600 by 400 frame puts it
  // at (570, 370).
  followFrame();
  // Weak, because the holder is a child of the pop-up: a strong pointer in its update would keep
  // the pop-up alive through its own child.
  std::weak_ptr<BasePopup> self = selfAs<BasePopup>();
  holder->scheduleUpdate(
      [self](float) {
        if (auto p = self.lock()) p->followFrame();
      },
      0);
  auto b = Sprite::create("common/ui/close.png");
  Size ps = holder->getContentSize();
  b->p(ps.width - 30, ps.height - 30)->to(holder.get(), 0);
  std::weak_ptr<Sprite> wb = b;
  std::weak_ptr<BasePopup> wp = selfAs<BasePopup>();
  b->bindTouch({[wb, wp](float, float, const Touches&) {
                  auto p = wp.lock();
                  auto s = wb.lock();
                  if (!p || !s || !p->closeButtonAnswers()) return int(SIGN_TOUCH_NONE);
                  s->runAction(A::line({{"scaleTo", 0.1, 0.85}, {"scaleTo", 0.1, 1.0}}));
                  p->onCloseButton();
                  return int(SIGN_TOUCH_BEGAN_SWALLOWS);
                },
                nullptr, nullptr, nullptr});
  _button = b;
}

// `_closeWhileBusy` lifts the `_canTouch` test only; `_isTouch` or a closing under way still shuts
// the button off.
bool BasePopup::closeButtonAnswers() const {
  return !_isQuit && (_canTouch || _closeWhileBusy) && !_isTouch;
}

void BasePopup::followFrame() {
  Node* h = _buttonHolder.get();
  if (!h) return;
  Sprite* f = _frame.get();
  if (!buttonOnFrame_) {
    // No frame: the button keeps to the pop-up's own corner.
    h->setContentSize(getContentSize());
    return;
  }
  if (!f || isNodeGone(f) || !f->getParent()) {
    h->hide();  // the frame was taken away, and the button with it
    return;
  }
  h->setContentSize(f->getContentSize());
  h->setAnchorPoint(f->getAnchorPoint());
  // A frame placed under another node has its position in that node's space, so it goes through
  // world space into the pop-up's.
  h->setPosition(f->getParent() == this ? f->getPosition()
                                        : convertToNodeSpace(f->getParent()->convertToWorldSpace(f->getPosition())));
  h->setScale(f->getScaleX(), f->getScaleY());
  h->setRotation(f->getRotation());
  h->setVisible(f->isVisibleCascade());
}

// While the exit animation runs `closed_` is still false, so the key is taken without effect and
// does not reach what lies behind.
bool BasePopup::onBackKey() {
  if (closed_ || !entered_) return false;
  // A pop-up without a close button ends by itself; until then the key does nothing else.
  if (Sprite* b = _button.get(); b && !isNodeGone(b) && closeButtonAnswers()) onCloseButton();
  return true;
}

BasePopup* BasePopup::openIn(Node* root) {
  if (!root) return nullptr;
  // The front-most one in draw order: children after their parent, higher z later.
  BasePopup* found = nullptr;
  // Visits nodes in draw order and overwrites `found`, so the last match is the front-most. Of two
  // siblings at z 50 and z 990 the second is answered. A hidden node is skipped with everything
  // below it.
  std::function<void(Node*)> walk = [&](Node* n) {
    if (!n->isVisible()) return;
    auto& kids = n->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walk(kids[i].get());
    if (auto* p = dynamic_cast<BasePopup*>(n); p && p->entered_ && !p->closed_ && !p->isRemoved()) found = p;
    for (; i < kids.size(); ++i) walk(kids[i].get());
  };
  walk(root);
  return found;
}

// ---------------- Opening ----------------

static Node* diyUiHolder(BaseMainLayer* layer) {
  if (!layer) return nullptr;
  if (auto* diy = dynamic_cast<BaseDiyMainLayer*>(layer)) {
    if (diy->_diyUiEmpty) return diy->_diyUiEmpty.get();
  }
  return layer->publishedNode<Node>("_diyUiEmpty");
}

void BasePopup::enter() {
  if (entered_) return;
  entered_ = true;
  // Builds mask and frame now if the pop-up has not entered a running tree yet; the steps below
  // need them.
  render();
  if (_mask && maskWanted_) {
    _mask->runAction(act::fadeTo(kEnterTime, _maskOpa));
  }
  // Nothing below the pop-up takes a touch until it has closed (the button layer included).
  setTouchModal(true);
  if (BaseMainLayer* l = layer()) {
    l->_popup = Handle<Node>(self());
    l->_noTouch = true;
    if (_hideDiyUiOnEnter) {
      if (Node* ui = diyUiHolder(l); ui && ui->isVisible()) {
        ui->hide();
        // Noted only when the controls were visible, so closing does not show controls that
        // something else had hidden.
        diyUiHidden_ = true;
      }
    }
  }
  // Must be read before `startEnter`, which takes the banner away.
  bannerWasVisible_ = NV.bannerVisible();
  startEnter();
  playPopupSnd(false);
  std::weak_ptr<BasePopup> wp = selfAs<BasePopup>();
  doEnterAction([wp] {
    // Closing may begin during the entrance; a pop-up without a frame still has its wait pending
    // then, and `afterEnter` must not run.
    if (auto p = wp.lock(); p && !p->_isQuit) p->afterEnter();
  });
}

void BasePopup::startEnter() { NV.removeAd(); }

// An override has to call `done` itself, or `afterEnter` never runs.
void BasePopup::doEnterAction(std::function<void()> done) {
  if (!_frame) {
    if (done) plan(done, kEnterTime);
    return;
  }
  _frame->stopAllActions();
  _frame->setScale(0);
  _frame->runAction(act::sequence(
      {act::ease(act::scaleTo(kEnterTime, _size, _size), "backout"), act::fn(std::move(done))}));
}

void BasePopup::playPopupSnd(bool isEnd) {
  soundEffect.playEffect(isEnd ? "sfx26106066" : "sfx26109015");
}

// ---------------- Closing ----------------

void BasePopup::onCloseButton() {
  if (_isQuit || !_canTouch) return;
  // Off at once, so a second tap within the delay does not plan a second `quit`.
  _canTouch = false;
  std::weak_ptr<BasePopup> wp = selfAs<BasePopup>();
  plan(
      [wp] {
        if (auto p = wp.lock()) p->quit();
      },
      kCloseDelay);
}

void BasePopup::quit(bool noIcon) {
  if (_isQuit) return;
  _isQuit = true;
  noIcon_ = noIcon;
  _canTouch = false;
  _canTouchUi = false;
  // The slot is freed as the exit begins, unless a later pop-up holds it by now. The place's
  // touches stay blocked until `finishQuit`.
  if (BaseMainLayer* l = layer(); l && l->_popup.get() == this) l->_popup.reset();
  // Set before the hook runs, so that a hook that leaves the scene does not have `closeForLeaving`
  // call it again.
  quitHooksRun_ = true;
  startQuit();
  playPopupSnd(true);
  std::weak_ptr<BasePopup> wp = selfAs<BasePopup>();
  auto end = [wp] {
    auto p = wp.lock();
    // `closeForLeaving` may have finished the closing in the meantime.
    if (!p || p->closed_) return;
    if (!p->afterQuitRun_) {
      p->afterQuitRun_ = true;
      p->afterQuit();
    }
    p->finishQuit();
    // After `finishQuit`, so the exit that removal sets off finds `closed_` set and does nothing
    // more.
    p->remove();
  };
  // Fades for 0.25 s, the same as the frame's 0.1 s swell plus 0.15 s shrink, and the same as the
  // wait without a frame.
  if (_mask) _mask->runAction(act::fadeTo(0.25, 0));
  if (_frame) {
    _frame->stopAllActions();
    // Starts from the present scale, as the entrance may be unfinished: at 0.5 the frame swells to
    // 0.55 and then shrinks to 0.
    float s = _frame->getScaleX();
    _frame->runAction(act::sequence({act::scaleTo(0.1, s * 1.1f, s * 1.1f),
                                     act::ease(act::scaleTo(0.15, 0, 0), "sinein"), act::fn(end)}));
  } else {
    plan(end, 0.25f);
  }
}

void BasePopup::finishQuit() {
  if (closed_) return;
  closed_ = true;
  setTouchModal(false);
  BaseMainLayer* l = layer();
  if (l) {
    if (l->_popup.get() == this) l->_popup.reset();
    // A pop-up opened on top of this one keeps the place blocked.
    bool other = l->_popup && l->_popup.get() != this && !isNodeGone(l->_popup);
    // With `noIcon` the place stays blocked until other code clears `_noTouch`.
    if (!noIcon_ && !other) l->_noTouch = false;
    if (diyUiHidden_) {
      if (Node* ui = diyUiHolder(l)) ui->show();
      diyUiHidden_ = false;
    }
  }
  // Only a pop-up that found the banner showing brings it back. One opened on top, after the
  // banner went, leaves that to the one below.
  if (bannerWasVisible_) NV.addAd();
}

// Picks up wherever the closing stands. Left in the middle of the exit animation, `startQuit` has
// run already, so only `afterQuit` and `finishQuit` follow; left while fully open, all three run.
// A pop-up that never entered took nothing and has nothing to give back.
void BasePopup::closeForLeaving() {
  if (closed_ || !entered_) return;
  stopAllActions();
  if (_frame) _frame->stopAllActions();
  if (!_isQuit) {
    _isQuit = true;
    _canTouch = false;
    _canTouchUi = false;
  }
  if (!quitHooksRun_) {
    quitHooksRun_ = true;
    startQuit();
  }
  if (!afterQuitRun_) {
    afterQuitRun_ = true;
    afterQuit();
  }
  finishQuit();
}

void BasePopup::onExitTransitionStart() {
  Node::onExitTransitionStart();
  // Leaving the scene (or a removal without quit) must not skip the pop-up's closing.
  closeForLeaving();
}

// ---------------- DIY craft pop-up ----------------

static const char* kLoadDiyPopup = "_isLoadDiyPopup";

bool isLoadDiyPopup(LifeNode* node) {
  if (!node) return false;
  auto it = node->fields.find(kLoadDiyPopup);
  if (it == node->fields.end()) return false;
  // The pointer form of `any_cast` answers null for a value of another type instead of throwing,
  // so such a field counts as not set.
  auto* b = std::any_cast<bool>(&it->second);
  return b && *b;
}

void setLoadDiyPopup(LifeNode* node, bool on) {
  if (node) node->fields[kLoadDiyPopup] = on;
}

void DiyPopup::ctorDiy(const DiyPopupParams& params) {
  PopupParams base = params;
  // Either layer is enough: the base takes the main layer when no `layer` is given, and the main
  // layer falls back to the base's below.
  if (!base.layer) base.layer = params.mainlayer;
  BasePopup::ctor(base);
  if (params.node)
    _node = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(params.node->self()));
  _nodeName = params.nodeName;
  BaseMainLayer* ml = params.mainlayer ? params.mainlayer : layer();
  if (ml) _mainlayer = Handle<BaseMainLayer>(std::static_pointer_cast<BaseMainLayer>(ml->self()));
  // After the base's `ctor`, which replaces the whole `_params` table.
  _params["nodeName"] = _nodeName;
}

void DiyPopup::startQuit() {
  // The node may open a pop-up again as soon as this one is closing.
  setLoadDiyPopup(_node.get(), false);
}

void DiyPopup::afterQuit() {
  setLoadDiyPopup(_node.get(), false);
  if (BaseMainLayer* ml = _mainlayer.get()) ml->openGuide();
}

// Folder "app/zvhome" asks for "app.zvhome.node.popup.DiyPopup", and an alias may answer with a
// sister package's class. A class that is not a `DiyPopup` fails the cast, and the host's own is
// made.
std::shared_ptr<DiyPopup> makePackageDiyPopup() {
  if (Package* pkg = PackageRegistry::instance().current()) {
    std::string folder = pkg->classFolder;
    for (auto& c : folder)
      if (c == '/') c = '.';
    if (auto* info = pkg->byModule(folder + ".node.popup.DiyPopup"))
      if (auto p = std::dynamic_pointer_cast<DiyPopup>(info->make())) return p;
  }
  return std::make_shared<DiyPopup>();
}

DiyPopup* openDiyPopup(BaseMainLayer* layer, LifeNode* node, const std::string& name, std::shared_ptr<DiyPopup> popup) {
  if (!layer || isNodeGone(node) || isLoadDiyPopup(node) || !popup) return nullptr;
  node->fields["_isNotFirstIn"] = true;
  setLoadDiyPopup(node, true);
  DiyPopupParams params;
  params.frameName = "common/diy/frame.png";
  params.node = node;
  params.nodeName = name;
  params.mainlayer = layer;
  params.layer = layer;
  popup->ctorDiy(params);
  popup->setAnchorPoint({0, 0});
  popup->to(layer, 990);
  if (DiyFrame* f = diyFrameOf(layer)) f->_diypopup = Handle<Node>(popup);
  // Entered before the button is loaded: the frame is at scale 0 then, but the button is placed by
  // the frame's unscaled size and grows with it.
  popup->enter();
  popup->loadButton();
  // A plain pointer that keeps nothing alive; it is good only while the pop-up exists.
  return popup.get();
}

}  // namespace town
