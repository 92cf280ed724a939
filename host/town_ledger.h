// The town's ledger: where each prop and character built from a layout table came from, and
// which stores of the town hold it now.
//
// An origin is a text "<package>/<floor>/<key>" kept in the entry's `params.origin`; the key
// names the entry's place in its floor's table (the chain of classes and catalogue numbers from
// the top of the table down to it, each with its rank among like siblings), so every table of a
// floor (its first table, a season's table, its bare table) gives the same thing the same key.
// Origins are written once into a copy kept beside the cached table, so every copy a place
// makes of it carries them at no cost and no store is written for them: they reach the saved
// lists with the first write-back, and travel with the entry wherever it goes (a hand, the role
// bar, another floor or place).
//
// The stores of the town are the saved lists and arrivals of every package, the role bar and
// the shared drop list; the running place answers for its own lists with what it holds now, and
// what is on its way (a ride that files its rider elsewhere, or on the floor, once it ends)
// answers for its riders.
//
// A floor built from its table (no saved list, an empty one, a refresh) builds an entry only
// when its thing is nowhere else in the town (`dropHeldElsewhere`).
//
// The ledger also counts what is nowhere: every thing of the tables each floor was built from
// (the floors with a saved list or shown) is held once or was used up by a play (eaten, binned,
// sold, reset by a refresh: `usedUp`), and every character id the town's counter gave out is
// held once or was used up. Things made in play get an origin of the floor they are made on
// when they are built (`giveMadeOrigin`), so they are counted as held once too.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/value.h"

namespace town {

class BaseMainLayer;
class LifeNode;

namespace ledger {

inline constexpr const char* kOriginKey = "origin";
// Common-store records of the ledger: the tables each floor was built from ("<package>/<floor>"
// to a list of table names), what plays used up (an origin, or "role " and a character id, to
// how and where), and the counter of things made in play.
inline constexpr const char* kTablesKey = "LEDGER_TABLES";
inline constexpr const char* kUsedUpKey = "LEDGER_USED_UP";
inline constexpr const char* kMadeCounterKey = "LEDGER_MADE_NEXT";
// The part of a made thing's origin after its floor's prefix: "made-" and a number.
inline constexpr const char* kMadeMark = "made-";

// Gives every prop and character entry of a layout table, at any depth, its origin.
void stampTable(const Value& list, const std::string& package, int floor);
// The table with its origins for `floor`: a stamped copy made on first use and kept (callers
// deep-copy it, as they do the table); the table itself stays as shipped.
Value stampedTable(const Value& cached, const std::string& package, int floor);

// Floor `floor` of `package` was built from `table`: its things are counted from now on. Kept
// with the next commit (the floor's save).
void builtFrom(const std::string& package, int floor, const std::string& table);
// A play used up the thing of `entry` and everything it holds (eaten, binned, sold, reset):
// their origins and ids are recorded as used up, `how` saying how and where. Kept with the
// next commit, so a play records it before it writes the place without the thing.
void usedUp(const Value& entry, const std::string& how);
// A prop entry made in play without an origin gets one of the floor the running place shows
// ("<package>/<floor>/made-N", N from the common store's counter). Entries with an origin, and
// all but props, are left as they are.
void giveMadeOrigin(Value& entry);
// The store name of the floor the running place shows, for a used-up record ("the town" when
// no place runs).
std::string hereName();

// The origin of an entry, or null.
const std::string* originOf(const Value& entry);
// The start every origin of a floor's tables has: "<package>/<floor>/".
std::string floorPrefix(const std::string& package, int floor);
// Whether an entry was built from the table of another place or floor than the one whose
// origins start with `ownFloor` (a floor's prefix): it carries an origin, not one of that floor.
bool fromElsewhere(const Value& entry, const std::string& ownFloor);
// The item an entry is: class and catalogue number ("D_ball@3").
std::string itemOf(const Value& entry);
bool isCharacterEntry(const Value& entry);
bool isPropEntry(const Value& entry);

// What a set of stores holds: each origin and each character id with the stores that hold
// it, one name per entry holding it.
struct Holdings {
  std::map<std::string, std::vector<std::string>> origins;
  std::map<std::string, std::vector<std::string>> roleIds;
  // The item of each origin and id held, for findings.
  std::map<std::string, std::string> items;
  // Looks (class and tag) of characters that carry no origin: saved before origins were kept,
  // so a table character of that look may be one of them.
  std::set<std::string> looksWithoutOrigin;
  int stores = 0;
  // Entries being looked for among the stores (what is on its way), and those found there.
  std::set<const TableData*> watched, seen;

  // Every entry of a list, at any depth (children and records kept in a node's params alike).
  void addList(const Value& list, const std::string& store);
  void addEntry(const Value& entry, const std::string& store);
  bool holdsOrigin(const std::string& origin) const { return origins.count(origin) > 0; }
  bool holdsRoleId(const std::string& id) const { return roleIds.count(id) > 0; }
};

// A character's role id as text ("" without one).
std::string roleIdOf(const Value& entry);

// The lists the running place holds now, by floor, in place of its saved ones.
struct PlaceLists {
  std::string package;
  std::string scene;
  std::vector<std::pair<int, Value>> floors;
};
PlaceLists placeListsOf(BaseMainLayer* layer);

// Everything the town's stores hold, the running place's floors as they stand in `place`, all
// but floor `leaveOut` (0: none; a refresh asks about everything outside the floor it starts
// over), and what is on its way where no store holds it yet. With `onlyWith`, a floor's origin
// prefix ("<package>/<floor>/"), a stored record that names no origin of that floor is not read
// (a first build asks only about its own floor's things).
Holdings townHoldings(const PlaceLists& place, int leaveOut = 0, const std::string* onlyWith = nullptr);

// What is on its way: a node riding something (a slide, a chute) whose entry will be filed
// elsewhere, or on the floor, when the ride ends, so that no list may hold it as it will stand.
// The ledger counts its entry, under the name of the store it goes to, while the node lives and
// no store it asks holds that entry itself; `arrived` (or the node's end) takes it off.
void setOnItsWay(LifeNode* node, const std::string& to);
void arrived(LifeNode* node);
// The name of a saved list's store, as findings name it.
std::string storeName(const std::string& package, const std::string& scene, int floor, bool arrival = false);

// Takes out of a table being built (at any depth) the props and characters that `held` holds:
// by origin; a character also by its id, and with `byLook` by its look when the town keeps a
// character of that look without an origin (saves from before origins). What an entry taken
// out held (props in a character's hands, what it wears, a character it carries, what lies on
// or in a prop) comes in its place: on the floor where it stood, or in the holder the table
// sets it in, unless held too. Entries in
// `keep` stay. Returns how many entries went.
int dropHeldElsewhere(Value& table, const Holdings& held, const std::set<const TableData*>& keep,
                      bool byLook);
// A floor built from a table (`layout`, floor `floor` of the running place) without a saved
// list to build from: what the town holds elsewhere is taken out. Returns how many went.
int buildOnlyWhatIsNowhere(Value& layout, BaseMainLayer* layer, int floor);

// The ledger's count: each origin held more than once and each character id held more than
// once, one line each naming the thing's class, tag and the stores that hold it.
std::vector<std::string> findings(const Holdings& h);
// What the town should hold: each origin of the tables of every floor built (a floor with a
// saved list or shown) and each character id given out, with its item where known, less what
// plays used up.
struct Expected {
  std::map<std::string, std::string> origins;  // origin -> item and the floor whose table has it
  std::vector<std::string> roleIds;
};
Expected expectedThings(const Holdings& h, const PlaceLists& place);
// One line for each expected thing held nowhere, naming its class, tag, origin or id and where
// it was last held (or the table it comes from).
std::vector<std::string> lossFindings(const Holdings& h, const Expected& expected);
// The count over the whole town as it stands (the running place, if any, as it stands now),
// with a summary line first; the lines go to the release log. False when something is twice
// or nowhere.
bool checkTown(std::vector<std::string>* lines);

}  // namespace ledger
}  // namespace town
