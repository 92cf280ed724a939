/*
 * Lets the bedroom furniture take props dropped on it: cabinets, drawers, glass doors, a shelf and
 * a toy box. In each class staticJudgeNode measures the dropped node in the furniture's own space,
 * checks that it fits, clamps its bottom centre and places it, returning false when it takes
 * nothing. The cabinets and drawers also mark what they take as not stackable, and nodeTouchBegan
 * lifts that mark when the prop is touched again; initData applies matching scale rules to what
 * they hold from the start. The glass doors and the toy cabinet depend on each other through
 * MainLayer: the doors list themselves there, the cabinet stores its handle there, and each
 * finished slide makes the cabinet work out anew which compartments are covered.
 */
#include "app/nursery/node/Storage.h"

#include <algorithm>
#include <cmath>

#include "app/nursery/layer/MainLayer.h"
#include "app/nursery/node/S_normal.h"
#include "engine/action.h"
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::nursery {

namespace {

// Null gives false, so callers that test this first may use the node afterwards without a check of
// their own.
bool isFreeProp(const LifeNode* n) { return n && n->_myType == "DynamicNode" && !n->_canPlaceRole; }


// The interactive box with the cascade box's size where that is larger (or always, `replace`).
Rect judgedBox(LifeNode* node, bool replace) {
  // The origin stays that of the interactive box in both modes; only the size comes from the
  // cascade box, so the bottom centre worked out from the result follows the chosen width.
  Rect r = node->getInteractiveBox();
  Rect c = node->getCascadeBoundingBoxWorld();
  if (replace) {
    r.size = c.size;
  } else {
    r.size.width = std::max(r.size.width, c.size.width);
    r.size.height = std::max(r.size.height, c.size.height);
  }
  return r;
}

// q is where the node's bottom centre should land, in the holder's space; the anchor offset turns
// it into the position for the node's own anchor. Options left empty are passed on empty.
void placeIn(LifeNode* node, Node* holder, Point q, std::optional<float> size = std::nullopt,
             std::optional<float> high = std::nullopt, std::optional<int> z = std::nullopt, bool noSnd = false) {
  PlaceParams pp;
  pp.pos = q + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.size = size;
  pp.high = high;
  pp.z = z;
  pp.noSnd = noSnd;
  node->placeNode(holder, pp);
}

// The box is in world coordinates, the result in the local space of `space`.
Point bottomCentreIn(const Rect& box, Node* space) { return space->convertToNodeSpace(Point(box.getMidX(), box.getMinY())); }

}  // namespace

// A slot that contains the reference point wins at once; failing that, the first slot the box
// overlaps is taken, so the order of the list matters. With S_cabinet1's slots, a 60 by 50 box
// whose reference point is (100, 105) lies in the gap above slot 1 (top 98.9) but reaches into
// slot 0 (from 113.2), so slot 0 is returned.
std::optional<size_t> chooseSlot(LifeNode* node, Node* space, const std::vector<Rect>& slots, bool bottomLeft) {
  Rect box = node->getInteractiveBox();
  Point p = space->convertToNodeSpace(Point(bottomLeft ? box.getMinX() : box.getMidX(), box.getMinY()));
  Rect test(p.x, p.y, box.size.width, box.size.height);
  std::optional<size_t> first;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i].intersectsRect(test)) continue;
    if (slots[i].containsPoint(p)) return i;
    if (!first) first = i;
  }
  return first;
}

// ---------------- Slot cabinets ----------------

void S_slotCabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _ignoreTouch = true;
}

// The slot is chosen by the interactive box, but the fit is tested on the larger of the
// interactive and cascade sizes. Nothing on the node is changed before the fit is confirmed, so a
// refusal leaves it as it was.
bool S_slotCabinet::staticJudgeNode(LifeNode* node) {
  if (!isFreeProp(node)) return false;
  auto si = chooseSlot(node, this, slots(), bottomLeft());
  if (!si) return false;
  const Rect& s = slots()[*si];
  Rect box = judgedBox(node, false);
  float w = box.size.width, h = box.size.height;
  // A slot of 229 by 80 takes props up to 219 wide and about 92 high. Those from 80 high upwards
  // are scaled by 1/1.15, which brings 92 back to 80.
  if (w > s.size.width - 10 || h > s.size.height * 1.15f) return false;
  std::optional<float> size;
  if (h >= s.size.height) size = 1 / 1.15f;
  Point q = bottomCentreIn(Rect(box.origin, box.size), this);
  // The clamp works with the size measured before any shrinking.
  placeIn(node, this, clampIn(s, q, w, h, node), size, hop(), zIn(*si));
  setNotStack(node, true);
  return true;
}

// Pairs with the setNotStack(node, true) made on placing; without it a prop taken out again would
// keep the mark.
void S_slotCabinet::nodeTouchBegan(LifeNode* node) { setNotStack(node, false); }

// Only the scale of the starting contents is set here; their positions stay as they are. Each
// child is matched to the first slot holding its reference point, and one outside all slots keeps
// its scale.
void S_slotCabinet::initData() {
  for (auto& c : getChildren()) {
    auto* n = asLife(c.get());
    if (!n || n->_myType.empty() || isNodeGone(n)) continue;
    Rect box = n->getInteractiveBox();
    Point ref = bottomLeft() ? Point(box.getMidX(), box.getMinY()) : box.center();
    Point p = convertToNodeSpace(ref);
    for (const Rect& s : slots())
      if (s.containsPoint(p)) {
        if (shrinks(n, box, s)) n->setScale(1 / 1.15f);
        break;
      }
  }
}

void S_cabinet1::ctor(const Value& params) {
  S_slotCabinet::ctor(params);
  _categoryName = "s_cabinet1";
  _imgName = "nursery/static/cabinet1/1.png";
}

const std::vector<Rect>& S_cabinet1::slots() const {
  static const std::vector<Rect> s = {Rect(20.1f, 113.2f, 229, 80), Rect(17.1f, 14.9f, 230, 84), Rect(285.2f, 16.2f, 143, 70),
                                      Rect(284.5f, 97.9f, 143, 70), Rect(265.6f, 184.3f, 180, 85)};
  return s;
}

// The 10 units that staticJudgeNode keeps free in the width leave this x range open: a 219 wide
// prop in slot 0 may still stand between 134.6 and 139.6.
Point S_cabinet1::clampIn(const Rect& s, Point q, float w, float h, LifeNode* node) const {
  Tool.limitNodePos(q, s.origin.x + w / 2 + 5, s.getMaxX() - w / 2, s.origin.y + 5, s.getMaxY() - 5 - h);
  // This drop comes after the clamp so that the clamp can't undo it: at the bottom of slot 1 the
  // toy goes from 19.9 down to 14.9.
  if (node->_categoryName == "d_toy" && node->_tag == 40) q.y -= 5;
  // A second clamp for this hat lowers its upper limit by 10; the empty x limits leave x as
  // already clamped.
  if (node->_categoryName == "d_hat" && node->_tag == 22)
    Tool.limitNodePos(q, std::nullopt, std::nullopt, s.origin.y + 5, s.getMaxY() - 15 - h);
  return q;
}

// The clothes hang over the first slot from hangers at depth 3000; what is put in that slot
// stands in front of them, where a finger finds it again.
std::optional<int> S_cabinet1::zIn(size_t s) const {
  if (s == 0) return 3001;
  return std::nullopt;
}

// Starting contents shrink earlier than dropped props: with _size 1 in the 80 high slot the limit
// is about 69.6, against 80 in staticJudgeNode.
bool S_cabinet1::shrinks(LifeNode* child, const Rect& box, const Rect& slot) const {
  return box.size.height * child->_size * 1.15f >= slot.size.height;
}

void S_cabinet3::ctor(const Value& params) {
  S_slotCabinet::ctor(params);
  _categoryName = "s_cabinet3";
  _imgName = "nursery/static/cabinet3/1.png";
}

void S_cabinet3::loadOther() {
  snode::addPicture(this, "nursery/static/cabinet3/mask1.png", Point(238.2f, 142.4f), 9999);
  snode::addPicture(this, "nursery/static/cabinet3/mask2.png", Point(238.2f, 112.4f), 300);
}

const std::vector<Rect>& S_cabinet3::slots() const {
  static const std::vector<Rect> s = {Rect(50.2f, 122, 380, 80), Rect(51.7f, 20, 382, 73)};
  return s;
}

// The height plays no part: the prop's bottom is held in a narrow band, 124 to 132 in the upper
// slot and 22 to 30 in the lower one.
Point S_cabinet3::clampIn(const Rect& s, Point q, float w, float, LifeNode*) const {
  Tool.limitNodePos(q, s.origin.x + w / 2 + 5, s.getMaxX() - w / 2, s.origin.y + 2, s.origin.y + 10);
  return q;
}

// The same height limit as for a dropped prop, without the child's own _size.
bool S_cabinet3::shrinks(LifeNode*, const Rect& box, const Rect& slot) const {
  return box.size.height >= slot.size.height;
}

// ---------------- Toy cabinet ----------------

const Rect S_cabinet2::kStrip(197.1f, 27, 163, 27);

const std::vector<Rect>& S_cabinet2::shelves() {
  static const std::vector<Rect> s = {Rect(8.9f, 289.9f, 160, 74), Rect(178.1f, 151.5f, 210, 90)};
  return s;
}

// These areas decide which side a prop belongs to and whether a door covers it. Where the prop
// then stands is set by kStrip, one strip that runs under both.
const std::array<Rect, 2>& S_cabinet2::compartments() {
  static const std::array<Rect, 2> c = {Rect(188.5f, 21.3f, 90, 116), Rect(279.8f, 22.1f, 90, 116)};
  return c;
}

void S_cabinet2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_cabinet2";
  _imgName = "nursery/static/cabinet2/1.png";
  _ignoreTouch = true;
}

void S_cabinet2::loadOther() {
  snode::addPicture(this, "nursery/static/cabinet2/top.png", Point(277.7f, 76.5f), 0);
  snode::addPicture(this, "nursery/static/cabinet2/mask1.png", Point(90.2f, 304.7f), 21);
  snode::addPicture(this, "nursery/static/cabinet2/mask2.png", Point(90.3f, 189), 19);
  snode::addPicture(this, "nursery/static/cabinet2/mask3.png", Point(90.7f, 98), 14);
  // A clone gets the pictures but no touch mask.
  if (_isClone) return;
  // Taps on the upper shelf's back are swallowed there.
  if (S_normal* m = S_normal::make(this, 40, Point(90, 270), std::nullopt, Size(170, 70))) {
    m->_ignoreDetect = true;
    m->onTap = [](float, float, const Touches&) {};
    m->updateNodeData();
    _mask = snode::handleOf(m);
  }
}

// The glass doors reach the cabinet through this handle, so until it is set they refuse drops and
// skip the status update. A clone must not replace the real cabinet here.
void S_cabinet2::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  if (MainLayer* l = nurseryLayer(); l && !_isClone) l->_cabinet2 = snode::handleOf<LifeNode>(this);
}

void S_cabinet2::initData() {
  for (auto& c : getChildren()) {
    auto* n = asLife(c.get());
    if (!n || n->_myType != "DynamicNode" || isNodeGone(n)) continue;
    // Nothing stacks on what the cabinet holds from the start, as on what it takes.
    setNotStack(n, true);
    Rect box = n->getCascadeBoundingBoxWorld();
    Size cs = n->getContentSize();
    box.size.width = std::max(box.size.width, cs.width);
    box.size.height = std::max(box.size.height, cs.height);
    Point centre = convertToNodeSpace(box.center());
    for (const Rect& r : compartments()) {
      if (!r.containsPoint(centre)) continue;
      // Compared with the whole compartment, not with kStrip as for a dropped prop: with _size 1,
      // a child shrinks from 75 wide or about 96.7 high.
      bool big = box.size.width * 1.2f * n->_size >= r.size.width || box.size.height * 1.2f * n->_size >= r.size.height;
      if (big || n->_categoryName == "d_clothes" || n->_categoryName == "d_blocks") n->setScale(n->_size / 1.2f);
      break;
    }
  }
  updateStutus();
}

// A status of 1 means uncovered, 0 means that the centre of a door leaf lies in that compartment.
// Both are reset first, so a leaf that has moved away frees its side; with no main layer both stay
// 1. Two leaves on the same side give {0, 1} or {1, 0}, which is the open state.
void S_cabinet2::updateStutus() {
  _status = {1, 1};
  MainLayer* l = nurseryLayer();
  if (!l) return;
  for (auto& h : l->_glassDoorTbl) {
    LifeNode* d = h.get();
    if (!d || isNodeGone(d)) continue;
    Point c = convertToNodeSpace(d->getInteractiveBox().center());
    for (size_t i = 0; i < 2; ++i)
      if (compartments()[i].containsPoint(c)) _status[i] = 0;
  }
}

// The shelves are tried first and take free props only. A prop that meets a shelf but is too big
// for it isn't refused there; it goes on to the compartment test, which uses the middle of the box
// instead of its bottom.
bool S_cabinet2::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType == "RoleNode") return false;
  Rect box = judgedBox(node, true);
  float w = box.size.width, h = box.size.height;
  Point q = bottomCentreIn(box, this);
  Point m(q.x, q.y + h / 2);
  if (isFreeProp(node)) {
    if (auto si = chooseSlot(node, this, shelves(), false)) {
      const Rect& s = shelves()[*si];
      // The first shelf, 160 by 74, takes props up to 150 wide and about 96 high.
      if (w <= s.size.width - 10 && h <= s.size.height * 1.3f) {
        Tool.limitNodePos(q, s.origin.x + w / 2 + 5, s.getMaxX() - w / 2, s.origin.y + 5, s.origin.y + 20);
        placeIn(node, this, q);
        setNotStack(node, true);
        return true;
      }
    }
  }
  if (node->_canPlaceRole) return false;
  for (size_t i = 0; i < 2; ++i) {
    const Rect& r = compartments()[i];
    if (!r.containsPoint(m)) continue;
    // Behind glass nothing can be put in, so the prop falls to the floor. Returning true still
    // reports the drop as dealt with.
    if (_status[i] == 0) {
      node->placeFloor();
      return true;
    }
    // For a 90 by 116 compartment this allows about 103.5 by 133.4.
    if (w > r.size.width * 1.15f || h > r.size.height * 1.15f) continue;
    std::optional<float> size;
    // The height of kStrip, 27, is what counts here: a prop from 22.5 high upwards is shrunk. The
    // divisor applies to the node's own _size, so a prop that is already scaled keeps its
    // proportion.
    if (w * 1.2f >= kStrip.size.width || h * 1.2f >= kStrip.size.height || node->_categoryName == "d_clothes" ||
        node->_categoryName == "d_blocks")
      size = node->_size / 1.2f;
    Tool.limitNodePos(q, kStrip.origin.x + w / 2, kStrip.getMaxX() - w / 2, 29.f, 34.f);
    if (node->_categoryName == "d_clothes") q.y -= 15;
    placeIn(node, this, q, size);
    setNotStack(node, true);
    return true;
  }
  return false;
}

void S_cabinet2::nodeTouchBegan(LifeNode* node) { setNotStack(node, false); }

// ---------------- Drawer ----------------

void S_drawer::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_drawer";
  _imgPath = params.get("imgPath").asString("nursery/static/cabinet2/");
  _imgName = _imgPath + "drawer2.png";
  _ignoreTouch = false;
}

void S_drawer::onRender() {
  StaticNode::onRender();
  Point at = _tag == 2 ? Point(45.4f, 15.6f) : Point(69.7f, 42);
  auto top = snode::addPicture(this, _imgPath + "drawer2.png", at, 600);
  _top = top;
  Node* parent = getParent();
  if (!parent || _isClone) return;
  Size cs = getContentSize();
  // The mask is a sibling of the drawer, far in front of it and 13 higher. Its callbacks hold a
  // handle instead of a bare pointer, because the drawer may be gone when they run.
  S_normal* m = S_normal::make(parent, _z + 10000, getPosition(), std::nullopt, Size(cs.width, cs.height + 13));
  if (!m) return;
  Handle<S_drawer> self = snode::handleOf(this);
  m->onTap = [self](float x, float y, const Touches& t) {
    if (S_drawer* d = self.get()) d->onTouchBegan2(x, y, t);
  };
  // A shut drawer drops the prop to the floor and reports it as taken. An open drawer, or one with
  // _tag 1, declines, and the drop is left to others.
  m->onDrop = [self](LifeNode* node) {
    S_drawer* d = self.get();
    if (!d || d->isOpen() || d->_tag == 1) return false;
    if (node) node->placeFloor();
    return true;
  };
  // An open drawer drawn in front of this one (the one above, dropped down) lies over the
  // mask: there the open drawer and what it holds take the touch.
  m->touchAt = [self](const Point& world) {
    S_drawer* d = self.get();
    return !d || !d->openDrawerInFrontAt(world);
  };
  // Closed: the mask catches the drawer's taps and drops.
  m->_ignoreDetect = false;
  m->_ignoreTouch = false;
  m->updateNodeData();
  _mask = snode::handleOf(m);
}

// Only a visible, open sibling drawer with a strictly higher depth counts; one at the same depth
// doesn't.
bool S_drawer::openDrawerInFrontAt(const Point& world) const {
  Node* parent = getParent();
  if (!parent) return false;
  for (auto& c : parent->getChildren()) {
    auto* other = dynamic_cast<S_drawer*>(c.get());
    if (!other || other == this || isNodeGone(other) || !other->isOpen() || !other->isVisible()) continue;
    if (other->getLocalZOrder() <= getLocalZOrder()) continue;
    if (other->getBoundingBoxWorld().containsPoint(world)) return true;
  }
  return false;
}

// The divisors, 1.3 for _tag 2 and 1.2 otherwise, are the ones staticJudgeNode uses, though the
// size limits differ.
void S_drawer::initData() {
  Size cs = getContentSize();
  float k = _tag == 2 ? 1.3f : 1.2f;
  for (auto& c : getChildren()) {
    auto* n = asLife(c.get());
    if (!n || n->_myType != "DynamicNode" || isNodeGone(n)) continue;
    // Nothing stacks on what the drawer holds from the start (shut, it lies behind the front).
    setNotStack(n, true);
    Rect box = n->getCascadeBoundingBoxWorld();
    if (box.size.width >= cs.width - 5 || box.size.height >= cs.height - 20 || n->_categoryName == "d_hat" ||
        n->_categoryName == "d_clothes")
      n->setScale(n->_size / k);
  }
}

// Both the drawer and its mask lead here, and only a tap on the front picture counts. _isTouch
// blocks further taps until the slide has ended; a second tap in between would flip the state and
// start another move from a halfway position.
void S_drawer::onTouchBegan2(float x, float y, const Touches&) {
  Sprite* top = _top.get();
  if (_isTouch || !top || !top->getBoundingBoxWorld().containsPoint(Point(x, y))) return;
  _isTouch = true;
  _orientation = -_orientation;
  float d = travel();
  if (isOpen()) {
    soundEffect.playEffect("sfx26113010");
    display(_imgPath + "drawer1.png");
    // Half of the way is jumped at once, together with the change of picture, and the eased move
    // below covers the other half. With a travel of 20, a drawer at 100 jumps to 80 and slides to
    // 60; shutting jumps back to 80 and slides to 100.
    setPositionY(getPositionY() - d);
    // The contents come to the front before the slide, so they show while the drawer opens. Taking
    // the absolute value works whether or not they were negative.
    for (auto& c : getChildren())
      if (auto* n = asLife(c.get()); n && !n->_myType.empty()) n->setLocalZOrder(std::abs(n->getLocalZOrder()));
  } else {
    soundEffect.playEffect("sfx26113011");
    setPositionY(getPositionY() + d);
    display(_imgPath + "drawer2.png");
  }
  Handle<S_drawer> self = snode::handleOf(this);
  runAction(act::sequence({act::ease(act::moveBy(0.4, Point(0, isOpen() ? -d : d)), "backOut"), act::fn([self] {
                             S_drawer* dr = self.get();
                             if (!dr) return;
                             dr->_isTouch = false;
                             dr->updateNodeData();
                             S_normal* m = dr->_mask.get();
                             if (dr->isOpen()) {
                               // Open, the mask stands aside so that the drawer itself gets
                               // touches and drops.
                               if (m) m->_ignoreTouch = m->_ignoreDetect = true;
                               return;
                             }
                             if (m) m->_ignoreTouch = m->_ignoreDetect = false;
                             // Negative depths put the contents behind the drawer, and only once
                             // it is shut, so they don't vanish during the slide.
                             for (auto& c : dr->getChildren())
                               if (auto* n = asLife(c.get()); n && !n->_myType.empty())
                                 n->setLocalZOrder(-n->getLocalZOrder());
                           })}));
}

bool S_drawer::staticJudgeNode(LifeNode* node) {
  if (!isFreeProp(node) || !isOpen()) return false;
  Rect box = judgedBox(node, true);
  float w = box.size.width, h = box.size.height;
  Size cs = getContentSize();
  if (!(w < cs.width * 1.2f && h < cs.height - 15)) return false;
  Point q = bottomCentreIn(box, this);
  // This decides on shrinking only; what is too large for the drawer has already been refused
  // above.
  bool big = w >= cs.width - 5 || h >= cs.height - 60 || node->_categoryName == "d_clothes";
  std::optional<float> size;
  if (_tag == 2) {
    Tool.limitNodePos(q, 5 + w / 2, 80 - w / 2);
    q.y = 20;
    if (big) {
      size = node->_size / 1.3f;
      q.y = 10;
      if (node->_categoryName == "d_drumstick") q.y = 82;
    }
  } else {
    Tool.limitNodePos(q, 18 + w / 2, 120 - w / 2);
    // Lines up the tops at 130, while no prop stands lower than 10: a height of 50 gives y 80, a
    // height of 125 gives 10 instead of 5.
    q.y = std::max(10.f, 130 - h);
    if (big) size = node->_size / 1.2f;
  }
  placeIn(node, this, q, size);
  setNotStack(node, true);
  return true;
}

void S_drawer::nodeTouchBegan(LifeNode* node) { setNotStack(node, false); }

// ---------------- Glass door ----------------

void S_glassdoor::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_glassdoor";
  if (_imgName.empty()) _imgName = "nursery/static/cabinet2/door.png";
  _glassType = params.get("glassType").asInt(1);
}

void S_glassdoor::onRender() {
  StaticNode::onRender();
  setOpacity(200);
  if (MainLayer* l = nurseryLayer(); l && !_isClone) {
    auto& list = l->_glassDoorTbl;
    // Keeps a leaf from being listed twice if it is rendered again.
    if (std::none_of(list.begin(), list.end(), [this](const Handle<LifeNode>& h) { return h.get() == this; }))
      list.push_back(snode::handleOf<LifeNode>(this));
  }
}

// The leaf starts shut, so the first tap opens it.
void S_glassdoor::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  _canOpen = true;
  _canClose = false;
}

// The two leaves trade places: for type 1, leaf 1 goes from 321.6 to 233.3 on opening, and leaf 2
// the other way. Each x falls within one compartment of S_cabinet2, so opening one leaf puts both
// on the same side and frees the other. Types outside 1 to 3 are clamped, and any _tag but 2
// counts as leaf 1.
float S_glassdoor::targetX(bool open) const {
  static const float kX[3][2][2] = {{{233.3f, 321.6f}, {321.6f, 233.3f}},
                                    {{113.4f, 241.4f}, {241.4f, 113.4f}},
                                    {{119, 237}, {237, 119}}};
  int type = std::clamp(_glassType, 1, 3) - 1;
  int tag = _tag == 2 ? 1 : 0;
  return kX[type][open ? 0 : 1][tag];
}

// _canOpen and _canClose are both false while the leaf slides, so taps then do nothing. The
// callback at the end sets the one that fits the new state.
void S_glassdoor::onTouchBegan2(float, float, const Touches&) {
  bool open;
  if (_canOpen) {
    open = true;
    soundEffect.playEffect("sfx26103024");
    _isOpen = true;
    _canOpen = false;
  } else if (_canClose) {
    open = false;
    soundEffect.playEffect("sfx26103025");
    _isOpen = false;
    _canClose = false;
  } else {
    return;
  }
  // The open leaf slides in front of the other one, so that it can be slid back; shut, it
  // keeps its table depth.
  setLocalZOrder(open ? _z + 1 : _z);
  float from = getPositionX(), to = targetX(open);
  // The leaf reaches its target, rebounds 20 towards where it came from and returns: from 321.6 it
  // goes to 233.3, then 253.3, then 233.3.
  float back = to > from ? -20.f : 20.f;
  Handle<S_glassdoor> self = snode::handleOf(this);
  auto touchUpdate = [self] {
    if (S_glassdoor* g = self.get()) g->updateNodeData();
  };
  std::vector<ActionPtr> slide = {act::moveTo(0.3, Point(to, getPositionY())), act::moveBy(0.2, Point(back, 0)),
                                  act::moveBy(0.3, Point(-back, 0))};
  runAction(act::sequence({act::sequence(slide), act::fn([self, open] {
                             S_glassdoor* g = self.get();
                             if (!g) return;
                             g->updateNodeData();
                             if (open)
                               g->_canClose = true;
                             else
                               g->_canOpen = true;
                             MainLayer* l = nurseryLayer();
                             // The cabinet is told only after the leaf has come to rest, since it
                             // goes by the position of the leaf's centre; during the slide it
                             // still judges drops by the earlier status.
                             if (auto* c = l ? dynamic_cast<S_cabinet2*>(l->_cabinet2.get()) : nullptr) c->updateStutus();
                           })}));
  // Runs beside the slide to refresh the node data while the leaf is still moving; the slide's own
  // callback does the last refresh.
  if (open) {
    runAction(act::sequence({act::delay(0.2), act::fn(touchUpdate), act::delay(0.2), act::fn(touchUpdate)}));
  } else {
    runAction(act::sequence({act::delay(0.3), act::fn(touchUpdate)}));
  }
}

// A leaf takes nothing itself: a drop on it is judged by the cabinet, which may place the prop on
// a shelf, in an uncovered compartment or on the floor.
bool S_glassdoor::staticJudgeNode(LifeNode* node) {
  MainLayer* l = nurseryLayer();
  auto* c = l ? dynamic_cast<S_cabinet2*>(l->_cabinet2.get()) : nullptr;
  return c && !isNodeGone(c) ? c->staticJudgeNode(node) : false;
}

// Passed up to the parent if that is a life node, so the prop's way to the floor is worked out
// from there and not from the leaf.
void S_glassdoor::placeFloorFor(LifeNode* node, float disy, bool behind) {
  if (auto* parent = asLife(getParent()))
    parent->placeFloorFor(node, disy, behind);
  else
    StaticNode::placeFloorFor(node, disy, behind);
}

// ---------------- Shelf ----------------

void S_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_shelf";
  if (_imgName.empty()) _imgName = "nursery/static/shelf.png";
  _ignoreTouch = true;
}

void S_shelf::loadOther() {
  if (_tag != 2) return;
  Size cs = getContentSize();
  // The extra 40 also raises the upper limit for y in staticJudgeNode by 20.
  setContentSize(Size(cs.width, cs.height + 40));
}

bool S_shelf::staticJudgeNode(LifeNode* node) {
  if (!isFreeProp(node)) return false;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width, h = box.size.height;
  Point q = bottomCentreIn(box, this);
  // Only the lower side is tested for position; a prop held higher is brought down by the clamp.
  if (w > 160 || h > 90 || q.y <= -10) return false;
  Size cs = getContentSize();
  Tool.limitNodePos(q, w / 2 + 5, cs.width - w / 2 - 5, 15.f, (cs.height - 15) / 2 - 6);
  // Unlike the cabinets, the shelf leaves the stacking mark alone.
  placeIn(node, this, q);
  return true;
}

// ---------------- Toy box ----------------

void S_box::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_box";
  _imgName = "nursery/static/box/1.png";
  _ignoreTouch = true;
}

void S_box::loadOther() { snode::addPicture(this, "nursery/static/box/2.png", Point(0, 0), 500, Point(0, 0)); }

// Gives the starting contents the same state as props dropped in later.
void S_box::initData() {
  for (auto& c : getChildren())
    if (auto* n = asLife(c.get()); n && !n->_myType.empty()) n->_ignoreDetect = true;
}

// Takes any DynamicNode, including those with _canPlaceRole that the cabinets refuse, as long as
// it is at most 160 wide and the box holds fewer than kMaxItems.
bool S_box::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode") return false;
  Rect box = node->getInteractiveBox();
  float w = box.size.width, h = box.size.height;
  if (w > 160 || LifeTool.getNodeChildNum(this) >= kMaxItems) return false;
  Point q = bottomCentreIn(box, this);
  // Puts the middle of the prop at 80 plus a random 0 to 15, so the toys lie unevenly: a height of
  // 40 gives a bottom between 60 and 75. The later lower limit of 5 matters only for very tall
  // props.
  q.y = 80 - h / 2 + float(N.random(0, 15));
  Size cs = getContentSize();
  Tool.limitNodePos(q, 17 + w / 2, cs.width - 17 - w / 2);
  q.y = std::max(q.y, 5.f);
  soundEffect.playEffect("sfx26106013");
  // Depth 5 keeps the prop behind the front picture at 500. The placing sound is turned off
  // because the box has just played its own.
  placeIn(node, this, q, std::nullopt, std::nullopt, 5, true);
  node->_ignoreDetect = true;
  return true;
}

// Undoes the flag set on dropping in, so that the prop can be detected again once it is taken out.
void S_box::nodeTouchBegan(LifeNode* node) {
  if (node) node->_ignoreDetect = false;
}

}  // namespace town::nursery
