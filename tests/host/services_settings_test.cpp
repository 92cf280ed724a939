// `--set` values: each typed setting reads its own form, anything else is refused with a reason.
#include <gtest/gtest.h>

#include "host/services/globals.h"

namespace town {
namespace {

struct Given {
  const char* assignment;
  Value value;  // nil: refused
};

TEST(Settings, TypedSettingsTakeTheirOwnFormAndRefuseTheRest) {
  // The scale must be a finite number above zero, so 0, -1 and inf are refused just like the
  // malformed 1x. The user type must be whole, so 2 passes and 2.5 does not.
  // HOST_OLD_USER_NO_GUIDE takes either the word absent or a flag, where 1 reads as true.
  const Given cases[] = {
      {"IS_MARKET_NIGHT=0", Value(false)},
      {"IS_MARKET_NIGHT=1", Value(true)},
      {"IS_MARKET_NIGHT=true", Value(true)},
      {"IS_LOW_DEVICE=false", Value(false)},
      {"IS_MARKET_NIGHT=on", Value()},
      {"MARKET_BG_SCALE2=0.5", Value(0.5)},
      {"MARKET_BG_SCALE2=20", Value(20)},
      {"MARKET_BG_SCALE2=0", Value()},
      {"MARKET_BG_SCALE2=-1", Value()},
      {"MARKET_BG_SCALE2=inf", Value()},
      {"MARKET_BG_SCALE2=1x", Value()},
      {"MARKET_BG_SCALE2=", Value()},
      {"HOST_AB_USER_TYPE=2", Value(2)},
      {"HOST_AB_USER_TYPE=2.5", Value()},
      {"HOST_FESTIVAL=halloween", Value("halloween")},
      {"HOST_FESTIVAL=christmas2", Value()},
      {"HOST_OLD_USER_NO_GUIDE=absent", Value("absent")},
      {"HOST_OLD_USER_NO_GUIDE=1", Value(true)},
      {"HOST_LANGUAGE=zh", Value("zh")},
      // Names without a type: JSON when it reads, else the text.
      {"SOME_TABLE={\"a\":1}", Value::object({{"a", 1}})},
      {"SOME_TEXT=abc", Value("abc")},
  };
  for (const Given& c : cases) {
    // Declared inside the loop so that a reason left by an earlier case cannot satisfy this one.
    std::string why;
    auto got = readSetting(c.assignment, &why);
    if (c.value.isNil()) {
      EXPECT_FALSE(got) << c.assignment;
      std::string name(c.assignment);
      // rfind with start position 0 matches nowhere but at the very beginning, so the reason has
      // to open with the whole assignment, bad value included.
      EXPECT_EQ(why.rfind(name, 0), 0u) << c.assignment << ": the reason repeats what was given: " << why;
      EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    } else {
      // Fatal, because the next line dereferences got.
      ASSERT_TRUE(got) << c.assignment << ": " << why;
      EXPECT_TRUE(got->second == c.value) << c.assignment << " read as " << got->second.dump();
    }
  }
  std::string why;
  // An empty name and a missing equals sign are both refused.
  EXPECT_FALSE(readSetting("=1", &why));
  EXPECT_FALSE(readSetting("NOVALUE", &why));
}

}  // namespace
}  // namespace town
