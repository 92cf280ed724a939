/*
 * Builds and runs a turning camera and a four-light lamp out of sprites hung on each node. The
 * camera's taps can also come from a mask placed beside it in the same parent, which relays them
 * to onTouchBegan2. A turn is a set of endless actions on the two head parts, ended by a
 * two-second timer node or by stopTurn, with `_touchLock` holding off taps meanwhile. The lamp
 * sends both start-up and taps through lampEvent, which stores and shows `_openTag`.
 */
#include "host/s_nodes/s_camera_lamp.h"

#include "engine/action.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/log.h"
#include "host/services/sound.h"

namespace town {

namespace {
// The cast is unchecked: T must be a type the node really has, as it is when `this` is passed.
template <class T>
Handle<T> handleTo(T* n) {
  return Handle<T>(std::static_pointer_cast<T>(n->self()));
}
}  // namespace

// ---------------- Camera ----------------

void WallCamera::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_camera";
  if (_imgName.empty()) _imgName = _folder + _bodyName;
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
  _ignoreDetect = true;
}

void WallCamera::loadOther() {
  // The touch area: 80 x 80, its top centre 25 left of and 60 above the camera.
  Node* parent = getParent();
  // Without a parent or a mask module the camera is built with no mask and relies on its own touch
  // box.
  if (parent && !_maskModule.empty()) {
    std::shared_ptr<LifeNode> mask;
    if (auto* info = PackageRegistry::instance().importModule(_maskModule))
      mask = std::dynamic_pointer_cast<LifeNode>(info->make());
    if (mask) {
      Value p = Value::object({{"position", Value(_position + Point(-25, 60))}, {"anchor", Value(Point(0.5f, 1))}});
      // Named by its module's last part, as a layout entry of that class would be.
      mask->setClassInfo(_maskModule.substr(_maskModule.rfind('.') + 1), _maskModule);
      mask->ctor(p);
      mask->setContentSize(Size(80, 80));
      // Built outside the layout, so its entry's anchor and position are applied here.
      mask->setAnchorPoint(Point(0.5f, 1));
      // The mask is the camera's sibling, so its place is counted in the parent's space: a camera
      // at (100, 200) puts the top centre at (75, 260), and the area spans x 35 to 115 and y 180
      // to 260.
      mask->setPosition(_position + Point(-25, 60));
      parent->addChild(mask, -7000);
      mask->setContentSize(Size(80, 80));
      mask->updateNodeData();
      if (auto* relay = dynamic_cast<TapRelayTarget*>(mask.get())) {
        // The parent holds the mask, which may therefore outlast the camera; the handle turns a
        // late tap into nothing.
        Handle<WallCamera> self = handleTo(this);
        relay->_tapRelay = [self](float x, float y, const Touches& t) {
          if (WallCamera* c = self.get()) c->onTouchBegan2(x, y, t);
        };
      }
      _mask = Handle<LifeNode>(mask);
    } else {
      release_print("[CAMERA] touch mask not available:", _maskModule);
    }
  }
  auto right = Sprite::create(_folder + _rightName);
  right->setAnchorPoint({0.3f, 0});
  right->p(3.1f, 17.5f)->to(this);
  auto left = Sprite::create(_folder + _leftName);
  left->setAnchorPoint({1, 0});
  // Hung on the right part, so the left one follows that part's scaling and skewing besides its
  // own.
  left->p(0, 0)->to(right.get());
  _right = Handle<Sprite>(std::static_pointer_cast<Sprite>(right));
  _left = Handle<Sprite>(std::static_pointer_cast<Sprite>(left));
}

void WallCamera::initData() {
  if (_status == 1) startTurn();
}

Rect WallCamera::getTouchBox() { return snode::boxWithShownParts(this, {_right.get(), _left.get()}); }

void WallCamera::startTurn() {
  _touchLock = true;
  soundEffect.playEffect("sfx26115034");
  // A screen showing the camera's picture follows the turn (none in the hotel).
  if (BaseMainLayer* l = LifeTool.layer())
    if (auto* screen = dynamic_cast<CameraScreen*>(l->publishedNode<Node>("_cameraScreen")))
      screen->shotMove();
  Sprite* r = _right.get();
  Sprite* lft = _left.get();
  Handle<WallCamera> self = handleTo(this);
  auto e = [](ActionPtr a) { return act::ease(std::move(a), "sineOut"); };
  if (r) {
    // Each cycle lasts two seconds, one out and one back, which matches the timer's delay below.
    r->runAction(act::repeatForever(act::sequence({e(act::scaleTo(1, 1.1f, 1)), e(act::scaleTo(1, 0.8f, 1))})));
    r->runAction(act::repeatForever(act::sequence({e(act::skewTo(1, 0, 0)), e(act::skewTo(1, 0, -5))})));
  }
  if (lft)
    lft->runAction(act::repeatForever(act::sequence({e(act::scaleTo(1, 0.8f, 1)), e(act::scaleTo(1, 1.1f, 1)), act::fn([self] {
                                                       if (WallCamera* c = self.get()) c->_touchLock = false;
                                                     })})));
  if (r) r->runAction(act::repeatForever(act::sequence({e(act::skewTo(1, 0, 0)), e(act::skewTo(1, 5, 0))})));
  // A leftover timer would end the new turn early, since its callback stops whatever the parts are
  // running.
  if (_timer && !isNodeGone(_timer.get())) _timer->remove();
  // The clock is an invisible child node, so removing it also cancels the end callback.
  auto timer = Node::create();
  timer->setVisible(false);
  timer->to(this);
  _timer = timer;
  timer->runAction(act::sequence({act::delay(2), act::fn([self] {
                                    WallCamera* c = self.get();
                                    if (!c) return;
                                    c->_touchLock = false;
                                    if (Sprite* a = c->_right.get()) a->stopAllActions();
                                    if (Sprite* b = c->_left.get()) b->stopAllActions();
                                    // Back to 2, so that the next tap flips to 1 and begins a new
                                    // turn instead of calling stopTurn.
                                    c->_status = 2;
                                  })}));
}

void WallCamera::stopTurn() {
  _touchLock = false;
  // The parts stay in the pose they had reached; a later turn scales and skews on from there.
  if (Sprite* a = _right.get()) a->stopAllActions();
  if (Sprite* b = _left.get()) b->stopAllActions();
  if (_timer && !isNodeGone(_timer.get())) _timer->remove();
  _timer.reset();
}

void WallCamera::onTouchBegan2(float, float, const Touches&) {
  if (_touchLock) return;
  _status = _status == 1 ? 2 : 1;
  if (_status == 1) startTurn();
  else stopTurn();
}

// ---------------- Top lamp ----------------

void TopLamp::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_lamp";
  if (_imgName.empty()) _imgName = _folder + "1.png";
  _ignoreDetect = true;
  _openTag = params.get("openTag").asInt(1) == 2 ? 2 : 1;
}

void TopLamp::loadOther() {
  const Point at[] = {{130.7f, -119.6f}, {216.0f, -115.2f}, {386.9f, -116.9f}, {471.2f, -110.4f}};
  const int pic[] = {1, 1, 2, 2};
  _lampTbl.clear();
  for (int i = 0; i < 4; ++i) {
    auto light = Sprite::create(_folder + "light" + std::to_string(pic[i]) + ".png");
    light->p(at[i])->to(this, -1);
    _lampTbl.push_back(Handle<Sprite>(std::static_pointer_cast<Sprite>(light)));
  }
}

// Start-up shows the stored tag without flipping it: 2 stays 2 with the lights hidden, and the
// first tap makes it 1 and lights them.
void TopLamp::initData() { lampEvent(true); }

void TopLamp::onTouchBegan2(float, float, const Touches&) { lampEvent(); }

Rect TopLamp::getTouchBox() {
  std::vector<const Node*> lights;
  for (auto& h : _lampTbl) lights.push_back(h.get());
  return snode::boxWithShownParts(this, lights);
}

void TopLamp::changeStatus() { LifeTool.saveNodeInfo(this, "openTag", Value(_openTag)); }

void TopLamp::lampEvent(bool init) {
  if (!init) _openTag = _openTag == 1 ? 2 : 1;
  changeStatus();
  bool lit = _openTag == 1;
  for (auto& h : _lampTbl)
    if (Sprite* s = h.get()) s->setVisible(lit);
  soundEffect.playEffect(lit ? "sfx26104119" : "sfx26104114");
}

}  // namespace town
