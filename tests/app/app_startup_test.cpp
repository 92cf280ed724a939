// The start order under the error hook, options and the script language.
#include <gtest/gtest.h>

#include "engine/error.h"
#include "src/options.h"
#include "src/script.h"
#include "src/startup.h"

namespace town {

// Steps run in list order, and the throw in the second one ends the run: `ran` holds config and
// bindings, and the two steps after them leave no entry.
TEST(StartOrder, AnErrorStopsTheRestAndReachesTheHookOnce) {
  std::vector<std::string> ran;
  int hooked = 0;
  std::string message;
  // The hook captures this test's locals by reference, so the previous hook is kept here and put
  // back at the end. Otherwise a later error would write to variables that are gone.
  auto old = setErrorHook([&](const ErrorReport& r) {
    ++hooked;
    message = r.message;
  });
  // Each step records its name before anything else, so the step that throws is listed too.
  std::vector<StartStep> steps = {
      {"config", [&] { ran.push_back("config"); }},
      {"engine bindings", [&] { ran.push_back("bindings"); throw ScriptError("no bindings"); }},
      {"qxframework.init", [&] { ran.push_back("framework"); }},
      {"game:startup()", [&] { ran.push_back("startup"); }},
  };
  EXPECT_FALSE(runProtectedStart(steps));
  EXPECT_EQ(ran, (std::vector<std::string>{"config", "bindings"}));
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(message, "no bindings");
  ran.clear();
  // With the throwing step taken out the same list runs through, and the hook count must stay at 1
  // because a good start reports nothing.
  steps.erase(steps.begin() + 1);
  EXPECT_TRUE(runProtectedStart(steps));
  EXPECT_EQ(ran, (std::vector<std::string>{"config", "framework", "startup"}));
  EXPECT_EQ(hooked, 1);
  setErrorHook(old);
}

TEST(Options, BadArgumentsAreRefused) {
  // Each row is a whole argument list. Most rows that test a sweep or `--params` name a place
  // first, so that a missing place is not the reason they are refused.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},
      {"--frames", "-1"},
      {"--size", "100"},
      {"--size", "0x0"},
      {"--seed", "x"},
      {"--set", "=1"},
      {"--set", "NOVALUE"},
      {"--params", "{}"},
      {"--headless", "--window"},
      {"--whatever"},
      {"--monkey", "1.5"},
      {"--enter", "zvhome", "--params", "{\"nowIndex\":1e999}"},
      {"--enter", "zvhome", "--params", "[1,"},
      {"--enter", "zvhome", "--params", "7"},
      {"--check-taps"},  // the sweeps need a place
      {"--enter", "zvhome", "--check-taps", "--check-drops"},
      {"--enter", "zvhome", "--check-drops", "--check-releases"},
      {"--check-releases", "--sweep-part", "1/2"},  // the sweeps need a place
      {"--enter", "zvhome", "--check-reach", "--sweep-part", "1/2"},
      {"--enter", "zvhome", "--check-drops", "--sweep-part", "3/2"},
      {"--enter", "zvhome", "--check-drops", "--sweep-part", "2"},
  };
  for (auto& args : bad) {
    std::string err;
    // The label is only the first argument, so all rows that begin with `--enter` fail under the
    // same name.
    EXPECT_FALSE(parseOptions(args, &err)) << args[0];
    EXPECT_FALSE(err.empty());
  }
  std::string err;
  auto o = parseOptions({"--headless", "--size", "1366x768", "--enter", "zvhome", "--params", "{\"nowIndex\":1}",
                         "--set", "IS_MARKET_NIGHT=true", "--seed", "7", "--frames", "30"},
                        &err);
  ASSERT_TRUE(o) << err;
  EXPECT_EQ(o->width, 1366);
  EXPECT_EQ(*o->seed, 7u);
  EXPECT_EQ(o->sets.size(), 1u);
}

TEST(Script, CommandsParse) {
  // The comment line yields no command, so the 13 lines give 12 commands and `tap` has index 0.
  auto r = parseScript(
      "# a comment\n"
      "tap 10 20\n"
      "drag 1 2 3 4 0.25   # trailing comment\n"
      "tapnode S_bed#2@3\n"
      "dragnode D_cup S_shelf\n"
      "dragnode D_cup 300 400 1\n"
      "wait 1.5\nback\nscroll -200\n"
      "enter zvhome {\"nowIndex\": 1}\n"
      "screenshot a.png\ndump b.json\nfail it broke\n");
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_EQ(r.commands.size(), 12u);
  EXPECT_EQ(r.commands[1].seconds, 0.25f);
  // `S_bed#2@3` splits into the class name, the index after `#` and the tag after `@`.
  EXPECT_EQ(r.commands[2].sel.className, "S_bed");
  EXPECT_EQ(r.commands[2].sel.index, 2);
  EXPECT_EQ(*r.commands[2].sel.tag, 3);
  EXPECT_TRUE(r.commands[3].toNode);
  EXPECT_EQ(r.commands[4].b, Point(300, 400));
  // The JSON is the rest of the line as written, with its inner space kept, just as `fail` keeps
  // both of its words.
  EXPECT_EQ(r.commands[8].json, "{\"nowIndex\": 1}");
  EXPECT_EQ(r.commands[11].text, "it broke");
}

TEST(Script, ErrorsNameTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tap 1\n", "line 1"},
      {"wait 1\njump 2 3\n", "line 2: unknown command"},
      {"\n\ndrag 1 2 3\n", "line 3"},
      {"tapnode #2\n", "line 1: tapnode needs a selector"},  // "#" after a space is a comment
      {"tapnode S_bed@x\n", "line 1: bad selector"},
      {"tapnode S_bed#0\n", "line 1: bad selector"},
      {"wait -1\n", "line 1"},
      {"screenshot\n", "line 1"},
      {"wait nan\n", "line 1: wait"},
      {"wait inf\n", "line 1: wait"},
      {"wait 1e30\n", "line 1: wait"},
      {"drag 1 2 3 4 nan\n", "line 1: drag"},
      {"drag 1 2 3 4 1e9\n", "line 1: drag"},
      {"tap 1e40 2\n", "line 1: tap"},
      {"dragnode D_cup 1 2 inf\n", "line 1: bad drag time"},
  };
  for (auto& [text, expect] : cases) {
    auto r = parseScript(text);
    EXPECT_NE(r.error.find(expect), std::string::npos) << text << " -> " << r.error;
    // One bad line empties the whole result: `wait 1` before the unknown `jump` is not returned
    // either.
    EXPECT_TRUE(r.commands.empty());
  }
}

}  // namespace town
