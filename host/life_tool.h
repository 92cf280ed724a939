// The scene toolkit: the strip, layout building and saving, touch search, taps, drag and drop,
// placement on floors and into holders.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/node/life_node.h"
#include "host/value.h"

namespace town {

class BaseMainLayer;

// The strip: the scrolling node that holds a place. Its record's `child` is the place's list.
class Strip : public Node {
 public:
  std::string className() const override { return "Strip"; }
  float myWidth = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool _touchLock = false;      // no swipe
  bool _sceneMoveLock = false;  // no automatic scroll
  bool _isMoveY = false;
  bool _isTouch = false;
  float _nowPy = 0;
  Value _myInfo;  // {child = list of top-level entries}
  // The shade mask over the place, whose opacity lamps shift; `_maskLevel` is the sum of the
  // opacity it was given and every shift, which the shown opacity follows within 0 to 255.
  Handle<Node> _mask;
  std::optional<int> _maskLevel;
  Handle<Node> _fixedNode;
  std::map<std::string, std::any> fields;
  // Clamps and sets the scroll position (strip x).
  void scrollTo(float x);
};

class LifeToolT {
 public:
  // ---- Set-up ----
  void init(const std::shared_ptr<Strip>& strip, BaseMainLayer* layer = nullptr);
  Handle<Strip> rootNode;
  Handle<BaseMainLayer> mainLayer;
  // Asked many times a node while a place is built: the handles' own pointers, without taking
  // a reference each time (set with the handles in init and reset).
  Strip* strip() const { return rootNode ? stripPtr_ : nullptr; }
  BaseMainLayer* layer() const { return mainLayer ? layerPtr_ : nullptr; }
  // Fingers down, not counting the touch that is ending.
  int _fingerNum = 0;
  float INTERVAL_LENGTH = 256;

  // ---- Building ----
  // Builds one entry under a parent (no children, not saved). Unknown classes give null.
  // A node built without a parent is kept alive until it gets one (or the place ends).
  LifeNode* loadUI(const Value& entry, Node* parent);
  // The same, with the entry's children.
  LifeNode* loadUIAndChild(const Value& entry, Node* parent, bool registerTouch = true);
  // Builds a list of top-level entries under the strip (holders by parentId after the rest).
  void loadUIByConfig(const Value& list, Node* strip);
  // Every node's initData, in layout order, parents first.
  void nodeInitDataAndChild(Node* root);

  // ---- Saving ----
  // Records the node's entry under `parent` (default: its parent) at `pos` (default: its
  // position) in the current place's layout and writes the saved layouts.
  void saveData(LifeNode* node, std::optional<Point> pos = std::nullopt, Node* parent = nullptr,
                bool flag = false);
  // Takes the node's entry out of the current place's layout.
  void removeData(LifeNode* node);
  // Whether the node's entry is in the current place's layout.
  bool inPlaceLayout(LifeNode* node);
  // Sets `_myInfo.params[key]` and writes the saved layouts at once.
  void saveNodeInfo(LifeNode* node, const std::string& key, const Value& value);
  // Reports a node a dustbin swallowed.
  void updatetDustbinConfig(LifeNode* node, LifeNode* bin);
  // While one lives, the place's writes wait and are made once when the outermost one ends
  // (building a place and its game start, where many nodes record their state one by one).
  class DeferredSaves {
   public:
    DeferredSaves();
    ~DeferredSaves();
    DeferredSaves(const DeferredSaves&) = delete;
    DeferredSaves& operator=(const DeferredSaves&) = delete;
  };
  // Writes the place's list and the saved layouts (waits inside DeferredSaves).
  void flushPlace();
  // The place's list, the role bar's record and the saved layouts into the store's memory now,
  // even while saves wait, for a commit that carries role ids given out meanwhile.
  void stageRoleIdCarriers();

  // ---- Touch registry ----
  // mapTable[kind][bucket] -> nodes; buckets are floor(x / INTERVAL_LENGTH) as text.
  // A cleared registration leaves an empty handle behind (readers skip gone nodes); a bucket
  // is compacted once half of it is empty. Only the toolkit adds to or clears the table.
  std::map<std::string, std::map<std::string, std::vector<Handle<LifeNode>>>> mapTable;
  void updateNodeData(LifeNode* node);
  void clearNodeData(LifeNode* node);
  // Whether the node has a registration in the touch table now.
  bool isRegistered(const LifeNode* node) const;
  // Nodes a touch at a world point can take, in the order of `kinds` (replaceable).
  std::function<std::vector<LifeNode*>(const Point& world, const std::vector<std::string>& kinds)>
      getCanTocuhNodeByPoint;
  std::vector<LifeNode*> defaultTouchSearch(const Point& world, const std::vector<std::string>& kinds);
  // Front-most first.
  void sortByPriority(std::vector<LifeNode*>& list);
  LifeNode* getTouchNodeByPoint(const Point& world, const std::vector<std::string>& kinds = {});
  std::vector<LifeNode*> getNodesByRect(const Rect& world, const std::vector<std::string>& kinds = {});
  // What a node let go is offered to, front-most first: the shown static nodes and character
  // parts whose drop area (`getInteractiveBox`) meets its box, except itself, what it carries,
  // those set to ignore drops (`_ignoreDetect`) and what lies in a closed role bar.
  std::vector<LifeNode*> dropCandidates(LifeNode* node);
  // Draw order index in the running scene (higher is nearer the front).
  unsigned long drawIndex(Node* n);
  // While one lives, drawIndex answers from one walk of the scene made when it began, so that
  // many searches in a row (the sweeps) do not walk the scene each; nothing may be added,
  // removed or reordered meanwhile.
  class DrawOrderSnapshot {
   public:
    DrawOrderSnapshot();
    ~DrawOrderSnapshot();
    DrawOrderSnapshot(const DrawOrderSnapshot&) = delete;
    DrawOrderSnapshot& operator=(const DrawOrderSnapshot&) = delete;
  };
  // What a finger beginning on the strip at a world point would take, without acting: the
  // node `touchBegan` would tap or lift (the same search), null when it would scroll or when
  // touches are off (`*off` true: the main layer's `_noTouch`, or a touch already in hand).
  LifeNode* probeTouch(const Point& world, bool* off = nullptr);
  // The prop or character that makes `n` untouchable by carrying it while it takes no touch
  // (the touch search skips such nodes); null when there is none.
  static LifeNode* untouchableCarrier(const LifeNode* n);

  // ---- Placement (the two slots DIY packages replace) ----
  // `params.pos` may be changed in place (a clamped landing point reaches the caller).
  std::function<std::optional<float>(LifeNode* node, FloorParams& params, bool force)> placeNodeToFloor;
  std::function<LifeNode*(LifeNode* node, Node* parent, const PlaceParams& params)> placeNode;
  void restoreDefaultPlacement();
  std::optional<float> defaultPlaceNodeToFloor(LifeNode* node, const FloorParams& params, bool force);
  LifeNode* defaultPlaceNode(LifeNode* node, Node* parent, const PlaceParams& params);
  void placeNodeSide(LifeNode* holder, LifeNode* node);
  // Resting point (strip space) of the node's bottom centre on the walk polygon below.
  Point getFloorPoint(LifeNode* node, float disy = 0);
  Point floorPointBelow(const Point& stripPoint, LifeNode* node = nullptr);
  std::optional<float> getMaxPosY(LifeNode* node);
  void setNowFloorIndex(LifeNode* node, int floor) { if (node) node->_nowFloorIndex = floor; }
  // Lifts a node as a finger would, without a touch.
  void pickNode(LifeNode* node);
  // A released character that the fixtures under it refused is offered to the props under it
  // that carry characters (`_canPlaceRole`: movable seats), front-most first, except `skip`.
  // Answers the prop that took it, or null.
  LifeNode* offerToRoleHolders(LifeNode* node, LifeNode* skip = nullptr);
  // A tap on a static node becomes the drag of `node` (a prop it just gave out), as if the
  // finger had begun on that prop.
  void handOverTouch(LifeNode* node, float x, float y, const Touches& t);
  // Shows a node lying on a floor-level holder under the strip at `pos` (holder space), while
  // its entry stays the holder's content and the holder hears of its pick-up.
  void changeParentToRootNode(LifeNode* node, LifeNode* holder, Point pos, bool isInit = false);
  // A node shown that way leaves its holder: its entry leaves the holder's content.
  void releaseFromRootHolder(LifeNode* node);

  // ---- Queries ----
  int getNodeChildNum(Node* node);
  int getRoleChildNum(Node* node);
  LifeNode* getTopNode(LifeNode* node);
  int getSceneIdByName(const std::string& packageName);

  // ---- Scrolling ----
  void stopSceneMove(Node* node = nullptr);
  // Scrolls by `dir` times one step (8 screen units; + toward the strip's right part). Given
  // the main layer, the scroll repeats every frame until stopSceneMove.
  void sceneMove(Node* node, int dir);
  void sceneMove(Node* node, float speed);
  void easingSceneMoveX();
  void cancelActiveTouches();
  // Starts the strip's per-frame update: the main layer's updateBgNodeY once a frame.
  void openRootNodeSchedule();
  void startSetSoundArea();
  void stopSetSoundArea();
  void unbindTouchNode();

  // ---- Touch input on the strip (called by the strip's handlers) ----
  int touchBegan(float x, float y, const Touches& t);
  void touchMoved(float x, float y, const Touches& t);
  void touchEnded(float x, float y, const Touches& t);
  // Scrolling handed on from a node that must not block it.
  void superBegin(float x, float y, const Touches& t, LifeNode* from);
  void superMove(float x, float y, const Touches& t, LifeNode* from);
  void superEnd(float x, float y, const Touches& t, LifeNode* from);
  // The node being dragged, if any.
  LifeNode* draggedNode() const { return drag_.node.get(); }
  // A prop made under a finger takes over that finger's touch as if the finger had lifted it:
  // from then on the finger drags it and its release is judged as usual. False when the prop
  // is already being dragged or lifted.
  bool takeOverTouch(LifeNode* node, float x, float y, const Touches& t);
  // True while the scene is being left (no layout changes from teardown).
  bool leaving = false;
  // True while a list is being built: its nodes get their touch registrations once it is
  // complete, so the touch search does not find them yet.
  bool buildingList() const { return pendingRegs_ != nullptr; }
  // Clears everything (a new place, tests).
  void reset();

 private:
  Strip* stripPtr_ = nullptr;
  BaseMainLayer* layerPtr_ = nullptr;
  void releaseDragged(float x, float y, const Touches& t);
  using Bucket = std::vector<Handle<LifeNode>>;
  void clearMapTable();
  void compactBucket(Bucket& list);
  unsigned mapGeneration_ = 1;
  std::map<const Bucket*, size_t> bucketHoles_;
  // Buckets by kind and bucket number, so that a registration finds its lists without building
  // and comparing their names; cleared with the table. The buckets of a place's width are
  // indexed directly, others (negative, far) through a hash.
  static constexpr int kDirectBuckets = 256;
  struct KindBuckets {
    std::string name;
    std::vector<Bucket*> direct;  // by bucket number below kDirectBuckets; null until made
    std::unordered_map<int, Bucket*> other;
  };
  std::vector<KindBuckets> kindBuckets_;
  KindBuckets& bucketsOf(const std::string& kind);
  Bucket& bucketAt(KindBuckets& kind, int bucket);
  // Pending registrations handed over while a list is built keep their storage here for the
  // next entry.
  // A node waiting for its registration, and the handle that tells whether it still lives (read
  // without taking a hold).
  struct PendingReg {
    LifeNode* node;
    Handle<LifeNode> handle;
  };
  std::vector<PendingReg> spareRegs_;
  // The list being registered (registerPendingNodes), whose handles the buckets copy.
  const std::vector<PendingReg>* registering_ = nullptr;
  void registerTree(Node* n);
  // While a list is built, the nodes to register once it is complete (parents after their
  // children); null otherwise.
  std::vector<PendingReg>* pendingRegs_ = nullptr;
  int deferSaves_ = 0;
  int drawSnapshots_ = 0;
  std::unordered_map<const Node*, unsigned long> drawOrder_;
  bool savePending_ = false;
  // The x extent of a box in strip space, as a Rect keeps it (origin and width).
  struct StripSpan {
    float x, w;
  };
  // Registers the pending nodes below `n`, whose parent's transform into strip space is
  // `toStrip`; returns the x extent of n's box with its children in strip space (all the
  // buckets need).
  StripSpan registerPending(Node* n, const Affine& toStrip, bool& any);
  void registerPendingNodes(std::vector<PendingReg>& pending);
  // Registers what is pending so far (the build goes on).
  void flushPendingRegs();
  void buildConfigList(const Value& list, Node* strip);
  // Registers the node in the buckets its strip-space x extent covers.
  // `handle`, when given, is the node's own (copied into the buckets instead of a new one).
  void registerBox(LifeNode* node, float x0, float x1, const Handle<LifeNode>* handle = nullptr);
  int liftNode(LifeNode* n, float x, float y, const Touches& t);
  void beginDrag(LifeNode* n, LifeNode* holder, float x, float y, const Touches& t, int id, bool callNode);
  LifeNode* lifting_ = nullptr;  // the node whose own touch start the toolkit is calling
  struct DragState {
    Handle<LifeNode> node;
    Handle<LifeNode> holder;
    Point offset;
    int touchId = -1;
    bool active = false;
  } drag_;
  std::vector<std::shared_ptr<LifeNode>> orphans_;
  struct TapState {
    Handle<LifeNode> node;
    int touchId = -1;
    Point start;
  } tap_;
  struct ScrollState {
    bool active = false;
    int touchId = -1;
    Point last;
    float startX = 0;
    float velocity = 0;
  } scroll_;
  int autoScrollId_ = 0;
  int inertiaId_ = 0;
  int rootScheduleId_ = 0;
};

extern LifeToolT LifeTool;

// The default depth of a node standing at floor y (strip units) on the strip: -10 x y, so
// what stands further forward is in front. Top-level entries without `z` and nodes landing on
// the floor take it.
int floorDepth(float y);

// Finds the entry and the list holding it in a layout tree (by identity).
bool findEntry(const Value& list, const Value& entry, Value* owner, size_t* index);

}  // namespace town
