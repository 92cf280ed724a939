/*
 * Supports fixtures with geometry, pictures, touch tests, night shading and area sounds, mostly as
 * free functions that keep nothing themselves. Lasting state sits on the strip: loadNightMask
 * stores a cover in `_mask`, and stepNightMask then shifts it while keeping its sum in
 * `_maskLevel`. The picture functions gather world boxes by walking a node's children, and the
 * touch tests ask LifeTool for nodes at a point and filter them. Points pass between world, node
 * and strip space, so callers must match the space each function takes.
 */
#include "host/s_nodes/s_node_util.h"

#include <algorithm>
#include <cmath>

#include "host/life_tool.h"
#include "host/s_nodes/s_base_carpet.h"
#include "host/services/globals.h"
#include "host/tools/tool.h"

namespace town::snode {

// A scale of zero or less reads as 1, so callers can divide by the result without a check.
float stripScale() {
  float s = float(globals.MARKET_BG_SCALE2());
  return s > 0 ? s : 1;
}

// Uses the node's own scale and ignores rotation. A node 100 high at scale 0.8 with anchor y 0.5,
// asked for anchor y 0, gives (0.5 - 0) * 100 * 0.8 = 40, so it is set 40 higher for its bottom to
// meet the point.
Point anchorOffset(const Node* node, Point anchor) {
  if (!node) return Point();
  const Size& cs = node->getContentSize();
  const Point& a = node->getAnchorPoint();
  return Point((a.x - anchor.x) * cs.width * node->getScaleX(),
               (a.y - anchor.y) * cs.height * node->getScaleY());
}

// Without a `space` the point stays in world coordinates; a null node gives the origin.
Point dropPoint(const Node* node, const Node* space, bool cascade) {
  if (!node) return Point();
  Rect box = cascade ? node->getCascadeBoundingBoxWorld() : node->getBoundingBoxWorld();
  Point world(box.getMidX(), box.getMinY());
  return space ? space->convertToNodeSpace(world) : world;
}

SpritePtr addPicture(Node* parent, const std::string& path, Point pos, int z, Point anchor) {
  auto s = Sprite::create(path);
  s->setAnchorPoint(anchor);
  s->setPosition(pos);
  if (parent) parent->addChild(s, z);
  return s;
}

// Returns null when the preset yields no system, so callers check the result before using it.
ParticleSystemPtr addParticle(Node* parent, const std::string& preset, Point pos, int z) {
  auto p = ParticleSystem::createPreset(preset);
  if (!p) return nullptr;
  p->setPosition(pos);
  p->setAutoRemoveOnFinish(true);
  if (parent) parent->addChild(p, z);
  return p;
}

// With base 0.8 a step {1.1, 0.9} scales to 0.88 by 0.72. With no steps `done` still runs as the
// only action, but a null node drops it.
void squash(Node* node, float base, const std::vector<std::pair<float, float>>& steps, float t,
            std::function<void()> done, int tag) {
  if (!node) return;
  std::vector<ActionPtr> list;
  for (auto& [sx, sy] : steps) list.push_back(act::scaleTo(t, base * sx, base * sy));
  if (done) list.push_back(act::fn(std::move(done)));
  if (list.empty()) return;
  node->runAction(act::sequence(list), tag);
}

void stepNightMask(int delta) {
  Strip* strip = LifeTool.strip();
  if (!strip || !strip->_mask || delta == 0) return;
  Node* mask = strip->_mask.get();
  // The sum is kept whole, so that undoing every shift gives back the first opacity exactly,
  // even where the shown opacity stopped at 0 or 255 on the way.
  // A mask whose opacity was set from elsewhere (night falling, a scene's own setting) since the
  // last shift starts again from what it shows.
  int shown = int(mask->getOpacity());
  // Example: shown 200 and a shift of +100 keep 300 and show 255; a later -100 finds 300 clamped
  // equal to the shown 255 and returns to 200. Had the opacity been set to 120 in between, 255
  // would not match and the sum would start again from 120.
  int level = (strip->_maskLevel && std::clamp(*strip->_maskLevel, 0, 255) == shown ? *strip->_maskLevel : shown) + delta;
  strip->_maskLevel = level;
  mask->setOpacity(uint8_t(std::clamp(level, 0, 255)));
}

// Starts fully black, so the caller must set the opacity it wants. The layer is lowered by one
// strip height, which leaves cover to spare both below and above the strip.
Node* addShadeCover(Strip* strip) {
  if (!strip) return nullptr;
  Size s = strip->getContentSize();
  auto mask = LayerColor::create(Color4B(0, 0, 0, 255), Size(s.width, s.height * 3));
  mask->setPosition(0, -s.height);
  mask->setTouchHitTest(false);
  mask->to(strip, 9990);
  return mask.get();
}

void loadNightMask(int nightOpacity) {
  Strip* strip = LifeTool.strip();
  // A living mask is left as it is, with its opacity; one that is gone gets replaced.
  if (!strip || (strip->_mask && !isNodeGone(strip->_mask.get()))) return;
  Node* mask = addShadeCover(strip);
  // By day the mask is still made, at opacity 0, because stepNightMask does nothing without one.
  mask->setOpacity(uint8_t(std::clamp(globals.IS_MARKET_NIGHT() ? nightOpacity : 0, 0, 255)));
  strip->_mask = Handle<Node>(mask->self());
}

Point paramPoint(const Value& params, const std::string& key, Point def) {
  Value v = params.get(key);
  return v.isPoint() ? v.asPoint() : def;
}

float paramNumber(const Value& params, const std::string& key, float def) {
  Value v = params.get(key);
  return v.isNumber() ? float(v.asNumber()) : def;
}

// A null node counts as not opaque.
bool opaqueAt(const Node* node, const Point& world) {
  auto* s = dynamic_cast<const Sprite*>(node);
  if (!s || !s->getTexture()) return node && node->getBoundingBoxWorld().containsPoint(world);
  return s->alphaAtWorld(world) > 0;
}

// Parts that are gone, hidden, at opacity 0 or without area add nothing, so the box can only grow.
Rect withShown(Rect box, const std::vector<const Node*>& pictures) {
  for (const Node* part : pictures)
    if (part && !isNodeGone(part) && part->isVisibleCascade() && part->getOpacity() > 0) {
      Rect b = part->getBoundingBoxWorld();
      if (b.size.width > 0 && b.size.height > 0) box = box.unionWith(b);
    }
  return box;
}

namespace {

// `any` tells whether `box` holds a picture yet: the first one replaces the default box, since
// joining with it would stretch the result to the origin. A hidden node ends its whole branch,
// while a faded one only leaves itself out and its children are still visited.
void addShownPictures(Node* n, bool self, bool& any, Rect& box) {
  if (!n->isVisible()) return;
  if (!self && asLife(n)) return;  // a node of its own
  auto* sp = dynamic_cast<Sprite*>(n);
  if (sp && sp->getTexture() && n->getDisplayedOpacity() > 0) {
    Rect r = n->getBoundingBoxWorld();
    if (r.size.width > 0 && r.size.height > 0) {
      box = any ? box.unionWith(r) : r;
      any = true;
    }
  }
  for (auto& c : n->getChildren()) addShownPictures(c.get(), false, any, box);
}

}  // namespace

Rect shownPicturesBox(Node* node) {
  if (!node) return Rect();
  bool any = false;
  Rect box;
  addShownPictures(node, true, any, box);
  return any ? box : node->getBoundingBoxWorld();
}

namespace {

// A picture drawn fainter than this is not counted as shown (a fading glow, a hidden hint).
constexpr float kShownOpacity = 0.15f;

// Here a PartNode is walked like a plain picture, whereas addShownPictures stops at every life
// node below the start. The start node's own picture is left out, but its children are visited.
void addChildPictures(Node* n, bool self, std::vector<Rect>& out) {
  if (!n->isVisible()) return;
  if (!self) {
    LifeNode* l = asLife(n);
    if (l && l->_myType != "PartNode") return;
  }
  auto* sp = dynamic_cast<Sprite*>(n);
  if (!self && sp && sp->getTexture() && n->getDisplayedOpacity() >= kShownOpacity) {
    Rect r = n->getBoundingBoxWorld();
    if (r.size.width > 0 && r.size.height > 0) out.push_back(r);
  }
  for (auto& c : n->getChildren()) addChildPictures(c.get(), false, out);
}

}  // namespace

std::vector<Rect> shownChildPictures(Node* node) {
  std::vector<Rect> out;
  if (node) addChildPictures(node, true, out);
  return out;
}

Rect withShownChildPictures(Node* node, Rect box) {
  for (const Rect& r : shownChildPictures(node)) box = box.unionWith(r);
  return box;
}

bool otherTakesAt(const LifeNode* self, const Point& world) {
  return otherTakesAt(self, world, [](const LifeNode*) { return false; });
}

bool otherTakesAt(const LifeNode* self, const Point& world,
                  const std::function<bool(const LifeNode*)>& skip) {
  // The 1 by 1 query only finds candidates; the test of the touch box against the exact point
  // decides.
  for (LifeNode* n : LifeTool.getNodesByRect(Rect(world.x, world.y, 1, 1), {}))
    if (n != self && !n->_ignoreTouch && n->hasTapHandlers() && n->isVisibleCascade() &&
        n->getTouchBox().containsPoint(world) && !LifeTool.untouchableCarrier(n) && !skip(n))
      return true;
  return false;
}

// A higher draw index means drawn later, hence in front. Nodes below `self` are passed over, so
// its own parts never count as cover.
bool fixtureInFrontAt(LifeNode* self, const Point& world) {
  unsigned long mine = LifeTool.drawIndex(self);
  for (LifeNode* n : LifeTool.getNodesByRect(Rect(world.x, world.y, 1, 1), {"StaticNode"}))
    if (n != self && !self->isAncestorOf(n) && !dynamic_cast<S_baseCarpet*>(n) && !n->_ignoreTouch &&
        n->hasTapHandlers() && n->isVisibleCascade() && n->getTouchBox().containsPoint(world) &&
        LifeTool.drawIndex(n) > mine)
      return true;
  return false;
}

// One covered aim is enough. For feet at y 0 and a height of 200 the points tested lie at y 100
// and 170 in self's space.
bool bodyInFrontAt(LifeNode* self, const Point& foot, float height) {
  for (float k : kBodyAims)
    if (fixtureInFrontAt(self, self->convertToWorldSpace(foot + Point(0, height * k)))) return true;
  return false;
}

// With the strip at x -600, a half screen of 500 and scale 2, the listener stands at (600 + 500) /
// 2 = 550 in strip units.
void listenAtViewCentre() {
  Strip* strip = LifeTool.strip();
  float s = stripScale();
  float x = strip ? -strip->getPositionX() : 0;
  sound.setSoundAreaCenter(Point((x + V.w_2) / (s > 0 ? s : 1), 0));
}

// An empty handle leaves the listener where it was.
void areaSound(SoundHandle h, Point stripPoint, double nearDist, double farDist) {
  if (!h) return;
  Tool.setEffect(h, stripPoint, nearDist, farDist);
  listenAtViewCentre();
}

}  // namespace town::snode
