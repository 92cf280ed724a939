// Saved data of the home under faults: storage that fails or stops at any write of a floor
// change, damaged saved records, and the refresh button with visitors.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/zvhome/node/S_slide.h"
#include "app/zvhome/node/S_stairs.h"
#include "engine/director.h"
#include "host/game.h"
#include "host/props/generic_prop.h"
#include "host/layers/base_button_layer.h"
#include "host/services/log.h"
#include "host/services/storage.h"
#include "tests/support/market_test.h"

namespace town::zvhome {
namespace {

using testsupport::layoutEntry;

const Point kLowerStairs(1000, 150);
const Point kUpperStairs(2478.4f, 119.9f);
const Point kEntrance(4898.2f, 9.2f);
const Point kGroundChute(4500, 60);

// Entries carry a mark of their own so that they can be counted wherever they end up.
Value marked(const std::string& node, Point pos, int mark) {
  return layoutEntry(node, pos, Value::object({{"saveMark", mark}}));
}

int countMarked(const Value& list, int mark) {
  int n = 0;
  std::vector<Value> todo{list};
  while (!todo.empty()) {
    Value l = todo.back();
    todo.pop_back();
    for (auto& e : l.items()) {
      if (e.get("params").get("saveMark").asInt() == mark) ++n;
      todo.push_back(e.get("child"));
    }
  }
  return n;
}

class HomeSavesTest : public testsupport::HomeTestBase {
 protected:
  HomeSavesTest() : HomeTestBase("zvsaves") {}

  static constexpr int kKid = 1, kCup1 = 2, kCup2 = 3;

  static Value lowerFloor() {
    return Value::list({layoutEntry("S_stairs", kLowerStairs, Value::object({{"tag", 1}})),
                        layoutEntry("S_slide", kGroundChute, Value::object({{"tag", 1}})),
                        marked("D_cup", Point(2000, 100), kCup1)});
  }
  static Value upperFloor() {
    return Value::list(
        {layoutEntry("S_stairs", kUpperStairs, Value::object({{"tag", 2}, {"z", -9999}})),
         layoutEntry("S_slide", kEntrance, Value::object({{"tag", 2}})),
         layoutEntry("S_slide", kEntrance - Point(60, 9.2f),
                     Value::object({{"tag", 1}, {"z", -10000}, {"anchor", Value(Point(0.5f, 1))}})),
         marked("D_cup", Point(3000, 100), kCup2)});
  }
  static void preset(int floor, const Value& list) {
    SavedLayouts::instance().setList("11", floor, list);
    SavedLayouts::instance().flush();
  }

  // A new process on the same data folder.
  void restart() {
    Director::instance().reset();
    LifeTool.reset();
    resetServicesForTest(dir_);
    connectHostToEngine();
    SavedLayouts::instance().clear();
    PackageRegistry::instance().load("zvhome");
  }
  // A new process on an empty data folder.
  void freshStart() {
    Director::instance().reset();
    LifeTool.reset();
    shutdownServices();
    std::filesystem::remove_all(dir_);
    restart();
  }

  MultistoreyMainLayer* enter(int floor) {
    game->enterScene("zvhome", Value::object({{"nowIndex", floor},
                                              {"disableNewUserGuide", true},
                                              {"nowBgPoint", Value(Point(-500, 0))}}));
    run(0.2f);
    return dynamic_cast<MultistoreyMainLayer*>(layer());
  }
  // Runs until the home shows `floor` after a change; stops at once if storage "died".
  static MultistoreyMainLayer* runUntilFloor(int floor, Node* old, float limit = 8) {
    for (int i = 0; i < int(limit * 60) && !storageBackend().stopped(); ++i) {
      Director::instance().step();
      auto* l = dynamic_cast<MultistoreyMainLayer*>(layer());
      if (l && l != old && l->_nowIndex == floor && l->_gameStarted) return l;
    }
    return nullptr;
  }
  static void runUnlessStopped(float seconds) {
    for (int i = 0; i < int(seconds * 60) && !storageBackend().stopped(); ++i) Director::instance().step();
  }
  static LifeNode* findMarked(Node* root, int mark) {
    LifeNode* out = nullptr;
    std::function<void(Node*)> walk = [&](Node* n) {
      if (out || !n) return;
      if (auto* l = asLife(n); l && !l->isRemoved() && l->_myInfo.get("params").get("saveMark").asInt() == mark) {
        out = l;
        return;
      }
      for (auto& c : n->getChildren()) walk(c.get());
    };
    walk(root);
    return out;
  }
  // Built nodes with the mark in the running scene (place and bars).
  static int builtMarked(int mark) {
    int n = 0;
    std::function<void(Node*)> walk = [&](Node* x) {
      if (auto* l = asLife(x); l && !l->isRemoved() && l->_myInfo.get("params").get("saveMark").asInt() == mark) ++n;
      for (auto& c : x->getChildren()) walk(c.get());
    };
    if (Node* s = Director::instance().getRunningScene()) walk(s);
    return n;
  }
  static void dropAt(LifeNode* node, LifeNode* target, Point local) {
    Strip* strip = LifeTool.strip();
    Point onStrip = strip->convertToNodeSpace(target->convertToWorldSpace(local));
    node->setPosition(onStrip + anchorOffsetAt(node, Point(0.5f, 0), node->getScaleX()));
    node->placeStaticNode();
  }

  // Stairs up from the ground floor; the upper floor has never been saved (its table is built
  // and the character waits among its arrivals).
  void stairsUp() {
    preset(1, [] {
      Value l = lowerFloor();
      l.push(marked("R_child", kLowerStairs + Point(400, 0), kKid));
      return l;
    }());
    beginMove();
    auto* l = enter(1);
    auto* stairs = dynamic_cast<S_stairs*>(findNode(l->_bg.get(), "S_stairs"));
    ASSERT_TRUE(stairs);
    dropAt(findMarked(l->_bg.get(), kKid), stairs, stairs->startPoint() + Point(0, 30));
    if (runUntilFloor(2, l)) runUnlessStopped(4);
    Director::instance().endRunningScene();
  }
  // Down the slide from the upper floor to a ground floor that has a saved list.
  void slideDown() {
    preset(1, lowerFloor());
    preset(2, [] {
      Value u = upperFloor();
      u.push(marked("R_child", kEntrance - Point(300, 0), kKid));
      return u;
    }());
    beginMove();
    auto* l = enter(2);
    auto* entrance = dynamic_cast<S_slide*>(findNode(l->_bg.get(), "S_slide", 1, 2));
    ASSERT_TRUE(entrance);
    dropAt(findMarked(l->_bg.get(), kKid), entrance, Point(entrance->getContentSize().width / 2, 60));
    if (runUntilFloor(1, l)) runUnlessStopped(3);
    Director::instance().endRunningScene();
  }
  void beginMove() {
    long base = storageBackend().writeCount();
    storageBackend().setFaultHook([this, base](long n) { return n - base == faultAt_ ? fault_ : StorageFault::None; });
    baseWrites_ = base;
  }
  long movesWrites() const { return storageBackend().writeCount() - baseWrites_; }

  // After a restart: the character exists exactly once over both floors, and the cups that
  // were there before the move are still there.
  void expectNothingLostNothingTwice(const std::string& what) {
    int kids = 0;
    enter(1);
    kids += builtMarked(kKid);
    int cup1 = builtMarked(kCup1);
    Director::instance().endRunningScene();
    enter(2);
    kids += builtMarked(kKid);
    int cup2 = builtMarked(kCup2);
    Director::instance().endRunningScene();
    EXPECT_EQ(kids, 1) << what;
    EXPECT_EQ(cup1, 1) << what;
    auto& s = SavedLayouts::instance();
    int listed = countMarked(s.list("11", 1), kKid) + countMarked(s.list("11", 2), kKid) +
                 countMarked(s.arrivals("11", 1), kKid) + countMarked(s.arrivals("11", 2), kKid);
    EXPECT_EQ(listed, 1) << what;
    (void)cup2;
  }
  // The kid's role id as saved, wherever its entry is.
  static std::string kidId() {
    auto& s = SavedLayouts::instance();
    for (Value l : {s.list("11", 1), s.list("11", 2), s.arrivals("11", 1), s.arrivals("11", 2)}) {
      std::vector<Value> todo{l};
      while (!todo.empty()) {
        Value x = todo.back();
        todo.pop_back();
        for (auto& e : x.items()) {
          if (e.get("params").get("saveMark").asInt() == kKid) {
            Value name = e.get("params").get("name");
            return name.isNil() ? std::string() : name.toString();
          }
          todo.push_back(e.get("child"));
        }
      }
    }
    return "";
  }

  void sweep(const std::function<void()>& move, bool cup2Saved) {
    faultAt_ = 0;
    move();
    long writes = movesWrites();
    ASSERT_GT(writes, 3);
    restart();
    const std::string id = kidId();
    ASSERT_FALSE(id.empty());
    for (StorageFault f : {StorageFault::Stop, StorageFault::Fail}) {
      for (long n = 1; n <= writes; ++n) {
        freshStart();
        faultAt_ = n;
        fault_ = f;
        move();
        restart();
        std::string what = std::string(f == StorageFault::Stop ? "stopped" : "failed") + " at write " +
                           std::to_string(n) + " of " + std::to_string(writes);
        // The id the kid was saved with, if any reached the file, is the one it was given.
        const std::string saved = kidId();
        if (!saved.empty()) {
          EXPECT_EQ(saved, id) << what << ": the kid keeps its role id";
        }
        expectNothingLostNothingTwice(what);
        if (cup2Saved) {
          enter(2);
          EXPECT_EQ(builtMarked(kCup2), 1) << what;
          Director::instance().endRunningScene();
        }
        if (HasFailure()) return;
      }
    }
  }

  long faultAt_ = 0;
  StorageFault fault_ = StorageFault::None;
  long baseWrites_ = 0;
};

TEST_F(HomeSavesTest, KillOrFailureAtAnyWriteOfTheStairsMoveLosesNoCharacterAndDuplicatesNone) {
  sweep([this] { stairsUp(); }, false);
}

TEST_F(HomeSavesTest, KillOrFailureAtAnyWriteOfTheSlideMoveLosesNoCharacterAndDuplicatesNone) {
  sweep([this] { slideDown(); }, true);
}

// ---------------- Damaged saved records ----------------

struct BadRecord {
  const char* name;
  const char* key;  // package-relative key written with `text` as a stored table
  std::string text;
  const char* logged;  // part of the log line that says what happened
};

std::string deepChain(int depth) {
  std::string t = "[";
  for (int i = 0; i < depth; ++i) t += "{\"node\":\"D_cup\",\"params\":{\"position\":[3000,100]},\"child\":[";
  for (int i = 0; i < depth; ++i) t += "]}";
  return t + "]";
}

std::string manyCups(int n) {
  std::string t = "[";
  for (int i = 0; i < n; ++i) t += std::string(i ? "," : "") + "{\"node\":\"D_cup\",\"params\":{\"position\":[" + std::to_string(100 + i % 4000) + ",100]}}";
  return t + "]";
}

class DamagedRecords : public HomeSavesTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(DamagedRecords, TheHomeStartsLogsItAndTheOtherFloorsListIsUntouched) {
  const BadRecord c = GetParam();
  preset(1, lowerFloor());
  preset(2, upperFloor());
  Value before = SavedLayouts::instance().list("11", 1).deepCopy();
  shutdownServices();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "storage.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, 'table', ?2)", -1, &st, nullptr);
    std::string key = std::string("market_zvhome_") + c.key;
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, c.text.c_str(), int(c.text.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  restart();
  auto* l = enter(2);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->_gameStarted);
  EXPECT_EQ(l->_nowIndex, 2);
  bool logged = false;
  for (auto& line : releaseLogLines()) logged = logged || line.find(c.logged) != std::string::npos;
  EXPECT_TRUE(logged) << c.logged;
  Director::instance().endRunningScene();
  restart();
  EXPECT_TRUE(SavedLayouts::instance().list("11", 1) == before);
  // Still a place that plays after the damaged record was written over or kept.
  auto* again = enter(2);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->_gameStarted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecords,
    ::testing::Values(
        BadRecord{"Overflow", "MARKET_NOW_UI_CONFIGS/11/2",
                  "[{\"node\":\"D_cup\",\"params\":{\"position\":[3000,1e999]}}]", "kept aside"},
        BadRecord{"Deep", "MARKET_NOW_UI_CONFIGS/11/2", deepChain(100000), "nested deeper than 64"},
        BadRecord{"Huge", "MARKET_NOW_UI_CONFIGS/11/2", manyCups(3000), ""},
        BadRecord{"Object", "MARKET_NOW_UI_CONFIGS/11/2", "{\"node\":\"D_cup\"}", "kept aside"},
        BadRecord{"Scalars", "MARKET_NOW_UI_CONFIGS/11/2", "[1,\"x\",null,[]]", "cannot be built"},
        BadRecord{"Index", "MARKET_NOW_UI_CONFIGS", "[[\"11\"],7]", "index of the saved layouts unreadable"},
        BadRecord{"IndexText", "MARKET_NOW_UI_CONFIGS", "not json", "index of the saved layouts unreadable"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeSavesTest, ADamagedIndexLosesNoFloor) {
  preset(1, lowerFloor());
  preset(2, upperFloor());
  ST.setPackage("zvhome");
  ST.setValue("MARKET_NOW_UI_CONFIGS", Value("garbage"));
  restart();
  // Both floors come back from their own records, and the index is whole again.
  enter(1);
  EXPECT_EQ(builtMarked(kCup1), 1);
  Director::instance().endRunningScene();
  enter(2);
  EXPECT_EQ(builtMarked(kCup2), 1);
  Director::instance().endRunningScene();
  restart();
  EXPECT_EQ(ST.getTable("MARKET_NOW_UI_CONFIGS").size(), 2u);
  EXPECT_EQ(countMarked(SavedLayouts::instance().list("11", 1), kCup1), 1);
}

// ---------------- One damaged entry among good ones ----------------

// A saved list of the upper floor as stored text: entries with marks 1.. in order, one of them
// written as `bad` in place of its own text.
struct DamagedList {
  const char* name;
  std::vector<std::string> items;  // the stored entries' texts
  std::vector<int> built;          // the marks built
  std::vector<int> aside;          // the entries (from 1) kept aside
  bool cut = false;                // the text ends inside the last entry
};

std::string cupText(int mark, const std::string& pos = "[3000,100]") {
  return "{\"node\":\"D_cup\",\"params\":{\"position\":" + pos + ",\"saveMark\":" + std::to_string(mark) + "}}";
}

class DamagedLists : public HomeSavesTest, public ::testing::WithParamInterface<DamagedList> {
 protected:
  void store(const std::string& text) {
    shutdownServices();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "storage.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, 'table', ?2)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "market_zvhome_MARKET_NOW_UI_CONFIGS/11/2", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
    restart();
  }
  static bool logged(const std::string& part) {
    for (auto& line : releaseLogLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_P(DamagedLists, EveryReadableEntryIsBuiltInThePlaceAndTheRestKeptAside) {
  const DamagedList c = GetParam();
  preset(2, upperFloor());  // a saved home whose upper list is then damaged
  std::string text = "[";
  for (size_t i = 0; i < c.items.size(); ++i) text += (i ? "," : "") + c.items[i];
  if (!c.cut) text += "]";
  store(text);
  auto* l = enter(2);
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->_gameStarted);
  Size strip = l->_bg->getContentSize();
  for (int mark = 1; mark <= int(c.items.size()); ++mark) {
    bool expected = std::find(c.built.begin(), c.built.end(), mark) != c.built.end();
    EXPECT_EQ(builtMarked(mark), expected ? 1 : 0) << "mark " << mark;
    if (LifeNode* n = findMarked(l->_bg.get(), mark)) {
      Point p = n->getPosition();
      EXPECT_TRUE(p.x >= 0 && p.x <= strip.width && p.y >= 0 && p.y <= strip.height) << p.x << " " << p.y;
    }
  }
  for (size_t i = 1; i <= c.items.size(); ++i) {
    std::string key = "MARKET_NOW_UI_CONFIGS_UNREADABLE/11/2/" + std::to_string(i);
    bool aside = std::find(c.aside.begin(), c.aside.end(), int(i)) != c.aside.end();
    ST.setPackage("zvhome");
    auto kept = ST.getString(key);
    EXPECT_EQ(kept.has_value(), aside) << key;
    if (aside && kept) {
      EXPECT_EQ(*kept, c.items[i - 1]);
      EXPECT_TRUE(logged("entry " + std::to_string(i) + " unreadable"));
    }
  }
  // Saved again without the damaged text: the next start reads every entry.
  Director::instance().endRunningScene();
  restart();
  clearReleaseLog();
  enter(2);
  for (int mark : c.built) EXPECT_EQ(builtMarked(mark), 1) << "mark " << mark << " after a restart";
  EXPECT_FALSE(logged("unreadable"));
  EXPECT_FALSE(logged("out of the place"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedLists,
    ::testing::Values(
        DamagedList{"NaN", {cupText(1), cupText(2, "[NaN,100]"), cupText(3)}, {1, 3}, {2}},
        DamagedList{"Infinity", {cupText(1), cupText(2), cupText(3, "[Infinity,-Infinity]")}, {1, 2}, {3}},
        DamagedList{"Overflow", {cupText(1), cupText(2, "[3000,1e999]"), cupText(3)}, {1, 3}, {2}},
        DamagedList{"CutOff", {cupText(1), cupText(2), "{\"node\":\"D_cup\",\"params\":{\"posi"}, {1, 2}, {3}, true},
        DamagedList{"NotAnEntry", {cupText(1), "garbage", cupText(3)}, {1, 3}, {2}},
        DamagedList{"HugePosition", {cupText(1), cupText(2, "[1e308,1e308]"), cupText(3, "[-1e308,5]")}, {1, 2, 3}, {}},
        DamagedList{"FarOffTheStrip", {cupText(1, "[60000,100]"), cupText(2, "[3000,-90000]")}, {1, 2}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------- Refresh ----------------

TEST_F(HomeSavesTest, RefreshResetsThePlaceAndKeepsExactlyTheCharactersPresent) {
  // The ground floor as the table builds it, then: the father carried upstairs, a visitor from
  // the role bar on the floor, a cup the child brought in.
  enter(1);
  Director::instance().endRunningScene();
  Value list = SavedLayouts::instance().list("11", 1);
  ASSERT_GT(list.size(), 10u);
  for (size_t i = 0; i < list.size(); ++i)
    if (list.at(i).get("node").asString() == "R_zvFather") {
      Value father = list.at(i);
      list.removeAt(i);
      SavedLayouts::instance().list("11", 2).push(father);
      break;
    }
  list.push(marked("R_child", Point(1500, 100), kKid));
  list.push(marked("D_cup", Point(1600, 100), kCup1));
  SavedLayouts::instance().markDirty("11", 1);
  SavedLayouts::instance().markDirty("11", 2);
  SavedLayouts::instance().flush();

  auto* l = enter(1);
  ASSERT_NE(l, nullptr);
  l->published["oldPlace"] = 1;
  auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene());
  ASSERT_TRUE(sc && sc->getButtonLayer());
  sc->getButtonLayer()->onRefreshButton();
  MultistoreyMainLayer* fresh = nullptr;
  for (int i = 0; i < 600 && !fresh; ++i) {
    Director::instance().step();
    auto* now = dynamic_cast<MultistoreyMainLayer*>(layer());
    if (now && !now->published.count("oldPlace") && now->_gameStarted) fresh = now;
  }
  ASSERT_NE(fresh, nullptr);
  // Characters of a class in the place (the bars are not the place).
  auto inPlace = [&](const std::string& cls) {
    int n = 0;
    Node* bars = fresh->_bg->_fixedNode.get();
    std::function<void(Node*)> walk = [&](Node* x) {
      if (x == bars) return;
      if (auto* a = asLife(x); a && !a->isRemoved() && a->className() == cls) ++n;
      for (auto& c : x->getChildren()) walk(c.get());
    };
    walk(fresh->_bg.get());
    return n;
  };
  EXPECT_EQ(builtMarked(kKid), 1);   // the visitor stays
  EXPECT_EQ(builtMarked(kCup1), 0);  // props are reset
  EXPECT_EQ(inPlace("R_zvFather"), 0);  // carried away: stays gone
  for (const char* who : {"R_zv", "R_zvMother", "R_baby"}) EXPECT_EQ(inPlace(who), 1) << who;
  Director::instance().endRunningScene();
  auto& s = SavedLayouts::instance();
  EXPECT_EQ(countMarked(s.list("11", 1), kKid), 1);
}

}  // namespace
}  // namespace town::zvhome
