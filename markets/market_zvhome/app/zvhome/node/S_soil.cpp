/*
 * Grows a seed through the stages in `_status`, while `_seedType` tells an empty soil from a taken
 * one. `seed` claims the soil and plans `loadSprot`; `water` runs `grow` and `maturity`, and the
 * latter swaps the sprout for an item built from an entry. `staticJudgeNode` can plant a flower
 * directly, and `nodeTouchBegan` empties the soil again. The soils keep the `_plant` and
 * `_surprise` lists of their parent bed up to date, and the constructor picks up the stage that
 * `recordData` saved.
 */
#include "app/zvhome/node/S_soil.h"

#include <algorithm>

#include "app/zvhome/layer/MainLayer.h"
#include "app/zvhome/node/UpperKit.h"
#include "engine/action.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/analytics.h"
#include "host/tools/action_fn.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {
constexpr const char* kFlowerCategory = "d_flower";
constexpr const char* kSurpriseMark = "_isSurprise";
// Soils reach a little above themselves: a seed or water poured from above still lands.
constexpr float kReachAbove = 80;

void removeHandle(std::vector<Handle<LifeNode>>& list, const LifeNode* node) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Handle<LifeNode>& h) { return !h || h.get() == node; }),
             list.end());
}

Value harvestEntry(const char* cls, int tag, Point at) {
  return Value::object(
      {{"node", cls}, {"params", Value::object({{"tag", tag}, {"position", at}, {"z", -1}})}});
}
}  // namespace

// ---------------- Flower bed ----------------

void S_plant_bed::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_plant_bed";
  _imgName = "zvhome/2/static/plantbed/1.png";
  _ignoreTouch = true;
}

void S_plant_bed::loadOther() {
  kit::addPic(this, "zvhome/2/static/plantbed/2.png", Point(101.8f, 43.8f), 999);
}

Rect S_plant_bed::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  r.size.height *= 3;
  return r;
}

bool S_plant_bed::staticJudgeNode(LifeNode* node) {
  if (isNodeGone(node)) return false;
  Rect box = node->getInteractiveBox();
  // The bottom centre of the item decides: with its foot above the bed's own top edge it is
  // refused, even inside the tripled box.
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  if (p.y > getContentSize().height) return false;
  placeFloorFor(node, 0, false);
  return true;
}

// ---------------- Soil ----------------

void S_soil::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_soil";
  _ignoreTouch = true;
  _seedType = params.get("seedType").asInt(kNoSeed);
  _status = params.get("status").asInt(kNoSprout);
  if (_status < kNoSprout || _status > kRipe) _status = kNoSprout;
}

void S_soil::loadOther() { setContentSize(Size(kWidth, kHeight)); }

S_plant_bed* S_soil::bed() const { return dynamic_cast<S_plant_bed*>(getParent()); }

Rect S_soil::plantingArea() {
  Rect r = getBoundingBoxWorld();
  float up = kReachAbove * kit::stripScale();
  r.size.height += up;
  return r;
}

void S_soil::initData() {
  loadSprot();
  if (MainLayer* layer = kit::homeLayer())
    layer->_soil.push_back(Handle<LifeNode>(selfAs<LifeNode>()));
  if (S_plant_bed* b = bed())
    for (auto& c : getChildren())
      if (auto* l = asLife(c.get()); l && l->_categoryName == kFlowerCategory)
        b->_plant.push_back(Handle<LifeNode>(l->selfAs<LifeNode>()));
}

// A call with the current state returns early, so the breathing is not stacked. Switching off
// stops the cycle wherever it stands, which is why the resting scale is then set by hand.
void S_soil::breathe(bool on) {
  if (on == breathing_) return;
  breathing_ = on;
  if (on) {
    actionFn.breathAction(this, 1, 3);
  } else {
    stopAllActions();
    setScale(relativeScale(getParent(), _size));
  }
}

// Builds the sprout on first use and returns the same one until `maturity` resets the handle. The
// left leaf is added first because `sprotEffect` picks the leaves by child index.
Sprite* S_soil::loadOneSprot() {
  if (Sprite* s = _sprout.get()) return s;
  auto sprout = kit::addPic(this, "common/plant_box/sprout.png", Point(15, 12), 1, Point(0.5f, 0));
  kit::addPic(sprout.get(), "common/plant_box/sprout1.png", Point(19, 12), 1, Point(1, 0));
  kit::addPic(sprout.get(), "common/plant_box/sprout2.png", Point(19, 12), 1, Point(0, 0));
  _sprout = Handle<Sprite>(sprout);
  return sprout.get();
}

// Brings the sprout in line with the stage, both after loading and after `seed`. A ripe soil falls
// to the default and gets no sprout.
void S_soil::loadSprot() {
  if (_seedType == kNoSeed) return;
  switch (_status) {
    case kNoSprout:
      _status = kGrowing;
      sprotEffect();
      break;
    case kGrowing:
    case kGrown:
      // A soil left while its sprout was coming up counts as grown: watering goes on from there.
      _status = kGrown;
      loadOneSprot()->setScale(0.6f);
      breathe(true);
      break;
    case kGrownMore:
      loadOneSprot()->setScale(1);
      breathe(true);
      break;
    default:
      break;
  }
}

void S_soil::sprotEffect() {
  Sprite* sprout = loadOneSprot();
  sprout->setVisible(true);
  sprout->setScale(0);
  Handle<S_soil> h(selfAs<S_soil>());
  // The stage becomes `kGrown` 0.7 s after the start. The check on `kGrowing` keeps a soil that
  // was emptied meanwhile from being set back to grown.
  sprout->runAction(act::sequence({act::scaleTo(0.2, 0.6f, 0.6f), act::delay(0.5), act::fn([h] {
                                     S_soil* s = h.get();
                                     if (!s || isNodeGone(s) || s->_status != kGrowing) return;
                                     s->breathe(true);
                                     s->_status = kGrown;
                                     s->recordData();
                                   })}));
  // The two leaves unfold a moment apart.
  auto& leaves = sprout->getChildren();
  if (leaves.size() < 2) return;
  Node* left = leaves[0].get();
  Node* right = leaves[1].get();
  left->setRotation(-45);
  left->setScale(0.5f);
  right->setRotation(45);
  right->setScale(0.5f);
  // The two delays add up to 0.5 s: with d = 0.2 the left leaf starts at 0.2 s and the right one
  // at 0.3 s. Unfolding takes 0.3 s, so even a start at 0.35 s is done by 0.65 s, before the stage
  // changes at 0.7 s.
  double d = rng().random(15, 35) / 100.0;
  left->runAction(
      act::sequence({act::delay(d), act::spawn({act::scaleTo(0.2, 1, 1), act::rotateTo(0.2, 10)}),
                     act::rotateTo(0.1, 0)}));
  right->runAction(act::sequence({act::delay(0.5 - d),
                                  act::spawn({act::scaleTo(0.2, 1, 1), act::rotateTo(0.2, -10)}),
                                  act::rotateTo(0.1, 0)}));
}

bool S_soil::seed(int tag) {
  if (_seedType != kNoSeed || tag == kNoSeed) return false;
  // The seed type is set and saved at once while the sprout waits 0.2 s: a second seed in that
  // time is refused, and a soil left in between sprouts when it is loaded again.
  _seedType = tag;
  recordData();
  Handle<S_soil> h(selfAs<S_soil>());
  plan(
      [h] {
        S_soil* s = h.get();
        if (!s || isNodeGone(s) || s->_seedType == kNoSeed) return;
        if (auto p = Tool.createParticle("sazhongzilz", s)) {
          p->setPosition(15, 5);
          p->setLocalZOrder(-1);
        }
        s->loadSprot();
        s->recordData();
      },
      0.2f);
  return true;
}

// One watering moves one stage. `grow` changes `_status` in a callback 0.4 s later, so the
// `maturity` call right behind it still sees `kGrown` and returns; the next watering finds
// `kGrownMore`, which `grow` skips and `maturity` ripens.
void S_soil::water() {
  grow();
  maturity();
  recordData();
}

void S_soil::grow() {
  // `_isGrow` covers the 0.4 s in which the status is still `kGrown`, so quick repeated watering
  // doesn't start the animation twice.
  if (_status != kGrown || _isGrow) return;
  Sprite* sprout = loadOneSprot();
  _isGrow = true;
  Handle<S_soil> h(selfAs<S_soil>());
  sprout->runAction(act::sequence(
      {act::scaleTo(0.1, 1.2f, 1.2f), act::scaleTo(0.1, 1, 1), act::delay(0.2), act::fn([h] {
         S_soil* s = h.get();
         if (!s || isNodeGone(s) || s->_status != kGrown) return;
         s->_status = kGrownMore;
         s->recordData();
       })}));
}

Value S_soil::loadFood() { return harvestEntry("D_foodFruit", rng().random(1, 18), Point(15, 2)); }

Value S_soil::loadFlower() { return harvestEntry("D_flower", rng().random(1, 13), Point(15, 0)); }

Value S_soil::loadmushRoom() { return harvestEntry("D_foodFruit", 15, Point(15, 2)); }

// Draws the kind at random, but forces the diamond when exactly one surprise still stands in the
// bed: with one coin there the next is kind 4, with none or two the draw stands. Expired handles
// are pruned first so that they don't count.
Value S_soil::loadSurprise() {
  static const int kinds[] = {1, 2, 4};
  int kind = kinds[rng().random(0, 2)];
  S_plant_bed* b = bed();
  if (b) {
    removeHandle(b->_surprise, nullptr);
    if (b->_surprise.size() == 1) kind = 4;
  }
  _surpriseKind = kind;
  if (kind == 4) return harvestEntry("D_diamond", rng().random(1, 2), Point(15, 2));
  return harvestEntry("D_coin", kind, Point(15, 2));
}

void S_soil::maturity() {
  if (_seedType == kNoSeed || _status != kGrownMore) return;
  _status = kRipe;
  statsOP.recordzvmkfst021();
  if (Sprite* s = _sprout.get()) s->removeFromParent();
  _sprout.reset();
  breathe(false);
  Value entry;
  switch (_seedType) {
    case kFruit:
      entry = loadFood();
      break;
    case kFlower:
      entry = loadFlower();
      break;
    case kSurprise:
      entry = loadSurprise();
      break;
    case kMushroom:
      entry = loadmushRoom();
      break;
    default:
      return;
  }
  LifeNode* item = LifeTool.loadUI(entry, this);
  if (!item) return;
  item->setLocalZOrder(-1);
  bool flower = item->_categoryName == kFlowerCategory;
  if (flower)
    item->setPosition(15, 5);
  else
    item->setPosition(Point(15, 7) + kit::bottomOffset(item, this));
  if (flower)
    if (S_plant_bed* b = bed()) b->_plant.push_back(Handle<LifeNode>(item->selfAs<LifeNode>()));
  if (MainLayer* layer = kit::homeLayer()) layer->loadChangeParticleB(this, item);
  LifeTool.saveData(item);
  item->updateNodeData();
  item->_ignoreDetect = true;
  loadPar(item);
}

void S_soil::loadPar(LifeNode* node) {
  if (!node || _seedType != kSurprise) return;
  node->fields[kSurpriseMark] = true;
  if (S_plant_bed* b = bed()) b->_surprise.push_back(Handle<LifeNode>(node->selfAs<LifeNode>()));
  if (_surpriseKind == 4) {
    if (auto p = Tool.createParticle("xuanzhonglz", node, std::nullopt, false)) {
      p->setPosition(15, 21);
      p->setLocalZOrder(500);
      p->setScale(0.5f);
    }
  }
}

bool S_soil::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // A flower in an empty soil goes straight to the ripe stage with a seed type, so `seed` refuses
  // the soil and neither half of `water` acts on it. Other items, and flowers over a taken soil,
  // are handed to the bed.
  if (node->_categoryName == kFlowerCategory && _seedType == kNoSeed) {
    PlaceParams pp;
    pp.pos = Point(20, 15);
    pp.high = 5;
    pp.z = -1;
    node->placeNode(this, pp);
    _status = kRipe;
    _isGrow = true;
    _seedType = kFlower;
    recordData();
    if (!isNodeGone(node)) {
      node->_ignoreDetect = true;
      if (S_plant_bed* b = bed()) b->_plant.push_back(Handle<LifeNode>(node->selfAs<LifeNode>()));
    }
    return true;
  }
  S_plant_bed* b = bed();
  return b ? b->staticJudgeNode(node) : false;
}

// Picking up the item resets seed, stage and `_isGrow` together; with `_isGrow` left true, the
// next sprout could not be watered on. The surprise mark is erased after the list check that needs
// it.
void S_soil::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  node->_ignoreDetect = false;
  _seedType = kNoSeed;
  _status = kNoSprout;
  _isGrow = false;
  if (S_plant_bed* b = bed()) {
    if (node->_categoryName == kFlowerCategory) removeHandle(b->_plant, node);
    if (node->fields.count(kSurpriseMark)) removeHandle(b->_surprise, node);
  }
  node->fields.erase(kSurpriseMark);
  recordData();
}

void S_soil::recordData() {
  if (!_myInfo.isTable()) return;
  Value& params = _myInfo["params"];
  if (_seedType == kNoSeed)
    params.erase("seedType");
  else
    params["seedType"] = Value(_seedType);
  LifeTool.saveNodeInfo(this, "status", Value(_status));
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_plant_bed", S_plant_bed);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_soil", S_soil);

}  // namespace town::zvhome
