// The saved layouts of the running package (`MARKET_NOW_UI_CONFIGS`): per scene id (text) and
// floor, the list of top-level entries as the child left them. Stored one record per scene and
// floor, so a save writes only the lists that changed; every flush is one storage transaction,
// so the lists, the arrivals and the index of one save reach the file together. Records are
// found by their own keys; the index record only lists them.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/value.h"

namespace town {

class SavedLayouts {
 public:
  static SavedLayouts& instance();
  // Reads every record of the current package from storage. A record that does not read back
  // keeps each entry that reads, and each damaged entry's text is logged and kept aside; one
  // with no readable entry is kept aside whole. A damaged index is rebuilt.
  void load();
  // The whole table: scene id text -> floor text -> list.
  Value& root() { return root_; }
  // The list of a scene and floor, created empty when absent.
  Value list(int sceneId, int floor);
  Value list(const std::string& sceneId, int floor);
  bool hasList(const std::string& sceneId, int floor) const;
  // Replaces a scene and floor's list (marks it changed).
  void setList(const std::string& sceneId, int floor, const Value& list);
  // Entries waiting to arrive on a scene and floor whose list is still empty.
  Value arrivals(const std::string& sceneId, int floor);
  void clearArrivals(const std::string& sceneId, int floor);
  // Files an entry whose `sceneId` / `nowIndex` name another place or floor there: into that
  // list when it holds entries, else among its arrivals. The two keys are taken off.
  void send(Value entry);
  void markDirty(const std::string& sceneId, int floor);
  // A list read in part: what the floor's table fixes for it (its static pieces: stairs, doors,
  // the slide, furniture) and the list no longer holds joins it, without the props and
  // characters the table puts in them. Answers how many entries joined; 0 for a list read whole.
  // Table entries `known` refuses (when given) are left out. Within each fixture the list holds
  // where the table has it, the fixtures the table puts inside it join it the same way.
  int completeFromTable(const std::string& sceneId, int floor, const Value& table,
                        const std::function<bool(const std::string&)>& known = {});
  bool readInPart(const std::string& sceneId, int floor) const { return partial_.count({sceneId, floor}) > 0; }
  // A list that reads but holds entries that cannot be built: each entry at any depth with no
  // class, a class `known` does not know, `params` that are no record or a position that is no
  // point (or a key one byte off `params` or `position` in place of the key) is taken out, and each `child` that is no list; each is logged and its text kept aside
  // under its number ("<n>", "<n>.<k>" inside it), as a cut entry is, and the list counts as read
  // in part (so `completeFromTable` builds the fixtures it lost). The props and characters a
  // damaged entry held stay in the list, at its place on the strip, and are returned so that
  // they fall to the floor when the place starts. Answers nothing for a list that builds whole.
  std::vector<Value> setAsideUnbuildable(const std::string& sceneId, int floor,
                                         const std::function<bool(const std::string&)>& known);
  // Writes the changed records to storage, in one transaction.
  void flush();
  // Writes one record now.
  void write(const std::string& sceneId, int floor);
  size_t recordCount() const;
  void clear();

  static std::string recordKey(const std::string& sceneId, int floor);
  static std::string arrivalKey(const std::string& sceneId, int floor);

 private:
  void rebuildIndex();
  Value salvage(const std::string& rawKey, const std::string& scene, int floor, bool arrival);
  Value root_ = Value::table();
  Value index_ = Value::table();  // [scene, floor, isArrival] of every stored record
  Value arrivals_ = Value::table();
  bool indexChanged_ = false;
  std::set<std::pair<std::string, int>> dirty_;
  std::set<std::pair<std::string, int>> dirtyArrivals_;
  std::set<std::pair<std::string, int>> partial_;  // lists read in part, not yet completed
};

// A stored list that does not read back as a whole, read entry by entry: each top-level item
// that reads is kept, in its order; an item that does not is kept as text. When a damaged item
// swallows what follows it (a cut inside an entry leaves its brackets open), reading goes on at
// the next top-level entry: the first point after it from which the rest of the text closes as
// a list.
struct ListSalvage {
  struct Unreadable {
    size_t number;  // from 1, counting every item read
    std::string text;
    std::string why;
  };
  bool isList = false;  // the text opens a list
  bool toEnd = false;   // read to its closing bracket
  std::vector<Value> kept;
  std::vector<Unreadable> unreadable;
};
ListSalvage salvageList(const std::string& text);
// A key for text kept aside: `base` + `number`, or + `number` + "-2", "-3" ... when another text
// is kept there already (the same text keeps its key).
std::string freeAsideKey(const std::string& base, const std::string& number, const std::string& text);
std::string freeAsideKey(const std::string& base, int number, const std::string& text);
// Keeps each unreadable item's text under `asideKey` + "/" + its number (in the store's present
// mode; never over another text kept there) and logs it, one line per item or one line for many; then one line for the list.
void keepUnreadableAside(const ListSalvage& s, const std::string& asideKey, const std::string& what);

// Deepest nesting of layout entries that is built (a top-level entry is depth 1). Deeper
// entries stay in the saved list as they are and are logged.
inline constexpr int kMaxLayoutDepth = 64;

}  // namespace town
