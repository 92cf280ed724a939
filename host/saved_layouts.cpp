#include "host/saved_layouts.h"

#include <charconv>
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

// The texts of the items of a list "[a, b, ...]", cut at the commas between them without
// reading them (strings and nesting followed), so one damaged item can be told from the rest;
// a cut-off text ends with what it has. False when the text is not a list.
bool splitListItems(const std::string& text, std::vector<std::string>* items) {
  size_t i = 0, n = text.size();
  auto space = [&](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  if (n >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  while (i < n && space(text[i])) ++i;
  if (i >= n || text[i] != '[') return false;
  size_t start = ++i;
  int depth = 0;
  bool inString = false;
  auto take = [&](size_t end) {
    size_t a = start, b = end;
    while (a < b && space(text[a])) ++a;
    while (b > a && space(text[b - 1])) --b;
    items->push_back(text.substr(a, b - a));
  };
  for (; i < n; ++i) {
    char c = text[i];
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
      if (depth == 0) {
        if (c == ']') {
          take(i);
          if (items->size() == 1 && items->back().empty()) items->clear();  // "[]"
          return true;
        }
      } else {
        --depth;
      }
    } else if (c == ',' && depth == 0) {
      take(i);
      start = i + 1;
    }
  }
  take(n);
  if (!items->empty() && items->back().empty()) items->pop_back();
  return true;
}

bool indexReadable(const Value& index) {
  if (!isEntryList(index)) return false;
  for (auto& item : index.items())
    if (!item.isTable() || !item.at(0).isString() || !item.at(1).isNumber()) return false;
  return true;
}

}  // namespace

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

// A stored list that does not read back as a whole: each item that reads is kept, in its
// place in the list, and each one that does not is logged and its text kept aside under its
// number, so one damaged entry costs that entry alone. Nil when no item reads.
Value SavedLayouts::salvage(const std::string& rawKey, const std::string& scene, int floor, bool arrival) {
  const auto* stored = storageBackend().find(rawKey);
  if (!stored || stored->type != "table") return {};
  std::vector<std::string> items;
  if (!splitListItems(stored->text, &items) || items.empty()) return {};
  Value list = Value::table();
  std::vector<std::pair<size_t, std::string>> bad;
  for (size_t i = 0; i < items.size(); ++i) {
    std::string error;
    Value e = Value::parse(items[i], &error);
    if (error.empty() && e.isTable())
      list.push(e);
    else
      bad.emplace_back(i, error.empty() ? "not an entry" : error);
  }
  if (list.size() == 0) return {};
  const std::string what = arrival ? "arrivals" : "list";
  const std::string base = std::string(kAsideKey) + (arrival ? "/arrivals/" : "/") + scene + "/" + std::to_string(floor);
  for (auto& [i, error] : bad) {
    std::string aside = base + "/" + std::to_string(i + 1);
    ST.setString(aside, items[i]);
    release_print("[LAYOUT] saved " + what + " of scene " + scene + " floor " + std::to_string(floor) + ": entry " +
                  std::to_string(i + 1) + " unreadable (" + error + "); its text is kept aside under " +
                  storageBackend().storedKey(aside));
  }
  release_print("[LAYOUT] saved " + what + " of scene " + scene + " floor " + std::to_string(floor) + " read in part: " +
                std::to_string(list.size()) + " entries kept, " + std::to_string(bad.size()) + " kept aside");
  // Written again without the damaged text at the next save.
  if (arrival) dirtyArrivals_.insert({scene, floor});
  else dirty_.insert({scene, floor});
  return list;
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
