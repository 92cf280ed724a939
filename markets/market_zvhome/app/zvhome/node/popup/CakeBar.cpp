/*
 * Turns touches on a bar cell into changes to the cake. A drag pulls out a copy that follows the
 * finger, and on release the pop-up decides whether the cake takes it or it falls away. The piping
 * bag works during the drag instead: a short rest of the finger starts an attempt to pipe. A
 * decoration already on the cake can be lifted and goes through the pop-up's placement test again.
 */
#include "app/zvhome/node/popup/CakeBar.h"

#include "app/zvhome/node/popup/Cake.h"
#include "app/zvhome/node/popup/CakePopup.h"
#include "engine/action.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::zvhome {

// ---------------- CakeMove ----------------

std::string CakeMove::picture(int barId, int id) {
  return std::string(Cake::kFolder) + std::to_string(barId) + "/" + std::to_string(id) + "/1.png";
}

std::shared_ptr<CakeMove> CakeMove::create(const CakeMoveParams& p) {
  auto m = std::make_shared<CakeMove>();
  m->setAnchorPoint({0.5f, 0.5f});
  m->_barId = p.barId;
  m->_id = p.id;
  if (p.popup) m->_popup = Handle<CakePopup>(p.popup->selfAs<CakePopup>());
  if (p.layer) m->_layer = Handle<Node>(p.layer->self());
  m->display(picture(p.barId, p.id));
  if (p.barId == 3) {
    // The nozzle: the bag's lower tip.
    auto nozzle = Node::create();
    nozzle->setContentSize(Size(16, 16));
    nozzle->setAnchorPoint({0.5f, 0.5f});
    // A 16 high node centred at y 8 covers the lowest 16 units of the bag, in the middle of its
    // width.
    nozzle->p(m->cw() / 2, 8)->to(m.get(), 5);
    m->_detectNode = nozzle;
  }
  // Binding here does not make a new copy liftable: _canTouch stays false until the pop-up has
  // landed it on a cake.
  if (p.barId == 4) m->enableLift();
  return m;
}

void CakeMove::loadCreamParticle() {
  // Drops an earlier stream first, so a bag carries at most one.
  removeCreamParticle();
  Node* nozzle = _detectNode.get();
  if (!nozzle) return;
  if (auto ps = Tool.createParticle("naiyoulz", this, true, false)) {
    ps->setLocalZOrder(10);
    ps->setPosition(nozzle->getPosition());
    particle_ = ps;
  }
}

void CakeMove::removeCreamParticle() {
  if (ParticleSystem* ps = particle_.get(); ps && !isNodeGone(ps)) ps->remove();
  particle_.reset();
}

void CakeMove::enableLift() {
  if (isTouchBound()) return;
  // The node holds these callbacks, so a strong pointer to itself in them would keep it alive for
  // good.
  std::weak_ptr<CakeMove> wm = selfAs<CakeMove>();
  bindTouch({[wm](float x, float y, const Touches&) {
               auto m = wm.lock();
               if (!m || !m->_canTouch || m->lifted_) return int(SIGN_TOUCH_NONE);
               Cake* cake = m->_cake.get();
               CakePopup* popup = m->_popup.get();
               Node* layer = m->_layer.get();
               if (!cake || !popup || !layer || popup->_isQuit || !popup->_canTouch ||
                   cake->_isOver)
                 return int(SIGN_TOUCH_NONE);
               // Lifted off the cake: it no longer belongs to the design until set down again.
               cake->removeDecFormeTb(m.get());
               // Stays off until the next landing turns it on again, so a second touch cannot grab
               // a decoration in flight.
               m->_canTouch = false;
               m->_cake.reset();
               m->lifted_ = true;
               m->stopAllActions();
               Tool.resetParent(m.get(), layer, 999);
               m->setScale(1.1f);
               // Taken after the reparenting, because both points must be in the layer's space. A
               // centre at (100, 80) touched at (90, 85) gives (10, -5), and the decoration keeps
               // that distance instead of jumping under the finger.
               m->offset_ = m->getPosition() - layer->convertToNodeSpace(Point(x, y));
               soundEffect.playEffect("sfx26103020");
               popup->updateTouchItem(4);
               return int(SIGN_TOUCH_BEGAN_SWALLOWS);
             },
             [wm](float x, float y, const Touches&) {
               auto m = wm.lock();
               if (!m || !m->lifted_) return int(SIGN_TOUCH_NONE);
               if (Node* layer = m->_layer.get()) {
                 m->setPosition(layer->convertToNodeSpace(Point(x, y)) + m->offset_);
                 qx::si::Tool::limitRectMove({m.get()});
               }
               return int(SIGN_TOUCH_NONE);
             },
             [wm](float, float, const Touches&) {
               auto m = wm.lock();
               if (!m || !m->lifted_) return;
               m->lifted_ = false;
               CakePopup* popup = m->_popup.get();
               bool taken = popup && popup->ui4Event(m->_id, m.get());
               if (!taken) {
                 soundEffect.playEffect("sfx26106083");
                 // Without this the decoration could still receive touches while it drops one view
                 // height and removes itself.
                 m->unbindTouch();
                 m->runAction(act::sequence(
                     {act::ease(act::moveBy(0.5, Point(0, -V.h)), "sinein"), act::remove()}));
               }
               // On success ui4Event has already put the record back, so the cell is marked again;
               // after a miss it stays plain unless another copy lies on the cake.
               if (popup) popup->updateTouchItem(4);
             },
             nullptr});
}

// ---------------- CakeItem ----------------

void CakeItem::ctor(const ItemParams& params) {
  // Read before the base step so that createContent finds the offset whenever it is called.
  _offsetP = params.values.get("offsetP").asPoint(Point(0, 0));
  BaseItem::ctor(params);
  // Bar 3, item 2 gets tag 32; tags stay distinct while item ids are below 10.
  setTag(_barId * 10 + _id);
}

void CakeItem::createContent() {
  if (_image.empty()) return;
  auto icon = Sprite::create(_image);
  icon->setScale(float(_params.get("iconScale").asNumber(1)));
  icon->p(Point(cw() / 2, ch() / 2) + _offsetP)->to(this, 1);
  _content = icon;
}

CakePopup* CakeItem::popup() const { return dynamic_cast<CakePopup*>(_popup.get()); }
CakeMove* CakeItem::move() const {
  auto* m = dynamic_cast<CakeMove*>(_move.get());
  return m && !isNodeGone(m) ? m : nullptr;
}

void CakeItem::setMarked(bool marked) {
  _isTouch = marked;
  display(marked ? "zvhome/1/static/popup/cake/ui/grid2.png"
                 : "zvhome/1/static/popup/cake/ui/grid.png");
}

void CakeItem::beganEven(float x, float y) {
  fingerDown_ = true;
  if (_barId == 3) {
    _lastPoint = Point(x, y);
    _pathLength = 0;
    // Restarts the rest timer from zero, even if one from an earlier press is still pending.
    stopDetectionAct();
    startDetectionAct();
    if (CakePopup* p = popup())
      if (Cake* c = p->cake()) c->creamStartShow();
  }
  _canMove = true;
  setMarked(true);
}

NodePtr CakeItem::createMoveNode(float x, float y) {
  Node* l = layer();
  if (!l) return nullptr;
  auto m = CakeMove::create({_barId, _id, popup(), l});
  m->p(l->convertToNodeSpace(Point(x, y)))->to(l, 999);
  m->setScale(1.1f);
  soundEffect.playEffect("sfx26103020");
  return m;
}

void CakeItem::movedEven(float x, float y) {
  if (!_canMove) return;
  BaseItem::movedEven(x, y);
  if (CakeMove* m = move()) qx::si::Tool::limitRectMove({m});
  if (_barId != 3) return;
  Point p(x, y);
  // Small moves add up: steps of 3 and 3 make 6, which passes kRestPath and restarts the wait,
  // while a finger trembling by less in total still counts as resting.
  _pathLength += p.distance(_lastPoint);
  _lastPoint = p;
  if (_pathLength > kRestPath) {
    _pathLength = 0;
    stopDetectionAct();
    startDetectionAct();
  }
}

void CakeItem::startDetectionAct() {
  // A non-zero id means a timer is pending, so there is never more than one.
  if (restTimer_) return;
  std::weak_ptr<CakeItem> wi = selfAs<CakeItem>();
  restTimer_ = plan(
      [wi] {
        if (auto i = wi.lock()) i->detectionFired();
      },
      kRestTime);
}

void CakeItem::stopDetectionAct() {
  if (restTimer_) unschedule(restTimer_);
  restTimer_ = 0;
}

void CakeItem::detectionFired() {
  // The timer has fired, so its id is cleared first; otherwise startDetectionAct would refuse to
  // arm a new one.
  restTimer_ = 0;
  if (!fingerDown_) return;
  CakeMove* bag = move();
  if (!bag) {
    // The finger rests but no bag has been dragged out yet, so look again after another 0.15 s.
    startDetectionAct();
    return;
  }
  CakePopup* p = popup();
  Cake* cake = p ? p->cake() : nullptr;
  if (!cake) return;
  std::weak_ptr<CakeItem> wi = selfAs<CakeItem>();
  Handle<CakeMove> hb(bag->selfAs<CakeMove>());
  Handle<Cake> hc(cake->selfAs<Cake>());
  // The callback frees the bag to move again. It holds weak references because cell, bag or cake
  // may be gone by then, and it brings the hints back only while the finger is still down.
  bool piped = cake->judgeCream(bag, [wi, hb, hc] {
    auto i = wi.lock();
    if (!i) return;
    i->_canMove = true;
    CakeMove* b = hb.get();
    if (i->fingerDown_ && b && !isNodeGone(b)) {
      b->removeCreamParticle();
      if (Cake* c = hc.get()) c->creamStartShow();
    }
  });
  if (piped) {
    bag->loadCreamParticle();
    // Holds the bag still over its slot while the cream comes out. If nothing was piped, the next
    // try needs a further move beyond kRestPath.
    _canMove = false;
  }
}

void CakeItem::endedEven(float, float) {
  CakePopup* p = popup();
  CakeMove* m = move();
  bool taken = p && p->uiEvent(_barId, _id, m);
  if (!taken) {
    soundEffect.playEffect("sfx26106083");
    fallDown();
  } else if (_barId == 2 || _barId == 4) {
    // Released before the clean-up below, which would otherwise remove a node the cake is using.
    _move.reset();  // the cake owns it now
  }
  if (p) p->updateTouchItem(_barId);
  // A taken shape has done its work once the cake has changed, so its copy goes, as does anything
  // still held after a miss.
  if (!taken || _barId == 1) {
    if (CakeMove* held = move()) held->remove();
    _move.reset();
  }
}

void CakeItem::endedEvenAll(float, float) {
  fingerDown_ = false;
  stopDetectionAct();
  CakePopup* p = popup();
  if (_barId == 3 && p)
    if (Cake* c = p->cake()) c->creamStopShow();
  if (!p || _isMoveUi || !p->_canTouch) return;
  // A plain tap: the null copy makes the pop-up skip the hit test, so shapes and colours apply at
  // once.
  if (!_isMoveBar) p->uiEvent(_barId, _id, nullptr);
  p->updateTouchItem(_barId);
}

}  // namespace town::zvhome
