#include "host/layers/base_main_layer.h"
#include "host/layers/strip_start.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/error.h"
#include "engine/action.h"
#include "engine/texture.h"
#include "host/bar/fixed_bars.h"
#include "host/package.h"
#include "host/diy/diy_frame.h"
#include "host/popup/base_popup.h"
#include "host/popup/floor_choice_popup.h"
#include "host/props/prop_catalogue.h"
#include "host/s_nodes/s_base_door.h"
#include "host/s_nodes/s_node_util.h"
#include "host/saved_layouts.h"
#include "host/scene_base.h"
#include "host/services/analytics.h"
#include "host/services/drop_list.h"
#include "host/services/files.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/sound.h"
#include "host/services/storage.h"
#include "host/tools/tools.h"
#include "host/town_ledger.h"

namespace town {

static float stripScale() { return float(globalRegistry().get("MARKET_BG_SCALE2").asNumber(1)); }

BaseMainLayer::BaseMainLayer() { setContentSize(Size(V.w, V.h)); }

MarketScene* BaseMainLayer::scene() const { return dynamic_cast<MarketScene*>(getParent()); }

void BaseMainLayer::ctor(const Value& params) {
  _sceneParams = params;
  if (params.get("nowIndex").isNumber()) _nowIndex = params.get("nowIndex").asInt();
  if (params.get("sceneId").isNumber()) _sceneId = params.get("sceneId").asInt();
  _isReset = params.get("isReset").truthy();
  if (params.get("nowBgPoint").isPoint()) {
    _nowBgPoint = params.get("nowBgPoint").asPoint();
    _hasNowBgPoint = true;
  }
  _moduleName = PackageRegistry::instance().currentName();
}

std::shared_ptr<Strip> BaseMainLayer::createStrip(float width, Node* holder) {
  auto strip = std::make_shared<Strip>();
  float scale = stripScale();
  strip->setScale(scale);
  strip->setAnchorPoint({0, 0});
  strip->setContentSize(Size(width, V.h / (scale > 0 ? scale : 1)));
  strip->myWidth = std::floor(width * scale);
  strip->minX = V.fullSize.width - strip->myWidth;
  strip->maxX = 0;
  strip->minY = strip->maxY = 0;
  _bg = strip;
  (holder ? holder : this)->addChild(strip, 0);
  strip->setPosition(stripStartX(getDefaultBgX(), *strip), 0);
  LifeTool.init(strip, this);
  return strip;
}

float BaseMainLayer::getDefaultBgX() {
  if (!_hasNowBgPoint) return 0;
  float x = _nowBgPoint.x;
  if (_bg) x = std::clamp(x, std::min(_bg->minX, _bg->maxX), std::max(_bg->minX, _bg->maxX));
  return x;
}

Node* BaseMainLayer::getFloorNode(LifeNode*, LifeNode*) { return _bg.get(); }

void takeSentEntries(Value list, int sceneId, int floor, std::vector<Value>& out) {
  // Walked with a stack of its own: saved lists can nest deeply.
  std::vector<Value> lists{list};
  while (!lists.empty()) {
    Value l = lists.back();
    lists.pop_back();
    for (size_t i = 0; i < l.size();) {
      Value& e = l.at(i);
      if (const Value& to = e.ref("sceneId"); to.isNumber()) {
        if (to.asInt() != sceneId || e.ref("nowIndex").asInt(floor) != floor) {
          out.push_back(e);
          l.removeAt(i);
          continue;
        }
        // Sent here: at home now.
        e.erase("sceneId");
        e.erase("nowIndex");
      }
      if (const Value& kids = e.ref("child"); kids.isTable()) lists.push_back(kids);
      ++i;
    }
  }
}

// A deep copy of a table of the running package, its props and characters carrying their
// origins on `floor`. With `built`, the floor is built from it: the ledger counts its things.
static Value tableCopyOf(const std::string& name, int floor, bool built = false) {
  Package* pkg = PackageRegistry::instance().current();
  if (!pkg || !pkg->hasTable(name)) return {};
  std::string err;
  Value t = pkg->table(name, &err);
  if (t.isNil()) {
    release_print("[LAYOUT] table could not be read:", err);
    return {};
  }
  if (built) ledger::builtFrom(pkg->name, floor, name);
  return ledger::stampedTable(t, pkg->name, floor).deepCopy();
}

Value BaseMainLayer::bareLayout(int floor) {
  auto tableCopy = [floor](const std::string& name) { return tableCopyOf(name, floor, true); };
  Value layout;
  layout = tableCopy("Config" + std::to_string(floor) + "Init");
  // A one-floor package names its bare table without a number.
  if (layout.isNil() && floorCount() == 1) layout = tableCopy("Config_Init");
  if (layout.isNil()) layout = tableCopy(getConfigFilename(floor));
  if (layout.isNil()) layout = tableCopy("Config");
  return layout;
}

std::vector<std::pair<int, Value>> BaseMainLayer::placeFloorLists() {
  if (!_bg) return {};
  return {{_nowIndex, _bg->_myInfo.get("child")}};
}

using ledger::isCharacterEntry;
using ledger::itemOf;
using ledger::isPropEntry;

// The origins of a list's entries at any depth.
static std::set<std::string> originsIn(const Value& list) {
  std::set<std::string> out;
  std::vector<Value> lists{list};
  while (!lists.empty()) {
    Value l = std::move(lists.back());
    lists.pop_back();
    for (auto& e : l.items()) {
      if (!e.isTable()) continue;
      if (const std::string* o = ledger::originOf(e)) out.insert(*o);
      if (e.ref("child").size() > 0) lists.push_back(e.get("child"));
    }
  }
  return out;
}

// Whether a holder of characters is in a refreshed list: an entry of its class with the same
// `tblIndex` (none on both when its class gives the id itself). A holder the child placed is in
// no bare table.
static bool holderComesBack(const Value& fresh, LifeNode* holder) {
  if (!holder || !holder->_myInfo.isTable()) return false;
  const Value& cls = holder->_myInfo.ref("node");
  const Value& id = holder->_myInfo.ref("params").ref("tblIndex");
  std::vector<Value> lists{fresh};
  while (!lists.empty()) {
    Value l = lists.back();
    lists.pop_back();
    for (auto& e : l.items()) {
      if (!e.isTable()) continue;
      if (e.ref("node") == cls && e.ref("params").ref("tblIndex") == id) return true;
      if (e.ref("child").size() > 0) lists.push_back(e.get("child"));
    }
  }
  return false;
}

// Where an entry lies: the classes and whole-unit points of its chain of entries, its own
// included. Furniture keeps its table point, so a chain of furniture is found in both lists.
static std::string placeOf(const std::string& chain, const Value& e) {
  const Value& pos = e.ref("params").ref("position");
  std::string at = pos.isPoint() ? std::to_string(std::lround(pos.asPoint().x)) + "," +
                                       std::to_string(std::lround(pos.asPoint().y))
                                 : "-";
  return chain + "/" + itemOf(e) + ":" + at;
}

// Entries of a list and its children (characters' content skipped when asked), with their
// places; `visit(list, entry, place)`.
template <typename F>
static void walkPlaces(const Value& list, bool skipCharacters, F visit) {
  struct Item {
    Value list;
    std::string chain;
  };
  std::vector<Item> todo{{list, ""}};
  while (!todo.empty()) {
    Item it = std::move(todo.back());
    todo.pop_back();
    for (auto& e : it.list.items()) {
      if (!e.isTable()) continue;
      if (skipCharacters && isCharacterEntry(e)) continue;
      std::string place = placeOf(it.chain, e);
      visit(it.list, e, place);
      if (e.ref("child").size() > 0) todo.push_back({e.get("child"), place});
    }
  }
}

// Saves made before things kept their origins: a prop without one that a kept character holds
// takes the place of one table entry of its item whose prop left its table place in the list
// being left (places compared by the chain of classes and whole-unit points), so the handbag in
// a hand is not built again on its shelf; one whose table counterpart still lies where the
// table put it (brought from elsewhere, made by a machine) takes nothing away.
static int dropHeldFromTable(Value& fresh, const Value& leaving, const std::vector<Value>& kept) {
  std::map<std::string, int> held;
  for (const Value& role : kept)
    walkPlaces(role.get("child"), false, [&](const Value&, const Value& e, const std::string&) {
      const std::string& cls = e.ref("node").asString();
      if (cls != kPartClassName && !isCharacterEntry(e) && !ledger::originOf(e)) ++held[itemOf(e)];
    });
  if (held.empty()) return 0;
  std::map<std::string, int> present;
  walkPlaces(leaving, true, [&](const Value&, const Value&, const std::string& place) { ++present[place]; });
  struct Spot {
    Value list;
    const TableData* entry;
  };
  // Table entries by item, those whose place is missing from the list being left, in table order.
  std::map<std::string, std::vector<Spot>> left;
  walkPlaces(fresh, true, [&](const Value& list, const Value& e, const std::string& place) {
    auto it = present.find(place);
    if (it != present.end() && it->second > 0) {
      --it->second;
      return;
    }
    left[itemOf(e)].push_back({list, e.tablePtr()});
  });
  int dropped = 0;
  for (auto& [item, count] : held) {
    auto it = left.find(item);
    if (it == left.end()) continue;
    for (size_t i = 0; i < it->second.size() && int(i) < count; ++i) {
      Value list = it->second[i].list;
      for (size_t j = 0; j < list.size(); ++j)
        if (list.at(j).tablePtr() == it->second[i].entry) {
          list.removeAt(j);
          ++dropped;
          break;
        }
    }
  }
  return dropped;
}

// The table entry of a character with `origin` whose chain of holders is `chain` (classes and
// points of the entries above it), with the list it lies in and its index there.
static bool findSeat(const Value& fresh, const std::string& origin, const std::string& chain, Value* list,
                     size_t* index) {
  bool found = false;
  walkPlaces(fresh, false, [&](const Value& l, const Value& e, const std::string& place) {
    if (found || !isCharacterEntry(e)) return;
    const std::string* o = ledger::originOf(e);
    if (!o || *o != origin) return;
    // The place of the entry without its own last step: the chain of its holders.
    std::string holders = place.substr(0, place.rfind('/'));
    if (holders != chain) return;
    for (size_t i = 0; i < l.size(); ++i)
      if (l.at(i).tablePtr() == e.tablePtr()) {
        *list = l;
        *index = i;
        found = true;
      }
  });
  return found;
}

// Entries a refresh took out of furniture it builds again: at the place's next build they fall
// to the floor from where they stand, by the rules of every fall (in front of what covers them,
// where a finger takes them), and are saved there.
static std::vector<Value>& fallAtNextBuild() {
  static std::vector<Value> entries;
  return entries;
}

// An entry taken out of reset furniture goes down onto the floor below where its node is shown
// (below its top-level entry's point when it has no node), at the floor's depth there.
static void putOnFloorBelow(Value& e, LifeNode* node, const Value& top) {
  Point foot = top.get("params").get("position").asPoint();
  Point dest = foot;
  if (node && !isNodeGone(node)) {
    Point rest = LifeTool.getFloorPoint(node);
    float s = node->_size;
    dest = rest + Point((node->getAnchorPoint().x - 0.5f) * node->getContentSize().width * s,
                        node->getAnchorPoint().y * node->getContentSize().height * s);
    foot = rest;
  }
  e["params"]["position"] = Value(dest);
  e["params"]["z"] = Value(int(std::lround(-10 * foot.y)));
}

Value BaseMainLayer::refreshedLayout() {
  fallAtNextBuild().clear();
  Value out = bareLayout(_nowIndex);
  if (!out.isTable()) out = Value::table();
  // What the bare table builds: anything else of this floor the refresh leaves behind (what
  // the furnished table put in furniture that is reset, props made in play) is used up by it.
  std::set<std::string> bareOrigins = originsIn(out);
  // Everything the town keeps outside the floor being refreshed: its other floors and places,
  // the role bar, what is on its way.
  ledger::Holdings held = ledger::townHoldings(ledger::placeListsOf(this), _nowIndex);
  if (!_bg) {
    ledger::dropHeldElsewhere(out, held, {}, true);
    return out;
  }
  // The built node of each entry (the bars are not the place).
  std::map<const TableData*, LifeNode*> built;
  Node* bars = _bg->_fixedNode.get();
  std::vector<Node*> nodes{_bg.get()};
  while (!nodes.empty()) {
    Node* n = nodes.back();
    nodes.pop_back();
    if (n == bars) continue;
    if (auto* l = asLife(n); l && l->_myInfo.isTable()) built[l->_myInfo.tablePtr()] = l;
    for (auto& c : n->getChildren()) nodes.push_back(c.get());
  }
  struct Item {
    Value list;
    Value top;  // the top-level entry it lies in
    std::string chain;
  };
  auto nodeOf = [&](const Value& e) -> LifeNode* {
    auto found = built.find(e.tablePtr());
    return found == built.end() ? nullptr : found->second;
  };
  std::vector<Value> kept;
  std::set<const TableData*> seated, brought;
  // Each character that takes the place of its table entry, with that entry and where it sits.
  struct Seat {
    Value character, entry, top;
  };
  std::vector<Seat> seats;
  Package* pkg = PackageRegistry::instance().current();
  const std::string ownFloor = ledger::floorPrefix(pkg ? pkg->name : _moduleName, _nowIndex);
  std::vector<Item> todo{{_bg->_myInfo.get("child"), Value(), ""}};
  // The characters of the place stay, with what they hold, and so does what came from another
  // place or floor's table: no refresh of this floor builds it again.
  while (!todo.empty()) {
    Item it = std::move(todo.back());
    todo.pop_back();
    for (auto& e : it.list.items()) {
      if (!e.isTable()) continue;
      Value top = it.top.isNil() ? e : it.top;
      if (!isCharacterEntry(e) && ledger::fromElsewhere(e, ownFloor)) {
        // With what it holds: on the floor where the child left it; out of furniture the
        // table builds again, down on the floor, to fall in front of what covers it.
        brought.insert(e.tablePtr());
        held.addEntry(e, "the place");
        if (!it.top.isNil()) {
          putOnFloorBelow(e, nodeOf(e), top);
          fallAtNextBuild().push_back(e);
        }
        out.push(e);
        continue;
      }
      if (!isCharacterEntry(e)) {
        if (e.get("child").size() > 0) todo.push_back({e.get("child"), top, placeOf(it.chain, e)});
        continue;
      }
      kept.push_back(e);
      held.addEntry(e, "the place");
      bool inHolder = e.get("parentId").isNumber();
      // Seated by the table in its furniture and still there: it stays in that furniture as
      // the table builds it again.
      const std::string* o = ledger::originOf(e);
      if (o && !it.top.isNil() && !inHolder && !e.get("sceneId").isNumber()) {
        Value list;
        size_t index = 0;
        if (findSeat(out, *o, it.chain, &list, &index)) {
          seats.push_back({e, list.at(index), top});
          list.at(index) = e;
          seated.insert(e.tablePtr());
          continue;
        }
      }
      LifeNode* node = nodeOf(e);
      // Standing on the floor, in a holder that comes back by its id, or on its way elsewhere:
      // kept as it is. One whose holder does not come back joins the floor below where it is.
      bool holderGone = inHolder && node && !isNodeGone(node) &&
                        !holderComesBack(out, roleHolder(e.get("parentId").asInt()));
      if (e.get("sceneId").isNumber() || (!holderGone && (it.top.isNil() || inHolder))) {
        out.push(e);
        continue;
      }
      if (holderGone) e.erase("parentId");
      // In a piece of furniture that is reset: down on the floor below where it is.
      putOnFloorBelow(e, node, top);
      out.push(e);
    }
  }
  // What the table puts in a seated character's hands and is nowhere now (taken from it and
  // left on this floor, which starts over) comes back: where the table has it, when nothing the
  // character holds is there, else down on the floor below the character, to fall there.
  std::set<const TableData*> keep = seated;
  for (Seat& st : seats) {
    // A copy of the list: what comes back is pushed into the character's list, which may be
    // this very list.
    const std::vector<Value> things = st.entry.get("child").items();
    for (const Value& thing : things) {
      if (!isPropEntry(thing) && !isCharacterEntry(thing)) continue;
      const std::string* o = ledger::originOf(thing);
      std::string id = isCharacterEntry(thing) ? ledger::roleIdOf(thing) : "";
      if (!o || held.holdsOrigin(*o) || (!id.empty() && held.holdsRoleId(id))) continue;
      Point at = thing.get("params").get("position").asPoint();
      bool taken = false;
      for (const Value& c : st.character.get("child").items())
        if (isPropEntry(c) || isCharacterEntry(c))
          taken = taken || c.get("params").get("position").asPoint().distance(at) < 1;
      Value back = thing.deepCopy();
      held.addEntry(back, "the place");
      if (!taken) {
        st.character["child"].push(back);
        continue;
      }
      putOnFloorBelow(back, nodeOf(st.character), st.top);
      fallAtNextBuild().push_back(back);
      keep.insert(back.tablePtr());
      out.push(back);
    }
  }
  // Each table entry is built only when its thing is nowhere else in the town: the kept
  // characters and what they hold are among what is held.
  keep.insert(brought.begin(), brought.end());
  for (const Value& k : kept) keep.insert(k.tablePtr());
  if (int n = ledger::dropHeldElsewhere(out, held, keep, true))
    release_print("[LAYOUT] refresh:", n, "table entries held elsewhere in the town are not built again");
  if (!seated.empty())
    release_print("[LAYOUT] refresh:", seated.size(), "characters stay seated where the table seats them");
  if (!brought.empty())
    release_print("[LAYOUT] refresh:", brought.size(), "things from other places or floors stay,",
                  fallAtNextBuild().size(), "of them out of furniture built again");
  if (int n = dropHeldFromTable(out, _bg->_myInfo.get("child"), kept))
    release_print("[LAYOUT] refresh:", n, "table entries held by characters are not built again");
  std::set<std::string> stays = originsIn(out);
  walkPlaces(_bg->_myInfo.get("child"), false, [&](const Value&, const Value& e, const std::string&) {
    const std::string* o = ledger::originOf(e);
    if (!o || o->rfind(ownFloor, 0) != 0 || bareOrigins.count(*o) || stays.count(*o) || held.holdsOrigin(*o))
      return;
    ledger::usedUp(Value::object({{"node", e.get("node")}, {"params", e.get("params")}}),
                   "reset by a refresh of " + ledger::storeName(pkg ? pkg->name : _moduleName,
                                                               std::to_string(_sceneId), _nowIndex));
  });
  return out;
}

void BaseMainLayer::initData() {
  if (!_bg) return;
  auto& saved = SavedLayouts::instance();
  std::string sid = std::to_string(_sceneId);
  int floor = _nowIndex;
  Value layout;
  Value have = saved.hasList(sid, floor) ? saved.list(sid, floor) : Value();
  auto tableCopy = [floor](const std::string& name) { return tableCopyOf(name, floor); };
  if (have.isTable() && have.size() > 0) {
    layout = have;  // the saved list itself
    // Entries that read but cannot be built are kept aside; what they held falls to the floor.
    auto known = [](const std::string& cls) { return PackageRegistry::instance().resolve(cls) != nullptr; };
    for (auto& e : saved.setAsideUnbuildable(sid, floor, known)) _dropArrivals.push_back(e);
    // A list read in part gets back from the table what the table fixes for the floor.
    if (saved.readInPart(sid, floor)) {
      Value table = tableCopy(getConfigFilename(floor));
      saved.completeFromTable(sid, floor, table.isNil() ? tableCopy("Config") : table, known);
    }
  } else {
    if (_isReset) {
      layout = bareLayout(floor);
    } else {
      for (int f = 1; f <= floorCount(); ++f)
        if (!saved.hasList(sid, f)) saved.list(sid, f);
      layout = tableCopyOf(getConfigFilename(floor), floor, true);
      if (layout.isNil()) layout = tableCopyOf("Config", floor, true);
    }
    // Built from a table: what the town holds elsewhere (a hand, the role bar, another floor)
    // is not built again, as after a refresh.
    ledger::buildOnlyWhatIsNowhere(layout, this, floor);
  }
  if (!layout.isTable()) layout = Value::table();
  // Entries flagged to leave for another floor or place are filed there, never built here;
  // characters and props sent here while this floor had no saved list join it. What moved is
  // written at once, source and target in one transaction.
  bool moved = false;
  std::vector<Value> sent;
  takeSentEntries(layout, _sceneId, floor, sent);
  for (auto& e : sent) saved.send(e);
  moved = !sent.empty();
  Value arrivals = saved.arrivals(sid, floor);
  if (arrivals.size() > 0) {
    for (auto& e : arrivals.items()) layout.push(e);
    saved.clearArrivals(sid, floor);
    moved = true;
  }
  if (moved) {
    release_print("[LAYOUT] scene", sid, "floor", floor, ":", sent.size(), "entries sent on,",
                  arrivals.size(), "arrived");
    saved.setList(sid, floor, layout);
    saved.flush();
  }
  // Gifts sent here through the shared drop list join the layout once; the list loses them in
  // the same commit that saves them here.
  droplist::loadIntoGlobal();
  {
    StorageTransaction tx;
    std::vector<Value> gifts = droplist::takeFor(_sceneId, floor);
    if (!gifts.empty()) {
      for (auto& e : gifts) {
        layout.push(e);
        _dropArrivals.push_back(e);
      }
      release_print("[LAYOUT] scene", sid, "floor", floor, ":", gifts.size(), "gifts arrived");
      saved.setList(sid, floor, layout);
      saved.flush();
    }
  }
  // What the last refresh took out of furniture falls to the floor at game start.
  for (const Value& e : fallAtNextBuild())
    for (auto& have : layout.items())
      if (have.tablePtr() == e.tablePtr()) _dropArrivals.push_back(have);
  _bg->_myInfo = Value::object({{"child", layout}});
}

void BaseMainLayer::loadUI() {
  if (!_bg) return;
  LifeTool.loadUIByConfig(_bg->_myInfo.get("child"), _bg.get());
}

void BaseMainLayer::storePlaceList(const Value& list) {
  auto& saved = SavedLayouts::instance();
  std::string sid = std::to_string(_sceneId);
  // The place's list becomes its saved list on the first write-back.
  if (!saved.hasList(sid, _nowIndex) || !saved.list(sid, _nowIndex).same(list)) saved.setList(sid, _nowIndex, list);
  saved.markDirty(sid, _nowIndex);
}

void BaseMainLayer::gameStart() {
  if (_gameStarted) return;
  _gameStarted = true;
  loadFixedBars();
  if (_bg) LifeTool.nodeInitDataAndChild(_bg.get());
  landDropArrivals();
  fallAtNextBuild().clear();
  touchBg();
  gameInitFinish();
}

void BaseMainLayer::onEnterTransitionFinish() { gameStart(); }

void BaseMainLayer::lightAction(Node* light) {
  if (!light || isNodeGone(light)) return;
  light->runAction(act::repeatForever(act::sequence({act::fadeTo(0.8, 100), act::fadeTo(0.8, 255)})));
}

void BaseMainLayer::landDropArrivals() {
  if (_dropArrivals.empty() || !_bg) return;
  std::vector<LifeNode*> land;
  for (auto& c : _bg->getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->isRemoved() || !l->_myInfo.isTable()) continue;
    for (auto& e : _dropArrivals)
      if (e.tablePtr() == l->_myInfo.tablePtr()) land.push_back(l);
  }
  _dropArrivals.clear();
  for (LifeNode* l : land)
    if (!isNodeGone(l)) l->placeFloor();
}

void BaseMainLayer::saveLayout() {
  if (layoutSaved_ || !_bg) return;
  layoutSaved_ = true;
  auto& saved = SavedLayouts::instance();
  std::string sid = std::to_string(_sceneId);
  Value list = _bg->_myInfo.get("child");
  if (!list.isTable()) return;
  std::vector<Value> sent;
  takeSentEntries(list, _sceneId, _nowIndex, sent);
  StorageTransaction tx;
  saved.setList(sid, _nowIndex, list);
  for (auto& e : sent) saved.send(e);
  saved.flush();
}

void BaseMainLayer::onExitTransitionStart() { LifeTool.leaving = true; }

void BaseMainLayer::onExit() { saveLayout(); }

void BaseMainLayer::onDestructor() {
  if (LifeTool.mainLayer.get() == this) LifeTool.reset();
}

void BaseMainLayer::touchSuperRootNodeBegin(float x, float y, const Touches& t, LifeNode* node) {
  LifeTool.superBegin(x, y, t, node);
}
void BaseMainLayer::touchSuperRootNodeMove(float x, float y, const Touches& t, LifeNode* node) {
  LifeTool.superMove(x, y, t, node);
}
void BaseMainLayer::touchSuperRootNodeEnd(float x, float y, const Touches& t, LifeNode* node) {
  LifeTool.superEnd(x, y, t, node);
}

void BaseMainLayer::ownerRoleStaticNode(LifeNode* holder) {
  if (!holder || !holder->_tblIndex) return;
  _roleStaticNode[*holder->_tblIndex] = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(holder->self()));
}

LifeNode* BaseMainLayer::roleHolder(int tblIndex) const {
  auto it = _roleStaticNode.find(tblIndex);
  if (it == _roleStaticNode.end()) return nullptr;
  LifeNode* n = it->second.get();
  return isNodeGone(n) ? nullptr : n;
}

Node* BaseMainLayer::loadShadeMask(int opacity, Node* cover) {
  if (!_bg) return nullptr;
  if (!cover) cover = snode::addShadeCover(_bg.get());
  _bg->_mask = Handle<Node>(cover->self());
  _bg->_maskLevel = opacity;
  cover->setOpacity(uint8_t(std::clamp(opacity, 0, 255)));
  return cover;
}

void BaseMainLayer::loadFixedBars() {
  if (_bg) loadFixedNode(this);
}

void BaseMainLayer::fixedNodeAppear(bool) {
  if (auto* f = fixedNodeOf(this)) f->appearIcon();
}

void BaseMainLayer::loadChangeParticleBeauty(Node* parent, float scale, Point point) {
  if (!parent || isNodeGone(parent)) return;
  auto p = Tool.createParticle("change_beauty", parent);
  if (!p) return;
  p->setPosition(point);
  p->setScale(scale);
  p->setLocalZOrder(10000);
}

void BaseMainLayer::removeRoleInRolesTab(LifeNode* role) {
  _roles.erase(std::remove_if(_roles.begin(), _roles.end(), [&](auto& h) { return !h || h.get() == role; }),
               _roles.end());
}

void BaseMainLayer::fixedNodeQuit() {
  if (auto* f = fixedNodeOf(this)) f->quitAllIcons();
}

void BaseMainLayer::ownerRoleStaticNode(LifeNode* role, Point pos, std::optional<int> z) {
  ownerRoleToPlace(this, role, pos, z);
}

// ---------------- Floors ----------------

Sprite* FloorBackdrop::addPicture(const std::string& path, Point at, int z, Point anchor, Node* parent) {
  if (!parent) parent = LifeTool.strip();
  if (!parent) return nullptr;
  auto p = Sprite::create(path);
  p->setAnchorPoint(anchor);
  p->setPosition(at);
  parent->addChild(p, z);
  return p.get();
}

void MultistoreyMainLayer::ctor(const Value& params) {
  BaseMainLayer::ctor(params);
  _isFloorMove = params.get("isFloorMove").truthy();
  _arriveFloor = params.get("arriveFloor").truthy();
  _isMulChange = params.get("isMulChange").truthy();
}

std::shared_ptr<FloorBackdrop> MultistoreyMainLayer::makeBackdrop(int floor) {
  Package* pkg = PackageRegistry::instance().current();
  if (!pkg) return nullptr;
  std::string folder = pkg->classFolder;
  for (auto& c : folder)
    if (c == '/') c = '.';
  auto* info = pkg->byModule(folder + ".node.Floor" + std::to_string(floor));
  if (!info) return nullptr;
  return std::dynamic_pointer_cast<FloorBackdrop>(info->make());
}

void MultistoreyMainLayer::loadFloor() {
  if (!_bg) return;
  _floors.clear();
  for (int f = _minFloorNum; f <= _maxFloorNum; ++f) {
    if (f == _nowIndex) {
      auto bd = makeBackdrop(f);
      if (!bd) {
        release_print("[FLOOR] no backdrop class for floor", f);
        auto plain = Node::create();
        plain->to(_bg.get(), -10010);
        _floors[f] = plain;
        continue;
      }
      bd->ctor(_sceneParams);
      bd->setAnchorPoint({0, 0});
      // Under every node of the place (floor depths run down to about -10000).
      bd->to(_bg.get(), -10010);
      guarded("layout", [&] { bd->loadNodes(); });
      _floors[f] = bd;
    } else {
      // A holder for the other floor's pictures, (f - now) floors above.
      auto n = Node::create();
      n->setAnchorPoint({0, 0});
      // Below everything of the floor shown (hanging pieces of other floors included).
      n->p(0, float(f - _nowIndex) * kFloorGap)->to(_bg.get(), -20000);
      _floors[f] = n;
    }
  }
}

FloorBackdrop* MultistoreyMainLayer::backdrop() const {
  auto it = _floors.find(_nowIndex);
  if (it == _floors.end()) return nullptr;
  return dynamic_cast<FloorBackdrop*>(it->second.get());
}

void MultistoreyMainLayer::enterNextFloor(int index, bool arriveFloor, bool isMulChange) {
  corvinaData.markPageStatisticContinue(_moduleName);
  MarketScene* sc = scene();
  std::string name = sc ? sc->name : "";
  Value params = Value::table();
  params["nowIndex"] = index;
  params["arriveFloor"] = arriveFloor;
  params["isMulChange"] = isMulChange;
  params["isFadeWhite"] = true;
  params["isFloorMove"] = _isFloorMove;
  params["nowBgPoint"] = Value(Point(_bg ? _bg->getPositionX() : 0, 0));
  enterSceneWithLoading(name, params);
}

std::string MultistoreyMainLayer::falseFloorPicture(int floor, int tile, bool night) {
  std::string f = std::to_string(floor), t = std::to_string(tile);
  if (night) {
    std::string path = Tool.getScencName() + "/init/" + f + "_night_" + t + ".png";
    if (IO.exists(path) || TextureCache::instance().resolve(path)) return path;
  }
  return "init/" + f + "_" + t + ".png";
}

void MultistoreyMainLayer::loadFalseFloor(bool isAll) {
  if (!_bg) return;
  float scale = stripScale();
  if (scale <= 0) scale = 1;
  float px = _bg->getPositionX();
  int first = int(std::floor(-px / kTileWidth / scale)) + 1;
  int last = int(std::floor((-px + V.w) / kTileWidth / scale)) + 1;
  bool night = globals.IS_MARKET_NIGHT();
  for (auto& [floor, holder] : _floors) {
    if (!holder) continue;
    if (_falseFloorHolderZ) holder->setLocalZOrder(*_falseFloorHolderZ);
    if (floor == _nowIndex) continue;
    if (std::abs(floor - _nowIndex) != 1 && !isAll) continue;
    for (int j = std::max(first, 1); j <= last; ++j) {
      std::string name = "falseFloor_" + std::to_string(j);
      if (holder->getChildByName(name)) continue;
      auto tile = D.img(falseFloorPicture(floor, j, night));
      tile->setName(name);
      tile->setAnchorPoint({0, 0});
      tile->p(kTileWidth * float(j - 1), falseFloorTileY(floor))->to(holder.get());
    }
  }
}

void MultistoreyMainLayer::setFloorMoveLimitY() {
  if (!_bg) return;
  float reach = std::min(kFloorGap * stripScale(), V.h);
  _bg->maxY = _nowIndex > _minFloorNum ? reach : 0;
  _bg->minY = _nowIndex < _maxFloorNum ? -reach : 0;
}

void MultistoreyMainLayer::bindFloorSwipe() {
  Strip* strip = _bg.get();
  if (!strip) return;
  Handle<MultistoreyMainLayer> h(std::static_pointer_cast<MultistoreyMainLayer>(self()));
  strip->bindTouch(
      {[h](float x, float y, const Touches& t) {
         MultistoreyMainLayer* l = h.get();
         if (!l || !l->_bg) return int(SIGN_TOUCH_NONE);
         int r = LifeTool.touchBegan(x, y, t);
         if (!l->swipe_.following && !l->_bg->_touchLock) {
           l->swipe_ = Swipe{};
           l->swipe_.following = true;
           l->swipe_.id = t.empty() ? 0 : t.front().id;
           l->swipe_.last = Point(x, y);
           l->swipeBegan();
         }
         return r;
       },
       [h](float x, float y, const Touches& t) {
         MultistoreyMainLayer* l = h.get();
         if (!l || !l->_bg) return int(SIGN_TOUCH_NONE);
         Swipe& sw = l->swipe_;
         int id = t.empty() ? 0 : t.front().id;
         if (l->stripMoveBlocked(y)) {
           if (sw.following && sw.id == id) sw.last = Point(x, y);
           // The strip neither scrolls nor changes floors there; what a finger carries still
           // follows it (onto a hand in the open role bar).
           if (LifeTool.draggedNode()) LifeTool.touchMoved(x, y, t);
           return int(SIGN_TOUCH_NONE);
         }
         bool mine = sw.following && sw.id == id && !l->_bg->_touchLock;
         if (mine && !sw.vertical && !LifeTool.draggedNode() && !l->_noTouch && l->canSwipeFloors()) {
           float dy = y - sw.last.y, dx = x - sw.last.x;
           if (std::fabs(dy) > 10 && std::fabs(dx) < 10) {
             // Finger up shows the floor below, down the floor above; none past the ends.
             bool refused = (l->_nowIndex <= l->_minFloorNum && dy > 0) ||
                            (l->_nowIndex >= l->_maxFloorNum && dy < 0);
             if (!refused && l->isForbidMoveY(dy, l->_bg->getPositionY())) {
               sw.vertical = true;
               l->setFloorMoveLimitY();
               if (FixedNode* f = fixedNodeOf(l)) f->quitAllIcons(true);
               l->loadFalseFloor(false);
             }
           }
         }
         VerticalMove rule = mine && sw.vertical ? l->verticalMove(y - sw.last.y) : VerticalMove::Horizontal;
         if (rule == VerticalMove::Move) {
           Strip* st = l->_bg.get();
           st->setPositionY(std::clamp(st->getPositionY() + (y - sw.last.y), st->minY, st->maxY));
         } else if (rule == VerticalMove::Horizontal) {
           LifeTool.touchMoved(x, y, t);
         }
         if (mine) sw.last = Point(x, y);
         return int(SIGN_TOUCH_NONE);
       },
       [h](float x, float y, const Touches& t) {
         MultistoreyMainLayer* l = h.get();
         if (!l) return;
         Swipe sw = l->swipe_;
         int id = t.empty() ? 0 : t.front().id;
         if (sw.following && sw.id == id) l->swipe_ = Swipe{};
         LifeTool.touchEnded(x, y, t);
         if (sw.following && sw.id == id && sw.vertical && l->canSwipeFloors()) l->floorMove();
       },
       [h](float x, float y, const Touches& t) {
         MultistoreyMainLayer* l = h.get();
         if (l) l->swipe_ = Swipe{};
         LifeTool.touchEnded(x, y, t);
       }});
}

void MultistoreyMainLayer::floorMove() {
  Strip* strip = _bg.get();
  if (!strip) return;
  float gap = kFloorGap * stripScale();
  float dy = strip->getPositionY();
  int target = _nowIndex;
  if (std::fabs(dy) > gap / 3) target = dy < 0 ? _nowIndex + 1 : _nowIndex - 1;
  target = std::clamp(target, _minFloorNum, _maxFloorNum);
  if (target == _nowIndex) {
    strip->runAction(act::ease(act::moveTo(0.2, Point(strip->getPositionX(), 0)), "out", 2));
    fixedNodeAppear();
    return;
  }
  floorMoveAct(target, 0.35f, false);
}

void MultistoreyMainLayer::floorMoveAct(int floor, float time, bool arriveFloor) {
  Strip* strip = _bg.get();
  if (!strip) return;
  floor = std::clamp(floor, _minFloorNum, _maxFloorNum);
  _noTouch = true;
  float y = float(_nowIndex - floor) * kFloorGap * stripScale();
  float t = std::max(0.05f, time * float(std::max(1, std::abs(floor - _nowIndex))));
  Handle<MultistoreyMainLayer> h(std::static_pointer_cast<MultistoreyMainLayer>(self()));
  strip->runAction(act::sequence({act::ease(act::moveTo(t, Point(strip->getPositionX(), y)), "inOut", 2),
                                  act::fn([h, floor, arriveFloor] {
                                    if (auto* l = h.get()) l->enterNextFloor(floor, arriveFloor, false);
                                  })}));
}

void MultistoreyMainLayer::openElevatorPopup(const std::string& module) {
  if (_isAppear) return;
  _isAppear = true;
  Node* car = publishedNode<Node>("_elevator");
  if (car && isNodeGone(car)) car = nullptr;
  if (auto* cabin = dynamic_cast<S_baseDoor*>(car)) {
    if (!cabin->_isOpen) cabin->openDoor();
  } else if (auto* c = dynamic_cast<ElevatorCabin*>(car); c && !c->cabinOpen()) {
    c->openCabin();
  }
  std::shared_ptr<BasePopup> popup;
  if (auto* info = PackageRegistry::instance().importModule(module))
    popup = std::dynamic_pointer_cast<BasePopup>(info->make());
  if (popup) {
    PopupParams pp;
    pp.frameName = "common/elevator/s_frame.png";
    pp.size = std::max(1.0f, 1.2f * stripScale());
    // Over a furnished place the furnishing controls step aside while it is open.
    pp.hideDiyUiOnEnter = diyFrameOf(this) != nullptr;
    popup->ctor(pp);
    popup->setAnchorPoint({0, 0});
    addChild(popup, 50);
    popup->enter();
  } else {
    release_print("[FLOOR] elevator pop-up not available:", module);
  }
  // A second call within 0.5 s is ignored.
  if (_emptyPopup && !isNodeGone(_emptyPopup.get())) _emptyPopup->remove();
  auto guard = Node::create();
  guard->setContentSize(Size(0.1f, 0.1f));
  guard->to(this);
  _emptyPopup = guard;
  Handle<MultistoreyMainLayer> h(std::static_pointer_cast<MultistoreyMainLayer>(self()));
  guard->plan([h] { if (auto* l = h.get()) l->_isAppear = false; }, 0.5f);
}

void MultistoreyMainLayer::floorScroll(int floor, bool arriveFloor, bool isMulChange) {
  Strip* strip = _bg.get();
  if (!strip || floor == _nowIndex) return;
  int now = _nowIndex;
  float d = floor > now ? 1.0f : -1.0f;
  int k = std::abs(floor - now);
  _noTouch = true;
  Point start = strip->getPosition();
  if (k == 1)
    soundEffect.playEffect("sfx26104022");
  else if (k == 2)
    soundEffect.playEffect("sfx26104023");
  loadFalseFloor(true);
  // Going up the strip moves down; it overshoots by 20, settles, and bounces 30 back.
  float step = float(now - floor) * kFloorGap * stripScale();
  Handle<MultistoreyMainLayer> h(std::static_pointer_cast<MultistoreyMainLayer>(self()));
  strip->runAction(act::sequence({
      act::ease(act::moveTo(0.7 * k, Point(start.x, start.y + step + d * 20)), "in", 2),
      act::ease(act::moveBy(0.2, Point(0, -d * 20)), "out", 2),
      act::fn([] { soundEffect.playEffect("sfx26104024"); }),
      act::ease(act::moveBy(0.4, Point(0, d * 30)), "in", 1),
      act::ease(act::moveBy(0.3, Point(0, -d * 30)), "out", 1),
      act::fn([h, floor, arriveFloor, isMulChange] {
        if (MultistoreyMainLayer* layer = h.get()) layer->enterNextFloor(floor, arriveFloor, isMulChange);
      }),
  }));
}

void MultistoreyMainLayer::onExitTransitionStart() {
  guarded("scene", [&] { overHandle(); });
  BaseMainLayer::onExitTransitionStart();
}

void MultistoreyMainLayer::resetNowPy() {
  if (_bg) _bg->_nowPy = 0;
}

}  // namespace town
