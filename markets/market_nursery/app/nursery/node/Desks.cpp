/*
 * Decides what the desks and the tent accept when something is dropped on them, and where it then
 * stands. Each staticJudgeNode measures the thing's bottom centre in the furniture's own space,
 * tests it and places the thing; false means the drop was refused and nothing was placed. The long
 * desk also keeps seat flags, rebuilt from its children before a drop is judged. The tent adds an
 * open or closed status, flap animations and a blocker node that stands beside it in the parent
 * and has to exist before the status can be applied to it.
 */
#include "app/nursery/node/Desks.h"

#include <algorithm>
#include <string>

#include "app/nursery/layer/MainLayer.h"
#include "app/nursery/node/S_normal.h"
#include "engine/action.h"
#include "host/floor_fall.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::nursery {

namespace {

bool isBaby(const LifeNode* n) { return n && n->_myType == "RoleNode" && n->_categoryName == "baby"; }
// A dynamic node with _canPlaceRole set does not count as a free prop, so neither the desks nor
// the tent take one.
bool isFreeProp(const LifeNode* n) { return n && n->_myType == "DynamicNode" && !n->_canPlaceRole; }

// World box of the thing and its bottom centre in `space`.
struct Drop {
  Rect box;
  Point bottom;
  float w, h;  // design units
};
// The bottom centre is converted into `space`, but width and height are only divided by the
// strip's scale: a box 150 wide in the world at scale 1.5 gives w = 100. `interactive` measures
// the interactive box in place of the box around the node and its children.
Drop dropOf(LifeNode* node, Node* space, bool interactive = false) {
  Drop d;
  d.box = interactive ? node->getInteractiveBox() : node->getCascadeBoundingBoxWorld();
  d.bottom = space->convertToNodeSpace(Point(d.box.getMidX(), d.box.getMinY()));
  float s = snode::stripScale();
  d.w = d.box.size.width / s;
  d.h = d.box.size.height / s;
  return d;
}

// `p` is where the bottom centre shall stand; the anchor offset turns it into a position for the
// node's own anchor. With `silentBaby` a baby plays its click sound here and the placing is told
// to stay silent, so the two do not sound together.
void placeAt(LifeNode* node, Node* holder, Point p, bool silentBaby, std::optional<int> z = std::nullopt,
             std::optional<float> size = std::nullopt) {
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.z = z;
  pp.size = size;
  if (silentBaby && isBaby(node)) {
    node->playClickSound(3);
    pp.noSnd = true;
  }
  node->placeNode(holder, pp);
}

// Even-odd test: each edge crossed by a ray from the point towards larger x flips the result, so
// an odd number of crossings means inside. The first comparison skips level edges, which also
// keeps the division from having a zero divisor. An empty outline holds no point.
bool inPolygon(const Polygon& poly, Point p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point& a = poly[i];
    const Point& b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Closing runs pictures 1 to 5 and opening runs 5 to 1, so the last closing frame is the shut
// flap; closeTent relies on that when it skips the animation.
std::vector<std::string> flapFrames(const char* side, bool closing) {
  std::vector<std::string> out;
  for (int i = 1; i <= 5; ++i)
    out.push_back(std::string("nursery/static/tent/") + side + "/" + std::to_string(closing ? i : 6 - i) + ".png");
  return out;
}

}  // namespace

// ---------------- Long desk ----------------

void S_desk::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk";
  _imgName = "nursery/static/desk1/1.png";
  _canPlaceRole = true;
}

void S_desk::loadOther() {
  Size cs = getContentSize();
  setContentSize(Size(cs.width, cs.height + 50));
}

// Clears the seats and lets each seated character claim its own again, so the flags follow the
// children actually present. The returned seat point is dropped and nobody is moved, but
// judgeRoleSit still runs the sit action and rewrites `_deskIndex`.
void S_desk::updateSet() {
  for (auto& s : _rectTbl) s.taken = 0;
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (l && l->_myType == "RoleNode" && !isBaby(l)) judgeRoleSit(l);
  }
}

// A seat is taken when the centre of the character's box lies in it, not when the box merely
// touches it. The seats overlap slightly, so a centre at x 426.6 fits the first two and gets the
// first one if free, otherwise the second. A centre at x 600 gets the third: index 3 and seat
// point x 556.2 + 65 = 621.2.
std::optional<Point> S_desk::judgeRoleSit(LifeNode* node) {
  Rect world = node->getCascadeBoundingBoxWorld();
  Point corner = convertToNodeSpace(world.origin);
  float s = snode::stripScale();
  Rect box(corner.x, corner.y, world.size.width / s, world.size.height / s);
  Point centre(box.getMidX(), box.getMidY());
  for (size_t i = 0; i < _rectTbl.size(); ++i) {
    Seat& seat = _rectTbl[i];
    if (!seat.rect.intersectsRect(box) || seat.taken || !seat.rect.containsPoint(centre)) continue;
    auto* role = dynamic_cast<GenericRole*>(node);
    // sitAction changes the pose and returns the amount by which this character must sit lower
    // than y 55; a node that is not a GenericRole uses 0.
    float d = role ? role->sitAction() : 0;
    seat.taken = 1;
    // Stored from 1 as an int; roleTouchBegan reads it back with exactly that type to free the
    // seat.
    node->fields["_deskIndex"] = int(i) + 1;
    return Point(seat.rect.origin.x + seat.rect.size.width / 2, seat.rect.origin.y + 55 - d);
  }
  return std::nullopt;
}

bool S_desk::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  // The seat flags must be current before a character is judged, or a seat left in some other way
  // would still look taken.
  updateSet();
  Drop d = dropOf(node, this);
  // Babies may be dropped anywhere above y 33, while props must also be at x 200 or more.
  if ((isBaby(node) && d.bottom.y > 33) || (isFreeProp(node) && d.bottom.y > 33 && d.bottom.x >= 200)) {
    Point p = d.bottom;
    // The right limit shrinks by half the width so the thing does not hang over the edge: a width
    // of 100 gives x from 310 to 660.
    Tool.limitNodePos(p, 310, 710 - d.w / 2, 52, 75);
    placeAt(node, this, p, true);
    return true;
  }
  if (node->_myType == "RoleNode" && !isBaby(node)) {
    if (auto seat = judgeRoleSit(node)) {
      placeAt(node, this, *seat, false, 9999);
      return true;
    }
  }
  return false;
}

// Status 1 marks a character already picked up, so a second call changes nothing. Otherwise its
// seat is freed, the index is removed so that it cannot free a seat someone else takes later, and
// the sitting pose is undone.
void S_desk::roleTouchBegan(LifeNode* node) {
  if (!node || node->_status == 1) return;
  auto it = node->fields.find("_deskIndex");
  if (it != node->fields.end()) {
    // any_cast on a pointer gives null for another type, and the range check keeps the index
    // inside the three seats.
    if (auto* i = std::any_cast<int>(&it->second); i && *i >= 1 && *i <= 3) _rectTbl[size_t(*i - 1)].taken = 0;
    node->fields.erase(it);
  }
  node->_status = 1;
  if (auto* role = dynamic_cast<GenericRole*>(node)) role->recovery();
}

// ---------------- Play-room desk ----------------

void S_desk2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk2";
  _imgName = "nursery/static/desk2/1.png";
  _canPlaceRole = true;
  _polyTbl = {{{9, 82}, {71, 50}, {197, 47}, {270, 92}, {272, 137}, {225, 171}, {130, 185}, {38, 162}, {5, 131}}};
}

// Numbers count from 1, and the first outline holding the point wins.
std::optional<int> S_desk2::getPutPoint(Point pos) const {
  for (size_t i = 0; i < _polyTbl.size(); ++i)
    if (inPolygon(_polyTbl[i], pos)) return int(i) + 1;
  return std::nullopt;
}

bool S_desk2::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Drop d = dropOf(node, this);
  // The width limit of 260 applies to props only. An accepted thing stays exactly where it was
  // dropped, since the outline test has already put its bottom centre on the top.
  bool fits = isBaby(node) || (isFreeProp(node) && d.w <= 260);
  if (!fits || !getPutPoint(d.bottom)) return false;
  placeAt(node, this, d.bottom, true);
  return true;
}

// ---------------- Feeding desk ----------------

void S_desk3::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk3";
  _imgName = "nursery/static/desk3/1.png";
  _canPlaceRole = true;
}

// Collects the areas that the test box overlaps, then takes the first one that holds the bottom
// centre or lies wholly below it. Areas are tried in order, so area 1 wins when both qualify; if
// neither does, the first overlapped area is used.
std::optional<int> S_desk3::judgeRect(LifeNode* node) {
  Drop d = dropOf(node, this, true);
  Rect test(d.bottom.x, getContentSize().height / 2, d.w, d.h);
  std::vector<int> candidates;
  for (size_t i = 0; i < _areas.size(); ++i)
    if (_areas[i].intersectsRect(test)) candidates.push_back(int(i));
  if (candidates.empty()) return std::nullopt;
  for (int i : candidates) {
    const Rect& a = _areas[size_t(i)];
    if (a.containsPoint(d.bottom) || a.getMaxY() < d.bottom.y) return i + 1;
  }
  return candidates.front() + 1;
}

bool S_desk3::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  auto area = judgeRect(node);
  if (!area) return false;
  const Rect& a = _areas[size_t(*area - 1)];
  Drop d = dropOf(node, this, true);
  // The 10 units of slack keep the limits below in order. For area 1 the widest prop is 410, which
  // leaves x from 160 + 205 + 5 = 370 to 580 - 205 = 375.
  bool fits = isBaby(node) || (isFreeProp(node) && d.w <= a.size.width - 10);
  if (!fits) return false;
  Point p = d.bottom;
  Tool.limitNodePos(p, a.origin.x + d.w / 2 + 5, a.getMaxX() - d.w / 2, a.origin.y + 2, a.getMaxY() - d.h / 2);
  placeAt(node, this, p, true);
  return true;
}

// ---------------- Tent ----------------

void S_tent::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_tent";
  _imgName = "nursery/static/tent/bottom.png";
  _canPlaceRole = true;
  // Status 1 is open and 2 is closed; a missing or non-numeric value means open.
  _status = params.get("status").isNumber() ? params.get("status").asInt() : 1;
}

void S_tent::loadOther() {
  const std::string f = "nursery/static/tent/";
  snode::addPicture(this, f + "top.png", {152.3f, 236.6f}, 5000, {0.5f, 0})->setScale(1.2f);
  auto star = snode::addPicture(this, f + "top1.png", {152.5f, 323.0f}, 5000, {0.5f, 0.5f});
  star->setScale(1.2f);
  _star = Handle<Sprite>(star);
  snode::addPicture(this, f + "side.png", {83.9f, 9.6f}, 2999, {0.5f, 0});
  // Left comes first, then right: closeTent and openTent pair these by index with their folder
  // names. The anchors near the top edge keep the flaps hanging from the same point while their
  // frames change.
  _curtainTbl = {Handle<Sprite>(snode::addPicture(this, f + "left/1.png", {160.3f, 252.5f}, 3000, {0.68f, 0.99f})),
                 Handle<Sprite>(snode::addPicture(this, f + "right/1.png", {170.5f, 255.2f}, 3000, {0.16f, 0.98f}))};
}

// While the tent is closed the blocker takes touches and drops; while it is open both pass it by.
// Does nothing until loadMask has made the blocker.
void S_tent::setBlocking(bool closed) {
  if (LifeNode* m = _mask.get()) {
    m->_ignoreTouch = !closed;
    m->_ignoreDetect = !closed;
  }
}

void S_tent::loadMask() {
  Node* parent = getParent();
  if (!parent) return;
  Size cs = getContentSize();
  // The blocker is a sibling one step above the tent, so it lies over the tent's children as well.
  // Its callbacks hold handles and check them, because the tent may be gone when they run.
  S_normal* mask = S_normal::make(parent, getLocalZOrder() + 1, _position, Point(0.5f, 0),
                                  Size(cs.width - 50, cs.height - 35));
  if (!mask) return;
  mask->setScale(getScaleX());
  LifeTool.updateNodeData(mask);
  _mask = snode::handleOf<LifeNode>(mask);
  Handle<S_tent> me = snode::handleOf(this);
  mask->onTap = [me](float x, float y, const Touches& t) {
    if (S_tent* tent = me.get()) tent->onTouchBegan2(x, y, t);
  };
  mask->onDrop = [me](LifeNode* node) {
    S_tent* tent = me.get();
    if (!tent || tent->_status != 2 || !node) return false;
    // A thing dropped on the closed tent goes to the floor, and true reports the drop as handled.
    node->placeFloor();
    return true;
  };
  setBlocking(_status == 2);
}

void S_tent::initData() {
  // The blocker comes first because closeTent switches it on.
  loadMask();
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    // Dividing by the tent's size cancels the scale inherited from it: a character of size 1 in a
    // tent of size 1.2 gets 0.75 and shows at 0.9. A size of zero or less counts as 1.
    if (l && l->_myType == "RoleNode") l->setScale(l->_size * 0.9f / (_size > 0 ? _size : 1));
  }
  if (_status == 2) closeTent({}, true);
}

void S_tent::onExitTransitionStart() {
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

bool S_tent::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Drop d = dropOf(node, this);
  bool opaque = snode::opaqueAt(this, convertToWorldSpace(d.bottom));
  // The child limit counts every child of the tent, not only props. Width under 128 keeps the
  // limits below in order, since 215 - 64 = 151 is still right of 145.
  bool prop = isFreeProp(node) && opaque && int(getChildrenCount()) <= kMaxChildren && _status == 1 && d.w < 128 &&
              d.h < 115;
  bool baby = isBaby(node) && d.bottom.x <= getContentSize().width;
  if (!prop && !baby) return false;
  Point p = d.bottom;
  Tool.limitNodePos(p, 145, 215 - d.w / 2, 30, 40);
  // The tent stands at the strip's left end, by the role bar's button: what would lie partly
  // under it is laid as far beside it as the tent's floor reaches.
  if (Point q = pointBesideFixedButtons(node, this, p); q.x > p.x) p.x = std::max(p.x, std::min(q.x, 215 - d.w / 2));
  soundEffect.playEffect("sfx26102046");
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.noSnd = true;
  if (node->_myType == "RoleNode") {
    if (auto* role = dynamic_cast<GenericRole*>(node)) {
      // Switched off while the character lies in the tent; roleTouchBegan switches it on again
      // when it is picked up.
      role->setIgnoreDetect(true);
      role->play_happy();
    }
    pp.size = 0.9f * node->_size;
  }
  node->placeNode(this, pp);
  return true;
}

void S_tent::onTouchBegan2(float x, float y, const Touches&) {
  if (_isTouch) return;
  Point world(x, y);
  // A touch on a transparent part of the tent is passed to the sheep if it stands there, and
  // leaves the tent unchanged.
  if (!snode::opaqueAt(this, world)) {
    MainLayer* l = nurseryLayer();
    LifeNode* sheep = l ? l->_sheep.get() : nullptr;
    if (sheep && !isNodeGone(sheep) && sheep->getBoundingBoxWorld().containsPoint(world)) sheep->onTouchBegan2(x, y, {});
    return;
  }
  // Blocks further taps until the left flap has finished its run and calls `done`.
  _isTouch = true;
  _status = _status == 1 ? 2 : 1;
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
  Handle<S_tent> me = snode::handleOf(this);
  auto done = [me] {
    if (S_tent* t = me.get()) t->_isTouch = false;
  };
  if (_status == 2)
    closeTent(done);
  else
    openTent(done);
  plan(
      [me] {
        if (S_tent* t = me.get()) actionFn.slowAction(t);
      },
      0.1f);
}

void S_tent::starAction() {
  if (Sprite* s = _star.get()) {
    SwingParams sp;
    sp.frequency = 0.2f;
    sp.amplitude = 2;
    actionFn.swingAction2(s, sp);
  }
}

// With `noSnd` the flaps jump to their last frame, the blocker is on at once and the callback is
// not called. Otherwise five frames at 1/12 s take about 0.42 s, and only then does the blocker
// start.
void S_tent::closeTent(std::function<void()> callback, bool noSnd) {
  const char* sides[2] = {"left", "right"};
  if (noSnd) {
    setBlocking(true);
    for (int i = 0; i < 2; ++i)
      if (Sprite* f = _curtainTbl[size_t(i)].get()) f->display(flapFrames(sides[i], true).back());
    return;
  }
  soundEffect.playEffect("sfx26112017");
  starAction();
  Handle<S_tent> me = snode::handleOf(this);
  for (int i = 0; i < 2; ++i) {
    Sprite* f = _curtainTbl[size_t(i)].get();
    if (!f) continue;
    // Also drops the end step of an unfinished opening, which would otherwise switch the blocker
    // off again.
    f->stopAllActions();
    f->runAction(act::sequence({act::frames(flapFrames(sides[i], true), 1.0 / 12), act::fn([me, i, callback] {
                                  S_tent* t = me.get();
                                  if (!t) return;
                                  t->setBlocking(true);
                                  // Both flaps reach this step, so only the left one reports, and
                                  // the callback runs once.
                                  if (i == 0 && callback) callback();
                                })}));
  }
}

void S_tent::openTent(std::function<void()> callback) {
  soundEffect.playEffect("sfx26112016");
  starAction();
  const char* sides[2] = {"left", "right"};
  Handle<S_tent> me = snode::handleOf(this);
  for (int i = 0; i < 2; ++i) {
    Sprite* f = _curtainTbl[size_t(i)].get();
    if (!f) continue;
    f->stopAllActions();
    f->runAction(act::sequence({act::frames(flapFrames(sides[i], false), 1.0 / 12), act::fn([me, i, callback] {
                                  S_tent* t = me.get();
                                  if (!t) return;
                                  for (auto& c : t->getChildren())
                                    if (auto* r = dynamic_cast<GenericRole*>(c.get())) r->play_happy();
                                  // The blocker stays on until the frames have run, so the
                                  // contents cannot be touched through flaps that are still
                                  // moving.
                                  t->setBlocking(false);
                                  if (i == 0 && callback) callback();
                                })}));
  }
}

void S_tent::roleTouchBegan(LifeNode* node) {
  if (auto* role = dynamic_cast<GenericRole*>(node)) {
    role->setIgnoreDetect(false);
    role->recovery();
  }
}

}  // namespace town::nursery
