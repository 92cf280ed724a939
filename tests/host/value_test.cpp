// Values hold one kind at a time; assignments across kinds and from a part of the value itself.
#include <gtest/gtest.h>

#include "host/value.h"

namespace town {
namespace {

TEST(Value, AssignedFromAPartOfItselfKeepsThatPart) {
  Value v = Value::list({Value::object({{"node", "D_cup"}})});
  v = std::move(v.at(0));  // the list that held the part goes only after the move
  EXPECT_EQ(v.get("node").asString(), "D_cup");

  Value w = Value::object({{"params", Value::object({{"z", 3}})}});
  w = w.ref("params");  // a copy from inside w
  EXPECT_EQ(w.get("z").asInt(), 3);
  EXPECT_FALSE(w.has("params"));
}

TEST(Value, CopiesShareTablesAndMovesLeaveNil) {
  Value t = Value::object({{"a", 1}});
  Value copy = t;
  EXPECT_TRUE(copy.same(t));
  copy["b"] = "x";
  EXPECT_EQ(t.get("b").asString(), "x");

  Value moved = std::move(t);
  EXPECT_TRUE(t.isNil());  // NOLINT(bugprone-use-after-move): a moved value is nil
  EXPECT_TRUE(moved.same(copy));

  // Every kind over every other: the old member ends, the new one is whole.
  const std::vector<Value> kinds = {Value(), Value(true), Value(2.5), Value("text that is long enough to allocate"),
                                    Value::object({{"k", "v"}})};
  for (const Value& from : kinds)
    for (const Value& to : kinds) {
      Value a = to;
      a = from;
      EXPECT_EQ(a.kind(), from.kind());
      EXPECT_TRUE(a == from);
      Value b = to;
      Value src = from;
      b = std::move(src);
      EXPECT_TRUE(b == from);
      EXPECT_TRUE(src.isNil());  // NOLINT(bugprone-use-after-move)
    }
}

// Keys that share a length and a first byte are told apart, in small tables (walked) and large
// ones (searched), and by a fixed set of names.
TEST(Value, KeysOfOneLengthAndFirstByteAreToldApart) {
  for (int extra : {0, 10}) {
    Value t = Value::object({{"pos", 1}, {"pot", 2}, {"", 3}, {"position", 4}});
    for (int i = 0; i < extra; ++i) t[std::string("k").append(std::to_string(i))] = 100 + i;
    EXPECT_EQ(t.ref("pos").asInt(), 1) << extra;
    EXPECT_EQ(t.ref("pot").asInt(), 2) << extra;
    EXPECT_EQ(t.ref("").asInt(), 3) << extra;
    EXPECT_EQ(t.ref("position").asInt(), 4) << extra;
    EXPECT_TRUE(t.ref("pox").isNil()) << extra;
    EXPECT_TRUE(t.ref("positioN").isNil()) << extra;
  }

  const KeyNames names{"pos", "pot", "position", "z"};
  const std::pair<const char*, int> cases[] = {{"pos", 0}, {"pot", 1}, {"position", 2}, {"z", 3}, {"po", -1},
                                               {"pox", -1}, {"", -1}, {"y", -1}, {"positions", -1},
                                               {"a key longer than thirty-two characters", -1}};
  for (const auto& [key, want] : cases) EXPECT_EQ(names.find(key), want) << key;
}

}  // namespace
}  // namespace town
