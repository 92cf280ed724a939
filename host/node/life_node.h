// Nodes of a place: furniture and machines (static), props (dynamic), characters (role)
// and the parts of characters. They are built from layout entries and remember them.
#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/sprite.h"
#include "host/package.h"
#include "host/value.h"

namespace town {

class LifeNode;
using LifeNodePtr = std::shared_ptr<LifeNode>;

// Options of a placement into a holder.
struct PlaceParams {
  std::optional<Point> pos;  // in the parent's space
  std::optional<int> z;
  std::optional<float> size;
  std::optional<float> high;  // hop height, 20 by default; 0 for none
  bool noSnd = false;
  bool noIgnore = false;  // leaves the node's touch flag as it is (not untouchable while it hops)
  bool noSave = false;
  bool behind = false;
  std::optional<float> time;  // hop time, 0.2 s by default
  static PlaceParams fromValue(const Value& v);
};

// Options of a fall to the floor.
struct FloorParams {
  Point pos;
  float timeFactor = 1;
  bool noSnd = false;
  bool noIgnore = false;
  bool noSave = false;
  std::optional<float> jumpHigh;
  std::optional<float> jumpTime;
};

class LifeNode : public Sprite {
 public:
  LifeNode();
  ~LifeNode() override;

  // The registered class name ("S_stairs", "D_cup"); the module path where it came from.
  std::string className() const override { return *className_; }
  // The same name without a copy, for the constructors that derive names from it.
  const std::string& classNameRef() const { return *className_; }
  void setClassInfo(const std::string& cls, const std::string& module) {
    className_ = &sharedName(cls);
    module_ = &sharedName(module);
  }
  // The names of a registered class, shared with it.
  void setClassInfo(const ClassInfo& info) {
    className_ = info.sharedClassName ? info.sharedClassName : &sharedName(info.className);
    module_ = info.sharedModule ? info.sharedModule : &sharedName(info.module);
  }
  const std::string& moduleName() const { return *module_; }

  // ---- Life cycle ----
  // Reads the entry's params. Overrides call the base first.
  virtual void ctor(const Value& params);
  // Shows the picture and applies the base keys, then loadOther().
  virtual void onRender();
  // Builds the picture; replaceable.
  virtual void loadDisplay();
  virtual void loadOther() {}
  // Once at game start, in layout order, parents first.
  virtual void initData() {}
  // The node's state into `_myInfo.params` (scene exit). Overrides call the base.
  void onExitTransitionStart() override {}

  // ---- Touch (taps) ----
  virtual bool hasTapHandlers() const { return false; }
  virtual void onTouchBegan2(float x, float y, const Touches& t) { (void)x, (void)y, (void)t; }
  virtual void onTouchMoved2(float x, float y, const Touches& t) { (void)x, (void)y, (void)t; }
  virtual void onTouchEnded2(float x, float y, const Touches& t) { (void)x, (void)y, (void)t; }
  // A touch at this world point may take the node (besides the box test).
  virtual bool canBeTouch(const Point& world) { (void)world; return true; }
  // Whether what it carries answers a finger while it takes no touch itself (a prop its entry
  // makes untouchable); otherwise its load is out of reach with it.
  virtual bool loadTouchableWhenIgnored() const { return false; }
  // True on an opaque pixel of the node's picture under a world point.
  bool isTouchNotAlpha(float x, float y, bool cascade = false) const;
  bool isTouchInside(const Point& world) const;

  // ---- Drops ----
  // A dragged node was released over this one: false passes it on, true handles it.
  virtual bool staticJudgeNode(LifeNode* node) { (void)node; return false; }
  // A child prop / character is lifted out of this node (still a child).
  virtual void nodeTouchBegan(LifeNode* node) { (void)node; }
  virtual void roleTouchBegan(LifeNode* node) { (void)node; }
  // A character lifted from this node, or taken by it on release, was judged.
  virtual void roleTouchEnded(LifeNode* node, const Touches& t) { (void)node, (void)t; }
  // World rectangle in which drops reach this node.
  virtual Rect getInteractiveBox();
  // World rectangle in which a finger finds this node (its box by default).
  virtual Rect getTouchBox() { return getBoundingBoxWorld(); }
  // Static nodes: drop a node to the floor near this one.
  virtual void placeFloorFor(LifeNode* node, float disy = 0, bool behind = false);

  // ---- Props and characters ----
  // Into a holder at params.pos (holder space), with a hop; saved unless noSave.
  virtual LifeNode* placeNode(Node* parent, const PlaceParams& params = {});
  // Falls to the floor below (or to `point`, strip space); saved.
  virtual void placeFloor(std::optional<Point> point = std::nullopt);
  // Released at a world point as a finger would, except that the static node that let it go
  // and releases it again (`_judgeNode`), and every one that did so earlier in the same
  // release, is not asked; the field is cleared by this release. Handed on more than
  // kMaxHandOns times in one release, the node falls to the floor below (logged).
  virtual void placeStaticNode(std::optional<Point> world = std::nullopt);
  static constexpr int kMaxHandOns = 4;
  virtual void setNodeStatus(int status) { _status = status; }
  virtual void playClickSound(int id);
  // Touch registration after a move or a change of parent or extent.
  virtual void updateNodeData();
  virtual void clearNodeData();
  // Removes the node from play: its entry leaves the layout and its registrations end.
  void removeFromPlay();
  // A copy for show: a node of the same class built from a copy of this node's entry without
  // its children, with `_isClone` set before it is built so that it registers nowhere. It is in
  // no layout and no touch registry; the caller adds it where it wants it. Null when the class
  // cannot be built again.
  LifeNodePtr clone() const;
  bool _isClone = false;

  // ---- Priority for touch and drops: front-most first ----
  struct Priority {
    int z;
    unsigned long order;
  };
  // The touch order a node asks for: z -9999 puts it after every other node at a point
  // (default: its own z, which the draw order refines).
  virtual Priority getNodePriority() const { return {getLocalZOrder(), 0}; }

  // Free-form fields that game code reads by name (layer-registered helpers, flags).
  std::map<std::string, std::any> fields;

  // ---- Identity ----
  std::string _myType;  // "StaticNode", "DynamicNode", "RoleNode", "PartNode"
  Value _myInfo;        // the layout entry itself
  std::string _categoryName;
  std::string _typeName;
  int _tag = 1;
  int _status = 1;
  Value _name;
  // ---- Geometry ----
  float _size = 1;
  Point _position;
  Point _anchor{0.5f, 0};
  bool _hasAnchor = false;
  float _angle = 0;
  int _z = 0;
  std::string _imgName;
  std::string _imgPath;
  Size _contentSize;
  bool _isFlip = false;
  // ---- Interaction ----
  bool _ignoreTouch = false;
  bool _ignoreDetect = false;
  bool _canPlaceRole = false;
  bool _noIgnore = false;
  Handle<LifeNode> _judgeNode;
  std::vector<std::string> _judgeArea;
  std::vector<std::string> _areaTable;
  bool _ignoreUpdateTouchTab = false;
  bool _isMove = false;
  bool _isTouch = false;
  bool _ignoreDustbin = false;
  // A fixture that lays what falls behind it there on purpose: the fall does not bring it
  // forward in front of its foot (floorPointClearOfFixtures); it still rests where a finger
  // reaches it.
  bool _keepsFallBehind = false;
  // ---- Placement ----
  std::optional<int> _tblIndex;
  std::optional<int> _floorIndex;
  std::optional<int> _nowFloorIndex;
  int _placeNodeAction = 0;
  // The holder that keeps the entry of a node shown on the strip (changeParentToRootNode);
  // it hears the node's lift.
  Handle<LifeNode> _rootHolder;

  // The holder this node sits in, when it is a life node (for a node shown under the strip by
  // `changeParentToRootNode`, the holder whose content it stays).
  LifeNode* holder() const;

 protected:
  // Leaving play during the game takes the entry out of the place (not on scene teardown).
  void cleanup() override;
  // Shared texts (`sharedName`): every node of a place names its class and module, and a copy
  // of each cost an allocation a node.
  static inline const std::string kNoName{};
  const std::string* className_ = &kNoName;
  const std::string* module_ = &kNoName;
  bool registered_ = false;

 private:
  friend class LifeToolT;
  // Where this node sits in the toolkit's touch buckets, so that clearing its registration
  // goes straight to its own slots instead of scanning every bucket.
  struct TouchSlot {
    std::vector<Handle<LifeNode>>* list;
    size_t index;
  };
  // Most nodes lie in one or two buckets: those slots are kept in the node, without a list of
  // their own; more go into a list (all of them, so the slots stay in one run).
  class TouchSlots {
   public:
    bool empty() const { return n_ == 0; }
    TouchSlot* begin() { return more_.empty() ? own_ : more_.data(); }
    TouchSlot* end() { return begin() + n_; }
    void reserve(size_t n) {
      if (n > kOwn && more_.empty()) {
        more_.reserve(n);
        more_.assign(own_, own_ + n_);
      }
    }
    void push_back(const TouchSlot& s) {
      if (more_.empty() && n_ < kOwn) {
        own_[n_++] = s;
        return;
      }
      if (more_.empty()) more_.assign(own_, own_ + n_);
      more_.push_back(s);
      ++n_;
    }
    void clear() {
      more_.clear();
      n_ = 0;
    }

   private:
    static constexpr unsigned kOwn = 2;
    TouchSlot own_[kOwn];
    std::vector<TouchSlot> more_;
    unsigned n_ = 0;
  };
  TouchSlots touchSlots_;
  unsigned touchSlotsGeneration_ = 0;  // the bucket table these slots belong to
  unsigned pendingReg_ = 0;            // its place in the toolkit's pending registrations
};

// Furniture, machines, fixtures and hit masks.
class StaticNode : public LifeNode {
 public:
  StaticNode() { _myType = "StaticNode"; }
  void ctor(const Value& params) override;
  bool hasTapHandlers() const override { return true; }
  // Puts a node on the floor in front of this one, as a release at its foot does.
  void forsePlaceFloor(LifeNode* node) { placeFloorFor(node); }
};

// Draggable props.
class DynamicNode : public LifeNode {
 public:
  DynamicNode() { _myType = "DynamicNode"; }
  void ctor(const Value& params) override;
  bool hasTapHandlers() const override { return true; }
  // Called by hand on a prop just made under a finger (a dispenser's tap), it takes over that
  // touch: the toolkit's ordinary drag follows, with release and judgement. Moves and the end
  // then reach the prop through the toolkit.
  void onTouchBegan2(float x, float y, const Touches& t) override;
};

// A character's role id (`_name`): a number or a text that is not empty.
bool hasRoleId(const Value& name);
// A new role id, unique in the whole town ("role" and a number from a counter of the common
// store, `kRoleIdCounterKey`); a character built without one gets one in its constructor.
inline constexpr const char* kRoleIdCounterKey = "ROLE_ID_NEXT";
Value issueRoleId();
// While one is alive (a layout build), ids are counted in memory: the counter is read once and
// written when the last one ends, and before any commit in between (`stageRoleIdCounter`), so
// the file never holds a record naming an id without the counter past it.
class RoleIdBatch {
 public:
  RoleIdBatch();
  ~RoleIdBatch();
  RoleIdBatch(const RoleIdBatch&) = delete;
  RoleIdBatch& operator=(const RoleIdBatch&) = delete;
};
// Puts the counter a batch has reached into the store's memory (the store calls it before it
// commits).
void stageRoleIdCounter();

// Characters.
class RoleNode : public LifeNode {
 public:
  RoleNode() { _myType = "RoleNode"; }
  void ctor(const Value& params) override;
  bool hasTapHandlers() const override { return true; }
};

// Heads and hands of characters: they carry items.
class PartNode : public LifeNode {
 public:
  PartNode() { _myType = "PartNode"; }
};

// A life node of a given kind, or null.
template <class T = LifeNode>
T* asLife(Node* n) {
  if constexpr (std::is_same_v<T, LifeNode>) {
    return n && n->layerMark() ? static_cast<LifeNode*>(n) : nullptr;
  } else {
    return dynamic_cast<T*>(n);
  }
}

// Sets `_ignoreDetect` / `_ignoreTouch` on a node and every life node below it.
void cascadeSetIgnoreDetect(Node* node, bool flag = true);
void cascadeSetIgnoreTouch(Node* node, bool flag);

// Scale of a node inside a parent so that its scale on the strip is `size`.
float relativeScale(Node* parent, float size);

}  // namespace town
