/*
 * Holds the shared geometry and motion behind the mall's fixtures. A fixture measures a released
 * node with `dropBox`, tests or clamps the resulting point, then hands it to `putInto`, or lets
 * the node drop through `fallFrom`. The strip helpers compare draw order and overlap to find what
 * hides a spot. Tap and flap animations take their resting scale from the node's `_size` and
 * parent, so a door or button ends at its proper size wherever it hangs.
 */
#include "app/luxurymall/node/MallFit.h"

#include <algorithm>
#include <cmath>

#include "app/luxurymall/layer/MainLayer.h"
#include "engine/action.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/globals.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::luxurymall {

MainLayer* mallLayer() { return dynamic_cast<MainLayer*>(LifeTool.layer()); }

float bgScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}

// Two spaces are mixed here on purpose: the point is converted to the holder's space, while `w`
// and `h` stay as measured in the world. A null argument returns a default box instead of failing.
DropBox dropBox(LifeNode* node, const Node* holder, bool cascade) {
  DropBox out;
  if (!node || !holder) return out;
  Rect box = cascade ? node->getCascadeBoundingBoxWorld() : node->getBoundingBoxWorld();
  out.p = holder->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  out.w = box.size.width;
  out.h = box.size.height;
  return out;
}

Point& clampPoint(Point& p, std::optional<float> minX, std::optional<float> maxX,
                  std::optional<float> minY, std::optional<float> maxY) {
  return Tool.limitNodePos(p, minX, maxX, minY, maxY);
}

// `how` is a copy, so overwriting its `pos` leaves the caller's parameters unchanged; a `pos` set
// by the caller is ignored.
LifeNode* putInto(LifeNode* node, Node* holder, Point p, PlaceParams how) {
  if (!node || !holder) return nullptr;
  how.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  return node->placeNode(holder, how);
}

// A node that is already gone is left alone. A missing or gone holder still lets the node land,
// through its own `placeFloor`.
void fallFrom(LifeNode* holder, LifeNode* node, bool behind) {
  if (!node || isNodeGone(node)) return;
  if (holder && !isNodeGone(holder))
    holder->placeFloorFor(node, 0, behind);
  else
    node->placeFloor();
}

bool fallFrontOrBehind(LifeNode* holder, LifeNode* node, Point p) {
  if (!holder || !node) return false;
  Size s = holder->getContentSize();
  if (p.x < 0 || p.x > s.width) return false;
  // With a holder 300 high the line is at 200: a drop at 201 falls behind, one at exactly 200
  // falls in front.
  fallFrom(holder, node, p.y > s.height / 1.5f);
  return true;
}

// `_slotSize` is read here, so a derived class must set it before calling this constructor. An
// entry's `contentSize` counts if it is a point, with x as width and y as height.
void SlotNode::ctor(const Value& params) {
  StaticNode::ctor(params);
  Value cs = params.get("contentSize");
  if (cs.isPoint()) _slotSize = Size(cs.asPoint().x, cs.asPoint().y);
  _contentSize = _slotSize;
  _ignoreTouch = true;
}

void StillTap::began(LifeNode* node, float x, float y, const Touches& t) {
  start = Point(x, y);
  moved = false;
  active = true;
  if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeBegin(x, y, t, node);
}

// Height is ignored. From a start at x 100, a move to 104 is held back and one to 106 crosses the
// limit. `moved` then stays set, so sliding back to 100 no longer makes a tap.
void StillTap::movedTo(LifeNode* node, float x, float y, const Touches& t) {
  if (!active) return;
  if (!moved && std::fabs(x - start.x) > 5) {
    moved = true;
    if (!passCrossingMove) return;
  }
  if (moved)
    if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeMove(x, y, t, node);
}

// The strip gets its end event before the finger count is read and before the tap is decided.
// `otherFinger` is written ahead of the movement test, so it reports remaining fingers after a
// drag too.
bool StillTap::ended(LifeNode* node, float x, float y, const Touches& t, bool* otherFinger) {
  bool was = active;
  active = false;
  if (BaseMainLayer* l = LifeTool.layer()) l->touchSuperRootNodeEnd(x, y, t, node);
  if (otherFinger) *otherFinger = LifeTool._fingerNum > 0;
  if (!was || moved || std::fabs(x - start.x) > 5) return false;
  return LifeTool._fingerNum == 0;
}

// The node keeps the scale of the last step, so a list should end with {1, 1} to return to rest.
void tapBounce(LifeNode* node, std::initializer_list<std::pair<float, float>> steps, float t,
               std::function<void()> done) {
  if (!node) return;
  std::vector<ActionPtr> list;
  float s = relativeScale(node->getParent(), node->_size);
  for (auto& [sx, sy] : steps) list.push_back(act::scaleTo(t, sx * s, sy * s));
  if (done) list.push_back(act::fn(done));
  node->runAction(act::sequence(list));
}

// This clears scale and skew, so a folded look has to be applied after it.
void applyFlapPose(LifeNode* door, const FlapPose& pose) {
  if (!door) return;
  door->display(pose.picture);
  Tool.changeAnchorP(door, pose.anchor);
  door->setPosition(pose.pos);
  float s = relativeScale(door->getParent(), door->_size);
  door->setScale(s);
  door->setSkewX(0);
  door->setSkewY(0);
}

// For a box 60 high, a drop point at y -20 passes (-20 + 30 = 10), while y -30 gives 0 and fails.
bool overFace(const DropBox& b, Size cs) {
  return b.p.x > 0 && b.p.x < cs.width && b.p.y < cs.height && b.p.y + b.h / 2 > 0;
}

// Projects `p` on every edge and keeps the closest hit, then steps towards the average of the
// corners. For the square (0,0) to (10,10), p (15,5) and inset 2, the hit is (10,5), the average
// (5,5) and the result (8,5). If the average is no farther than `inset`, it is returned itself.
// Fewer than three corners give `p` back.
Point nearestInPolygon(const Polygon& poly, Point p, float inset) {
  if (poly.size() < 3 || pointInPolygon(p, poly) >= 0) return p;
  Point best = poly[0], mid;
  float bestD = -1;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point &a = poly[j], &b = poly[i];
    mid = mid + b;
    Point ab = b - a;
    float len2 = ab.dot(ab);
    // Two equal neighbouring corners make an edge of length zero; t = 0 avoids dividing by it.
    float t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, 0.f, 1.f) : 0;
    Point q = a + ab * t;
    float d = q.distance(p);
    if (bestD < 0 || d < bestD) bestD = d, best = q;
  }
  mid = mid / float(poly.size());
  Point in = mid - best;
  float len = in.length();
  return len > inset ? best + in * (inset / len) : mid;
}

namespace {

// The node that stands on the strip and holds `n` (or `n` itself).
Node* onStrip(Node* n) {
  const Node* strip = LifeTool.strip();
  while (n && n->getParent() && n->getParent() != strip) n = n->getParent();
  return n && n->getParent() == strip ? n : nullptr;
}

}  // namespace

bool coversQuarter(const Rect& cover, const Rect& box) {
  float w = std::min(cover.getMaxX(), box.getMaxX()) - std::max(cover.getMinX(), box.getMinX());
  float h = std::min(cover.getMaxY(), box.getMaxY()) - std::max(cover.getMinY(), box.getMinY());
  // The sign checks matter: two negative spans of boxes apart would multiply to a positive area.
  // An overlap of 50 x 50 on a 100 x 100 box just passes.
  return w > 0 && h > 0 && 4 * w * h >= box.size.width * box.size.height;
}

std::vector<LifeNode*> fixturesInFront(LifeNode* holder, const Rect& box) {
  std::vector<LifeNode*> out;
  Node* mine = onStrip(holder);
  if (!mine || box.size.width <= 0 || box.size.height <= 0) return out;
  for (LifeNode* f : LifeTool.getNodesByRect(box, {"StaticNode"})) {
    if (isNodeGone(f) || f == holder || !f->isVisibleCascade()) continue;
    // Order is compared between the direct children of the strip, since nested nodes are drawn
    // with their outer one. Equal order does not count as in front, nor do fixtures inside the
    // same outer node.
    Node* top = onStrip(f);
    if (top && top != mine && top->getLocalZOrder() > mine->getLocalZOrder()) out.push_back(f);
  }
  return out;
}

// One fixture has to cover the quarter by itself; partial covers are not added up.
bool hiddenInFront(LifeNode* holder, const Rect& box) {
  for (LifeNode* f : fixturesInFront(holder, box))
    if (!f->_ignoreTouch && f->hasTapHandlers() && coversQuarter(f->getTouchBox(), box)) return true;
  return false;
}

Rect shownPictureBox(LifeNode* node) {
  return snode::withShownChildPictures(node, node->getBoundingBoxWorld());
}

bool showsPictureAt(LifeNode* node, const Point& world) {
  if (node->getBoundingBoxWorld().containsPoint(world)) return true;
  for (const Rect& r : snode::shownChildPictures(node))
    if (r.containsPoint(world)) return true;
  return false;
}

namespace {

// The folded look: the scale and skew of a door at `amount` of its fold.
ActionPtr foldTo(double t, float s, float amount, FlapFold fold) {
  if (fold == FlapFold::Up) return act::spawn({act::scaleTo(t, s, amount * s), act::skewTo(t, 5, 0)});
  return act::spawn({act::scaleTo(t, amount * s, s), act::skewTo(t, 0, 5)});
}

void showFolded(LifeNode* d, float s, float amount, FlapFold fold) {
  if (fold == FlapFold::Up) {
    // The new picture shows at full scale; only the sideways lean is left to undo.
    (void)amount;
    d->setScale(s);
    d->setSkewX(5);
    d->setSkewY(0);
  } else {
    d->setScale(amount * s, s);
    d->setSkewX(0);
    d->setSkewY(5);
  }
}

}  // namespace

// The picture changes 0.25 s in, when the door is thinnest, which hides the swap. `done` is the
// last step of the sequence, so it does not run if the door is null or its actions are stopped
// midway.
void flapOpen(LifeNode* door, const FlapPose& open, const std::string& sound, std::function<void()> done,
              FlapFold fold) {
  if (!door) return;
  if (!sound.empty()) soundEffect.playEffect(sound);
  float s = relativeScale(door->getParent(), door->_size);
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(door->self()));
  door->runAction(act::sequence({
      act::scaleTo(0.1, 0.95f * s, 0.95f * s),
      act::scaleTo(0.05, s, s),
      foldTo(0.1, s, 0.2f, fold),
      act::fn([h, open, s, fold] {
        if (LifeNode* d = h.get()) {
          applyFlapPose(d, open);
          showFolded(d, s, 0.2f, fold);
        }
      }),
      act::spawn({act::scaleTo(0.07, s, s), act::skewTo(0.07, 0, 0)}),
      act::fn([done] {
        if (done) done();
      }),
  }));
}

// Leans the opposite way first, folds to a tenth, swaps the picture at 0.2 s and finishes with a
// small squeeze. `done` follows the same rule as in `flapOpen`.
void flapClose(LifeNode* door, const FlapPose& closed, const std::string& sound, std::function<void()> done,
               FlapFold fold) {
  if (!door) return;
  if (!sound.empty()) soundEffect.playEffect(sound);
  float s = relativeScale(door->getParent(), door->_size);
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(door->self()));
  door->runAction(act::sequence({
      act::ease(fold == FlapFold::Up ? act::skewTo(0.1, -5, 0) : act::skewTo(0.1, 0, -5), "sineOut"),
      foldTo(0.1, s, 0.1f, fold),
      act::fn([h, closed, s, fold] {
        if (LifeNode* d = h.get()) {
          applyFlapPose(d, closed);
          showFolded(d, s, 0.1f, fold);
        }
      }),
      act::spawn({act::scaleTo(0.1, s, s), act::skewTo(0.1, 0, 0)}),
      act::scaleTo(0.1, 0.95f * s, 0.95f * s),
      act::scaleTo(0.05, s, s),
      act::fn([done] {
        if (done) done();
      }),
  }));
}

}  // namespace town::luxurymall
