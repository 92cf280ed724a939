// Damaged and unwritable saves: lists cut inside an entry or cut off, the role bar's list with a
// bad character, a store that cannot be written at start, and the role id counter.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/director.h"
#include "host/bar/fixed_bars.h"
#include "host/game.h"
#include "host/node/life_node.h"
#include "host/package.h"
#include "host/saved_layouts.h"
#include "host/services/log.h"
#include "host/services/storage.h"
#include "tests/support/market_test.h"

namespace town {
namespace {

namespace fs = std::filesystem;

// ---------------- Reading a damaged list's text ----------------

std::string entry(int mark, const std::string& kids = "") {
  return "{\"node\":\"D_cup\",\"params\":{\"position\":[10,20],\"saveMark\":" + std::to_string(mark) + "}" +
         (kids.empty() ? "" : ",\"child\":[" + kids + "]") + "}";
}
std::string listOf(const std::vector<std::string>& items) {
  std::string t = "[";
  for (size_t i = 0; i < items.size(); ++i) t += (i ? "," : "") + items[i];
  return t + "]";
}

struct TextCase {
  const char* name;
  std::string text;
  std::vector<int> kept;       // marks of the entries kept, in order
  std::vector<size_t> aside;   // numbers of the items kept as text
  bool toEnd;
};

TEST(ListSalvage, KeepsEveryEntryThatReadsAndGoesOnAfterACut) {
  const std::string withKids = entry(2, entry(21) + "," + entry(22));
  const std::string full = listOf({entry(1), withKids, entry(3), entry(4)});
  auto cutInside = [&](const std::string& item, double at) { return item.substr(0, size_t(double(item.size()) * at)); };
  const std::vector<TextCase> cases = {
      {"whole", full, {1, 2, 3, 4}, {}, true},
      {"nan", listOf({entry(1), "{\"node\":\"D_cup\",\"params\":{\"position\":[NaN,1]}}", entry(3)}), {1, 3}, {2}, true},
      // An entry cut short (the rest of its text lost, its brackets left open): the entries
      // after it still read.
      {"cut at a tenth", listOf({entry(1), cutInside(withKids, 0.1), entry(3), entry(4)}), {1, 3, 4}, {2}, true},
      {"cut in its params", listOf({entry(1), cutInside(withKids, 0.3), entry(3), entry(4)}), {1, 3, 4}, {2}, true},
      {"cut in its children", listOf({entry(1), cutInside(withKids, 0.7), entry(3), entry(4)}), {1, 3, 4}, {2}, true},
      {"cut in a string", listOf({entry(1), "{\"node\":\"D_c", entry(3)}), {1, 3}, {2}, true},
      {"two cut", listOf({cutInside(entry(1), 0.5), entry(2), cutInside(entry(3), 0.4), entry(4)}), {2, 4}, {1, 3}, true},
      {"stray brace", listOf({entry(1), "{\"node\":{\"D_cup\",\"params\":{}}", entry(3)}), {1, 3}, {2}, true},
      {"stray close", listOf({entry(1), "{\"node\":\"D_cup\"}}]", entry(3)}), {1, 3}, {2}, true},
      // Cut off: what reads whole is kept, the entry cut in two is kept as text.
      {"cut off in an entry", full.substr(0, full.find(entry(3)) + 12), {1, 2}, {3}, false},
      {"cut off after an entry", full.substr(0, full.find(entry(3)) - 1), {1, 2}, {}, false},
      {"cut off after a comma", full.substr(0, full.find(entry(3))), {1, 2}, {}, false},
      {"not a list", "{\"node\":\"D_cup\"}", {}, {}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ListSalvage got = salvageList(c.text);
    std::vector<int> kept;
    for (auto& e : got.kept) kept.push_back(e.get("params").get("saveMark").asInt());
    EXPECT_EQ(kept, c.kept);
    std::vector<size_t> aside;
    for (auto& u : got.unreadable) aside.push_back(u.number);
    EXPECT_EQ(aside, c.aside);
    EXPECT_EQ(got.toEnd, c.toEnd);
    // What is kept aside is the damaged text itself, nothing of the entries that read.
    for (auto& u : got.unreadable) {
      EXPECT_NE(c.text.find(u.text), std::string::npos) << u.text;
      for (auto& e : got.kept) EXPECT_EQ(u.text.find(e.dump()), std::string::npos) << u.text;
    }
  }
  // The children of a cut entry are not taken for entries of the list.
  ListSalvage got = salvageList(listOf({entry(1), cutInside(withKids, 0.7), entry(3)}));
  for (auto& e : got.kept) EXPECT_LT(e.get("params").get("saveMark").asInt(), 10);
}

TEST(ListSalvage, AHugeCutListIsReadInOnePass) {
  // A cut in the first of many entries that each hold children: reading goes on at the second.
  std::vector<std::string> items;
  for (int i = 1; i <= 20000; ++i) items.push_back(entry(i, entry(100000 + i)));
  items[0] = items[0].substr(0, 40);
  ListSalvage got = salvageList(listOf(items));
  EXPECT_EQ(got.kept.size(), 19999u);
  ASSERT_EQ(got.unreadable.size(), 1u);
  EXPECT_EQ(got.unreadable[0].text, items[0]);
}

// ---------------- The home with damaged saves ----------------

class DamagedHomeTest : public testsupport::HomeTestBase {
 protected:
  DamagedHomeTest() : HomeTestBase("damage") {}

  // A new process on the same data folder.
  void restart() {
    Director::instance().reset();
    LifeTool.reset();
    resetServicesForTest(dir_);
    connectHostToEngine();
    SavedLayouts::instance().clear();
    PackageRegistry::instance().load("zvhome");
  }
  BaseMainLayer* enter(int floor) {
    game->enterScene("zvhome", Value::object({{"nowIndex", floor},
                                              {"disableNewUserGuide", true},
                                              {"nowBgPoint", Value(Point(-1000, 0))}}));
    run(0.3f);
    return layer();
  }
  void leave() {
    Director::instance().endRunningScene();
    run(0.1f);
  }
  // Writes a stored value's text as it stands, with nothing running.
  void storeText(const std::string& key, const std::string& text) {
    shutdownServices();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "storage.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, 'table', ?2)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  static bool logged(const std::string& part) {
    for (auto& line : releaseLogLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  // Top-level nodes of the place by class.
  static std::map<std::string, int> topLevel(BaseMainLayer* l) {
    std::map<std::string, int> out;
    for (auto& c : l->_bg->getChildren())
      if (auto* n = asLife(c.get()); n && !n->isRemoved()) ++out[n->className()];
    return out;
  }
  static std::vector<std::string> itemTexts(const Value& list) {
    std::vector<std::string> out;
    for (auto& e : list.items()) out.push_back(e.dump());
    return out;
  }
};

const std::string kFloor1Key = "market_zvhome_MARKET_NOW_UI_CONFIGS/11/1";

struct CutCase {
  const char* name;
  double at;     // where the text is cut, as a share of the mother's entry or of the whole list
  bool wholeList;
};

class CutHomeLists : public DamagedHomeTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutHomeLists, EveryEntryThatReadsIsBuiltTheFloorKeepsItsFixturesAndTheDamageIsKeptAside) {
  const CutCase c = GetParam();
  // The ground floor as the child left it: every entry saved with its parts and ids.
  auto* first = enter(1);
  ASSERT_NE(first, nullptr);
  std::map<std::string, int> fixtures;  // what stands on the floor undamaged
  for (auto& [cls, n] : topLevel(first))
    if (cls.rfind("S_", 0) == 0) fixtures[cls] = n;
  leave();
  Value saved = SavedLayouts::instance().list("11", 1).deepCopy();
  std::vector<std::string> items = itemTexts(saved);
  ASSERT_EQ(items.size(), 46u);
  ASSERT_EQ(saved.at(15).get("node").asString(), "R_zvMother");
  const std::string full = listOf(items);
  std::string text;
  size_t readable = 0;  // entries read whole
  if (c.wholeList) {
    text = full.substr(0, size_t(double(full.size()) * c.at));
    for (size_t i = 0, end = 1; i < items.size() && (end += items[i].size()) <= text.size(); ++i, ++end) ++readable;
  } else {
    items[15] = items[15].substr(0, size_t(double(items[15].size()) * c.at));
    text = listOf(items);
    readable = 45;
  }
  storeText(kFloor1Key, text);
  restart();
  auto* l = enter(1);
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->_gameStarted);
  const auto built = topLevel(l);
  auto count = [&](const std::string& cls) { return built.count(cls) ? built.at(cls) : 0; };
  // Every entry that reads is built; what the table fixes for the floor is there once.
  EXPECT_TRUE(logged("read in part: " + std::to_string(readable) + " entries kept"));
  EXPECT_EQ(built, [&] {
    auto want = built;
    for (auto& [cls, n] : fixtures) want[cls] = n;
    return want;
  }());
  for (const char* fixed : {"S_stairs", "S_door", "S_door3", "S_slide"}) EXPECT_EQ(count(fixed), 1) << fixed;
  EXPECT_EQ(count("S_door_out"), 2);
  int roles = count("R_zv") + count("R_zvFather") + count("R_baby") + count("R_zvMother");
  if (!c.wholeList) {
    EXPECT_EQ(count("R_zvMother"), 0);  // her entry is the damaged one
  }
  EXPECT_EQ(roles, c.wholeList ? int(std::count_if(saved.items().begin(), saved.items().begin() + long(readable),
                                                   [](const Value& e) { return e.get("node").asString().rfind("R_", 0) == 0; }))
                               : 3);
  // The damaged text is kept aside under its number.
  ST.setPackage("zvhome");
  auto aside = ST.getString("MARKET_NOW_UI_CONFIGS_UNREADABLE/11/1/" + std::to_string(c.wholeList ? readable + 1 : 16));
  ASSERT_TRUE(aside.has_value());
  EXPECT_EQ(text.find(*aside), c.wholeList ? text.size() - aside->size() : text.find(items[15]));
  // Saved again with everything it built; the next start reads it whole and builds it as it was.
  leave();
  restart();
  clearReleaseLog();
  auto* again = enter(1);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(logged("unreadable"));
  EXPECT_FALSE(logged("read in part"));
  EXPECT_EQ(topLevel(again), built);
}

INSTANTIATE_TEST_SUITE_P(Cases, CutHomeLists,
                         ::testing::Values(CutCase{"MotherCutEarly", 0.2, false}, CutCase{"MotherCutInTheMiddle", 0.5, false},
                                           CutCase{"MotherCutLate", 0.9, false}, CutCase{"ListCutAtAThird", 0.33, true},
                                           CutCase{"ListCutAt60", 0.6, true}, CutCase{"ListCutNearItsEnd", 0.97, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedHomeTest, OneBadCharacterInTheRoleBarCostsThatCharacterOnly) {
  ASSERT_NE(enter(1), nullptr);
  leave();
  ST.setCommon(true);
  Value stored = ST.getTable(kRoleBarStoreKey);
  ST.setCommon(false);
  ASSERT_EQ(stored.size(), 6u);
  std::vector<std::string> items = itemTexts(stored);
  std::string bad = items[2];
  bad.insert(bad.find("\"params\":{") + 10, "\"size\":NaN,");
  items[2] = bad;
  storeText(kRoleBarStoreKey, listOf(items));
  restart();
  clearReleaseLog();
  auto* l = enter(1);
  ASSERT_NE(l, nullptr);
  RoleScrollview* bar = roleScrollviewOf(l);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->roleCount(), 5);
  EXPECT_FALSE(logged("starting empty"));
  EXPECT_TRUE(logged("[ROLEBAR] stored role list read in part: 5 entries kept, 1 kept aside"));
  ST.setCommon(true);
  EXPECT_EQ(ST.getString("ROLE_BAR_ROLES_UNREADABLE/3"), bad);
  EXPECT_EQ(ST.getTable(kRoleBarStoreKey).size(), 5u);  // written again without the damaged text
  ST.setCommon(false);
  leave();
  restart();
  clearReleaseLog();
  l = enter(1);
  EXPECT_EQ(roleScrollviewOf(l)->roleCount(), 5);
  EXPECT_FALSE(logged("[ROLEBAR] stored role list"));
}

// A desk whose class a failing disk changed by one byte reads but cannot be built: it is kept
// aside, the desk comes back from the table without what it held, and the key and pen it held
// stay in the place, on the floor, written so at the next save.
TEST_F(DamagedHomeTest, AFixtureThatCannotBeBuiltCostsItselfAndWhatItHeldStays) {
  ASSERT_NE(enter(1), nullptr);
  leave();
  Value saved = SavedLayouts::instance().list("11", 1).deepCopy();
  std::vector<std::string> items = itemTexts(saved);
  size_t desk = 0;
  while (desk < items.size() && saved.at(desk).get("node").asString() != "S_desk1") ++desk;
  ASSERT_LT(desk, items.size());
  const size_t held = saved.at(desk).get("child").size();
  ASSERT_GE(held, 2u);
  std::string bad = items[desk];
  bad.replace(bad.find("S_desk1"), 7, "S_desk!");
  items[desk] = bad;
  storeText(kFloor1Key, listOf(items));
  restart();
  clearReleaseLog();
  auto* l = enter(1);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(logged("entry " + std::to_string(desk + 1) + " cannot be built (unknown class S_desk!)"));
  ST.setPackage("zvhome");
  EXPECT_EQ(ST.getString("MARKET_NOW_UI_CONFIGS_UNREADABLE/11/1/" + std::to_string(desk + 1)), Value::parse(bad).dump());
  auto built = topLevel(l);
  EXPECT_EQ(built["S_desk1"], 1);
  EXPECT_EQ(built.count("S_desk!"), 0u);
  auto* d = findNode(l->_bg.get(), "S_desk1");
  ASSERT_NE(d, nullptr);
  for (auto& c : d->_myInfo.get("child").items())  // the table's desk, without what it holds
    EXPECT_NE(c.get("node").asString().rfind("D_", 0), 0u) << c.dump();
  EXPECT_GE(built["D_key"], 1);
  EXPECT_GE(built["D_pen"], 1);
  // Written so: the next start reads the list whole and builds the same place.
  leave();
  restart();
  clearReleaseLog();
  auto* again = enter(1);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(logged("cannot be built"));
  EXPECT_EQ(topLevel(again), built);
}

TEST_F(DamagedHomeTest, AListOfManyUnknownEntriesIsSaidInOneLine) {
  std::string text = "[";
  for (int i = 0; i < 100000; ++i) text += (i ? "," : "") + std::string("{\"node\":\"S_gone\",\"params\":{\"position\":[10,10]}}");
  text += ",{\"node\":\"S_stairs\",\"params\":{\"position\":[2133,330],\"tag\":1}}]";
  storeText(kFloor1Key, text);
  restart();
  clearReleaseLog();
  ASSERT_NE(enter(1), nullptr);
  int lines = 0;
  std::string line;
  for (auto& l : releaseLogLines())
    if (l.find("S_gone") != std::string::npos) {
      ++lines;
      line = l;
    }
  EXPECT_EQ(lines, 1);
  EXPECT_NE(line.find("unknown class"), std::string::npos) << line;
  EXPECT_NE(line.find("100000 entries, the first: 1 S_gone, 2 S_gone"), std::string::npos) << line;
  EXPECT_NE(line.find("scene 11"), std::string::npos) << line;
}

// ---------------- A store that cannot be written at start ----------------

// Where a node stands in the strip's space, wherever it is held.
Point inStrip(BaseMainLayer* l, Node* n) {
  return l->_bg->convertToNodeSpace(n->getParent()->convertToWorldSpace(n->getPosition()));
}

TEST_F(DamagedHomeTest, AStoreThatCannotBeWrittenAtStartShowsTheSavedTownAndKeepsIt) {
  // The child moves the mother; that is saved.
  auto* l = enter(1);
  auto* mother = findNode(l->_bg.get(), "R_zvMother");
  ASSERT_NE(mother, nullptr);
  Point tablePlace = inStrip(l, mother);
  drag(mother, l->_bg->convertToWorldSpace(Point(1150, 60)));
  run(1.5f);
  Point moved = inStrip(l, findNode(l->_bg.get(), "R_zvMother"));
  ASSERT_GT(std::fabs(moved.x - tablePlace.x), 100) << moved.x;
  leave();

  // The next start: the disk is full, every write fails, the set-up too.
  restart();
  std::vector<std::string> notices;
  storageBackend().close();
  bool full = true;
  storageBackend().setFaultHook([&](long) { return full ? StorageFault::Fail : StorageFault::None; });
  storageBackend().setNoticeHook([&](const std::string& t) { notices.push_back(t); });
  storageBackend().open(dir_ / "storage.sqlite");
  SavedLayouts::instance().clear();
  PackageRegistry::instance().load("zvhome");
  l = enter(1);
  ASSERT_NE(l, nullptr);
  mother = findNode(l->_bg.get(), "R_zvMother");
  ASSERT_NE(mother, nullptr);
  EXPECT_EQ(inStrip(l, mother), moved);  // the saved town, not the table's
  // The child plays on: the girl goes elsewhere; nothing reaches the file yet.
  auto* girl = findNode(l->_bg.get(), "R_zv");
  ASSERT_NE(girl, nullptr);
  Point girlFrom = inStrip(l, girl);
  drag(girl, l->_bg->convertToWorldSpace(Point(1550, 60)));
  run(1.5f);
  Point girlTo = inStrip(l, findNode(l->_bg.get(), "R_zv"));
  ASSERT_GT(std::fabs(girlTo.x - girlFrom.x), 100) << girlTo.x;
  EXPECT_GT(storageBackend().pendingCount(), 0u);
  // Space comes back: the next save writes what the child changed, and the saved town stays.
  full = false;
  leave();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("cannot be written now"), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find("the saved town is shown"), std::string::npos) << notices[0];
  EXPECT_EQ(storageBackend().pendingCount(), 0u);

  restart();
  l = enter(1);
  EXPECT_EQ(inStrip(l, findNode(l->_bg.get(), "R_zvMother")), moved);
  EXPECT_EQ(inStrip(l, findNode(l->_bg.get(), "R_zv")), girlTo);
}

// ---------------- The role id counter ----------------

struct CounterCase {
  const char* name;
  Value counter;                    // nil: absent
  std::vector<std::string> stored;  // ids stored characters have
};

TEST_F(DamagedHomeTest, NoCounterValueGivesAnIdTwiceOrOneAStoredCharacterHas) {
  const std::vector<CounterCase> cases = {
      {"absent", Value(), {}},
      {"ahead", Value(7), {"role3"}},
      {"behind", Value(2), {"role9", "role4"}},
      {"huge", Value(1e308), {"role4"}},
      {"past exact counting", Value(9007199254740992.0), {"role2"}},
      {"negative", Value(-3), {"role1"}},
      {"zero", Value(0), {}},
      {"fraction", Value(2.5), {"role2"}},
      {"not a number", Value(std::nan("")), {"role6"}},
      {"text", Value("abc"), {"role1"}},
      {"last exact", Value(9007199254740991.0), {"role1", "role3"}},
      {"stored id past the range", Value(5), {"role6", "role99999999999999999999", "role9007199254740993"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    ST.setCommon(true);
    if (c.counter.isNil()) ST.remove(kRoleIdCounterKey);
    else ST.setValue(kRoleIdCounterKey, c.counter);
    ST.setCommon(false);
    // The characters live in another package's saved list.
    Value list = Value::table();
    for (auto& id : c.stored)
      list.push(Value::object({{"node", "R_child"}, {"params", Value::object({{"name", id}})}}));
    ST.setValueForKey("market_bakery_MARKET_NOW_UI_CONFIGS/21/1", list);
    std::set<std::string> seen(c.stored.begin(), c.stored.end());
    {
      RoleIdBatch batch;
      for (int i = 0; i < 5; ++i) {
        std::string id = issueRoleId().asString();
        EXPECT_TRUE(seen.insert(id).second) << id;
        EXPECT_LE(id.size(), 4u + 16u) << id;
      }
    }
    // One more outside a batch, then the counter as stored is one it can count on.
    std::string id = issueRoleId().asString();
    EXPECT_TRUE(seen.insert(id).second) << id;
    ST.setCommon(true);
    auto next = ST.getNumber(kRoleIdCounterKey);
    ST.setCommon(false);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, std::floor(*next));
    EXPECT_GE(*next, 1);
    EXPECT_LT(*next, 9007199254740992.0);
  }
}

}  // namespace
}  // namespace town
