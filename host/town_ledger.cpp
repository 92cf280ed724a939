#include "host/town_ledger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "host/bar/fixed_bars.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/node/life_node.h"
#include "host/package.h"
#include "host/props/prop_catalogue.h"
#include "host/saved_layouts.h"
#include "host/services/drop_list.h"
#include "host/services/log.h"
#include "host/services/storage.h"

namespace town::ledger {

bool isCharacterEntry(const Value& e) {
  const std::string* n = e.ref("node").stringPtr();
  return n && n->rfind("R_", 0) == 0;
}

bool isPropEntry(const Value& e) {
  const std::string* n = e.ref("node").stringPtr();
  return n && n->rfind("D_", 0) == 0;
}

std::string itemOf(const Value& e) {
  const std::string cls = e.ref("node").asString();
  const Value& tag = e.ref("params").ref("tag");
  int t = tag.isNumber()            ? tag.asInt()
          : cls.rfind("D_", 0) == 0 ? defaultPropTag(cls.substr(2))
                                    : 1;
  return cls + "@" + std::to_string(t);
}

const std::string* originOf(const Value& e) {
  if (!e.isTable()) return nullptr;
  const std::string* o = e.ref("params").ref(kOriginKey).stringPtr();
  return o && !o->empty() ? o : nullptr;
}

std::string floorPrefix(const std::string& package, int floor) {
  return package + "/" + std::to_string(floor) + "/";
}

bool fromElsewhere(const Value& e, const std::string& ownFloor) {
  const std::string* o = originOf(e);
  return o && o->rfind(ownFloor, 0) != 0;
}

std::string roleIdOf(const Value& e) {
  const Value& name = e.ref("params").ref("name");
  if (name.isString()) return name.asString();
  if (name.isNumber()) return std::to_string(name.asInt());
  return "";
}

namespace {

// A short, stable key for a place text: 48 bits of FNV-1a in base 36.
std::string keyOf(const std::string& place) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : place) {
    h ^= c;
    h *= 1099511628211ull;
  }
  h &= (uint64_t(1) << 48) - 1;
  static const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string out;
  do {
    out.insert(out.begin(), digits[h % 36]);
    h /= 36;
  } while (h);
  return out;
}

}  // namespace

void stampTable(const Value& list, const std::string& package, int floor) {
  const std::string prefix = floorPrefix(package, floor);
  struct Item {
    Value list;
    std::string chain;
  };
  // Walked with a stack of its own: tables nest several levels.
  std::vector<Item> todo{{list, ""}};
  while (!todo.empty()) {
    Item it = std::move(todo.back());
    todo.pop_back();
    std::map<std::string, int> rank;
    for (auto& e : it.list.items()) {
      if (!e.isTable()) continue;
      std::string item = itemOf(e);
      std::string chain = it.chain + "/" + item + "#" + std::to_string(++rank[item]);
      if ((isPropEntry(e) || isCharacterEntry(e)) && e.ref("params").isTable())
        e["params"][kOriginKey] = Value(prefix + keyOf(chain));
      if (e.ref("child").size() > 0) todo.push_back({e.get("child"), chain});
    }
  }
}

Value stampedTable(const Value& cached, const std::string& package, int floor) {
  if (!cached.isTable()) return cached;
  // One stamped copy per table and floor, made on first use; the table itself stays as shipped.
  // The table is held with its copy, so that its address names it while it is listed here.
  struct Stamp {
    Value table;
    Value copy;
  };
  static std::map<std::tuple<const TableData*, std::string, int>, Stamp> stamped;
  auto key = std::make_tuple(cached.tablePtr(), package, floor);
  auto it = stamped.find(key);
  if (it != stamped.end()) return it->second.copy;
  Value copy = cached.deepCopy();
  stampTable(copy, package, floor);
  stamped[key] = {cached, copy};
  return copy;
}

void Holdings::addEntry(const Value& entry, const std::string& store) {
  addList(Value::list({entry}), store);
}

void Holdings::addList(const Value& list, const std::string& store) {
  if (!list.isTable()) return;
  ++stores;
  // Every table below, records in params included (a gift box's wrapped props, a machine's
  // kept items): a thing is held wherever its entry is.
  std::vector<Value> todo{list};
  while (!todo.empty()) {
    Value t = std::move(todo.back());
    todo.pop_back();
    if (!watched.empty() && watched.count(t.tablePtr())) seen.insert(t.tablePtr());
    if (t.ref("node").isString() && t.ref("params").isTable()) {
      if (const std::string* o = originOf(t)) {
        origins[*o].push_back(store);
        items.emplace(*o, itemOf(t));
      }
      if (isCharacterEntry(t)) {
        if (std::string id = roleIdOf(t); !id.empty()) {
          roleIds[id].push_back(store);
          items.emplace("role " + id, itemOf(t));
        }
        if (!originOf(t)) looksWithoutOrigin.insert(itemOf(t));
      }
    }
    const TableData* d = t.tablePtr();
    for (auto& v : d->list)
      if (v.isTable()) todo.push_back(v);
    for (auto& [k, v] : d->map)
      if (v.isTable()) todo.push_back(v);
  }
}

PlaceLists placeListsOf(BaseMainLayer* layer) {
  PlaceLists p;
  if (!layer || !layer->_bg) return p;
  p.package = storageBackend().package();
  p.scene = std::to_string(layer->_sceneId);
  p.floors = layer->placeFloorLists();
  return p;
}

namespace {

struct Rider {
  Handle<LifeNode> node;
  std::string to;
};
std::vector<Rider>& riders() {
  static std::vector<Rider> list;
  return list;
}

// The store each origin ("role " and an id for a character id) was last seen in.
std::map<std::string, std::string>& lastHeld() {
  static std::map<std::string, std::string> held;
  return held;
}

bool isPlaceFloor(const PlaceLists& place, const std::string& package, const std::string& scene,
                  int floor) {
  if (place.package != package || place.scene != scene) return false;
  for (auto& [f, list] : place.floors)
    if (f == floor) return true;
  return false;
}

// Whether a stored record holds an origin of the floor `prefix` ("<package>/<floor>/").
// The floors a record names are read from its text once per version of the record.
bool namesOriginsOf(const StorageBackend::Entry& stored, const std::string& prefix) {
  struct Read {
    long version = -1;
    size_t length = 0;
    std::set<std::string> floors;
  };
  static std::map<std::string, Read> read;
  Read& r = read[stored.key];
  if (r.version != stored.version || r.length != stored.text.size()) {
    r = Read{stored.version, stored.text.size(), {}};
    static const std::string mark = std::string("\"") + kOriginKey + "\":\"";
    const std::string& t = stored.text;
    for (size_t at = t.find(mark); at != std::string::npos; at = t.find(mark, at + 1)) {
      size_t from = at + mark.size();
      size_t first = t.find('/', from);
      size_t second = first == std::string::npos ? first : t.find('/', first + 1);
      size_t quote = t.find('"', from);
      if (second != std::string::npos && second < quote) r.floors.insert(t.substr(from, second + 1 - from));
    }
  }
  return r.floors.count(prefix) > 0;
}

}  // namespace

std::string storeName(const std::string& package, const std::string& scene, int floor,
                      bool arrival) {
  return package + (arrival ? " arrivals of scene " : " scene ") + scene + " floor " +
         std::to_string(floor);
}

void setOnItsWay(LifeNode* node, const std::string& to) {
  if (!node || isNodeGone(node)) return;
  arrived(node);
  riders().push_back({Handle<LifeNode>(std::static_pointer_cast<LifeNode>(node->self())), to});
}

void arrived(LifeNode* node) {
  auto& list = riders();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Rider& r) { return !r.node || r.node.get() == node; }),
             list.end());
}

Holdings townHoldings(const PlaceLists& place, int leaveOut, const std::string* onlyWith) {
  Holdings h;
  // What is on its way counts where no store holds its entry (a list the place has let go of,
  // or the floor being asked about left out).
  std::vector<std::pair<Value, std::string>> onTheWay;
  arrived(nullptr);  // forgets riders that are gone
  for (auto& r : riders())
    if (LifeNode* n = r.node.get(); n && !isNodeGone(n) && n->_myInfo.isTable()) {
      onTheWay.push_back({n->_myInfo, r.to});
      h.watched.insert(n->_myInfo.tablePtr());
    }
  auto& backend = storageBackend();
  const std::string current = backend.package();
  // The running package's lists as they stand in memory (some not written yet).
  Value& root = SavedLayouts::instance().root();
  for (auto& scene : root.keys()) {
    Value floors = root.get(scene);
    for (auto& f : floors.keys()) {
      int floor = std::atoi(f.c_str());
      if (isPlaceFloor(place, current, scene, floor)) continue;
      h.addList(floors.get(f), storeName(current, scene, floor, false));
    }
  }
  for (auto& [floor, list] : place.floors)
    if (floor != leaveOut)
      h.addList(list, storeName(place.package, place.scene, floor, false) + " (shown)");
  // Every package's records in storage: the other packages' lists and everyone's arrivals.
  const std::string marker = "_MARKET_NOW_UI_CONFIGS/";
  for (auto& raw : backend.keysWithPrefix("market_")) {
    size_t at = raw.find(marker);
    if (at == std::string::npos || at <= 7) continue;
    std::string package = raw.substr(7, at - 7);
    std::string rest = raw.substr(at + marker.size());
    bool arrival = rest.rfind("arrivals/", 0) == 0;
    if (arrival) rest = rest.substr(9);
    size_t slash = rest.find('/');
    if (slash == std::string::npos) continue;
    if (!arrival && package == current) continue;
    if (onlyWith) {
      const auto* stored = backend.find(raw);
      if (!stored || !namesOriginsOf(*stored, *onlyWith)) continue;
    }
    Value list = backend.get(raw);
    if (!list.isTable()) continue;
    h.addList(list, storeName(package, rest.substr(0, slash), std::atoi(rest.c_str() + slash + 1),
                              arrival));
  }
  // The role bar: its characters as they stand now when a place shows it, else its record. A
  // character lifted out of it that has landed in the place is the place's.
  BaseMainLayer* layer = LifeTool.layer();
  RoleScrollview* row = layer ? roleScrollviewOf(layer) : nullptr;
  if (row && !isNodeGone(row)) {
    Value bar = Value::table();
    for (auto& r : row->_items)
      if (r && !isNodeGone(r) && r->_myInfo.isTable() &&
          (r->getParent() == row || !LifeTool.inPlaceLayout(r.get())))
        bar.push(r->_myInfo);
    for (auto& e : row->_unbuilt.items()) bar.push(e);
    h.addList(bar, "role bar");
  } else {
    h.addList(backend.get(kRoleBarStoreKey), "role bar");
  }
  h.addList(backend.get(droplist::kKey), "drop list");
  for (auto& [entry, to] : onTheWay)
    if (!h.seen.count(entry.tablePtr())) h.addEntry(entry, "on its way to " + to);
  h.watched.clear();
  h.seen.clear();
  // Where each thing was held when the town was last asked, for a finding that it is nowhere.
  auto& last = lastHeld();
  for (auto& [o, stores] : h.origins) last[o] = h.items.at(o) + " " + stores.back();
  for (auto& [id, stores] : h.roleIds) last["role " + id] = h.items.at("role " + id) + " " + stores.back();
  return h;
}

namespace {

// The props and characters an entry holds at any depth, each with what it holds in turn
// (a character's parts are passed through).
std::vector<Value> thingsHeldBy(const Value& entry) {
  std::vector<Value> out;
  std::vector<Value> lists{entry.ref("child")};
  while (!lists.empty()) {
    Value l = std::move(lists.back());
    lists.pop_back();
    for (auto& e : l.items()) {
      if (!e.isTable()) continue;
      if (isPropEntry(e) || isCharacterEntry(e))
        out.push_back(e);
      else if (e.ref("child").size() > 0)
        lists.push_back(e.get("child"));
    }
  }
  return out;
}

}  // namespace

int dropHeldElsewhere(Value& table, const Holdings& held, const std::set<const TableData*>& keep,
                      bool byLook) {
  if (held.origins.empty() && held.roleIds.empty() && (!byLook || held.looksWithoutOrigin.empty()))
    return 0;
  int dropped = 0;
  struct Item {
    Value list;
    bool top;  // the floor's own list: strip coordinates
  };
  std::vector<Item> lists{{table, true}};
  while (!lists.empty()) {
    Item it = std::move(lists.back());
    lists.pop_back();
    Value& l = it.list;
    for (size_t i = 0; i < l.size();) {
      Value e = l.at(i);
      if (!e.isTable() || keep.count(e.tablePtr())) {
        ++i;
        continue;
      }
      const std::string* o = originOf(e);
      bool gone = o && held.holdsOrigin(*o);
      if (!gone && isCharacterEntry(e)) {
        std::string id = roleIdOf(e);
        gone = (!id.empty() && held.holdsRoleId(id)) ||
               (byLook && held.looksWithoutOrigin.count(itemOf(e)) > 0);
      }
      if (!gone) {
        if (e.ref("child").size() > 0) lists.push_back({e.get("child"), false});
        ++i;
        continue;
      }
      l.removeAt(i);
      ++dropped;
      // What it held (a character's hands and clothes, a plate's cake, a cage's pets) stands
      // where it stood, and is asked about in its turn.
      const Value& pos = e.ref("params").ref("position");
      size_t at = i;
      for (Value& thing : thingsHeldBy(e)) {
        Value& params = thing["params"];
        if (pos.isPoint()) params["position"] = pos;
        if (it.top && pos.isPoint())
          params["z"] = int(std::lround(-10 * pos.asPoint().y));
        else if (e.ref("params").ref("z").isNumber())
          params["z"] = e.ref("params").ref("z");
        l.insert(at++, thing);
      }
    }
  }
  return dropped;
}

int buildOnlyWhatIsNowhere(Value& layout, BaseMainLayer* layer, int floor) {
  if (!layout.isTable() || layout.size() == 0) return 0;
  Package* pkg = PackageRegistry::instance().current();
  if (!pkg) return 0;
  // The place's lists as they stand once it holds any (a stacked building's floor built first);
  // before that its saved lists in memory answer for it.
  PlaceLists place;
  if (layer && layer->_bg && layer->_bg->_myInfo.ref("child").isTable()) place = placeListsOf(layer);
  // Only records that name this floor's origins can hold its things.
  const std::string prefix = floorPrefix(pkg->name, floor);
  Holdings held = townHoldings(place, floor, &prefix);
  // Everything built from this floor's tables carries an origin of the floor wherever it went
  // (a character too, so one held under its id is held under such an origin): none held, none
  // to take out. A floor without saves holds nothing saved before origins, so looks are not
  // asked.
  auto first = held.origins.lower_bound(prefix);
  if (first == held.origins.end() || first->first.rfind(prefix, 0) != 0) return 0;
  int n = dropHeldElsewhere(layout, held, {}, false);
  if (n)
    release_print("[LAYOUT] floor", floor, "built from its table:", n,
                  "entries held elsewhere in the town are not built again");
  return n;
}

namespace {

// A common-store record of the ledger as it stands (changes kept with the next commit included).
Value ledgerRecord(const char* key) {
  Value v = storageBackend().get(key);
  return v.isTable() ? v : Value::table();
}

// Every prop and character entry of a list at any depth, records in params included.
template <typename F>
void eachThing(const Value& list, F visit) {
  std::vector<Value> todo{list};
  while (!todo.empty()) {
    Value t = std::move(todo.back());
    todo.pop_back();
    if (t.ref("node").isString() && t.ref("params").isTable() && (isPropEntry(t) || isCharacterEntry(t)))
      visit(t);
    const TableData* d = t.tablePtr();
    for (auto& v : d->list)
      if (v.isTable()) todo.push_back(v);
    for (auto& [k, v] : d->map)
      if (v.isTable()) todo.push_back(v);
  }
}

}  // namespace

void builtFrom(const std::string& package, int floor, const std::string& table) {
  if (package.empty() || table.empty()) return;
  Value rec = ledgerRecord(kTablesKey);
  Value& list = rec[package + "/" + std::to_string(floor)];
  if (!list.isTable()) list = Value::table();
  for (auto& t : list.items())
    if (t.isString() && t.asString() == table) return;
  list.push(Value(table));
  storageBackend().keepForNextCommit(kTablesKey, rec);
}

void usedUp(const Value& entry, const std::string& how) {
  if (!entry.isTable()) return;
  Value rec = ledgerRecord(kUsedUpKey);
  bool changed = false;
  eachThing(Value::list({entry}), [&](const Value& e) {
    if (const std::string* o = originOf(e)) {
      rec[*o] = Value(how);
      changed = true;
    }
    if (isCharacterEntry(e))
      if (std::string id = roleIdOf(e); !id.empty()) {
        rec["role " + id] = Value(how);
        changed = true;
      }
  });
  if (!changed) return;
  storageBackend().keepForNextCommit(kUsedUpKey, rec);
  release_print("[USED UP]", itemOf(entry), how);
}

std::string hereName() {
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer) return "the town";
  return storeName(storageBackend().package(), std::to_string(layer->_sceneId), layer->_nowIndex);
}

void giveMadeOrigin(Value& entry) {
  if (!isPropEntry(entry) || originOf(entry)) return;
  Value& params = entry["params"];
  if (!params.isTable()) params = Value::table();
  Package* pkg = PackageRegistry::instance().current();
  BaseMainLayer* layer = LifeTool.layer();
  auto& b = storageBackend();
  double next = b.get(kMadeCounterKey).asNumber(1);
  if (!(next >= 1 && next < 1e15)) next = 1;
  params[kOriginKey] = Value(floorPrefix(pkg ? pkg->name : "town", layer ? layer->_nowIndex : 0) + kMadeMark +
                             std::to_string(static_cast<long long>(next)));
  b.setWithNextCommit(kMadeCounterKey, Value(next + 1));
}

Expected expectedThings(const Holdings& h, const PlaceLists& place) {
  (void)h;
  Expected out;
  auto& b = storageBackend();
  // The floors built: those with a saved list that holds something (the running package's as
  // they stand in memory, the others' in storage) and those shown.
  std::set<std::pair<std::string, int>> floors;
  const std::string current = b.package();
  Value& root = SavedLayouts::instance().root();
  for (auto& scene : root.keys()) {
    Value fl = root.get(scene);
    for (auto& f : fl.keys())
      if (fl.get(f).size() > 0) floors.insert({current, std::atoi(f.c_str())});
  }
  for (auto& [floor, list] : place.floors) floors.insert({place.package, floor});
  const std::string marker = "_MARKET_NOW_UI_CONFIGS/";
  for (auto& raw : b.keysWithPrefix("market_")) {
    size_t at = raw.find(marker);
    if (at == std::string::npos || at <= 7) continue;
    std::string package = raw.substr(7, at - 7);
    std::string rest = raw.substr(at + marker.size());
    if (package == current || rest.rfind("arrivals/", 0) == 0) continue;
    size_t slash = rest.find('/');
    if (slash == std::string::npos) continue;
    if (b.get(raw).size() > 0) floors.insert({package, std::atoi(rest.c_str() + slash + 1)});
  }
  Value tables = ledgerRecord(kTablesKey);
  Value used = ledgerRecord(kUsedUpKey);
  for (auto& [package, floor] : floors) {
    Package* pkg = PackageRegistry::instance().find(package);
    Value names = tables.get(package + "/" + std::to_string(floor));
    if (!pkg || !names.isTable()) continue;
    for (auto& name : names.items()) {
      if (!name.isString() || !pkg->hasTable(name.asString())) continue;
      Value t = pkg->table(name.asString());
      if (!t.isTable()) continue;
      std::string from = "table " + name.asString() + " of " + package + " floor " + std::to_string(floor);
      eachThing(stampedTable(t, package, floor), [&](const Value& e) {
        if (const std::string* o = originOf(e); o && !used.has(*o)) out.origins.emplace(*o, itemOf(e) + " from " + from);
      });
    }
  }
  // Every id the town's counter gave out, while it counts by one.
  bool was = b.common();
  b.setCommon(true);
  double next = b.get(b.storedKey(kRoleIdCounterKey)).asNumber(0);
  b.setCommon(was);
  if (next >= 1 && next <= 1e6)
    for (long long n = 1; n < static_cast<long long>(next); ++n) {
      std::string id = "role" + std::to_string(n);
      if (!used.has("role " + id)) out.roleIds.push_back(id);
    }
  return out;
}

std::vector<std::string> lossFindings(const Holdings& h, const Expected& expected) {
  std::vector<std::string> out;
  auto& last = lastHeld();
  // "<item> <store>" as last seen.
  auto lastOf = [&](const std::string& key, const std::string& fallback) {
    auto it = last.find(key);
    return it != last.end() ? "last held in " + it->second.substr(it->second.find(' ') + 1) : fallback;
  };
  for (auto& [o, item] : expected.origins)
    if (!h.holdsOrigin(o)) {
      std::string cls = item.substr(0, item.find(' '));
      out.push_back("[LEDGER] held nowhere: " + cls + " (origin " + o + "), " +
                    lastOf(o, "built" + item.substr(cls.size())));
    }
  for (auto& id : expected.roleIds)
    if (!h.holdsRoleId(id)) {
      auto seen = last.find("role " + id);
      out.push_back("[LEDGER] held nowhere: " +
                    (seen != last.end() ? seen->second.substr(0, seen->second.find(' ')) : std::string("a character")) +
                    " (character id " + id + "), " + lastOf("role " + id, "given by the id counter"));
    }
  return out;
}

std::vector<std::string> findings(const Holdings& h) {
  std::vector<std::string> out;
  auto line = [&](const std::string& what, const std::string& item,
                  const std::vector<std::string>& stores) {
    std::string s = "[LEDGER] held " + std::to_string(stores.size()) + " times: " + item + " (" +
                    what + ") in ";
    for (size_t i = 0; i < stores.size(); ++i) s += (i ? "; " : "") + stores[i];
    out.push_back(s);
  };
  for (auto& [o, stores] : h.origins)
    if (stores.size() > 1) line("origin " + o, h.items.at(o), stores);
  for (auto& [id, stores] : h.roleIds)
    if (stores.size() > 1) line("character id " + id, h.items.at("role " + id), stores);
  return out;
}

bool checkTown(std::vector<std::string>* lines) {
  BaseMainLayer* layer = LifeTool.layer();
  PlaceLists place = placeListsOf(layer);
  Holdings h = townHoldings(place);
  std::vector<std::string> found = findings(h);
  std::vector<std::string> lost = lossFindings(h, expectedThings(h, place));
  std::string verdict;
  if (!found.empty()) verdict = std::to_string(found.size()) + " held more than once";
  if (!lost.empty()) verdict += (verdict.empty() ? "" : ", ") + std::to_string(lost.size()) + " held nowhere";
  std::string summary =
      "[LEDGER] town: " + std::to_string(h.origins.size()) + " origins and " +
      std::to_string(h.roleIds.size()) + " character ids in " + std::to_string(h.stores) +
      " stores; " + (verdict.empty() ? "each once" : verdict);
  found.insert(found.end(), lost.begin(), lost.end());
  release_print(summary);
  for (auto& f : found) release_print(f);
  if (lines) {
    lines->push_back(summary);
    lines->insert(lines->end(), found.begin(), found.end());
  }
  return found.empty();
}

}  // namespace town::ledger
