// Origins of table things: the same thing in two tables of one floor (its first and its bare
// table, a season's table) has the same origin though other entries come and go around it;
// like siblings, floors and packages are told apart; furniture has none. Holdings count every
// entry that carries an origin or a character id, records kept in a node's params included.
#include "host/town_ledger.h"

#include <gtest/gtest.h>

namespace town {
namespace {

Value entry(const char* node, int tag, std::vector<Value> kids = {}) {
  Value e = Value::object({{"node", node}, {"params", Value::object({{"tag", tag}})}});
  if (!kids.empty()) e["child"] = Value::list(std::move(kids));
  return e;
}

std::string origin(const Value& e) {
  const std::string* o = ledger::originOf(e);
  return o ? *o : "";
}

TEST(TownLedger, OriginsNameAThingByItsPlaceInTheFloorsTable) {
  // A shelf with two cups and a plate holding a cake; a character on a chair.
  Value first = Value::list(
      {entry("S_shelf", 1,
             {entry("D_cup", 2), entry("D_cup", 2), entry("D_plate", 1, {entry("D_food", 5)})}),
       entry("S_chair", 1, {entry("R_baby", 1)})});
  // The bare table: furniture added and a prop left out before them, the rest alike.
  Value bare = Value::list(
      {entry("S_lamp", 1), entry("D_ball", 3),
       entry("S_shelf", 1,
             {entry("D_plate", 1, {entry("D_food", 5)}), entry("D_cup", 2), entry("D_cup", 2)}),
       entry("S_chair", 1, {entry("R_baby", 1)})});
  Value upper = first.deepCopy();
  ledger::stampTable(first, "shop", 1);
  ledger::stampTable(bare, "shop", 1);
  ledger::stampTable(upper, "shop", 2);

  const Value& shelf = first.at(0).ref("child");
  const Value& bareShelf = bare.at(2).ref("child");
  EXPECT_EQ(origin(first.at(0)), "");  // furniture carries none
  EXPECT_EQ(origin(shelf.at(0)).rfind("shop/1/", 0), 0u);
  EXPECT_NE(origin(shelf.at(0)), origin(shelf.at(1)));  // twin cups
  EXPECT_EQ(origin(shelf.at(0)), origin(bareShelf.at(1)));
  EXPECT_EQ(origin(shelf.at(1)), origin(bareShelf.at(2)));
  EXPECT_EQ(origin(shelf.at(2).ref("child").at(0)), origin(bareShelf.at(0).ref("child").at(0)));
  EXPECT_EQ(origin(first.at(1).ref("child").at(0)), origin(bare.at(3).ref("child").at(0)));
  EXPECT_NE(origin(shelf.at(0)), origin(upper.at(0).ref("child").at(0)));  // another floor
  EXPECT_NE(origin(bare.at(1)), "");

  // The stamped table of a floor is made once and leaves the shipped table as it was.
  Value shipped = Value::list({entry("D_cup", 2)});
  Value a = ledger::stampedTable(shipped, "shop", 1);
  EXPECT_TRUE(a.same(ledger::stampedTable(shipped, "shop", 1)));
  EXPECT_EQ(origin(shipped.at(0)), "");
  EXPECT_NE(origin(a.at(0)), origin(ledger::stampedTable(shipped, "shop", 2).at(0)));
}

TEST(TownLedger, HoldingsCountEveryEntryThatCarriesAnOriginOrAnId) {
  Value table = Value::list({entry("D_cup", 2), entry("D_box", 1, {entry("D_toy", 4)})});
  ledger::stampTable(table, "shop", 1);
  Value cup = table.at(0), toy = table.at(1).ref("child").at(0);
  Value role = Value::object({{"node", "R_child"}, {"params", Value::object({{"name", "role7"}})}});

  ledger::Holdings once;
  once.addList(table, "shop");
  once.addEntry(role, "bar");
  EXPECT_TRUE(ledger::findings(once).empty());
  EXPECT_TRUE(once.holdsOrigin(origin(toy)));

  // A cup in a machine's record and the character in a second store.
  Value machine = Value::object(
      {{"node", "S_machine"}, {"params", Value::object({{"kept", Value::list({cup})}})}});
  ledger::Holdings twice = once;
  twice.addEntry(machine, "mall");
  twice.addEntry(role, "street");
  auto found = ledger::findings(twice);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], "[LEDGER] held 2 times: D_cup@2 (origin " + origin(cup) + ") in shop; mall");
  EXPECT_EQ(found[1], "[LEDGER] held 2 times: R_child@1 (character id role7) in bar; street");
  // A character kept without an origin is known by its look.
  EXPECT_TRUE(twice.looksWithoutOrigin.count("R_child@1"));
}

Value at(Value e, float x, float y, int z) {
  e["params"]["position"] = Value(Point(x, y));
  e["params"]["z"] = z;
  return e;
}

TEST(TownLedger, ACharacterHeldElsewhereLeavesWhatItHeldWhereItStood) {
  // A baby in a chair with a bottle in its hand and clothes on; a child on the floor with a ball.
  Value table = Value::list(
      {entry("S_chair", 1,
             {at(entry("R_baby", 1, {entry("PartNode", 1, {entry("D_bottle", 1)}), entry("D_clothes", 70)}),
                 37, 60, 1)}),
       at(entry("R_child", 3, {entry("PartNode", 2, {entry("D_ball", 3)})}), 500, 40, -400)});
  ledger::stampTable(table, "shop", 1);
  Value baby = table.at(0).ref("child").at(0), child = table.at(1);
  Value clothes = baby.ref("child").at(1);
  std::string ball = origin(child.ref("child").at(0).ref("child").at(0));

  // Both characters are in the role bar, the baby with its clothes on.
  ledger::Holdings held;
  held.addEntry(child.deepCopy(), "role bar");
  Value carried = baby.deepCopy();
  carried["child"] = Value::list({clothes.deepCopy()});
  held.addEntry(carried, "role bar");
  // The ball and the clothes are held too: they went along. Both characters and both of them go.
  EXPECT_EQ(ledger::dropHeldElsewhere(table, held, {}, false), 4);

  // The bottle left the baby in the chair, where the baby sat; nothing stands on the floor.
  ASSERT_EQ(table.size(), 1u);
  const Value& chair = table.at(0).ref("child");
  ASSERT_EQ(chair.size(), 1u);
  EXPECT_EQ(chair.at(0).ref("node").asString(), "D_bottle");
  EXPECT_EQ(chair.at(0).ref("params").ref("position").asPoint(), Point(37, 60));
  EXPECT_EQ(chair.at(0).ref("params").ref("z").asInt(), 1);

  // The ball not held: it stands on the floor where the child stood, at the floor's depth.
  Value again = Value::list({at(entry("R_child", 3, {entry("PartNode", 2, {entry("D_ball", 3)})}), 500, 40, -400)});
  ledger::stampTable(again, "shop", 1);
  ledger::Holdings onlyChild;
  Value bare = again.at(0).deepCopy();
  bare["child"] = Value::table();
  onlyChild.addEntry(bare, "another floor");
  EXPECT_EQ(ledger::dropHeldElsewhere(again, onlyChild, {}, false), 1);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(origin(again.at(0)), ball);
  EXPECT_EQ(again.at(0).ref("params").ref("position").asPoint(), Point(500, 40));
  EXPECT_EQ(again.at(0).ref("params").ref("z").asInt(), -400);
}

}  // namespace
}  // namespace town
