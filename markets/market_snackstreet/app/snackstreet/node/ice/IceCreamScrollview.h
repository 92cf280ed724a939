// One choice bar of the ice-cream maker: an endless strip of six buttons 130 units apart seen
// through a window, swiped sideways, snapping the nearest button into the middle, drifting by
// itself as a preview until it is touched.
#pragma once

#include <memory>
#include <vector>

#include "engine/clip.h"
#include "engine/sprite.h"

namespace town::snackstreet {

class IceCreamPopup;
class IceCreamItem;

class IceCreamScrollview : public Sprite {
 public:
  static constexpr float kSpace = 130;
  static constexpr float kSnapStep = 4;
  static constexpr float kOvershoot = 8;
  std::string className() const override { return "IceCreamScrollview"; }

  // `id` 1 cones, 2 flavours, 3 toppings; the buttons in order.
  void ctor(IceCreamPopup* main, int id, std::vector<std::shared_ptr<IceCreamItem>> items);
  void onEnter() override;
  // The picture, the window and the buttons in it.
  void render();

  // ---- The swipe (bound by the pop-up each time the bar is shown) ----
  void bindBarTouch();
  int onTouchBegan(float x, float y, const Touches& t);
  int onTouchMoved(float x, float y, const Touches& t);
  void onTouchEnded(float x, float y, const Touches& t);
  void touchMove(Point offset, Point pTouch);
  // One step of the strip by the offset's x, wrapping each button into (R - 780, R].
  void scroll(Point offset);
  float rightLimit() const { return getContentSize().width - kSpace / 2; }

  // ---- Preview and snap ----
  void startAutoScroll();
  void stopAutoScroll();
  void sorption();
  void sorptionAct(IceCreamItem* item);
  void openSorptionAct(int num, Point offset, std::function<void()> callBack);
  void stopSorptionAct();
  bool isAutoScrolling() const { return _actionAutoScroll >= 0; }
  bool isSnapping() const { return _sorptionAct >= 0; }

  float snapX() const { return _contentPosTab.size() > 1 ? _contentPosTab[1].x : 0; }
  const std::vector<std::shared_ptr<IceCreamItem>>& items() const { return _items; }

  IceCreamPopup* _main = nullptr;
  int _id = 1;
  std::vector<std::shared_ptr<IceCreamItem>> _items;
  int _itemsNum = 6;
  std::vector<Point> _contentPosTab;
  std::shared_ptr<ClipNode> _mclip;
  Point _pTouch;
  bool _isCanScroll = false;
  int _actionAutoScroll = -1;
  int _sorptionAct = -1;

 private:
  bool rendered_ = false;
};

}  // namespace town::snackstreet
