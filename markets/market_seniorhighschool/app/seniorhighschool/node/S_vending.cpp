/*
 * Sells drinks from a shelf of six, with a tray flap below and a looping cartoon on a top screen.
 * A tap or a coin takes the lock _isPlaying; slotEndEvent then picks a drink, rock shakes the
 * whole shelf, and goodsOut lets the chosen one fall into the tray and opens the flap, found
 * through the layer's published `_vendingDoor`. When the shelf is empty, updateDrink refills it
 * and holds the lock until the last drink has popped up. _goodsTb pairs each shelf node with its
 * record and is what gets saved on exit. The screen runs apart from all this, each step starting
 * the next from an action callback.
 */
#include "app/seniorhighschool/node/S_vending.h"

#include <algorithm>

#include "app/seniorhighschool/node/S_furniture.h"
#include "engine/action.h"
#include "engine/clip.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::seniorhighschool {

namespace {

constexpr const char* kDir = "club/static/veding/";
std::string pic(const std::string& name) { return std::string(kDir) + name; }

// Null until the flap has rendered and published itself, and again once it is gone, so callers
// must test the result.
S_vending_machine_door* vendingDoor() {
  BaseMainLayer* l = LifeTool.layer();
  auto* d = l ? l->publishedNode<S_vending_machine_door>("_vendingDoor") : nullptr;
  return d && !isNodeGone(d) ? d : nullptr;
}

ActionPtr sineOut(ActionPtr a) { return act::ease(std::move(a), "sineOut"); }
ActionPtr sineIn(ActionPtr a) { return act::ease(std::move(a), "sineIn"); }

}  // namespace

// ---------------- Machine ----------------

const std::vector<S_vending_machine::Slot>& S_vending_machine::slots() {
  static const std::vector<Slot> s = {{{60, 230}, 21, 2}, {{110, 230}, 21, 4}, {{160, 230}, 21, 6},
                                      {{60, 140}, 11, 9}, {{110, 140}, 11, 7}, {{160, 140}, 11, 8}};
  return s;
}

// 0 means the pack has no special food, and creatFoods then leaves the tag out of the food's
// params.
int S_vending_machine::foodTagOf(int id) {
  switch (id) {
    case 2: return 143;
    case 5: return 144;
    case 17: return 148;
    default: return 0;
  }
}

void S_vending_machine::ctor(const Value& params) {
  S_slot_machine::ctor(params);
  _categoryName = "s_vending_machine1";
  _imgName = pic("1.png");
  _slotPos = Point(245, 139);
  _hasSlotPos = true;
  _slotType = 2;
  _slotPath = pic("slot.png");
  const Value& saved = params.ref("goodsInfoTb");
  // The copy separates the working records from the saved params, which are written anew on exit.
  _goodsInfoTb = saved.isTable() ? saved.deepCopy() : Value::table();
}

void S_vending_machine::onRender() {
  S_slot_machine::onRender();
  if (Tool.isHelloween())
    snode::addPicture(this, "club/background/halloween/5.png", Point(110.9f, 339.3f), 999, Point(0.5f, 1));
}

void S_vending_machine::loadOther() {
  // Depths matter here: the glass and mask at 999 cover the goods, whose slots lie far below that,
  // and the screen at 998 sits under its own cover.
  Size cs = getContentSize();
  snode::addPicture(this, pic("mask.png"), Point(cs.width / 2, cs.height / 2), 999);
  snode::addPicture(this, pic("glass.png"), Point(107.7f, 210.2f), 999);
  snode::addPicture(this, pic("4.png"), Point(253.5f, 60.1f), 999);
  snode::addPicture(this, pic("2.png"), Point(105.4f, 227.9f), 20);
  auto screen = snode::addPicture(this, pic("screen/2.png"), Point(245.5f, 235.5f), 998);
  Size ss = screen->getContentSize();
  auto light = snode::addPicture(screen.get(), pic("screen/light.png"), Point(ss.width / 2, ss.height / 2));
  light->runAction(act::repeatForever(act::sequence({act::scaleTo(0.3, 1.2f, 1.2f), act::scaleTo(0.2, 1, 1)})));
  auto face = snode::addPicture(screen.get(), pic("screen/3.png"), Point(ss.width / 2, ss.height / 2));
  face->runAction(act::repeatForever(act::sequence(
      {act::rotateTo(0.3, 5), act::rotateTo(0.3, 0), act::rotateTo(0.3, -5), act::rotateTo(0.3, 0)})));
  auto cover = snode::addPicture(this, pic("screen/1.png"), Point(245.5f, 235.5f), 999);
  Size cvs = cover->getContentSize();
  snode::addPicture(cover.get(), pic("screen/mask.png"), Point(cvs.width / 2, cvs.height / 2), 999);
  createSlotClippingNode();
}

// Builds the window through which a coin is seen while it enters: content of the clip shows just
// where the stretched slot picture is opaque enough. This machine uses type 2, so the stencil is
// doubled in height and moved from (245, 139) to (245, 102).
void S_vending_machine::createSlotClippingNode() {
  auto stencil = Sprite::create(_slotPath);
  Point at = _slotPos;
  if (_slotType == 1) {
    stencil->setScaleX(2);
    at = at + Point(24.3f, 0);
  } else if (_slotType == 3) {
    stencil->setScaleY(2.2f);
    at = at + Point(0, -18);
  } else {
    stencil->setScaleY(2);
    at = at + Point(0, -37);
  }
  stencil->setPosition(at);
  auto clip = ClipNode::create(stencil);
  clip->setAlphaThreshold(0.5f);
  clip->setInverted(false);
  addChild(clip, 2000);
  _clip = Handle<Node>(clip);
}

void S_vending_machine::initData() {
  loadGoods();
  // Drinks left in the tray on an earlier visit lie on their side again.
  for (auto& c : getChildren()) {
    auto* n = asLife(c.get());
    if (!n || isNodeGone(n)) continue;
    // Height tells the tray from the shelf: slots are at 140 and 230, while goodsOut lays a drink
    // 40 wide at 65. Shelf goods loaded just above therefore stay upright.
    if ((n->_categoryName == "d_drinks" || n->_categoryName == "d_packaging") && n->_position.y < 100)
      n->setRotation(90);
  }
}

// Shelf goods are kept in `goodsInfoTb`, so their entries must not stay in the child list as well,
// or one drink would be recorded twice. Accepts a null node, which lets addGoods pass on a failed
// load.
void S_vending_machine::dropEntryFromChildren(LifeNode* node) {
  if (!node || !_myInfo.isTable()) return;
  Value kids = _myInfo.get("child");
  if (kids.isTable()) T.removeOrder(kids, node->_myInfo);
}

LifeNode* S_vending_machine::addGoods(const Value& entry) {
  LifeNode* n = LifeTool.loadUI(entry, this);
  dropEntryFromChildren(n);
  return n;
}

// Translates a shelf record into node params: `pos` becomes `position` and `id` becomes `tag`.
LifeNode* S_vending_machine::creatDrinks(const Value& info) {
  Value params = Value::object(
      {{"position", info.get("pos")}, {"tag", info.get("id")}, {"z", info.get("z")}});
  return addGoods(Value::object({{"node", "D_drinks"}, {"params", params}}));
}

// Makes a pack with its food inside. The food's entry is added to the pack's child list by hand,
// so that the food is recorded along with the pack. If the food cannot be loaded, the pack is
// still returned without it.
LifeNode* S_vending_machine::creatFoods(const Value& info) {
  Value params = Value::object(
      {{"position", info.get("pos")}, {"tag", info.get("id")}, {"z", info.get("z")}});
  LifeNode* pack = addGoods(Value::object({{"node", "D_packaging"}, {"params", params}}));
  if (!pack) return nullptr;
  Value foodParams = Value::table();
  if (int tag = foodTagOf(info.get("id").asInt())) foodParams["tag"] = tag;
  Value food = Value::object({{"node", "D_food"}, {"params", foodParams}});
  if (LifeNode* f = LifeTool.loadUI(food, pack)) {
    Value& kids = pack->_myInfo["child"];
    if (!kids.isTable()) kids = Value::table();
    kids.push(f->_myInfo);
  }
  return pack;
}

// Fills the shelf in one of three ways: from saved records, with the fixed first set when there
// are none, or, with force, with a random set that pops up. Saved records are ignored under force.
// Both lists are rebuilt, so _goodsTb must hold nothing that is still needed.
void S_vending_machine::loadGoods(bool force) {
  _goodsTb.clear();
  if (!force && _goodsInfoTb.size() > 0) {
    for (const Value& rec : _goodsInfoTb.items()) {
      int id = rec.get("id").asInt();
      if (!rec.isTable() || !rec.get("pos").isPoint() || id < 1 || id > kKinds) {
        release_print("[seniorhighschool] vending machine: a damaged shelf record is left out");
        continue;
      }
      LifeNode* n = rec.get("isFood").truthy() ? creatFoods(rec) : creatDrinks(rec);
      if (!n) continue;
      // Shelf goods take no touches of their own; the tap goes to the machine, which looks for the
      // drink under the finger itself. goodsOut lifts this after the fall.
      n->_ignoreTouch = true;
      _goodsTb.push_back({snode::handleOf(n), rec});
    }
    if (!_goodsTb.empty()) return;
    // Nothing readable was left: the shelf starts as on a first visit.
  }
  _goodsInfoTb = Value::table();
  std::vector<int> taken;
  Handle<S_vending_machine> self = snode::handleOf(this);
  const auto& sl = slots();
  for (size_t i = 0; i < sl.size(); ++i) {
    // `taken` grows with each slot, so a refill shows no kind twice; that needs at least as many
    // kinds as slots.
    int tag = force ? RD.numberExcept(1, kKinds, taken) : sl[i].firstTag;
    taken.push_back(tag);
    Value rec = Value::object({{"pos", Value(sl[i].pos)}, {"id", tag}, {"z", sl[i].z}});
    if (!force) rec["isFood"] = false;
    LifeNode* n = creatDrinks(rec);
    if (!n) continue;
    n->_ignoreTouch = true;
    _goodsTb.push_back({snode::handleOf(n), rec});
    _goodsInfoTb.push(rec);
    if (!force) continue;
    n->setVisible(false);
    float s = n->getScaleX();
    bool last = i + 1 == sl.size();
    // The drinks appear 0.2 s apart. The sixth starts after 2 s and takes 0.27 s, and its end
    // releases the lock, so a refill blocks sales for about 2.3 s.
    n->runAction(act::sequence({act::delay(1 + double(i) * 0.2), act::fn([n] {
                                  n->setScale(0);
                                  n->setVisible(true);
                                }),
                                act::scaleTo(0.12, 1.2f * s, 1.2f * s), act::scaleTo(0.1, 0.85f * s, 0.85f * s),
                                act::scaleTo(0.05, s, s), act::fn([self, last] {
                                  if (auto* m = self.get(); m && last) m->_isPlaying = false;
                                })}),
                 kPopTag);
  }
  // A drink that failed to load may have been the last one, whose callback frees the lock. Freeing
  // it here keeps the machine from staying blocked.
  if (force && _goodsTb.size() < sl.size()) _isPlaying = false;
}

// Takes the lock before anything else, so further taps and coins are ignored until the sale ends.
// A drink counts as touched when the point is not on a transparent part of it; the first match is
// remembered for slotEndEvent.
void S_vending_machine::onTouchBegan2(float x, float y, const Touches&) {
  if (_isPlaying) return;
  _isPlaying = true;
  soundEffect.stopNowSound();
  soundEffect.playEffect("sfx26139024");
  soundEffect.playEffect("sfx26134003");
  _touchGoods.reset();
  for (auto& g : _goodsTb) {
    LifeNode* n = g.node.get();
    if (!n || isNodeGone(n) || TH.isTouchAlpha(n, Point(x, y))) continue;
    _touchGoods = g.node;
    float s = n->getScaleX();
    n->runAction(act::sequence({act::scaleTo(0.1, 0.9f * s, 0.9f * s), act::scaleTo(0.1, s, s)}));
    break;
  }
  // The argument is true when the tap hit the machine but no drink.
  autoDroppedCoin(!_touchGoods);
}

// A coin put in while a sale or refill runs is refused with false. Since rock clears _touchGoods
// at the end of a sale, a coin alone leads to a random drink.
bool S_vending_machine::slot(LifeNode* coin) {
  if (_isPlaying) return false;
  _isPlaying = true;
  playSoundEff(1);
  doSlotAction(coin);
  return true;
}

void S_vending_machine::playSoundEff(int stage) {
  if (stage == 1) soundEffect.playEffect("sfx26112025");
}

void S_vending_machine::slotEndEvent() {
  // Shelf drinks that are gone (none should be) leave the list first.
  _goodsTb.erase(std::remove_if(_goodsTb.begin(), _goodsTb.end(),
                                [](const Goods& g) { return !g.node || isNodeGone(g.node.get()); }),
                 _goodsTb.end());
  // With nothing to sell the coin yields no drink, just a refill, and updateDrink takes the lock
  // again.
  if (_goodsTb.empty()) {
    _touchGoods.reset();
    _isPlaying = false;
    updateDrink();
    return;
  }
  LifeNode* give = _touchGoods.get();
  bool listed = give && std::any_of(_goodsTb.begin(), _goodsTb.end(),
                                    [give](const Goods& g) { return g.node.get() == give; });
  // The touched drink may have left the shelf meanwhile; then one is drawn. With four drinks the
  // draw of 1 to 4 becomes index 0 to 3.
  if (!listed) give = _goodsTb[size_t(N.random(1, int(_goodsTb.size())) - 1)].node.get();
  for (auto& g : _goodsTb)
    if (LifeNode* n = g.node.get()) rock(n, n == give);
}

void S_vending_machine::rock(LifeNode* drink, bool chosen) {
  double t = N.random(10, 20) / 100.0;
  auto pivot = [drink](float ax) {
    return act::fn([drink, ax] { Tool.changeAnchorP(drink, Point(ax, 0)); });
  };
  auto swing = [&](float deg, double step) {
    return std::vector<ActionPtr>{sineOut(act::rotateTo(step, deg)), sineIn(act::rotateTo(step, 0))};
  };
  std::vector<ActionPtr> steps;
  const float degs[] = {-5, 5, -3, 3, -1, 1};
  const double times[] = {t, t, t / 2, t / 2, t / 3, t / 3};
  for (int i = 0; i < 6; ++i) {
    steps.push_back(pivot(i % 2 == 0 ? 0.f : 1.f));
    for (auto& a : swing(degs[i], times[i])) steps.push_back(a);
  }
  if (chosen) {
    Handle<S_vending_machine> self = snode::handleOf(this);
    Handle<LifeNode> h = snode::handleOf(drink);
    steps.push_back(act::fn([self, h] {
      S_vending_machine* m = self.get();
      if (!m) return;
      m->_touchGoods.reset();
      // The lock must be freed before goodsOut: selling the last drink starts a refill there,
      // which takes the lock again, and freeing it afterwards would open the machine in the middle
      // of the refill.
      m->_isPlaying = false;
      if (LifeNode* d = h.get()) m->goodsOut(d);
    }));
  }
  // Other drinks may still be shaking when the next sale begins, since the lock follows the chosen
  // one alone.
  drink->stopActionByTag(kRockTag);
  drink->runAction(act::sequence(steps), kRockTag);
}

void S_vending_machine::goodsOut(LifeNode* drink) {
  if (!drink || isNodeGone(drink)) return;
  // Leaves the shelf list first, so that updateDrink sees an empty shelf when this was the last
  // drink and a refill cannot mix with it.
  _goodsTb.erase(std::remove_if(_goodsTb.begin(), _goodsTb.end(),
                                [drink](const Goods& g) { return g.node.get() == drink; }),
                 _goodsTb.end());
  updateDrink();
  // The last swing left the anchor at the right corner; position and target below are meant for
  // the bottom centre.
  Tool.changeAnchorP(drink, Point(0.5f, 0));
  // The time grows with the height: 0.575 s from 230 and 0.35 s from 140.
  double fall = drink->_position.y / 400.0;
  Size box = drink->getContentSize() * drink->getScaleX();
  // Turned by 90 degrees the drink extends to the right of its anchor, so the anchor moves left by
  // half the height to keep the body under its slot. A drink of 20 by 50 at x 110 gets the target
  // (85, 55), give or take 5 in x, and lies from 85 to 135 with its lower side at 45.
  Point target(drink->getPositionX() - box.height / 2 + float(N.random(-5, 5)), box.width / 2 + 45);
  Value& params = drink->_myInfo["params"];
  // The tray position is stored before the fall begins, so leaving the place during the animation
  // still keeps the drink in the tray.
  params["position"] = Value(target);
  params["angle"] = 90;
  LifeTool.saveData(drink, target, this, true);
  float s = relativeScale(this, drink->_size);
  Handle<S_vending_machine> self = snode::handleOf(this);
  Handle<LifeNode> h = snode::handleOf(drink);
  // doorEvent toggles, so without the test on _isOpen a sale would shut a flap that is already
  // open.
  if (S_vending_machine_door* door = vendingDoor(); door && !door->_isOpen) door->doorEvent();
  drink->runAction(act::sequence(
      {act::jumpBy(0.2, Point(), 20, 1),
       act::spawn({sineOut(act::moveTo(fall, target)), sineOut(act::scaleTo(fall, s, s)),
                   sineOut(act::rotateTo(fall, 90))}),
       act::fn([self, h] {
         S_vending_machine* m = self.get();
         LifeNode* d = h.get();
         if (!m || !d) return;
         m->createMachineParticle(d);
         // The drink can be picked up from the moment it lands, while the three small bounces
         // still run.
         d->_ignoreTouch = false;
         d->updateNodeData();
       }),
       act::jumpBy(0.3, Point(), 8, 1), act::jumpBy(0.2, Point(), 4, 1), act::jumpBy(0.1, Point(), 2, 1)}));
}

// Does nothing while a drink is left. The lock taken here is released by loadGoods, at the last
// pop or at once if a drink is missing.
void S_vending_machine::updateDrink() {
  if (!_goodsTb.empty()) return;
  _goodsTb.clear();
  _goodsInfoTb = Value::table();
  _isPlaying = true;
  loadGoods(true);
}

void S_vending_machine::createMachineParticle(LifeNode* drink) {
  Size box = drink->getContentSize() * drink->getScaleX();
  // A lying drink extends to the right of its anchor, so half its height to the right is its
  // middle: 85 + 25 gives 110 for a drink 50 high.
  bool lying = std::abs(drink->getRotation() - 90) < 0.5f;
  Point at = drink->getPosition() + Point(lying ? box.height / 2 : -box.height / 2, 0);
  if (auto ps = Tool.createParticle("yinliaojikoulz", this)) {
    ps->setLocalZOrder(1000);
    ps->setScale(0.5f);
    ps->setPosition(at);
  }
}

// The machine keeps nothing that is dropped on it; anything but a role is sent to the floor and
// reported as handled.
bool S_vending_machine::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType == "RoleNode") return false;
  placeFloorFor(node);
  return true;
}

// Sets a node on the floor at the machine. If its bottom is above the machine's foot line and
// `behind` is false, it goes in front, just below that line; otherwise LifeTool.getFloorPoint
// chooses the spot.
void S_vending_machine::placeFloorFor(LifeNode* node, float disy, bool behind) {
  if (!node) return;
  float scale = snode::stripScale();
  // A released node hangs under the main layer: its scale there is its size on the strip.
  if (!asLife(node->getParent())) node->setScale(node->_size * scale);
  BaseMainLayer* layer = LifeTool.layer();
  Node* floor = layer ? layer->getFloorNode(node, this) : LifeTool.strip();
  if (!floor) return;
  Rect mine = getBoundingBoxWorld();
  Rect theirs = node->getBoundingBoxWorld();
  float footY = floor->convertToNodeSpace(Point(mine.getMidX(), mine.getMinY())).y + disy;
  Point bottom = floor->convertToNodeSpace(Point(theirs.getMidX(), theirs.getMinY()));
  if (!behind && bottom.y > footY) {
    float y = footY;
    // The extra step forward is taken just when the foot line has at least 10 scaled units below
    // it. With scale 1, a foot at 40 and disy -5, y ends between 25 and 30; with a foot at 6 it
    // stays at 6 + disy.
    if (footY - disy >= 10 * scale) y -= float(N.random(5, 10)) * scale;
    node->placeFloor(Point(bottom.x, y));
    return;
  }
  node->placeFloor(LifeTool.getFloorPoint(node));
}

// Built from _goodsTb, because goodsOut takes sold drinks out of that list and leaves _goodsInfoTb
// as it was.
Value S_vending_machine::shelfRecords() const {
  Value out = Value::table();
  for (const auto& g : _goodsTb)
    if (g.node && !isNodeGone(g.node.get())) out.push(g.info);
  return out;
}

void S_vending_machine::onExitTransitionStart() {
  if (_myInfo.isTable()) {
    _myInfo["params"]["goodsInfoTb"] = shelfRecords();
    // Entries that came back into the child list since loading are removed too, because the shelf
    // records already stand for these goods. Drinks in the tray are no longer in _goodsTb and keep
    // their entries.
    for (auto& g : _goodsTb) dropEntryFromChildren(g.node.get());
  }
  StaticNode::onExitTransitionStart();
}

// ---------------- Tray flap ----------------

void S_vending_machine_door::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_vending_machine_door";
  _imgName.clear();
  _ignoreDetect = true;
  _isOpen = params.get("isOpen").truthy();
}

void S_vending_machine_door::onRender() {
  StaticNode::onRender();
  auto flap = Sprite::create(pic("3.png"));
  Size fs = flap->getContentSize();
  setContentSize(fs);
  // Anchored at its top edge, the flap shrinks upwards when its height is scaled, which looks like
  // opening.
  flap->setAnchorPoint(Point(0.5f, 1));
  flap->setPosition(fs.width / 2, fs.height);
  addChild(flap);
  _door = flap;
  // The mask is a sibling placed over the flap that takes taps while the flap is open. A clone
  // makes no mask and does not publish itself, so `_vendingDoor` keeps pointing to the real flap.
  if (Node* parent = getParent(); parent && !_isClone) {
    Value p = Value::object({{"position", Value(_position)},
                             {"contentSize", Value(fs)},
                             {"name", "mask"},
                             {"anchor", Value(Point(0.5f, 1))}});
    Handle<S_vending_machine_door> self = snode::handleOf(this);
    if (S_normal* mask = S_normal::make(parent, 1, p)) {
      mask->onTap = [self](float, float, const Touches&) {
        if (auto* d = self.get()) d->doorEvent();
      };
      mask->_ignoreTouch = !_isOpen;
      _mask = snode::handleOf(mask);
    }
  }
  if (BaseMainLayer* l = LifeTool.layer(); l && !_isClone) l->publish("_vendingDoor", this);
}

// Applies the saved state without animation. Flap and mask have opposite touch flags, so one of
// them answers a tap: the flap when shut, the mask when open. openDoor and closeDoor must keep
// that pairing.
void S_vending_machine_door::initData() {
  _ignoreTouch = _isOpen;
  if (S_normal* m = _mask.get()) m->_ignoreTouch = !_isOpen;
  if (Sprite* f = _door.get()) f->setScale(1, _isOpen ? 0.3f : 1);
}

void S_vending_machine_door::doorEvent() {
  if (_isOpen)
    closeDoor();
  else
    openDoor();
}

void S_vending_machine_door::openDoor() {
  if (_isOpen) return;
  _isOpen = true;
  _ignoreTouch = true;
  if (S_normal* m = _mask.get()) m->_ignoreTouch = false;
  if (Sprite* f = _door.get()) {
    // Ends a closing movement still under way, which would otherwise pull the scale the other way.
    f->stopAllActions();
    f->runAction(act::ease(act::scaleTo(0.5, 1, 0.3f), "backOut"));
  }
}

void S_vending_machine_door::closeDoor() {
  if (!_isOpen) return;
  _isOpen = false;
  _ignoreTouch = false;
  if (S_normal* m = _mask.get()) m->_ignoreTouch = true;
  if (Sprite* f = _door.get()) {
    f->stopAllActions();
    // After shutting, the flap dips to 0.97 of its height and returns, as a small rebound.
    f->runAction(act::sequence({act::ease(act::scaleTo(0.5, 1, 1), "backIn"), act::scaleBy(0.1, 1, 0.97f),
                                act::scaleTo(0.05, 1, 1)}));
  }
}

void S_vending_machine_door::onTouchBegan2(float, float, const Touches&) {
  if (!_isOpen) openDoor();
}

void S_vending_machine_door::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["isOpen"] = _isOpen;
  StaticNode::onExitTransitionStart();
}

// ---------------- Top screen ----------------

namespace {
constexpr const char* kScreenDir = "club/static/veding/screen2/";
struct SweetDef {
  float x;
  int picture;
};
// Listed from left to right, which is the order in which eat visits them. Several share picture 2,
// which startIdle leaves motionless.
constexpr SweetDef kSweets[] = {{67.2f, 2}, {97, 3}, {127, 2}, {151, 4}, {174, 2}, {199, 5}, {223, 2}, {245, 6}};
const Point kBeanHome(36.4f, 38);
std::string beanPic(int n) { return std::string(kScreenDir) + "bean/" + std::to_string(n) + ".png"; }
}  // namespace

void S_vending_machine_screen::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_vending_machine_screen";
  _imgName = std::string(kScreenDir) + "base.png";
  _ignoreDetect = true;
}

void S_vending_machine_screen::loadOther() {
  snode::addPicture(this, std::string(kScreenDir) + "1.png", Point(136.9f, 37), 999);
  _sweets.clear();
  for (const SweetDef& d : kSweets) {
    auto s = snode::addPicture(this, std::string(kScreenDir) + "act/" + std::to_string(d.picture) + ".png",
                               Point(d.x, 38), 1);
    _sweets.push_back({s, d.picture, Point(d.x, 38)});
  }
  auto bean = snode::addPicture(this, beanPic(1), kBeanHome, 2);
  _bean = bean;
  for (size_t i = 0; i < _sweets.size(); ++i) startIdle(i);
  // A bare `this` is enough here, as chomp runs the callback after its own handle to the screen
  // has been resolved.
  chomp([this] { eat(0); });
}

// Starts the endless movement that belongs to the picture: 3 spins, 4 squashes, 5 does both in
// turn, 6 shakes for 1.2 s and rests for 1 s. It is called again each time the sweets return, so
// an earlier run is stopped first.
void S_vending_machine_screen::startIdle(size_t i) {
  Sprite* s = _sweets[i].sprite.get();
  if (!s) return;
  s->stopActionByTag(kIdleTag);
  ActionPtr idle;
  switch (_sweets[i].picture) {
    case 3:
      idle = act::repeatForever(act::rotateBy(1, 360));
      break;
    case 4:
      Tool.changeAnchorP(s, Point(0.5f, 0));
      idle = act::repeatForever(act::sequence({act::scaleTo(0.3, 1.05f, 0.9f), act::scaleTo(0.3, 1, 1)}));
      break;
    case 5:
      // The sweet may have been eaten in mid-turn or while squashing on its foot, so pivot and
      // angle are reset before the cycle restarts.
      Tool.changeAnchorP(s, Point(0.5f, 0.5f));
      s->setRotation(0);
      idle = act::repeatForever(act::sequence(
          {act::rotateBy(1, 360), act::fn([s] { Tool.changeAnchorP(s, Point(0.5f, 0)); }),
           act::scaleTo(0.3, 1.05f, 0.9f), act::scaleTo(0.3, 1, 1),
           act::fn([s] { Tool.changeAnchorP(s, Point(0.5f, 0.5f)); }), act::delay(1)}));
      break;
    case 6: {
      std::vector<ActionPtr> w;
      for (int k = 0; k < 3; ++k)
        for (float deg : {-5.f, 0.f, 5.f, 0.f}) w.push_back(act::rotateTo(0.1, deg));
      w.push_back(act::delay(1));
      idle = act::repeatForever(act::sequence(w));
      break;
    }
    default:
      return;
  }
  s->runAction(idle, kIdleTag);
}

void S_vending_machine_screen::stopIdle(size_t i) {
  if (Sprite* s = _sweets[i].sprite.get()) s->stopActionByTag(kIdleTag);
}

// Opens and closes the mouth three times, then shows the closed picture and calls `then`. If the
// screen is gone by that time, the chain ends without the callback.
void S_vending_machine_screen::chomp(std::function<void()> then) {
  Sprite* bean = _bean.get();
  if (!bean) return;
  Handle<S_vending_machine_screen> self = snode::handleOf(this);
  bean->runAction(act::sequence({act::repeat(act::frames({beanPic(1), beanPic(2)}, 1.0 / 6), 3),
                                 act::fn([self, then] {
                                   auto* me = self.get();
                                   if (!me) return;
                                   if (Sprite* b = me->_bean.get()) b->display(beanPic(1));
                                   if (then) then();
                                 })}),
                  kBeanTag);
}

// Eats sweet k and then calls itself for the next one from the action's last step, so the calls do
// not nest on the stack. A sweet takes about 0.31 s, the row of eight about 2.5 s. Past the last
// one the bean fades out and sweetsBack takes over.
void S_vending_machine_screen::eat(size_t k) {
  Sprite* bean = _bean.get();
  if (!bean) return;
  Handle<S_vending_machine_screen> self = snode::handleOf(this);
  if (k >= _sweets.size()) {
    bean->runAction(act::sequence({act::fadeTo(0.5, 0), act::fn([self] {
                                     if (auto* me = self.get()) me->sweetsBack();
                                   })}),
                    kBeanTag);
    return;
  }
  Point home = _sweets[k].home;
  bean->runAction(act::sequence({act::delay(0.01), act::spawn({act::moveTo(0.3, home),
                                                               act::sequence({act::delay(0.1), act::fn([self, k] {
                                                                                auto* me = self.get();
                                                                                if (!me) return;
                                                                                if (Sprite* b = me->_bean.get())
                                                                                  b->display(beanPic(2));
                                                                                me->stopIdle(k);
                                                                                if (Sprite* s = me->_sweets[k].sprite.get())
                                                                                  s->setVisible(false);
                                                                              })})}),
                                 act::fn([self, k] {
                                   auto* me = self.get();
                                   if (!me) return;
                                   if (Sprite* b = me->_bean.get()) b->display(beanPic(1));
                                   me->eat(k + 1);
                                 })}),
                  kBeanTag);
}

void S_vending_machine_screen::sweetsBack() {
  Handle<S_vending_machine_screen> self = snode::handleOf(this);
  size_t n = _sweets.size();
  for (size_t i = 0; i < n; ++i) {
    Sprite* s = _sweets[i].sprite.get();
    if (!s) continue;
    // Made transparent before it becomes visible again, or it would flash up at full strength
    // ahead of its fade.
    s->setOpacity(0);
    bool first = i == 0;
    // The row returns from right to left: with eight sweets the last starts at once and the first
    // after 0.7 s. The first is therefore the last to finish, and its end calls beanBack once for
    // the row.
    s->runAction(act::sequence({act::delay(double(n - 1 - i) * 0.1), act::fn([self, i] {
                                  auto* me = self.get();
                                  if (!me) return;
                                  if (Sprite* sp = me->_sweets[i].sprite.get()) sp->setVisible(true);
                                  me->startIdle(i);
                                }),
                                act::fadeTo(0.5, 255), act::fn([self, first] {
                                  if (auto* me = self.get(); me && first) me->beanBack();
                                })}));
  }
}

void S_vending_machine_screen::beanBack() {
  Sprite* bean = _bean.get();
  if (!bean) return;
  bean->setPosition(kBeanHome);
  bean->setOpacity(0);
  Handle<S_vending_machine_screen> self = snode::handleOf(this);
  // This fade carries no tag and runs beside the chomp, so the bean is already chewing as it
  // appears.
  bean->runAction(act::fadeTo(0.5, 255));
  chomp([self] {
    auto* me = self.get();
    if (!me) return;
    // The loop starts again 1 s after the fade (the chomp lasts 1 s, the fade 0.5 s).
    if (Sprite* b = me->_bean.get())
      b->runAction(act::sequence({act::delay(0.5), act::fn([self] {
                                    if (auto* m = self.get()) m->chomp([self] {
                                      if (auto* mm = self.get()) mm->eat(0);
                                    });
                                  })}),
                   kBeanTag);
  });
}

}  // namespace town::seniorhighschool
