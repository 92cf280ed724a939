// Value trees from and to text: faults of outside text, any depth without recursion.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "host/value.h"

namespace town {
namespace {

// Holds the value reader and writer to three promises: faulty text gives nil and a message, good
// text gives the same tree as a general JSON reader, and dumped text reads back as what was
// dumped. Expected trees come from nlohmann's parser, turned into values by referenceTree. The
// last test takes one very deep tree through parsing, copying, comparing, dumping and freeing,
// where one call per level could run out of stack.
TEST(ValueText, EveryFaultOfOutsideTextIsAnErrorNotAnAbort) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[1e999]", "number overflow"},
      {"{\"z\":-1e400}", "number overflow"},
      {"[1,", "line 1"},
      {"{\"a\":\n  nope}", "line 2"},
      {"\"\xff\"", "invalid"},
      {"", "line 1"},
      {"[01]", "expected ',' or ']'"},
      {"[1.]", "invalid number"},
      {"[-]", "invalid number"},
      {"[tru]", "invalid literal"},
      {"{\"a\" 1}", "expected ':'"},
      {"{\"a\":1,}", "expected a key"},
      {"[1] 2", "expected the end of input"},
      {"\"a\tb\"", "control character"},
      {"\"\\x\"", "invalid escape"},
      {"\"\\ud800\"", "surrogate"},
      {"\"\\udc00\"", "surrogate"},
      {"\"\xc0\xaf\"", "invalid"},      // overlong
      {"\"\xed\xa0\x80\"", "invalid"},  // an encoded surrogate
      {"\"\xf4\x90\x80\x80\"", "invalid"},
      {"[\"abc", "end of input"},
  };
  // Only a piece of each message is matched, so the wording may change around it, but the kind of
  // fault or its line must stay.
  for (auto& [text, what] : cases) {
    std::string err;
    Value v = Value::parse(text, &err);
    EXPECT_TRUE(v.isNil()) << text;
    EXPECT_NE(err.find(what), std::string::npos) << text << " -> " << err;
  }
  // Big but finite numbers are values.
  std::string err;
  // This is close to the largest double but still finite, so it must not be taken for an overflow.
  EXPECT_EQ(Value::parse("[1e308]", &err).at(0).asNumber(), 1e308);
  EXPECT_TRUE(err.empty());
}

// The tree a general-purpose reader makes of the same text, for comparison.
Value referenceTree(const nlohmann::json& j) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return Value(j.get<bool>());
  if (j.is_number()) return Value(j.get<double>());
  if (j.is_string()) return Value(j.get<std::string>());
  Value t = Value::table();
  if (j.is_array()) {
    for (auto& e : j) t.push(referenceTree(e));
    return t;
  }
  for (auto& [k, e] : j.items()) t[k] = referenceTree(e);
  // Keys move to the list only while they run on from "1". With "1", "2", "node" and "10", the
  // first two move and "10" stays a key, since "3" is missing; a lone "2" does not move at all.
  for (size_t i = 1; t.has(std::to_string(i)); ++i) {  // mixed tables keep their list as "1".."n"
    t.push(t.get(std::to_string(i)));
    t.erase(std::to_string(i));
  }
  return t;
}

TEST(ValueText, WellFormedTextReadsAsAGeneralReaderReadsIt) {
  // A number too small for a double, 1e-400, reads as zero and is no fault, unlike 1e999. A
  // repeated key keeps its last value, and a leading byte order mark is skipped.
  const std::vector<std::string> texts = {
      "0", "-0.5", "1e-400", "123456789012345678901234", "1E+2", "[true,false,null]", "\"\"",
      "\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t\"", "\"\\u00e9 \\u20ac \\ud83d\\ude00 \\u0041\"",
      "\"3D\xe6\x89\x93\xe5\x8d\xb0 \xf0\x9f\x98\x80\"", " \t\r\n{ \"a\" : [ 1 , {\"b\":{}} , [] ] }\n",
      "{\"1\":\"x\",\"2\":\"y\",\"node\":\"D_cup\",\"10\":3}", "{\"k\":1,\"k\":2}", "{\"2\":\"only\"}",
      "\xef\xbb\xbf[1]",
  };
  for (auto& text : texts) {
    std::string err;
    Value v = Value::parse(text, &err);
    EXPECT_TRUE(err.empty()) << text << " -> " << err;
    EXPECT_TRUE(v == referenceTree(nlohmann::json::parse(text))) << text << " -> " << v.dump();
  }
}

TEST(ValueText, DumpReadsBackAsTheSameTree) {
  Value mixed = Value::list({Value(1), Value(0.1), Value("a\"b\n"), Value(true), Value("3D打印机")});
  mixed["node"] = "D_cup";
  mixed["params"] = Value::object({{"position", Value(Point(1.5f, -2))}, {"gone", Value()}});
  mixed["inf"] = Value(1.0 / 0.0);  // not JSON: written as null, which reads as absent
  Value back = Value::parse(mixed.dump());
  ASSERT_TRUE(back.isTable());
  // The whole trees cannot be equal, because "inf" is lost on the way, so the list part and the
  // keys are checked apart.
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
  // Had the copy shared this inner table with v, the change would show in both and they would
  // still compare equal.
  copy.get("child").at(0)["node"] = "D_plate";
  EXPECT_FALSE(copy == v);
  std::string dumped = v.dump();
  // Sizes are compared, not the text, because an empty table is written as "[]": the innermost
  // "{}" changes its look but not its length.
  EXPECT_EQ(dumped.size(), text.size());
  EXPECT_TRUE(Value::parse(dumped) == v);
  EXPECT_LT(v.toJson().dump().size(), text.size());  // capped for people, not recursed
  v = Value();
  copy = Value();  // freed without recursion
}

}  // namespace
}  // namespace town
