#include "host/floor_fall.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "engine/director.h"
#include "engine/touch.h"
#include "host/bar/fixed_bars.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/node/life_node.h"
#include "host/scene_base.h"
#include "host/services/log.h"
#include "host/tools/reach_sweep.h"

namespace town {

namespace {

// The node that stands on the strip and holds `n` (or `n` itself).
Node* onStrip(Node* n, const Node* strip) {
  while (n && n->getParent() && n->getParent() != strip) n = n->getParent();
  return n && n->getParent() == strip ? n : nullptr;
}

bool holds(const Node* outer, const Node* inner) {
  for (const Node* p = inner; p; p = p->getParent())
    if (p == outer) return true;
  return false;
}


bool coversQuarter(const Rect& cover, const Rect& box) {
  float w = std::min(cover.getMaxX(), box.getMaxX()) - std::max(cover.getMinX(), box.getMinX());
  float h = std::min(cover.getMaxY(), box.getMaxY()) - std::max(cover.getMinY(), box.getMinY());
  return w > 0 && h > 0 && 4 * w * h >= box.size.width * box.size.height;
}

// The strip's own x that a world x shows while the strip stands at its left or its right end.
float stripXAtEnd(Strip* strip, float worldX, bool left) {
  float local = std::fabs(float(strip->getScale()));
  float now = strip->getPositionX();
  float end = left ? std::max(strip->minX, strip->maxX) : std::min(strip->minX, strip->maxX);
  return strip->convertToNodeSpace(Point(worldX, 0)).x + (now - end) / local;
}

// A button at the screen's left side covers the strip's left end, one at its right side the
// right end: their boxes there (strip space), each with whether it is on the left side.
std::vector<std::pair<Rect, bool>> buttonsAtEnds(Strip* strip) {
  std::vector<std::pair<Rect, bool>> buttons;
  if (std::fabs(float(strip->getScale())) <= 0) return buttons;
  for (const Rect& b : fixedButtonBoxes(strip)) {
    bool left = b.getMidX() < V.w_2;
    Point a = strip->convertToNodeSpace(b.origin), c = strip->convertToNodeSpace(Point(b.getMaxX(), b.getMaxY()));
    float x0 = stripXAtEnd(strip, b.getMinX(), left), x1 = stripXAtEnd(strip, b.getMaxX(), left);
    buttons.push_back({Rect(std::min(x0, x1), std::min(a.y, c.y), std::fabs(x1 - x0), std::fabs(c.y - a.y)), left});
  }
  return buttons;
}

// The strip-space y of the screen's bottom edge, the higher of where it stands now and where it
// stands once the strip is scrolled to centre strip x `x` (as a child brings a thing into view,
// and as the sweeps look at it): a place whose strip stands in a holder that follows the scroll
// (`updateBgNodeY`: the supermarket's raised fruit section) shows the strip lower at some.
float bottomEdgeOver(Strip* strip, float x) {
  float now = strip->convertToNodeSpace(Point(0, 0)).y;
  BaseMainLayer* layer = LifeTool.layer();
  Node* holder = strip->getParent();
  if (!layer || !holder || holder == layer) return now;
  Affine t = holder->nodeToWorldTransform();
  float ps = std::sqrt(t.a * t.a + t.b * t.b);
  if (ps <= 0) return now;
  float p0 = strip->getPositionX();
  float lo = std::min(strip->minX, strip->maxX), hi = std::max(strip->minX, strip->maxX);
  float centred = std::clamp(p0 + (V.w_2 - strip->convertToWorldSpace(Point(x, 0)).x) / ps, lo, hi);
  if (std::fabs(centred - p0) < 0.5f) return now;
  strip->setPositionX(centred);
  layer->updateBgNodeY();
  float there = strip->convertToNodeSpace(Point(0, 0)).y;
  strip->setPositionX(p0);
  layer->updateBgNodeY();
  return std::max(now, there);
}

}  // namespace

std::vector<Rect> fixedButtonBoxes(Strip* strip) {
  std::vector<Rect> out;
  auto add = [&](Node* n) {
    if (n && !isNodeGone(n) && n->isVisibleCascade()) out.push_back(n->getBoundingBoxWorld());
  };
  if (!strip) return out;
  if (auto* fixed = dynamic_cast<FixedNode*>(strip->_fixedNode.get()); fixed && !isNodeGone(fixed)) {
    add(fixed->_icon.get());
    if (StickerBar* s = fixed->_emojiBar.get()) add(s->_icon.get());
  }
  if (auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene()))
    if (BaseButtonLayer* b = sc->getButtonLayer()) {
      add(b->_backBtn.get());
      add(b->_refreshButton.get());
    }
  return out;
}

Point floorPointInView(LifeNode* node, Point at) {
  Strip* strip = LifeTool.strip();
  if (!strip || isNodeGone(node)) return at;
  Affine t = strip->nodeToWorldTransform();
  float scale = std::sqrt(t.a * t.a + t.b * t.b), local = std::fabs(float(strip->getScale()));
  if (scale <= 0 || local <= 0) return at;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width / scale, h = box.size.height / scale;
  // The strip x that a world x shows while the strip stands at its left or its right end.
  auto atEnd = [&](float worldX, bool left) { return stripXAtEnd(strip, worldX, left); };
  // Within the part of the strip that scrolls onto the screen.
  float lo = atEnd(0, true) + w / 2, hi = atEnd(V.w, false) - w / 2;
  if (lo <= hi && (at.x < lo || at.x > hi)) at = LifeTool.floorPointBelow(Point(std::clamp(at.x, lo, hi), at.y), node);
  std::vector<std::pair<Rect, bool>> buttons = buttonsAtEnds(strip);
  // The lowest bottom that leaves a finger's part of it on the screen, now and once scrolled
  // into the screen's middle: half of its height, or 40 units of a taller one.
  float lowest = bottomEdgeOver(strip, at.x) + std::min(h / 2, 40.f) - h;
  // Where the floor at x reaches up to that: the floor point there.
  auto onScreen = [&](float x) -> std::optional<Point> {
    Point q = LifeTool.floorPointBelow(Point(x, lowest + 1), node);
    if (q.y >= lowest) return q;
    return std::nullopt;
  };
  // A step beside a button may meet the screen's bottom edge or another button.
  for (int pass = 0; pass < 3; ++pass) {
    bool moved = false;
    if (at.y < lowest) {
      // Up the floor at its x, else at the nearest x where the floor reaches up so far.
      std::optional<Point> up = onScreen(at.x);
      for (int k = 1; !up && k <= 60; ++k)
        for (float x : {at.x + 4.f * float(k), at.x - 4.f * float(k)})
          if (!up && x >= lo && x <= hi) up = onScreen(x);
      if (up) {
        at = *up;
        moved = true;
      }
    }
    for (const auto& [b, left] : buttons) {
      if (!coversQuarter(b, Rect(at.x - w / 2, at.y, w, h))) continue;
      float x = left ? b.getMaxX() + w / 2 + 2 : b.getMinX() - w / 2 - 2;
      Point next = LifeTool.floorPointBelow(Point(x, at.y), node);
      if (std::fabs(next.x - at.x) < 0.5f) continue;  // the floor ends there
      at = next;
      moved = true;
    }
    if (!moved) break;
  }
  return at;
}

Point pointBesideFixedButtons(LifeNode* node, const Node* space, Point at) {
  Strip* strip = LifeTool.strip();
  if (!strip || !space || isNodeGone(node)) return at;
  Affine t = strip->nodeToWorldTransform();
  float scale = std::sqrt(t.a * t.a + t.b * t.b);
  if (scale <= 0) return at;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width / scale, h = box.size.height / scale;
  Point p = strip->convertToNodeSpace(space->convertToWorldSpace(at));
  bool moved = false;
  for (const auto& [b, left] : buttonsAtEnds(strip)) {
    if (!coversQuarter(b, Rect(p.x - w / 2, p.y, w, h))) continue;
    p.x = left ? b.getMaxX() + w / 2 + 2 : b.getMinX() - w / 2 - 2;
    moved = true;
  }
  return moved ? space->convertToNodeSpace(strip->convertToWorldSpace(p)) : at;
}

Point floorPointClearOfFixtures(LifeNode* node, Point at) {
  Strip* strip = LifeTool.strip();
  if (!strip || isNodeGone(node)) return at;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width, h = box.size.height;
  // A few fixtures may stand one in front of the other.
  for (int pass = 0; pass < 4; ++pass) {
    Point world = strip->convertToWorldSpace(at);
    Rect landed(world.x - w / 2, world.y, w, h);
    Point middle = landed.center();
    int depth = floorDepth(at.y);
    Node* hider = nullptr;
    for (LifeNode* f : LifeTool.getNodesByRect(landed, {"StaticNode"})) {
      if (isNodeGone(f) || holds(node, f) || f->_ignoreTouch || f->_keepsFallBehind || !f->hasTapHandlers() ||
          !f->isVisibleCascade())
        continue;
      Node* top = onStrip(f, strip);
      if (!top || top->getLocalZOrder() <= depth || !f->getTouchBox().containsPoint(middle)) continue;
      if (!hider || top->getBoundingBoxWorld().getMinY() < hider->getBoundingBoxWorld().getMinY()) hider = top;
    }
    if (!hider) return at;
    float foot = strip->convertToNodeSpace(Point(0, hider->getBoundingBoxWorld().getMinY())).y;
    Point next = LifeTool.floorPointBelow(Point(at.x, foot - kFallInFront), node);
    if (next.y >= at.y) return at;
    at = next;
  }
  return at;
}

namespace {

// Calls `fn` on every live node below `node`, at any depth.
void forEachCarried(LifeNode* node, const std::function<void(LifeNode*)>& fn) {
  if (isNodeGone(node)) return;
  std::function<void(Node*)> walk = [&](Node* n) {
    for (auto& c : n->getChildren()) {
      if (LifeNode* l = asLife(c.get()); l && !isNodeGone(l)) fn(l);
      walk(c.get());
    }
  };
  walk(node);
}

}  // namespace

void updateCarriedNodeData(LifeNode* node) {
  forEachCarried(node, [](LifeNode* l) {
    if (LifeTool.isRegistered(l)) LifeTool.updateNodeData(l);
  });
}

void registerCarriedNodes(LifeNode* node) {
  forEachCarried(node, [](LifeNode* l) {
    if (l->_myType == "DynamicNode" || l->_myType == "RoleNode") LifeTool.updateNodeData(l);
  });
}

namespace {

// Hides the role bar for a moment: the rest check asks a finger as it finds the place once the
// child has shut the bar it took a character from (shut, the bar lies below the screen and
// takes nothing).
class RoleBarShut {
 public:
  explicit RoleBarShut(Strip* strip) {
    auto* fixed = dynamic_cast<FixedNode*>(strip->_fixedNode.get());
    RoleBar* bar = fixed && !isNodeGone(fixed) ? fixed->_bar.get() : nullptr;
    if (bar && !isNodeGone(bar) && bar->isVisible()) {
      bar_ = bar;
      bar->setVisible(false);
    }
  }
  ~RoleBarShut() {
    if (bar_) bar_->setVisible(true);
  }
  RoleBarShut(const RoleBarShut&) = delete;
  RoleBarShut& operator=(const RoleBarShut&) = delete;

 private:
  RoleBar* bar_ = nullptr;
};

}  // namespace

RestReach restReach(LifeNode* node) {
  RestReach out;
  Strip* strip = LifeTool.strip();
  if (!strip || isNodeGone(node) || !strip->isRunning() || LifeTool.buildingList()) return out;
  if (!node->isVisibleCascade()) return out;
  Rect touch = node->getTouchBox();
  if (touch.size.width < 1 || touch.size.height < 1) return out;
  RoleBarShut shut(strip);
  auto order = touchDispatcher().frontToBack();
  LifeToolT::DrawOrderSnapshot snapshot;
  std::map<Node*, int> fronts;
  bool popup = false;
  auto inModal = [](const Node* n) {
    for (; n; n = n->getParent())
      if (n->isTouchModal()) return true;
    return false;
  };
  // 2 where a finger beginning at `p` takes the node, 1 what it carries, else 0 (what takes
  // the finger instead is counted).
  auto reaches = [&](const Point& p) {
    std::shared_ptr<Node> claimer = touchDispatcher().probe(p, &order);
    if (claimer.get() != strip) {
      if (claimer) ++fronts[claimer.get()];
      if (claimer && inModal(claimer.get())) popup = true;
      return 0;
    }
    // The search a finger beginning here meets (LifeTool.probeTouch without the touches
    // held or blocked right now).
    LifeNode* l = LifeTool.getTouchNodeByPoint(p);
    if (l == node) return 2;
    if (l && node->isAncestorOf(l)) return 1;
    if (l) ++fronts[l];
    return 0;
  };
  sweep::FingerGrid grid = sweep::sampleFinger(sweep::shownBox(node), reaches);
  if (grid.offScreen || popup) return out;
  out.known = true;
  out.reached = grid.fingerSized;
  // A character is taken by a finger on its body (its middle or its head), not only by its
  // legs: what covers its body counts first.
  if (out.reached && node->_myType == "RoleNode") {
    fronts.clear();
    bool body = false;
    for (const Point& p : sweep::bodyAims(node))
      if (reaches(p)) {
        body = true;
        break;
      }
    out.reached = body;
  }
  int most = 0;
  for (auto& [f, count] : fronts)
    if (count > most) {
      most = count;
      out.front = Handle<Node>(f->self());
    }
  return out;
}

namespace {

// Scrolls the strip for a moment so that a world box lies wholly on the screen as far as the
// strip lets it (centred, as a finger would bring it there), with the strip's holder and the
// screen-fixed bars where they stand at that scroll, and back.
class ScrollIntoView {
 public:
  ScrollIntoView(Strip* strip, const Rect& box) : strip_(strip), from_(strip->getPositionX()) {
    if (box.getMinX() >= 0 && box.getMaxX() <= V.w) return;
    Node* holder = strip->getParent();
    Affine t = holder ? holder->nodeToWorldTransform() : Affine();
    float ps = holder ? std::sqrt(t.a * t.a + t.b * t.b) : 1;
    if (ps <= 0) return;
    float lo = std::min(strip->minX, strip->maxX), hi = std::max(strip->minX, strip->maxX);
    float to = std::clamp(from_ + (V.w_2 - box.getMidX()) / ps, lo, hi);
    if (std::fabs(to - from_) < 0.5f) return;
    moved_ = true;
    place(to);
  }
  ~ScrollIntoView() {
    if (moved_) place(from_);
  }
  ScrollIntoView(const ScrollIntoView&) = delete;
  ScrollIntoView& operator=(const ScrollIntoView&) = delete;

 private:
  void place(float x) {
    strip_->setPositionX(x);
    if (BaseMainLayer* layer = LifeTool.layer()) layer->updateBgNodeY();
    if (auto* fixed = dynamic_cast<FixedNode*>(strip_->_fixedNode.get()); fixed && !isNodeGone(fixed)) fixed->follow();
  }
  Strip* strip_;
  float from_;
  bool moved_ = false;
};

// Stands a falling node on its floor with its bottom centre at strip points to ask a finger,
// and puts it back as it was.
class RestTrial {
 public:
  RestTrial(LifeNode* node, Node* floor, const std::function<int(Point)>& depth)
      : node_(node),
        floor_(floor),
        depth_(depth),
        pos_(node->getPosition()),
        z_(node->getLocalZOrder()),
        ignore_(node->_ignoreTouch),
        registered_(LifeTool.isRegistered(node)) {}
  ~RestTrial() {
    node_->setPosition(pos_);
    node_->setLocalZOrder(z_);
    node_->_ignoreTouch = ignore_;
    if (registered_)
      LifeTool.updateNodeData(node_);
    else
      LifeTool.clearNodeData(node_);
    updateCarriedNodeData(node_);
  }
  RestTrial(const RestTrial&) = delete;
  RestTrial& operator=(const RestTrial&) = delete;

  RestReach at(Point bottom) {
    Strip* strip = LifeTool.strip();
    Point anchorOffset((node_->getAnchorPoint().x - 0.5f) * node_->getContentSize().width * node_->getScaleX(),
                       node_->getAnchorPoint().y * node_->getContentSize().height * node_->getScaleY());
    node_->setPosition(floor_->convertToNodeSpace(strip->convertToWorldSpace(bottom)) + anchorOffset);
    node_->setLocalZOrder(depth_(bottom));
    node_->_ignoreTouch = false;
    LifeTool.updateNodeData(node_);
    updateCarriedNodeData(node_);
    // Asked as a finger finds it once the child has scrolled it wholly onto the screen.
    ScrollIntoView view(strip, sweep::shownBox(node_));
    return restReach(node_);
  }

 private:
  LifeNode* node_;
  Node* floor_;
  const std::function<int(Point)>& depth_;
  Point pos_;
  int z_;
  bool ignore_, registered_;
};

// The strip-space box of a node's world box.
Rect stripBoxOf(Strip* strip, const Rect& world) {
  Point a = strip->convertToNodeSpace(world.origin), b = strip->convertToNodeSpace(Point(world.getMaxX(), world.getMaxY()));
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// How many places a fall tries before it keeps the first one.
constexpr int kMaxRestTrials = 48;

}  // namespace

Point floorRestPoint(LifeNode* node, Node* floor, Point at, const std::function<int(Point)>& depth) {
  Strip* strip = LifeTool.strip();
  if (!strip || isNodeGone(node)) return at;
  Point base = floorPointInView(node, at);
  base = floorPointInView(node, floorPointClearOfFixtures(node, base));
  if (!floor || !node->isVisibleCascade()) return base;
  RestTrial trial(node, floor, depth);
  RestReach first = trial.at(base);
  if (!first.known || first.reached) return base;
  Affine t = strip->nodeToWorldTransform();
  float scale = std::sqrt(t.a * t.a + t.b * t.b);
  if (scale <= 0) return base;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width / scale;
  // Places to try, cheapest first: beside and in front of what covers it (a fixture's foot, an
  // invisible wall's sides, a button's side), then rings around where it fell.
  struct Place {
    float cost;
    Point p;
  };
  std::vector<Place> open;
  std::vector<Point> seen{base};
  auto add = [&](Point raw, float bias) {
    Point q = floorPointInView(node, LifeTool.floorPointBelow(raw, node));
    for (const Point& s : seen)
      if (s.distance(q) < 4) return;
    seen.push_back(q);
    open.push_back({q.distance(base) * bias, q});
  };
  auto besideFront = [&](const Handle<Node>& front, Point from) {
    Node* f = front.get();
    if (!f || isNodeGone(f)) return;
    Rect fb = stripBoxOf(strip, f->getBoundingBoxWorld());
    add(Point(from.x, fb.getMinY() - kFallInFront), 0.1f);
    add(Point(fb.getMinX() - w / 2 - 4, from.y), 0.1f);
    add(Point(fb.getMaxX() + w / 2 + 4, from.y), 0.1f);
    add(Point(fb.getMinX() - w / 2 - 4, fb.getMinY() - kFallInFront), 0.15f);
    add(Point(fb.getMaxX() + w / 2 + 4, fb.getMinY() - kFallInFront), 0.15f);
  };
  besideFront(first.front, base);
  for (int ring = 1; ring <= 12; ++ring)
    for (int k = 0; k < 12; ++k) {
      float a = float(k) * float(kPi) / 6, r = 24.f * float(ring);
      add(Point(base.x + r * std::cos(a), base.y + r * std::sin(a)), 1);
    }
  for (int tries = 0; tries < kMaxRestTrials && !open.empty(); ++tries) {
    auto best = std::min_element(open.begin(), open.end(), [](const Place& a, const Place& b) { return a.cost < b.cost; });
    Point q = best->p;
    open.erase(best);
    RestReach r = trial.at(q);
    if (r.known && r.reached) return q;
    if (r.known) besideFront(r.front, q);
  }
  release_print("[PLACE] no floor point in view where a finger reaches it, rests where it fell:", node->className());
  return base;
}

}  // namespace town
