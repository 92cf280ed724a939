/*
 * Implements four holders that judge a dropped node in staticJudgeNode and either take it as a
 * child through placeNode, send it to the floor or return false. Placement measures the node's
 * bottom centre, compares its box with the holder's limits, and sets flags that nodeTouchBegan
 * reverses when the node is touched again. Where initData exists, it rebuilds from the children
 * what placement had set, such as scale, detection or the occupied rungs. The dog house also has
 * an open or closed status, and its mask handles taps in either state but blocks touches only
 * while the house is closed.
 */
#include "app/petshop/node/PetHouses.h"

#include "app/petshop/node/CatTree.h"
#include "app/petshop/node/PetshopNode.h"
#include "app/petshop/node/S_normal.h"
#include "engine/action.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tool.h"

namespace town::petshop {

namespace {
// Looks at direct children only, so a pet held by another child does not count. Plain pictures
// need no check of their own because isPet accepts null.
bool hasPetChild(const Node* n) {
  for (auto& c : n->getChildren())
    if (isPet(asLife(c.get()))) return true;
  return false;
}
// Both ends are included and the order of the arguments sets the direction: (1, 9) gives 1.png up
// to 9.png, (9, 1) gives the same frames backwards, and equal ends give one frame.
std::vector<std::string> flapFrames(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1)
    out.push_back(S_doghouse::kFlap + std::to_string(i) + ".png");
  return out;
}
}  // namespace

// ---------------- Dog house ----------------

void S_doghouse::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_doghouse";
  _imgName = "petshop/static/doghouse/1.png";
  // Status 1 is open and 2 is closed. A missing value or any number but 2 counts as open, so the
  // rest of the class meets only these two.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
}

void S_doghouse::loadOther() {
  // The own picture is not drawn (opacity would hide the children); it keeps the box.
  Size cs = getContentSize();
  setTexture(nullptr);
  setContentSize(cs);
  // The high z orders draw these pictures over what sits inside, while 2.png at -1 goes to the
  // back.
  snode::addPicture(this, "petshop/static/doghouse/1.png", Point(cs.width / 2, 0), 9996, Point(0.5f, 0));
  snode::addPicture(this, "petshop/static/doghouse/3.png", Point(108.5f, 29.7f), 9996, Point(0.5f, 0));
  snode::addPicture(this, "petshop/static/doghouse/2.png", Point(107.7f, 74.5f), -1);
  _out = Handle<Sprite>(snode::addPicture(this, std::string(kFlap) + "4.png", Point(100.6f, 92.1f), 9997));
  loadMask();
}

// The mask is a sibling of the house, not a child: it hangs under the same parent, one z order
// higher, so that it lies over the house and its contents. It therefore needs a parent, and copies
// position and scale once. It is 50 narrower and 35 lower than the house, but at least 1 each way.
void S_doghouse::loadMask() {
  Node* parent = getParent();
  if (!parent) return;
  Size cs = getContentSize();
  auto mask = S_normal::create(parent, getPosition(), Point(0.5f, 0),
                               Size(std::max(1.f, cs.width - 50), std::max(1.f, cs.height - 35)),
                               getLocalZOrder() + 1);
  mask->setScale(getScaleX(), getScaleY());
  // The callbacks belong to the mask, which the parent holds and which may outlive the house, so
  // they go through handles and do nothing once the target is gone.
  Handle<S_doghouse> h = snode::handleOf(this);
  mask->onTap = [h](float x, float y, const Touches& t) {
    if (S_doghouse* d = h.get()) d->onTouchBegan2(x, y, t);
  };
  mask->onDrop = [h, m = Handle<S_normal>(mask)](LifeNode* node) {
    S_doghouse* d = h.get();
    S_normal* mk = m.get();
    if (!d || !mk || !node) return false;
    // Only a closed house lets its mask take a drop, and then the node goes to the floor in front.
    // While the house is open, or when the foot is more than 10 below the mask, false is returned
    // and the node is left alone.
    Point foot = footOf(node, mk) - anchorOffset(node);
    if (d->isOpen() || foot.y < -10) return false;
    node->placeFloor();
    return true;
  };
  _mask = Handle<S_normal>(mask);
  maskActive(!isOpen());
}

// Touch and detection are switched together. Left on over an open house, the mask would cover the
// pets inside.
void S_doghouse::maskActive(bool on) {
  if (S_normal* m = _mask.get()) {
    m->_ignoreTouch = !on;
    m->_ignoreDetect = !on;
  }
}

void S_doghouse::initData() {
  float scale = snode::stripScale();
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_myType.empty()) continue;
    // The box is in world units, so it is divided by the strip's scale before it meets limits that
    // grow with the house's _size. With both sizes 1, a child 160 wide and 120 high gets 0.9, then
    // 0.9 * 0.8 = 0.72. Dividing by the house's _size offsets the scale that the child inherits.
    Rect box = l->getCascadeBoundingBoxWorld();
    float size = l->_size;
    if (box.size.width / scale >= 150 * _size) size = 0.9f;
    if (box.size.height / scale >= 110 * _size) size *= 0.8f;
    l->setScale(size / _size);
    setDetect(l, false);
  }
  if (S_normal* m = _mask.get()) m->updateNodeData();
  // A closed house goes straight to frame 1, the one closeTent ends on, without playing the
  // animation.
  if (!isOpen()) {
    if (Sprite* out = _out.get()) out->display(std::string(kFlap) + "1.png");
    maskActive(true);
  }
}

bool S_doghouse::hasPet() const { return hasPetChild(this); }

void S_doghouse::onTouchBegan2(float, float, const Touches&) {
  // The lock holds until the callback in feedback clears it, so each accepted tap must reach
  // feedback.
  if (_isTouch) return;
  _isTouch = true;
  _status = isOpen() ? 2 : 1;
  LifeTool.saveNodeInfo(this, "status", Value(_status));
  // The status has already been flipped here, so isOpen() gives the new state: a tap on an open
  // house changes 1 to 2, saves 2 and runs closeTent.
  if (isOpen())
    openTent();
  else
    closeTent();
  feedback(0);
}

// The mask comes on only after the last frame. Stopping the old actions first also drops the
// callback of a half-played openTent, which would otherwise switch the mask off after the house
// has closed. That can happen, since feedback frees the lock after about 0.2 s, before the flap
// has finished.
void S_doghouse::closeTent() {
  soundEffect.playEffect("sfx26118006");
  Handle<S_doghouse> h = snode::handleOf(this);
  if (Sprite* out = _out.get()) {
    out->stopAllActions();
    out->runAction(act::sequence({act::frames(flapFrames(9, 1), 1 / 16.0), act::fn([h] {
                                    if (S_doghouse* d = h.get()) d->maskActive(true);
                                  })}));
  }
}

// Mirrors closeTent: the mask stays in its old state until the flap is fully up, and a running
// close animation is cancelled with its callback.
void S_doghouse::openTent() {
  soundEffect.playEffect("sfx26118005");
  Handle<S_doghouse> h = snode::handleOf(this);
  if (Sprite* out = _out.get()) {
    out->stopAllActions();
    out->runAction(act::sequence({act::frames(flapFrames(1, 9), 1 / 16.0), act::fn([h] {
                                    if (S_doghouse* d = h.get()) d->maskActive(false);
                                  })}));
  }
}

// The base scale is worked out against the parent, so the squash returns to the size the house
// should have there. Since holderFeedback drops a squash still running along with its callback,
// the new callback has to free the lock in its place.
void S_doghouse::feedback(float delay) {
  float base = relativeScale(getParent(), _size);
  Handle<S_doghouse> h = snode::handleOf(this);
  holderFeedback(this, base, delay, [h] {
    if (S_doghouse* d = h.get()) d->_isTouch = false;
  });
}

// Handles every node that is not null, so the result is true even for a refused one, which is sent
// to the floor instead.
bool S_doghouse::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point foot = footOf(node, this);
  Rect full = node->getCascadeBoundingBoxWorld();
  float w = full.size.width, h = full.size.height;
  Size cs = getContentSize();
  bool pet = isPet(node);
  // Other props must fit within 140 by 120, while a pet may have any size. A second pet is turned
  // away by the next test.
  bool accepted = isOpen() && node->_myType == "DynamicNode" && foot.x <= cs.width && foot.y > 0 &&
                  ((w <= 140 && h <= 120) || pet);
  if (!accepted || (pet && hasPet())) {
    placeFloorFor(node, 0, false);
    return true;
  }
  // Both x bounds are the middle of the house, so x is pinned there, while y may stay between 15
  // and 25.
  Tool.limitNodePos(foot, cs.width / 2, cs.width / 2, 15, 25);
  soundEffect.playEffect("sfx26102046");
  foot = foot + anchorOffset(node);
  float size = node->_size;
  // Only pets get this far with such sizes, since other props are capped at 140 by 120. A pet 150
  // wide and 145 high ends at 0.9 * 0.8 = 0.72 of its _size and sits 10 left of the middle.
  if (w >= 150) {
    size = node->_size * 0.9f;
    foot.x = cs.width / 2 - 10;
  }
  if (h >= 140) size *= 0.8f;
  setDetect(node, false);
  setStacking(node, false);
  PlaceParams pp;
  pp.pos = foot;
  pp.size = size;
  pp.high = 5;
  node->placeNode(this, pp);
  if (pet) feedback(0.1f);
  return true;
}

void S_doghouse::nodeTouchBegan(LifeNode* node) {
  setStacking(node, true);
  setDetect(node, true);
}

// Writes the status under the same key that ctor reads.
void S_doghouse::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

TOWN_PACKAGE_CLASS("petshop", S_doghouse::kModule, S_doghouse);

// ---------------- Villa ----------------

namespace {
// The rectangles are in the villa's own space, and their order matters: judgeRect returns the
// index plus one, and staticJudgeNode subtracts it again.
const Rect kVillaRects[4] = {{482.0f, 34.2f, 118, 60}, {483.9f, 133.4f, 118, 60},
                             {467.8f, 258.8f, 143, 134}, {95.6f, 262, 325, 100}};
}

void S_pethouse::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_pethouse";
  _ignoreTouch = true;
  _imgName = "petshop/static/pethouse/1.png";
}

void S_pethouse::loadOther() {
  const Point at[4] = {{82.8f, 282.5f}, {456.9f, 352.9f}, {625.2f, 395.5f}, {390.4f, 466.5f}};
  for (int i = 0; i < 4; ++i)
    snode::addPicture(this, "petshop/static/pethouse/mask" + std::to_string(i + 1) + ".png", at[i], 999,
                      Point(0, 0.5f));
}

// The rectangle holding the box's lower left corner wins at once; failing that, the first one the
// box touches. A box at (470, 100), 50 wide and 60 high, misses rectangle 1, which ends at y 94.2,
// and overlaps rectangle 2 without its corner inside, so the result is 2.
int S_pethouse::judgeRect(LifeNode* node) {
  Rect world = node->getInteractiveBox();
  Point corner = convertToNodeSpace(world.origin);
  Rect box(corner.x, corner.y, world.size.width, world.size.height);
  int first = 0;
  for (int i = 0; i < 4; ++i) {
    if (!box.intersectsRect(kVillaRects[i])) continue;
    if (kVillaRects[i].containsPoint(corner)) return i + 1;
    if (!first) first = i + 1;
  }
  return first;
}

bool S_pethouse::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Rect box = node->getInteractiveBox();
  Rect full = node->getCascadeBoundingBoxWorld();
  // The larger of the two boxes counts on each axis, so children that stick out are included in
  // the fit test.
  box.size.width = std::max(box.size.width, full.size.width);
  box.size.height = std::max(box.size.height, full.size.height);
  Point foot = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  int r = judgeRect(node);
  float w = box.size.width, h = box.size.height;
  if (r && !node->_canPlaceRole && node->_myType == "DynamicNode") {
    const Rect& rect = kVillaRects[r - 1];
    // A node may rise above its rectangle by half the height but must leave 10 free across. In
    // rectangle 1 that allows 108 by 90, and a node 50 wide is held to x 512 to 575 and y 39.2 to
    // 44.2.
    if (w <= rect.size.width - 10 && h <= rect.size.height * 1.5f) {
      Tool.limitNodePos(foot, rect.getMinX() + w / 2 + 5, rect.getMaxX() - w / 2, rect.getMinY() + 5,
                        rect.getMinY() + 10);
      PlaceParams pp;
      pp.pos = foot + anchorOffset(node);
      node->placeNode(this, pp);
      setStacking(node, false);
      return true;
    }
  }
  // Reached when no rectangle is met or the node does not fit. At x 100 or less the drop is not
  // handled here; further right the node falls to the floor, by a different call on each side of
  // 500.
  if (foot.x <= 100) return false;
  if (foot.x <= 500)
    placeFloorFor(node, -20, false);
  else
    node->placeFloor();
  return true;
}

void S_pethouse::nodeTouchBegan(LifeNode* node) { setStacking(node, true); }

TOWN_PACKAGE_CLASS("petshop", S_pethouse::kModule, S_pethouse);

// ---------------- Ladder ----------------

void S_ladder::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_ladder";
  _tag = params.get("tag").asInt(1);
  _imgName = "petshop/static/pethouse/2.png";
  _canPlaceRole = true;
  _ignoreDustbin = true;
  _tblIndex = params.get("tblIndex").asInt(kHolderId);
  // Registers the ladder on the main layer under its index, where a later holder with the same
  // index takes over the entry.
  if (BaseMainLayer* layer = LifeTool.layer())
    layer->_roleStaticNode[*_tblIndex] = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(self()));
}

// Rungs count from 1, and numbers out of range are clamped: 0 gives the first point and 9 the
// fourth.
Point S_ladder::standPos(int rung) {
  static const Point points[4] = {{55.1f, 65.5f}, {60.7f, 122.1f}, {66.3f, 180.7f}, {70.2f, 237.4f}};
  return points[std::clamp(rung, 1, 4) - 1];
}

void S_ladder::initData() {
  if (BaseMainLayer* layer = LifeTool.layer())
    layer->_roleStaticNode[*_tblIndex] = snode::handleOf<LifeNode>(this);
  // Occupancy is worked out afresh from where the children stand. A child at (61, 123) is within
  // 10 of rung 2, so it gets index 2; a rung already claimed is passed over, and a child near none
  // gets no index.
  _standInfo = {0, 0, 0, 0};
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_myType.empty()) continue;
    for (int r = 1; r <= 4; ++r)
      if (!_standInfo[r - 1] && standPos(r).distance(l->getPosition()) <= 10) {
        _standInfo[r - 1] = 1;
        l->fields["_ladderIndex"] = r;
        break;
      }
  }
}

bool S_ladder::staticJudgeNode(LifeNode* node) {
  if (!node || !(node->_myType == "RoleNode" || isPet(node))) return false;
  Point foot = interactiveFoot(node, this);
  for (int r = 1; r <= 4; ++r) {
    // Rungs are tried from 1 upwards and the first free one within 30 wins. Neighbours are about
    // 57 to 59 apart, so the reaches overlap slightly and a foot between two rungs takes the lower
    // number.
    if (_standInfo[r - 1] || standPos(r).distance(foot) > 30) continue;
    _standInfo[r - 1] = 1;
    node->fields["_ladderIndex"] = r;
    PlaceParams pp;
    // The node stands exactly on the rung's point, which is what lets initData find the rung
    // again.
    pp.pos = standPos(r);
    node->placeNode(this, pp);
    return true;
  }
  return false;
}

void S_ladder::freeRung(LifeNode* node) {
  if (!node) return;
  auto it = node->fields.find("_ladderIndex");
  if (it == node->fields.end()) return;
  // The pointer form of any_cast yields null for a value of another type instead of throwing, and
  // the range test keeps the array index valid.
  if (auto* r = std::any_cast<int>(&it->second); r && *r >= 1 && *r <= 4) _standInfo[*r - 1] = 0;
}

void S_ladder::playClickSound(int id) {
  if (id == 1) soundEffect.playEffect("sfx26123010");
  else if (id == 3) soundEffect.playEffect("sfx26123011");
}

TOWN_PACKAGE_CLASS("petshop", S_ladder::kModule, S_ladder);

// ---------------- Rabbit hutch ----------------

void S_rabbithouse::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_rabbithouse";
  _tag = params.get("tag").asInt(1);
  _imgName = "petshop/static/rabbithome/" + std::to_string(_tag) + "/1.png";
}

void S_rabbithouse::loadOther() {
  std::string folder = "petshop/static/rabbithome/" + std::to_string(_tag) + "/";
  // The front picture's place depends on the tag, and staticJudgeNode later lines nodes up with
  // its x.
  Point at = _tag == 2 ? Point(67.3f, 78.6f) : Point(121.8f, 84.0f);
  _maskPicture = Handle<Sprite>(snode::addPicture(this, folder + "2.png", at, 9999));
  if (_tag == 2) snode::addPicture(this, folder + "3.png", Point(67.4f, 143.9f), 9999);
}

bool S_rabbithouse::hasPet() const { return hasPetChild(this); }

void S_rabbithouse::initData() {
  float scale = snode::stripScale();
  float ch = getContentSize().height;
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_myType != "DynamicNode") continue;
    // A child at least 0.8 of the hutch's height is shown at 0.9 of its _size, with the hutch's
    // own scale divided out.
    if (l->getCascadeBoundingBoxWorld().size.height / scale >= 0.8f * ch) l->setScale(l->_size * 0.9f / _size);
    petService(l, "hideTail");
    setDetect(l, false);
  }
}

// A hutch with tag 2 leaves the effect to the cat tree and does not squash itself; without a tree
// nothing happens.
void S_rabbithouse::feedback() {
  if (_tag == 2) {
    if (S_cattree* t = catTree()) t->putInEffect();
    return;
  }
  holderFeedback(this, relativeScale(getParent(), _size), 0.2f);
}

bool S_rabbithouse::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // The anchor offset is taken off for the range tests and added back when the position is handed
  // to placeNode.
  Point foot = footOf(node, this) - anchorOffset(node);
  Rect full = node->getCascadeBoundingBoxWorld();
  float w = full.size.width, h = full.size.height;
  Size cs = getContentSize();
  bool pet = isPet(node);
  // Refusals return false before the node has been changed, where the dog house would send it to
  // the floor itself.
  if (foot.x < 20 || foot.x > cs.width || foot.y <= 0) return false;
  if (!((w <= 0.8f * cs.width && h <= 0.8f * cs.height && node->_myType == "DynamicNode") || pet))
    return false;
  float size = node->_size;
  std::optional<float> high;
  // Mostly concerns pets, since another prop passes the fit test only up to this same height.
  if (h >= 0.8f * cs.height) {
    size *= 0.9f;
    high = 3;
  }
  if (pet) {
    if (hasPet()) return false;
    feedback();
    petService(node, "hideTail");
  }
  setDetect(node, false);
  // Every node gets the front picture's x + 7: the clamp's bounds (x + 14, x) cross.
  float frontX = _maskPicture.get() ? _maskPicture->getPositionX() : cs.width / 2;
  Tool.limitNodePos(foot, frontX + 14, frontX, 20, 20);
  soundEffect.playEffect("sfx26102046");
  PlaceParams pp;
  pp.pos = foot + anchorOffset(node);
  pp.size = size;
  pp.high = high;
  node->placeNode(this, pp);
  setStacking(node, false);
  return true;
}

void S_rabbithouse::nodeTouchBegan(LifeNode* node) {
  petService(node, "showTail");
  setStacking(node, true);
  setDetect(node, true);
}

TOWN_PACKAGE_CLASS("petshop", S_rabbithouse::kModule, S_rabbithouse);

}  // namespace town::petshop
