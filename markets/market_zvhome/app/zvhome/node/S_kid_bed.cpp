/*
 * Takes drops for a piece of furniture with two sleeping places and a desk below. staticJudgeNode
 * sends nodes that can sleep to a free place and other items to otherDynamic, which fits them into
 * a zone or refuses them. A sleeper carries its place number, 1 or 2, as a tag that matches an
 * entry in _isPlaceRole, and touching it frees that place through the tag. initData rebuilds the
 * occupancy from the children. _sleepMouthPos.x is shared working state: it is shifted for place 2
 * and put back to kMouthX after use.
 */
#include "app/zvhome/node/S_kid_bed.h"

#include <algorithm>

#include "app/zvhome/node/UpperKit.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/tools/tool.h"

namespace town::zvhome {

namespace {
constexpr const char* kFolder = "zvhome/2/static/bed/kid/";
constexpr const char* kSleepTag = "_sleepTag";
}  // namespace

// Characters keep the tag in their own member, other nodes in a named field. No tag reads as 0,
// which stopSleepEvent takes as not sleeping.
int S_kid_bed::sleepTagOf(const LifeNode* node) {
  if (auto* r = dynamic_cast<const GenericRole*>(node)) return r->_sleepTag.value_or(0);
  return kit::intField(node, kSleepTag, 0);
}

void S_kid_bed::setSleepTag(LifeNode* node, int index) {
  if (auto* r = dynamic_cast<GenericRole*>(node))
    r->_sleepTag = index;
  else
    kit::setIntField(node, kSleepTag, index);
}

void S_kid_bed::ctor(const Value& params) {
  S_bed_lateral::ctor(params);
  _categoryName = "s_kid_bed";
  _imgName = std::string(kFolder) + "master.png";
  _canPlaceRole = true;
  // Taps on the bed's wood pass on to the strip; its pieces take their own taps.
  _ignoreTouch = true;
  _sleepMouthPos = Point(kMouthX, kMouthY);
  _hasSleepMouthPos = true;
  _originalMouthX = kMouthX;
  _tblIndex = params.get("tblIndex").asInt(301);
  if (auto* layer = LifeTool.layer()) layer->ownerRoleStaticNode(this);
}

void S_kid_bed::loadOther() {
  // Fixed overlays in front of everything the bed holds: the posts and the deck's rail.
  const struct {
    const char* name;
    Point pos;
    Size size;
  } overlays[] = {{"mask1.png", {0, 0}, {40, 430}},
                  {"mask2.png", {470, 0}, {40, 430}},
                  {"mask3.png", {940, 0}, {40, 430}},
                  {"mask4.png", {0, 225}, {980, 30}}};
  for (auto& o : overlays) {
    auto s = kit::addPic(this, std::string(kFolder) + o.name, o.pos, 999, Point(0, 0));
    fitPlaceholder(s.get(), o.size);
  }
  // The fronts of the desk's two drawer slots.
  _cabMask.clear();
  // The order matters: drawerCover reaches the front at x 127 as index 2 and the one at 618 as
  // index 3.
  for (float x : {127.f, 618.f}) {
    auto s =
        kit::addPic(this, std::string(kFolder) + "mask5.png", Point(x, 5), 999, Point(0.5f, 0));
    _cabMask.push_back(Handle<Sprite>(s));
  }
}

Node* S_kid_bed::drawerCover(int tag, int index) {
  if (tag != 2) return nullptr;
  // Index 2 gives entry 0 and index 3 gives entry 1. The max keeps a smaller index from wrapping
  // round to a huge size_t.
  size_t i = size_t(std::max(0, index - 2));
  if (index < 2 || i >= _cabMask.size()) return nullptr;
  return _cabMask[i].get();
}

void S_kid_bed::setSleepMouthPosByIndex(int index) {
  // Set from kMouthX and not added to the current x, so repeated calls do not drift.
  _sleepMouthPos.x = kMouthX + (index == 2 ? kPlaceGap : 0);
}

void S_kid_bed::changeStatus(int index, int state) {
  // Places count from 1 and the array from 0; any other index is ignored.
  if (index >= 1 && index <= 2) _isPlaceRole[size_t(index - 1)] = state;
}

bool S_kid_bed::limitPlaceY(LifeNode* node) {
  kit::Drop d = kit::boundsDrop(node, this);
  // The item's top must be above 240 and its bottom above 10. A height of 100 needs a bottom above
  // 140; a height of 300 needs only more than 10.
  return d.p.y > std::max(10.f, 240.f - d.h);
}

void S_kid_bed::sleepEvnet(LifeNode* node, int index, bool init) {
  (void)init;
  if (!node) return;
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->play_sleep();
    // A sleeper takes no drops until it is lifted out.
    role->setIgnoreDetect(true);
  }
  // Occupancy and tag are set together, because stopSleepEvent finds the place to free from the
  // tag.
  changeStatus(index, kTaken);
  setSleepTag(node, index);
}

void S_kid_bed::stopSleepEvent(LifeNode* node) {
  if (!node) return;
  int tag = sleepTagOf(node);
  if (tag == 0) return;
  const Size& cs = node->getContentSize();
  // Shifts the node as it turns from lying to upright. The amounts come from its content size: 100
  // wide and 200 high moves it by (-100, -25).
  node->setPosition(node->getPosition() + Point(-cs.height / 2, -cs.width / 4));
  node->setRotation(0);
  kit::showScaled(node, 1);
  changeStatus(tag, kFree);
}

void S_kid_bed::partNodeFall(LifeNode* node) {
  if (auto* role = dynamic_cast<GenericRole*>(node)) role->roleNodeFall();
}

S_bed_lateral::DynamicPlace S_kid_bed::otherDynamic(LifeNode* node, Point pos, Rect nodeRect,
                                                    PlaceParams params, Node* parent) {
  (void)node;
  DynamicPlace out;
  out.params = params;
  out.params.high = 5;
  float w = nodeRect.size.width, h = nodeRect.size.height;
  float x = pos.x, y = pos.y;
  struct Zone {
    bool match;
    float minX, maxX, minY, maxY;
    bool zByY;
    bool onBedding;
    bool onDesk = false;
  };
  // The first match wins, so the bed rows must come before the desk rows: a low item at (200, 300)
  // fits the first and fourth rows and lands on the bed. The x limits shrink by half the width, so
  // in the first row an item 60 wide stays between 60 and 390. The desk rows take only items less
  // than 130 high.
  const Zone zones[] = {
      {y > 220 && x > 30 && x < 440, w / 2 + 30, 420 - w / 2, 245, 335, false, true},
      {y > 280 && x > 440 && x < 560, w / 2 + 400, 560 - w / 2, 310, 330, true, false},
      {y > 220 && x > 560 && x < 970, w / 2 + 570, 910 - w / 2, 245, 335, false, true},
      {y > 70 && x > 90 && x < 440 && h < 130, w / 2 + 70, 440 - w / 2, 80, 105, false, false, true},
      {y > 70 && x > 560 && x < 940 && h < 130, w / 2 + 570, 910 - w / 2, 80, 110, false, false, true},
  };
  for (const Zone& z : zones) {
    if (!z.match) continue;
    Point target = pos;
    Tool.limitNodePos(target, z.minX, z.maxX, z.minY, z.maxY);
    // Lower items are drawn in front: y 310 gives z 1190 and y 330 gives 1170.
    if (z.zByY) out.params.z = int(1500 - target.y);
    // On a bed it lies on the bedclothes (z 5 to 7), as the table lays the pillow.
    if (z.onBedding) out.params.z = kOnBeddingZ;
    // On the desk it lies in front of what stands there (the Newton cradle, the paper pad).
    if (z.onDesk) out.params.z = kOnDeskZ;
    out.parent = parent;
    out.pos = target;
    return out;
  }
  // With no matching zone the parent stays unset, which staticJudgeNode reads as a refusal.
  return out;
}

bool S_kid_bed::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  kit::Drop d = kit::boundsDrop(node, this);
  if (isNodeCanSleep(node)) {
    int index = 0;
    bool high = limitPlaceY(node);
    // x 480 divides the two places. A sleeper released over a taken place is refused, not moved to
    // the other one.
    if (_isPlaceRole[0] == kFree && d.p.x > 80 && d.p.x < 480 && high)
      index = 1;
    else if (_isPlaceRole[1] == kFree && d.p.x >= 480 && d.p.x < 880 && high)
      index = 2;
    if (index == 0) return false;
    node->setRotation(_sleepAngle);
    setSleepMouthPosByIndex(index);
    PlaceParams pp;
    pp.pos = _sleepMouthPos;
    pp.high = 0;
    pp.z = _sleepZ;
    // Read before the sleep event and the placement, both of which may change the node.
    float lying = getRoleSize(node) * node->_size;
    sleepEvnet(node, index);
    partNodeFall(node);
    kit::placeShown(node, this, pp, lying);
    // The node may be gone after placement. If not, its rotation is set again and its own offset
    // is added to the position that placement gave it.
    if (!isNodeGone(node)) {
      node->setRotation(_sleepAngle);
      node->setPosition(node->getPosition() + getRoleOffset(node));
    }
    _sleepMouthPos.x = kMouthX;
    return true;
  }
  const std::string& cat = node->_categoryName;
  // These two are refused before any zone is tried, wherever they are released.
  if (cat == "d_plant_pot2" || cat == "d_plant_pot3") return false;
  Rect local(Point(), Size(d.w, d.h));
  DynamicPlace place = otherDynamic(node, d.p, local, PlaceParams(), this);
  if (!place.parent) return false;
  kit::placeBottom(node, place.parent, place.pos, place.params);
  return true;
}

void S_kid_bed::roleTouchBegan(LifeNode* node) {
  if (!node) return;
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    // The character takes drops again and recovers before stopSleepEvent reads its content size
    // and moves it.
    role->setIgnoreDetect();
    role->recovery();
  }
  stopSleepEvent(node);
}

void S_kid_bed::nodeTouchBegan(LifeNode* node) { stopSleepEvent(node); }

void S_kid_bed::initData() {
  _isPlaceRole = {kFree, kFree};
  // Loops over a copy, since placeFloor can take a child out of the list during the loop.
  for (auto& c : std::vector<NodePtr>(getChildren())) {
    auto* l = asLife(c.get());
    if (!l || !isNodeCanSleep(l)) continue;
    // Saved sleepers are divided at x 500, not at the 480 used for a drop. Below, 3 - index swaps
    // places 1 and 2.
    int index = l->getPositionX() < 500 ? 1 : 2;
    // Two saved sleepers that ask for one place: the second takes the other place, and a
    // third gets up and stands on the floor.
    if (_isPlaceRole[size_t(index - 1)] == kTaken) index = 3 - index;
    if (_isPlaceRole[size_t(index - 1)] == kTaken) {
      if (auto* role = dynamic_cast<GenericRole*>(l)) role->recovery();
      l->placeFloor();
      continue;
    }
    setSleepMouthPosByIndex(index);
    initSleepEvnet(l);
    kit::showScaled(l, getRoleSize(l));
    _sleepMouthPos.x = kMouthX;
    sleepEvnet(l, index, true);
  }
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_kid_bed", S_kid_bed);

}  // namespace town::zvhome
