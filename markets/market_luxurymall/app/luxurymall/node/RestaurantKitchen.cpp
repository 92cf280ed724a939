/*
 * Takes dish orders from a scrolling menu, shows them on a kitchen screen and has a robot chef
 * cook them. A tapped card goes through clickEvent and toMakeGoods to doLoadingAct, which queues a
 * record and adds seven loops to the chef's count. The chef's movement events count those loops
 * down and call the screen's doFoodFinish, which moves the record to a ready list shared through
 * the layer. When doNextFood is given a taken record, it reopens the menu that ordered it and,
 * once nothing is cooking or ready, clears the screen. The screen, the chef and the list find each
 * other by names published on the layer.
 */
#include "app/luxurymall/node/RestaurantKitchen.h"

#include <algorithm>
#include <cmath>

#include "app/luxurymall/layer/MainLayer.h"
#include "engine/action.h"
#include "engine/texture.h"
#include "host/package.h"
#include "host/s_nodes/area_sound.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_restaurant_order", S_restaurant_order);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_kitchenScreen", S_kitchenScreen);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_robot_cook", S_robot_cook);

namespace {

constexpr const char* kThink = "luxurymall/3/static/order_thinkbox/";
constexpr const char* kScreenDir = "luxurymall/3/static/kitchen_screen/";
// Marks the board's open and close animation, so it can be stopped without ending the endless
// bobbing started in loadOther.
constexpr int kBoardShowTag = 7101;
constexpr float kTick = 1.f / 60;

// Delayed callbacks hold handles and pass them through here, so a node that has been removed in
// the meantime is treated as null.
template <class T>
T* alive(const Handle<T>& h) {
  T* n = h.get();
  return n && !isNodeGone(n) ? n : nullptr;
}

void stopSound(SoundHandle& h) {
  if (h) soundSystem().stop(h);
  // The handle is emptied as well as stopped, because movementHandler starts the cooking sound
  // only when it finds an empty one.
  h = SoundHandle();
}

}  // namespace

// Dish numbers run from 1 to kDishCount and wrap round: 0 becomes kDishCount and kDishCount + 1
// becomes 1. It corrects by one round only, which is enough for the neighbours of a valid number.
int wrapDish(int n) {
  if (n <= 0) return n + kDishCount;
  if (n > kDishCount) return n - kDishCount;
  return n;
}

std::string dishPicture(int n) { return std::string(kThink) + "food_img/" + std::to_string(n) + ".png"; }

// The layer's published map owns the list and callers borrow the pointer. The result is null
// without a layer, or when no list exists yet and create is false, so callers must check it.
ReadyList* readyFoodList(bool create) {
  BaseMainLayer* l = LifeTool.layer();
  if (!l) return nullptr;
  auto it = l->published.find("_luxuryFoodIdList");
  if (it != l->published.end())
    if (auto p = std::any_cast<std::shared_ptr<ReadyList>>(&it->second)) return p->get();
  if (!create) return nullptr;
  auto list = std::make_shared<ReadyList>();
  l->published["_luxuryFoodIdList"] = list;
  return list.get();
}

S_kitchenScreen* kitchenScreen() {
  BaseMainLayer* l = LifeTool.layer();
  auto* k = l ? l->publishedNode<S_kitchenScreen>("_kitchenScreen") : nullptr;
  return k && !isNodeGone(k) ? k : nullptr;
}

RobotCooksBone* robotCookBone() {
  BaseMainLayer* l = LifeTool.layer();
  auto* b = l ? l->publishedNode<RobotCooksBone>("_robotCookBone") : nullptr;
  return b && !isNodeGone(b) ? b : nullptr;
}

// ---------------- Menu ----------------

void S_restaurant_order::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "S_restaurant_order";
  // The board picture gives the menu its touch area; it is not drawn (opacity cascades to the
  // menu's contents), so the node only takes its size.
  _imgName.clear();
  _ignoreDetect = true;
  // Touches stay off until openOrder has finished growing the beam.
  _ignoreTouch = true;
  _curOrderId = wrapDish(params.get("curOrderId").asInt(1));
}

void S_restaurant_order::loadOther() {
  setContentSize(Sprite::create(std::string(kThink) + "1.png")->getContentSize());
  setScale(1.5f);
  // Leaves a handle to the menu in the parent's fields, through which the parent's side can reach
  // it.
  if (auto* parent = asLife(getParent())) parent->fields["_order"] = snode::handleOf<LifeNode>(this);
  // The holder must exist before the beam, which loadMainLight attaches to it.
  loadLightparent();
  loadMainLight();
  auto board = Sprite::create(std::string(kThink) + "1.png");
  board->setAnchorPoint(Point(0.5f, 0));
  board->setPosition(86, 0);
  board->setScale(0);
  board->setOpacity(0);
  addChild(board, 50);
  // The bobbing carries no tag, so openOrder and closeOrder leave it running when they stop the
  // tagged animation.
  board->runAction(act::repeatForever(act::sequence({act::moveBy(1, Point(0, -4)), act::moveBy(1, Point(0, 4))})));
  _orderBase = board;
  auto holder = Node::create();
  holder->setContentSize(Size(0.1f, 0.1f));
  // The cards hang on this small holder rather than on the board, so they can be hidden together
  // while the loading picture stays visible.
  board->addChild(holder, 55);
  _emptyNode = Handle<Node>(holder);
}

void S_restaurant_order::loadLightparent() {
  // A holder of the beam's size that draws nothing itself (opacity cascades to the beam).
  auto holder = Sprite::create();
  holder->setContentSize(Sprite::create(std::string(kThink) + "light_main.png")->getContentSize());
  holder->setAnchorPoint(Point(0.5f, 0));
  holder->setPosition(84, -46);
  holder->setVisible(false);
  addChild(holder, -1);
  _lightParent = holder;
}

void S_restaurant_order::loadMainLight() {
  Sprite* holder = _lightParent.get();
  if (!holder) return;
  auto beam = Sprite::create(std::string(kThink) + "light_main.png");
  beam->setAnchorPoint(Point(0.54f, 0));
  beam->setPosition(holder->getContentSize().width / 2 + 6, 0);
  beam->setScale(0);
  holder->addChild(beam, 0);
  _lightMain = beam;
}

void S_restaurant_order::initData() {
  loadOrder();
  if (Sprite* holder = _lightParent.get()) snode::addParticle(holder, "shop_toydeng", Point(76, 6), -1);
  openGuide();
}

SpritePtr S_restaurant_order::getGoodsImg(int imgIndex) {
  std::string path = dishPicture(imgIndex);
  auto& cache = TextureCache::instance();
  // A dish without a picture gives null; its card then stays empty, and clickEvent ignores it.
  if (!cache.resolve(path) && !cache.manifestSize(path)) return nullptr;
  auto s = Sprite::create(path);
  Size sz = s->getContentSize();
  float scale = 1;
  if (sz.height > 40) scale = 40 / sz.height;
  if (sz.width > 60) scale = 60 / sz.width;
  s->setScale(scale);
  return s;
}

void S_restaurant_order::setCardDish(Card& c, int n) {
  if (Sprite* old = c.foodImg.get()) old->removeFromParent();
  c.foodImg = {};
  c.imgIndex = n;
  Sprite* card = c.node.get();
  if (!card) return;
  if (auto img = getGoodsImg(n)) {
    Size cs = card->getContentSize();
    img->setPosition(cs.width / 2, cs.height / 2);
    card->addChild(img, 50);
    c.foodImg = img;
  }
}

// Lays out five cards around the current dish: with dish 5 current they show 3, 4, 5, 6 and 7.
// Three are visible; the outer two start transparent, drawn at the same places as their
// neighbours.
void S_restaurant_order::loadOrder() {
  Node* holder = _emptyNode.get();
  if (!holder) return;
  static const Point starts[5] = {{28, 26}, {28, 26}, {86, 56}, {144, 26}, {144, 26}};
  _orderList.clear();
  for (int i = 1; i <= 5; ++i) {
    auto card = Sprite::create(std::string(kThink) + "2.png");
    card->setPosition(starts[i - 1]);
    if (i == 2 || i == 4) card->setScale(0.6f);
    if (i == 1 || i == 5) card->setOpacity(0);
    holder->addChild(card, 50);
    Card c;
    // x is the card's place on an endless strip, -26, 30, 86, 142 and 198, and is kept apart from
    // the drawn position, which stops at the edges.
    c.node = card;
    c.x = -26 + 56.f * float(i - 1);
    setCardDish(c, wrapDish(_curOrderId + i - 3));
    _orderList.push_back(c);
  }
}

// Size, height and opacity all follow from the distance to the centre at x 86. There a card has
// scale 1 and y 56; one slot away, at 30, it has scale 0.6 and y 26. Beyond 29 and 143 the card
// stays at the edge and just fades.
void S_restaurant_order::scroll(float offsetX) {
  for (auto& c : _orderList) {
    Sprite* card = c.node.get();
    if (!card) continue;
    c.x += offsetX;
    float t = c.x;
    card->setScale(1 - std::fabs(t - 86) * 0.4f / 56);
    if (t < 29) {
      card->setOpacity(uint8_t(std::clamp(255 - 5 * (29 - t), 0.f, 255.f)));
    } else if (t > 143) {
      card->setOpacity(uint8_t(std::clamp(255 - 5 * (t - 143), 0.f, 255.f)));
    } else {
      card->setPosition(t, 56 - std::fabs(t - 86) * 30 / 56);
    }
    // The strip is five slots of 56, or 280, long. A card resting at -82 crosses the limit on the
    // first step of the next move left: -84 becomes 196, and the rest of that move brings it to
    // 142, right of the centre. _curOrderId has already advanced by then, so its dish is the
    // current one plus 1.
    if (c.x < -82) {
      c.x += 280;
      card->setPositionX(144);
      setCardDish(c, wrapDish(_curOrderId + 1));
    } else if (c.x > 254) {
      c.x -= 280;
      card->setPositionX(28);
      setCardDish(c, wrapDish(_curOrderId - 1));
    }
  }
}

void S_restaurant_order::moveToNextOrder(float dir, bool noSound) {
  // The flag is not cleared when the cards stop but by the guide timer two seconds later, or by a
  // new touch. One drag therefore turns a single card, however many move events it sends, unless
  // it lasts that long.
  if (_isMoveOrder) return;
  _isMoveOrder = true;
  if (!noSound) soundEffect.playEffect("sfx26111004");
  openGuide();
  int d = dir > 0 ? 1 : -1;
  // A move to the right brings in the previous dish. The number changes before the scrolling
  // starts, because scroll reads it when it gives a recycled card its new dish.
  _curOrderId -= d;
  if (_curOrderId == 0) _curOrderId = kDishCount;
  if (_curOrderId == kDishCount + 1) _curOrderId = 1;
  Handle<S_restaurant_order> self = snode::handleOf(this);
  // 28 steps of 2 make 56, exactly one slot, so the cards come to rest on their places again after
  // about half a second.
  runAction(act::repeat(act::sequence({act::delay(kTick), act::fn([self, d] {
                                         if (auto* m = alive(self)) m->scroll(2.f * float(d));
                                       })}),
                        28));
}

// A timer that turns to the next dish silently after two idle seconds. moveToNextOrder calls this
// again, which keeps the menu turning until stopGuideAct; stopping the old timer first means that
// only one is ever waiting.
void S_restaurant_order::openGuide() {
  stopGuideAct();
  Handle<S_restaurant_order> self = snode::handleOf(this);
  _guideAct = plan(
      [self] {
        auto* m = alive(self);
        if (!m) return;
        // Cleared first, so the stopGuideAct call inside the move does not unschedule a timer that
        // has already fired.
        m->_guideAct = 0;
        m->_isMoveOrder = false;
        m->moveToNextOrder(-1, true);
      },
      2);
}

void S_restaurant_order::stopGuideAct() {
  if (_guideAct > 0) unschedule(_guideAct);
  _guideAct = 0;
}

// Gives way to a role or dynamic node lying over the same point, which would otherwise be hard to
// pick up.
bool S_restaurant_order::canBeTouch(const Point& world) {
  return !LifeTool.getTouchNodeByPoint(world, {"RoleNode", "DynamicNode"});
}

// The one rule for touches: the menu must be fully open and have no dish on order. Change _shown
// or _pending first, then call this.
void S_restaurant_order::updateTouchable() { _ignoreTouch = !(_shown && !_pending); }

void S_restaurant_order::onTouchBegan2(float x, float, const Touches&) {
  _touchDown = true;
  _isMoveOrder = false;
  stopGuideAct();
  _beganPosX = x;
  _isMove = false;
}

void S_restaurant_order::onTouchMoved2(float x, float, const Touches&) {
  if (!_touchDown) return;
  if (!_isMove) {
    // The event that passes the 5 unit threshold only marks the touch as a drag; turning starts
    // with the next one. A touch that never passes it counts as a tap.
    if (std::fabs(x - _beganPosX) > 5) _isMove = true;
    return;
  }
  moveToNextOrder(x - _beganPosX);
  _beganPosX = x;
}

void S_restaurant_order::onTouchEnded2(float x, float y, const Touches&) {
  if (!_touchDown) return;
  _touchDown = false;
  if (!_isMove) clickEvent(x, y);
  _isMove = false;
}

void S_restaurant_order::clickEvent(float x, float y) {
  // Blocks further taps at once; a tap that hits no card gets touch back after 0.3 seconds.
  _ignoreTouch = true;
  Node* holder = _emptyNode.get();
  Card* chosen = nullptr;
  if (holder && holder->isVisible()) {
    for (auto& c : _orderList) {
      Sprite* card = c.node.get();
      // Cards fading at the edges cannot be chosen. At x 28 the opacity is 255 - 5 = 250 and still
      // passes, at 26 it is 240 and does not.
      if (!card || !c.foodImg.get() || card->getOpacity() <= 249) continue;
      if (card->getBoundingBoxWorld().containsPoint(Point(x, y))) {
        chosen = &c;
        break;
      }
    }
  }
  Handle<S_restaurant_order> self = snode::handleOf(this);
  if (!chosen) {
    runAction(act::sequence({act::delay(0.3), act::fn([self] {
                               if (auto* m = alive(self)) m->updateTouchable();
                             })}));
    return;
  }
  // Set before the mark's animation, so that an updateTouchable call in those 0.3 seconds cannot
  // make the menu touchable again.
  _pending = true;
  Sprite* card = chosen->node.get();
  // Copied as a number, since the callback runs later and should not depend on the card.
  int dish = chosen->imgIndex;
  auto mark = Sprite::create(std::string(kThink) + "label.png");
  Size cs = card->getContentSize();
  mark->setPosition(cs.width / 2, cs.height / 2);
  mark->setScale(1, 0);
  card->addChild(mark, 1000);
  soundEffect.playEffect("sfx26111014");
  Handle<Sprite> hm(mark);
  mark->runAction(act::sequence({act::ease(act::scaleTo(0.3, 1, 1), "backout"), act::fn([self, hm, dish] {
                                   if (auto* m = alive(self)) m->toMakeGoods(dish);
                                   if (Sprite* mk = hm.get()) mk->removeFromParent();
                                 })}));
}

void S_restaurant_order::toMakeGoods(int foodId) {
  _pending = true;
  updateTouchable();
  if (Node* holder = _emptyNode.get()) holder->setVisible(false);
  if (Sprite* board = _orderBase.get()) {
    auto loading = Sprite::create(std::string(kThink) + "loading.png");
    Size bs = board->getContentSize();
    loading->setPosition(bs.width / 2, bs.height / 2);
    loading->setOpacity(0);
    board->addChild(loading, 50);
    _loadingNode = loading;
  }
  if (S_kitchenScreen* k = kitchenScreen()) k->doLoadingAct(foodId, this);
  if (Sprite* l = _loadingNode.get())
    l->runAction(act::repeatForever(act::sequence({act::fadeTo(0.6, 160), act::fadeTo(0.6, 255)})));
}

void S_restaurant_order::openOrder(bool isInit) {
  if (Sprite* holder = _lightParent.get()) holder->setVisible(true);
  float t = isInit ? 0.01f : 0.2f;
  if (!isInit) soundEffect.playEffect("sfx26132002");
  if (Sprite* board = _orderBase.get()) {
    board->stopActionByTag(kBoardShowTag);
    board->setPositionY(-40);
    board->runAction(act::spawn({act::fadeIn(t), act::moveTo(t, Point(86, 0)), act::scaleTo(t, 1, 1)}),
                     kBoardShowTag);
  }
  Handle<S_restaurant_order> self = snode::handleOf(this);
  if (Sprite* beam = _lightMain.get()) {
    beam->stopAllActions();
    beam->setScale(0.1f, 0);
    Handle<Sprite> hb = snode::handleOf(beam);
    // The menu takes touches only from here, when the beam has reached full size; the beam's
    // endless pulse starts at the same moment.
    beam->runAction(act::sequence({act::scaleTo(t, 1, 1), act::fn([self, hb] {
                                     if (auto* m = alive(self)) {
                                       m->_shown = true;
                                       m->updateTouchable();
                                     }
                                     if (Sprite* b = hb.get())
                                       b->runAction(act::repeatForever(
                                           act::sequence({act::scaleTo(0.5, 0.9f, 0.9f), act::scaleTo(0.5, 1, 1)})));
                                   })}));
  }
}

void S_restaurant_order::closeOrder() {
  soundEffect.playEffect("sfx26132002");
  _shown = false;
  updateTouchable();
  if (Sprite* board = _orderBase.get()) {
    board->stopActionByTag(kBoardShowTag);
    board->runAction(act::spawn({act::fadeOut(0.2), act::moveTo(0.2, Point(86, -40)), act::scaleTo(0.2, 0, 0)}),
                     kBoardShowTag);
  }
  if (Sprite* beam = _lightMain.get()) {
    // This also drops an opening callback still waiting on the beam, which would otherwise set
    // _shown again after the menu has closed.
    beam->stopAllActions();
    Handle<Sprite> hb = snode::handleOf(beam);
    Handle<Sprite> holder = _lightParent;
    beam->runAction(act::sequence({act::scaleTo(0.2, 0.1f, 0), act::fn([hb, holder] {
                                     if (Sprite* b = hb.get()) b->setScale(0);
                                     if (Sprite* h = holder.get()) h->setVisible(false);
                                   })}));
  }
}

// Brings the cards back and restarts the guide, which the choosing tap had stopped. With a loading
// picture this happens after 0.8 + 0.4 seconds, without one immediately.
void S_restaurant_order::doFoodFinish() {
  Sprite* loading = _loadingNode.get();
  Handle<S_restaurant_order> self = snode::handleOf(this);
  auto done = [self] {
    auto* m = alive(self);
    if (!m) return;
    if (Node* holder = m->_emptyNode.get()) holder->setVisible(true);
    m->_pending = false;
    m->updateTouchable();
    m->openGuide();
    if (Sprite* l = m->_loadingNode.get()) l->removeFromParent();
    m->_loadingNode = {};
  };
  if (!loading) {
    done();
    return;
  }
  loading->stopAllActions();
  loading->runAction(act::sequence({act::delay(0.8), act::fadeOut(0.4), act::fn(done)}));
}

// ---------------- Kitchen screen ----------------

void S_kitchenScreen::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_kitchenScreen";
  _imgName = std::string(kScreenDir) + "board.png";
  _ignoreDetect = true;
}

void S_kitchenScreen::loadOther() {
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_kitchenScreen", this);
  snode::addPicture(this, std::string(kScreenDir) + "front.png", Point(77.92f, 34), 500);
  auto screen = snode::addPicture(this, std::string(kScreenDir) + "screen.png", Point(77, 33.3f), 10);
  screen->setVisible(false);
  _screen = screen;
  _loadingImg = snode::addPicture(screen.get(), std::string(kScreenDir) + "loading.png", Point(58, 26), 50);
}

void S_kitchenScreen::fitDish(Sprite* s) {
  Size sz = s->getContentSize();
  float scale = 1;
  if (sz.width > 60) scale = 60 / sz.width;
  if (sz.height > 45) scale = 45 / sz.height;
  s->setScale(scale);
}

void S_kitchenScreen::showDish(int foodId, int opacity, float fade) {
  Sprite* screen = _screen.get();
  if (!screen) return;
  if (Sprite* old = _foodImg.get()) old->removeFromParent();
  _foodImg = {};
  auto img = Sprite::create(dishPicture(foodId));
  img->setPosition(58, 26);
  img->setOpacity(uint8_t(opacity));
  fitDish(img.get());
  screen->addChild(img, 50);
  img->runAction(act::fadeIn(fade));
  _foodImg = img;
}

FoodOrderPtr S_kitchenScreen::popFoodQueue() {
  if (_foodQueue.empty()) return nullptr;
  FoodOrderPtr f = _foodQueue.front();
  _foodQueue.pop_front();
  return f;
}

// Each order becomes a record that remembers its menu through a handle, so the menu may vanish
// while the dish cooks. Seven loops are added to the chef's count whether or not he is already
// working.
void S_kitchenScreen::doLoadingAct(int foodId, S_restaurant_order* menu) {
  auto rec = std::make_shared<FoodOrder>();
  rec->foodId = foodId;
  rec->menu = snode::handleOf<LifeNode>(menu);
  _foodQueue.push_back(rec);
  if (RobotCooksBone* chef = robotCookBone()) chef->_makeFoodTimes += 7;
  if (_isLoading) {
    // A record waits; it becomes the one shown once every earlier dish is ready.
    if (!_curFoodInfo) {
      _curFoodInfo = popFoodQueue();
      showDish(_curFoodInfo->foodId, 100, 0.3f);
    }
    return;
  }
  _isLoading = true;
  // The last round may still have its delayed clearing pending; left alone, it would hide the
  // screen in the middle of this order.
  if (_endAction > 0) unschedule(_endAction);
  _endAction = 0;
  if (Sprite* old = _foodImg.get()) old->removeFromParent();
  _foodImg = {};
  _curFoodInfo = popFoodQueue();
  Sprite* screen = _screen.get();
  if (!screen) return;
  screen->setVisible(true);
  screen->setOpacity(0);
  screen->stopAllActions();
  screen->runAction(act::sequence({act::fadeIn(0.2), act::fn([] {
                                     if (RobotCooksBone* chef = robotCookBone()) chef->playCook1();
                                   })}));
  Handle<S_kitchenScreen> self = snode::handleOf(this);
  if (Sprite* l = _loadingImg.get()) {
    l->stopAllActions();
    l->runAction(act::sequence({act::fadeTo(0.6, 160), act::fadeTo(0.6, 255), act::fadeTo(0.6, 0), act::fn([self] {
                                  auto* k = alive(self);
                                  if (!k || !k->_isLoading) return;
                                  // The dish is read when the 1.8 seconds of fading end, not
                                  // captured at the start, so it is whichever is current by then.
                                  FoodOrderPtr shown = k->_curFoodInfo;
                                  if (shown) k->showDish(shown->foodId, 0, 0.6f);
                                })}));
  }
}

// Moves the current record to the ready list, at most once, and puts the next queued one on show.
// With nothing current it leaves everything as it is.
void S_kitchenScreen::doFoodFinish() {
  ReadyList* ready = readyFoodList(true);
  if (!ready || !_curFoodInfo) return;
  if (std::find(ready->begin(), ready->end(), _curFoodInfo) == ready->end()) ready->push_back(_curFoodInfo);
  // The next record still cooking is the one shown.
  _curFoodInfo = popFoodQueue();
  if (_curFoodInfo) showDish(_curFoodInfo->foodId, 100, 0.3f);
}

void S_kitchenScreen::doNextFood(const FoodOrderPtr& taken) {
  if (taken)
    if (auto* menu = dynamic_cast<S_restaurant_order*>(taken->menu.get()); menu && !isNodeGone(menu))
      menu->doFoodFinish();
  ReadyList* ready = readyFoodList();
  // The round ends only when nothing is cooking and nothing waits to be taken. _isLoading drops at
  // once, while the picture stays a second longer.
  if (_curFoodInfo || (ready && !ready->empty())) return;
  _isLoading = false;
  if (_endAction > 0) unschedule(_endAction);
  Handle<S_kitchenScreen> self = snode::handleOf(this);
  _endAction = plan(
      [self] {
        auto* k = alive(self);
        if (!k) return;
        k->_endAction = 0;
        if (Sprite* l = k->_loadingImg.get()) {
          l->stopAllActions();
          l->setOpacity(0);
        }
        if (Sprite* s = k->_screen.get()) s->setVisible(false);
        if (Sprite* f = k->_foodImg.get()) f->removeFromParent();
        k->_foodImg = {};
      },
      1);
}

void S_kitchenScreen::onTouchBegan2(float, float, const Touches&) { shakAction(); }

void S_kitchenScreen::shakAction() {
  // Taps are ignored until the dip of 10 and the springy return have both finished.
  if (_isJump) return;
  _isJump = true;
  soundEffect.playEffect("sfx26101030");
  Handle<S_kitchenScreen> self = snode::handleOf(this);
  runAction(act::sequence({act::moveBy(0.2, Point(0, -10)), act::ease(act::moveBy(1, Point(0, 10)), "elasticout"),
                           act::fn([self] {
                             if (auto* k = alive(self)) k->_isJump = false;
                           })}));
}

// ---------------- Chef ----------------

void S_robot_cook::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_robot_cook";
  _ignoreDetect = true;
  _imgName.clear();
}

void S_robot_cook::loadOther() {
  // There is no picture to give a size, so it is set by hand; the bone stands at x 140, the middle
  // of 280.
  setContentSize(Size(280, 320));
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_robotCook", this);
  auto bone = std::make_shared<RobotCooksBone>();
  ArmatureParams p;
  p.file = "bone/jqr1";
  p.armatureName = "jqr1";
  bone->ctor(p);
  bone->setPosition(140, 0);
  bone->setAnchorPoint(Point(0.5f, 0));
  bone->setScale(1.3f);
  addChild(bone, 30);
  _bone = Handle<Node>(bone);
}

void S_robot_cook::onTouchBegan2(float x, float y, const Touches& t) { tap_.began(this, x, y, t); }
void S_robot_cook::onTouchMoved2(float x, float y, const Touches& t) { tap_.movedTo(this, x, y, t); }
void S_robot_cook::onTouchEnded2(float x, float y, const Touches& t) { tap_.ended(this, x, y, t); }

void RobotCooksBone::ctor(const ArmatureParams& params) {
  ArmatureBase::ctor(params);
  if (BaseMainLayer* l = LifeTool.layer()) l->publish("_robotCookBone", this);
}

void RobotCooksBone::onRender() {
  // The prefix must be set before the first play call: movement names are built from it, and
  // movementHandler ignores those that do not begin with it.
  _name = "jqr1_";
  playBreath();
}

void RobotCooksBone::stopCookSound() { stopSound(_cookSound); }

void RobotCooksBone::playBreath() { play(_name + "hx", 1); }
void RobotCooksBone::playWaiting2() { play(_name + "dj02", 0); }

void RobotCooksBone::playCook1() {
  // Cancels the delayed sound of the last finish, so it does not play into the new cooking.
  if (_dlayStarSd > 0) unschedule(_dlayStarSd);
  _dlayStarSd = 0;
  play(_name + "pr_01", 0);
}

void RobotCooksBone::playCook2() { play(_name + "pr_02", 1); }

void RobotCooksBone::playCook3() {
  // The two finishing sounds take turns.
  _cookFinishEffectId = _cookFinishEffectId == 1 ? 2 : 1;
  snode::playAreaEffect(_cookFinishEffectId == 1 ? "sfx26118060" : "sfx26118061", this);
  if (_dlayStarSd > 0) unschedule(_dlayStarSd);
  Handle<RobotCooksBone> self(std::static_pointer_cast<RobotCooksBone>(this->self()));
  _dlayStarSd = plan(
      [self] {
        if (auto* b = alive(self)) b->_dlayStarSd = 0;
        soundEffect.playEffect("sfx26152016");
      },
      1);
  play(_name + "pr_03", 0);
}

// Drives the chef from one movement to the next. Movements played with 0 are answered on kind 1:
// pr_01 leads into pr_02, while pr_03 and dj02 lead back to breathing. Those played with 1 are
// answered on kind 2, where their repeats are counted.
void RobotCooksBone::movementHandler(int kind, const std::string& movement) {
  if (movement.rfind(_name, 0) != 0) return;
  std::string m = movement.substr(_name.size());
  if (kind == 1 && m == "pr_01") {
    snode::playAreaEffect("sfx26152014", this);
    // An order placed while the cooking sound still plays reuses it instead of starting a second
    // one.
    if (!_cookSound) _cookSound = soundEffect.playEffect("sfx26152015");
    if (_cookSound) snode::areaSound(_cookSound, this);
    playCook2();
  } else if (kind == 1 && (m == "pr_03" || m == "dj02")) {
    stopCookSound();
    playBreath();
  } else if (kind == 2 && m == "pr_02") {
    --_makeFoodTimes;
    // A dish is ready on its sixth loop. One order takes the count from 7 to 1; two orders start
    // at 14 and match at 8 and again at 1. Adding 7 for a new order midway leaves the remainder,
    // and so the timing, unchanged.
    if (_makeFoodTimes > 0 && _makeFoodTimes % 7 == 1) {
      if (S_kitchenScreen* k = kitchenScreen()) k->doFoodFinish();
      ++_finishFoodNum;
    }
    if (_makeFoodTimes <= 0) {
      _makeFoodTimes = 0;
      // With finished dishes still counted in _finishFoodNum the chef goes on looping pr_02, and
      // the count is held at 0 until the number drops and he can play the finish.
      if (_finishFoodNum <= 0) playCook3();
    }
  } else if (kind == 2 && m == "hx") {
    ++_breathTimes;
    stopCookSound();
    // Every seventh breath is followed by the waiting movement, with two sounds taking turns; when
    // it ends, breathing resumes.
    if (_breathTimes % 7 == 0) {
      _cookEffectId = _cookEffectId == 1 ? 2 : 1;
      snode::playAreaEffect(_cookEffectId == 1 ? "sfx26139017" : "sfx26139018", this);
      playWaiting2();
    }
  }
}

}  // namespace town::luxurymall
