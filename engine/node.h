// The scene graph: nodes owned by their parents, weak handles everywhere else.
#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/touch.h"

namespace town {

class Node;
class Action;
class RenderContext;
struct ActionEntry;
struct ScheduleEntry;

// What a node has registered with a manager, so that removing the node reaches its own entries
// without scanning everyone's. Entries are owned by the manager; finished ones are dropped here
// when the list has doubled since the last sweep, so the list stays proportional to what runs.
template <class E>
struct NodeRegistrations {
  std::vector<std::weak_ptr<E>> list;
  size_t sweepAt = 8;
  void add(const std::shared_ptr<E>& e) {
    if (list.size() >= sweepAt) {
      std::erase_if(list, [](const std::weak_ptr<E>& w) {
        auto s = w.lock();
        return !s || s->dead;
      });
      sweepAt = std::max<size_t>(8, list.size() * 2);
    }
    list.push_back(e);
  }
  void clear() {
    list.clear();
    sweepAt = 8;
  }
};
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

// Results of touch handlers.
enum TouchSign : int {
  SIGN_TOUCH_NONE = 0,             // not taken
  SIGN_TOUCH_BEGAN_SWALLOWS = 1,   // taken; nodes behind do not see it
  SIGN_TOUCH_BEGAN_NO_SWALLOWS = 2,  // taken; nodes behind see it too
  SIGN_TOUCH_MOVED_STOP = 3,       // this node gets no more of this touch
};

using Touches = std::vector<Touch>;

// A pass that draws a node and its subtree in place of the plain drawing (shaders).
class RenderFilter {
 public:
  virtual ~RenderFilter() = default;
  // Called from Node::visit with the node's transform, opacity and tint already pushed.
  virtual void render(Node& node, RenderContext& ctx) = 0;
};

struct TouchHandlers {
  std::function<int(float x, float y, const Touches&)> began;
  std::function<int(float x, float y, const Touches&)> moved;
  std::function<void(float x, float y, const Touches&)> ended;
  std::function<void(float x, float y, const Touches&)> cancelled;
};

// Whether a node's `began` would take a touch at a point, answered without acting (probes and
// sweeps ask it). Unset: a node with `began` takes every touch that hits it.
using TouchTakes = std::function<bool(float x, float y)>;

// A weak reference to a node held outside the tree. Dereferencing a gone node raises a
// ScriptError, as indexing a vanished object would in script code.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const std::shared_ptr<T>& p) : p_(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const std::shared_ptr<U>& p) : p_(std::static_pointer_cast<T>(p)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& h) : p_(std::static_pointer_cast<T>(h.lock())) {}
  std::shared_ptr<T> lock() const { return p_.lock(); }
  T* get() const { return p_.lock().get(); }
  T* operator->() const;
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return !p_.expired(); }
  void reset() { p_.reset(); }
  bool operator==(const Handle& o) const { return get() == o.get(); }

 private:
  std::weak_ptr<T> p_;
};

[[noreturn]] void raiseGoneNode();

template <class T>
T* Handle<T>::operator->() const {
  auto s = p_.lock();
  if (!s) raiseGoneNode();
  return s.get();
}

// True when the node no longer exists or was removed from play.
bool isNodeGone(const Node* node);
bool isNodeGone(const NodePtr& node);
template <class T>
bool isNodeGone(const Handle<T>& h) {
  auto s = h.lock();
  return isNodeGone(static_cast<const Node*>(s.get()));
}

class Node : public std::enable_shared_from_this<Node> {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static NodePtr create() { return std::make_shared<Node>(); }
  NodePtr self() { return shared_from_this(); }
  template <class T>
  std::shared_ptr<T> selfAs() { return std::dynamic_pointer_cast<T>(shared_from_this()); }

  // Class name for dumps and selectors.
  virtual std::string className() const { return "Node"; }

  // ---- Tree ----
  void addChild(const NodePtr& child, int z = 0);
  void addChild(const NodePtr& child, int z, int tag);
  // Removes this node from play: exit lifecycle, actions, schedules and touch dropped.
  void removeFromParent(bool cleanup = true);
  void removeChild(Node* child, bool cleanup = true);
  void removeAllChildren();
  Node* getParent() const { return parent_; }
  NodePtr getParentPtr() const { return parent_ ? parent_->shared_from_this() : nullptr; }
  const std::vector<NodePtr>& getChildren() const { return children_; }
  // Children in draw order (z, then arrival).
  const std::vector<NodePtr>& sortedChildren();
  size_t getChildrenCount() const { return children_.size(); }
  // Room for `n` children in all, for a node about to be given several.
  void reserveChildren(size_t n) { children_.reserve(n); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  bool isAncestorOf(const Node* n) const;
  bool isRunning() const { return running_; }
  bool isRemoved() const { return removed_; }
  Node* getRoot();
  // Detaches and reattaches without lifecycle calls; actions, schedules and touch stay.
  void reparent(const NodePtr& newParent, int z);

  // ---- Properties ----
  int getTag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  const std::string& getName() const { return name_; }
  void setName(const std::string& n) { name_ = n; }
  int getLocalZOrder() const { return z_; }
  void setLocalZOrder(int z);
  unsigned long getOrderOfArrival() const { return arrival_; }

  const Point& getPosition() const { return position_; }
  void setPosition(const Point& p) { position_ = p; dirty_ = true; }
  void setPosition(float x, float y) { setPosition(Point(x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { position_.x = x; dirty_ = true; }
  void setPositionY(float y) { position_.y = y; dirty_ = true; }
  const Point& getAnchorPoint() const { return anchor_; }
  void setAnchorPoint(const Point& a) { anchor_ = a; dirty_ = true; }
  Point getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  const Size& getContentSize() const { return size_; }
  virtual void setContentSize(const Size& s) { size_ = s; dirty_ = true; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  float getScale() const { return scaleX_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; dirty_ = true; }
  void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; dirty_ = true; }
  void setScaleX(float s) { scaleX_ = s; dirty_ = true; }
  void setScaleY(float s) { scaleY_ = s; dirty_ = true; }
  float getRotation() const { return rotation_; }  // degrees, clockwise
  void setRotation(float deg) { rotation_ = deg; dirty_ = true; }
  float getSkewX() const { return skewX_; }
  float getSkewY() const { return skewY_; }
  void setSkewX(float d) { skewX_ = d; dirty_ = true; }
  void setSkewY(float d) { skewY_ = d; dirty_ = true; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
  virtual void setFlippedX(bool f) { flipX_ = f; }
  virtual void setFlippedY(bool f) { flipY_ = f; }
  bool isVisible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  // Visible together with all ancestors.
  bool isVisibleCascade() const;
  uint8_t getOpacity() const { return opacity_; }
  void setOpacity(uint8_t o) { opacity_ = o; }
  // Opacity multiplied down the tree (cascading is on for every node).
  float getDisplayedOpacity() const;
  const Color3& getColor() const { return color_; }
  void setColor(const Color3& c) { color_ = c; }
  Color3 getDisplayedColor() const;
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  void setCascadeColorEnabled(bool e) { cascadeColor_ = e; }

  // ---- Coordinates ----
  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Point convertToNodeSpace(const Point& world) const;
  Point convertToWorldSpace(const Point& local) const;
  // Node-space point relative to the anchor (not the bottom-left corner).
  Point convertToNodeSpaceAR(const Point& world) const;
  Point convertToWorldSpaceAR(const Point& local) const;
  // Own content rect in the parent's space.
  Rect getBoundingBox() const;
  Rect getBoundingBoxWorld() const;
  // Own rect united with every visible descendant's, in the parent's space.
  Rect getCascadeBoundingBox() const;
  Rect getCascadeBoundingBoxWorld() const;
  // World point within the content rect.
  bool hitTest(const Point& world) const;

  // ---- Lifecycle (called by the tree and the director) ----
  virtual void onEnter();
  virtual void onEnterTransitionFinish();
  virtual void onExitTransitionStart();
  virtual void onExit();
  // Once, when the node leaves play for good (removal with cleanup, or scene teardown).
  virtual void onDestructor() {}

  // ---- Drawing ----
  // Draws this node's own content in node space; the context already holds the transform.
  virtual void draw(RenderContext&) {}
  // Nodes that draw their children specially (clipping, canvases) override visit.
  virtual void visit(RenderContext& ctx);
  // Children and own content in draw order, the node's transform already pushed.
  void visitContent(RenderContext& ctx) { visitChildren(ctx); }
  // Per-pixel pass used instead of the plain drawing (null: none).
  void setRenderFilter(std::shared_ptr<RenderFilter> f) { filter_ = std::move(f); }
  const std::shared_ptr<RenderFilter>& getRenderFilter() const { return filter_; }

  // ---- Actions ----
  int runAction(const ActionPtr& action, int tag = -1);
  void stopAction(int handle);
  void stopActionByTag(int tag);
  void stopAllActions();
  int getNumberOfRunningActions() const;

  // ---- Schedules ----
  // One-shot call after `delay` seconds (0 = next frame).
  int plan(std::function<void()> fn, float delay);
  // Per-frame callback; lower priority runs first.
  int scheduleUpdate(std::function<void(float)> fn, int priority = 0);
  // Repeating ticker every `interval` seconds; `repeat` < 0 is for ever.
  int schedule(std::function<void(float)> fn, float interval, int repeat = -1, float delay = 0);
  void unschedule(int handle);
  void unscheduleAll();

  // ---- Touch ----
  void bindTouch(TouchHandlers handlers);
  void unbindTouch();
  bool isTouchBound() const { return touch_ != nullptr; }
  TouchHandlers* touchHandlers() const { return touch_.get(); }
  // Set after bindTouch (a new binding clears it).
  void setTouchTakes(TouchTakes takes);
  const TouchTakes* touchTakes() const { return touch_ && touch_->takes ? &touch_->takes : nullptr; }
  // When false the handlers get every touch, not only those inside the node.
  void setTouchHitTest(bool on) { touchHitTest_ = on; }
  bool touchHitTest() const { return touchHitTest_; }
  // Hit test over the node and its children's extent.
  void setTouchCascadeDetected(bool on) { touchCascade_ = on; }
  bool touchCascadeDetected() const { return touchCascade_; }
  // Whether a world point hits this node for touch dispatch (override for shapes or alpha).
  virtual bool touchHit(const Point& world) const;
  // A modal node owns the screen while it is shown: touches reach only it, its children and
  // what its parent draws in front of it (see TouchDispatcher::frontToBack).
  void setTouchModal(bool on) { touchModal_ = on; }
  bool isTouchModal() const { return touchModal_; }

  // ---- Chainable operations ----
  Node* to(Node* parent, int z = 0);
  Node* to(const NodePtr& parent, int z = 0) { return to(parent.get(), z); }
  Node* p(float x, float y) { setPosition(x, y); return this; }
  Node* p(const Point& pt) { setPosition(pt); return this; }
  Node* px(float x) { setPositionX(x); return this; }
  Node* py(float y) { setPositionY(y); return this; }
  float px() const { return position_.x; }
  float py() const { return position_.y; }
  Node* z(int z) { setLocalZOrder(z); return this; }
  int z() const { return z_; }
  Node* scale(float s) { setScale(s); return this; }
  Node* scale(float sx, float sy) { setScale(sx, sy); return this; }
  float scale() const { return scaleX_; }
  Node* anchor(float x, float y) { setAnchorPoint({x, y}); return this; }
  Node* anchor(const Point& a) { setAnchorPoint(a); return this; }
  const Point& anchor() const { return anchor_; }
  Node* size(const Size& s) { setContentSize(s); return this; }
  Node* size(float w, float h) { setContentSize({w, h}); return this; }
  const Size& size() const { return size_; }
  float cw() const { return size_.width; }
  float ch() const { return size_.height; }
  const Point& point() const { return position_; }
  Point worldpoint() const;
  float worldy() const { return worldpoint().y; }
  float worldx() const { return worldpoint().x; }
  Node* hide() { visible_ = false; return this; }
  Node* show() { visible_ = true; return this; }
  Node* opacity(int o) { setOpacity(uint8_t(o < 0 ? 0 : o > 255 ? 255 : o)); return this; }
  int opacity() const { return opacity_; }
  Node* rotate(float deg) { setRotation(deg); return this; }
  Node* flipX(bool f = true) { setFlippedX(f); return this; }
  Node* color(const Color3& c) { setColor(c); return this; }
  Node* tag(int t) { tag_ = t; return this; }
  // World y of the lowest edge (as `worldy()` is the anchor's): their difference is how far
  // the bottom lies below the anchor on the screen, wherever the parent stands.
  float getBottomY() const { return getBoundingBoxWorld().getMinY(); }
  Point toNodeSpace(const Point& world) const { return convertToNodeSpace(world); }
  Point toWorldSpace(const Point& local) const { return convertToWorldSpace(local); }
  // Moves under a new parent without ending the node; keepWorld keeps its screen place.
  Node* changeParent(Node* parent, int z, bool keepWorld = false);
  Node* changeParent(const NodePtr& parent, int z, bool keepWorld = false) {
    return changeParent(parent.get(), z, keepWorld);
  }
  void remove() { removeFromParent(true); }

  // Free-form fields that game code hangs on nodes.
  // Made on first use: most nodes never keep anything here.
  std::map<std::string, std::any>& userData() {
    if (!userData_) userData_ = std::make_unique<std::map<std::string, std::any>>();
    return *userData_;
  }
  // A mark the layer above keeps on nodes during one pass over a tree (cheaper than a set of
  // pointers); whoever sets it clears it.
  bool passMark() const { return passMark_; }
  void setPassMark(bool m) { passMark_ = m; }
  // Set once by the layer above on the nodes of its own base class, so it can tell them from
  // other nodes without a type query on every node of a tree.
  bool layerMark() const { return layerMark_; }

 protected:
  // Visits children and self in draw order with the transform applied.
  void visitChildren(RenderContext& ctx);
  virtual void cleanup();
  void setLayerMark() { layerMark_ = true; }

 private:
  friend class Director;
  friend class ActionManager;
  friend class Scheduler;
  friend class TouchDispatcher;
  friend class ClipNode;  // runs its stencil's lifecycle, though the stencil is no child
  void setRunningRecursive(bool running);
  void enterRecursive();
  void enterFinishRecursive();
  void exitStartRecursive();
  void exitRecursive();
  void destructRecursive();
  void markRemovedRecursive();
  void enterTree();
  void enterFinishTree();
  void exitStartTree();
  void exitTree();
  void destructTree();
  void markRemovedTree();

  Node* parent_ = nullptr;
  std::vector<NodePtr> children_;
  std::vector<NodePtr> sorted_;
  bool sortDirty_ = true;
  int tag_ = -1;
  std::string name_;
  int z_ = 0;
  unsigned long arrival_ = 0;
  Point position_;
  Point anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, skewX_ = 0, skewY_ = 0;
  bool flipX_ = false, flipY_ = false;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3 color_;
  bool cascadeColor_ = false;
  bool running_ = false;
  bool removed_ = false;
  bool destructed_ = false;
  bool passMark_ = false;
  bool layerMark_ = false;
  mutable bool dirty_ = true;  // local_ must be computed again
  mutable Affine local_;
  struct BoundTouch : TouchHandlers {
    TouchTakes takes;
  };
  std::unique_ptr<BoundTouch> touch_;
  bool touchHitTest_ = true;
  bool touchCascade_ = false;
  bool touchModal_ = false;
  std::unique_ptr<std::map<std::string, std::any>> userData_;
  // The actions and schedules this node has made, made with the first: most nodes of a place
  // never run either, and a node's size is what a pass over a large place reads.
  struct Registrations {
    NodeRegistrations<ActionEntry> actions;
    NodeRegistrations<ScheduleEntry> schedules;
  };
  std::unique_ptr<Registrations> regs_;
  Registrations& regs() {
    if (!regs_) regs_ = std::make_unique<Registrations>();
    return *regs_;
  }
  // Generation of the touch dispatcher this node is bound in (0: not bound).
  unsigned touchBoundIn_ = 0;
  std::shared_ptr<RenderFilter> filter_;

};

}  // namespace town
