/*
 * Runs two drop targets: a belt that carries props off its right end, and a checkout that prices
 * the prop on its tray until a coin pays for it. A prop dropped on the belt joins _beltNode, whose
 * nodes a timer moves along; the first drop switches the belt on and saves that. At the checkout a
 * drop starts a repeating watch, which redraws the screen and picks a new price whenever the
 * prop's contents change. A coin passes through slot, doSlotAction and slotEnd to buyFinish, which
 * marks the sale paid if that watch is running.
 */
#include "app/luxurymall/node/RestaurantCheckout.h"

#include <algorithm>

#include "app/luxurymall/layer/MainLayer.h"
#include "engine/action.h"
#include "engine/shader.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_capture_area", S_capture_area);
TOWN_PACKAGE_CLASS("luxurymall", "app.luxurymall.node.S_cash_register", S_cash_register);

namespace {

constexpr const char* kCapture = "luxurymall/3/static/capture_area/";
constexpr const char* kRegister = "luxurymall/3/static/cash_register/";

// A dirt mark circling on the tray return; never saved.
class DirtMark : public Sprite {
 public:
  std::string className() const override { return "DirtMark"; }
  int _dirtyId = 1;
};

}  // namespace

// ---------------- Tray return ----------------

void S_capture_area::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_capture_area";
  _imgName = std::string(kCapture) + "board.png";
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 0;
}

// The z values build the belt in layers: mask at -1000, belt at -500, dirt marks at -499, dropped
// props at -200. A restored status of 1 starts the belt at once.
void S_capture_area::loadOther() {
  auto belt = snode::addPicture(this, std::string(kCapture) + "line.png", Point(97, 32.5f), -500);
  _shader = actionFn.setScrollShader(belt.get(), 0);
  _belt = belt;
  snode::addPicture(this, std::string(kCapture) + "mask.png", Point(95, -8), -1000);
  if (_status == 1) startConveyorBelt();
}

void S_capture_area::initData() {
  // Children already here with a category name are listed too, so the belt carries them like
  // freshly dropped props.
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_categoryName.empty()) _beltNode.push_back(Handle<Node>(c));
  loadDirty(1, Point(90, 36));
  loadDirty(2, Point(10, 36));
}

void S_capture_area::loadDirty(int id, Point point) {
  auto mark = std::make_shared<DirtMark>();
  mark->display("common/dirty/" + std::to_string(id) + ".png");
  mark->_dirtyId = id;
  mark->setPosition(point);
  mark->setRotation(float(N.random(0, 360)));
  mark->setOpacity(uint8_t(N.random(180, 255)));
  mark->setScale(float(N.random(8, 10)) * 0.1f);
  addChild(mark, -499);
  _beltNode.push_back(Handle<Node>(mark));
}

bool S_capture_area::staticJudgeNode(LifeNode* node) {
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, false);
  Point p = b.p;
  // The width test also keeps the limits below in order: a prop 80 wide may lie from x 40 to 160,
  // while one over 200 wide would have its lower limit above its upper one.
  if (!(p.x > 0 && p.x < 200 && p.y > 0 && p.y < 160 && b.w < 200)) return false;
  Tool.limitNodePos(p, b.w / 2, 200 - b.w / 2, 20.f, 20.f);
  PlaceParams how;
  how.z = -200;
  putInto(node, this, p, how);
  _beltNode.push_back(Handle<Node>(node->self()));
  if (_status == 0) {
    _status = 1;
    LifeTool.saveNodeInfo(this, "status", 1);
    startConveyorBelt();
  }
  return true;
}

// A prop picked up must leave the list, or the belt would go on moving it under the finger.
void S_capture_area::nodeTouchBegan(LifeNode* node) {
  _beltNode.erase(std::remove_if(_beltNode.begin(), _beltNode.end(),
                                 [node](const Handle<Node>& h) { return h.get() == node; }),
                  _beltNode.end());
}

void S_capture_area::startConveyorBelt() {
  // A second timer would double the speed; one moves the belt 30 times a second by 1.9, about 57
  // units a second.
  if (_lableAct > 0) return;
  Handle<S_capture_area> self = snode::handleOf(this);
  _lableAct = schedule(
      [self](float) {
        if (auto* c = self.get(); c && !isNodeGone(c)) c->nodeBeMove();
      },
      1.f / 30);
}

void S_capture_area::nodeBeMove() {
  // Walks a copy, because nodes that leave are erased from _beltNode inside the loop.
  std::vector<Handle<Node>> list = _beltNode;
  std::vector<int> refill;
  for (auto& h : list) {
    Node* n = h.get();
    if (!n || isNodeGone(n)) continue;
    Point p = n->getPosition() + Point(1.9f, 0);
    n->setPosition(p);
    auto* l = asLife(n);
    // The new position also goes into the node's own info, creating the params table when it is
    // missing, so the record follows the belt.
    if (l) {
      l->updateNodeData();
      if (l->_myInfo.isTable()) {
        if (!l->_myInfo.get("params").isTable()) l->_myInfo["params"] = Value::table();
        l->_myInfo["params"]["position"] = Value(p);
      }
    }
    float halfW = n->getBoundingBoxWorld().size.width / 2;
    // Both tests must pass: a node with half-width 30 leaves just past x 240, one with half-width
    // 60 only past 260, when its left edge has cleared 200.
    if (p.x > 240 && p.x - halfW > 200) {
      _beltNode.erase(std::remove_if(_beltNode.begin(), _beltNode.end(),
                                     [n](const Handle<Node>& e) { return e.get() == n; }),
                      _beltNode.end());
      if (auto* d = dynamic_cast<DirtMark*>(n)) refill.push_back(d->_dirtyId);
      Tool.remove(n);
    }
  }
  // Marks that left come back near the start with the same picture but a new random turn, opacity
  // and size. They are added after the loop and first move on the next step.
  for (int id : refill) loadDirty(id, Point(18, 36));
  // The texture offset runs from 0 to 1 in about 100 steps, a little over three seconds, then
  // starts again.
  _offset += 0.01f;
  if (_offset >= 1) _offset = 0;
  if (_shader) _shader->setUniformFloat("offset", _offset);
}

// ---------------- Self-checkout ----------------

void S_cash_register::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cash_register";
  _imgName = std::string(kRegister) + "1.png";
  _buyFinish = params.get("buyFinish").truthy();
}

void S_cash_register::loadOther() {
  std::string d = kRegister;
  snode::addPicture(this, d + "front.png", Point(109, 244), 5000);
  auto scaner = snode::addPicture(this, d + "scaner.png", Point(64.61f, 167.09f), 50);
  scaner->setOpacity(0);
  _scaner = scaner;
  auto screen = snode::addPicture(this, d + "screen.png", Point(113.08f, 245), 50);
  _screen = screen;
  snode::addPicture(this, d + "top.png", Point(9.35f, 431), 50);
  snode::addPicture(this, d + "exit.png", Point(157.6f, 180), 100);
  auto tick = snode::addPicture(screen.get(), "luxurymall/3/static/order_thinkbox/label.png", Point(153, 80), 1000);
  tick->setScale(0.8f);
  tick->setVisible(false);
  _tick = tick;
  _nums.clear();
  // The right-hand digit comes first, so _nums[0] shows the units and _nums[1] the tens; changeNum
  // relies on this order.
  for (float x : {158.5f, 145.0f}) {
    auto n = snode::addPicture(screen.get(), "common/number/1/0.png", Point(x, 82), 5);
    n->setVisible(false);
    _nums.push_back(n);
  }
  if (auto* l = LifeTool.layer()) l->publish("_cashRegister", this);
}

void S_cash_register::initData() {
  LifeNode* first = nullptr;
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); isProp(l)) {
      first = l;
      break;
    }
  // The paid state is restored before the watch starts. keepPaid_ then makes the first watchStep
  // skip changeNum, which would clear the tick and save the sale as unpaid.
  if (_buyFinish) {
    buyFinish(true);
    keepPaid_ = true;
  }
  if (first) openGoodsImgUpdate(first);
}

// Counts at every depth but not the node itself: a tray holding a cup with two items in it gives 1
// + 2 = 3. A child without a type is skipped together with what is under it.
int S_cash_register::contentCount(Node* node) {
  int n = 0;
  if (!node) return 0;
  for (auto& c : node->getChildren())
    if (auto* l = asLife(c.get()); l && !l->_myType.empty()) n += 1 + contentCount(l);
  return n;
}

bool S_cash_register::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // Coins are tested first, since they must be accepted while a prop lies on the tray; the loop
  // below refuses any other node then.
  if (node->_categoryName == "d_coin") return slot(node);
  for (auto& c : getChildren())
    if (auto* l = asLife(c.get()); l && !l->_categoryName.empty()) return false;
  if (!isProp(node)) return false;
  DropBox b = dropBox(node, this, true);
  if (!(b.p.x > 0 && b.p.x < 230 && b.p.y > 70 && b.w < 230)) return false;
  putInto(node, this, Point(110, 98));
  openGoodsImgUpdate(node);
  return true;
}

// Lifting the prop ends the watch and empties the screen; openGoodsImgUpdate starts both again on
// the next drop.
void S_cash_register::nodeTouchBegan(LifeNode*) {
  stopGoodsImgUpdate();
  if (Node* img = _goodsImgNode.get()) img->removeFromParent();
  _goodsImgNode = {};
  for (auto& h : _nums)
    if (Sprite* s = h.get()) s->setVisible(false);
  if (Sprite* t = _tick.get()) t->setVisible(false);
}

void S_cash_register::stopGoodsImgUpdate() {
  if (_goodsUpdate > 0) unschedule(_goodsUpdate);
  _goodsUpdate = 0;
}

void S_cash_register::openGoodsImgUpdate(LifeNode* node) {
  stopGoodsImgUpdate();
  // No real count equals -1, so the direct watchStep call below draws the prop at once instead of
  // waiting for the timer.
  lastCount_ = -1;
  Handle<LifeNode> watched = snode::handleOf(node);
  Handle<S_cash_register> self = snode::handleOf(this);
  watchStep(watched);
  _goodsUpdate = schedule(
      [self, watched](float) {
        if (auto* r = self.get(); r && !isNodeGone(r)) r->watchStep(watched);
      },
      0.1f);
}

void S_cash_register::watchStep(const Handle<LifeNode>& watched) {
  LifeNode* prop = watched.get();
  // The watch ends itself once the prop is gone or has moved to another parent.
  if (!prop || isNodeGone(prop) || prop->getParent() != this) {
    stopGoodsImgUpdate();
    return;
  }
  int count = contentCount(prop);
  // Work is done only when the number of things inside changes; swapping one item for another
  // between two checks leaves the count, the picture and the price as they were.
  if (count == lastCount_) return;
  if (keepPaid_) {
    keepPaid_ = false;
  } else {
    for (auto& h : _nums)
      if (Sprite* s = h.get()) s->setVisible(true);
    changeNum(N.random(10, 50));
  }
  lastCount_ = count;
  if (Node* old = _goodsImgNode.get()) old->removeFromParent();
  _goodsImgNode = {};
  Sprite* screen = _screen.get();
  if (LifeNodePtr copy = screen ? prop->clone() : nullptr) {
    Rect box = prop->getCascadeBoundingBoxWorld();
    float k = bgScale();
    // The copy is only ever shrunk, by the tighter of the two limits. With k at 1, a box 150 high
    // and 110 wide gives 75 / 150 = 0.5 and 110 / 110 = 1, so sc is 0.5.
    float sc = 1;
    if (box.size.height > 0) sc = std::min(sc, 75 * k / box.size.height);
    if (box.size.width > 0) sc = std::min(sc, 110 * k / box.size.width);
    // The copy shows what the prop holds: its children come along.
    for (auto& c : prop->getChildren())
      if (auto* l = asLife(c.get()); l && !l->_myType.empty())
        if (LifeNodePtr cc = l->clone()) {
          cc->setPosition(l->getPosition());
          cc->setScale(l->getScaleX(), l->getScaleY());
          copy->addChild(cc, l->getLocalZOrder());
        }
    copy->setAnchorPoint(Point(0.5f, 0));
    copy->setScale(sc);
    // A fifth of the unused height lifts the copy: with k at 1, a full 75 sits at y 15 and a
    // height of 25 at 15 + 50 / 5 = 25.
    copy->setPosition(screen->getContentSize().width / 2, 15 + (75 * k - box.size.height * sc) / 5);
    screen->addChild(copy, 10);
    _goodsImgNode = Handle<Node>(copy);
  }
  scannerScan();
  soundEffect.playEffect("sfx26111019");
}

// A new price always cancels an earlier payment, in the saved state as well. For 37 the digits are
// {7, 3}, units first to match _nums.
void S_cash_register::changeNum(int number) {
  _price = number;
  if (Sprite* t = _tick.get()) t->setVisible(false);
  _buyFinish = false;
  LifeTool.saveNodeInfo(this, "buyFinish", false);
  int digits[2] = {number % 10, (number / 10) % 10};
  for (size_t i = 0; i < _nums.size() && i < 2; ++i)
    if (Sprite* s = _nums[i].get()) s->display("common/number/1/" + std::to_string(digits[i]) + ".png");
}

void S_cash_register::scannerScan() {
  // The flag covers just the 0.15 second fade-in; a new scan may begin while the last one is
  // fading out.
  if (_isScan) return;
  Sprite* s = _scaner.get();
  if (!s) return;
  _isScan = true;
  Handle<S_cash_register> self = snode::handleOf(this);
  s->runAction(act::sequence({act::fadeIn(0.15), act::fn([self] {
                                if (auto* r = self.get()) r->_isScan = false;
                              }),
                              act::fadeOut(0.2)}));
}

void S_cash_register::buyFinish(bool restore) {
  for (auto& h : _nums)
    if (Sprite* s = h.get()) s->setVisible(false);
  // With no prop being watched the digits are hidden but nothing is marked as paid. A restore
  // passes this test because it runs before any watch exists.
  if (_goodsUpdate <= 0 && !restore) return;
  if (Sprite* t = _tick.get()) t->setVisible(true);
  _buyFinish = true;
  LifeTool.saveNodeInfo(this, "buyFinish", true);
}

bool S_cash_register::slot(LifeNode* coin) {
  // One coin at a time: a second is refused until slotEnd clears the flag.
  if (_isPlaying || !coin) return false;
  doSlotAction(coin);
  return true;
}

void S_cash_register::doSlotAction(LifeNode* coin) {
  _isPlaying = true;
  Tool.resetParent(coin, this, 11000);
  LifeTool.clearNodeData(coin);
  coin->_ignoreTouch = true;
  // Read after the change of parent, so the closing squash works from the coin's scale under this
  // node.
  float sc = coin->getScaleX();
  Handle<S_cash_register> self = snode::handleOf(this);
  Handle<LifeNode> hc = snode::handleOf(coin);
  float target = relativeScale(this, 0.8f * coin->_size);
  coin->runAction(act::sequence({
      act::spawn({act::jumpTo(0.4, Point(154, 160), 30, 1), act::scaleTo(0.4, target, target)}),
      act::fn([hc] {
        // The coin flies in above everything at 11000, then drops to 60, behind the exit picture
        // at 100 and the front at 5000, so it seems to slide inside.
        if (LifeNode* c = hc.get()) c->setLocalZOrder(60);
      }),
      act::spawn({act::moveBy(0.5, Point(0, 20)), act::scaleTo(0.5, sc, 0.7f * sc)}),
      act::fn([self, hc] {
        if (auto* r = self.get(); r && !isNodeGone(r)) r->slotEnd(hc.get());
      }),
  }));
}

// The coin may be gone by now and arrive as null; the payment is still completed.
void S_cash_register::slotEnd(LifeNode* coin) {
  _isPlaying = false;
  buyFinish();
  if (coin && !isNodeGone(coin)) Tool.remove(coin);
}

void S_cash_register::onTouchBegan2(float x, float y, const Touches& t) { tap_.began(this, x, y, t); }
void S_cash_register::onTouchMoved2(float x, float y, const Touches& t) { tap_.movedTo(this, x, y, t); }
void S_cash_register::onTouchEnded2(float x, float y, const Touches& t) { tap_.ended(this, x, y, t); }

}  // namespace town::luxurymall
