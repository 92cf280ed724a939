/*
 * Decides where nodes land in DIY places, on a floor or in a holder, and hands out holder ids.
 * `install` stores one package's rules and points the `LifeTool` placement hooks at this code;
 * `placeNodeToFloor` and `landingFloorLine` then apply the same lower limit. Ids come from a saved
 * pool of freed ones and a saved counter, which `writeDefaults` fills in at a package's start.
 * Both placing functions save the final place at once, while the movement is still running.
 */
#include "host/diy/diy_package.h"

#include <cmath>
#include <set>

#include "engine/action.h"
#include "host/floor_fall.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/tool.h"

namespace town::diy {

namespace {

// Empty means that no package has rules installed; `current` then returns null.
std::optional<DiyPackageConfig>& slot() {
  static std::optional<DiyPackageConfig> c;
  return c;
}

}  // namespace

void install(const DiyPackageConfig& config) {
  // The hook stays registered, so without this flag every `install` would add another one.
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    // Load hooks run before a package's start: a package that installs nothing runs without.
    PackageRegistry::instance().addLoadHook([](Package&) { slot().reset(); });
  }
  slot() = config;
  LifeTool.placeNodeToFloor = [](LifeNode* node, FloorParams& params, bool force) -> std::optional<float> {
    // The rules are looked up on each call, not captured, so once the slot is reset the default
    // fall applies again.
    if (!slot()) return LifeTool.defaultPlaceNodeToFloor(node, params, force);
    return placeNodeToFloor(*slot(), node, params, force);
  };
  LifeTool.placeNode = [](LifeNode* node, Node* parent, const PlaceParams& params) {
    return diy::placeNode(node, parent, params);
  };
}

const DiyPackageConfig* current() { return slot() ? &*slot() : nullptr; }

void writeDefaults(int nowTblIndexStart) {
  // Each key is written just where it is absent, so a player's progress survives a restart. A
  // stored 0 counts as present.
  if (!ST.getNumber(kNowTblIndex)) ST.setNumber(kNowTblIndex, nowTblIndexStart);
  if (ST.getTable(kTblIndexPool).isNil()) ST.setTable(kTblIndexPool, Value::table());
  if (!ST.getNumber(kFirstDiy)) ST.setNumber(kFirstDiy, 1);
}

// Unlike `writeDefaults` this overwrites: the counter goes back to 2 and the freed ids are
// forgotten.
void writeRefreshKeys() {
  ST.setNumber(kNowTblIndex, 2);
  ST.setTable(kTblIndexPool, Value::table());
}

float fixedLowestBottom(LifeNode*) { return 20; }

float stackedLowestBottom(LifeNode* node) {
  float base = 0;
  if (node && node->_nowFloorIndex) {
    // Floors count from 1, so a node on floor 1 gets 15 and one on floor 2 gets 15 plus
    // `kFloorGap`.
    base = float(*node->_nowFloorIndex - 1) * kFloorGap;
  } else if (Strip* s = LifeTool.strip()) {
    // The strip's offset is on screen scale and is divided back: `_nowPy` -900 at scale 1.5 gives
    // 600, so the limit is 615.
    float scale = float(globals.MARKET_BG_SCALE2());
    // `_nowPy` is the strip's y, below 0 on the upper floor.
    base = std::fabs(scale != 0 ? s->_nowPy / scale : s->_nowPy);
  }
  return 15 + base;
}

// Gives the lowest landing height in the coordinates of `space`, or nothing where the clamp does
// not apply: no rules, another scene, or a node that `skipClamp` exempts.
std::optional<float> landingFloorLine(LifeNode* node, Node* space) {
  const DiyPackageConfig* cfg = current();
  BaseMainLayer* layer = LifeTool.layer();
  if (!cfg || !layer || !space || isNodeGone(node) || layer->_sceneId != cfg->sceneId) return std::nullopt;
  if (cfg->skipClamp && cfg->skipClamp(node)) return std::nullopt;
  Node* floor = layer->getFloorNode(node);
  if (!floor) floor = LifeTool.strip();
  if (!floor) return std::nullopt;
  float lowest = cfg->lowestBottom ? cfg->lowestBottom(node) : fixedLowestBottom(node);
  return space->convertToNodeSpace(floor->convertToWorldSpace(Point(0, lowest))).y;
}

// Returns the fall time in seconds, or nothing when the node cannot be placed. `params.pos` comes
// in as the wanted bottom centre and goes out as the one found.
std::optional<float> placeNodeToFloor(const DiyPackageConfig& cfg, LifeNode* node, FloorParams& params,
                                      bool isforcePlace) {
  if (isNodeGone(node) || !node->getParent()) return std::nullopt;
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer && cfg.needsMainLayer) return std::nullopt;
  Node* floor = layer ? layer->getFloorNode(node) : LifeTool.strip();
  if (!floor) floor = LifeTool.strip();
  if (!floor) return std::nullopt;
  // It stands on its floor at the size it rests at before the fall's rule asks where it rests.
  if (node->getParent() != floor) {
    // Taken before the parent changes, so the node keeps its place on screen.
    Point world = node->worldpoint();
    node->reparent(floor->self(), node->getLocalZOrder());
    node->setPosition(floor->convertToNodeSpace(world));
  }
  node->setScale(relativeScale(floor, node->_size));
  // The caller names the bottom centre; the node's anchor lands `offset` from it.
  Point offset = Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  Point pos = params.pos + offset;
  bool clamp = layer && layer->_sceneId == cfg.sceneId && !(cfg.skipClamp && cfg.skipClamp(node));
  float lowest = cfg.lowestBottom ? cfg.lowestBottom(node) : fixedLowestBottom(node);
  if (clamp) {
    if (auto maxY = LifeTool.getMaxPosY(node); maxY && pos.y > *maxY - cfg.topMargin) pos.y = *maxY - cfg.topMargin;
    // The limit is for the bottom, not the anchor: with `lowest` 20 and an offset of 50, an anchor
    // at 60 puts the bottom at 10, so it is raised to 70. Coming after the upper limit, this one
    // wins when the two conflict.
    if (pos.y - offset.y < lowest) pos.y = lowest + offset.y;
  }
  // It rests where the fall's rule finds a finger reaching it.
  if (Strip* strip = LifeTool.strip()) {
    Point bottom = strip->convertToNodeSpace(floor->convertToWorldSpace(pos - offset));
    // Further back (higher on the floor) draws behind, as below.
    float rel = node->getBottomY() - node->worldy();
    auto depth = [&](Point b) {
      Point at = floor->convertToNodeSpace(strip->convertToWorldSpace(b)) + offset;
      return int(std::lround(-10 * (at.y + rel)));
    };
    Point clear = floorRestPoint(node, floor, bottom, depth);
    if (clear != bottom) {
      pos = floor->convertToNodeSpace(strip->convertToWorldSpace(clear)) + offset;
      // The clear point may lie below the limit, so the lower clamp is applied again.
      if (clamp && pos.y - offset.y < lowest) pos.y = lowest + offset.y;
    }
  }
  params.pos = pos - offset;
  node->setScale(relativeScale(floor, node->_size));
  Point nowPos = floor->convertToNodeSpace(node->worldpoint());
  // Further back (higher on the floor) draws behind.
  int z = int(std::lround(-10 * (pos.y + node->getBottomY() - node->worldy())));
  if (node->getParent() != floor) node->reparent(floor->self(), z);
  else node->setLocalZOrder(z);
  node->setPosition(nowPos);
  if (cfg.traceDepth) release_print("[DIY] fall depth", node->className(), z);
  // Positive when the node is above its resting place. A negative drop would give a negative time,
  // so a node that has to rise takes a fixed 0.1 s, whatever the `timeFactor`.
  float drop = nowPos.y - pos.y;
  float time = drop / kFallSpeed;
  time *= params.timeFactor;
  if (drop < 0) time = 0.1f;
  if (time > 0.25f && !params.noSnd) soundEffect.playEffect("sfx26101020");
  node->_floorIndex.reset();
  // Touch stays off through the fall and the hop, and the last step of the sequence turns it on
  // again.
  if (!params.noIgnore) node->_ignoreTouch = true;
  if (!isforcePlace) {
    // The node may be gone before a later step runs, so the steps go through this handle and check
    // it.
    Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(node->self()));
    float jh = params.jumpHigh.value_or(20), jt = params.jumpTime.value_or(0.2f);
    bool noIgnore = params.noIgnore;
    node->runAction(act::sequence({
        act::moveTo(time, pos),
        act::fn([h] {
          LifeNode* n = h.get();
          if (isNodeGone(n)) return;
          n->playClickSound(3);
          Tool.loadCommonFloorPar(n);
          n->updateNodeData();
          updateCarriedNodeData(n);
        }),
        act::jumpTo(jt, pos, jh, 1),
        act::fn([h, noIgnore] {
          if (auto* n = h.get(); n && !noIgnore) n->_ignoreTouch = false;
        }),
    }));
    if (node->_myType == "RoleNode") {
      // After the landing hop: the mirror check, then the package's hand-off.
      auto after = cfg.afterLanding;
      node->plan(
          [h, after, pos] {
            LifeNode* n = h.get();
            if (!n || isNodeGone(n)) return;
            if (auto* r = dynamic_cast<GenericRole*>(n)) r->detectLifeMirror(pos);
            // The handle is read again because the mirror check may have taken the node away.
            if (!after || !(n = h.get()) || isNodeGone(n)) return;
            // A holder the package hands the landed character on to seats it where it shows and
            // a finger takes it, or it stays where it landed.
            HolderRestScope restCheck(n);
            after(n, pos);
            // When the holder refused, the character's current position and parent are saved
            // again, over anything the hand-off wrote.
            if (!isNodeGone(n) && restCheck.refused() && n->getParent()) LifeTool.saveData(n, n->getPosition(), n->getParent());
          },
          time + jt);
    }
  }
  // Saved without waiting for the landing, so leaving during the fall still keeps the resting
  // place.
  if (!params.noSave) LifeTool.saveData(node, pos, floor);
  return time;
}

// Moves a node into a holder, or into the strip when the parent is gone, with a short hop. Returns
// null when there is no node or nowhere to put it.
LifeNode* placeNode(LifeNode* node, Node* parent, const PlaceParams& params) {
  if (isNodeGone(node)) return nullptr;
  int z = params.z.value_or(0);
  float high = params.high.value_or(20);
  float size = params.size.value_or(node->_size);
  if (isNodeGone(parent)) parent = LifeTool.strip();
  if (!parent) return nullptr;
  LifeNode* holder = asLife(parent);
  float parentSize = holder ? holder->_size : 1;
  if (parentSize == 0) parentSize = 1;
  // The calling service names the node's place in the holder; the node hops there from where
  // it is on screen.
  Point world = node->worldpoint();
  node->reparent(parent->self(), z);
  Point here = parent->convertToNodeSpace(world);
  // Without a given position the node hops on the spot where it already shows.
  Point dest = params.pos.value_or(here);
  std::optional<Point> savePos;
  bool kind = node->_myType == "DynamicNode" || node->_myType == "RoleNode";
  // In a flipped piece the place is shown mirrored but saved unmirrored: with width 200 and
  // `dest.x` 50 the saved x is 150 plus the anchor offset. A node turned by more than 10 degrees
  // is saved as it stands.
  if (kind && holder && holder->_typeName == "Furniture" && holder->_isFlip && node->getRotation() <= 10) {
    float w = holder->cw();
    Point a = node->_hasAnchor ? node->_anchor : node->getAnchorPoint();
    Point mirrored(std::fabs(1 - a.x), a.y);
    Point off = Tool.getChangeAnchorOffset(node, mirrored);
    if (w != 0) savePos = Point((1 - dest.x / w) * w + off.x, dest.y);
  }
  // The holder's size is divided out, so size 1 in a holder of size 0.5 gets scale 2.
  node->setScale(size / parentSize);
  if (!params.noIgnore) node->_ignoreTouch = true;
  node->setPosition(high == 0 ? dest : here);
  node->updateNodeData();
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(node->self()));
  bool noIgnore = params.noIgnore;
  auto restore = [h, noIgnore] {
    LifeNode* n = h.get();
    if (isNodeGone(n)) return;
    // Either the caller's `noIgnore` or the node's own `_noIgnore` leaves the touch flag as it is.
    if (!noIgnore && !n->_noIgnore) n->_ignoreTouch = false;
    n->updateNodeData();
  };
  if (high == 0) {
    restore();
  } else {
    node->_placeNodeAction = node->runAction(act::sequence({act::jumpTo(0.2, dest, high, 1), act::fn(restore)}));
  }
  if (!params.noSave) LifeTool.saveData(node, savePos ? savePos : std::optional<Point>(dest), parent);
  return node;
}

// Gathers the ids in use from the reserved list, the live holders and the saved entries, then
// takes the first free one from the pool and, failing that, from the counter. An entry in use is
// dropped from the pool: with pool 3, 5 and id 3 taken, 5 is returned and the pool is empty.
int takeHolderId(BaseMainLayer* layer) {
  std::set<int> used;
  // A `std::function`, because the lambda calls itself for nested children.
  std::function<void(const Value&)> scan = [&](const Value& list) {
    if (!list.isTable()) return;
    for (auto& e : list.items()) {
      if (!e.isTable()) continue;
      Value p = e.get("params");
      if (p.get("tblIndex").isNumber()) used.insert(p.get("tblIndex").asInt());
      if (e.get("parentId").isNumber()) used.insert(e.get("parentId").asInt());
      scan(e.get("child"));
    }
  };
  if (const DiyPackageConfig* cfg = current())
    for (int id : cfg->reservedHolderIds) used.insert(id);
  if (layer) {
    for (auto& [id, h] : layer->_roleStaticNode)
      if (h && !isNodeGone(h.get())) used.insert(id);
    if (layer->_bg) scan(layer->_bg->_myInfo.get("child"));
    Value floors = SavedLayouts::instance().root().get(std::to_string(layer->_sceneId));
    if (floors.isTable())
      for (auto& k : floors.keys()) scan(floors.get(k));
  }
  // Freed ids first.
  Value pool = ST.getTable(kTblIndexPool);
  if (!pool.isTable()) pool = Value::table();
  while (pool.size() > 0) {
    // An entry that is no number reads as -1 and is discarded.
    int id = pool.at(0).asInt(-1);
    pool.removeAt(0);
    if (id > 0 && !used.count(id)) {
      ST.setTable(kTblIndexPool, pool);
      return id;
    }
  }
  ST.setTable(kTblIndexPool, pool);
  int next = int(ST.getNumber(kNowTblIndex).value_or(2));
  if (next < 1) next = 1;
  while (used.count(next)) ++next;
  // The counter is saved one past the id given: starting at 2 with 2 and 3 in use, it returns 4
  // and stores 5.
  ST.setNumber(kNowTblIndex, next + 1);
  return next;
}

void giveBackHolderId(int id) {
  Value pool = ST.getTable(kTblIndexPool);
  if (!pool.isTable()) pool = Value::table();
  // An id already in the pool is not added twice, or two holders could be given the same one.
  for (auto& v : pool.items())
    if (v.asInt(-1) == id) return;
  pool.push(Value(id));
  ST.setTable(kTblIndexPool, pool);
}

}  // namespace town::diy
