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

void keepUnreadableAside(const ListSalvage& s, const std::string& asideKey, const std::string& what) {
  LogGather gather;
  for (auto& bad : s.unreadable) {
    std::string aside = asideKey + "/" + std::to_string(bad.number);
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

std::string fixtureKey(const Value& entry) {
  return entry.get("node").toString() + "#" + entry.get("params").get("tag").toString();
}

bool samePlace(const Value& a, const Value& b) {
  Point p = a.get("params").get("position").asPoint(), q = b.get("params").get("position").asPoint();
  return std::fabs(p.x - q.x) < 1 && std::fabs(p.y - q.y) < 1;
}

}  // namespace

int SavedLayouts::completeFromTable(const std::string& sceneId, int floor, const Value& table) {
  if (!partial_.erase({sceneId, floor}) || !table.isTable() || !hasList(sceneId, floor)) return 0;
  Value l = list(sceneId, floor);
  // The list's top-level fixtures by class and tag. A table entry is held when one of them
  // stands where it stands; those standing elsewhere stand for as many of the rest.
  std::map<std::string, std::vector<Value>> elsewhere;
  for (auto& e : l.items())
    if (e.isTable() && isFixture(e)) elsewhere[fixtureKey(e)].push_back(e);
  std::map<std::string, std::vector<Value>> unheld;
  std::vector<std::string> order;
  for (auto& e : table.items()) {
    if (!e.isTable() || !isFixture(e)) continue;
    std::string key = fixtureKey(e);
    auto& same = elsewhere[key];
    auto at = std::find_if(same.begin(), same.end(), [&](const Value& h) { return samePlace(h, e); });
    if (at != same.end()) {
      same.erase(at);
      continue;
    }
    if (unheld[key].empty()) order.push_back(key);
    unheld[key].push_back(e);
  }
  int added = 0;
  std::string names;
  for (auto& key : order) {
    auto& want = unheld[key];
    size_t n = want.size() - std::min(want.size(), elsewhere[key].size());
    for (size_t k = 0; k < n; ++k) {
      l.push(fixtureOnly(want[k]));
      if (++added <= int(kGatheredItemsShown)) names += (names.empty() ? "" : ", ") + want[k].get("node").toString();
    }
  }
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
