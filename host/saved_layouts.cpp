#include "host/saved_layouts.h"

#include "host/services/log.h"
#include "host/services/storage.h"

namespace town {

static const char* kIndexKey = "MARKET_NOW_UI_CONFIGS";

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
  dirty_.clear();
  dirtyArrivals_.clear();
}

void SavedLayouts::load() {
  clear();
  bool wasCommon = ST.isCommon();
  ST.setCommon(false);
  Value index = ST.getTable(kIndexKey);
  if (index.isTable()) index_ = index;
  for (auto& item : index.items()) {
    std::string scene = item.at(0).asString();
    int floor = item.at(1).asInt();
    bool arrival = item.at(2).truthy();
    if (scene.empty()) continue;
    Value rec = ST.getTable(arrival ? arrivalKey(scene, floor) : recordKey(scene, floor));
    if (!rec.isTable()) {
      if (!ST.has(arrival ? arrivalKey(scene, floor) : recordKey(scene, floor))) continue;
      release_print("[LAYOUT] saved list unreadable, kept aside:", scene, floor);
      continue;
    }
    Value& target = arrival ? arrivals_ : root_;
    target[scene][std::to_string(floor)] = rec;
  }
  ST.setCommon(wasCommon);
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
  if (dirty_.empty() && dirtyArrivals_.empty()) return;
  bool wasCommon = ST.isCommon();
  ST.setCommon(false);
  Value& index = index_;
  bool indexChanged = false;
  auto ensureIndexed = [&](const std::string& scene, int floor, bool arrival) {
    for (auto& item : index.items())
      if (item.at(0).asString() == scene && item.at(1).asInt() == floor && item.at(2).truthy() == arrival) return;
    index.push(Value::list({Value(scene), Value(floor), Value(arrival)}));
    indexChanged = true;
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
  if (indexChanged) ST.setTable(kIndexKey, index);
  dirty_.clear();
  dirtyArrivals_.clear();
  ST.setCommon(wasCommon);
}

}  // namespace town
