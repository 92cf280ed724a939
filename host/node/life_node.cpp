#include "host/node/life_node.h"

#include <algorithm>
#include <cmath>
#include <string.h>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/action.h"
#include "engine/error.h"
#include "engine/random.h"
#include "host/floor_fall.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/town_ledger.h"

namespace town {

PlaceParams PlaceParams::fromValue(const Value& v) {
  PlaceParams p;
  if (v.get("pos").isPoint()) p.pos = v.get("pos").asPoint();
  if (v.get("z").isNumber()) p.z = v.get("z").asInt();
  if (v.get("size").isNumber()) p.size = float(v.get("size").asNumber());
  if (v.get("high").isNumber()) p.high = float(v.get("high").asNumber());
  p.noSnd = v.get("noSnd").truthy();
  p.noIgnore = v.get("noIgnore").truthy();
  p.noSave = v.get("noSave").truthy();
  p.behind = v.get("behind").truthy();
  return p;
}

LifeNode::LifeNode() {
  setLayerMark();  // asLife tells place nodes by it
  setAnchorPoint({0.5f, 0});
}

LifeNode::~LifeNode() = default;

LifeNodePtr LifeNode::clone() const {
  auto& reg = PackageRegistry::instance();
  const ClassInfo* info = module_->empty() ? nullptr : reg.importModule(*module_);
  if (!info) info = reg.resolve(*className_);
  if (!info) {
    release_print("[NODE] no class to copy", *className_);
    return nullptr;
  }
  auto copy = std::dynamic_pointer_cast<LifeNode>(info->make());
  if (!copy) return nullptr;
  Value entry = _myInfo.isTable() ? _myInfo.deepCopy() : Value::table();
  entry.erase("child");
  if (!entry.get("params").isTable()) entry["params"] = Value::table();
  copy->className_ = className_;
  copy->module_ = module_;
  copy->_isClone = true;
  copy->_myInfo = entry;
  Value params = entry.get("params");
  guarded("clone", [&] { copy->ctor(params); });
  guarded("clone", [&] { copy->onRender(); });
  return copy;
}

void LifeNode::ctor(const Value& params) {
  if (!params.isTable()) return;
  // One pass over the entry's keys (layouts hold more than a thousand entries).
  std::optional<int> tag;
  enum Key { kPosition, kZ, kSize, kAnchor, kAngle, kImgName, kTag, kStatus, kName, kTblIndex };
  static const KeyNames keys{"position", "z", "size", "anchor", "angle", "imgName", "tag", "status", "name", "tblIndex"};
  for (const auto& [key, v] : params.tablePtr()->map) {
    switch (keys.find(key)) {
      case kPosition:
        if (v.isPoint()) _position = v.asPoint();
        break;
      case kZ:
        if (v.isNumber()) _z = v.asInt();
        break;
      case kSize:
        if (v.isNumber()) _size = float(v.asNumber());
        break;
      case kAnchor:
        if (v.isPoint()) {
          _anchor = v.asPoint();
          _hasAnchor = true;
        }
        break;
      case kAngle:
        if (v.isNumber()) _angle = float(v.asNumber());
        break;
      case kImgName:
        if (v.isString()) _imgName = v.asString();
        break;
      case kTag:
        if (v.isNumber()) tag = v.asInt();
        break;
      case kStatus:
        if (v.isNumber()) _status = v.asInt();
        break;
      case kName:
        if (!v.isNil()) _name = v;
        break;
      case kTblIndex:
        if (v.isNumber()) _tblIndex = v.asInt();
        break;
      default: break;
    }
  }
  _tag = tag.value_or(1);
  setTag(_tag);
}

// A class name without its kind's prefix ("S_", "D_", "R_"), when it has it.
static std::string_view withoutPrefix(const std::string& cls, std::string_view prefix) {
  std::string_view name(cls);
  return name.substr(0, prefix.size()) == prefix ? name.substr(prefix.size()) : name;
}

void StaticNode::ctor(const Value& params) {
  LifeNode::ctor(params);
  _categoryName.assign("s_").append(withoutPrefix(classNameRef(), "S_"));
}

void DynamicNode::onTouchBegan2(float x, float y, const Touches& t) { LifeTool.takeOverTouch(this, x, y, t); }

void DynamicNode::ctor(const Value& params) {
  LifeNode::ctor(params);
  const std::string& cls = classNameRef();
  if (_categoryName.empty()) _categoryName.assign("d_").append(withoutPrefix(cls, "D_"));
  if (_typeName.empty() && !cls.empty()) {
    _typeName = cls;
    _typeName[0] = char(std::tolower(static_cast<unsigned char>(_typeName[0])));
  }
}

bool hasRoleId(const Value& name) {
  if (name.isNumber()) return true;
  const std::string* text = name.stringPtr();
  return text && !text->empty();
}

namespace {
// Whole numbers up to here count by one as stored numbers (doubles): the one after each is exact.
constexpr long long kLastCountedRoleId = (1LL << 53) - 1;

// The counter of the ids a batch gives out.
struct RoleIdCounter {
  int batches = 0;
  bool read = false;     // `next` was read from the store in this batch
  bool staged = true;    // the store's memory holds `next`
  long commitSeen = -1;  // the store's commit count when `next` was last handed to it
  long long next = 1;
  // The numbers stored characters have, when one of them lies beyond what the counter can pass
  // (ids are then taken from the free numbers below it).
  std::set<long long> taken;
};
RoleIdCounter g_roleIds;

// The numbers of the "role<n>" ids the store holds, in any package's saved lists, the role bar,
// the drop list and texts kept aside: the highest (0 when none), and with `all` every one.
struct StoredRoleIds {
  long long highest = 0;
  std::set<long long> numbers;
};
// The role numbers one stored text names.
template <class Each>
void roleNumbersIn(const std::string& t, Each each) {
  static constexpr std::string_view kOpen = "\"role";
  const char* p = t.data();
  const char* end = p + t.size();
  while (const void* hit = ::memmem(p, size_t(end - p), kOpen.data(), kOpen.size())) {
    const char* i = static_cast<const char*>(hit) + kOpen.size();
    const char* digits = i;
    long long n = 0;
    bool over = false;
    for (; i < end && *i >= '0' && *i <= '9'; ++i) {
      if (n > kLastCountedRoleId) over = true;
      else n = n * 10 + (*i - '0');
    }
    p = static_cast<const char*>(hit) + 1;
    if (i == digits || i >= end || *i != '"') continue;
    each(over || n > kLastCountedRoleId ? kLastCountedRoleId + 1 : n);  // past anything counted
  }
}

StoredRoleIds storedRoleIds(bool all) {
  StoredRoleIds out;
  // The highest of each stored text, kept by the version of the value read: only values
  // written since the last reading are read again.
  static std::unordered_map<std::string, std::pair<long, long long>> highestOf;
  std::unordered_map<std::string, std::pair<long, long long>> seen;
  storageBackend().forEachEntry([&](const StorageBackend::Entry& e) {
    if (e.type != "table" && e.type != "string") return;
    if (all) {
      roleNumbersIn(e.text, [&](long long n) {
        out.numbers.insert(n);
        out.highest = std::max(out.highest, n);
      });
      return;
    }
    auto known = highestOf.find(e.key);
    long long highest = 0;
    if (known != highestOf.end() && known->second.first == e.version) {
      highest = known->second.second;
    } else {
      roleNumbersIn(e.text, [&](long long n) { highest = std::max(highest, n); });
    }
    seen.emplace(e.key, std::make_pair(e.version, highest));
    out.highest = std::max(out.highest, highest);
  });
  if (!all) highestOf = std::move(seen);
  return out;
}

void skipTaken(RoleIdCounter& c) {
  while (c.taken.count(c.next)) ++c.next;
}

// Where new ids start: the stored counter when it is a whole number in the range where it
// counts by one, and in any case past every id a stored character has. When a stored id lies
// beyond that range, the free numbers are taken from the lowest up.
void readRoleIdCounter(RoleIdCounter& c) {
  bool was = ST.isCommon();
  ST.setCommon(true);
  bool present = ST.has(kRoleIdCounterKey);
  std::optional<double> stored = ST.getNumber(kRoleIdCounterKey);
  std::string text = present ? storageBackend().find(storageBackend().storedKey(kRoleIdCounterKey))->text : "";
  ST.setCommon(was);
  bool counts = stored && std::isfinite(*stored) && *stored == std::floor(*stored) && *stored >= 1 &&
                *stored <= double(kLastCountedRoleId);
  long long from = counts ? static_cast<long long>(*stored) : 1;
  StoredRoleIds ids = storedRoleIds(false);
  c.taken.clear();
  if (ids.highest < kLastCountedRoleId) {
    c.next = std::max(from, ids.highest + 1);
  } else {
    c.taken = storedRoleIds(true).numbers;
    c.next = from;
    skipTaken(c);
  }
  if (present && !counts)
    release_print("[ROLE] stored id counter " + std::string(kRoleIdCounterKey) + " = " + text +
                  " is not a whole number it can count on; new ids start at role" + std::to_string(c.next));
  else if (counts && c.next != from)
    release_print("[ROLE] stored id counter " + std::string(kRoleIdCounterKey) + " = " + text +
                  " is behind the ids stored characters have; new ids start at role" + std::to_string(c.next));
}

// The next id of the counter, which then moves on.
long long takeRoleId(RoleIdCounter& c) {
  if (c.next > kLastCountedRoleId) {
    // Counted to the end of the range: the free numbers from the lowest up.
    c.taken = storedRoleIds(true).numbers;
    c.next = 1;
    skipTaken(c);
    release_print("[ROLE] id counter at the end of its range; new ids take free numbers from role" +
                  std::to_string(c.next));
  }
  long long id = c.next++;
  skipTaken(c);
  return id;
}

void writeRoleIdCounter(long long next) {
  bool was = ST.isCommon();
  ST.setCommon(true);
  storageBackend().setWithNextCommit(storageBackend().storedKey(kRoleIdCounterKey), Value(double(next)));
  ST.setCommon(was);
}
}  // namespace

Value issueRoleId() {
  // One counter in the common store for the whole town, so no two places hand out the same id.
  // It goes into the file with the next commit, so with the first saved record that carries
  // the id at the latest: after a crash before that commit neither is there, and the
  // character gets the same id again. A build of many characters writes nothing for them.
  RoleIdCounter& c = g_roleIds;
  if (c.batches == 0) {
    readRoleIdCounter(c);
    long long id = takeRoleId(c);
    writeRoleIdCounter(c.next);
    return Value("role" + std::to_string(id));
  }
  if (!c.read) {
    readRoleIdCounter(c);
    c.read = true;
  }
  long long id = takeRoleId(c);
  c.staged = false;
  // The first id since the last commit tells the store a value waits for its next commit, so
  // that commit stages the counter first.
  if (c.commitSeen != storageBackend().commitCount()) {
    writeRoleIdCounter(c.next);
    c.commitSeen = storageBackend().commitCount();
    c.staged = true;
  }
  return Value("role" + std::to_string(id));
}

void stageRoleIdCounter() {
  RoleIdCounter& c = g_roleIds;
  if (c.batches == 0 || !c.read || c.staged) return;
  writeRoleIdCounter(c.next);
  c.staged = true;
}

RoleIdBatch::RoleIdBatch() {
  if (g_roleIds.batches++ > 0) return;
  g_roleIds.read = false;
  g_roleIds.staged = true;
  g_roleIds.commitSeen = -1;
}

RoleIdBatch::~RoleIdBatch() {
  if (g_roleIds.batches > 1) {
    --g_roleIds.batches;
    return;
  }
  stageRoleIdCounter();  // while the batch still counts
  g_roleIds.batches = 0;
  g_roleIds.read = false;
}

void RoleNode::ctor(const Value& params) {
  LifeNode::ctor(params);
  // The role kind keeps its case ("zvFather").
  if (_categoryName.empty()) _categoryName = withoutPrefix(classNameRef(), "R_");
  // Every character has its own role id, kept in its entry, so seats can name it. A copy for
  // show keeps its original's.
  if (!hasRoleId(_name) && !_isClone) {
    _name = issueRoleId();
    if (_myInfo.isTable()) {
      Value& entryParams = _myInfo["params"];
      if (!entryParams.isTable()) entryParams = Value::table();
      entryParams["name"] = _name;
    }
  }
}

float relativeScale(Node* parent, float size) {
  if (auto* p = asLife(parent)) {
    if (p->_size != 0) return size / p->_size;
  }
  return size;
}

void LifeNode::loadDisplay() {
  if (!_imgName.empty()) display(_imgName);
}

void LifeNode::onRender() {
  loadDisplay();
  setAnchorPoint(_anchor);
  setPosition(_position);
  setRotation(_angle);
  setScale(relativeScale(getParent(), _size));
  if (_contentSize.width > 0 && getContentSize().width == 0) setContentSize(_contentSize);
  loadOther();
}

bool LifeNode::isTouchNotAlpha(float x, float y, bool cascade) const {
  Point w(x, y);
  if (alphaAtWorld(w) > 0) return true;
  if (!cascade) return false;
  for (auto& c : getChildren()) {
    if (auto* s = dynamic_cast<Sprite*>(c.get())) {
      if (!c->isVisible()) continue;
      if (auto* l = asLife(c.get())) {
        if (l->isTouchNotAlpha(x, y, true)) return true;
      } else if (s->alphaAtWorld(w) > 0) {
        return true;
      }
    }
  }
  return false;
}

bool LifeNode::isTouchInside(const Point& world) const { return getBoundingBoxWorld().containsPoint(world); }

Rect LifeNode::getInteractiveBox() { return getBoundingBoxWorld(); }

LifeNode* LifeNode::holder() const {
  // A node shown under the strip while it stays a holder's content answers that holder.
  if (LifeNode* r = _rootHolder.get(); r && !isNodeGone(r)) return r;
  return asLife(getParent());
}

void LifeNode::placeFloorFor(LifeNode* node, float disy, bool behind) {
  if (!node) return;
  BaseMainLayer* layer = LifeTool.layer();
  Node* floorNode = layer ? layer->getFloorNode(node, this) : LifeTool.strip();
  if (!floorNode) return;
  Point target;
  if (!behind) {
    // The node's bottom goes to this node's bottom (strip space) plus disy, a little lower
    // when this node stands above the floor line.
    Rect mine = getBoundingBoxWorld();
    Point bottomWorld(getBoundingBoxWorld().getMidX(), mine.getMinY());
    Point bottom = floorNode->convertToNodeSpace(bottomWorld);
    float scale = float(LifeTool.strip() ? LifeTool.strip()->getScale() : 1);
    float y = bottom.y + disy;
    if (bottom.y >= 10 * scale) y -= float(rng().random(5, 10)) * scale;
    Point nodeWorld = node->getBoundingBoxWorld().center();
    target = Point(floorNode->convertToNodeSpace(nodeWorld).x, y);
    node->placeFloor(target);
  } else {
    node->placeFloor(LifeTool.getFloorPoint(node));
  }
}

LifeNode* LifeNode::placeNode(Node* parent, const PlaceParams& params) {
  auto lay = [&](const PlaceParams& p) {
    return LifeTool.placeNode ? LifeTool.placeNode(this, parent, p) : LifeTool.defaultPlaceNode(this, parent, p);
  };
  LifeNode* out = lay(params);
  // Laid while a release is judged, it passes the fall's rest check, or the holder lays it again
  // where a finger reaches it (host/floor_fall.h).
  if (isNodeGone(this) || !parent || getParent() != parent) return out;
  Point at = params.pos.value_or(getPosition());
  if (std::optional<Point> again = holderRestPoint(this, parent, at)) {
    if (_placeNodeAction) stopAction(_placeNodeAction);
    PlaceParams p = params;
    p.pos = *again;
    holderRestRelay(this, true);
    out = lay(p);
    holderRestRelay(this, false);
  } else if (holderRestFallsInstead(this)) {
    if (_placeNodeAction) stopAction(_placeNodeAction);
    _placeNodeAction = 0;
    placeFloor();
  }
  return out;
}

void LifeNode::placeFloor(std::optional<Point> point) {
  FloorParams fp;
  fp.pos = point ? *point : LifeTool.getFloorPoint(this);
  if (LifeTool.placeNodeToFloor) LifeTool.placeNodeToFloor(this, fp, false);
  else LifeTool.defaultPlaceNodeToFloor(this, fp, false);
}

namespace {
// The hand-ons of one release: every static node that let the node go and released it again
// (`placeStaticNode`) while the first such release has not returned. A release handed on
// inside another is nested in it, so the chain lives as long as the outermost call.
struct HandOnChain {
  int depth = 0;
  int count = 0;
  std::vector<const LifeNode*> givers;
};
std::unordered_map<const LifeNode*, HandOnChain> g_handOns;
}  // namespace

void LifeNode::placeStaticNode(std::optional<Point> world) {
  Point w = world ? *world : getBoundingBoxWorld().center();
  (void)w;
  HandOnChain& chain = g_handOns[this];
  struct Scope {
    const LifeNode* node;
    HandOnChain& chain;
    ~Scope() {
      if (--chain.depth == 0) g_handOns.erase(node);
    }
  } scope{this, chain};
  ++chain.depth;
  Handle<LifeNode> judgeHandle = _judgeNode;
  _judgeNode.reset();
  LifeNode* judge = judgeHandle.get();
  if (judge) chain.givers.push_back(judge);
  // However the nodes of a layout hand a node on to each other, the release ends: past a few
  // hand-ons it falls to the floor below.
  if (++chain.count > kMaxHandOns) {
    release_print("[PLACE] handed on more than " + std::to_string(kMaxHandOns) + " times in one release, falls to the floor:",
                  className(), "by " + (judge ? judge->className() : std::string("?")));
    placeFloor();
    return;
  }
  // Offered to what lies under it, as a release would, skipping every static node that let it
  // go and released it again in this release: two holders never hand it back and forth. The
  // skip holds for this release only, so a later lift finds nothing skipped.
  std::vector<LifeNode*> candidates = LifeTool.dropCandidates(this);
  auto gave = [&](const LifeNode* c) {
    return std::find(chain.givers.begin(), chain.givers.end(), c) != chain.givers.end();
  };
  // A fixture hands a thing on within the place: the role bar takes only what a finger lets go
  // over it, so a character a fixture sets down on a floor line behind the open bar stays in the
  // place (inRoleBar, host/floor_fall.h).
  // Whatever holder takes it lays it where a finger takes it again, or is refused: then it
  // falls by the fall's rule.
  {
    HolderRestScope restCheck(this);
    // Taken: refused, the holder's hop into its own space ends here and it falls.
    auto taken = [&] {
      if (isNodeGone(this) || !restCheck.refused()) return;
      if (_placeNodeAction) stopAction(_placeNodeAction);
      _placeNodeAction = 0;
      placeFloor();
    };
    for (LifeNode* c : candidates) {
      if (gave(c) || inRoleBar(c)) continue;
      if (c->staticJudgeNode(this)) return taken();
      if (isNodeGone(this)) return;
    }
    // A character goes on to the seats under it (a baby chair), judged as by any holder.
    if (LifeTool.offerToRoleHolders(this, judge)) return taken();
    if (isNodeGone(this)) return;
  }
  placeFloor();
}

void LifeNode::playClickSound(int id) {
  // 1: picked up or touched, 3: landing.
  if (id == 1) soundEffect.playEffect("sfx26101001");
  else if (id == 3) soundEffect.playEffect("sfx26101003");
}

void LifeNode::updateNodeData() { LifeTool.updateNodeData(this); }
void LifeNode::clearNodeData() { LifeTool.clearNodeData(this); }

void LifeNode::removeFromPlay() {
  // Gone for good (swallowed, worn out, taken down): the ledger knows it was used up.
  if (_myInfo.isTable() && !_isClone) ledger::usedUp(_myInfo, "taken out of play by " + className() + " in " + ledger::hereName());
  LifeTool.removeData(this);
  clearNodeData();
  remove();
}

void LifeNode::cleanup() {
  Sprite::cleanup();
  Strip* strip = LifeTool.strip();
  if (!LifeTool.leaving && strip && !strip->isRemoved() && _myInfo.isTable()) LifeTool.removeData(this);
  // A place being left drops its whole touch table at the next set-up; until then readers
  // skip the gone nodes, so the teardown need not clear them one by one.
  if (!LifeTool.leaving) LifeTool.clearNodeData(this);
}

void cascadeSetIgnoreDetect(Node* node, bool flag) {
  if (!node) return;
  if (auto* l = asLife(node)) l->_ignoreDetect = flag;
  for (auto& c : node->getChildren()) cascadeSetIgnoreDetect(c.get(), flag);
}

void cascadeSetIgnoreTouch(Node* node, bool flag) {
  if (!node) return;
  if (auto* l = asLife(node)) l->_ignoreTouch = flag;
  for (auto& c : node->getChildren()) cascadeSetIgnoreTouch(c.get(), flag);
}

}  // namespace town
