/*
 * Handles a cabinet behind a hinged door and a coat shelf with a fixed set of hooks. Door and
 * cabinet publish themselves on the layer; the open door passes drops on to the cabinet, while the
 * shut one sends them to the floor. The shelf keeps a table of what hangs where and writes the
 * hook's index into the hung node, so that picking the node up can free the hook. Table and index
 * must change together.
 */
#include "app/hospital/node/S_fixtures1.h"

#include "engine/action.h"
#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_base_carpet.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::hospital {

namespace {
constexpr const char* kOpenPic = "hospital/1/static/extinguisher/1.png";
constexpr const char* kClosedPic = "hospital/1/static/extinguisher/2.png";
constexpr const char* kShelfIndex = "_hospital_2_floor_shelf_index";
}  // namespace

// ---------------- Extinguisher door ----------------

void S_extinguisherdoor::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_extinguisherdoor";
  // Status 1 is open and 2 is shut; a value other than 1 is taken as shut.
  _status = params.get("status").asInt(2) == 1 ? 1 : 2;
  _imgName = kClosedPic;
  _anchor = Point(0, 0.5f);
}

// The open position comes first, the shut one second. For a tag without an entry the door stays
// where it is and only its picture changes.
std::optional<std::pair<Point, Point>> S_extinguisherdoor::positions() const {
  switch (_tag) {
    case 1: return std::make_pair(Point(4487.0f, 310.5f), Point(4506.8f, 317.9f));
    case 2: return std::make_pair(Point(3950.0f, 300.6f), Point(3972.9f, 308.6f));
    case 3: return std::make_pair(Point(4482.2f, 421.3f), Point(4507.7f, 432.3f));
    default: return std::nullopt;
  }
}

void S_extinguisherdoor::onRender() {
  StaticNode::onRender();
  if (auto* layer = LifeTool.layer()) layer->publish("_extinguisherdoor", this);
}

void S_extinguisherdoor::initData() {
  if (auto* layer = LifeTool.layer()) layer->publish("_extinguisherdoor", this);
  // Restores an open door quietly: the same picture, position and flag as openDoor, but without
  // the sound or the paper guide.
  if (_status == 1) {
    display(kOpenPic);
    if (auto pos = positions()) setPosition(pos->first);
    _ignoreDetect = true;
    updateNodeData();
  }
}

void S_extinguisherdoor::onTouchBegan2(float, float, const Touches&) {
  if (_isDoorMove) return;
  _isDoorMove = true;
  // The status flips before the call; openDoor and closeDoor do not set it themselves.
  _status = _status == 2 ? 1 : 2;
  if (_status == 1)
    openDoor();
  else
    closeDoor();
}

void S_extinguisherdoor::openDoor() {
  _ignoreDetect = true;
  soundEffect.playEffect("sfx26115007");
  display(kOpenPic);
  if (auto pos = positions()) setPosition(pos->first);
  _isDoorMove = false;
  updateNodeData();
  if (auto* layer = LifeTool.layer())
    if (auto* carton = layer->publishedNode<S_baseCarton>("_carton"); carton && !isNodeGone(carton)) carton->paperGuide();
}

void S_extinguisherdoor::closeDoor() {
  _ignoreDetect = false;
  soundEffect.playEffect("sfx26115008");
  updateNodeData();
  display(kClosedPic);
  if (auto pos = positions()) setPosition(pos->second);
  _isDoorMove = false;
  updateNodeData();
  float s = relativeScale(getParent(), _size);
  runAction(act::sequence({act::scaleTo(0.1, 0.92f * s, 0.92f * s), act::scaleTo(0.05, s, s)}));
}

bool S_extinguisherdoor::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  Point p = snode::dropPoint(node, this, false);
  // Drops further right than 80 are declined and left to others.
  if (p.x > 80) return false;
  if (_status == 1)
    if (auto* layer = LifeTool.layer())
      if (auto* safe = layer->publishedNode<S_safecabinet>("_safecabinet"); safe && !isNodeGone(safe))
        return safe->staticJudgeNode(node);
  // Its own floor point, never onto what the shut cabinet keeps behind the door.
  node->placeFloor(LifeTool.getFloorPoint(node));
  return true;
}

void S_extinguisherdoor::onExitTransitionStart() {
  StaticNode::onExitTransitionStart();
  // Stored under the key that the ctor reads, so a door built from these params comes back in the
  // same state.
  if (_myInfo.isTable()) _myInfo["params"]["status"] = _status;
}

// ---------------- Safe cabinet ----------------

void S_safecabinet::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_safecabinet";
  if (_imgName.empty()) _imgName = "hospital/1/static/safecabinet.png";
}

void S_safecabinet::onRender() {
  StaticNode::onRender();
  if (auto* layer = LifeTool.layer()) layer->publish("_safecabinet", this);
}

bool S_safecabinet::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  snode::DropBox d = snode::dropBox(node, this);
  float w = d.w, h = d.h;
  Point p = d.p;
  bool pipe = node->_name.isString() && node->_name.asString() == "pipe";
  // In a cabinet of 120 x 200, props up to 110 wide and 180 high are taken. The pipe is exempt
  // from the size test but not from the left limit.
  if (p.x < -10 || (!pipe && (w > cw() - 10 || h > ch() - 20))) return false;
  PlaceParams pp;
  auto* prop = dynamic_cast<GenericProp*>(node);
  // An extinguisher with a known starting position goes back exactly there, wherever in the
  // cabinet it was dropped.
  if (prop && node->_categoryName == "d_extinguisher" && prop->_initPos) {
    pp.pos = *prop->_initPos;
  } else {
    Tool.limitNodePos(p, w / 2, cw() - w / 2 - 5, 2.f, 5.f);
    pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  }
  node->placeNode(this, pp);
  return true;
}

void S_safecabinet::placeFloorFor(LifeNode* node, float disy, bool behind) {
  if (!node) return;
  // Rescaled first, because the box measured below depends on the scale.
  node->setScale(node->_size * snode::stripScale());
  BaseMainLayer* layer = LifeTool.layer();
  Node* floor = layer ? layer->getFloorNode(node, this) : LifeTool.strip();
  if (!floor) return;
  Rect mine = getBoundingBoxWorld();
  Rect box = node->getBoundingBoxWorld();
  float scale = snode::stripScale();
  float bottom = mine.getMinY() + disy * scale;
  // A node hanging above the cabinet's base line is brought down to it. At scale 1, with the
  // cabinet's bottom at 50 and disy 4, the line is 54 and the node lands at 44 to 49.
  if (!behind && box.getMinY() > bottom) {
    float y = bottom;
    // The random step down is taken only with at least 10 units of room below the cabinet.
    if (mine.getMinY() >= 10 * scale) y -= float(rng().random(5, 10)) * scale;
    Point at = floor->convertToNodeSpace(Point(box.getMidX(), y));
    node->placeFloor(at);
    return;
  }
  node->placeFloor(LifeTool.getFloorPoint(node));
}

// ---------------- Coat shelf ----------------

void S_shelf::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_shelf";
  _imgName = "hospital/2/static/shelf.png";
  _posTab.clear();
  Value tab = params.get("posTab");
  for (size_t i = 0; i < tab.size(); ++i)
    if (tab.at(i).isPoint()) _posTab.push_back(tab.at(i).asPoint());
  if (_posTab.empty()) _posTab = {{15, 242}, {80, 228}, {9, 177}, {79, 164}};
  // One slot per hook, in the order of `_posTab`; the same index is used for both, so their sizes
  // must match.
  _hung.assign(_posTab.size(), Handle<LifeNode>());
}

// The point (20, 240) is about 5 from hook 0 at (15, 242) and 61 from hook 1, so hook 0 is tried.
// On a tie the lower index wins, and a distance of kReach or more gives no hook.
std::optional<int> S_shelf::nearestHook(Point p) const {
  std::optional<int> best;
  float bestDist = 0;
  for (size_t i = 0; i < _posTab.size(); ++i) {
    float d = p.distance(_posTab[i]);
    if (!best || d < bestDist) {
      best = int(i);
      bestDist = d;
    }
  }
  if (best && bestDist < kReach) return best;
  return std::nullopt;
}

void S_shelf::onEnterTransitionFinish() {
  StaticNode::onEnterTransitionFinish();
  // Rebuilds the table from props that are already children, using the top middle of each box as a
  // drop does.
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_categoryName.empty()) continue;
    Rect b = l->getBoundingBoxWorld();
    if (auto hook = nearestHook(convertToNodeSpace(Point(b.getMidX(), b.getMaxY())))) {
      _hung[size_t(*hook)] = snode::handleOf(l);
      l->fields[kShelfIndex] = *hook;
    }
  }
}

bool S_shelf::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  auto* prop = dynamic_cast<GenericProp*>(node);
  Rect b = node->getBoundingBoxWorld();
  Point bottom = convertToNodeSpace(Point(b.getMidX(), b.getMinY()));
  if (node->_myType == "DynamicNode" && prop && prop->offers("hangUpStatus") && bottom.y > 20) {
    // Hanging can change the prop's shape, so the box is measured again before a hook is sought.
    // If none is free, dropStatus follows below.
    prop->hangUpStatus();
    Rect nb = node->getBoundingBoxWorld();
    Point top = convertToNodeSpace(Point(nb.getMidX(), nb.getMaxY()));
    // Only the nearest hook counts: if it is taken, the prop goes to the floor and no other hook
    // is tried.
    if (auto hook = nearestHook(top); hook && (!_hung[size_t(*hook)] || isNodeGone(_hung[size_t(*hook)].get()))) {
      PlaceParams pp;
      pp.pos = _posTab[size_t(*hook)] + Tool.getChangeAnchorOffset(node, Point(0.5f, 1));
      // Hook 0 gets z 9 and hook 3 gets z 6, so earlier hooks rank higher.
      pp.z = 10 - (*hook + 1);
      node->placeNode(this, pp);
      _hung[size_t(*hook)] = snode::handleOf(node);
      node->fields[kShelfIndex] = *hook;
      return true;
    }
  }
  if (prop && prop->offers("dropStatus")) prop->dropStatus();
  node->placeFloor(LifeTool.getFloorPoint(node));
  return true;
}

void S_shelf::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  auto it = node->fields.find(kShelfIndex);
  if (it == node->fields.end()) return;
  // The cast needs the index stored as a plain int, as both writers do; the range check guards the
  // table access.
  if (auto* idx = std::any_cast<int>(&it->second); idx && *idx >= 0 && size_t(*idx) < _hung.size())
    _hung[size_t(*idx)].reset();
  node->fields.erase(it);
}

}  // namespace town::hospital
