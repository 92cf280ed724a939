#include "host/saved_layouts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "host/services/log.h"
#include "host/services/storage.h"

namespace town {

static const char* kIndexKey = "MARKET_NOW_UI_CONFIGS";
// Texts of records that did not read back, kept for inspection.
static const char* kAsideKey = "MARKET_NOW_UI_CONFIGS_UNREADABLE";

SavedLayouts& SavedLayouts::instance() {
  static SavedLayouts s;
  return s;
}

std::string SavedLayouts::recordKey(const std::string& sceneId, int floor) {
  return std::string(kIndexKey) + "/" + sceneId + "/" + std::to_string(floor);
}

std::string SavedLayouts::arrivalKey(const std::string& sceneId, int floor) {
  return std::string(kIndexKey) + "/arrivals/" + sceneId + "/" + std::to_string(floor);
}

void SavedLayouts::clear() {
  root_ = Value::table();
  index_ = Value::table();
  arrivals_ = Value::table();
  indexChanged_ = false;
  dirty_.clear();
  dirtyArrivals_.clear();
  partial_.clear();
}

namespace {

// Package-relative keys restore the package's own storage mode when they go out of scope.
struct PackageMode {
  bool was = ST.isCommon();
  PackageMode() { ST.setCommon(false); }
  ~PackageMode() { ST.setCommon(was); }
};

bool parseFloor(const std::string& s, int* floor) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), *floor);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool isEntryList(const Value& v) {
  return v.isTable() && v.tablePtr()->map.empty();
}

bool indexReadable(const Value& index) {
  if (!isEntryList(index)) return false;
  for (auto& item : index.items())
    if (!item.isTable() || !item.at(0).isString() || !item.at(1).isNumber()) return false;
  return true;
}

}  // namespace

// ---------------- Reading a damaged list ----------------

namespace {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

size_t skipSpace(const std::string& t, size_t i) {
  while (i < t.size() && isSpace(t[i])) ++i;
  return i;
}

std::string trimmed(const std::string& t, size_t a, size_t b) {
  while (a < b && isSpace(t[a])) ++a;
  while (b > a && isSpace(t[b - 1])) --b;
  return t.substr(a, b - a);
}

// The end of the item that starts at `i` at the list's own level: the ',' or ']' after it, or
// the text's end. Strings and nesting are followed; `stray` tells of a '}' met at the list's
// level, which no whole item leaves.
struct ItemEnd {
  size_t at;
  bool stray;
};
ItemEnd scanItem(const std::string& t, size_t i) {
  int depth = 0;
  bool inString = false, stray = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      if (depth > 0) --depth;
      else if (c == ']') return {i, stray};
      else stray = true;
    } else if (c == ',' && depth == 0) {
      return {i, stray};
    }
  }
  return {t.size(), stray};
}

// Whether the items from `i` on close the list: each ends at the list's level, the last with
// the ']' that ends the text.
bool closesList(const std::string& t, size_t i) {
  for (;;) {
    ItemEnd e = scanItem(t, skipSpace(t, i));
    if (e.stray || e.at >= t.size()) return false;
    if (t[e.at] == ']') return skipSpace(t, e.at + 1) >= t.size();
    i = e.at + 1;
  }
}

size_t prevNonSpace(const std::string& t, size_t q) {
  while (q > 0 && isSpace(t[q - 1])) --q;
  return q == 0 ? std::string::npos : q - 1;
}

// Where reading goes on after an item that swallowed the rest of the text from `from` on.
// First the entry that follows a cut: a '{' after a ',' that ends the cut text (no whole entry
// ends there, so the comma follows no bracket) and that reads whole itself; so several cut
// entries, or a cut entry in a list cut off, cost themselves only. Else the first point from
// which the rest of the text closes as the list: a '{' not after a ':' from which the brackets,
// read back from the list's last ']', balance and never close more than they open (one pass
// from the end; the point found is then read forward to be sure). npos when there is none.
size_t resumePoint(const std::string& t, size_t from) {
  for (size_t q = t.find('{', from); q != std::string::npos; q = t.find('{', q + 1)) {
    size_t comma = prevNonSpace(t, q);
    if (comma == std::string::npos || comma < from || t[comma] != ',') continue;
    size_t before = prevNonSpace(t, comma);
    if (before == std::string::npos || t[before] == '}' || t[before] == ']' || t[before] == '[' || t[before] == ',')
      continue;
    ItemEnd e = scanItem(t, q);
    if (e.stray) continue;
    std::string error;
    if (Value::parse(trimmed(t, q, e.at), &error).isTable() && error.empty()) return q;
  }
  size_t last = t.size();
  while (last > 0 && isSpace(t[last - 1])) --last;
  if (last == 0 || t[last - 1] != ']') return std::string::npos;
  const size_t close = last - 1;
  std::vector<size_t> points;  // found from the end
  long depth = 0, maxAfter = 0;  // bracket balance from a point to the last ']', its highest later
  bool inString = false;
  for (size_t q = close; q-- > from;) {
    char c = t[q];
    if (c == '"') {
      size_t slashes = 0;
      while (slashes < q && t[q - 1 - slashes] == '\\') ++slashes;
      if (slashes % 2 == 0) inString = !inString;
      continue;
    }
    if (inString) continue;
    long after = depth;
    if (c == '[' || c == '{') ++depth;
    else if (c == ']' || c == '}') --depth;
    if (c == '{' && depth == 0 && maxAfter <= 0) points.push_back(q);
    maxAfter = std::max(maxAfter, after);
  }
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    size_t q = *it;
    size_t p = prevNonSpace(t, q);
    if (p != std::string::npos && t[p] == ':') continue;
    if (closesList(t, q)) return q;
  }
  return std::string::npos;
}

}  // namespace

ListSalvage salvageList(const std::string& text) {
  ListSalvage out;
  const size_t n = text.size();
  size_t i = n >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  i = skipSpace(text, i);
  if (i >= n || text[i] != '[') return out;
  out.isList = true;
  ++i;
  size_t number = 0;
  for (;;) {
    i = skipSpace(text, i);
    if (i >= n) break;  // cut off between entries
    ItemEnd e = scanItem(text, i);
    std::string item = trimmed(text, i, e.at);
    bool last = e.at >= n || (text[e.at] == ']' && skipSpace(text, e.at + 1) >= n);
    if (!item.empty()) {
      ++number;
      std::string error;
      Value v = Value::parse(item, &error);
      if (error.empty() && v.isTable()) {
        out.kept.push_back(std::move(v));
      } else {
        if (error.empty()) error = "not an entry";
        // An item that runs to the end, or past a bracket of the list's level, may hold the
        // entries after it: reading goes on at the next top-level entry.
        bool swallowed = e.stray || e.at >= n || (text[e.at] == ']' && !last);
        size_t resume = swallowed ? resumePoint(text, i + 1) : std::string::npos;
        if (resume != std::string::npos) {
          std::string bad = trimmed(text, i, resume);
          while (!bad.empty() && (bad.back() == ',' || isSpace(bad.back()))) bad.pop_back();
          out.unreadable.push_back({number, std::move(bad), error});
          i = resume;
          continue;
        }
        out.unreadable.push_back({number, std::move(item), error});
      }
    }
    if (e.at >= n) break;
    if (last) {
      out.toEnd = true;
      break;
    }
    i = e.at + 1;  // past the ',' (or a stray ']' after a whole entry)
  }
  return out;
}

std::string freeAsideKey(const std::string& base, const std::string& number, const std::string& text) {
  std::string k = base + number;
  for (int n = 2; ST.has(k) && ST.getString(k) != text; ++n) k = base + number + "-" + std::to_string(n);
  return k;
}

std::string freeAsideKey(const std::string& base, int number, const std::string& text) {
  return freeAsideKey(base, std::to_string(number), text);
}

void keepUnreadableAside(const ListSalvage& s, const std::string& asideKey, const std::string& what) {
  LogGather gather;
  StorageTransaction tx;
  for (auto& bad : s.unreadable) {
    std::string aside = freeAsideKey(asideKey + "/", std::to_string(bad.number), bad.text);
    ST.setString(aside, bad.text);
    std::string stored = storageBackend().storedKey(aside);
    release_gathered(what + ": unreadable entries kept aside under " + storageBackend().storedKey(asideKey) + "/N",
                     std::to_string(bad.number),
                     what + ": entry " + std::to_string(bad.number) + " unreadable (" + bad.why +
                         "); its text is kept aside under " + stored);
  }
}

void SavedLayouts::load() {
  clear();
  PackageMode mode;
  auto& backend = storageBackend();
  const std::string prefix = ST.isCommon() ? "" : backend.storedKey("");
  const std::string recordPrefix = std::string(kIndexKey) + "/";
  bool indexPresent = ST.has(kIndexKey);
  Value index = ST.getTable(kIndexKey);
  bool indexOk = indexReadable(index);
  if (indexPresent && !indexOk)
    release_print("[LAYOUT] index of the saved layouts unreadable; the records are found by their keys and the index is rebuilt");

  // Every record under the package's prefix, whatever the index says.
  int found = 0;
  std::set<std::tuple<std::string, int, bool>> listed;
  if (indexOk)
    for (auto& item : index.items()) listed.insert({item.at(0).asString(), item.at(1).asInt(), item.at(2).truthy()});
  std::set<std::tuple<std::string, int, bool>> seen;
  for (auto& raw : backend.keysWithPrefix(prefix + recordPrefix)) {
    std::string rest = raw.substr(prefix.size() + recordPrefix.size());
    bool arrival = rest.rfind("arrivals/", 0) == 0;
    if (arrival) rest = rest.substr(9);
    auto slash = rest.find('/');
    int floor = 0;
    if (slash == std::string::npos || slash == 0 || !parseFloor(rest.substr(slash + 1), &floor)) continue;
    std::string scene = rest.substr(0, slash);
    std::string key = arrival ? arrivalKey(scene, floor) : recordKey(scene, floor);
    ++found;
    seen.insert({scene, floor, arrival});
    Value rec = ST.getTable(key);
    if (!isEntryList(rec)) rec = salvage(raw, scene, floor, arrival);
    if (!isEntryList(rec)) {
      const auto* stored = backend.find(raw);
      std::string aside = std::string(kAsideKey) + (arrival ? "/arrivals/" : "/") + scene + "/" + std::to_string(floor);
      if (stored) ST.setString(aside, stored->text);
      release_print("[LAYOUT] saved", arrival ? "arrivals" : "list", "of scene", scene, "floor", floor,
                    "unreadable; its text is kept aside under", backend.storedKey(aside),
                    arrival ? "and nothing arrives from it" : "and the floor is built from its table");
      continue;
    }
    Value& target = arrival ? arrivals_ : root_;
    target[scene][std::to_string(floor)] = rec;
  }
  if (!indexOk || seen != listed) {
    if (indexOk && indexPresent && seen != listed)
      release_print("[LAYOUT] index of the saved layouts out of step with the records; rebuilt from", found, "records");
    rebuildIndex();
    if (indexPresent || found > 0) {
      ST.setTable(kIndexKey, index_);
      indexChanged_ = false;
    }
  } else {
    index_ = index;
  }
}

// A stored list that does not read back as a whole: each entry that reads is kept, in its
// place in the list, and each one that does not is logged and its text kept aside under its
// number, so one damaged entry costs that entry alone. Nil when no entry reads.
Value SavedLayouts::salvage(const std::string& rawKey, const std::string& scene, int floor, bool arrival) {
  const auto* stored = storageBackend().find(rawKey);
  if (!stored || stored->type != "table") return {};
  ListSalvage got = salvageList(stored->text);
  if (got.kept.empty()) return {};
  Value list = Value::table();
  for (auto& e : got.kept) list.push(std::move(e));
  const std::string what = std::string("[LAYOUT] saved ") + (arrival ? "arrivals" : "list") + " of scene " + scene +
                           " floor " + std::to_string(floor);
  const std::string base = std::string(kAsideKey) + (arrival ? "/arrivals/" : "/") + scene + "/" + std::to_string(floor);
  keepUnreadableAside(got, base, what);
  release_print(what + " read in part: " + std::to_string(list.size()) + " entries kept, " +
                std::to_string(got.unreadable.size()) + " kept aside" + (got.toEnd ? "" : "; the list was cut off"));
  // Written again without the damaged text at the next save.
  if (arrival) {
    dirtyArrivals_.insert({scene, floor});
  } else {
    dirty_.insert({scene, floor});
    partial_.insert({scene, floor});
  }
  return list;
}

namespace {

// A class the table fixes for its floor: static pieces, which the child does not carry away.
bool isFixture(const Value& entry) {
  const std::string* cls = entry.ref("node").stringPtr();
  return cls && cls->rfind("S_", 0) == 0;
}

// A table entry as it stands on a floor that lost it: its static pieces, without what can be
// carried (props and characters the table puts in it are the child's to have moved).
Value fixtureOnly(const Value& entry) {
  Value e = entry.deepCopy();
  std::vector<Value> todo{e};
  while (!todo.empty()) {
    Value n = todo.back();
    todo.pop_back();
    Value kids = n.get("child");
    if (!kids.isTable()) continue;
    Value keep = Value::table();
    for (auto& k : kids.items())
      if (k.isTable() && isFixture(k)) {
        keep.push(k);
        todo.push_back(k);
      }
    n["child"] = keep;
  }
  return e;
}

// Class and tag; a tag left out is 1, as the constructors read it.
std::string fixtureKey(const Value& entry) {
  const Value& tag = entry.ref("params").ref("tag");
  return entry.get("node").toString() + "#" + (tag.isNumber() ? tag.toString() : std::string("1"));
}

bool samePlace(const Value& a, const Value& b) {
  Point p = a.get("params").get("position").asPoint(), q = b.get("params").get("position").asPoint();
  return std::fabs(p.x - q.x) < 1 && std::fabs(p.y - q.y) < 1;
}

}  // namespace

namespace {

// Whether `a` is `b` with one byte changed (a key a failing disk damaged).
bool oneByteOff(const std::string& a, std::string_view b) {
  if (a.size() != b.size()) return false;
  int diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff += a[i] != b[i];
  return diff == 1;
}

bool hasDamagedKey(const Value& e, std::string_view name) {
  const TableData* t = e.tablePtr();
  if (!t || t->map.count(name)) return false;
  for (auto& kv : t->map)
    if (oneByteOff(kv.first, name)) return true;
  return false;
}

std::string shortText(const std::string& t) { return t.size() <= 40 ? t : t.substr(0, 40) + "..."; }

// Why an entry that reads cannot be built (the toolkit's `loadUI` would refuse it); empty when
// it can.
std::string unbuildable(const Value& e, const std::function<bool(const std::string&)>& known) {
  if (!e.isTable()) return "not an entry";
  const std::string* cls = e.ref("node").stringPtr();
  if (!cls) return e.has("node") ? "its class is no text" : "no class";
  if (known && !known(*cls)) return "unknown class " + shortText(*cls);
  const Value& params = e.ref("params");
  if (!params.isNil() && !params.isTable()) return "params are no record";
  if (params.isNil() && hasDamagedKey(e, "params")) return "its params key is damaged";
  const Value& pos = params.ref("position");
  if (!pos.isNil() && !pos.isPoint()) return "its position is no point";
  if (pos.isNil() && hasDamagedKey(params, "position")) return "its position key is damaged";
  return "";
}

bool isCarriable(const Value& e) {
  const std::string* cls = e.ref("node").stringPtr();
  return cls && (cls->rfind("D_", 0) == 0 || cls->rfind("R_", 0) == 0);
}

// The props and characters a damaged entry holds (the outermost ones, through fixtures it
// holds), taken out of it.
std::vector<Value> carriedIn(const Value& damaged) {
  std::vector<Value> out;
  std::vector<Value> todo{damaged};
  while (!todo.empty()) {
    Value n = todo.back();
    todo.pop_back();
    const Value& kids = n.ref("child");
    if (!isEntryList(kids)) continue;
    for (auto& k : kids.items()) {
      if (!k.isTable()) continue;
      if (isCarriable(k)) out.push_back(k);
      else todo.push_back(k);
    }
  }
  return out;
}

}  // namespace

std::vector<Value> SavedLayouts::setAsideUnbuildable(const std::string& sceneId, int floor,
                                                     const std::function<bool(const std::string&)>& known) {
  std::vector<Value> rescued;
  if (!hasList(sceneId, floor)) return rescued;
  Value l = list(sceneId, floor);
  PackageMode mode;
  const std::string base = std::string(kAsideKey) + "/" + sceneId + "/" + std::to_string(floor);
  const std::string what = "[LAYOUT] saved list of scene " + sceneId + " floor " + std::to_string(floor);
  int aside = 0;
  LogGather gather;
  StorageTransaction tx;
  auto keepAside = [&](const std::string& number, const std::string& text, const std::string& why, const Value& e) {
    std::string key = freeAsideKey(base + "/", number, text);
    ST.setString(key, text);
    ++aside;
    // Gathered by cause: many entries of one fault cost one line.
    std::string cause = why.rfind("unknown class", 0) == 0 ? "unknown class" : why;
    release_gathered(what + ": entries that cannot be built (" + cause + ") kept aside under " +
                         storageBackend().storedKey(base) + "/N",
                     number + " " + shortText(e.ref("node").isString() ? e.ref("node").asString() : std::string("?")),
                     what + ": entry " + number + " cannot be built (" + why + "); its text is kept aside under " +
                         storageBackend().storedKey(key));
  };
  std::vector<Value> top = l.items();
  std::vector<Value> out;
  for (size_t i = 0; i < top.size(); ++i) {
    Value e = top[i];
    const std::string number = std::to_string(i + 1);
    const Value& pos = e.ref("params").ref("position");
    const bool placed = pos.isPoint();
    const Point at = placed ? pos.asPoint() : Point();
    // What a damaged entry holds stays on the floor, where the entry stood.
    auto rescue = [&](const Value& damaged) {
      for (Value r : carriedIn(damaged)) {
        r.erase("parentId");
        if (r.ref("params").isTable()) {
          r["params"].erase("z");
          if (placed) r["params"]["position"] = Value(at);
        }
        top.push_back(r);
        rescued.push_back(r);
      }
    };
    std::string why = unbuildable(e, known);
    if (!why.empty()) {
      keepAside(number, e.dump(), why, e);
      rescue(e);
      continue;
    }
    out.push_back(e);
    // Its children, to the depth that is built.
    struct Level {
      Value entry;
      std::string number;
      int depth;
    };
    std::vector<Level> todo{{e, number, 1}};
    while (!todo.empty()) {
      Level lv = todo.back();
      todo.pop_back();
      Value n = lv.entry;
      if (hasDamagedKey(n, "child")) {
        for (const std::string& k : n.keys())
          if (oneByteOff(k, "child") && isEntryList(n.get(k))) {
            keepAside(lv.number + ".child", n.get(k).dump(), "its child key is damaged", n);
            Value held = Value::object({{"child", n.get(k)}});
            rescue(held);
            n.erase(k);
            break;
          }
      }
      const Value& kids = n.ref("child");
      if (kids.isNil()) continue;
      if (!isEntryList(kids)) {
        keepAside(lv.number + ".child", kids.dump(), "its child is no list", n);
        n.erase("child");
        continue;
      }
      if (lv.depth >= kMaxLayoutDepth) continue;  // not built; kept as it is
      std::vector<Value> keptKids;
      auto& items = n["child"].items();
      for (size_t k = 0; k < items.size(); ++k) {
        Value c = items[k];
        std::string cnum = lv.number + "." + std::to_string(k + 1);
        std::string cwhy = unbuildable(c, known);
        if (!cwhy.empty()) {
          keepAside(cnum, c.dump(), cwhy, c);
          rescue(c);
          continue;
        }
        keptKids.push_back(c);
        todo.push_back({c, cnum, lv.depth + 1});
      }
      if (keptKids.size() != items.size()) items = std::move(keptKids);
    }
  }
  if (aside == 0) return rescued;
  l.items() = std::move(out);
  release_print(what + " builds in part: " + std::to_string(aside) + " entries that cannot be built kept aside" +
                (rescued.empty() ? "" : ", " + std::to_string(rescued.size()) + " things they held put on the floor"));
  dirty_.insert({sceneId, floor});
  partial_.insert({sceneId, floor});
  return rescued;
}

namespace {

// Adds to `have` (a list of entries) the fixtures of the table's list `want` it does not hold
// (by class and tag at the same place; those of a class and tag standing elsewhere stand for
// as many of the rest), and within each fixture held where the table has it the fixtures the
// table puts inside it, to the depth that is built.
void completeLevel(Value have, const Value& want, int depth, const std::function<bool(const std::string&)>& known,
                   int& added, std::string& names) {
  std::map<std::string, std::vector<Value>> elsewhere;
  for (auto& e : have.items())
    if (e.isTable() && isFixture(e)) elsewhere[fixtureKey(e)].push_back(e);
  std::map<std::string, std::vector<Value>> unheld;
  std::vector<std::string> order;
  std::vector<std::pair<Value, Value>> pairs;  // held, table
  for (auto& e : want.items()) {
    if (!e.isTable() || !isFixture(e) || !unbuildable(e, known).empty()) continue;
    std::string key = fixtureKey(e);
    auto& same = elsewhere[key];
    auto at = std::find_if(same.begin(), same.end(), [&](const Value& h) { return samePlace(h, e); });
    if (at != same.end()) {
      pairs.push_back({*at, e});
      same.erase(at);
      continue;
    }
    if (unheld[key].empty()) order.push_back(key);
    unheld[key].push_back(e);
  }
  for (auto& key : order) {
    auto& missing = unheld[key];
    size_t n = missing.size() - std::min(missing.size(), elsewhere[key].size());
    for (size_t k = 0; k < n; ++k) {
      have.push(fixtureOnly(missing[k]));
      if (++added <= int(kGatheredItemsShown)) names += (names.empty() ? "" : ", ") + missing[k].get("node").toString();
    }
  }
  if (depth >= kMaxLayoutDepth) return;
  for (auto& [held, table] : pairs) {
    const Value& kids = table.ref("child");
    if (!isEntryList(kids) || kids.size() == 0) continue;
    if (held.ref("child").isNil()) held["child"] = Value::table();
    if (!isEntryList(held.ref("child"))) continue;
    completeLevel(held.get("child"), kids, depth + 1, known, added, names);
  }
}

}  // namespace

int SavedLayouts::completeFromTable(const std::string& sceneId, int floor, const Value& table,
                                    const std::function<bool(const std::string&)>& known) {
  if (!partial_.erase({sceneId, floor}) || !table.isTable() || !hasList(sceneId, floor)) return 0;
  int added = 0;
  std::string names;
  completeLevel(list(sceneId, floor), table, 1, known, added, names);
  if (added > 0) {
    release_print("[LAYOUT] saved list of scene " + sceneId + " floor " + std::to_string(floor) + ": " +
                  std::to_string(added) + " pieces its table fixes were missing and are built from the table (" +
                  names + (added > int(kGatheredItemsShown) ? ", ..." : "") + ")");
    markDirty(sceneId, floor);
  }
  return added;
}

void SavedLayouts::rebuildIndex() {
  index_ = Value::table();
  for (auto& scene : root_.keys())
    for (auto& f : root_.get(scene).keys()) index_.push(Value::list({Value(scene), Value(std::stoi(f)), Value(false)}));
  for (auto& scene : arrivals_.keys())
    for (auto& f : arrivals_.get(scene).keys()) index_.push(Value::list({Value(scene), Value(std::stoi(f)), Value(true)}));
  indexChanged_ = true;
}

Value SavedLayouts::list(int sceneId, int floor) { return list(std::to_string(sceneId), floor); }

Value SavedLayouts::list(const std::string& sceneId, int floor) {
  Value& scene = root_[sceneId];
  if (!scene.isTable()) scene = Value::table();
  Value& l = scene[std::to_string(floor)];
  if (!l.isTable()) {
    l = Value::table();
    markDirty(sceneId, floor);
  }
  return l;
}

bool SavedLayouts::hasList(const std::string& sceneId, int floor) const {
  return root_.get(sceneId).get(std::to_string(floor)).isTable();
}

void SavedLayouts::setList(const std::string& sceneId, int floor, const Value& list) {
  root_[sceneId][std::to_string(floor)] = list;
  markDirty(sceneId, floor);
}

Value SavedLayouts::arrivals(const std::string& sceneId, int floor) {
  Value& l = arrivals_[sceneId][std::to_string(floor)];
  if (!l.isTable()) l = Value::table();
  return l;
}

void SavedLayouts::clearArrivals(const std::string& sceneId, int floor) {
  Value& s = arrivals_[sceneId];
  if (s.isTable() && s.has(std::to_string(floor))) {
    s[std::to_string(floor)] = Value::table();
    dirtyArrivals_.insert({sceneId, floor});
  }
}

void SavedLayouts::send(Value entry) {
  std::string target = std::to_string(entry.get("sceneId").asInt());
  int floor = entry.get("nowIndex").asInt(1);
  entry.erase("sceneId");
  entry.erase("nowIndex");
  if (hasList(target, floor) && list(target, floor).size() > 0) {
    list(target, floor).push(entry);
    markDirty(target, floor);
  } else {
    arrivals(target, floor).push(entry);
    dirtyArrivals_.insert({target, floor});
  }
}

void SavedLayouts::markDirty(const std::string& sceneId, int floor) { dirty_.insert({sceneId, floor}); }

void SavedLayouts::write(const std::string& sceneId, int floor) {
  dirty_.insert({sceneId, floor});
  flush();
}

size_t SavedLayouts::recordCount() const {
  size_t n = 0;
  for (auto& k : root_.keys()) n += root_.get(k).keys().size();
  return n;
}

void SavedLayouts::flush() {
  // Arrival lists written by a sender count as changed too.
  for (auto& scene : arrivals_.keys())
    for (auto& f : arrivals_.get(scene).keys()) {
      Value l = arrivals_.get(scene).get(f);
      if (l.size() > 0) dirtyArrivals_.insert({scene, std::stoi(f)});
    }
  if (dirty_.empty() && dirtyArrivals_.empty() && !indexChanged_) return;
  PackageMode mode;
  StorageTransaction tx;
  auto ensureIndexed = [&](const std::string& scene, int floor, bool arrival) {
    for (auto& item : index_.items())
      if (item.at(0).asString() == scene && item.at(1).asInt() == floor && item.at(2).truthy() == arrival) return;
    index_.push(Value::list({Value(scene), Value(floor), Value(arrival)}));
    indexChanged_ = true;
  };
  for (auto& [scene, floor] : dirty_) {
    Value l = root_.get(scene).get(std::to_string(floor));
    if (!l.isTable()) continue;
    ST.setTable(recordKey(scene, floor), l);
    ensureIndexed(scene, floor, false);
  }
  for (auto& [scene, floor] : dirtyArrivals_) {
    Value l = arrivals_.get(scene).get(std::to_string(floor));
    if (!l.isTable()) continue;
    ST.setTable(arrivalKey(scene, floor), l);
    ensureIndexed(scene, floor, true);
  }
  if (indexChanged_) ST.setTable(kIndexKey, index_);
  indexChanged_ = false;
  dirty_.clear();
  dirtyArrivals_.clear();
}

}  // namespace town
