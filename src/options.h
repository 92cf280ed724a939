// Command-line options of the game executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace town {

struct Options {
  bool headless = false;
  bool window = false;
  int width = 1024, height = 768;
  std::string dataDir;
  std::optional<unsigned> seed;
  std::vector<std::string> sets;  // NAME=VALUE
  std::string enterScene;
  std::string params;  // JSON
  std::optional<int> frames;
  std::string script;
  std::optional<int> monkey;
  // Ends the process with SIGKILL right after this many monkey events, as a power cut or a
  // killed app would: nothing is saved on the way out (restarts on the same folder test it).
  std::optional<int> monkeyKillAt;
  // The town's ledger is asked every this many monkey events as well as at the end; findings
  // on the way are printed with the event's number (to find where a thing went missing).
  std::optional<int> monkeyLedgerEvery;
  std::string screenshot;
  std::string dump;
  // One line a frame the window presents (see the README).
  std::string frameLog;
  bool checkLayouts = false;
  // Packages whose pictures without a size are shown by --check-layouts but do not fail it.
  std::vector<std::string> sizesPending;
  bool checkReach = false;
  bool checkPutback = false;
  bool checkTaps = false;
  bool checkDrops = false;
  bool checkReleases = false;
  // Inner runs of the sweeps that run in stretches (put-back, taps, drops, releases): the item to
  // start from and the report file.
  int sweepFrom = -1;
  std::string sweepOut;
  // `--sweep-part K/N`: the stretch sweeps try only the K-th of N equal parts of their items.
  int sweepPartK = 0, sweepPartN = 0;
  // `--sweep-report FILE`: the sweep's report is written there as well (for a verdict over
  // the parts of a split sweep).
  std::string sweepReport;
  // `--sweep-state NAME`: the state the place was brought to before the sweep (a script played
  // on its data folder, such as "furnished"); its allow entries are the floor's and those
  // listed under "FLOOR NAME".
  std::string sweepState;
  // `--sweep-every-kind`: the drop and release sweeps' extended items and rules.
  bool sweepEveryKind = false;
  // `--sweep-verdict DIR`: the verdict over the part reports (*.json) in DIR.
  std::string sweepVerdict;
  // Inner run of the after-tap sweep: the place built again from its save, judged for the
  // state a tap left (the file says which).
  std::string sweepRevisit;
  // The monkey keeps to the place: no back key, nothing that leaves it.
  bool monkeyStay = false;
  bool strict = false;
  bool help = false;
  // Prints every place with its floors and hub title, then ends.
  bool list = false;
  // Tells whether a window can be opened here (exit code 0 or 1), then ends.
  bool checkDisplay = false;
};

// Parses argv; on a bad argument returns nothing and fills `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error);
std::string usageText();
// The user's data folder when --data is not given.
std::string defaultDataDir();

}  // namespace town
