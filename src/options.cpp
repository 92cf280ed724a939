/*
 * Turns the program's arguments into an Options value, or into one error message when an argument
 * or a combination is not accepted. A single pass reads the arguments from left to right, taking
 * values through a small helper and numbers through a range-checked parser. Rules between options
 * are tested only after that pass, so the order on the command line does not matter to them. The
 * data folder stays empty when --data is absent; the fallback path comes from a separate function
 * that the parser does not call.
 */
#include "src/options.h"

#include <cstdlib>
#include <stdexcept>

#include "host/services/globals.h"
#include "host/value.h"

namespace town {

// Returns the text without printing it. Options that options.h describes as inner runs of a sweep,
// such as --sweep-from and --sweep-out, are parsed below but not listed here.
std::string usageText() {
  return "usage: town --list   (every place: its scene name, floors and hub title)\n"
         "   or: town [--headless|--window] [--size WxH] [--data DIR] [--seed N] [--set NAME=VALUE]...\n"
         "            [--enter SCENE [--params JSON]] [--frames N] [--script FILE] [--monkey N]\n"
         "            [--monkey-stay] [--monkey-kill-at N] [--monkey-ledger-every N] [--screenshot FILE] [--dump FILE] [--check-layouts [--sizes-pending PKG,PKG]] [--strict]\n"
         "            [--check-reach] [--check-putback] [--check-taps] [--check-drops] [--check-releases]\n"
         "            [--sweep-part K/N] [--sweep-report FILE] [--sweep-state NAME] [--sweep-every-kind]\n"
         "            [--frame-log FILE]\n"
         "   or: town --sweep-verdict DIR   (one verdict over the part reports of a split sweep)\n"
         "   or: town --check-display   (exit 0 when a window can be opened here, else 1 with the reason)\n"
         "--frame-log FILE needs the window: one line a presented frame (frame time_ms interval_ms work_ms drawn).\n"
         "Script and dump coordinates count from the screen's bottom-left, y up; screenshots from the top left.\n";
}

std::string defaultDataDir() {
  // A variable that is set but empty counts as unset, otherwise the path would become "/town" at
  // the root of the disk.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/town";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/town";
  // With neither variable usable the folder is relative, so it depends on the working directory.
  return "town-data";
}

// Accepts a whole decimal number within lo..hi, both included, and writes *out only on success.
static bool parseInt(const std::string& s, long lo, long hi, long* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // Text left after the digits fails: for "12a" strtol stops at the 'a', so *end is not zero.
  if (!end || *end != 0 || v < lo || v > hi) return false;
  *out = v;
  return true;
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error) {
  Options o;
  // Tells --params with an empty value from no --params at all; o.params is empty in both cases,
  // but the first must be refused.
  bool paramsGiven = false;
  // Options read before the failure are dropped with the local Options; `error` may be null when
  // the caller wants no message.
  auto fail = [&](const std::string& msg) -> std::optional<Options> {
    if (error) *error = msg;
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the loop's own index, so the value is not read again as an option. The next
    // argument is taken as it stands, even one that begins with dashes.
    auto value = [&](std::string* out) -> bool {
      if (i + 1 >= args.size()) return false;
      *out = args[++i];
      return true;
    };
    std::string v;
    long n = 0;
    if (a == "--headless") o.headless = true;
    else if (a == "--window") o.window = true;
    else if (a == "--check-layouts") o.checkLayouts = true;
    else if (a == "--strict") o.strict = true;
    else if (a == "--check-reach") o.checkReach = true;
    else if (a == "--check-putback") o.checkPutback = true;
    else if (a == "--check-taps") o.checkTaps = true;
    else if (a == "--check-drops") o.checkDrops = true;
    else if (a == "--check-releases")
      o.checkReleases = true;
    else if (a == "--monkey-stay") o.monkeyStay = true;
    else if (a == "--sweep-every-kind") o.sweepEveryKind = true;
    else if (a == "--sweep-from") {
      if (!value(&v) || !parseInt(v, 0, 1000000, &n)) return fail("--sweep-from needs a whole number");
      o.sweepFrom = int(n);
    } else if (a == "--sweep-part") {
      long k = 0, nn = 0;
      auto slash = v.npos;
      // For "2/4" the slash is at 1, giving k = 2 and nn = 4; "5/4" fails on k > nn. The slash
      // must be found before substr uses it, which the order of the tests ensures.
      if (!value(&v) || (slash = v.find('/')) == v.npos || !parseInt(v.substr(0, slash), 1, 1000, &k) ||
          !parseInt(v.substr(slash + 1), 1, 1000, &nn) || k > nn)
        return fail("--sweep-part needs K/N, 1 <= K <= N");
      o.sweepPartK = int(k);
      o.sweepPartN = int(nn);
    } else if (a == "--sweep-out") {
      if (!value(&o.sweepOut) || o.sweepOut.empty()) return fail("--sweep-out needs a file");
    } else if (a == "--sweep-report") {
      // An empty file name is refused because the checks after the loop read an empty string as
      // "not given".
      if (!value(&o.sweepReport) || o.sweepReport.empty()) return fail("--sweep-report needs a file");
    } else if (a == "--sweep-state") {
      if (!value(&o.sweepState) || o.sweepState.empty() ||
          o.sweepState.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos)
        return fail("--sweep-state needs a name of lower-case letters, digits and '-'");
    } else if (a == "--sweep-verdict") {
      if (!value(&o.sweepVerdict) || o.sweepVerdict.empty()) return fail("--sweep-verdict needs a folder");
    } else if (a == "--sweep-revisit") {
      if (!value(&o.sweepRevisit) || o.sweepRevisit.empty()) return fail("--sweep-revisit needs a file");
    }
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--list") o.list = true;
    else if (a == "--check-display") o.checkDisplay = true;
    else if (a == "--size") {
      if (!value(&v)) return fail("--size needs WxH");
      auto x = v.find('x');
      long w = 0, h = 0;
      // "1024x768" splits at index 4 into 1024 and 768. "800x600x2" fails, as the second part
      // "600x2" is no whole number.
      if (x == std::string::npos || !parseInt(v.substr(0, x), 64, 8192, &w) || !parseInt(v.substr(x + 1), 64, 8192, &h))
        return fail("--size needs WxH, got '" + v + "'");
      o.width = int(w);
      o.height = int(h);
    } else if (a == "--sizes-pending") {
      if (!value(&v)) return fail("--sizes-pending needs a list of packages");
      size_t from = 0;
      // The bound includes v.size() so that a trailing comma ends in one last empty name.
      // "market_a,,b" gives "a" and "b": the seven-character prefix is cut and empty names are
      // skipped.
      while (from <= v.size()) {
        size_t comma = v.find(',', from);
        std::string name = v.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (name.rfind("market_", 0) == 0) name.erase(0, 7);
        if (!name.empty()) o.sizesPending.push_back(name);
        if (comma == std::string::npos) break;
        from = comma + 1;
      }
    } else if (a == "--data") {
      if (!value(&o.dataDir) || o.dataDir.empty()) return fail("--data needs a folder");
    } else if (a == "--seed") {
      if (!value(&v) || !parseInt(v, 0, 4294967295L, &n)) return fail("--seed needs a whole number");
      o.seed = unsigned(n);
    } else if (a == "--set") {
      // A '=' at position 0 would mean an empty name; an empty value, as in "NAME=", passes this
      // test.
      if (!value(&v) || v.find('=') == std::string::npos || v.find('=') == 0)
        return fail("--set needs NAME=VALUE");
      std::string why;
      if (!readSetting(v, &why)) return fail("--set " + why);
      // The whole text is kept in the order given, repeats included, whereas a repeated
      // single-value option keeps its last value.
      o.sets.push_back(v);
    } else if (a == "--enter") {
      if (!value(&o.enterScene) || o.enterScene.empty()) return fail("--enter needs a scene name");
    } else if (a == "--params") {
      if (!value(&o.params)) return fail("--params needs JSON");
      paramsGiven = true;
    } else if (a == "--frames") {
      if (!value(&v) || !parseInt(v, 0, 100000000, &n)) return fail("--frames needs a whole number");
      o.frames = int(n);
    } else if (a == "--script") {
      if (!value(&o.script) || o.script.empty()) return fail("--script needs a file");
    } else if (a == "--monkey") {
      if (!value(&v) || !parseInt(v, 0, 10000000, &n)) return fail("--monkey needs a whole number");
      o.monkey = int(n);
    } else if (a == "--monkey-ledger-every") {
      // Starts at 1, unlike the other monkey counts, because the number is an interval.
      if (!value(&v) || !parseInt(v, 1, 10000000, &n)) return fail("--monkey-ledger-every needs a whole number");
      o.monkeyLedgerEvery = int(n);
    } else if (a == "--monkey-kill-at") {
      if (!value(&v) || !parseInt(v, 0, 10000000, &n)) return fail("--monkey-kill-at needs a whole number");
      o.monkeyKillAt = int(n);
    } else if (a == "--screenshot") {
      if (!value(&o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file");
    } else if (a == "--dump") {
      if (!value(&o.dump) || o.dump.empty()) return fail("--dump needs a file");
    } else if (a == "--frame-log") {
      if (!value(&o.frameLog) || o.frameLog.empty()) return fail("--frame-log needs a file");
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }
  if (!o.sizesPending.empty() && !o.checkLayouts) return fail("--sizes-pending needs --check-layouts");
  // Must come before the sweeps force headless below, or --window with a sweep would be reported
  // as a conflict; as it stands the sweep quietly overrides --window.
  if (o.headless && o.window) return fail("--headless and --window exclude each other");
  if (paramsGiven && o.enterScene.empty()) return fail("--params needs --enter");
  // Each flag adds 0 or 1, so the sum serves both as "some sweep was asked for" and as the test
  // for more than one.
  int sweeps = int(o.checkReach) + int(o.checkPutback) + int(o.checkTaps) + int(o.checkDrops) +
               int(o.checkReleases);
  if (sweeps && o.enterScene.empty()) return fail("the sweeps need --enter");
  if (sweeps > 1)
    return fail(
        "the sweeps (--check-reach, --check-putback, --check-taps, --check-drops, "
        "--check-releases) run one at a time");
  if (sweeps) o.headless = true, o.window = false;
  // Zero means no part was asked for, since parsing accepts only 1 or more.
  if (o.sweepPartN && !(o.checkPutback || o.checkTaps || o.checkDrops || o.checkReleases))
    return fail("--sweep-part needs --check-putback, --check-taps, --check-drops or --check-releases");
  if (!o.sweepReport.empty() && !sweeps) return fail("--sweep-report needs a sweep");
  if (!o.sweepState.empty() && !sweeps && !o.checkReach) return fail("--sweep-state needs a sweep");
  if (o.sweepEveryKind && !(o.checkDrops || o.checkReleases))
    return fail("--sweep-every-kind needs --check-drops or --check-releases");
  if (!o.sweepVerdict.empty() && (sweeps || !o.enterScene.empty()))
    return fail("--sweep-verdict runs alone");
  // Relies on the headless flag already set for sweeps, so a frame log together with a sweep is
  // refused too.
  if (!o.frameLog.empty() && o.headless) return fail("--frame-log needs the window");
  if (paramsGiven) {
    // A table of named parameters: an object, never a list, a scalar or nothing.
    std::string err;
    Value p = Value::parse(o.params, &err);
    size_t first = o.params.find_first_not_of(" \t\r\n");
    // The first character after JSON whitespace separates an object from a list: "[1]" stops here
    // whatever isTable answers.
    bool object = first != std::string::npos && o.params[first] == '{';
    // The message names the first cause that applies: blank text, then the parser's own error,
    // then a value of another kind.
    if (!err.empty() || !p.isTable() || !object)
      return fail("--params needs a JSON object: " + (first == std::string::npos ? std::string("nothing given")
                                                      : !err.empty()            ? err
                                                                                : std::string("not an object")));
  }
  return o;
}

}  // namespace town
