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

}  // namespace
}  // namespace town
