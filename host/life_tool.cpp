#include "host/life_tool.h"
#include "host/town_ledger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/error.h"
#include "host/bar/fixed_bars.h"
#include "host/entry_move.h"
#include "host/floor_fall.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/props/prop_catalogue.h"
#include "host/s_nodes/shelf_holder.h"
#include "host/saved_layouts.h"
#include "host/services/files.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/storage.h"
#include "host/tools/table.h"

namespace town {

LifeToolT LifeTool;

// The role bar's record changed since the last flush (a hand in it gave or took a thing).
static bool g_barChanged = false;

void markRoleBarChanged() { g_barChanged = true; }

// Entries the running place filed on another place or floor while their nodes still show here
// (riding a lift, going through a door): the node's entry, the copy filed there and where.
namespace {
struct SentEntry {
  Value entry;
  Value copy;
  std::string scene;
  int floor = 1;
};
std::vector<SentEntry> g_sent;
SentEntry* sentOf(const Value& entry) {
  for (auto& s : g_sent)
    if (s.entry.same(entry)) return &s;
  return nullptr;
}
}  // namespace

int floorDepth(float y) { return int(std::lround(-10 * y)); }

static const std::vector<std::string> kAllKinds = {"DynamicNode", "RoleNode", "StaticNode"};
// A finger that moved at most this far is a tap.
static constexpr float kTapSlop = 5;

void Strip::scrollTo(float x) {
  float lo = std::min(minX, maxX), hi = std::max(minX, maxX);
  setPositionX(std::clamp(x, lo, hi));
}

// ---------------- Set-up ----------------

void LifeToolT::reset() {
  rootNode.reset();
  mainLayer.reset();
  stripPtr_ = nullptr;
  layerPtr_ = nullptr;
  _fingerNum = 0;
  clearMapTable();
  drag_ = {};
  tap_ = {};
  scroll_ = {};
  rootScheduleId_ = 0;
  leaving = false;
  getCanTocuhNodeByPoint = nullptr;
  orphans_.clear();
  g_barChanged = false;
  g_sent.clear();
}

void LifeToolT::init(const std::shared_ptr<Strip>& strip, BaseMainLayer* layer) {
  rootNode = strip;
  stripPtr_ = strip.get();
  if (layer) {
    mainLayer = Handle<BaseMainLayer>(std::static_pointer_cast<BaseMainLayer>(layer->self()));
    layerPtr_ = layer;
  }
  _fingerNum = 0;
  clearMapTable();
  drag_ = {};
  tap_ = {};
  scroll_ = {};
  rootScheduleId_ = 0;
  leaving = false;
  if (!strip->_myInfo.isTable()) strip->_myInfo = Value::object({{"child", Value::table()}});
  strip->setTouchHitTest(false);
  strip->bindTouch({[this](float x, float y, const Touches& t) { return touchBegan(x, y, t); },
                    [this](float x, float y, const Touches& t) {
                      touchMoved(x, y, t);
                      return int(SIGN_TOUCH_NONE);
                    },
                    [this](float x, float y, const Touches& t) { touchEnded(x, y, t); },
                    [this](float x, float y, const Touches& t) { touchEnded(x, y, t); }});
}

void LifeToolT::restoreDefaultPlacement() {
  placeNodeToFloor = nullptr;
  placeNode = nullptr;
}

// ---------------- Building ----------------

static std::string entryPath(const std::vector<int>& path) {
  std::string s;
  for (int i : path) {
    if (!s.empty()) s += '.';
    s += std::to_string(i + 1);
  }
  return s;
}

static std::vector<int> g_buildPath;

// One line per entry, or, for a list with many entries of one fault, one line for all of them
// (`loadUIByConfig` gathers its list's lines).
static void logBadEntry(const Value& entry, const std::string& cause, bool withPath = true) {
  auto* layer = LifeTool.layer();
  const std::string place = "package=" + PackageRegistry::instance().currentName() +
                            "\tscene=" + std::to_string(layer ? layer->_sceneId : 0) +
                            "\tfloor=" + std::to_string(layer ? layer->_nowIndex : 0);
  const std::string path = entryPath(g_buildPath);
  const std::string node = entry.get("node").toString();
  release_gathered("[LAYOUT] entries not built:\t" + cause + "\t" + place, path + " " + node,
                   "[LAYOUT] entry not built:\t" + cause + (withPath ? " at " + path : "") + "\t" + place +
                       "\tnode=" + node);
}

// A saved position that no child could have made (beyond float range, or far off the strip)
// would build the node where it is never reached and save it there again: it is brought back
// into the place, in the entry too. An entry on the strip is kept within the strip, one inside
// another node within that node's box; tables place nothing more than a screen off the strip.
static void keepInPlace(const Value& entry, const Value& pos, Node* parent) {
  constexpr double kFar = 1e5;  // wider than any place
  double x = pos.isTable() && pos.tablePtr()->list.size() >= 2 ? pos.at(0).asNumber() : pos.get("x").asNumber();
  double y = pos.isTable() && pos.tablePtr()->list.size() >= 2 ? pos.at(1).asNumber() : pos.get("y").asNumber();
  Size box = parent ? parent->getContentSize() : Size();
  Strip* strip = LifeTool.strip();
  bool onStrip = parent && parent == strip;
  // The strip's picture box may be narrower than the place: the place runs as far as the strip
  // scrolls.
  if (onStrip) box.width = std::max(box.width, V.w - std::min({strip->minX, strip->maxX, 0.0f}));
  bool out = !(std::fabs(x) <= kFar && std::fabs(y) <= kFar);
  if (onStrip && !out)
    out = x < -V.w || x > box.width + V.w || y < -V.h || y > box.height + V.h;
  if (!out) return;
  auto into = [](double v, float hi) { return std::isnan(v) ? 0.0f : float(std::clamp(v, 0.0, double(std::max(0.0f, hi)))); };
  Point p(into(x, box.width), into(y, box.height));
  std::string was = pos.dump();
  Value e = entry;
  e["params"]["position"] = Value(p);
  auto* layer = LifeTool.layer();
  const std::string place = "package=" + PackageRegistry::instance().currentName() +
                            "\tscene=" + std::to_string(layer ? layer->_sceneId : 0) +
                            "\tfloor=" + std::to_string(layer ? layer->_nowIndex : 0);
  const std::string path = entryPath(g_buildPath);
  const std::string node = entry.get("node").toString();
  release_gathered("[LAYOUT] entry positions out of the place, built inside it:\t" + place, path + " " + node,
                   "[LAYOUT] entry position " + was + " out of the place at " + path + "; built at (" +
                       formatNumber(p.x) + ", " + formatNumber(p.y) + ")\t" + place + "\tnode=" + node);
}

// Lists of a place being built from its layout: their props are not made in play.
static int g_configBuilds = 0;

LifeNode* LifeToolT::loadUI(const Value& entry, Node* parent) {
  // A prop a play makes (a baked cake, a printed photo) gets its origin as it is first built,
  // so the ledger counts it like a table thing.
  if (g_configBuilds == 0 && layer() && ledger::isPropEntry(entry)) {
    Value made = entry;
    ledger::giveMadeOrigin(made);
  }
  // The entry's keys in one pass (layouts hold more than a thousand entries).
  static const Value nil;
  const Value* nodeKey = &nil;
  const Value* paramsKey = &nil;
  if (TableData* t = entry.tablePtr()) {
    for (const auto& [key, v] : t->map) {
      if (keyIs(key, "node"))
        nodeKey = &v;
      else if (keyIs(key, "params"))
        paramsKey = &v;
    }
  }
  if (!entry.isTable() || !nodeKey->isString()) {
    logBadEntry(entry, "malformed entry");
    return nullptr;
  }
  const Value& params = *paramsKey;
  if (!params.isNil() && !params.isTable()) {
    logBadEntry(entry, "malformed params");
    return nullptr;
  }
  if (const Value& pos = params.ref("position"); !pos.isNil()) {
    if (!pos.isPoint()) {
      logBadEntry(entry, "malformed position");
      return nullptr;
    }
    keepInPlace(entry, pos, parent);
  }
  const ClassInfo* info = PackageRegistry::instance().resolve(*nodeKey->stringPtr());
  if (!info) {
    logBadEntry(entry, "unknown class");
    return nullptr;
  }
  NodePtr made;
  guarded("layout", [&] { made = info->make(); });
  // Place nodes carry their mark from their constructor (asLife).
  std::shared_ptr<LifeNode> node = asLife(made.get()) ? std::static_pointer_cast<LifeNode>(std::move(made)) : nullptr;
  if (!node) {
    logBadEntry(entry, "class is not a place node");
    return nullptr;
  }
  node->setClassInfo(*info);
  node->_myInfo = entry;
  if (!params.isTable()) node->_myInfo["params"] = Value::table();
  const Value& builtParams = params.isTable() ? params : node->_myInfo.ref("params");
  bool ok = guarded("layout", [&] { node->ctor(builtParams); });
  if (!ok) return nullptr;
  // A top-level entry without `z` (and whose class sets none) takes the default depth of its
  // place on the floor: what stands further forward is drawn over and asked before what
  // stands behind.
  if (parent && parent == strip() && node->_z == 0 && !builtParams.ref("z").isNumber())
    node->_z = floorDepth(node->_position.y);
  if (parent) {
    parent->addChild(node, node->_z);
  } else {
    // Not in a tree yet: held here until the caller adds it somewhere.
    orphans_.erase(std::remove_if(orphans_.begin(), orphans_.end(),
                                  [](const std::shared_ptr<LifeNode>& n) { return n->getParent() || n->isRemoved(); }),
                   orphans_.end());
    orphans_.push_back(node);
  }
  guarded("layout", [&] { node->onRender(); });
  return node.get();
}

static int g_buildDepth = 0;

// A character builds its head and hand parts from its own part entries while it is built; the
// part made from `entry`, if `node` is a character that made one, so it is not made twice.
// Whether `node` is a character is asked once a part entry comes, and once for all its children
// (`*role`, `*asked`).
static LifeNode* partBuiltFrom(LifeNode* node, const Value& entry, GenericRole** role, bool* asked) {
  if (!entry.isTable()) return nullptr;
  // A character builds its parts from part entries only: any other child is built here.
  const std::string* cls = entry.ref("node").stringPtr();
  if (!cls || std::string_view(*cls) != std::string_view(kPartClassName)) return nullptr;
  if (!*asked) {
    *role = dynamic_cast<GenericRole*>(node);
    *asked = true;
  }
  return *role ? (*role)->partBuiltFrom(entry) : nullptr;
}

namespace {
struct BuildDepth {
  BuildDepth() { ++g_buildDepth; }
  ~BuildDepth() { --g_buildDepth; }
};
}  // namespace

LifeNode* LifeToolT::loadUIAndChild(const Value& entry, Node* parent, bool registerTouch) {
  // Nesting deeper than any place needs is not built; it stays in the layout as it is, so
  // building stays bounded whatever a damaged save holds.
  if (g_buildDepth >= kMaxLayoutDepth) {
    logBadEntry(entry, "nested deeper than " + std::to_string(kMaxLayoutDepth) + " levels, kept unbuilt", false);
    return nullptr;
  }
  BuildDepth depth;
  LifeNode* node = loadUI(entry, parent);
  if (!node) return nullptr;
  // The entry's children, then the node's touch registration.
  auto finish = [&](auto& self, LifeNode* n, const Value& e) -> void {
    const Value& kids = e.ref("child");
    GenericRole* role = nullptr;
    bool asked = false;
    for (size_t i = 0; i < kids.size(); ++i) {
      g_buildPath.push_back(int(i));
      Value child = kids.items()[i];  // a copy: building may grow the list
      if (LifeNode* own = partBuiltFrom(n, child, &role, &asked)) {
        // Built already by its character from this very entry: only its children remain.
        if (g_buildDepth >= kMaxLayoutDepth) {
          logBadEntry(child, "nested deeper than " + std::to_string(kMaxLayoutDepth) + " levels, kept unbuilt", false);
        } else {
          BuildDepth childDepth;
          self(self, own, child);
        }
      } else {
        loadUIAndChild(child, n, registerTouch);
      }
      g_buildPath.pop_back();
    }
    if (registerTouch) updateNodeData(n);  // waits with the rest while a list is built
  };
  finish(finish, node, entry);
  return node;
}

void LifeToolT::loadUIByConfig(const Value& list, Node* strip) {
  // Touch registration waits until each top-level entry is built: one pass over its subtree
  // then finds every node's extent in strip space, instead of one walk of each subtree per
  // node, while the entry's nodes are still fresh in memory.
  DeferredSaves saves;
  RoleIdBatch ids;
  LogGather gather;  // a list's bad entries are said once for each fault
  std::vector<PendingReg> pending;
  bool outer = !pendingRegs_;
  if (outer) pendingRegs_ = &pending;
  struct ConfigBuild {
    ConfigBuild() { ++g_configBuilds; }
    ~ConfigBuild() { --g_configBuilds; }
  } building;
  buildConfigList(list, strip);
  if (!outer) return;
  flushPendingRegs();
  pendingRegs_ = nullptr;
}

void LifeToolT::flushPendingRegs() {
  if (!pendingRegs_ || pendingRegs_->empty()) return;
  std::vector<PendingReg>* list = pendingRegs_;
  // The pending list takes the spare storage, so that neither is grown again for every entry.
  std::vector<PendingReg> regs = std::move(spareRegs_);
  regs.clear();
  regs.swap(*list);
  pendingRegs_ = nullptr;  // what registering triggers registers at once
  registerPendingNodes(regs);
  regs.clear();
  spareRegs_ = std::move(regs);
  pendingRegs_ = list;
}

void LifeToolT::registerPendingNodes(std::vector<PendingReg>& pending) {
  Strip* s = strip();
  if (!s) return;
  const std::vector<PendingReg>* outerList = registering_;  // a list built while registering
  registering_ = &pending;
  // Roots of the pending subtrees: pending nodes whose parent is not pending. A live handle
  // keeps its node; nothing here frees one.
  for (auto& r : pending) {
    LifeNode* n = r.handle ? r.node : nullptr;
    if (!n || isNodeGone(n) || !n->passMark()) continue;
    Node* p = n->getParent();
    if (p && p->passMark()) continue;
    if (!p) {
      n->setPassMark(false);
      continue;
    }
    // The parent's transform into strip space (the strip itself: identity).
    Affine toStrip;
    bool underStrip = false;
    for (Node* q = p; q; q = q->getParent()) {
      if (q == s) {
        underStrip = true;
        break;
      }
      toStrip = q->nodeToParentTransform() * toStrip;
    }
    if (!underStrip) {
      // Not in the strip (a holder off the tree): the ordinary registration.
      std::function<void(Node*)> plain = [&](Node* x) {
        for (auto& c : x->getChildren()) plain(c.get());
        if (auto* l = asLife(x); l && l->passMark()) {
          l->setPassMark(false);
          updateNodeData(l);
        }
      };
      plain(n);
      continue;
    }
    bool any = false;
    registerPending(n, toStrip, any);
  }
  for (auto& r : pending)
    if (r.handle) r.node->setPassMark(false);
  registering_ = outerList;
}

// A node's transform into its parent, without the trigonometry when it is neither turned nor
// skewed (nearly every node of a layout).
static Affine toParent(const Node* n) {
  if (n->getRotation() != 0 || n->getSkewX() != 0 || n->getSkewY() != 0) return n->nodeToParentTransform();
  Point ap = n->getAnchorPointInPoints();
  const Point& p = n->getPosition();
  float sx = n->getScaleX(), sy = n->getScaleY();
  return Affine{sx, 0, 0, sy, p.x - ap.x * sx, p.y - ap.y * sy};
}

// The x extent (lowest, highest) of a box of `size` under a transform whose x row is a, c, tx:
// the x of the box's corners as Affine::applyRect finds them, the same arithmetic on x and none
// on y.
static inline std::pair<float, float> xExtent(float a, float c, float tx, const Size& size) {
  const float w = 0.0f + size.width, h = 0.0f + size.height;  // a Rect's max edges
  const float cx[4] = {a * 0.0f + c * 0.0f + tx, a * w + c * 0.0f + tx, a * 0.0f + c * h + tx, a * w + c * h + tx};
  float lo = cx[0], hi = cx[0];
  for (float x : cx) {
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  return {lo, hi};
}

LifeToolT::StripSpan LifeToolT::registerPending(Node* n, const Affine& parentToStrip, bool& any) {
  Affine t = parentToStrip * toParent(n);
  const Size& size = n->getContentSize();
  auto [lo, hi] = xExtent(t.a, t.c, t.tx, size);
  StripSpan box{lo, hi - lo};
  // The unions as Rect::unionWith makes them.
  any = size.width > 0 || size.height > 0;
  auto unite = [&](const StripSpan& cb) {
    if (!any) {
      box = cb;
      any = true;
    } else {
      float mn = std::min(box.x, cb.x);
      float mx = std::max(box.x + box.w, cb.x + cb.w);
      box = {mn, mx - mn};
    }
  };
  for (auto& c : n->getChildren()) {
    if (!c->isVisible()) continue;
    if (c->getChildrenCount() == 0 && !c->passMark()) {
      // A leaf with nothing to register (a limb, a picture): only the x row of its transform
      // is needed, as the product with it would give it.
      Affine o = toParent(c.get());
      float a = t.a * o.a + t.c * o.b;
      float cc = t.a * o.c + t.c * o.d;
      float tx = t.a * o.tx + t.c * o.ty + t.tx;
      auto [clo, chi] = xExtent(a, cc, tx, c->getContentSize());
      unite({clo, chi - clo});
      continue;
    }
    bool childAny = false;
    unite(registerPending(c.get(), t, childAny));
  }
  if (n->passMark()) {
    n->setPassMark(false);
    auto* l = static_cast<LifeNode*>(n);
    const Handle<LifeNode>* own = nullptr;
    if (registering_ && l->pendingReg_ < registering_->size() && (*registering_)[l->pendingReg_].node == l)
      own = &(*registering_)[l->pendingReg_].handle;
    registerBox(l, box.x, box.x + box.w, own);
  }
  return box;
}

void LifeToolT::buildConfigList(const Value& list, Node* strip) {
  std::vector<Value> later;
  BaseMainLayer* layer = this->layer();
  for (size_t i = 0; i < list.size(); ++i) {
    Value e = list.at(i);  // a copy: building may grow the list
    if (e.ref("parentId").isNumber()) {
      later.push_back(e);
      continue;
    }
    g_buildPath = {int(i)};
    loadUIAndChild(e, strip);
    if (strip == this->strip()) flushPendingRegs();
  }
  // Characters that sit in holders go in once every holder exists; a holder that takes one is
  // registered again with it.
  for (auto& e : later) {
    int pid = e.get("parentId").asInt();
    LifeNode* holder = layer ? layer->roleHolder(pid) : nullptr;
    if (holder) {
      loadUIAndChild(e, holder);
      updateNodeData(holder);
    } else {
      loadUIAndChild(e, strip);
    }
  }
  g_buildPath.clear();
}

void LifeToolT::nodeInitDataAndChild(Node* root) {
  if (!root) return;
  DeferredSaves saves;  // nodes that record their state as they start: one write at the end
  std::vector<NodePtr> kids = root->getChildren();
  for (auto& c : kids) {
    if (auto* l = asLife(c.get())) guarded("layout", [&] { l->initData(); });
    nodeInitDataAndChild(c.get());
  }
}

// ---------------- Saving ----------------

bool findEntry(const Value& list, const Value& entry, Value* owner, size_t* index) {
  if (!entry.isTable()) return false;
  // Depth first, in list order, with a stack of its own: saved lists can nest deeply.
  std::vector<std::pair<Value, size_t>> stack{{list, 0}};
  while (!stack.empty()) {
    auto& [l, i] = stack.back();
    if (i >= l.size()) {
      stack.pop_back();
      continue;
    }
    Value e = l.at(i++);
    if (e.same(entry)) {
      if (owner) *owner = l;
      if (index) *index = i - 1;
      return true;
    }
    Value kids = e.get("child");
    if (kids.isTable() && kids.size() > 0) stack.push_back({kids, 0});
  }
  return false;
}

static Value placeList() {
  Strip* s = LifeTool.strip();
  if (!s) return {};
  return s->_myInfo.get("child");
}

void LifeToolT::flushPlace() {
  BaseMainLayer* layer = this->layer();
  if (!layer) return;
  if (deferSaves_ > 0) {
    savePending_ = true;
    return;
  }
  savePending_ = false;
  // The place's list and the role bar's record (a character that left the bar for the
  // place) reach storage together.
  StorageTransaction tx;
  if (RoleScrollview* row = roleScrollviewOf(layer)) {
    row->syncItems();
    if (g_barChanged) row->saveStore();
  }
  g_barChanged = false;
  layer->storePlaceList(placeList());
  SavedLayouts::instance().flush();
}

void LifeToolT::stageRoleIdCarriers() {
  BaseMainLayer* layer = this->layer();
  if (!layer || !strip() || leaving) return;
  StorageTransaction tx;
  if (RoleScrollview* row = roleScrollviewOf(layer)) row->syncItems();
  layer->storePlaceList(placeList());
  SavedLayouts::instance().flush();
}

LifeToolT::DeferredSaves::DeferredSaves() { ++LifeTool.deferSaves_; }

LifeToolT::DeferredSaves::~DeferredSaves() {
  if (--LifeTool.deferSaves_ > 0 || !LifeTool.savePending_) return;
  guarded("save", [] { LifeTool.flushPlace(); });
}

bool LifeToolT::inPlaceLayout(LifeNode* node) {
  return node && findEntry(placeList(), node->_myInfo, nullptr, nullptr);
}

// The role bar's record holds its characters' entries, and in them what they carry. An entry
// found below one of them: the list that holds it and its index there.
static bool findInRoleBar(const Value& entry, Value* owner, size_t* index) {
  BaseMainLayer* layer = LifeTool.layer();
  RoleScrollview* row = layer ? roleScrollviewOf(layer) : nullptr;
  if (!row || !entry.isTable()) return false;
  for (auto& h : row->_items) {
    if (!h || isNodeGone(h) || !h->_myInfo.isTable()) continue;
    if (findEntry(h->_myInfo.get("child"), entry, owner, index)) return true;
  }
  return false;
}

// Whether a holder's entry is kept in the role bar's record (one of its characters, or a part
// or prop one of them carries).
static bool heldInRoleBar(const LifeNode* holder) {
  BaseMainLayer* layer = LifeTool.layer();
  RoleScrollview* row = layer ? roleScrollviewOf(layer) : nullptr;
  if (!row || !holder || !holder->_myInfo.isTable()) return false;
  for (auto& h : row->_items)
    if (h && !isNodeGone(h) && h->_myInfo.same(holder->_myInfo)) return true;
  return findInRoleBar(holder->_myInfo, nullptr, nullptr);
}

// Whether an entry is still flagged for the place and floor it was filed on.
static bool stillBound(const Value& entry, const SentEntry& s) {
  const Value& scene = entry.ref("sceneId");
  return scene.isNumber() && std::to_string(scene.asInt()) == s.scene && entry.ref("nowIndex").asInt(1) == s.floor;
}

bool moveEntry(LifeNode* node, Value to, const LifeNode* toHolder) {
  if (!node || !node->_myInfo.isTable()) return false;
  const Value& entry = node->_myInfo;
  if (SentEntry* s = sentOf(entry)) {
    auto& saved = SavedLayouts::instance();
    saved.unsend(s->scene, s->floor, s->copy);
    if (stillBound(entry, *s) && !(toHolder && heldInRoleBar(toHolder))) {
      // Still on its way (its ride moves or lets go of it here): what changed goes with the
      // filed copy, and no store of this place holds it.
      s->copy = entry.deepCopy();
      saved.send(s->copy);
      return true;
    }
    // Taken back (into the role bar, or no longer flagged for there): this place holds it again.
    g_sent.erase(g_sent.begin() + (s - g_sent.data()));
  }
  Value owner;
  size_t idx = 0;
  bool held = findEntry(placeList(), entry, &owner, &idx);
  if (!held && findInRoleBar(entry, &owner, &idx)) {
    held = true;
    g_barChanged = true;
  }
  if (toHolder && heldInRoleBar(toHolder)) g_barChanged = true;
  // Where it is already: it keeps its place in that list.
  if (held && to.isTable() && owner.same(to)) return true;
  if (held) owner.removeAt(idx);
  if (to.isTable()) to.push(entry);
  return held || to.isTable();
}

bool sendEntry(LifeNode* node, int sceneId, int floor) {
  if (!node) return false;
  Value& entry = node->_myInfo;
  if (!entry.isTable()) entry = Value::object({{"node", Value(node->className())}, {"params", Value::table()}});
  if (!entry.get("params").isTable()) entry["params"] = Value::table();
  entry["sceneId"] = Value(sceneId);
  entry["nowIndex"] = Value(floor);
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer || !LifeTool.strip()) return false;
  if (layer->_sceneId == sceneId)
    for (auto& [f, list] : layer->placeFloorLists())
      if (f == floor) return false;  // a floor of the running place: its list keeps it, flagged
  StorageTransaction tx;
  if (SentEntry* s = sentOf(entry)) {
    SavedLayouts::instance().unsend(s->scene, s->floor, s->copy);
    g_sent.erase(g_sent.begin() + (s - g_sent.data()));
  }
  // Out of every store of this place, and into the target's in the same write.
  moveEntry(node, Value());
  Value copy = entry.deepCopy();
  SavedLayouts::instance().send(copy);
  g_sent.push_back({entry, copy, std::to_string(sceneId), floor});
  LifeTool.flushPlace();
  return true;
}

void LifeToolT::removeData(LifeNode* node) {
  if (moveEntry(node, Value())) flushPlace();
}

void LifeToolT::saveData(LifeNode* node, std::optional<Point> pos, Node* parent, bool flag) {
  (void)flag;
  if (!node || !strip()) return;
  Value& entry = node->_myInfo;
  if (!entry.isTable()) {
    entry = Value::object({{"node", Value(node->className())}, {"params", Value::table()}});
  }
  if (!entry.get("params").isTable()) entry["params"] = Value::table();
  if (!parent) parent = node->getParent();
  Point p = pos ? *pos : node->getPosition();
  Value list;
  LifeNode* holder = asLife(parent);
  if (holder && holder->_myInfo.isTable()) {
    Value& kids = holder->_myInfo["child"];
    if (!kids.isTable()) kids = Value::table();
    list = kids;
  } else {
    if (parent && parent != strip()) {
      // Not in a holder and not on the strip (still under the finger): strip coordinates.
      p = strip()->convertToNodeSpace(parent->convertToWorldSpace(p));
    }
    list = placeList();
  }
  // Out of whatever held it (the place's list, a hand in the role bar) and into its new
  // holder, both written by the flush below.
  moveEntry(node, list, holder);
  entry["params"]["position"] = Value(p);
  entry["params"]["z"] = Value(node->getLocalZOrder());
  if (list.same(placeList()))
    if (BaseMainLayer* layer = LifeTool.layer()) layer->rootEntrySaved(node, entry);
  if (holder && holder->_tblIndex && node->_myType == "RoleNode") entry["parentId"] = Value(*holder->_tblIndex);
  else if (!holder && node->_myType == "RoleNode") entry.erase("parentId");
  flushPlace();
}

void LifeToolT::saveNodeInfo(LifeNode* node, const std::string& key, const Value& value) {
  if (!node) return;
  if (!node->_myInfo.isTable()) return;
  node->_myInfo["params"][key] = value;
  flushPlace();
}

void LifeToolT::updatetDustbinConfig(LifeNode* node, LifeNode* bin) {
  // What a dustbin swallows is gone from the place, and the ledger knows it was used up. A
  // printed bakery cake takes its photo file with it: the file was made for that cake alone.
  if (node && !isNodeGone(node))
    ledger::usedUp(node->_myInfo, std::string("binned by ") + (bin ? bin->className() : std::string("a bin")) +
                                      " in " + ledger::hereName());
  removeData(node);
  if (node && node->className() == "D_foodCakeBakery" && isPictureFolderPng(node->_imgName))
    IO.remove(node->_imgName);
}

// ---------------- Touch registry ----------------

static std::string bucketKey(float x, float len) { return std::to_string(int(std::floor(x / len))); }

void LifeToolT::clearMapTable() {
  mapTable.clear();
  bucketHoles_.clear();
  kindBuckets_.clear();
  // Slots nodes still hold point into the old table; a new generation disowns them.
  ++mapGeneration_;
}

bool LifeToolT::isRegistered(const LifeNode* node) const {
  return node && !node->touchSlots_.empty() && node->touchSlotsGeneration_ == mapGeneration_;
}

void LifeToolT::clearNodeData(LifeNode* node) {
  if (!node) return;
  auto slots = std::move(node->touchSlots_);
  node->touchSlots_.clear();
  if (node->touchSlotsGeneration_ != mapGeneration_) return;
  for (auto& s : slots) {
    Bucket& list = *s.list;
    if (s.index >= list.size() || list[s.index].get() != node) continue;
    list[s.index].reset();
    ++bucketHoles_[&list];
  }
  for (auto& s : slots) {
    Bucket& list = *s.list;
    auto it = bucketHoles_.find(&list);
    if (it != bucketHoles_.end() && it->second >= 16 && it->second * 2 >= list.size()) compactBucket(list);
  }
}

void LifeToolT::compactBucket(Bucket& list) {
  // Keeps the order of the live entries and moves each one's slot with it.
  size_t to = 0;
  for (size_t from = 0; from < list.size(); ++from) {
    LifeNode* n = list[from].get();
    if (!n) continue;
    if (to != from) {
      if (n->touchSlotsGeneration_ == mapGeneration_)
        for (auto& s : n->touchSlots_)
          if (s.list == &list && s.index == from) {
            s.index = to;
            break;
          }
      list[to] = std::move(list[from]);
    }
    ++to;
  }
  list.resize(to);
  bucketHoles_.erase(&list);
}

void LifeToolT::updateNodeData(LifeNode* node) {
  if (!node || !strip()) return;
  if (pendingRegs_) {
    // A list is being built: the node is registered with the rest once it is complete, at
    // its final place.
    if (!node->passMark()) {
      node->setPassMark(true);
      node->pendingReg_ = unsigned(pendingRegs_->size());
      pendingRegs_->push_back({node, Handle<LifeNode>(std::static_pointer_cast<LifeNode>(node->self()))});
    }
    return;
  }
  Rect world = node->getCascadeBoundingBoxWorld();
  Point a = strip()->convertToNodeSpace(world.origin);
  Point b = strip()->convertToNodeSpace(Point(world.getMaxX(), world.getMaxY()));
  registerBox(node, std::min(a.x, b.x), std::max(a.x, b.x));
}

LifeToolT::KindBuckets& LifeToolT::bucketsOf(const std::string& kind) {
  for (auto& k : kindBuckets_)
    if (keyIs(k.name, kind)) return k;
  kindBuckets_.push_back({kind, {}, {}});
  return kindBuckets_.back();
}

LifeToolT::Bucket& LifeToolT::bucketAt(KindBuckets& kind, int bucket) {
  Bucket** slot = nullptr;
  if (bucket >= 0 && bucket < kDirectBuckets) {
    if (kind.direct.size() <= size_t(bucket)) kind.direct.resize(size_t(bucket) + 1, nullptr);
    slot = &kind.direct[size_t(bucket)];
  } else {
    slot = &kind.other[bucket];
  }
  if (!*slot) *slot = &mapTable[kind.name][std::to_string(bucket)];
  return **slot;
}

void LifeToolT::registerBox(LifeNode* node, float x0, float x1, const Handle<LifeNode>* handle) {
  if (!node->touchSlots_.empty()) clearNodeData(node);  // a first registration has none to clear
  Handle<LifeNode> made;
  if (!handle) made = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(node->self()));
  const Handle<LifeNode>& h = handle ? *handle : made;
  node->touchSlotsGeneration_ = mapGeneration_;
  auto add = [&](Bucket& list) {
    node->touchSlots_.push_back({&list, list.size()});
    list.push_back(h);
  };
  int k0 = int(std::floor(x0 / INTERVAL_LENGTH)), k1 = int(std::floor(x1 / INTERVAL_LENGTH));
  if (k1 - k0 > 200) k1 = k0 + 200;
  node->touchSlots_.reserve(size_t(std::max(0, k1 - k0 + 1)) + node->_areaTable.size());
  KindBuckets& kind = bucketsOf(node->_myType);
  for (int k = k0; k <= k1; ++k) add(bucketAt(kind, k));
  if (!node->_areaTable.empty()) {
    auto& buckets = mapTable[node->_myType];
    for (auto& extra : node->_areaTable) add(buckets[extra]);
  }
}

// The prop or character carrying a node that takes no touch now (a packaging in a shut drawer,
// a prop still hopping into place): what such a node carries is out of reach too. A
// character's hand does not decide; a static holder ends the walk (an untouchable static,
// such as an empty place, still lets its contents be touched).
LifeNode* LifeToolT::untouchableCarrier(const LifeNode* n) {
  for (Node* p = n ? n->getParent() : nullptr; p; p = p->getParent()) {
    LifeNode* l = asLife(p);
    if (!l) continue;
    if (l->_myType == "PartNode") continue;
    if (l->_myType != "DynamicNode" && l->_myType != "RoleNode") return nullptr;
    if (l->_ignoreTouch) return l->loadTouchableWhenIgnored() ? nullptr : l;
  }
  return nullptr;
}

std::vector<LifeNode*> LifeToolT::defaultTouchSearch(const Point& world, const std::vector<std::string>& kindsIn) {
  std::vector<LifeNode*> out;
  if (!strip()) return out;
  const auto& kinds = kindsIn.empty() ? kAllKinds : kindsIn;
  Point p = strip()->convertToNodeSpace(world);
  std::string key = bucketKey(p.x, INTERVAL_LENGTH);
  for (auto& kind : kinds) {
    auto kt = mapTable.find(kind);
    if (kt == mapTable.end()) continue;
    auto bt = kt->second.find(key);
    if (bt == kt->second.end()) continue;
    for (auto& h : bt->second) {
      LifeNode* n = h.get();
      if (isNodeGone(n) || n->_ignoreTouch || !n->hasTapHandlers() || !n->isVisibleCascade()) continue;
      if (!n->getTouchBox().containsPoint(world)) continue;
      if (!n->canBeTouch(world) || untouchableCarrier(n)) continue;
      if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
  }
  return out;
}

LifeToolT::DrawOrderSnapshot::DrawOrderSnapshot() {
  if (LifeTool.drawSnapshots_++ > 0) return;
  Scene* scene = Director::instance().getRunningScene();
  Node* root = scene ? static_cast<Node*>(scene) : (LifeTool.strip() ? LifeTool.strip()->getRoot() : nullptr);
  auto& order = LifeTool.drawOrder_;
  order.clear();
  if (!root) return;
  unsigned long idx = 0;
  std::function<void(Node*)> walk = [&](Node* n) {
    auto& kids = n->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walk(kids[i].get());
    order[n] = ++idx;
    for (; i < kids.size(); ++i) walk(kids[i].get());
  };
  walk(root);
}

LifeToolT::DrawOrderSnapshot::~DrawOrderSnapshot() {
  if (--LifeTool.drawSnapshots_ == 0) LifeTool.drawOrder_.clear();
}

LifeNode* LifeToolT::probeTouch(const Point& world, bool* off) {
  BaseMainLayer* layer = this->layer();
  bool blocked = (layer && layer->_noTouch) || drag_.active || tap_.node || scroll_.active;
  if (off) *off = blocked;
  if (blocked) return nullptr;
  return getTouchNodeByPoint(world, {});
}

unsigned long LifeToolT::drawIndex(Node* target) {
  if (drawSnapshots_ > 0) {
    auto it = drawOrder_.find(target);
    return it == drawOrder_.end() ? 0 : it->second;
  }
  Scene* scene = Director::instance().getRunningScene();
  Node* root = scene ? static_cast<Node*>(scene) : (strip() ? strip()->getRoot() : nullptr);
  if (!root) return 0;
  unsigned long idx = 0, found = 0;
  std::function<bool(Node*)> walk = [&](Node* n) {
    auto& kids = n->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
      if (walk(kids[i].get())) return true;
    ++idx;
    if (n == target) {
      found = idx;
      return true;
    }
    for (; i < kids.size(); ++i)
      if (walk(kids[i].get())) return true;
    return false;
  };
  walk(root);
  return found;
}

namespace {

// A node's place in draw order, asked of the node alone (its branch from the root down), without
// a walk of the scene: at each level the branch's child by depth, then arrival; the node itself
// after its children below zero and before the others. Keys compare as draw order.
struct DrawKey {
  static constexpr int kLevels = 40;
  std::array<std::pair<int, unsigned long>, kLevels> at;
  int n = 0;
  bool deep = false;  // a branch deeper than kLevels: asked by a walk instead
  bool operator<(const DrawKey& o) const {
    for (int i = 0; i < n && i < o.n; ++i)
      if (at[size_t(i)] != o.at[size_t(i)]) return at[size_t(i)] < o.at[size_t(i)];
    return n < o.n;
  }
};

// The key of `node` and the root its branch ends in.
const Node* drawKey(const Node* node, DrawKey& key) {
  std::array<const Node*, DrawKey::kLevels> path;
  int depth = 0;
  const Node* top = node;
  for (const Node* p = node; p; p = p->getParent()) {
    top = p;
    if (!p->getParent()) break;
    if (depth == DrawKey::kLevels - 1) {
      key.deep = true;
      while (top->getParent()) top = top->getParent();
      return top;
    }
    path[size_t(depth++)] = p;
  }
  key.n = 0;
  for (int i = depth - 1; i >= 0; --i)
    key.at[size_t(key.n++)] = {path[size_t(i)]->getLocalZOrder(), path[size_t(i)]->getOrderOfArrival() + 1};
  key.at[size_t(key.n++)] = {0, 0};
  return top;
}

}  // namespace

namespace {

// What the touch search orders by: asked last or not, in the running scene or not, and the
// place in draw order (a key, or the index of a walk).
struct Priority {
  bool last = false, inScene = false;
  DrawKey key;
  unsigned long index = 0;
};

// Whether `a` is asked before `b` (front-most first; what is not in the running scene after all
// that is, as drawIndex answers 0 for it; those asked last after the others).
bool asksFirst(const Priority& a, const Priority& b, bool byIndex) {
  if (a.last != b.last) return b.last;
  if (byIndex) return a.index > b.index;
  if (a.inScene != b.inScene) return a.inScene;
  if (!a.inScene) return false;
  return b.key < a.key;
}

}  // namespace

void LifeToolT::sortByPriority(std::vector<LifeNode*>& list) {
  if (list.size() < 2) return;
  // Asked of the nodes at hand alone, not by a walk of the scene (unless a snapshot of the
  // order is kept, or a branch is very deep).
  Scene* scene = Director::instance().getRunningScene();
  const Node* root = scene ? static_cast<Node*>(scene) : (strip() ? strip()->getRoot() : nullptr);
  std::vector<Priority> keys(list.size());
  bool byIndex = drawSnapshots_ > 0;
  for (size_t i = 0; i < list.size(); ++i) {
    keys[i].last = list[i]->getNodePriority().z == -9999;
    keys[i].inScene = root && drawKey(list[i], keys[i].key) == root;
    if (keys[i].key.deep) byIndex = true;
  }
  if (byIndex)
    for (size_t i = 0; i < list.size(); ++i) keys[i].index = drawIndex(list[i]);
  std::vector<size_t> order(list.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return asksFirst(keys[a], keys[b], byIndex); });
  std::vector<LifeNode*> sorted(list.size());
  for (size_t i = 0; i < order.size(); ++i) sorted[i] = list[order[i]];
  list.swap(sorted);
}

LifeNode* LifeToolT::getTouchNodeByPoint(const Point& world, const std::vector<std::string>& kinds) {
  auto list = getCanTocuhNodeByPoint ? getCanTocuhNodeByPoint(world, kinds) : defaultTouchSearch(world, kinds);
  if (list.empty()) return nullptr;
  if (list.size() == 1) return list.front();
  if (drawSnapshots_ > 0) {
    sortByPriority(list);
    return list.front();
  }
  // The first sortByPriority would give, in one pass.
  Scene* scene = Director::instance().getRunningScene();
  const Node* root = scene ? static_cast<Node*>(scene) : (strip() ? strip()->getRoot() : nullptr);
  Priority best, next;
  LifeNode* front = nullptr;
  for (LifeNode* n : list) {
    next.last = n->getNodePriority().z == -9999;
    next.key.deep = false;
    next.inScene = root && drawKey(n, next.key) == root;
    if (next.key.deep) {
      sortByPriority(list);
      return list.front();
    }
    if (!front || asksFirst(next, best, false)) {
      best = next;
      front = n;
    }
  }
  return front;
}

std::vector<LifeNode*> LifeToolT::getNodesByRect(const Rect& world, const std::vector<std::string>& kindsIn) {
  std::vector<LifeNode*> out;
  if (!strip()) return out;
  const auto& kinds = kindsIn.empty() ? kAllKinds : kindsIn;
  for (auto& kind : kinds) {
    auto kt = mapTable.find(kind);
    if (kt == mapTable.end()) continue;
    for (auto& [key, list] : kt->second)
      for (auto& h : list) {
        LifeNode* n = h.get();
        if (isNodeGone(n) || !n->isVisibleCascade()) continue;
        if (std::find(out.begin(), out.end(), n) != out.end()) continue;
        if (n->getInteractiveBox().intersectsRect(world) || n->getBoundingBoxWorld().intersectsRect(world))
          out.push_back(n);
      }
  }
  return out;
}

std::vector<LifeNode*> LifeToolT::dropCandidates(LifeNode* n) {
  std::vector<LifeNode*> out;
  if (isNodeGone(n)) return out;
  Rect box = n->getBoundingBoxWorld();
  for (auto& kind : {"StaticNode", "PartNode"}) {
    auto kt = mapTable.find(kind);
    if (kt == mapTable.end()) continue;
    for (auto& [key, list] : kt->second)
      for (auto& h : list) {
        LifeNode* c = h.get();
        if (isNodeGone(c) || c == n || c->_ignoreDetect || n->isAncestorOf(c) || !c->isVisibleCascade()) continue;
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (!c->getInteractiveBox().intersectsRect(box) || inClosedRoleBar(c)) continue;
        out.push_back(c);
      }
  }
  sortByPriority(out);
  return out;
}

// ---------------- Placement (host/floor_fall.cpp) ----------------

Point LifeToolT::floorPointBelow(const Point& sp, LifeNode* node) { return town::floorPointBelow(sp, node); }
Point LifeToolT::getFloorPoint(LifeNode* node, float disy) { return floorPointOf(node, disy); }
std::optional<float> LifeToolT::getMaxPosY(LifeNode* node) { return floorTopY(node); }
std::optional<float> LifeToolT::defaultPlaceNodeToFloor(LifeNode* node, const FloorParams& params, bool force) {
  (void)force;
  return fallToFloor(node, params);
}
LifeNode* LifeToolT::defaultPlaceNode(LifeNode* node, Node* parent, const PlaceParams& params) {
  return layIntoHolder(node, parent, params);
}
void LifeToolT::placeNodeSide(LifeNode* holder, LifeNode* node) { fallBeside(holder, node); }

LifeNode* LifeToolT::offerToRoleHolders(LifeNode* n, LifeNode* skip) {
  if (isNodeGone(n) || n->_myType != "RoleNode") return nullptr;
  Rect box = n->getBoundingBoxWorld();
  std::vector<LifeNode*> seats;
  for (LifeNode* c : getNodesByRect(box, {"DynamicNode"})) {
    if (!c->_canPlaceRole || c == n || c == skip || c->_ignoreDetect || c->_isTouch || inClosedRoleBar(c)) continue;
    if (n->isAncestorOf(c) || !c->getInteractiveBox().intersectsRect(box)) continue;
    seats.push_back(c);
  }
  sortByPriority(seats);
  for (LifeNode* c : seats) {
    bool r = false;
    guarded("touch", [&] { r = c->staticJudgeNode(n); });
    if (r) return c;
    if (isNodeGone(n)) return nullptr;
  }
  return nullptr;
}

void LifeToolT::pickNode(LifeNode* node) {
  if (isNodeGone(node)) return;
  LifeNode* holder = node->holder();
  if (holder) {
    if (node->_myType == "RoleNode") holder->roleTouchBegan(node);
    else holder->nodeTouchBegan(node);
  }
}

void LifeToolT::changeParentToRootNode(LifeNode* node, LifeNode* holder, Point pos, bool isInit) {
  if (isNodeGone(node) || !strip()) return;
  // `pos` is in the holder's space; the node keeps its entry in the holder's content and is
  // drawn by its height on the strip. Just laid into the holder, it keeps where the holder laid
  // it (the holders' rest check may have laid it again elsewhere in it).
  Point at = !isInit && node->getParent() == holder ? node->getPosition() : pos;
  if (holder && !isNodeGone(holder)) {
    at = strip()->convertToNodeSpace(holder->convertToWorldSpace(at));
    node->_rootHolder = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(holder->self()));
  } else {
    node->_rootHolder = Handle<LifeNode>();
  }
  keepWorldPlace(node, strip(), floorDepth(at.y));
  node->setPosition(at);
}

void LifeToolT::releaseFromRootHolder(LifeNode* node) {
  if (!node) return;
  LifeNode* h = node->holder();
  node->_rootHolder = Handle<LifeNode>();
  if (!h || h == node->getParent() || !h->_myInfo.isTable() || !node->_myInfo.isTable()) return;
  Value kids = h->_myInfo.get("child");
  if (kids.isTable()) T.removeOrder(kids, node->_myInfo);
}

// ---------------- Queries ----------------

int LifeToolT::getNodeChildNum(Node* node) {
  if (!node) return 0;
  int n = 0;
  for (auto& c : node->getChildren()) {
    auto* l = asLife(c.get());
    if (l && !l->isRemoved() && (l->_myType == "DynamicNode" || l->_myType == "RoleNode")) ++n;
  }
  return n;
}

int LifeToolT::getRoleChildNum(Node* node) {
  if (!node) return 0;
  int n = 0;
  for (auto& c : node->getChildren()) {
    auto* l = asLife(c.get());
    if (l && !l->isRemoved() && l->_myType == "RoleNode") ++n;
  }
  return n;
}

LifeNode* LifeToolT::getTopNode(LifeNode* node) {
  if (!node) return nullptr;
  LifeNode* top = node;
  for (;;) {
    LifeNode* next = nullptr;
    for (auto& c : top->getChildren()) {
      auto* l = asLife(c.get());
      if (l && l->_myType == "DynamicNode") next = l;
    }
    if (!next) return top;
    top = next;
  }
}

int LifeToolT::getSceneIdByName(const std::string& name) {
  static const std::map<std::string, int> ids = {
      {"market_zvhome", 11},      {"market_diyroom", 30},    {"market_diyroom02", 31},   {"market_bakery", 21},
      {"market_luxurymall", 45},  {"market_hospital", 10},   {"market_supermarket", 3},  {"market_snackstreet", 25},
      {"market_nursery", 12},     {"market_petshop", 23},    {"market_seniorhighschool", 61},
      {"market_diyvilla", 59},    {"market_diyhotel", 54},   {"market_diycountrysidemanor", 69},
      {"market_diyluxuryhome", 68}, {"market_diypalace", 55}, {"market_diyhome", 39},     {"market_diyrestaurant", 50},
      {"market_dormitory", 60},
      {"market_diymushroom", 56},
      {"market_christmashouse", 32},
      {"market_couture", 46},
  };
  auto it = ids.find(name);
  return it == ids.end() ? 0 : it->second;
}

// ---------------- Scrolling ----------------

void LifeToolT::stopSceneMove(Node*) {
  Strip* s = strip();
  if (!s) return;
  if (inertiaId_) s->unschedule(inertiaId_);
  if (autoScrollId_) s->unschedule(autoScrollId_);
  inertiaId_ = autoScrollId_ = 0;
  scroll_.velocity = 0;
}

void LifeToolT::sceneMove(Node* node, int dir) { sceneMove(node, float(dir)); }

void LifeToolT::sceneMove(Node* node, float speed) {
  Strip* s = strip();
  if (!s || s->_sceneMoveLock) return;
  constexpr float kStep = 8;
  if (!node || node != static_cast<Node*>(layer())) {
    // A dragged node at a screen edge: one step per call.
    s->scrollTo(s->getPositionX() - speed * kStep);
    return;
  }
  // The main layer asks for a scroll that runs every frame until stopSceneMove.
  if (autoScrollId_) s->unschedule(autoScrollId_);
  autoScrollId_ = s->scheduleUpdate(
      [this, speed](float) {
        if (Strip* st = strip()) st->scrollTo(st->getPositionX() - speed * kStep);
      },
      0);
}

void LifeToolT::easingSceneMoveX() {
  Strip* s = strip();
  if (!s || s->_sceneMoveLock || std::fabs(scroll_.velocity) < 1) return;
  if (inertiaId_) s->unschedule(inertiaId_);
  inertiaId_ = s->scheduleUpdate(
      [this](float dt) {
        Strip* st = strip();
        if (!st) return;
        scroll_.velocity *= std::pow(0.05f, dt);  // glide out over about a second
        st->scrollTo(st->getPositionX() + scroll_.velocity * dt);
        if (std::fabs(scroll_.velocity) < 5) {
          st->unschedule(inertiaId_);
          inertiaId_ = 0;
        }
      },
      0);
}

void LifeToolT::cancelActiveTouches() {
  // A node held by a finger is not left in the air: it lands on the floor.
  LifeNode* held = drag_.active ? drag_.node.get() : nullptr;
  drag_ = {};
  if (BaseMainLayer* l = this->layer()) l->_inTouchRole.reset();
  if (held && !isNodeGone(held)) {
    held->_isTouch = false;
    guarded("touch", [&] { held->placeFloor(); });
  }
  tap_ = {};
  scroll_.active = false;
}

void LifeToolT::openRootNodeSchedule() {
  Strip* s = strip();
  if (!s) return;
  if (rootScheduleId_) s->unschedule(rootScheduleId_);
  // Late in the frame's updates, after touch, inertia and automatic scrolling moved the strip.
  rootScheduleId_ = s->scheduleUpdate(
      [this](float) {
        if (BaseMainLayer* l = layer()) guarded("update", [&] { l->updateBgNodeY(); });
      },
      1000);
  if (BaseMainLayer* l = layer()) l->updateBgNodeY();
}
void LifeToolT::startSetSoundArea() {}
void LifeToolT::stopSetSoundArea() {}

void LifeToolT::unbindTouchNode() {
  if (Strip* s = strip()) s->unbindTouch();
}

// ---------------- Touch input ----------------

void LifeToolT::beginDrag(LifeNode* n, LifeNode* holder, float x, float y, const Touches& t, int id, bool callNode) {
  BaseMainLayer* layer = this->layer();
  Point world(x, y);
  // A finger's release is offered to every holder, the one the node came from included.
  n->_judgeNode.reset();
  noteLiftedFrom(n);
  n->stopAllActions();
  n->_isTouch = true;
  n->_isMove = false;
  if (callNode) {
    lifting_ = n;
    guarded("touch", [&] { n->onTouchBegan2(x, y, t); });
    lifting_ = nullptr;
    if (isNodeGone(n)) return;
  }
  n->playClickSound(1);
  Node* top = layer ? static_cast<Node*>(layer) : strip() ? strip()->getParent() : nullptr;
  if (top) keepWorldPlace(n, top, 1000);
  clearNodeData(n);
  drag_.node = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(n->self()));
  drag_.holder = holder ? Handle<LifeNode>(std::static_pointer_cast<LifeNode>(holder->self())) : Handle<LifeNode>();
  drag_.offset = n->getPosition() - (top ? top->convertToNodeSpace(world) : world);
  drag_.touchId = id;
  drag_.active = true;
  if (layer && n->_myType == "RoleNode") layer->_inTouchRole = drag_.node;
  if (layer) layer->nodeTouchBeganEvent(n);
}

bool LifeToolT::takeOverTouch(LifeNode* n, float x, float y, const Touches& t) {
  if (!n || isNodeGone(n) || n == lifting_ || drag_.node.get() == n || !strip()) return false;
  int id = t.empty() ? (tap_.node ? tap_.touchId : 0) : t[0].id;
  // The touch that a tapped fixture holds, or a finger that holds nothing yet.
  if (drag_.active && drag_.touchId == id) return false;
  if (tap_.node && tap_.touchId == id) tap_ = {};
  if (scroll_.active && scroll_.touchId == id) scroll_ = {};
  beginDrag(n, n->holder(), x, y, t, id, false);
  return true;
}

int LifeToolT::touchBegan(float x, float y, const Touches& t) {
  BaseMainLayer* layer = this->layer();
  int id = t.empty() ? 0 : t[0].id;
  if (layer && layer->_guideBeforeTouchCallback && layer->_guideBeforeTouchCallback(x, y, t))
    return SIGN_TOUCH_BEGAN_SWALLOWS;
  if (layer && layer->_noTouch) return SIGN_TOUCH_BEGAN_SWALLOWS;
  bool busy = drag_.active || tap_.node || scroll_.active;
  ++_fingerNum;
  if (busy) return SIGN_TOUCH_BEGAN_SWALLOWS;
  Point world(x, y);
  LifeNode* n = getTouchNodeByPoint(world, {});
  // A prop whose entry sets `ignoreMove` stays where it lies: the finger neither lifts it nor
  // scrolls the strip past it (what it holds is found and lifted on its own).
  if (n && n->_myType == "DynamicNode" && n->_myInfo.ref("params").ref("ignoreMove").asBool(false))
    return SIGN_TOUCH_BEGAN_SWALLOWS;
  if (n && (n->_myType == "DynamicNode" || n->_myType == "RoleNode")) return liftNode(n, x, y, t);
  if (n) {
    tap_.node = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(n->self()));
    tap_.touchId = id;
    tap_.start = world;
    guarded("touch", [&] { n->onTouchBegan2(x, y, t); });
    return SIGN_TOUCH_BEGAN_SWALLOWS;
  }
  superBegin(x, y, t, nullptr);
  return SIGN_TOUCH_BEGAN_SWALLOWS;
}

void LifeToolT::handOverTouch(LifeNode* node, float x, float y, const Touches& t) {
  if (isNodeGone(node) || drag_.active) return;
  int id = t.empty() ? 0 : t[0].id;
  if (tap_.node && tap_.touchId == id) tap_ = {};
  liftNode(node, x, y, t);
}

int LifeToolT::liftNode(LifeNode* n, float x, float y, const Touches& t) {
  int id = t.empty() ? 0 : t[0].id;
  // Lift: the holder hears of it while the node is still its child.
  LifeNode* holder = n->holder();
  n->_rootHolder = Handle<LifeNode>();
  if (holder) {
    if (n->_myType == "RoleNode") guarded("touch", [&] { holder->roleTouchBegan(n); });
    else guarded("touch", [&] { holder->nodeTouchBegan(n); });
  }
  if (isNodeGone(n)) return SIGN_TOUCH_BEGAN_SWALLOWS;
  beginDrag(n, holder, x, y, t, id, true);
  return SIGN_TOUCH_BEGAN_SWALLOWS;
}

void LifeToolT::touchMoved(float x, float y, const Touches& t) {
  int id = t.empty() ? 0 : t[0].id;
  Point world(x, y);
  if (drag_.active && drag_.touchId == id) {
    LifeNode* n = drag_.node.get();
    if (isNodeGone(n)) {
      drag_ = {};
      return;
    }
    Node* parent = n->getParent();
    Point local = parent ? parent->convertToNodeSpace(world) : world;
    n->setPosition(local + drag_.offset);
    n->_isMove = true;
    guarded("touch", [&] { n->onTouchMoved2(x, y, t); });
    // Near the screen edges the strip scrolls along.
    if (x > V.w - 60) sceneMove(n, 1);
    else if (x < 60) sceneMove(n, -1);
    return;
  }
  if (tap_.node && tap_.touchId == id) {
    LifeNode* n = tap_.node.get();
    if (isNodeGone(n)) {
      tap_ = {};
      return;
    }
    if (world.distance(tap_.start) > kTapSlop) n->_isMove = true;
    guarded("touch", [&] { n->onTouchMoved2(x, y, t); });
    return;
  }
  if (scroll_.active && scroll_.touchId == id) superMove(x, y, t, nullptr);
}

void LifeToolT::releaseDragged(float x, float y, const Touches& t) {
  // Held for the whole release: a fixture that takes the node may remove it from play.
  std::shared_ptr<LifeNode> keep = drag_.node.lock();
  LifeNode* n = keep.get();
  LifeNode* holder = drag_.holder.get();
  drag_ = {};
  if (BaseMainLayer* l = this->layer()) l->_inTouchRole.reset();
  if (isNodeGone(n)) return;
  n->_isTouch = false;
  // The finger's place decides whether the thing was let go on the screen (host/floor_fall.h).
  FingerReleaseScope finger(n, Point(x, y));
  guarded("touch", [&] { n->onTouchEnded2(x, y, t); });
  if (isNodeGone(n)) return;
  BaseMainLayer* layer = this->layer();
  // Whatever holder takes it lays it where a finger takes it again, or is refused.
  std::optional<HolderRestScope> restCheck(std::in_place, n);
  // Offered to the fixtures under it, front-most first (the holder it was lifted from too).
  std::vector<LifeNode*> candidates = dropCandidates(n);
  bool handled = false;
  Handle<LifeNode> taker;
  // A prop let go over the prop it was lifted from (a cup over its plate) goes back onto it.
  if (auto* base = dynamic_cast<GenericProp*>(holder); base && !isNodeGone(base))
    if (auto* prop = dynamic_cast<GenericProp*>(n))
      guarded("touch", [&] { handled = prop->returnOnto(base); });
  // A character let go over the seat prop it was lifted from (a baby chair, a baby car) sits in
  // it again, before the fixtures behind the seat are asked.
  if (!handled && n->_myType == "RoleNode" && holder && !isNodeGone(holder) && holder->_myType == "DynamicNode" &&
      holder->_canPlaceRole && !holder->_ignoreDetect && holder->getInteractiveBox().intersectsRect(n->getBoundingBoxWorld())) {
    guarded("touch", [&] { handled = holder->staticJudgeNode(n); });
    if (handled) taker = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(holder->self()));
    else if (isNodeGone(n)) handled = true;
  }
  if (handled) candidates.clear();
  // A prop that hangs is hung by the first hook holder under it that takes it.
  auto* hanging = dynamic_cast<GenericProp*>(n);
  if (hanging && !hanging->_shelfAngle) hanging = nullptr;
  // It is offered to the hook holders under it first, front-most first, then to every
  // candidate as usual.
  if (hanging) {
    for (LifeNode* c : candidates) {
      auto* hooks = dynamic_cast<ShelfHolder*>(c);
      if (!hooks) continue;
      bool r = false;
      guarded("touch", [&] { r = hooks->placeNodeToShelf(n); });
      if (r || isNodeGone(n)) {
        handled = true;
        if (r) taker = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(c->self()));
        break;
      }
    }
  }
  for (LifeNode* c : candidates) {
    if (handled) break;
    bool r = false;
    if (!isNodeGone(n)) guarded("touch", [&] { r = c->staticJudgeNode(n); });
    if (r) {
      handled = true;
      taker = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(c->self()));
      break;
    }
    if (isNodeGone(n)) {
      handled = true;
      break;
    }
  }
  if (!handled && !isNodeGone(n)) {
    if (LifeNode* seat = offerToRoleHolders(n)) {
      handled = true;
      taker = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(seat->self()));
    }
  }
  // A holder that could lay it nowhere a finger reaches it is refused: it falls by the fall's rule.
  if (handled && !isNodeGone(n) && restCheck->refused()) {
    // The holder's hop into its own space ends here. It falls while the release is still
    // judged, so that, let go on the screen, it comes to rest on the screen.
    if (n->_placeNodeAction) n->stopAction(n->_placeNodeAction);
    n->_placeNodeAction = 0;
    taker = Handle<LifeNode>();
    guarded("touch", [&] { n->placeFloor(); });
  }
  restCheck.reset();
  if (!handled && !isNodeGone(n)) guarded("touch", [&] { n->placeFloor(); });
  // The holder it left and the static that took it both hear that the release was judged.
  if (holder && !isNodeGone(holder) && n->_myType == "RoleNode")
    guarded("touch", [&] { holder->roleTouchEnded(n, t); });
  LifeNode* took = taker.get();
  if (took && took != holder && !isNodeGone(took) && !isNodeGone(n) && n->_myType == "RoleNode")
    guarded("touch", [&] { took->roleTouchEnded(n, t); });
  if (layer && !isNodeGone(n)) layer->nodeTouchEndEvent(n);
}

void LifeToolT::touchEnded(float x, float y, const Touches& t) {
  int id = t.empty() ? 0 : t[0].id;
  if (_fingerNum > 0) --_fingerNum;
  if (drag_.active && drag_.touchId == id) {
    releaseDragged(x, y, t);
    return;
  }
  if (tap_.node && tap_.touchId == id) {
    LifeNode* n = tap_.node.get();
    tap_ = {};
    if (!isNodeGone(n)) guarded("touch", [&] { n->onTouchEnded2(x, y, t); });
    if (!isNodeGone(n)) n->_isMove = false;
    return;
  }
  if (scroll_.active && scroll_.touchId == id) superEnd(x, y, t, nullptr);
}

void LifeToolT::superBegin(float x, float y, const Touches& t, LifeNode* from) {
  (void)from;
  Strip* s = strip();
  if (!s) return;
  stopSceneMove();
  scroll_.active = true;
  scroll_.touchId = t.empty() ? 0 : t[0].id;
  scroll_.last = Point(x, y);
  scroll_.startX = x;
  scroll_.velocity = 0;
}

void LifeToolT::superMove(float x, float y, const Touches& t, LifeNode* from) {
  (void)from;
  (void)t;
  Strip* s = strip();
  if (!s || !scroll_.active) return;
  float dx = x - scroll_.last.x;
  scroll_.last = Point(x, y);
  if (s->_touchLock) return;
  s->scrollTo(s->getPositionX() + dx);
  scroll_.velocity = dx / Director::kFrameTime;
}

void LifeToolT::superEnd(float x, float y, const Touches& t, LifeNode* from) {
  (void)from;
  (void)t;
  (void)y;
  (void)x;
  if (!scroll_.active) return;
  scroll_.active = false;
  easingSceneMoveX();
}

}  // namespace town
