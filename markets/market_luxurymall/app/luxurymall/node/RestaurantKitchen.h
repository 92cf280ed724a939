// The robot restaurant's ordering chain on the third floor: the hologram menu over each table,
// the kitchen screen with its queue, the chef's stand and the chef's skeleton that counts the
// cooking. Cooked orders wait in the ready list until a belt slot takes them.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/luxurymall/node/MallFit.h"
#include "host/node/armature_base.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"

namespace town::luxurymall {

class S_restaurant_order;
class S_kitchenScreen;
class RobotCooksBone;

inline constexpr int kDishCount = 15;
// A dish number brought back into 1..15 once.
int wrapDish(int n);
// "luxurymall/3/static/order_thinkbox/food_img/<n>.png"
std::string dishPicture(int n);

// One order: the dish and the menu that placed it. Records are told apart by identity.
struct FoodOrder {
  int foodId = 1;
  Handle<LifeNode> menu;
};
using FoodOrderPtr = std::shared_ptr<FoodOrder>;
using ReadyList = std::deque<FoodOrderPtr>;

// The main layer's ready list (`_luxuryFoodIdList`); null until the first ready event of the
// visit unless `create` is set.
ReadyList* readyFoodList(bool create = false);
S_kitchenScreen* kitchenScreen();
RobotCooksBone* robotCookBone();

class S_restaurant_order : public StaticNode {
 public:
  // Answers over every picture it shows, its lit or open ones too.
  Rect getTouchBox() override { return shownPictureBox(this); }
  // The menu floats over the long bench and the table top: a press over a character or prop
  // that sits there lifts it, the menu takes the rest.
  bool canBeTouch(const Point& world) override;
  struct Card {
    Handle<Sprite> node;
    float x = 0;  // track position
    Handle<Sprite> foodImg;
    int imgIndex = 0;
  };

  void ctor(const Value& params) override;
  // Light holder, beam, board and card holder; registers as its parent's `_order`.
  void loadOther() override;
  // Cards, particles, the idle rotation.
  void initData() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}

  void openOrder(bool isInit = false);
  void closeOrder();
  // The menu's dish has left the kitchen.
  void doFoodFinish();

  void loadOrder();
  SpritePtr getGoodsImg(int imgIndex);
  void scroll(float offsetX);
  void moveToNextOrder(float dir, bool noSound = false);
  void openGuide();
  void stopGuideAct();
  void clickEvent(float x, float y);
  void toMakeGoods(int foodId);
  void loadLightparent();
  void loadMainLight();

  bool takesTouches() const { return !_ignoreTouch; }
  bool isPending() const { return _pending; }

  int _curOrderId = 1;
  std::vector<Card> _orderList;
  bool _isMoveOrder = false;
  float _beganPosX = 0;
  int _guideAct = 0;
  Handle<Sprite> _loadingNode;
  Handle<Sprite> _lightParent;
  Handle<Sprite> _lightMain;
  Handle<Sprite> _orderBase;
  Handle<Node> _emptyNode;

 private:
  void setCardDish(Card& c, int n);
  void updateTouchable();
  bool _shown = false;
  bool _pending = false;
  bool _touchDown = false;
};

class S_kitchenScreen : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // Front, screen and the waiting picture; registers as `_kitchenScreen`.
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}

  // A menu places an order.
  void doLoadingAct(int foodId, S_restaurant_order* menu);
  // The chef has a dish ready: the oldest record still cooking joins the ready list.
  void doFoodFinish();
  // A slot has taken `taken` from the ready list.
  void doNextFood(const FoodOrderPtr& taken);
  FoodOrderPtr popFoodQueue();
  void shakAction();

  std::deque<FoodOrderPtr> _foodQueue;
  FoodOrderPtr _curFoodInfo;
  bool _isLoading = false;
  int _endAction = 0;
  Handle<Sprite> _screen;
  Handle<Sprite> _loadingImg;
  Handle<Sprite> _foodImg;
  bool _isJump = false;

 private:
  void showDish(int foodId, int opacity, float fade);
  void fitDish(Sprite* s);
};

class S_robot_cook : public StaticNode {
 public:
  void ctor(const Value& params) override;
  // The chef's skeleton; registers as `_robotCook`.
  void loadOther() override;
  void onTouchBegan2(float x, float y, const Touches& t) override;
  void onTouchMoved2(float x, float y, const Touches& t) override;
  void onTouchEnded2(float x, float y, const Touches& t) override;
  void onExitTransitionStart() override {}
  Handle<Node> _bone;

 private:
  StillTap tap_ = [] {
    StillTap t;
    t.passCrossingMove = false;
    return t;
  }();
};

class RobotCooksBone : public ArmatureBase {
 public:
  RobotCooksBone() { TAG = "RobotCooksBone"; }
  void ctor(const ArmatureParams& params) override;
  void onRender() override;
  void movementHandler(int kind, const std::string& movement) override;

  void playBreath();
  void playWaiting2();
  void playCook1();
  void playCook2();
  void playCook3();

  std::string _name = "jqr1_";
  int _makeFoodTimes = 0;
  int _finishFoodNum = 0;
  int _breathTimes = 0;
  int _cookEffectId = 0;
  int _cookFinishEffectId = 0;
  SoundHandle _cookSound;
  int _dlayStarSd = 0;

 private:
  void stopCookSound();
};

}  // namespace town::luxurymall
