/*
 * Keeps the list of entries on their way to another place both as a global and in storage, under
 * one key. `loadIntoGlobal` fills the global from storage; after that `append` and `takeFor` work
 * on the global and write the whole list back.
 */
#include "host/services/drop_list.h"

#include <string>

#include "host/package.h"
#include "host/services/globals.h"
#include "host/services/log.h"
#include "host/services/storage.h"

namespace town::droplist {

namespace {
void store(const Value& l) { ST.setValueForKey(kKey, l); }

// Stored data names a class to build: only props and characters qualify.
bool buildable(const Value& e) {
  if (!e.isTable() || !e.get("node").isString() || !e.get("params").isTable()) return false;
  std::string cls = e.get("node").asString();
  if (cls.rfind("D_", 0) != 0 && cls.rfind("R_", 0) != 0) return false;
  return PackageRegistry::instance().resolve(cls) != nullptr;
}
}  // namespace

// Replaces whatever the global held. Nothing stored gives an empty list without a log line.
void loadIntoGlobal() {
  Value stored = ST.getValueForKey(kKey);
  if (!stored.isNil() && !stored.isTable()) {
    release_print("[DROPLIST] stored list is not a list, read as empty");
    stored = Value();
  }
  globals.set(kKey, stored.isTable() ? stored : Value::table());
}

Value list() {
  Value l = globals.get(kKey);
  if (!l.isTable()) {
    l = Value::table();
    globals.set(kKey, l);
  }
  return l;
}

void append(const Value& entry) {
  Value l = list();
  l.push(entry);
  if (l.size() > kMaxEntries) {
    Value kept = Value::table();
    // With 101 entries `drop` is 1, so index 0 goes and 1 to 100 stay in order.
    size_t drop = l.size() - kMaxEntries;
    for (size_t i = drop; i < l.size(); ++i) kept.push(l.at(i));
    release_print("[DROPLIST] list full, oldest entries dropped:", drop);
    globals.set(kKey, kept);
    l = kept;
  }
  store(l);
}

std::vector<Value> takeFor(int sceneId, int floor) {
  Value l = list();
  std::vector<Value> out;
  Value kept = Value::table();
  bool changed = false;
  for (size_t i = 0; i < l.size(); ++i) {
    Value e = l.at(i);
    // An entry without `nowIndex` counts as meant for floor 1; one without a numeric `sceneId`
    // matches no scene and stays in the list.
    bool mine = e.isTable() && e.get("sceneId").isNumber() && e.get("sceneId").asInt() == sceneId &&
                e.get("nowIndex").asInt(1) == floor;
    if (!mine) {
      kept.push(e);
      continue;
    }
    // Set before the class check, so that a refused entry also leaves the stored list and is not
    // met again at the next visit.
    changed = true;
    if (!buildable(e)) {
      release_print("[DROPLIST] entry dropped, not a buildable prop or character:", e.get("node").toString());
      continue;
    }
    // The two keys are erased from a copy, which leaves the listed entry as it was.
    Value copy = e.deepCopy();
    copy.erase("sceneId");
    copy.erase("nowIndex");
    out.push_back(copy);
  }
  if (changed) {
    globals.set(kKey, kept);
    store(kept);
  }
  return out;
}

}  // namespace town::droplist
