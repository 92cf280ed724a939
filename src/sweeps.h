// The sweeps of a built place (`--check-reach`, `--check-putback`, `--check-taps`,
// `--check-drops`, `--check-releases`), and the allow files that list the findings the place's own
// rules make so.
//
// Allow file: `sweep_allow.json` beside the place's layout tables (the package's class
// folder; the hub's is host/hub/sweep_allow.json), an object keyed by floor ("1", "2", ...),
// each a list of entries {"kind", "class", "tag", optional "over": {"class", "tag"}, optional
// "front": {"class", "tag"}, optional "after": {"class", "tag"}, optional "visit": "next",
// optional "from": [x, y], "reason"}. An entry speaks for what it names and nothing else: the
// node in front (`front`; none named: a finding with no node in front), the state (`after`,
// `visit`; none named: the place as it starts) and the place the node stood (`from`). An entry
// for a fixture's rule over what is let go over it names the fixture (`over`) in place of the
// item, and stands for every prop and character that rule meets. An entry that silences
// nothing over a whole run is stale, and fails the sweep.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace town {

class GameDriver;
class LifeNode;
class Node;
class Scene;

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

// The after-tap sweep (`--check-taps`): each static node a finger reaches is tapped once
// through the touch path, in a forked copy of the place as it starts, the place settles, and the
// reach of that node, what it carries and every target whose box meets its box is judged again;
// findings that state adds carry `after` (the node tapped). With `revisits` given (a run in its
// own process), a tap that leaves the place other than it started leaves the place (so saves
// it, into a copy of the data folder) and appends the state to `revisits` ({"item", "after",
// "node", "state": findings by target, "data": the saved folder}) for runTapsRevisit.
SweepReport runTapsSweep(GameDriver& driver, int from, int* next, const std::string& progressFile = "",
                         nlohmann::json* revisits = nullptr);

// The next visit of a state one tap away: the place built from the save that state left, its
// targets judged again; a finding the state did not have in its own visit (nor the place at
// its start) carries `after` and `visit: "next"`.
SweepReport runTapsRevisit(GameDriver& driver, const nlohmann::json& revisit);

// The drop sweep (`--check-drops`): over each fixture (a static node that shows a picture), the
// floor's smallest prop and a character of each role-bar kind are let go at the middle and the
// middles of the quarters of its shown box through the touch path (with `--sweep-every-kind`,
// then a prop of every other kind the floor has at one of those points each); each must end
// where a finger finds it, or inside a holder that gives it back to a tap, else `lost-behind`.
// A fixture that holds a prop at start, or took the prop let go over it, must take that prop
// over at least half of a 3 x 3 grid of its shown box (with `--sweep-every-kind`, the points a
// DIY piece standing in front takes left out: the child's own layout), else `drop-sliver`. The
// stretch ends after a fixture with a finding.
SweepReport runDropsSweep(GameDriver& driver, int from, int* next, const std::string& progressFile = "");

// The release sweep (`--check-releases`, src/release_sweep.cpp): at the strip's two ends and
// every screen width between them, the floor's smallest and tallest prop and a character from
// the role bar (with `--sweep-every-kind`, also a prop of one of the floor's kinds, in turn
// from point to point) are let go through the touch path at the screen's corners and edges,
// low along its bottom edge, beside each screen-fixed button and on a coarse grid of the
// screen, each release in a forked copy of the place as it starts; each must rest where a
// finger takes it again, in view, or in a holder that gives it back to a tap, else
// `lost-rest` (with `--sweep-every-kind`, first judged where the strip came to rest, before
// any scroll: `atRest` in the finding).
SweepReport runReleasesSweep(GameDriver& driver, int from, int* next,
                             const std::string& progressFile = "");

// A stretch sweep (`sweepName` "check-putback", "check-taps", "check-drops" or "check-releases") as
// the command line runs it: each stretch in a fresh game process (`exe` with `args`, `--sweep-from`
// and
// `--sweep-out`, and its own copy of the data folder `dataDir`), from the item after the last
// one with a finding, until every item was tried; an item whose run dies is a `crash` finding.
// Answers the exit code of reportFindings.
int runSweepProcesses(const char* sweepName, const std::string& exe, const std::vector<std::string>& args,
                      const std::string& dataDir);

// Restricts the stretch sweeps of this run to the k-th of n equal parts of their items (from
// 1), so that one place's sweep can be spread over several runs; 0 / 0 tries every item.
void setSweepPart(int k, int n);

// Prints the findings (one JSON object a line, `"allowed"` marking the silenced ones), names
// stale allow entries on stderr, and answers the exit code: 1 when a finding is not allowed,
// an entry is stale (when `judgeStale`: a run over every item) or the allow file does not
// read, else 0.
int reportFindings(const SweepReport& report, const char* sweepName, bool judgeStale = true);

// With `--sweep-report FILE`, a sweep also writes its report ({"sweep", "findings",
// "allowFile", "floor", "part": [k, n]}) to FILE; a part of a split sweep leaves its stale
// entries to the verdict over all its parts.
void setSweepReportFile(const std::string& file);

// `--sweep-state NAME`: the place was brought to a state before the sweep (a script played on its
// data folder); the report's floor is "FLOOR NAME", and the allow entries are the floor's with
// those listed under "FLOOR NAME", which speak for that state alone.
void setSweepState(const std::string& name);

// `--sweep-every-kind`: the drop and release sweeps' extended items and rules (a prop of every
// kind, the release judged where the strip came to rest, what a DIY piece in front covers left
// out of a holder's grid); off by default, run by scripts/soak.sh.
void setSweepEveryKind(bool on);
bool sweepEveryKind();

// `--sweep-verdict FILE...`: the verdict of one sweep of one floor run in parts, over the
// reports its parts wrote: every part 1 to n present once, their findings judged together and
// an entry stale when no part used it. Answers the exit code as reportFindings does.
int sweepVerdict(const std::vector<std::string>& reportFiles);

// What the stretch sweeps share with the release sweep.
namespace sweepkit {
// An empty report of the running place (its allow file and floor).
SweepReport emptyReport();
// The items of this run's part (`--sweep-part`) of `count` items: [*lo, *hi).
void partRange(int count, int* lo, int* hi);
// {"class", "tag"} of a node (nulls for none).
nlohmann::json nodeRef(Node* n);
nlohmann::json pointJson(const Point& p);
// Names the item a stretch is on, so that a run that dies on it can be told which one.
void writeProgress(const std::string& progressFile, int item, LifeNode* n);
// The place is away from its strip: another scene, a pop-up, touches off.
bool placeAway(Scene* scene);
// Carries a finger that is down (touch `id`) from `from` to `to` in three moves, a frame each,
// and stops the strip's follow-scroll, so that it can be let go at `to`.
void carryFinger(GameDriver& driver, int id, Point from, Point to);
// Where an item let go ended: reached finger-sized (props and characters in front of it lifted
// away first), or inside a holder that gives it back to a tap; an empty object when so, else
// the finding's details ("reached", "shown", "front", "holder", "pos").
nlohmann::json judgeLanding(GameDriver& driver, Scene* scene, LifeNode* item);
// Runs `trial` in a forked copy of the process (its saves kept in memory) and answers what it
// handed back through the file `handBack`, so that each item of a sweep meets the place as it
// starts. A copy that dies answers a discarded value with `*exit` its exit code (128 + signal);
// `*exit` is -1 when no copy could be made.
nlohmann::json inForkedCopy(const std::string& handBack, const std::function<nlohmann::json()>& trial, int* exit);
}  // namespace sweepkit

}  // namespace town
