/*
 * Runs a desk computer that can double as a live monitor, and a camera whose sweep pans the
 * monitor's picture. The monitor redraws the main layer into a canvas ten times a second while it
 * is in view, cuts it with a stencil and publishes itself on the layer as _cameraScreen. A
 * starting sweep looks up that name and calls shotMove, so the two classes meet through the layer.
 * Pan and sweep both last 2 seconds but are timed separately, so change them together. Delayed
 * callbacks hold handles and check them, as a node may be gone by then.
 */
#include "app/hospital/node/S_camera.h"

#include "app/hospital/node/S_normal.h"
#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::hospital {

// ---------------- Computer ----------------

void S_computer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_computer";
  _ignoreDetect = true;
  _isCamera = params.get("isCamera").truthy();
  // The status-1 offsets apply unless the table gives 2.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
}

void S_computer::onRender() {
  StaticNode::onRender();
  if (auto* parent = asLife(getParent())) parent->fields["_computer"] = snode::handleOf<LifeNode>(this);
}

// Without isCamera the computer gets no canvas, published name or timer. For a monitor,
// loadCliping must come first because loadScreenShow returns at once while there is no canvas. The
// loop draws, then waits 0.1 second.
void S_computer::loadOther() {
  if (!_isCamera) return;
  loadCliping();
  if (auto* layer = LifeTool.layer()) layer->publish("_cameraScreen", this);
  Handle<S_computer> me = snode::handleOf(this);
  runAction(act::repeatForever(act::sequence({act::fn([me] {
                                                if (S_computer* c = me.get()) c->loadScreenShow();
                                              }),
                                              act::delay(0.1)})));
}

// Can run again: the earlier marker and clip are removed first, and the old canvas goes with the
// clip it hangs on.
void S_computer::loadCliping() {
  if (Node* c = _check.get()) Tool.removeNode(c);
  if (Node* c = _clip1.get()) Tool.removeNode(c);
  auto check = U.loadNodeMask(Size(5, 5), Color3(255, 255, 0), 0);
  check->setAnchorPoint(Point(0.5f, 0.5f));
  check->setPosition(0, 0);
  addChild(check, 100);
  _check = Handle<Node>(check);
  // Read once here and reused by loadScreenShow, so the picture's height does not follow a
  // computer that is moved later unless this method runs again.
  _checkWorld = convertToWorldSpace(Point(0, 0));
  auto stencil = Sprite::create("hospital/static/cmask.png");
  stencil->setPosition(52.9f, 73.4f);
  auto clip = ClipNode::create(stencil);
  clip->setInverted(false);
  // Stencil pixels must be nearly opaque to let the picture through, which cuts off the mask's
  // soft edge.
  clip->setAlphaThreshold(0.95f);
  clip->unbindTouch();
  addChild(clip, -1);
  _clip1 = Handle<ClipNode>(clip);
  auto canvas = RenderCanvas::create(960, 540);
  canvas->setAnchorPoint(Point(0.5f, 0.5f));
  canvas->setPosition(clip->getContentSize().width / 2, 50);
  // Undoes the computer's own scale, guarding against division by 0. The first redraw replaces
  // this value with 0.13.
  float s = getScaleX();
  canvas->setScale(s != 0 ? 1 / s : 1);
  clip->addChild(canvas, 9999);
  _renderTexture = Handle<RenderCanvas>(canvas);
}

void S_computer::loadScreenShow() {
  RenderCanvas* canvas = _renderTexture.get();
  BaseMainLayer* layer = LifeTool.layer();
  if (!canvas || !layer) return;
  // Nobody sees the screen while it is off the screen: the next tick after it scrolls back
  // into view draws it again (drawing the whole place ten times a second costs a frame).
  if (!getBoundingBoxWorld().intersectsRect(Rect(0, 0, V.w, V.h))) return;
  canvas->beginWithClear(Color4F(0, 0, 0, 1));
  // The canvas hangs below the computer, so a visible computer would draw the picture into itself.
  // The former visibility is put back, not a plain true, so a computer that was already hidden
  // stays hidden.
  bool was = isVisible();
  setVisible(false);
  canvas->drawNode(*layer);
  setVisible(was);
  canvas->end();
  float scale = float(globals.MARKET_BG_SCALE2());
  // The status picks the nudge that fits the picture to the screen. For status 1 with Y_FACTOR 1
  // it is 10 left and 8 / 1.7 = 4.7 down. A Y_FACTOR of 0 counts as 1 to keep the division valid.
  float dx = _status == 2 ? 3.f : -10.f;
  float yf = float(globals.number("Y_FACTOR", 1));
  float dy = _status == 2 ? 15.f * scale : -8.f / ((yf != 0 ? yf : 1) * 1.7f);
  canvas->setAnchorPoint(Point(0.5f, 0));
  // At 0.13 the 960 x 540 canvas shows at about 125 x 70. The position below multiplies by the
  // same factor, so change them together. _offset is subtracted there: a negative pan moves the
  // picture right.
  canvas->setScale(0.13f);
  Size cs = getContentSize();
  canvas->setPosition(V.cw * 0.13f + cs.width / 2 + dx - (60 + _offset),
                      V.ch * 0.13f + cs.height / 2 + dy - _checkWorld.y * 0.13f);
}

// The 120 steps of 1/60 second take _offset from 0 to -11.8 at step 59 and to 0.4 at step 120,
// where it stays until the next sweep resets it. Stopping the tagged action first keeps two pans
// from changing _offset at once.
void S_computer::shotMove() {
  _offset = 0;
  _panStep = 0;
  stopActionByTag(kPanTag);
  Handle<S_computer> me = snode::handleOf(this);
  std::vector<ActionPtr> steps;
  for (int i = 1; i <= 120; ++i) {
    steps.push_back(act::delay(1.0 / 60));
    steps.push_back(act::fn([me, i] {
      S_computer* c = me.get();
      if (!c) return;
      c->_offset += i <= 59 ? -0.2f : 0.2f;
      c->_panStep = i;
    }));
  }
  runAction(act::sequence(steps), kPanTag);
}

void S_computer::onTouchBegan2(float, float, const Touches&) { jumpAction(); }

// The squash and wobble take 0.65 second and the hop ends at 0.6, so the lock opens when both are
// done. The turns of -10 and +20 leave the computer at +10 before rotateTo brings it back to 0.
// Scales are multiples of s, so the last step restores the normal size.
void S_computer::jumpAction() {
  if (_touchLock) return;
  _touchLock = true;
  soundEffect.playEffect("sfx26101027");
  float s = relativeScale(getParent(), _size);
  Handle<S_computer> me = snode::handleOf(this);
  runAction(act::sequence({act::scaleTo(0.1, 1.1f * s, 0.8f * s),
                           act::spawn({act::scaleTo(0.15, s, s), act::rotateBy(0.15, -10)}),
                           act::spawn({act::scaleTo(0.15, s, s), act::rotateBy(0.15, 20)}),
                           act::spawn({act::rotateTo(0.1, 0), act::scaleTo(0.1, 1.1f * s, 0.9f * s)}),
                           act::scaleTo(0.15, s, s), act::fn([me] {
                             if (S_computer* c = me.get()) c->_touchLock = false;
                           })}));
  runAction(act::sequence({act::delay(0.1), act::jumpBy(0.5, Point(0, 0), 20, 1)}));
}

// ---------------- Camera ----------------

void S_camera::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_camera";
  _imgName = "hospital/2/static/camera.png";
  _ignoreDetect = true;
  // 1 means sweeping and 2 means still; a value other than 1 counts as still.
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
}

void S_camera::loadOther() {
  auto right = snode::addPicture(this, "hospital/2/static/camera_right.png", Point(3.1f, 17.5f), 1, Point(0.3f, 0));
  _right = Handle<Sprite>(right);
  // The left part hangs on the right one, so it also follows the right part's scaling and skewing.
  _left = Handle<Sprite>(snode::addPicture(right.get(), "hospital/2/static/camera_left.png", Point(0, 0), 0, Point(1, 0)));
  if (Node* parent = getParent()) {
    Value p = Value::object({{"position", Value(Point(_position.x - 25, _position.y + 60))}, {"anchor", Value(Point(0.5f, 1))}});
    // An 80 x 80 touch area added to the parent, not to the camera, far behind at z -7000. Its
    // taps are handed to the camera's own handler.
    auto mask = S_normal::create(p, nullptr, 0);
    mask->setContentSize(Size(80, 80));
    parent->addChild(mask, -7000);
    Handle<S_camera> me = snode::handleOf(this);
    mask->onTap = [me](float x, float y, const Touches& t) {
      if (S_camera* c = me.get()) c->onTouchBegan2(x, y, t);
    };
    mask->updateNodeData();
    _mask = Handle<S_normal>(mask);
  }
}

void S_camera::initData() {
  if (_status == 1) startTurn();
}

void S_camera::onTouchBegan2(float, float, const Touches&) {
  if (_touchLock) return;
  _status = _status == 1 ? 2 : 1;
  if (_status == 1)
    startTurn();
  else
    stopTurn();
}

// Called with _status already 1. The lock makes taps during the sweep do nothing; the timer below
// ends the sweep after 2 seconds and sets _status to 2, so the next tap starts a new one.
void S_camera::startTurn() {
  _touchLock = true;
  soundEffect.playEffect("sfx26115034");
  if (auto* layer = LifeTool.layer())
    if (auto* screen = layer->publishedNode<S_computer>("_cameraScreen"); screen && !isNodeGone(screen)) screen->shotMove();
  Handle<S_camera> me = snode::handleOf(this);
  if (Sprite* r = _right.get()) {
    r->runAction(act::repeatForever(act::sequence({act::ease(act::scaleTo(1, 1.1f, 1), "sineout"),
                                                   act::ease(act::scaleTo(1, 0.8f, 1), "sineout")})));
    r->runAction(act::repeatForever(act::sequence({act::ease(act::skewTo(1, 0, 0), "sineout"),
                                                   act::ease(act::skewTo(1, 0, -5), "sineout")})));
    r->runAction(act::repeatForever(act::sequence({act::ease(act::skewTo(1, 0, 0), "sineout"),
                                                   act::ease(act::skewTo(1, 5, 0), "sineout")})));
  }
  if (Sprite* l = _left.get())
    l->runAction(act::repeatForever(act::sequence({act::ease(act::scaleTo(1, 0.8f, 1), "sineout"),
                                                   act::ease(act::scaleTo(1, 1.1f, 1), "sineout"), act::fn([me] {
                                                     if (S_camera* c = me.get()) c->_touchLock = false;
                                                   })})));
  // The timer runs on the camera itself, so stopping the actions of the two sprites does not
  // cancel it.
  stopActionByTag(kTimerTag);
  runAction(act::sequence({act::delay(2), act::fn([me] {
                             S_camera* c = me.get();
                             if (!c) return;
                             c->_touchLock = false;
                             if (Sprite* r = c->_right.get()) r->stopAllActions();
                             if (Sprite* l = c->_left.get()) l->stopAllActions();
                             c->_status = 2;
                           })}),
            kTimerTag);
}

// The parts keep the pose they had when stopped. The timer must go too, or it would cut short a
// sweep started soon afterwards.
void S_camera::stopTurn() {
  _touchLock = false;
  if (Sprite* r = _right.get()) r->stopAllActions();
  if (Sprite* l = _left.get()) l->stopAllActions();
  stopActionByTag(kTimerTag);
}

}  // namespace town::hospital
