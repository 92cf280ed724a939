#include "app/snackstreet/node/ice/IceCreamScrollview.h"

#include <cmath>

#include "app/snackstreet/node/ice/IceCreamItem.h"
#include "engine/action.h"

namespace town::snackstreet {

void IceCreamScrollview::ctor(IceCreamPopup* main, int id, std::vector<std::shared_ptr<IceCreamItem>> items) {
  _main = main;
  _id = id;
  _items = std::move(items);
  _itemsNum = int(_items.size());
  display("snackstreet/static/popup/ui/top/" + std::to_string(_id) + "/bg.png");
}

void IceCreamScrollview::onEnter() {
  Sprite::onEnter();
  render();
}

void IceCreamScrollview::render() {
  if (rendered_) return;
  rendered_ = true;
  Size sz = getContentSize();
  auto stencil = Sprite::create("snackstreet/static/popup/ui/top/mask.png");
  stencil->setPosition(sz.width / 2, sz.height / 2);
  _mclip = ClipNode::create(stencil);
  _mclip->setAlphaThreshold(0);
  _mclip->setInverted(false);
  _mclip->setContentSize(sz);
  _mclip->to(this, 5);
  // The window passes every touch on to the buttons and the bar.
  _mclip->bindTouch({[](float, float, const Touches&) { return int(SIGN_TOUCH_BEGAN_NO_SWALLOWS); },
                     nullptr, nullptr, nullptr});
  _contentPosTab.clear();
  for (size_t k = 0; k < _items.size(); ++k) {
    auto& item = _items[k];
    item->_scrollView = this;
    Point p(item->getContentSize().width / 2 + 25 + kSpace * float(k), sz.height / 2);
    item->setPosition(p);
    item->setScale(IceCreamItem::kScale);
    item->to(_mclip.get(), 1);
    if (k < 3) _contentPosTab.push_back(p);
  }
}

void IceCreamScrollview::bindBarTouch() {
  std::weak_ptr<IceCreamScrollview> w = selfAs<IceCreamScrollview>();
  bindTouch({[w](float x, float y, const Touches& t) {
               auto s = w.lock();
               return s ? s->onTouchBegan(x, y, t) : int(SIGN_TOUCH_NONE);
             },
             [w](float x, float y, const Touches& t) {
               auto s = w.lock();
               return s ? s->onTouchMoved(x, y, t) : int(SIGN_TOUCH_NONE);
             },
             [w](float x, float y, const Touches& t) {
               if (auto s = w.lock()) s->onTouchEnded(x, y, t);
             },
             [w](float x, float y, const Touches& t) {
               if (auto s = w.lock()) s->onTouchEnded(x, y, t);
             }});
}

int IceCreamScrollview::onTouchBegan(float x, float y, const Touches&) {
  if (!isVisible()) return SIGN_TOUCH_NONE;
  stopAutoScroll();
  stopSorptionAct();
  _pTouch = Point(x, y);
  return SIGN_TOUCH_BEGAN_SWALLOWS;
}

int IceCreamScrollview::onTouchMoved(float x, float y, const Touches&) {
  Point p(x, y);
  Point offset = p - _pTouch;
  _pTouch = p;
  touchMove(offset, p);
  return SIGN_TOUCH_NONE;
}

void IceCreamScrollview::onTouchEnded(float, float, const Touches&) {
  _isCanScroll = false;
  sorption();
}

void IceCreamScrollview::touchMove(Point offset, Point pTouch) {
  Point local = convertToNodeSpace(pTouch);
  if (!_isCanScroll && local.y > -10 && local.x < getContentSize().width + 10)
    scroll(offset);
  else
    _isCanScroll = true;
}

void IceCreamScrollview::scroll(Point offset) {
  float r = rightLimit();
  float ring = kSpace * float(_itemsNum);
  for (auto& item : _items) {
    float x = item->getPositionX() + offset.x;
    if (x > r) x -= ring;
    if (x <= r - ring) x += ring;
    item->setPositionX(x);
  }
}

void IceCreamScrollview::startAutoScroll() {
  stopAutoScroll();
  _actionAutoScroll = schedule([this](float) { scroll({1, 0}); }, 1 / 60.f);
}

void IceCreamScrollview::stopAutoScroll() {
  if (_actionAutoScroll >= 0) unschedule(_actionAutoScroll);
  _actionAutoScroll = -1;
}

void IceCreamScrollview::sorption() {
  IceCreamItem* best = nullptr;
  float bestD = kSpace;
  for (auto& item : _items) {
    float d = std::fabs(item->getPositionX() - snapX());
    if (d < bestD) {
      bestD = d;
      best = item.get();
    }
  }
  if (best) sorptionAct(best);
}

void IceCreamScrollview::sorptionAct(IceCreamItem* item) {
  float d = std::fabs(item->getPositionX() - snapX());
  float dir = item->getPositionX() < snapX() ? 1.f : -1.f;
  int n = int(std::floor(d / kSnapStep));
  if (n == 0) return;
  openSorptionAct(n, Point(dir * kSnapStep, 0), [] {});
}

void IceCreamScrollview::openSorptionAct(int num, Point offset, std::function<void()> callBack) {
  stopSorptionAct();
  stopAutoScroll();
  auto left = std::make_shared<int>(num);
  _sorptionAct = schedule(
      [this, left, offset, callBack](float) {
        scroll(offset);
        if (--*left > 0) return;
        Point over(offset.x > 0 ? kOvershoot : -kOvershoot, 0);
        for (auto& item : _items)
          item->runAction(act::sequence({act::moveBy(0.2, over), act::moveBy(0.2, Point(-over.x, 0))}));
        int h = _sorptionAct;
        _sorptionAct = -1;
        unschedule(h);
        if (callBack) callBack();
      },
      1 / 60.f);
}

void IceCreamScrollview::stopSorptionAct() {
  if (_sorptionAct >= 0) unschedule(_sorptionAct);
  _sorptionAct = -1;
}

}  // namespace town::snackstreet
