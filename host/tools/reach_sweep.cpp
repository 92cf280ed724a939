#include "host/tools/reach_sweep.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/director.h"
#include "engine/touch.h"
#include "host/layers/multistorey_main_layer2.h"
#include "host/life_tool.h"

namespace town::sweep {

std::string nodeClassName(Node* n) { return n ? n->className() : std::string(); }

int nodeTagOf(Node* n) {
  if (auto* l = asLife(n)) return l->_tag;
  return n ? n->getTag() : 0;
}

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
  Point c = n->getTouchBox().center();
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
  std::map<Node*, int> fronts;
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
      if (Node* f = h.front()) ++fronts[f];
      else ++nothing;
    }
  Node* best = nullptr;
  for (auto& [f, count] : fronts)
    if (count > r.frontCount) {
      best = f;
      r.frontCount = count;
    }
  if (best) r.front = Handle<Node>(best->self());
  else r.frontIsNothing = nothing > 0;
  return r;
}

}  // namespace town::sweep
