// The reach and put-back sweeps of a built place (`--check-reach`, `--check-putback`), and
// the allow files that list the findings the place's own rules make so.
//
// Allow file: `sweep_allow.json` beside the place's layout tables (the package's class
// folder; the hub's is host/hub/sweep_allow.json), an object keyed by floor ("1", "2", ...),
// each a list of entries {"kind", "class", "tag", optional "front": {"class", "tag"},
// "reason"}. An entry silences every finding of its floor with the same kind, class and tag
// (and front, when it names one); an entry that silences nothing is reported as stale.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace town {

class GameDriver;

struct SweepReport {
  std::vector<nlohmann::json> findings;
  std::string allowFile;  // where the place's allow file is (or would be)
  std::string floor;      // the floor's key in it
};

// Reach sweep of the running place (the driver steps a frame after each scroll).
SweepReport runReachSweep(GameDriver& driver);

// Put-back sweep of the running place, from item `from` on (items in draw order at start).
// Stops after the first item with a finding (the place is no longer as it started): `*next`
// is then the item to go on from in a fresh place, -1 when every item was tried.
// Before each item, `progressFile` (when given) gets {"item", "class", "tag"}, so that a run
// that dies on an item can be told which one.
SweepReport runPutbackSweep(GameDriver& driver, int from, int* next, const std::string& progressFile = "");

// The whole put-back sweep as the command line runs it: each stretch of items in a fresh game
// process (`exe` with `args` and its own copy of the data folder `dataDir`), from the item
// after the last one with a finding, until every item was tried; an item whose run dies is a
// `crash` finding. Answers the exit code of reportFindings.
int runPutbackProcesses(const std::string& exe, const std::vector<std::string>& args, const std::string& dataDir);

// Prints the findings (one JSON object a line, `"allowed"` marking the silenced ones), warns
// of stale allow entries on stderr, and answers the exit code: 1 when a finding is not
// allowed (or the allow file does not read), else 0.
int reportFindings(const SweepReport& report, const char* sweepName);

}  // namespace town
