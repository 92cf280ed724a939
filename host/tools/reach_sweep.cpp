#include "host/tools/reach_sweep.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/clip.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "host/layers/multistorey_main_layer2.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"

namespace town::sweep {

std::string nodeClassName(Node* n) { return n ? n->className() : std::string(); }

int nodeTagOf(Node* n) {
  if (auto* l = asLife(n)) return l->_tag;
  return n ? n->getTag() : 0;
}

namespace {
// What lies in front of a node's samples, counted in the order first met, so that of two
// fronts met as often the one met first is named, whatever their addresses.
struct FrontTally {
  std::vector<std::pair<Node*, int>> seen;
  void add(Node* f) {
    for (auto& [n, count] : seen)
      if (n == f) {
        ++count;
        return;
      }
    seen.emplace_back(f, 1);
  }
};
}  // namespace

Hit hitAt(const Point& world, const std::vector<std::shared_ptr<Node>>& order) {
  Hit h;
  auto claimer = touchDispatcher().probe(world, &order);
  h.claimer = claimer.get();
  Strip* strip = LifeTool.strip();
  if (strip && h.claimer == strip) h.life = LifeTool.probeTouch(world, &h.touchesOff);
  return h;
}

namespace {

// On a strip that holds several floors at once, whether the node's top-level entry is on the
// floor shown; true on every other strip.
bool onShownFloor(LifeNode* n) {
  auto* layer = dynamic_cast<MultistoreyMainLayer2*>(LifeTool.layer());
  Strip* strip = LifeTool.strip();
  if (!layer || !strip) return true;
  LifeNode* top = nullptr;
  for (Node* p = n; p && p != strip; p = p->getParent())
    if (auto* l = asLife(p); l && l->_myInfo.isTable() && l->_myInfo.has("node")) top = l;
  return !top || layer->entryFloor(top->_myInfo) == layer->_nowIndex;
}

}  // namespace

std::vector<Handle<LifeNode>> touchTargets() {
  std::vector<Handle<LifeNode>> out;
  Strip* strip = LifeTool.strip();
  if (!strip) return out;
  Node* fixed = strip->_fixedNode.get();
  if (fixed && isNodeGone(fixed)) fixed = nullptr;
  LifeNode* dragged = LifeTool.draggedNode();
  std::vector<LifeNode*> seen;
  for (auto& [kind, buckets] : LifeTool.mapTable)
    for (auto& [key, list] : buckets)
      for (auto& h : list) {
        LifeNode* n = h.get();
        if (isNodeGone(n) || !n->hasTapHandlers() || n->_ignoreTouch || !n->isVisibleCascade()) continue;
        if (n == dragged || !strip->isAncestorOf(n) || (fixed && fixed->isAncestorOf(n))) continue;
        if (!onShownFloor(n)) continue;
        seen.push_back(n);
      }
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  LifeToolT::DrawOrderSnapshot snapshot;
  std::stable_sort(seen.begin(), seen.end(),
                   [](LifeNode* a, LifeNode* b) { return LifeTool.drawIndex(a) < LifeTool.drawIndex(b); });
  for (LifeNode* n : seen) out.push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(n->self())));
  return out;
}

LifeNode* untouchableAncestor(LifeNode* n) { return LifeToolT::untouchableCarrier(n); }

void scrollIntoView(LifeNode* n) {
  Strip* s = LifeTool.strip();
  if (!s || isNodeGone(n)) return;
  Point c = shownBox(n).center();
  LifeTool.stopSceneMove();
  s->scrollTo(s->getPositionX() + (V.w_2 - c.x));
}

Reach probeNode(LifeNode* n) {
  Reach r;
  if (isNodeGone(n)) return r;
  Rect box = n->getTouchBox();
  if (box.size.width < 1 || box.size.height < 1) {
    r.noArea = true;
    return r;
  }
  float x0 = std::max(box.getMinX(), 0.0f), x1 = std::min(box.getMaxX(), V.w);
  float y0 = std::max(box.getMinY(), 0.0f), y1 = std::min(box.getMaxY(), V.h);
  if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) {
    r.offScreen = true;
    return r;
  }
  auto order = touchDispatcher().frontToBack();
  LifeToolT::DrawOrderSnapshot snapshot;
  auto cells = [](float len) { return std::clamp(int(std::ceil(len / 6)), 2, 24); };
  int nx = cells(x1 - x0), ny = cells(y1 - y0);
  FrontTally fronts;
  int nothing = 0;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      Point p(x0 + (x1 - x0) * (i + 0.5f) / nx, y0 + (y1 - y0) * (j + 0.5f) / ny);
      ++r.samples;
      Hit h = hitAt(p, order);
      if (h.life && (h.life == n || n->isAncestorOf(h.life))) {
        r.reached = true;
        r.at = p;
        return r;
      }
      if (Node* f = h.front())
        fronts.add(f);
      else
        ++nothing;
    }
  Node* best = nullptr;
  for (auto& [f, count] : fronts.seen)
    if (count > r.frontCount) {
      best = f;
      r.frontCount = count;
    }
  if (best)
    r.front = Handle<Node>(best->self());
  else
    r.frontIsNothing = nothing > 0;
  return r;
}

namespace {

// Below this displayed opacity a picture is not counted as drawn (a fading glow, a hidden hint).
constexpr float kShownOpacity = 0.15f;

// The world rectangle a clip shows its children in, or false when the node clips nothing (an
// inverted stencil or a switched-off clip shows everything).
bool clipRectOf(const Node* n, Rect& out) {
  if (auto* cr = dynamic_cast<const ClipRectNode*>(n)) {
    if (!cr->isClippingEnabled()) return false;
    out = n->nodeToWorldTransform().applyRect(cr->getClippingRegion());
    return true;
  }
  if (auto* cn = dynamic_cast<const ClipNode*>(n)) {
    if (cn->isInverted()) return false;
    const NodePtr& st = cn->getStencil();
    out = st && st->isVisible() ? n->nodeToWorldTransform().applyRect(st->getCascadeBoundingBox()) : Rect();
    return true;
  }
  return false;
}

// `r` cut to `clip`; empty when they do not meet.
Rect cutTo(const Rect& r, const Rect& clip) {
  float x0 = std::max(r.getMinX(), clip.getMinX()), x1 = std::min(r.getMaxX(), clip.getMaxX());
  float y0 = std::max(r.getMinY(), clip.getMinY()), y1 = std::min(r.getMaxY(), clip.getMaxY());
  if (x1 <= x0 || y1 <= y0) return Rect();
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Collects the world boxes of the pictures drawn for n and its parts, each cut to the clips it
// is drawn inside (a door leaf slid out of its window shows only the part in the window).
void collectPictures(Node* n, bool self, const Rect* clip, std::vector<Rect>& out) {
  if (!n->isVisible()) return;
  if (!self) {
    LifeNode* l = asLife(n);
    if (l && l->_myType != "PartNode") return;  // a node of its own
  }
  bool drawn = false;
  if (auto* sp = dynamic_cast<Sprite*>(n))
    drawn = sp->getTexture() != nullptr;
  else if (dynamic_cast<LayerColor*>(n))
    drawn = true;
  if (drawn && n->getDisplayedOpacity() >= kShownOpacity) {
    Rect r = n->getBoundingBoxWorld();
    if (clip) r = cutTo(r, *clip);
    if (r.size.width > 0 && r.size.height > 0) out.push_back(r);
  }
  Rect mine;
  if (clipRectOf(n, mine)) {
    if (clip) mine = cutTo(mine, *clip);
    clip = &mine;
  }
  for (auto& c : n->getChildren()) collectPictures(c.get(), false, clip, out);
}

}  // namespace

std::vector<Rect> shownPictures(LifeNode* n) {
  std::vector<Rect> out;
  if (isNodeGone(n) || !n->isVisibleCascade()) return out;
  // The clips n itself is drawn inside.
  bool clipped = false;
  Rect clip;
  for (const Node* p = n->getParent(); p; p = p->getParent()) {
    Rect c;
    if (!clipRectOf(p, c)) continue;
    clip = clipped ? cutTo(clip, c) : c;
    clipped = true;
  }
  collectPictures(n, true, clipped ? &clip : nullptr, out);
  return out;
}

Rect shownBox(LifeNode* n, bool* pictured) {
  auto pics = shownPictures(n);
  if (pictured) *pictured = !pics.empty();
  if (pics.empty()) return isNodeGone(n) ? Rect() : n->getTouchBox();
  Rect r = pics.front();
  for (size_t i = 1; i < pics.size(); ++i) r = r.unionWith(pics[i]);
  return r;
}

bool isMovable(LifeNode* n) {
  return (n->_myType == "DynamicNode" || n->_myType == "RoleNode") &&
         !n->_myInfo.ref("params").ref("ignoreMove").asBool(false);
}

FingerGrid sampleFinger(const Rect& box, const std::function<int(const Point&)>& reaches, bool firstOnly) {
  FingerGrid g;
  float x0 = std::max(box.getMinX(), 0.0f), x1 = std::min(box.getMaxX(), V.w);
  float y0 = std::max(box.getMinY(), 0.0f), y1 = std::min(box.getMaxY(), V.h);
  if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) {
    g.offScreen = true;
    return g;
  }
  g.part = Rect(x0, y0, x1 - x0, y1 - y0);
  auto cells = [](float len) { return std::clamp(int(std::ceil(len / kFingerStep)), 1, kFingerCells); };
  g.nx = cells(x1 - x0);
  g.ny = cells(y1 - y0);
  float sx = (x1 - x0) / float(g.nx), sy = (y1 - y0) / float(g.ny);
  // Cells a finger square spans; 0 when no such square fits in the part.
  int kx = int(std::ceil(kFinger / sx - 1e-3f)), ky = int(std::ceil(kFinger / sy - 1e-3f));
  bool squareFits = x1 - x0 >= kFinger - 0.01f && y1 - y0 >= kFinger - 0.01f && kx <= g.nx && ky <= g.ny;
  bool thin = x1 - x0 < kFingerMinSide || y1 - y0 < kFingerMinSide;
  int total = g.nx * g.ny;
  std::vector<signed char> state(size_t(total), -1);
  Point mid = g.part.center();
  float bestDist = 0;
  auto cellPoint = [&](int i, int j) { return Point(x0 + sx * (float(i) + 0.5f), y0 + sy * (float(j) + 0.5f)); };
  auto ask = [&](int i, int j) -> bool {
    signed char& st = state[size_t(j * g.nx + i)];
    if (st >= 0) return st == 1;
    Point p = cellPoint(i, j);
    int r = reaches(p);
    st = r ? 1 : 0;
    ++g.samples;
    if (r) {
      ++g.reached;
      g.any = true;
      float d = p.distance(mid);
      if (r >= 2 && (!g.anySelf || d < bestDist)) {
        g.anySelf = true;
        g.at = p;
        bestDist = d;
      }
    }
    return r != 0;
  };
  auto done = [&] {
    if (firstOnly && g.anySelf) return true;
    if (thin) return false;
    if (g.square || 2 * g.reached >= total) {
      g.fingerSized = true;
      return true;
    }
    return false;
  };
  // Most nodes are reached all over: the finger square in the middle settles it at once.
  if (squareFits && !firstOnly && !thin) {
    int i0 = (g.nx - kx) / 2, j0 = (g.ny - ky) / 2;
    bool all = true;
    for (int j = j0; j < j0 + ky && all; ++j)
      for (int i = i0; i < i0 + kx && all; ++i) all = ask(i, j);
    if (all) g.square = true;
    if (done()) return g;
  }
  // Row by row; `run[i]` counts the reached cells straight down to this row in column i.
  std::vector<int> run(size_t(g.nx), 0);
  for (int j = 0; j < g.ny; ++j) {
    for (int i = 0; i < g.nx; ++i) {
      bool r = ask(i, j);
      run[size_t(i)] = r ? run[size_t(i)] + 1 : 0;
      if (done()) return g;
    }
    if (squareFits && !g.square) {
      int across = 0;
      for (int i = 0; i < g.nx && !g.square; ++i) {
        across = run[size_t(i)] >= ky ? across + 1 : 0;
        if (across >= kx) g.square = true;
      }
      if (done()) return g;
    }
  }
  g.complete = true;
  done();
  return g;
}

std::vector<Point> bodyAims(LifeNode* n) {
  std::vector<Point> middles{n->convertToWorldSpace(Point(n->getContentSize().width / 2, n->getContentSize().height / 2))};
  if (auto* role = dynamic_cast<GenericRole*>(n))
    if (auto it = role->_parts.find(1); it != role->_parts.end() && it->second && it->second->isVisibleCascade())
      middles.push_back(it->second->getBoundingBoxWorld().center());
  std::vector<Point> aims;
  for (const Point& c : middles)
    for (float dy : {0.f, -8.f, 8.f})
      for (float dx : {0.f, -8.f, 8.f}) aims.push_back(c + Point(dx, dy));
  return aims;
}

FingerReach probeFinger(LifeNode* n, bool firstOnly, bool movableClear) {
  FingerReach r;
  if (isNodeGone(n)) return r;
  Rect touch = n->getTouchBox();
  if (touch.size.width < 1 || touch.size.height < 1) {
    r.noArea = true;
    return r;
  }
  r.shown = shownBox(n, &r.pictured);
  auto order = touchDispatcher().frontToBack();
  LifeToolT::DrawOrderSnapshot snapshot;
  FrontTally fronts;
  int nothing = 0;
  r.grid = sampleFinger(
      r.shown,
      [&](const Point& p) {
        Hit h = hitAt(p, order);
        if (h.life == n) return 2;
        if (h.life && n->isAncestorOf(h.life)) return 1;
        if (movableClear && h.life && isMovable(h.life) && !h.life->isAncestorOf(n)) return 1;
        if (Node* f = h.front())
          fronts.add(f);
        else
          ++nothing;
        return 0;
      },
      firstOnly);
  if (r.grid.any && !r.grid.anySelf && !r.grid.complete) {
    // Reached where what it carries lies; a touch on the node itself is looked for further.
    FingerGrid self = sampleFinger(
        r.shown, [&](const Point& p) { return hitAt(p, order).life == n ? 2 : 0; }, true);
    if (self.anySelf) {
      r.grid.anySelf = true;
      r.grid.at = self.at;
    }
  }
  if (!r.grid.fingerSized) {
    Node* best = nullptr;
    for (auto& [f, count] : fronts.seen)
      if (count > r.frontCount) {
        best = f;
        r.frontCount = count;
      }
    if (best && r.frontCount >= nothing)
      r.front = Handle<Node>(best->self());
    else
      r.frontIsNothing = nothing > 0;
  }
  if (r.pictured && !firstOnly && !r.grid.offScreen) {
    // The on-screen shown box outside the touch box: the bands left of, right of, below and
    // above it (a square outside a box lies wholly in one of them).
    const Rect& s = r.grid.part;
    float area = s.size.width * s.size.height;
    float ix = std::max(0.f, std::min(s.getMaxX(), touch.getMaxX()) - std::max(s.getMinX(), touch.getMinX()));
    float iy = std::max(0.f, std::min(s.getMaxY(), touch.getMaxY()) - std::max(s.getMinY(), touch.getMinY()));
    r.uncovered = area > 0 ? 1 - ix * iy / area : 0;
    float h = s.size.height, w = s.size.width;
    float left = std::clamp(touch.getMinX() - s.getMinX(), 0.f, w),
          right = std::clamp(s.getMaxX() - touch.getMaxX(), 0.f, w);
    float below = std::clamp(touch.getMinY() - s.getMinY(), 0.f, h),
          above = std::clamp(s.getMaxY() - touch.getMaxY(), 0.f, h);
    bool square =
        (h >= kFinger && std::max(left, right) >= kFinger) || (w >= kFinger && std::max(below, above) >= kFinger);
    r.uncoveredFingerSized = square || 2 * r.uncovered >= 1;
  }
  return r;
}

bool touchBoxShort(const FingerReach& r) { return r.pictured && r.uncoveredFingerSized; }

}  // namespace town::sweep
