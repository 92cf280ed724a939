// The layout load rule, writing back, sending to other floors and unknown entries.
#include <set>

#include "toolkit_fixture.h"

namespace town {

TEST_F(PlaceTest, FirstEntryBuildsTheFloorTableAndMakesEmptyListsForEveryFloor) {
  auto* layer = enter();
  ASSERT_NE(layer, nullptr);
  EXPECT_NE(find(layer->_bg.get(), "D_cup"), nullptr);
  EXPECT_TRUE(SavedLayouts::instance().hasList("99", 1));
  EXPECT_TRUE(SavedLayouts::instance().hasList("99", 2));
  EXPECT_EQ(SavedLayouts::instance().list("99", 2).size(), 0u);
}

TEST_F(PlaceTest, EmptySavedListCountsAsAbsentAndResetKeepsANonEmptyOne) {
  // An empty saved list: the table is built again.
  preset("99", 1, Value::table());
  auto* layer = enter();
  EXPECT_NE(find(layer->_bg.get(), "S_fixShelf"), nullptr);
  // A non-empty saved list wins even with isReset.
  Value one = Value::table();
  one.push(Value::object({{"node", "D_cup"}, {"params", Value::object({{"position", Value(Point(50, 60))}})}}));
  leave();
  preset("99", 1, one);
  Value params = Value::table();
  params["isReset"] = true;
  layer = enter(params);
  EXPECT_EQ(find(layer->_bg.get(), "S_fixShelf"), nullptr);
  ASSERT_NE(find(layer->_bg.get(), "D_cup"), nullptr);
  EXPECT_EQ(find(layer->_bg.get(), "D_cup")->getPosition(), Point(50, 60));
}

TEST_F(PlaceTest, ResetWithoutBareTableUsesTheFloorTable) {
  Value params = Value::table();
  params["isReset"] = true;
  auto* layer = enter(params);
  EXPECT_NE(find(layer->_bg.get(), "S_fixShelf"), nullptr);
}

TEST_F(PlaceTest, MyInfoIsTheSavedEntryAndReachesStorageOnlyBySaveOrExit) {
  auto* layer = enter();
  LifeNode* cup = find(layer->_bg.get(), "D_cup");
  ASSERT_NE(cup, nullptr);
  cup->_myInfo["params"]["status"] = 7;
  // In memory at once: the entry is the saved list's record.
  Value list = layer->_bg->_myInfo.get("child");
  Value owner;
  size_t idx = 0;
  ASSERT_TRUE(findEntry(list, cup->_myInfo, &owner, &idx));
  EXPECT_EQ(owner.at(idx).get("params").get("status").asInt(), 7);
  // Not in storage yet.
  Value stored = ST.getTable("MARKET_NOW_UI_CONFIGS/99/1");
  bool seen = false;
  for (auto& e : stored.items()) seen |= e.get("params").get("status").asInt() == 7;
  EXPECT_FALSE(seen);
  LifeTool.saveNodeInfo(cup, "tag", 3);
  stored = ST.getTable("MARKET_NOW_UI_CONFIGS/99/1");
  for (auto& e : stored.items()) seen |= e.get("params").get("status").asInt() == 7;
  EXPECT_TRUE(seen);
}

TEST_F(PlaceTest, PlayNeverChangesTheLayoutTable) {
  auto* layer = enter();
  LifeNode* cup = find(layer->_bg.get(), "D_cup");
  cup->setPosition(10, 10);
  LifeTool.saveData(cup);
  Package* p = PackageRegistry::instance().find("fixture");
  Value table = p->table("Config1");
  EXPECT_EQ(table.at(1).get("params").get("position").asPoint(), Point(700, 150));
}

TEST_F(PlaceTest, ChildPositionIsLocalToItsHolderAndSurvivesARestart) {
  auto* layer = enter();
  LifeNode* cup = find(layer->_bg.get(), "D_cup");
  LifeNode* shelf = find(layer->_bg.get(), "S_fixShelf");
  PlaceParams pp;
  pp.pos = Point(30, 160);
  pp.high = 0;
  cup->placeNode(shelf, pp);
  restart();
  layer = enter();
  shelf = find(layer->_bg.get(), "S_fixShelf");
  cup = find(shelf, "D_cup");
  ASSERT_NE(cup, nullptr);
  EXPECT_EQ(cup->getPosition(), Point(30, 160));
  Point before = cup->worldpoint();
  shelf->setPosition(shelf->getPosition() + Point(100, 0));
  EXPECT_NEAR(cup->worldpoint().x - before.x, 100 * LifeTool.strip()->getScale(), 1e-3);
}

TEST_F(PlaceTest, PropSentToAnUnsavedFloorIsNotCarried) {
  auto* layer = enter();
  LifeNode* cup = find(layer->_bg.get(), "D_cup");
  // Floor 2 has only an empty list: the prop goes nowhere.
  Value target = SavedLayouts::instance().list("99", 2);
  ASSERT_EQ(target.size(), 0u);
  if (target.size() > 0) target.push(cup->_myInfo);
  LifeTool.removeData(cup);
  cup->remove();
  leave();
  layer = enter(Value::object({{"nowIndex", 2}}));
  EXPECT_EQ(count(layer->_bg.get(), "D_cup"), 1);  // only floor 2's own cup
}

TEST_F(PlaceTest, CharacterSentToAnotherFloorIsBuiltOnceInItsHolder) {
  auto* layer = enter();
  LifeNode* kid = find(layer->_bg.get(), "R_child");
  LifeNode* seat = find(layer->_bg.get(), "S_fixSeat");
  PlaceParams pp;
  pp.pos = Point(50, 40);
  pp.high = 0;
  kid->placeNode(seat, pp);
  kid->_myInfo["sceneId"] = 99;
  kid->_myInfo["nowIndex"] = 2;
  leave();
  layer = enter(Value::object({{"nowIndex", 2}}));
  EXPECT_EQ(count(layer->_bg.get(), "R_child"), 1);
  EXPECT_NE(find(find(layer->_bg.get(), "S_fixSeat"), "R_child"), nullptr);
  leave();
  layer = enter(Value::object({{"nowIndex", 1}}));
  EXPECT_EQ(count(layer->_bg.get(), "R_child"), 0);
  leave();
  layer = enter(Value::object({{"nowIndex", 2}}));
  EXPECT_EQ(count(layer->_bg.get(), "R_child"), 1);
}

// Entries that read but cannot be built are not built and are kept aside, each under its number,
// as a cut entry is; the list is written without them.
TEST_F(PlaceTest, UnknownAndMalformedEntriesAreKeptAsideAndNotBuilt) {
  Value list = Value::table();
  list.push(Value::object({{"node", "S_noSuchClass"}, {"params", Value::object({{"position", Value(Point(1, 2))}})}}));
  list.push(Value::object({{"node", "D_cup"}, {"params", "not a table"}}));
  list.push(Value::object({{"node", "D_cup"}, {"params", Value::object({{"position", "left"}})}}));
  list.push(Value::object({{"node", "D_cup"}, {"params", Value::object({{"position", Value(Point(5, 6))}})}}));
  std::vector<std::string> texts;
  for (auto& e : list.items()) texts.push_back(e.dump());
  preset("99", 1, list);
  auto* layer = enter();
  EXPECT_EQ(count(layer->_bg.get(), "D_cup"), 1);
  restart();
  PackageRegistry::instance().load("fixture");
  Value back = SavedLayouts::instance().list("99", 1);
  for (auto& e : back.items()) EXPECT_NE(e.get("node").asString(), "S_noSuchClass");
  int cups = 0;
  for (auto& e : back.items()) cups += e.get("node").asString() == "D_cup";
  EXPECT_EQ(cups, 1);
  ST.setPackage("fixture");
  for (int n = 1; n <= 3; ++n) {
    auto aside = ST.getString("MARKET_NOW_UI_CONFIGS_UNREADABLE/99/1/" + std::to_string(n));
    ASSERT_TRUE(aside.has_value()) << n;
    EXPECT_EQ(*aside, texts[size_t(n - 1)]);
  }
}

TEST_F(PlaceTest, RemovingANodeInPlayDropsItsEntry) {
  auto* layer = enter();
  LifeNode* cup = find(layer->_bg.get(), "D_cup");
  Value entry = cup->_myInfo;
  cup->remove();
  EXPECT_FALSE(findEntry(layer->_bg->_myInfo.get("child"), entry, nullptr, nullptr));
  // Teardown of the scene keeps every entry.
  leave();
  EXPECT_GT(SavedLayouts::instance().list("99", 1).size(), 0u);
}

TEST_F(PlaceTest, ReplacedPlacementSlotsAreRestoredWhenAPackageLoads) {
  LifeTool.placeNode = [](LifeNode* n, Node*, const PlaceParams&) { return n; };
  PackageRegistry::instance().load("fixture");
  EXPECT_FALSE(bool(LifeTool.placeNode));
}


// Characters without an id take one each while a layout is built; the counter goes into the
// file with the first save that carries the ids, so the build writes nothing of its own and a
// crash before that save gives the same ids again.
TEST_F(PlaceTest, ABuildOfALayoutWithCharactersWritesTheStoreOnce) {
  constexpr int kRoles = 40;
  Value list = Value::table();
  for (int i = 0; i < kRoles; ++i) {
    list.push(Value::object({{"node", "R_child"}, {"params", Value::object({{"position", Value(Point(100 + i * 50, 100))}})}}));
    list.push(Value::object({{"node", "D_cup"}, {"params", Value::object({{"position", Value(Point(120 + i * 50, 100))}})}}));
  }
  preset("99", 1, list);
  auto ids = [](Node* strip) {
    std::set<std::string> out;
    for (auto& c : strip->getChildren())
      if (auto* l = asLife(c.get()); l && l->className() == "R_child") out.insert(l->_name.toString());
    return out;
  };
  auto& store = storageBackend();
  long before = store.commitCount();
  auto* layer = enter();
  ASSERT_NE(layer, nullptr);
  std::set<std::string> first = ids(layer->_bg.get());
  ASSERT_EQ(first.size(), size_t(kRoles));  // every id its own
  EXPECT_TRUE(first.count("role1") && first.count("role" + std::to_string(kRoles)));
  EXPECT_LE(store.commitCount() - before, 1);
  auto counter = [] {
    bool was = ST.isCommon();
    ST.setCommon(true);
    auto n = ST.getNumber(kRoleIdCounterKey);
    ST.setCommon(was);
    return n;
  };
  const auto given = counter();  // the place's ids and the role bar's
  ASSERT_TRUE(given && *given > kRoles);

  // Killed before anything is saved: the next start gives the same ids.
  store.setFaultHook([](long) { return StorageFault::Stop; });
  restart();
  layer = enter();
  EXPECT_EQ(ids(layer->_bg.get()), first);

  // The first save carries the ids and the counter in one commit.
  before = store.commitCount();
  LifeTool.flushPlace();
  EXPECT_EQ(store.commitCount() - before, 1);
  restart();
  PackageRegistry::instance().load("fixture");
  EXPECT_EQ(ST.getTable("MARKET_NOW_UI_CONFIGS/99/1").size(), size_t(2 * kRoles));
  EXPECT_EQ(counter(), given);
  layer = enter();
  EXPECT_EQ(ids(layer->_bg.get()), first);
}

// Ids given out while a layout is built are counted in memory; a commit in the middle of the
// build (a node that saves while it is made) still carries the counter past every id given so
// far, so that no record in the file names an id the counter could give again.
TEST_F(PlaceTest, ACommitDuringABuildCarriesTheCounterPastTheIdsGivenSoFar) {
  auto counter = [] {
    bool was = ST.isCommon();
    ST.setCommon(true);
    auto n = ST.getNumber(kRoleIdCounterKey);
    ST.setCommon(was);
    return n.value_or(1);
  };
  auto number = [](const Value& id) { return std::stod(id.asString().substr(4)); };
  double first = 0, last = 0;
  {
    RoleIdBatch batch;
    first = number(issueRoleId());
    issueRoleId();
    ASSERT_TRUE(ST.setNumber("RECORD", 1));  // a commit in the middle
    last = number(issueRoleId());
    ASSERT_TRUE(ST.setNumber("RECORD", 2));  // and another after a further id
    EXPECT_EQ(last, first + 2);
    EXPECT_GT(counter(), last);
    // Killed now: what reached the file keeps every id given so far out of reach.
    storageBackend().setFaultHook([](long) { return StorageFault::Stop; });
  }
  restart();
  EXPECT_EQ(ST.getNumber("RECORD"), 2);
  EXPECT_EQ(counter(), last + 1);
  EXPECT_EQ(number(issueRoleId()), last + 1);
}

}  // namespace town
