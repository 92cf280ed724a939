// Value trees from and to text: faults of outside text, any depth without recursion.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "host/value.h"

namespace town {
namespace {

TEST(ValueText, EveryFaultOfOutsideTextIsAnErrorNotAnAbort) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[1e999]", "number overflow"},
      {"{\"z\":-1e400}", "number overflow"},
      {"[1,", "line 1"},
      {"{\"a\":\n  nope}", "line 2"},
      {"\"\xff\"", "invalid"},
      {"", "line 1"},
  };
  for (auto& [text, what] : cases) {
    std::string err;
    Value v = Value::parse(text, &err);
    EXPECT_TRUE(v.isNil()) << text;
    EXPECT_NE(err.find(what), std::string::npos) << text << " -> " << err;
  }
  // Big but finite numbers are values.
  std::string err;
  EXPECT_EQ(Value::parse("[1e308]", &err).at(0).asNumber(), 1e308);
  EXPECT_TRUE(err.empty());
}

TEST(ValueText, DumpReadsBackAsTheSameTree) {
  Value mixed = Value::list({Value(1), Value(0.1), Value("a\"b\n"), Value(true), Value("3D打印机")});
  mixed["node"] = "D_cup";
  mixed["params"] = Value::object({{"position", Value(Point(1.5f, -2))}, {"gone", Value()}});
  mixed["inf"] = Value(1.0 / 0.0);  // not JSON: written as null, which reads as absent
  Value back = Value::parse(mixed.dump());
  ASSERT_TRUE(back.isTable());
  EXPECT_EQ(back.items(), mixed.items());
  EXPECT_EQ(back.get("params"), Value::object({{"position", Value(Point(1.5f, -2))}}));
  EXPECT_FALSE(back.has("inf"));
  EXPECT_EQ(Value::parse(mixed.dump(2)).items(), mixed.items());
  EXPECT_EQ(Value::list({}).dump(), "[]");
  EXPECT_EQ(Value::parse("[]").size(), 0u);
}

TEST(ValueText, AHundredThousandLevelsParseCopyCompareDumpAndFree) {
  // A child chain far deeper than any place, as a damaged save could hold.
  const int depth = 100000;
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"node\":\"D_cup\",\"child\":[";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  std::string err;
  Value v = Value::parse(text, &err);
  ASSERT_TRUE(v.isTable()) << err;
  Value copy = v.deepCopy();
  EXPECT_TRUE(copy == v);
  copy.get("child").at(0)["node"] = "D_plate";
  EXPECT_FALSE(copy == v);
  std::string dumped = v.dump();
  EXPECT_EQ(dumped.size(), text.size());
  EXPECT_TRUE(Value::parse(dumped) == v);
  EXPECT_LT(v.toJson().dump().size(), text.size());  // capped for people, not recursed
  v = Value();
  copy = Value();  // freed without recursion
}

}  // namespace
}  // namespace town
