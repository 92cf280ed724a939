#include "engine/touch.h"

#include <algorithm>
#include <functional>

#include "engine/error.h"
#include "engine/node.h"
#include "engine/redraw.h"
#include "engine/touch_gate.h"

namespace town {

static bool g_touchesClosed = false;

bool touchesClosed() { return g_touchesClosed; }
void openTouches() { g_touchesClosed = false; }

TouchDispatcher& touchDispatcher() {
  static TouchDispatcher d;
  return d;
}

void TouchDispatcher::bind(Node* node) {
  if (node) node->touchBoundIn_ = generation_;
}

void TouchDispatcher::unbind(Node* node) {
  if (node && node->touchBoundIn_ == generation_) node->touchBoundIn_ = 0;
}

bool TouchDispatcher::isBound(const Node* node) const { return node && node->touchBoundIn_ == generation_; }

std::vector<std::shared_ptr<Node>> TouchDispatcher::frontToBack() const {
  std::vector<std::shared_ptr<Node>> order;
  if (!root_) return order;
  // Draw order: children below zero, the node, children from zero up. Touch goes the other way.
  std::vector<Node*> drawOrder;
  std::function<void(Node*)> walk = [&](Node* n) {
    if (!n->isVisible()) return;
    auto& kids = n->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walk(kids[i].get());
    drawOrder.push_back(n);
    for (; i < kids.size(); ++i) walk(kids[i].get());
  };
  walk(root_);
  // The front-most modal node shown takes the screen: only it, what lies inside it and what
  // its parent draws in front of it (pieces that belong to it) take touches; everything else,
  // in front of it or behind, gets none.
  size_t modalAt = drawOrder.size();
  for (size_t i = drawOrder.size(); i-- > 0;)
    if (drawOrder[i]->isTouchModal() && drawOrder[i]->isRunning() && !drawOrder[i]->isRemoved()) {
      modalAt = i;
      break;
    }
  Node* modal = modalAt < drawOrder.size() ? drawOrder[modalAt] : nullptr;
  Node* modalParent = modal ? modal->getParent() : nullptr;
  auto allowed = [&](size_t i) {
    if (!modal) return true;
    Node* n = drawOrder[i];
    if (modal == n || modal->isAncestorOf(n)) return true;
    return i > modalAt && modalParent && modalParent->isAncestorOf(n);
  };
  for (size_t i = drawOrder.size(); i-- > 0;) {
    Node* n = drawOrder[i];
    if (n->isTouchBound() && n->isRunning() && !n->isRemoved() && isBound(n) && allowed(i))
      order.push_back(n->shared_from_this());
  }
  return order;
}

std::shared_ptr<Node> TouchDispatcher::probe(Point p, const std::vector<std::shared_ptr<Node>>* order) const {
  std::vector<std::shared_ptr<Node>> own;
  if (!order) {
    own = frontToBack();
    order = &own;
  }
  for (auto& n : *order) {
    if (isNodeGone(n) || !n->isTouchBound() || !n->touchHit(p)) continue;
    TouchHandlers* h = n->touchHandlers();
    if (!h || !h->began) continue;
    bool take = true;
    if (const TouchTakes* takes = n->touchTakes()) guarded("touch", [&] { take = (*takes)(p.x, p.y); });
    if (take) return n;
  }
  return nullptr;
}

Touches TouchDispatcher::touchesFor(int id) const {
  Touches t;
  auto it = active_.find(id);
  if (it != active_.end()) t.push_back(it->second);
  return t;
}

void TouchDispatcher::began(int id, Point p) {
  markFrameDirty();
  // Not recorded: its moves and end reach nothing either.
  if (g_touchesClosed) return;
  Touch t;
  t.id = id;
  t.location = t.previous = t.start = p;
  active_[id] = t;
  claims_[id].clear();
  auto nodes = frontToBack();
  Touches ts = touchesFor(id);
  for (auto& n : nodes) {
    if (isNodeGone(n) || !n->isTouchBound()) continue;
    if (!n->touchHit(p)) continue;
    TouchHandlers* h = n->touchHandlers();
    if (!h || !h->began) continue;
    // A copy: the handler may remove its node, which frees the node's handlers mid-call.
    auto began = h->began;
    int sign = SIGN_TOUCH_NONE;
    guarded("touch", [&] { sign = began(p.x, p.y, ts); });
    bool claims = sign == SIGN_TOUCH_BEGAN_SWALLOWS || sign == SIGN_TOUCH_BEGAN_NO_SWALLOWS;
    if (!active_.count(id)) {
      // The handler started the scene's leave, which lifted this finger: the node that just
      // took it is let go too.
      if (TouchHandlers* th = isNodeGone(n) ? nullptr : n->touchHandlers(); claims && th) {
        auto fn = th->cancelled ? th->cancelled : th->ended;
        if (fn) guarded("touch", [&] { fn(p.x, p.y, ts); });
      }
      return;
    }
    if (claims) claims_[id].push_back({n});
    if (sign == SIGN_TOUCH_BEGAN_SWALLOWS) break;
  }
}

void TouchDispatcher::moved(int id, Point p) {
  markFrameDirty();
  auto it = active_.find(id);
  if (it == active_.end()) return;
  it->second.previous = it->second.location;
  it->second.location = p;
  Touches ts = touchesFor(id);
  auto claims = claims_[id];
  for (size_t i = 0; i < claims.size(); ++i) {
    auto& c = claims[i];
    if (c.stopped) continue;
    auto n = c.node.lock();
    if (isNodeGone(n) || !n->touchHandlers()) continue;
    TouchHandlers* h = n->touchHandlers();
    if (!h->moved) continue;
    auto movedFn = h->moved;  // kept alive while it runs (see began)
    int sign = SIGN_TOUCH_NONE;
    guarded("touch", [&] { sign = movedFn(p.x, p.y, ts); });
    auto live = claims_.find(id);
    if (live == claims_.end()) return;  // lifted by a scene's leave the move started
    if (sign == SIGN_TOUCH_MOVED_STOP)
      for (auto& l : live->second)
        if (l.node.lock() == n) l.stopped = true;
  }
}

void TouchDispatcher::ended(int id, Point p) {
  markFrameDirty();
  auto it = active_.find(id);
  if (it == active_.end()) return;
  it->second.previous = it->second.location;
  it->second.location = p;
  Touches ts = touchesFor(id);
  auto claims = claims_[id];
  // The ending finger no longer counts as down while its end is handled.
  active_.erase(id);
  claims_.erase(id);
  for (auto& c : claims) {
    if (c.stopped) continue;
    auto n = c.node.lock();
    if (isNodeGone(n) || !n->touchHandlers()) continue;
    auto endedFn = n->touchHandlers()->ended;  // kept alive while it runs (see began)
    if (endedFn) guarded("touch", [&] { endedFn(p.x, p.y, ts); });
  }
}

void TouchDispatcher::cancelled(int id, Point p) {
  markFrameDirty();
  auto it = active_.find(id);
  if (it == active_.end()) return;
  it->second.location = p;
  Touches ts = touchesFor(id);
  auto claims = claims_[id];
  active_.erase(id);
  claims_.erase(id);
  for (auto& c : claims) {
    if (c.stopped) continue;
    auto n = c.node.lock();
    if (isNodeGone(n) || !n->touchHandlers()) continue;
    // Copies kept alive while they run (see began).
    auto fn = n->touchHandlers()->cancelled ? n->touchHandlers()->cancelled : n->touchHandlers()->ended;
    if (fn) guarded("touch", [&] { fn(p.x, p.y, ts); });
  }
}

void TouchDispatcher::cancelAll() {
  std::vector<std::pair<int, Point>> live;
  for (auto& kv : active_) live.push_back({kv.first, kv.second.location});
  for (auto& l : live) cancelled(l.first, l.second);
}

void closeTouches() {
  g_touchesClosed = true;
  auto& d = touchDispatcher();
  std::vector<std::pair<int, Point>> live;
  for (auto& kv : d.active()) live.push_back({kv.first, kv.second.location});
  // Each ends as a cancel does (a node's own cancel, else its end: the toolkit lets go what
  // the finger holds there); one may lift the others in turn, which are then skipped.
  for (auto& l : live) d.cancelled(l.first, l.second);
}

void TouchDispatcher::clear() {
  g_touchesClosed = false;
  // Every node bound so far counts as unbound from now on.
  ++generation_;
  active_.clear();
  claims_.clear();
  root_ = nullptr;
}

}  // namespace town
