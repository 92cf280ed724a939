#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/action_manager.h"
#include "engine/error.h"
#include "engine/render.h"
#include "engine/scheduler.h"
#include "engine/touch.h"

namespace town {

static unsigned long g_arrival = 0;

void raiseGoneNode() { throw ScriptError("attempt to use a node that is gone"); }

bool isNodeGone(const Node* node) { return node == nullptr || node->isRemoved(); }
bool isNodeGone(const NodePtr& node) { return isNodeGone(node.get()); }

// The teardown passes visit every node of a subtree several times; once a large place no longer
// fits in the processor's caches, each visit would wait for its node's memory in turn. The
// passes over a child list ask for the memory of the children a few places ahead, so the
// waits overlap and a node costs the same however large the place.
namespace {
constexpr size_t kPrefetchAhead = 4;

// The lines a pass reads of a node: its shared count, its links, its children and its state.
inline void prefetchAhead(const void* n) {
  const char* at = static_cast<const char*>(n) - 16;
  for (int line = 0; line < 4; ++line) __builtin_prefetch(at + 64 * line);
}

// A child list's prefetch reaches only the children of one node: at the top of every subtree
// (an entry's own children, their children) a pass still waits for memory. All passes of a
// teardown enter the nodes of its subtree in the same order (a node before its children, the
// first child first): the first pass writes that order down, node by node with its child list,
// and the later passes and the freeing of the subtree ask for the memory of the node
// kStreamAhead places ahead of the one they enter. The order is only a hint: a node a callback
// removed or added on the way costs a wait, never a wrong visit, as only addresses are
// prefetched (never read). A pass of another subtree run from a callback neither writes nor
// reads the order.
enum class Pass { None, ExitStart, Exit, MarkRemoved, Destruct, Free };
constexpr size_t kStreamAhead = 16;

struct PassOrder {
  const Node* root = nullptr;
  Pass last = Pass::None;           // the last pass run over root
  std::vector<const void*> lines;   // per node: the node, its child list's storage
  size_t next = 0;                  // replaying: the node the next visit enters
  bool recording = false;
  bool active = false;
  int nested = 0;                   // passes of other subtrees run inside the active one
};
// One order for the process: the tree is built, drawn and torn down on one thread. Never
// freed, as nodes may still be freed while the program ends.
PassOrder& passOrder() {
  static auto* order = new PassOrder();
  return *order;
}

// One pass over `root`: the first of a teardown writes the order down, a later one (the pass
// that follows the last one run over the same root) replays it.
class PassScope {
 public:
  PassScope(const Node* root, Pass pass) {
    PassOrder& o = passOrder();
    if (o.active) {
      ++o.nested;
      nested_ = true;
      return;
    }
    o.active = true;
    o.next = 0;
    o.recording = !(o.root == root && o.last != Pass::None && pass > o.last && !o.lines.empty());
    if (o.recording) {
      o.root = root;
      o.lines.clear();
    }
    o.last = pass;
  }
  ~PassScope() {
    PassOrder& o = passOrder();
    if (nested_) {
      --o.nested;
      return;
    }
    o.active = false;
    if (o.last == Pass::Free) {
      o.root = nullptr;
      o.last = Pass::None;
      o.lines.clear();
    }
  }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

 private:
  bool nested_ = false;
};

inline void passVisit(const Node* n, const void* childList) {
  PassOrder& o = passOrder();
  if (!o.active || o.nested) return;
  if (o.recording) {
    o.lines.push_back(n);
    o.lines.push_back(childList);
    return;
  }
  size_t at = o.next + 2 * kStreamAhead;
  if (at + 1 < o.lines.size()) {
    prefetchAhead(o.lines[at]);
    if (o.lines[at + 1]) __builtin_prefetch(o.lines[at + 1]);
  }
  o.next += 2;
}

// The subtree being freed was torn down last: its nodes are freed in the order written down.
inline bool freesTornDownRoot(const Node* n) {
  const PassOrder& o = passOrder();
  return !o.active && o.root == n && o.last == Pass::Destruct;
}
}  // namespace

Node::Node() : arrival_(++g_arrival) {}

Node::~Node() {
  std::optional<PassScope> freeing;
  if (freesTornDownRoot(this)) freeing.emplace(this, Pass::Free);
  if (passOrder().last == Pass::Free) passVisit(this, children_.data());
  for (auto& c : children_) c->parent_ = nullptr;
  // Freed first to last, as the list's own destructor would.
  for (size_t i = 0; i < children_.size(); ++i) {
    if (i + kPrefetchAhead < children_.size()) prefetchAhead(children_[i + kPrefetchAhead].get());
    children_[i].reset();
  }
}

void Node::addChild(const NodePtr& child, int z) { addChild(child, z, child ? child->tag_ : -1); }

void Node::addChild(const NodePtr& child, int z, int tag) {
  if (!child || child.get() == this) return;
  if (child->parent_) {
    // Adding a child that has a parent moves it (without ending it).
    child->reparent(self(), z);
    child->tag_ = tag;
    return;
  }
  child->parent_ = this;
  child->z_ = z;
  child->tag_ = tag;
  child->arrival_ = ++g_arrival;
  if (child->removed_) {
    // A removed subtree added back is in play again, descendants included.
    std::function<void(Node*)> revive = [&](Node* n) {
      n->removed_ = false;
      n->destructed_ = false;
      for (auto& c : n->children_) revive(c.get());
    };
    revive(child.get());
  }
  children_.push_back(child);
  sortDirty_ = true;
  if (running_) {
    // Held through both passes (as enterRecursive holds it), whatever they remove.
    NodePtr keep = child;
    child->enterTree();
    child->enterFinishTree();
  }
}

void Node::reparent(const NodePtr& newParent, int z) {
  NodePtr keep = self();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), keep), sib.end());
    parent_->sorted_.clear();
    parent_->sortDirty_ = true;
    parent_ = nullptr;
  }
  if (!newParent) return;
  parent_ = newParent.get();
  z_ = z;
  arrival_ = ++g_arrival;
  newParent->children_.push_back(keep);
  newParent->sortDirty_ = true;
  bool shouldRun = newParent->running_;
  if (shouldRun != running_) {
    if (shouldRun) {
      enterRecursive();
      enterFinishRecursive();
    } else {
      setRunningRecursive(false);
    }
  }
}

void Node::removeFromParent(bool cleanupNode) {
  if (parent_) {
    parent_->removeChild(this, cleanupNode);
  } else if (cleanupNode && !removed_) {
    // A node without a parent can still be ended (a scene's teardown, a detached prop).
    NodePtr keep = shared_from_this();
    if (running_) {
      exitStartRecursive();
      exitRecursive();
    }
    markRemovedRecursive();
    destructRecursive();
  }
}

void Node::removeChild(Node* child, bool cleanupNode) {
  if (!child || child->parent_ != this) return;
  NodePtr keep = child->shared_from_this();  // valid until this dispatch returns
  if (child->running_) {
    guarded("scene event", [&] { child->exitStartRecursive(); });
    guarded("scene event", [&] { child->exitRecursive(); });
  }
  children_.erase(std::remove(children_.begin(), children_.end(), keep), children_.end());
  // The draw-order cache must not keep a removed child alive until the next draw.
  sorted_.clear();
  sortDirty_ = true;
  child->parent_ = nullptr;
  if (cleanupNode) {
    child->markRemovedRecursive();
    child->destructRecursive();
  }
}

void Node::removeAllChildren() {
  auto copy = children_;
  for (auto& c : copy) removeChild(c.get(), true);
}

const std::vector<NodePtr>& Node::sortedChildren() {
  if (sortDirty_ || sorted_.size() != children_.size()) {
    sorted_ = children_;
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const NodePtr& a, const NodePtr& b) {
      if (a->z_ != b->z_) return a->z_ < b->z_;
      return a->arrival_ < b->arrival_;
    });
    sortDirty_ = false;
  }
  return sorted_;
}

Node* Node::getChildByTag(int tag) const {
  for (auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

bool Node::isAncestorOf(const Node* n) const {
  for (const Node* p = n ? n->parent_ : nullptr; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

Node* Node::getRoot() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

void Node::setLocalZOrder(int z) {
  if (z_ == z) return;
  z_ = z;
  arrival_ = ++g_arrival;
  if (parent_) parent_->sortDirty_ = true;
}

bool Node::isVisibleCascade() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

float Node::getDisplayedOpacity() const {
  float o = 1;
  for (const Node* n = this; n; n = n->parent_) o *= n->opacity_ / 255.0f;
  return o;
}

Color3 Node::getDisplayedColor() const {
  Color3 c = color_;
  for (const Node* n = parent_; n; n = n->parent_) {
    if (!n->cascadeColor_) break;
    c = Color3(uint8_t(c.r * n->color_.r / 255), uint8_t(c.g * n->color_.g / 255), uint8_t(c.b * n->color_.b / 255));
  }
  return c;
}

Affine Node::nodeToParentTransform() const {
  // Kept until a property it depends on changes (every such setter marks it dirty).
  if (!dirty_) return local_;
  // translate(position) * rotate * skew * scale * translate(-anchorInPoints)
  Point ap = getAnchorPointInPoints();
  float rad = degToRad(rotation_);
  float cr = std::cos(rad), sr = std::sin(rad);
  // Rotation is clockwise in degrees, as the game's angles are.
  Affine rot{cr, -sr, sr, cr, 0, 0};
  Affine skew{1, std::tan(degToRad(skewY_)), std::tan(degToRad(skewX_)), 1, 0, 0};
  Affine scl{scaleX_, 0, 0, scaleY_, 0, 0};
  Affine tr{1, 0, 0, 1, position_.x, position_.y};
  Affine anc{1, 0, 0, 1, -ap.x, -ap.y};
  local_ = tr * rot * skew * scl * anc;
  dirty_ = false;
  return local_;
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Point Node::convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }
Point Node::convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }
Point Node::convertToNodeSpaceAR(const Point& world) const {
  return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Point Node::convertToWorldSpaceAR(const Point& local) const {
  return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
  return nodeToParentTransform().applyRect(Rect(Point(), size_));
}

Rect Node::getBoundingBoxWorld() const { return nodeToWorldTransform().applyRect(Rect(Point(), size_)); }

Rect Node::getCascadeBoundingBox() const {
  Rect r = getBoundingBox();
  bool any = size_.width > 0 || size_.height > 0;
  Affine toParent = nodeToParentTransform();
  for (auto& c : children_) {
    if (!c->visible_) continue;
    Rect cr = toParent.applyRect(c->getCascadeBoundingBox());
    if (!any) {
      r = cr;
      any = true;
    } else {
      r = r.unionWith(cr);
    }
  }
  return r;
}

Rect Node::getCascadeBoundingBoxWorld() const {
  Affine parentWorld = parent_ ? parent_->nodeToWorldTransform() : Affine::identity();
  return parentWorld.applyRect(getCascadeBoundingBox());
}

bool Node::hitTest(const Point& world) const {
  Point local = convertToNodeSpace(world);
  return local.x >= 0 && local.y >= 0 && local.x <= size_.width && local.y <= size_.height;
}

bool Node::touchHit(const Point& world) const {
  if (!touchHitTest_) return true;
  if (touchCascade_) return getCascadeBoundingBoxWorld().containsPoint(world);
  return hitTest(world);
}

// ---- Lifecycle ----

void Node::onEnter() {}
void Node::onEnterTransitionFinish() {}
void Node::onExitTransitionStart() {}
void Node::onExit() {}

void Node::setRunningRecursive(bool running) {
  running_ = running;
  for (auto& c : children_) c->setRunningRecursive(running);
}

// The entry points hold the node; the passes below them need no hold of their own, as each
// child is held by its parent's copy of the child list for the whole visit. A leaf (most nodes
// of a place) costs only its own call: an empty list is copied without allocating.
void Node::enterRecursive() {
  NodePtr keep = shared_from_this();
  enterTree();
}

void Node::enterTree() {
  running_ = true;
  guarded("scene event", [&] { onEnter(); });
  if (children_.empty()) return;
  auto copy = children_;
  for (auto& c : copy)
    if (c->parent_ == this) c->enterTree();
}

void Node::enterFinishRecursive() {
  NodePtr keep = shared_from_this();
  enterFinishTree();
}

void Node::enterFinishTree() {
  guarded("scene event", [&] { onEnterTransitionFinish(); });
  if (children_.empty()) return;
  auto copy = children_;
  for (auto& c : copy)
    if (c->parent_ == this && c->running_) c->enterFinishTree();
}

void Node::exitStartRecursive() {
  NodePtr keep = shared_from_this();
  PassScope pass(this, Pass::ExitStart);
  exitStartTree();
}

void Node::exitStartTree() {
  passVisit(this, children_.data());
  guarded("scene event", [&] { onExitTransitionStart(); });
  if (children_.empty()) return;
  auto copy = children_;
  for (size_t i = 0; i < copy.size(); ++i) {
    if (i + kPrefetchAhead < copy.size()) prefetchAhead(copy[i + kPrefetchAhead].get());
    Node* c = copy[i].get();
    if (c->parent_ == this) c->exitStartTree();
  }
}

void Node::exitRecursive() {
  NodePtr keep = shared_from_this();
  PassScope pass(this, Pass::Exit);
  exitTree();
}

void Node::exitTree() {
  passVisit(this, children_.data());
  if (!children_.empty()) {
    auto copy = children_;
    for (size_t i = 0; i < copy.size(); ++i) {
      if (i + kPrefetchAhead < copy.size()) prefetchAhead(copy[i + kPrefetchAhead].get());
      Node* c = copy[i].get();
      if (c->parent_ == this) c->exitTree();
    }
  }
  guarded("scene event", [&] { onExit(); });
  running_ = false;
}

void Node::markRemovedRecursive() {
  PassScope pass(this, Pass::MarkRemoved);
  markRemovedTree();
}

void Node::markRemovedTree() {
  passVisit(this, children_.data());
  removed_ = true;
  for (size_t i = 0; i < children_.size(); ++i) {
    if (i + kPrefetchAhead < children_.size()) prefetchAhead(children_[i + kPrefetchAhead].get());
    children_[i]->markRemovedTree();
  }
}

void Node::cleanup() {
  actionManager().stopAllFor(this);
  scheduler().unscheduleAllFor(this);
  touchDispatcher().unbind(this);
  touch_.reset();
}

void Node::destructRecursive() {
  NodePtr keep = shared_from_this();
  PassScope pass(this, Pass::Destruct);
  destructTree();
}

void Node::destructTree() {
  passVisit(this, children_.data());
  if (destructed_) return;
  destructed_ = true;
  if (!children_.empty()) {
    auto copy = children_;
    for (size_t i = 0; i < copy.size(); ++i) {
      if (i + kPrefetchAhead < copy.size()) prefetchAhead(copy[i + kPrefetchAhead].get());
      copy[i]->destructTree();
    }
  }
  cleanup();
  guarded("scene event", [&] { onDestructor(); });
}

// ---- Drawing ----

void Node::visitChildren(RenderContext& ctx) {
  auto& list = sortedChildren();
  // Copy: drawing never changes the tree, but keep it safe against it.
  size_t i = 0;
  for (; i < list.size() && list[i]->z_ < 0; ++i) list[i]->visit(ctx);
  draw(ctx);
  for (; i < list.size(); ++i) list[i]->visit(ctx);
}

void Node::visit(RenderContext& ctx) {
  if (!visible_) return;
  Affine world = ctx.world() * nodeToParentTransform();
  // A node squashed to nothing draws nothing (and must not put Cairo into an error state).
  float det = world.a * world.d - world.b * world.c;
  if (!(std::fabs(det) > 1e-12f)) return;
  // Nor does one placed at a point beyond float range: Cairo would stop drawing the frame.
  if (!std::isfinite(world.tx) || !std::isfinite(world.ty) || !std::isfinite(det)) return;
  float op = ctx.opacity() * (opacity_ / 255.0f);
  Color3 col = color_;
  if (parent_ && parent_->cascadeColor_) {
    const Color3& pc = ctx.color();
    col = Color3(uint8_t(col.r * pc.r / 255), uint8_t(col.g * pc.g / 255), uint8_t(col.b * pc.b / 255));
  }
  auto saved = ctx.push(world, op, col);
  if (filter_) filter_->render(*this, ctx);
  else visitChildren(ctx);
  ctx.pop(saved);
}

// ---- Actions ----

int Node::runAction(const ActionPtr& action, int tag) { return actionManager().add(this, action, tag); }
void Node::stopAction(int handle) { actionManager().stop(handle); }
void Node::stopActionByTag(int tag) { actionManager().stopByTag(this, tag); }
void Node::stopAllActions() { actionManager().stopAllFor(this); }
int Node::getNumberOfRunningActions() const { return actionManager().countFor(this); }

// ---- Schedules ----

int Node::plan(std::function<void()> fn, float delay) { return scheduler().plan(this, std::move(fn), delay); }
int Node::scheduleUpdate(std::function<void(float)> fn, int priority) {
  return scheduler().scheduleUpdate(this, std::move(fn), priority);
}
int Node::schedule(std::function<void(float)> fn, float interval, int repeat, float delay) {
  return scheduler().schedule(this, std::move(fn), interval, repeat, delay);
}
void Node::unschedule(int handle) { scheduler().unschedule(handle); }
void Node::unscheduleAll() { scheduler().unscheduleAllFor(this); }

// ---- Touch ----

void Node::bindTouch(TouchHandlers handlers) {
  touch_ = std::make_unique<BoundTouch>();
  static_cast<TouchHandlers&>(*touch_) = std::move(handlers);
  touchDispatcher().bind(this);
}

void Node::setTouchTakes(TouchTakes takes) {
  if (touch_) touch_->takes = std::move(takes);
}

void Node::unbindTouch() {
  touchDispatcher().unbind(this);
  touch_.reset();
}

// ---- Chainable operations ----

Node* Node::to(Node* parent, int z) {
  if (parent) parent->addChild(shared_from_this(), z);
  return this;
}

Point Node::worldpoint() const {
  if (!parent_) return position_;
  return parent_->convertToWorldSpace(position_);
}

Node* Node::changeParent(Node* parent, int z, bool keepWorld) {
  if (!parent) return this;
  Point world = worldpoint();
  reparent(parent->shared_from_this(), z);
  if (keepWorld) setPosition(parent->convertToNodeSpace(world));
  return this;
}

}  // namespace town
