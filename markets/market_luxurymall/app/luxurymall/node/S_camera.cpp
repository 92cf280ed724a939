#include "app/luxurymall/node/S_camera.h"

#include "app/luxurymall/layer/MainLayer.h"
#include "app/luxurymall/node/MallFit.h"
#include "engine/action.h"
#include "host/services/sound.h"

namespace town::luxurymall {

void S_normal::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_normal";
  _ignoreDetect = true;
}

void S_camera::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_camera";
  if (_imgName.empty()) _imgName = "luxurymall/1/static/camera/master.png";
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 2;
  _ignoreDetect = true;
}

void S_camera::buildMask() {
  Node* parent = getParent();
  if (!parent) return;
  auto mask = std::make_shared<S_normal>();
  mask->setClassInfo("S_normal", "app.luxurymall.node.S_normal");
  Value params = Value::object({{"position", Value(Point(_position.x - 25, _position.y + 60))},
                                {"anchor", Value(Point(0.5f, 1))}});
  mask->ctor(params);
  mask->_contentSize = Size(80, 80);
  mask->to(parent, -7000);
  mask->onRender();
  mask->setContentSize(Size(80, 80));
  Handle<S_camera> self(std::static_pointer_cast<S_camera>(this->self()));
  mask->onTap = [self](float x, float y, const Touches& t) {
    if (S_camera* c = self.get()) c->onTouchBegan2(x, y, t);
  };
  mask->updateNodeData();
  _mask = Handle<S_normal>(mask);
}

void S_camera::loadOther() {
  buildMask();
  auto right = Sprite::create("luxurymall/1/static/camera/right.png");
  right->setAnchorPoint({0.3f, 0});
  right->p(3.1f, 17.5f)->to(this);
  _right = right;
  auto left = Sprite::create("luxurymall/1/static/camera/left.png");
  left->setAnchorPoint({1, 0});
  left->p(0, 0)->to(right.get());
  _left = left;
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

void S_camera::startTurn() {
  _touchLock = true;
  soundEffect.playEffect("sfx26115034");
  // A camera screen that shows what the camera films pans with it.
  if (MainLayer* l = mallLayer())
    if (auto it = l->published.find("_cameraScreen"); it != l->published.end())
      if (auto* shotMove = std::any_cast<std::function<void()>>(&it->second); shotMove && *shotMove) (*shotMove)();
  Handle<S_camera> self(std::static_pointer_cast<S_camera>(this->self()));
  auto step = [](ActionPtr a) { return act::ease(std::move(a), "sineOut"); };
  if (Sprite* r = _right.get()) {
    r->runAction(act::repeatForever(act::sequence({step(act::scaleTo(1, 1.1f, 1)), step(act::scaleTo(1, 0.8f, 1))})));
    r->runAction(act::repeatForever(act::sequence({step(act::skewTo(1, 0, 0)), step(act::skewTo(1, 0, -5))})));
    r->runAction(act::repeatForever(act::sequence({step(act::skewTo(1, 0, 0)), step(act::skewTo(1, 5, 0))})));
  }
  if (Sprite* l = _left.get()) {
    l->runAction(act::repeatForever(act::sequence({step(act::scaleTo(1, 0.8f, 1)), step(act::scaleTo(1, 1.1f, 1)),
                                                   act::fn([self] {
                                                     if (S_camera* c = self.get()) c->_touchLock = false;
                                                   })})));
  }
  if (_timer && !isNodeGone(_timer.get())) _timer->remove();
  auto timer = Node::create();
  timer->setVisible(false);
  timer->to(this);
  _timer = timer;
  timer->runAction(act::sequence({act::delay(2), act::fn([self] {
                                    S_camera* c = self.get();
                                    if (!c) return;
                                    c->_touchLock = false;
                                    if (Sprite* r = c->_right.get()) r->stopAllActions();
                                    if (Sprite* l = c->_left.get()) l->stopAllActions();
                                    c->_status = 2;
                                  })}));
}

void S_camera::stopTurn() {
  _touchLock = false;
  if (Sprite* r = _right.get()) r->stopAllActions();
  if (Sprite* l = _left.get()) l->stopAllActions();
  if (_timer && !isNodeGone(_timer.get())) _timer->remove();
  _timer.reset();
}

}  // namespace town::luxurymall
