#include "src/sweeps.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/director.h"
#include "engine/random.h"
#include "engine/touch.h"
#include "host/bar/fixed_bars.h"
#include "host/hub/hub_scenes.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/props/generic_role.h"
#include "host/scene_base.h"
#include "host/services/storage.h"
#include "host/tools/reach_sweep.h"
#include "src/driver.h"

extern char** environ;

namespace town {

namespace {

// A put-back lands within this many units (times the strip's scale, in strip units) of where
// the item was. A holder that takes the item back puts it at the drop point, where it stood
// (0 units), and an item on the floor falls back onto the same floor point; the one sound
// move is the static nodes' floor placement in front of a fixture, which sets the item's
// bottom a random 5 to 10 units (times the strip's scale) below the fixture's bottom line. A
// fault (another holder, the floor in front, a hop back to a fixed line) lands far beyond.
constexpr float kPutbackTolerance = 12;

std::string g_state;
// `--sweep-every-kind`: the drop and release sweeps' extended items and rules.
bool g_everyKind = false;

std::string floorKey() {
  Scene* s = Director::instance().getRunningScene();
  if (auto* ms = dynamic_cast<MarketScene*>(s)) {
    if (auto* ml = ms->getMainLayer()) return std::to_string(ml->_nowIndex);
    return std::to_string(ms->_nowIndex);
  }
  return "1";
}

std::string allowFilePath() {
  auto& reg = PackageRegistry::instance();
  Scene* s = Director::instance().getRunningScene();
  bool market = dynamic_cast<MarketScene*>(s) != nullptr;
  if (market && reg.current()) return reg.current()->tablePath("sweep_allow");
  return (std::filesystem::path(reg.root()) / "host/hub/sweep_allow.json").string();
}

nlohmann::json nodeRef(Node* n) {
  if (!n) return nlohmann::json{{"class", nullptr}, {"tag", nullptr}};
  return nlohmann::json{{"class", sweep::nodeClassName(n)}, {"tag", sweep::nodeTagOf(n)}};
}

nlohmann::json rectJson(const Rect& r) {
  auto round1 = [](float v) { return std::round(v * 10) / 10; };
  return nlohmann::json::array({round1(r.getMinX()), round1(r.getMinY()), round1(r.size.width), round1(r.size.height)});
}

nlohmann::json finding(const char* kind, LifeNode* n) {
  nlohmann::json f = nodeRef(n);
  f["kind"] = kind;
  f["type"] = n->_myType;
  f["box"] = rectJson(n->getTouchBox());
  return f;
}

void hubReach(GameDriver& driver, SelectScene* hub, SweepReport& report);

// The part of a stretch sweep's items this run tries (`--sweep-part K/N`: the K-th of N equal
// stretches of the item list, from 1); every item when not set.
int g_partK = 0, g_partN = 0;

void partRange(int count, int* lo, int* hi) {
  *lo = 0;
  *hi = count;
  if (g_partN <= 1 || g_partK < 1 || g_partK > g_partN) return;
  *lo = int((long long)count * (g_partK - 1) / g_partN);
  *hi = int((long long)count * g_partK / g_partN);
}

SweepReport emptyReport() {
  SweepReport r;
  r.allowFile = allowFilePath();
  r.floor = floorKey() + (g_state.empty() ? "" : " " + g_state);
  return r;
}

// Scrolls the node into view as a finger would and lets the strip settle for a frame.
void bringIntoView(GameDriver& driver, LifeNode* n) {
  sweep::scrollIntoView(n);
  driver.stepFrame();
}

// How often a layout tree holds a node's record: as the record itself (`same`), and as stray
// copies equal to it in value that no other node of the place owns (`copies`). Twin props, such
// as two identical cups on twin plates, own records equal in value; those are not copies.
struct EntryCount {
  int same = 0;
  int copies = 0;
};

// The records the place's other life nodes own.
void ownedRecords(Node* root, const LifeNode* except, std::vector<const Value*>* out) {
  if (!root) return;
  for (const auto& c : root->getChildren()) {
    if (auto* l = asLife(c.get()); l && l != except && !isNodeGone(l)) out->push_back(&l->_myInfo);
    ownedRecords(c.get(), except, out);
  }
}

EntryCount countEntry(const Value& list, const LifeNode* n, Node* root) {
  EntryCount count;
  const Value& entry = n->_myInfo;
  std::vector<const Value*> owned;
  ownedRecords(root, n, &owned);
  std::vector<const Value*> todo{&list};
  while (!todo.empty()) {
    const Value* l = todo.back();
    todo.pop_back();
    if (!l->isTable()) continue;
    for (const Value& e : l->items()) {
      if (!e.isTable()) continue;
      if (e.same(entry))
        ++count.same;
      else if (e == entry && std::none_of(owned.begin(), owned.end(), [&](const Value* o) { return e.same(*o); }))
        ++count.copies;
      const Value& kids = e.ref("child");
      if (kids.isTable()) todo.push_back(&kids);
    }
  }
  return count;
}

Point stripPoint(LifeNode* n) {
  Strip* s = LifeTool.strip();
  Node* p = n->getParent();
  Point world = p ? p->convertToWorldSpace(n->getPosition()) : n->getPosition();
  return s ? s->convertToNodeSpace(world) : world;
}

nlohmann::json round2(float v) { return std::round(v * 100) / 100; }

// The reach findings of one target as the place stands now (scrolled into view).
void judgeReach(LifeNode* n, std::vector<nlohmann::json>& out) {
  if (LifeNode* shut = sweep::untouchableAncestor(n)) {
    sweep::FingerReach r = sweep::probeFinger(n, true);
    if (r.noArea || !r.grid.anySelf) return;
    auto f = finding("untouchable-reached", n);
    f["front"] = nodeRef(n);
    f["inside"] = nodeRef(shut);
    f["at"] = nlohmann::json::array({r.grid.at.x, r.grid.at.y});
    out.push_back(f);
    return;
  }
  sweep::FingerReach r = sweep::probeFinger(n);
  if (r.noArea) {
    auto f = finding("no-area", n);
    f["front"] = nodeRef(nullptr);
    out.push_back(f);
    return;
  }
  if (r.grid.offScreen) {
    auto f = finding("off-screen", n);
    f["shown"] = rectJson(r.shown);
    f["front"] = nodeRef(nullptr);
    out.push_back(f);
    return;
  }
  if (!r.grid.fingerSized) {
    auto f = finding(r.grid.reached == 0 ? "covered" : "sliver", n);
    f["shown"] = rectJson(r.shown);
    Node* front = r.front.get();
    f["front"] = nodeRef(isNodeGone(front) ? nullptr : front);
    if (!front && r.frontIsNothing) f["front"]["class"] = "(nothing)";
    if (r.grid.reached > 0) {
      f["reached"] = round2(r.grid.fraction());
      f["thin"] = r.grid.part.size.width < sweep::kFingerMinSide || r.grid.part.size.height < sweep::kFingerMinSide;
    }
    f["samples"] = r.grid.samples;
    f["frontSamples"] = r.frontCount;
    out.push_back(f);
  }
  if (sweep::touchBoxShort(r)) {
    auto f = finding("touch-box", n);
    f["shown"] = rectJson(r.shown);
    f["uncovered"] = round2(r.uncovered);
    f["front"] = nodeRef(nullptr);
    out.push_back(f);
  }
}

}  // namespace

void setSweepPart(int k, int n) {
  g_partK = k;
  g_partN = n;
}

SweepReport runReachSweep(GameDriver& driver) {
  SweepReport report = emptyReport();
  if (auto* hub = dynamic_cast<SelectScene*>(Director::instance().getRunningScene())) {
    hubReach(driver, hub, report);
    return report;
  }
  for (auto& h : sweep::touchTargets()) {
    LifeNode* n = h.get();
    if (isNodeGone(n) || !n->isVisibleCascade() || n->_ignoreTouch) continue;
    bringIntoView(driver, n);
    if (isNodeGone(n)) continue;
    judgeReach(n, report.findings);
  }
  return report;
}

namespace {

// The hub: every tile must take the taps on it (the scene's own handler finding that tile)
// over a finger-sized part of it.
void hubReach(GameDriver& driver, SelectScene* hub, SweepReport& report) {
  for (size_t i = 0; i < hub->tiles.size(); ++i) {
    Node* tile = hub->tiles[i].node.get();
    if (!tile || isNodeGone(tile)) continue;
    Rect box = tile->getBoundingBoxWorld();
    hub->scrollBy(V.h_2 - box.getMidY());
    driver.stepFrame();
    if (isNodeGone(tile)) continue;
    box = tile->getBoundingBoxWorld();
    nlohmann::json f{{"class", "HubTile"}, {"tag", int(i) + 1}, {"name", hub->tiles[i].name}, {"box", rectJson(box)}};
    if (box.size.width < 1 || box.size.height < 1) {
      f["kind"] = "no-area";
      f["front"] = nodeRef(nullptr);
      report.findings.push_back(f);
      continue;
    }
    auto order = touchDispatcher().frontToBack();
    std::map<std::string, std::pair<nlohmann::json, int>> fronts;
    sweep::FingerGrid g = sweep::sampleFinger(box, [&](const Point& p) {
      auto claimer = touchDispatcher().probe(p, &order);
      std::string under = claimer.get() == hub ? hub->tileAt(p) : "";
      if (claimer.get() == hub && under == hub->tiles[i].name) return 2;
      nlohmann::json fr = nodeRef(claimer.get());
      if (!under.empty()) fr = {{"class", "HubTile"}, {"name", under}};
      auto& slot = fronts[fr.dump()];
      slot.first = fr;
      ++slot.second;
      return 0;
    });
    if (g.offScreen) {
      f["kind"] = "off-screen";
      f["front"] = nodeRef(nullptr);
      report.findings.push_back(f);
      continue;
    }
    if (g.fingerSized) continue;
    f["kind"] = g.reached == 0 ? "covered" : "sliver";
    if (g.reached > 0) f["reached"] = round2(g.fraction());
    int best = 0;
    f["front"] = nodeRef(nullptr);
    for (auto& [key, v] : fronts)
      if (v.second > best) {
        best = v.second;
        f["front"] = v.first;
      }
    f["samples"] = g.samples;
    report.findings.push_back(f);
  }
}

}  // namespace

SweepReport runPutbackSweep(GameDriver& driver, int from, int* next, const std::string& progressFile) {
  SweepReport report = emptyReport();
  *next = -1;
  std::vector<Handle<LifeNode>> items;
  for (auto& h : sweep::touchTargets()) {
    LifeNode* n = h.get();
    if (n && (n->_myType == "DynamicNode" || n->_myType == "RoleNode")) items.push_back(h);
  }
  int lo = 0, hi = 0;
  partRange(int(items.size()), &lo, &hi);
  for (int i = std::max(lo, from); i < hi; ++i) {
    LifeNode* n = items[size_t(i)].get();
    if (isNodeGone(n) || !n->isVisibleCascade() || n->_ignoreTouch || sweep::untouchableByState(n)) continue;
    if (!progressFile.empty()) {
      nlohmann::json p = nodeRef(n);
      p["item"] = i;
      p["type"] = n->_myType;
      std::ofstream(progressFile) << p.dump() << "\n";
    }
    // Each item meets the same random numbers, however the sweep is split.
    rng().seed(unsigned(i) + 1);
    bringIntoView(driver, n);
    if (isNodeGone(n)) continue;
    sweep::FingerReach reach = sweep::probeFinger(n);
    if (!reach.grid.anySelf) continue;  // the reach sweep reports it
    sweep::Reach r;
    r.at = reach.grid.at;
    Strip* strip = LifeTool.strip();
    Node* parentBefore = n->getParent();
    Handle<Node> parentHandle(parentBefore->self());
    LifeNode* holderBefore = n->holder();
    Point before = stripPoint(n);
    std::shared_ptr<LifeNode> keep = std::static_pointer_cast<LifeNode>(n->self());
    driver.drag(r.at, r.at, 0);
    // The landing hop and any glide of the strip.
    driver.stepFrames(90);
    bool changed = false;
    auto base = [&](const char* kind) {
      nlohmann::json f = nodeRef(n);
      f["kind"] = kind;
      f["type"] = n->_myType;
      f["at"] = nlohmann::json::array({r.at.x, r.at.y});
      f["front"] = nodeRef(nullptr);
      return f;
    };
    bool gone = isNodeGone(n);
    // The node's record as it stands now (a placement may have given it a new one, found by
    // value): held once when the tree holds it, or one copy of it, exactly once.
    EntryCount held = strip && !gone ? countEntry(strip->_myInfo.ref("child"), n, strip) : EntryCount{};
    int count = held.same + held.copies;
    if (gone || count == 0) {
      auto f = base("lost");
      f["count"] = count;
      f["removed"] = gone;
      report.findings.push_back(f);
      changed = true;
    } else if (count > 1) {
      auto f = base("duplicated");
      f["count"] = count;
      report.findings.push_back(f);
      changed = true;
    }
    if (!gone) {
      Node* parentAfter = n->getParent();
      LifeNode* holderAfter = n->holder();
      Point after = stripPoint(n);
      bool sameHolder =
          holderBefore ? holderAfter == holderBefore : (!holderAfter && parentAfter == parentHandle.get());
      float dist = after.distance(before);
      float tolerance = kPutbackTolerance * std::max(1.0f, strip ? strip->getScale() : 1.0f);
      if (!sameHolder || dist > tolerance) {
        auto f = base("moved");
        f["from"] = {{"holder", nodeRef(holderBefore ? static_cast<Node*>(holderBefore) : parentHandle.get())},
                     {"pos", {std::round(before.x * 10) / 10, std::round(before.y * 10) / 10}}};
        f["to"] = {{"holder", nodeRef(holderAfter ? static_cast<Node*>(holderAfter) : parentAfter)},
                   {"pos", {std::round(after.x * 10) / 10, std::round(after.y * 10) / 10}}};
        f["distance"] = std::round(dist * 10) / 10;
        report.findings.push_back(f);
        changed = true;
      }
    }
    if (!gone && !changed && reach.grid.fingerSized) {
      // Back where it was: a finger must find it there as before.
      bringIntoView(driver, n);
      sweep::FingerReach back = sweep::probeFinger(n);
      if (!back.grid.fingerSized) {
        auto f = base("put-back-hidden");
        f["reached"] = round2(back.grid.fraction());
        f["shown"] = rectJson(back.shown);
        Node* front = back.front.get();
        f["front"] = nodeRef(isNodeGone(front) ? nullptr : front);
        if (!front && back.frontIsNothing) f["front"]["class"] = "(nothing)";
        Point at = stripPoint(n);
        f["from"] = {{"holder", nodeRef(holderBefore ? static_cast<Node*>(holderBefore) : parentHandle.get())},
                     {"pos", {std::round(before.x * 10) / 10, std::round(before.y * 10) / 10}}};
        f["to"] = {{"pos", {std::round(at.x * 10) / 10, std::round(at.y * 10) / 10}}};
        report.findings.push_back(f);
        changed = true;
      }
    }
    if (changed) {
      if (i + 1 < hi) *next = i + 1;
      break;
    }
  }
  return report;
}

namespace {

// The time a place is given to settle after a tap (a door swinging, a lamp fading in).
constexpr int kSettleFrames = 60;

void writeProgress(const std::string& progressFile, int item, LifeNode* n) {
  if (progressFile.empty()) return;
  nlohmann::json p = nodeRef(n);
  p["item"] = item;
  p["type"] = n->_myType;
  std::ofstream(progressFile) << p.dump() << "\n";
}

// The place is away from its strip: another scene, a scene change under way, a pop-up or
// anything else that owns the screen, or the main layer taking no touches.
bool placeAway(Scene* scene) {
  auto& d = Director::instance();
  if (d.getRunningScene() != scene || d.inTransition() || !LifeTool.strip()) return true;
  if (BaseMainLayer* l = LifeTool.layer(); l && l->_noTouch) return true;
  for (auto& b : touchDispatcher().frontToBack())
    if (b->isTouchModal() && b->isVisibleCascade()) return true;
  return false;
}

void carryFinger(GameDriver& driver, int id, Point from, Point to) {
  for (int k = 1; k <= 3; ++k) {
    touchDispatcher().moved(id, from + (to - from) * (float(k) / 3));
    driver.stepFrame();
  }
  LifeTool.stopSceneMove();
}

// What the place looks like to a finger, node by node: each target's kind and its touch and
// shown boxes in strip space, rounded.
using PlaceLook = std::map<LifeNode*, std::string>;

PlaceLook lookOfPlace() {
  PlaceLook look;
  Strip* strip = LifeTool.strip();
  if (!strip) return look;
  auto inStrip = [&](const Rect& r) {
    Point a = strip->convertToNodeSpace(r.origin);
    Point b = strip->convertToNodeSpace(Point(r.getMaxX(), r.getMaxY()));
    auto q = [](float v) { return std::to_string(int(std::lround(v / 2))); };
    return q(a.x) + "," + q(a.y) + "," + q(b.x) + "," + q(b.y);
  };
  for (auto& h : sweep::touchTargets()) {
    LifeNode* n = h.get();
    look[n] = sweep::nodeClassName(n) + "#" + std::to_string(n->_tag) + " " + inStrip(n->getTouchBox()) + " " +
              inStrip(sweep::shownBox(n));
  }
  return look;
}

// The targets that move on their own (idle animations, a clock's hand): their looks are left
// out when a place is compared with its start.
std::set<LifeNode*> restlessNodes(GameDriver& driver) {
  PlaceLook a = lookOfPlace();
  driver.stepFrames(kSettleFrames);
  PlaceLook b = lookOfPlace();
  std::set<LifeNode*> out;
  for (auto& [n, look] : a)
    if (auto it = b.find(n); it == b.end() || it->second != look) out.insert(n);
  return out;
}

bool sameLook(const PlaceLook& a, const PlaceLook& b, const std::set<LifeNode*>& restless) {
  if (a.size() != b.size()) return false;
  for (auto& [n, look] : a) {
    auto it = b.find(n);
    if (it == b.end()) return false;
    if (it->second != look && !restless.count(n)) return false;
  }
  return true;
}

// The targets a tap on `n` may have changed: `n`, what it carries, and every target whose
// touch or shown box meets n's.
std::vector<Handle<LifeNode>> nearTargets(LifeNode* n) {
  std::vector<Handle<LifeNode>> out;
  if (isNodeGone(n)) return out;
  Rect mine = n->getTouchBox().unionWith(sweep::shownBox(n));
  for (auto& h : sweep::touchTargets()) {
    LifeNode* t = h.get();
    if (t == n || n->isAncestorOf(t) || t->getTouchBox().intersectsRect(mine) ||
        sweep::shownBox(t).intersectsRect(mine))
      out.push_back(h);
  }
  return out;
}

std::string findingKey(const nlohmann::json& f) {
  return f.value("kind", "") + "|" + (f.contains("front") ? f["front"].dump() : std::string());
}

}  // namespace

namespace {

// A target as another process finds it again: class, tag and its place among the targets of
// that class and tag in draw order.
std::map<LifeNode*, std::string> targetIds() {
  std::map<LifeNode*, std::string> ids;
  std::map<std::string, int> seen;
  for (auto& h : sweep::touchTargets()) {
    std::string base = sweep::nodeClassName(h.get()) + "#" + std::to_string(sweep::nodeTagOf(h.get()));
    ids[h.get()] = base + "#" + std::to_string(seen[base]++);
  }
  return ids;
}

// What a finger meets on a target, for comparing two visits of one state: out of reach
// (covered or a sliver, whatever lies in front), or the finding's kind.
std::string visitKey(const nlohmann::json& f) {
  std::string kind = f.value("kind", "");
  return kind == "covered" || kind == "sliver" ? "unreached" : kind;
}

// The findings of one target judged now, as keys (kind and front).
std::set<std::string> findingKeys(GameDriver& driver, LifeNode* t, std::vector<nlohmann::json>* found = nullptr) {
  std::vector<nlohmann::json> local;
  auto& out = found ? *found : local;
  bringIntoView(driver, t);
  if (!isNodeGone(t)) judgeReach(t, out);
  std::set<std::string> keys;
  for (auto& f : out) keys.insert(findingKey(f));
  return keys;
}

}  // namespace

namespace {

// A copy of the data folder the game runs on (its store's lock left out), for a forked copy of
// the game to save into.
bool copyDataFolder(const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path from = storageBackend().filePath().parent_path();
  fs::remove_all(to, ec);
  fs::create_directories(to, ec);
  if (from.empty() || !fs::is_directory(from, ec)) return false;
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    fs::path rel = fs::relative(it->path(), from, ec);
    if (it->path().extension() == ".lock") continue;
    if (it->is_directory(ec))
      fs::create_directories(to / rel, ec);
    else
      fs::copy_file(it->path(), to / rel, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
  }
  return true;
}

// Runs `trial` in a forked copy of this process (its saves kept in memory) and answers what it
// handed back through the file `handBack`. A copy that dies, or hands back nothing readable,
// answers a discarded value with `*exit` its exit code (128 + the signal); `*exit` is -1 when no
// copy could be made, 0 otherwise.
nlohmann::json inForkedCopy(const std::string& handBack, const std::function<nlohmann::json()>& trial, int* exit) {
  *exit = 0;
  std::fflush(stdout);
  std::fflush(stderr);
  std::error_code ec;
  std::filesystem::remove(handBack, ec);
  pid_t pid = ::fork();
  if (pid == 0) {
    storageBackend().keepInMemory();
    nlohmann::json out = trial();
    std::ofstream(handBack) << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(0);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) < 0) {
    *exit = -1;
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  std::ifstream in(handBack);
  nlohmann::json back = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  in.close();
  std::filesystem::remove(handBack, ec);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !back.is_discarded() && !back.is_null()) return back;
  *exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (*exit == 0) *exit = 1;
  return nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace

SweepReport runTapsSweep(GameDriver& driver, int from, int* next, const std::string& progressFile,
                         nlohmann::json* revisits) {
  SweepReport report = emptyReport();
  *next = -1;
  Scene* scene = Director::instance().getRunningScene();
  if (dynamic_cast<SelectScene*>(scene) || !LifeTool.strip()) return report;  // the hub's taps leave it
  std::vector<Handle<LifeNode>> taps;
  for (auto& h : sweep::touchTargets())
    if (h.get()->_myType == "StaticNode") taps.push_back(h);
  std::set<LifeNode*> restless = restlessNodes(driver);
  PlaceLook start = lookOfPlace();
  std::map<LifeNode*, std::string> startIds = targetIds();
  int lo = 0, hi = 0;
  partRange(int(taps.size()), &lo, &hi);
  // Each node is tapped in a forked copy of the place as it starts (every copy from the same
  // place at the same moment), so that no tap meets what another left, however the sweep is
  // split or ordered. The copy saves into a copy of the data folder; a tap that leaves the place
  // other than it started leaves it there (so saved), for the next visit to be built from.
  std::string base = progressFile.empty() ? (std::filesystem::temp_directory_path() / "town-taps").string() : progressFile;
  std::string handBack = base + ".tap." + std::to_string(::getpid());
  for (int i = std::max(lo, from); i < hi; ++i) {
    std::shared_ptr<LifeNode> keep = taps[size_t(i)].lock();
    LifeNode* n = keep.get();
    if (isNodeGone(n) || !n->isVisibleCascade() || n->_ignoreTouch || sweep::untouchableByState(n)) continue;
    writeProgress(progressFile, i, n);
    std::string visitDir = base + ".visit" + std::to_string(i);
    nlohmann::json back{{"findings", nlohmann::json::array()}};
    auto trial = [&] {
      // Each tap meets the same random numbers, however the sweep is split.
      rng().seed(unsigned(i) + 1);
      // Each target's findings as the place starts: the state one tap away reports only what
      // it adds.
      std::map<LifeNode*, std::set<std::string>> startFindings;
      std::vector<Handle<LifeNode>> near = nearTargets(n);
      for (auto& h : near)
        if (auto t = h.lock(); t && !isNodeGone(t.get())) startFindings[t.get()] = findingKeys(driver, t.get());
      if (isNodeGone(n)) return;
      bringIntoView(driver, n);
      sweep::FingerReach r = sweep::probeFinger(n);
      if (!r.grid.anySelf) return;  // the reach sweep reports it
      nlohmann::json after = nodeRef(n);
      driver.tap(r.grid.at);
      driver.stepFrames(kSettleFrames);
      if (placeAway(scene)) return;  // a door out, a pop-up, a floor change: a screen of its own
      // Every target near the tapped node, before and after the tap.
      for (auto& h : nearTargets(n))
        if (std::none_of(near.begin(), near.end(), [&](const Handle<LifeNode>& o) { return o.get() == h.get(); }))
          near.push_back(h);
      // This state's findings by target, for the next visit to be judged against.
      nlohmann::json state = nlohmann::json::object();
      std::map<LifeNode*, std::string> ids = targetIds();
      for (auto& h : near) {
        std::shared_ptr<LifeNode> keepT = h.lock();
        LifeNode* t = keepT.get();
        if (isNodeGone(t) || !t->isVisibleCascade() || t->_ignoreTouch) continue;
        const std::set<std::string>* before = startFindings.count(t) ? &startFindings[t] : nullptr;
        std::vector<nlohmann::json> found;
        findingKeys(driver, t, &found);
        std::set<std::string> keys;
        for (auto& f : found) {
          keys.insert(visitKey(f));
          if (before && before->count(findingKey(f))) continue;
          f["after"] = after;
          back["findings"].push_back(f);
        }
        auto id = ids.find(t);
        if (id != ids.end()) state[id->second] = std::vector<std::string>(keys.begin(), keys.end());
      }
      if (!revisits || sameLook(start, lookOfPlace(), restless)) return;
      // The state the tap left is judged again at the next visit: the place is left (and so
      // saved) and built from its save in a fresh process.
      auto idIt = startIds.find(n);
      back["revisit"] = {{"item", i},
                         {"after", after},
                         {"node", idIt == startIds.end() ? "" : idIt->second},
                         {"state", state},
                         {"data", visitDir}};
      Director::instance().keyBack();
      driver.stepFrames(kSettleFrames);
      driver.waitForTransition();
    };
    // The copy saves into its own copy of the data folder, so that the next visit can be built
    // from what the tap left.
    int exitCode = 0;
    nlohmann::json got = inForkedCopy(
        handBack,
        [&] {
          if (revisits && copyDataFolder(visitDir))
            storageBackend().open(std::filesystem::path(visitDir) / "storage.sqlite");
          trial();
          storageBackend().close();
          std::error_code rmError;
          if (!back.contains("revisit")) std::filesystem::remove_all(visitDir, rmError);
          return back;
        },
        &exitCode);
    if (exitCode == -1) {
      std::fprintf(stderr, "check-taps: no copy of the place could be made\n");
      break;
    }
    if (got.is_object()) {
      for (auto& f : got["findings"]) report.findings.push_back(f);
      if (revisits && got.contains("revisit")) revisits->push_back(got["revisit"]);
    } else {
      nlohmann::json f = nodeRef(n);
      f["kind"] = "crash";
      f["type"] = n->_myType;
      f["front"] = nodeRef(nullptr);
      f["sweep"] = "check-taps";
      f["exit"] = exitCode;
      report.findings.push_back(f);
      std::error_code rmError;
      std::filesystem::remove_all(visitDir, rmError);
    }
  }
  std::error_code ec;
  std::filesystem::remove(handBack, ec);
  return report;
}

SweepReport runTapsRevisit(GameDriver& driver, const nlohmann::json& revisit) {
  SweepReport report = emptyReport();
  Scene* scene = Director::instance().getRunningScene();
  if (dynamic_cast<SelectScene*>(scene) || !LifeTool.strip() || !revisit.is_object()) return report;
  const nlohmann::json& state = revisit.contains("state") ? revisit["state"] : nlohmann::json::object();
  std::map<LifeNode*, std::string> ids = targetIds();
  // The targets the state was judged on, found again.
  std::vector<Handle<LifeNode>> near;
  for (auto& [t, id] : ids)
    if (state.contains(id)) near.push_back(Handle<LifeNode>(std::static_pointer_cast<LifeNode>(t->self())));
  for (auto& h : near) {
    std::shared_ptr<LifeNode> keepT = h.lock();
    LifeNode* t = keepT.get();
    if (isNodeGone(t) || !t->isVisibleCascade() || t->_ignoreTouch) continue;
    std::set<std::string> was;
    if (auto id = ids.find(t); id != ids.end() && state.contains(id->second))
      for (auto& k : state[id->second]) was.insert(k.get<std::string>());
    std::vector<nlohmann::json> found;
    findingKeys(driver, t, &found);
    for (auto& f : found) {
      if (was.count(visitKey(f))) continue;
      f["after"] = revisit["after"];
      f["visit"] = "next";
      report.findings.push_back(f);
    }
  }
  return report;
}

namespace {

// The time a let-go item is given to land (its hop, a fall to the floor, a glide of the strip).
constexpr int kLandFrames = 30;

// The five points of a box a drop is let go at: the middle and the middles of its quarters.
const Point kDropPoints[] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};

Point stripOf(const Point& world) {
  Strip* s = LifeTool.strip();
  return s ? s->convertToNodeSpace(world) : world;
}

nlohmann::json pointJson(const Point& p) { return {std::round(p.x * 10) / 10, std::round(p.y * 10) / 10}; }

// The node that took `n`: its holder, or the character whose hand holds it.
Node* takerOf(LifeNode* n) {
  Node* p = n->holder();
  while (p && asLife(p) && asLife(p)->_myType == "PartNode") p = p->getParent();
  return p;
}

bool carries(LifeNode* holder, LifeNode* n) {
  return holder && n && (n->holder() == holder || holder->isAncestorOf(n));
}

// One item let go over a fixture through the touch path: a finger takes it where it is found
// (the middle of what a finger reaches), the strip scrolls to the fixture as it does under a
// finger held at the screen's edge, and the finger lets go at `rel` of the fixture's shown box.
enum class Drop { Done, NoItem, NoPlace, Away };

Drop dropOver(GameDriver& driver, Scene* scene, LifeNode* item, LifeNode* fixture, Point rel, Point* at) {
  if (isNodeGone(item) || isNodeGone(fixture) || !item->isVisibleCascade() || item->_ignoreTouch ||
      sweep::untouchableByState(item))
    return Drop::NoItem;
  bringIntoView(driver, item);
  sweep::FingerReach r = sweep::probeFinger(item);
  if (!r.grid.fingerSized || !r.grid.anySelf) return Drop::NoItem;
  auto& td = touchDispatcher();
  static int nextId = 100000;
  int id = ++nextId;
  td.began(id, r.grid.at);
  driver.stepFrame();
  if (LifeTool.draggedNode() != item) {
    td.ended(id, r.grid.at);
    driver.stepFrame();
    return Drop::NoItem;
  }
  sweep::scrollIntoView(fixture);
  driver.stepFrame();
  Rect box = isNodeGone(fixture) ? Rect() : sweep::shownBox(fixture);
  Point p(box.getMinX() + box.size.width * rel.x, box.getMinY() + box.size.height * rel.y);
  // The strip scrolls along under a finger near the screen's sides: let go inside them.
  p.x = std::clamp(p.x, 61.f, V.w - 61);
  p.y = std::clamp(p.y, 1.f, V.h - 1);
  Point from = r.grid.at;
  carryFinger(driver, id, from, p);
  td.ended(id, p);
  *at = stripOf(p);
  driver.stepFrames(kLandFrames);
  if (placeAway(scene)) return Drop::Away;
  return Drop::Done;
}

// Where an item let go ended: reachable by a finger, or inside a holder that gives it back to
// a tap (a shut box that opens). Answers an empty object when so, else the finding's details.
nlohmann::json judgeLanding(GameDriver& driver, Scene* scene, LifeNode* item) {
  if (isNodeGone(item)) return {};  // taken in by the place's own rule (a dustbin, a pan)
  // Props and characters in front of it are lifted away first; a longer landing is waited for.
  bringIntoView(driver, item);
  sweep::FingerReach r = sweep::probeFinger(item, false, true);
  if (r.grid.fingerSized) return {};
  driver.stepFrames(kSettleFrames);
  if (isNodeGone(item) || placeAway(scene)) return {};
  bringIntoView(driver, item);
  r = sweep::probeFinger(item, false, true);
  if (r.grid.fingerSized) return {};
  LifeNode* holder = sweep::untouchableAncestor(item);
  if (!holder) holder = item->holder();
  std::shared_ptr<LifeNode> keepHolder = holder ? std::static_pointer_cast<LifeNode>(holder->self()) : nullptr;
  nlohmann::json f{{"reached", round2(r.grid.fraction())}, {"shown", rectJson(r.shown)}};
  Node* front = r.front.get();
  f["front"] = nodeRef(isNodeGone(front) ? nullptr : front);
  if (!front && r.frontIsNothing) f["front"]["class"] = "(nothing)";
  f["holder"] = nodeRef(holder);
  f["pos"] = pointJson(stripPoint(item));
  if (holder && !isNodeGone(holder)) {
    // A holder that shows it may give it back to a tap.
    bringIntoView(driver, holder);
    sweep::FingerReach h = sweep::probeFinger(holder, true);
    if (h.grid.anySelf) {
      driver.tap(h.grid.at);
      driver.stepFrames(kSettleFrames);
      if (placeAway(scene)) return {};
      if (isNodeGone(item)) return {};
      bringIntoView(driver, item);
      if (sweep::probeFinger(item, false, true).grid.fingerSized) return {};
    }
  }
  return f;
}

// The smallest prop (or character) a finger can take now, `except` left out.
LifeNode* smallestItem(const std::string& type, const std::set<LifeNode*>& except) {
  LifeNode* best = nullptr;
  float bestArea = 0;
  for (auto& h : sweep::touchTargets()) {
    LifeNode* n = h.get();
    if (n->_myType != type || except.count(n) || sweep::untouchableByState(n)) continue;
    if (n->_myInfo.ref("params").ref("ignoreMove").asBool(false)) continue;
    Rect b = sweep::shownBox(n);
    if (b.size.width < 20 || b.size.height < 20) continue;
    float area = b.size.width * b.size.height;
    if (!best || area < bestArea) {
      best = n;
      bestArea = area;
    }
  }
  return best;
}

}  // namespace

namespace {

// The kinds of character the role bar holds; one of each is let go over every fixture.
const char* const kBarKinds[] = {"R_child", "R_adult", "R_baby"};

void tapIcon(GameDriver& driver, Sprite* icon) {
  driver.tap(icon->getParent()->convertToWorldSpace(icon->getPosition()));
  driver.stepFrames(30);
}

// A character of `kind` from the role bar let go at world point `p` through the touch path: the
// bar is opened with its icon, the character lifted from its row and let go, and the bar shut
// again. A point the open bar covers is out of its reach: the character is let go straight
// above the bar instead (`*direct` false), for the caller to let go at `p` afterwards.
LifeNode* fromRoleBar(GameDriver& driver, Scene* scene, const char* kind, Point p, bool* direct, Point* at) {
  *direct = false;
  FixedNode* fixed = fixedNodeOf(LifeTool.layer());
  Sprite* icon = fixed ? fixed->_icon.get() : nullptr;
  RoleBar* bar = fixed ? fixed->_bar.get() : nullptr;
  if (!icon || !bar || isNodeGone(icon) || !icon->isVisibleCascade()) return nullptr;
  if (!bar->_isEnter) tapIcon(driver, icon);
  if (!bar->_isEnter) return nullptr;
  LifeNode* role = nullptr;
  for (auto& h : bar->items())
    if (LifeNode* n = h.get(); n && !isNodeGone(n) && n->isVisibleCascade() && sweep::nodeClassName(n) == kind) {
      role = n;
      break;
    }
  auto shut = [&] {
    if (bar->_isEnter && !placeAway(scene)) tapIcon(driver, icon);
  };
  if (!role) {
    shut();
    return nullptr;
  }
  std::shared_ptr<LifeNode> keep = std::static_pointer_cast<LifeNode>(role->self());
  Point q = role->getBoundingBoxWorld().center();
  auto& td = touchDispatcher();
  static int nextId = 200000;
  int id = ++nextId;
  td.began(id, q);
  driver.stepFrame();
  LifeNode* lifted = LifeTool.draggedNode();
  if (!lifted || lifted->_myType != "RoleNode") {
    td.ended(id, q);
    driver.stepFrame();
    shut();
    return nullptr;
  }
  std::shared_ptr<LifeNode> keepLifted = std::static_pointer_cast<LifeNode>(lifted->self());
  // The top of what the open bar shows: its row, the characters in it and its tabs.
  float barTop = 0;
  std::function<void(Node*)> top = [&](Node* n) {
    if (!n->isVisible()) return;
    Rect b = n->getBoundingBoxWorld();
    if (b.size.width > 0 && b.size.height > 0) barTop = std::max(barTop, b.getMaxY());
    for (auto& c : n->getChildren()) top(c.get());
  };
  top(bar);
  barTop = std::min(barTop, V.h - 41);
  *direct = p.y > barTop + 10;
  Point t = *direct ? p : Point(p.x, barTop + 40);
  carryFinger(driver, id, q, t);
  td.ended(id, t);
  *at = stripOf(t);
  driver.stepFrames(kLandFrames);
  if (!placeAway(scene)) shut();
  return isNodeGone(lifted) ? nullptr : lifted;
}

// Whether a character is back in the role bar's row (a place that takes it nowhere gives it
// back there): the child takes it again from the bar.
bool inRoleBar(LifeNode* n) {
  for (Node* p = n ? n->getParent() : nullptr; p; p = p->getParent())
    if (dynamic_cast<RoleScrollview*>(p)) return true;
  return false;
}

// Whether a touch on a character's body (`sweep::bodyAims`) takes the character (or what it
// carries, or a prop a finger lifts away first); `front` is then what takes it instead.
bool bodyTaken(LifeNode* item, nlohmann::json* front) {
  auto order = touchDispatcher().frontToBack();
  std::map<std::string, std::pair<nlohmann::json, int>> fronts;
  for (const Point& p : sweep::bodyAims(item)) {
    sweep::Hit h = sweep::hitAt(p, order);
    LifeNode* l = h.life;
    if (l && (l == item || item->isAncestorOf(l) || (sweep::isMovable(l) && !l->isAncestorOf(item)))) return true;
    Node* f = h.front();
    nlohmann::json fr = nodeRef(f);
    if (!f) fr["class"] = "(nothing)";
    auto& slot = fronts[fr.dump()];
    slot.first = fr;
    ++slot.second;
  }
  int best = 0;
  for (auto& [key, v] : fronts)
    if (v.second > best) {
      best = v.second;
      *front = v.first;
    }
  return false;
}

}  // namespace

SweepReport runDropsSweep(GameDriver& driver, int from, int* next, const std::string& progressFile) {
  SweepReport report = emptyReport();
  *next = -1;
  Scene* scene = Director::instance().getRunningScene();
  if (dynamic_cast<SelectScene*>(scene) || !LifeTool.strip()) return report;
  std::vector<Handle<LifeNode>> fixtures;
  for (auto& h : sweep::touchTargets()) {
    bool pictured = false;
    if (h.get()->_myType == "StaticNode" && (sweep::shownBox(h.get(), &pictured), pictured)) fixtures.push_back(h);
  }
  int lo = 0, hi = 0;
  partRange(int(fixtures.size()), &lo, &hi);
  // Each fixture is tried in the place as it starts, in a forked copy of the process, so that
  // what one fixture did to the place (a seat taken, a prop moved) never changes what the next
  // finds, however the sweep is split or ordered; every copy starts from the same place at the
  // same moment. The copy keeps its saves in memory and hands its findings back in a file.
  std::string handBack = (progressFile.empty() ? (std::filesystem::temp_directory_path() / "town-drops").string()
                                               : progressFile) +
                         ".fixture." + std::to_string(::getpid());
  for (int i = std::max(lo, from); i < hi; ++i) {
    std::shared_ptr<LifeNode> keepFx = fixtures[size_t(i)].lock();
    LifeNode* fx = keepFx.get();
    if (isNodeGone(fx) || !fx->isVisibleCascade()) continue;
    writeProgress(progressFile, i, fx);
    std::vector<nlohmann::json> fixtureFindings;
    auto trial = [&] {
      rng().seed(unsigned(i) + 1);
      bool stop = false;
      // The props as the place starts, for the pass over every kind.
      std::vector<Handle<LifeNode>> startProps;
      for (auto& h : sweep::touchTargets())
        if (g_everyKind && h.get()->_myType == "DynamicNode") startProps.push_back(h);
      std::string triedClass;  // the kind of the smallest prop, let go at every point
      // Items that cannot be taken again (lost, or refused by a finger) are not tried again.
      std::set<LifeNode*> spent;
      // Its own kind of prop: one it holds at start, else one it took below.
      Handle<LifeNode> own;
      for (auto& h : sweep::touchTargets())
        if (h.get()->_myType == "DynamicNode" && carries(fx, h.get()) && !sweep::untouchableByState(h.get())) {
          own = h;
          break;
        }
      // A holder that takes props takes one of its own kind let go over at least half of it.
      auto checkOwnKind = [&] {
        LifeNode* mine = own.get();
        if (!mine || isNodeGone(mine)) return;
        std::shared_ptr<LifeNode> keep = std::static_pointer_cast<LifeNode>(mine->self());
        int took = 0, count = 0, covered = 0;
        std::map<std::string, std::pair<nlohmann::json, int>> takers;
        for (int j = 0; j < 3 && !stop; ++j)
          for (int k = 0; k < 3 && !stop; ++k) {
            Point at;
            Drop d = dropOver(driver, scene, mine, fx, Point((float(k) + 0.5f) / 3, (float(j) + 0.5f) / 3), &at);
            if (d == Drop::Away) stop = true;
            if (d != Drop::Done) break;
            ++count;
            if (carries(fx, mine)) {
              ++took;
            } else if (LifeNode* taker = asLife(takerOf(mine));
                       g_everyKind && taker && taker != fx && taker->_typeName == "Furniture") {
              // With `--sweep-every-kind`, a DIY piece standing in front takes what is let go
              // over the part it covers: the child's own layout (moved again in decorating
              // mode), not the fixture's fault.
              ++covered;
            } else {
              nlohmann::json t = nodeRef(takerOf(mine));
              auto& slot = takers[t.dump()];
              slot.first = t;
              ++slot.second;
            }
          }
        if (count == 9 && count > covered && 2 * took < count - covered) {
          nlohmann::json f = nodeRef(fx);
          f["kind"] = "drop-sliver";
          f["type"] = fx->_myType;
          f["prop"] = nodeRef(mine);
          f["took"] = took;
          f["tried"] = count - covered;
          if (covered) f["coveredByPieces"] = covered;
          f["shown"] = rectJson(sweep::shownBox(fx));
          f["front"] = nodeRef(nullptr);
          int best = 0;
          for (auto& [key, v] : takers)
            if (v.second > best) {
              best = v.second;
              f["front"] = v.first;
            }
          fixtureFindings.push_back(f);
        }
      };
      // The floor's smallest prop, then a character of each kind from the role bar; each is let
      // go at every point and lifted again from wherever it ended.
      std::vector<std::string> kinds{"DynamicNode"};
      for (const char* k : kBarKinds) kinds.push_back(k);
      for (const std::string& kind : kinds) {
        if (stop) break;
        bool isProp = kind == "DynamicNode";
        if (!isProp && kind == kBarKinds[0]) checkOwnKind();
        if (stop) break;
        Handle<LifeNode> slot;
        for (const Point& rel : kDropPoints) {
          Drop d = Drop::NoItem;
          LifeNode* item = nullptr;
          std::shared_ptr<LifeNode> keep;  // a holder may take it out of play (a dustbin)
          Point at;
          if (!isProp && !slot.get()) {
            // The character comes from the role bar, let go over the fixture's point.
            bringIntoView(driver, fx);
            Rect box = isNodeGone(fx) ? Rect() : sweep::shownBox(fx);
            Point p(box.getMinX() + box.size.width * rel.x, box.getMinY() + box.size.height * rel.y);
            p.x = std::clamp(p.x, 61.f, V.w - 61);
            p.y = std::clamp(p.y, 1.f, V.h - 1);
            bool direct = false;
            item = fromRoleBar(driver, scene, kind.c_str(), p, &direct, &at);
            if (placeAway(scene)) {
              stop = true;
              break;
            }
            if (!item) break;  // the bar holds no such character
            keep = std::static_pointer_cast<LifeNode>(item->self());
            slot = Handle<LifeNode>(keep);
            d = direct ? Drop::Done : dropOver(driver, scene, item, fx, rel, &at);
          } else if (!isProp) {
            item = slot.get();
            if (!item || isNodeGone(item) || spent.count(item)) break;
            keep = std::static_pointer_cast<LifeNode>(item->self());
            d = dropOver(driver, scene, item, fx, rel, &at);
          } else {
            // An item a finger cannot take is set aside for another.
            for (int tries = 0; tries < 3 && d == Drop::NoItem; ++tries) {
              item = slot.get();
              if (!item || isNodeGone(item) || spent.count(item)) {
                item = smallestItem("DynamicNode", spent);
                slot = item ? Handle<LifeNode>(std::static_pointer_cast<LifeNode>(item->self())) : Handle<LifeNode>();
              }
              if (!item) break;
              keep = std::static_pointer_cast<LifeNode>(item->self());
              d = dropOver(driver, scene, item, fx, rel, &at);
              if (d == Drop::NoItem) spent.insert(item);
              else triedClass = sweep::nodeClassName(item);
            }
          }
          if (d == Drop::Away) {
            stop = true;
            break;
          }
          if (d != Drop::Done) break;  // no such item, or a finger cannot take it where it lies
          if (!isProp && inRoleBar(item)) {
            slot = Handle<LifeNode>();  // the next point takes it from the bar again
            continue;
          }
          if (isProp && !own.get() && carries(fx, item))
            own = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(item->self()));
          nlohmann::json lost = judgeLanding(driver, scene, item);
          if (placeAway(scene)) {
            stop = true;
            break;
          }
          const char* found = lost.empty() ? nullptr : "lost-behind";
          if (!found && !isProp && !isNodeGone(item)) {
            // Seated, lying or riding, a character is taken by a finger on its body.
            bringIntoView(driver, item);
            nlohmann::json front;
            bool taken = bodyTaken(item, &front);
            if (!taken) {
              // A longer landing (a fall to the floor, a seat turning) is waited for.
              driver.stepFrames(kSettleFrames);
              if (isNodeGone(item) || placeAway(scene)) break;
              bringIntoView(driver, item);
              taken = bodyTaken(item, &front);
            }
            if (!taken) {
              found = "body-covered";
              LifeNode* holder = item->holder();
              lost = {{"front", front}, {"holder", nodeRef(holder)}, {"pos", pointJson(stripPoint(item))}};
            }
          }
          if (found) {
            nlohmann::json f = nodeRef(item);
            f["kind"] = found;
            f["type"] = item->_myType;
            f["over"] = nodeRef(fx);
            f["at"] = pointJson(at);
            f.update(lost);
            fixtureFindings.push_back(f);
            spent.insert(item);
            break;  // that item is out of reach: the next kind is tried
          }
        }
      }
      // With `--sweep-every-kind`, then one prop of every other kind the floor has (its largest,
      // as it lies at the start), each at one of the points, the points taken in turn from kind
      // to kind.
      std::map<std::string, Handle<LifeNode>> propKinds;
      if (!stop && g_everyKind) {
        std::map<std::string, float> areas;
        for (auto& h : startProps) {
          LifeNode* n = h.get();
          if (!n || isNodeGone(n) || spent.count(n) || sweep::untouchableByState(n)) continue;
          if (n->_myInfo.ref("params").ref("ignoreMove").asBool(false)) continue;
          Rect b = sweep::shownBox(n);
          std::string cls = sweep::nodeClassName(n);
          if (b.size.width < 1 || b.size.height < 1 || cls == triedClass) continue;
          float area = b.size.width * b.size.height;
          if (!propKinds.count(cls) || area > areas[cls]) {
            propKinds[cls] = h;
            areas[cls] = area;
          }
        }
      }
      size_t turn = 0;
      for (auto& [cls, h] : propKinds) {
        if (stop) break;
        const Point rel = kDropPoints[(size_t(i) + turn++) % std::size(kDropPoints)];
        std::shared_ptr<LifeNode> keep = h.lock();
        LifeNode* item = keep.get();
        if (!item || isNodeGone(item)) continue;
        Point at;
        Drop d = dropOver(driver, scene, item, fx, rel, &at);
        if (d == Drop::Away) stop = true;
        if (d != Drop::Done) continue;
        nlohmann::json lost = judgeLanding(driver, scene, item);
        if (placeAway(scene)) stop = true;
        if (stop || lost.empty()) continue;
        nlohmann::json f = nodeRef(item);
        f["kind"] = "lost-behind";
        f["type"] = item->_myType;
        f["over"] = nodeRef(fx);
        f["at"] = pointJson(at);
        f.update(lost);
        fixtureFindings.push_back(f);
      }
    };
    int exit = 0;
    nlohmann::json back = inForkedCopy(handBack, [&] {
      trial();
      return nlohmann::json(fixtureFindings);
    }, &exit);
    if (exit < 0) {
      // No copy could be made: the fixture is tried here, and the next in a fresh place.
      trial();
      report.findings.insert(report.findings.end(), fixtureFindings.begin(), fixtureFindings.end());
      if (i + 1 < hi) *next = i + 1;
      break;
    }
    if (back.is_array()) {
      for (auto& f : back) report.findings.push_back(f);
    } else {
      nlohmann::json f = nodeRef(fx);
      f["kind"] = "crash";
      f["type"] = fx->_myType;
      f["front"] = nodeRef(nullptr);
      f["sweep"] = "check-drops";
      f["exit"] = exit;
      report.findings.push_back(f);
    }
  }
  std::error_code ec;
  std::filesystem::remove(handBack, ec);
  return report;
}

namespace {

// A node an entry names ({"class", "tag"}) is the node a finding names: class and tag both
// (a missing tag names a node with none).
bool sameNode(const nlohmann::json& named, const nlohmann::json& found) {
  if (!named.is_object()) return false;
  nlohmann::json cls = named.contains("class") ? named["class"] : nlohmann::json();
  nlohmann::json tag = named.contains("tag") ? named["tag"] : nlohmann::json();
  if (!found.is_object()) return cls.is_null() && tag.is_null();
  nlohmann::json fcls = found.contains("class") ? found["class"] : nlohmann::json();
  nlohmann::json ftag = found.contains("tag") ? found["tag"] : nlohmann::json();
  return cls == fcls && tag == ftag;
}

// Whether a finding names no node (no front, or a front of no class).
bool namesNone(const nlohmann::json& f, const char* key) {
  return !f.contains(key) || !f[key].is_object() || !f[key].contains("class") || f[key]["class"].is_null();
}

bool matches(const nlohmann::json& entry, const nlohmann::json& f) {
  if (!entry.is_object()) return false;
  // An entry names the rule that makes its finding so, or it silences nothing.
  if (!entry.contains("reason") || !entry["reason"].is_string() || entry["reason"].get<std::string>().empty())
    return false;
  if (entry.value("kind", "") != f.value("kind", "")) return false;
  // The item, or the fixture whose rule meets every item let go over it (`over`): then the
  // entry stands for each of them, unless it names the item too.
  if (entry.contains("over")) {
    if (!f.contains("over") || !sameNode(entry["over"], f["over"])) return false;
    if (entry.contains("class") && entry["class"] != f["class"]) return false;
    if (entry.contains("tag") && entry["tag"] != f["tag"]) return false;
  } else {
    if (entry.value("class", "") != f.value("class", "")) return false;
    if (!entry.contains("tag") || entry["tag"] != f["tag"]) return false;
  }
  // An entry may name where the node stood (`from`, strip point, put-back findings), so that it
  // speaks for that one of several nodes of one class and tag.
  if (entry.contains("from")) {
    const auto& ep = entry["from"];
    const nlohmann::json* fp =
        f.contains("from") && f["from"].is_object() && f["from"].contains("pos") ? &f["from"]["pos"] : nullptr;
    if (!ep.is_array() || ep.size() != 2 || !ep[0].is_number() || !ep[1].is_number() || !fp || !fp->is_array() ||
        fp->size() != 2)
      return false;
    if (std::hypot(ep[0].get<double>() - (*fp)[0].get<double>(), ep[1].get<double>() - (*fp)[1].get<double>()) > 1)
      return false;
  }
  // The state: the node tapped (`after`) and the visit (`visit`: "next", the place built again
  // from its save); an entry naming none speaks for the place as it starts.
  if (entry.contains("after") != f.contains("after")) return false;
  if (entry.contains("after") && !sameNode(entry["after"], f["after"])) return false;
  if (entry.value("visit", "") != f.value("visit", "")) return false;
  // Or the sweep a crash was found by (`sweep`: "check-taps", "check-drops").
  if (entry.contains("sweep") && entry["sweep"] != f.value("sweep", "check-putback")) return false;
  // The node in front; an entry naming none speaks for findings with nothing in front.
  if (entry.contains("front")) return !namesNone(f, "front") && sameNode(entry["front"], f["front"]);
  return namesNone(f, "front");
}

// Whether an allow entry belongs to a sweep (only there can it go stale): the reach kinds
// belong to the reach sweep, or to the after-tap sweep when the entry names a state.
bool entryOfSweep(const nlohmann::json& e, const std::string& name) {
  std::string kind = e.value("kind", "");
  bool putback = kind == "moved" || kind == "lost" || kind == "duplicated" || kind == "put-back-hidden";
  bool drops = kind == "lost-behind" || kind == "drop-sliver" || kind == "body-covered";
  bool releases = kind == "lost-rest";
  if (kind == "crash") return e.value("sweep", std::string("check-putback")) == name;
  if (name == "check-releases") return releases;
  if (releases) return false;
  if (name == "check-putback") return putback;
  if (name == "check-drops") return drops;
  if (putback || drops) return false;
  return (name == "check-taps") == (e.contains("after") || e.contains("visit"));
}

std::string g_reportFile;

}  // namespace

int runSweepProcesses(const char* sweepName, const std::string& exe, const std::vector<std::string>& argsIn,
                      const std::string& dataDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path work = fs::temp_directory_path() / (std::string("town-") + sweepName + "-" + std::to_string(::getpid()));
  fs::remove_all(work, ec);
  fs::create_directories(work, ec);
  // The caller's arguments without its data folder.
  std::vector<std::string> args;
  for (size_t i = 0; i < argsIn.size(); ++i) {
    if (argsIn[i] == "--data") {
      ++i;
      continue;
    }
    args.push_back(argsIn[i]);
  }
  SweepReport all;
  int from = 0, runs = 0;
  bool broken = false;
  // One inner run: answers whether it reported, with its report in `*r` and its exit status.
  auto runOnce = [&](const fs::path& data, const std::vector<std::string>& extra, nlohmann::json* r,
                     int* status) -> bool {
    fs::path out = work / "out.json", progress = work / "out.json.item";
    fs::remove(out, ec);
    fs::remove(progress, ec);
    std::vector<std::string> full{exe};
    full.insert(full.end(), args.begin(), args.end());
    for (std::string s : {std::string("--data"), data.string(), std::string("--sweep-out"), out.string()})
      full.push_back(s);
    full.insert(full.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& s : full) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    *status = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, status, 0) < 0) {
      std::fprintf(stderr, "%s: cannot run %s\n", sweepName, exe.c_str());
      *status = -1;
      return false;
    }
    std::ifstream in(out);
    *r = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    return WIFEXITED(*status) && WEXITSTATUS(*status) == 0 && r->is_object();
  };
  auto progressOf = [&] {
    std::ifstream pin(work / "out.json.item");
    return pin ? nlohmann::json::parse(pin, nullptr, false) : nlohmann::json();
  };
  auto exitOf = [](int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); };
  while (from >= 0 && !broken) {
    fs::path data = work / ("data" + std::to_string(runs++));
    if (fs::is_directory(dataDir, ec))
      fs::copy(dataDir, data, fs::copy_options::recursive, ec);
    else
      fs::create_directories(data, ec);
    nlohmann::json r;
    int status = 0;
    bool ok = runOnce(data, {"--sweep-from", std::to_string(from)}, &r, &status);
    if (!ok && status == -1) {
      fs::remove_all(work, ec);
      return 1;
    }
    if (ok) {
      for (auto& f : r["findings"]) all.findings.push_back(f);
      all.allowFile = r.value("allowFile", "");
      all.floor = r.value("floor", "1");
      from = r.value("next", -1);
      for (auto& visit : r.contains("revisits") ? r["revisits"] : nlohmann::json::array()) {
        // The state a tap left, at the next visit: the place built from the save it left.
        fs::path file = work / "revisit.json", visitData = visit.value("data", "");
        std::ofstream(file) << visit.dump() << "\n";
        nlohmann::json rv;
        if (!visitData.empty() && runOnce(visitData, {"--sweep-revisit", file.string()}, &rv, &status)) {
          for (auto& f : rv["findings"]) all.findings.push_back(f);
        } else {
          all.findings.push_back({{"kind", "crash"},
                                  {"class", visit["after"]["class"]},
                                  {"tag", visit["after"]["tag"]},
                                  {"front", nodeRef(nullptr)},
                                  {"sweep", sweepName},
                                  {"visit", "next"},
                                  {"exit", exitOf(status)}});
        }
        if (!visitData.empty()) fs::remove_all(visitData, ec);
      }
    } else {
      // The run died: the item it was on is the finding; go on after it.
      nlohmann::json p = progressOf();
      if (!p.is_object()) {
        std::fprintf(stderr, "%s: the place did not build (exit status %d)\n", sweepName, status);
        broken = true;
        all.findings.push_back({{"kind", "crash"}, {"class", nullptr}, {"tag", nullptr}, {"front", nodeRef(nullptr)}});
        break;
      }
      nlohmann::json f{{"kind", "crash"},           {"class", p["class"]},
                       {"tag", p["tag"]},           {"type", p["type"]},
                       {"front", nodeRef(nullptr)}, {"exit", exitOf(status)}};
      if (std::string(sweepName) != "check-putback") f["sweep"] = sweepName;
      all.findings.push_back(f);
      from = p.value("item", 0) + 1;
    }
    fs::remove_all(data, ec);
  }
  fs::remove_all(work, ec);
  if (all.allowFile.empty()) {
    // Every run died before reporting: the allow file is still the place's.
    all.allowFile = "";
  }
  return reportFindings(all, sweepName);
}

void setSweepReportFile(const std::string& file) { g_reportFile = file; }

void setSweepState(const std::string& name) { g_state = name; }

void setSweepEveryKind(bool on) { g_everyKind = on; }

bool sweepEveryKind() { return g_everyKind; }

int reportFindings(const SweepReport& report, const char* sweepName, bool judgeStale) {
  if (!g_reportFile.empty()) {
    nlohmann::json out{{"sweep", sweepName},
                       {"findings", report.findings},
                       {"allowFile", report.allowFile},
                       {"floor", report.floor},
                       {"part", nlohmann::json::array({g_partN ? g_partK : 1, g_partN ? g_partN : 1})}};
    std::ofstream f(g_reportFile);
    f << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    if (!f) std::fprintf(stderr, "%s: cannot write the report %s\n", sweepName, g_reportFile.c_str());
  }
  // A part of a split sweep tried only some items: its stale entries are judged over all parts.
  if (g_partN > 1) judgeStale = false;
  nlohmann::json allow = nlohmann::json::array();
  size_t floorEntries = 0;  // the first entries of `allow` that are the floor's, in a state's run
  bool allowBad = false;
  std::error_code ec;
  if (std::filesystem::is_regular_file(report.allowFile, ec)) {
    std::ifstream in(report.allowFile);
    nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    if (all.is_discarded() || !all.is_object()) {
      std::fprintf(stderr, "%s: allow file %s does not read as a JSON object\n", sweepName, report.allowFile.c_str());
      allowBad = true;
    } else {
      // The floor's entries, then (for a run in a named state, "FLOOR NAME") the state's own. In
      // a state only the state's own can go stale: the floor's speak for the floor as it starts,
      // which the state may change (a piece the child set standing in front of a fixture).
      std::string base = report.floor.substr(0, report.floor.find(' '));
      std::vector<std::string> keys{base};
      if (report.floor != base) keys.push_back(report.floor);
      for (const std::string& key : keys) {
        if (key != keys.back()) floorEntries = allow.size() + (all.contains(key) && all[key].is_array() ? all[key].size() : 0);
        if (!all.contains(key)) continue;
        if (!all[key].is_array()) {
          std::fprintf(stderr, "%s: allow file %s: floor %s is not a list\n", sweepName, report.allowFile.c_str(),
                       key.c_str());
          allowBad = true;
          continue;
        }
        for (const auto& e : all[key]) allow.push_back(e);
      }
    }
  }
  std::vector<bool> used(allow.size(), false);
  for (size_t i = 0; i < floorEntries && i < used.size(); ++i) used[i] = true;  // never stale in a state
  int open = 0, stale = 0;
  for (const auto& f : report.findings) {
    bool allowed = false;
    for (size_t i = 0; i < allow.size(); ++i)
      if (matches(allow[i], f)) {
        allowed = true;
        used[i] = true;
      }
    nlohmann::json out = f;
    out["allowed"] = allowed;
    std::printf("%s\n", out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    if (!allowed) ++open;
  }
  for (size_t i = 0; i < allow.size() && judgeStale; ++i) {
    const auto& e = allow[i];
    if (used[i] || !e.is_object() || !entryOfSweep(e, sweepName)) continue;
    if (!e.contains("reason") || !e["reason"].is_string() || e["reason"].get<std::string>().empty())
      std::fprintf(stderr, "%s: allow entry without a reason: %s\n", sweepName, e.dump().c_str());
    nlohmann::json w{{"warning", "stale"}, {"entry", e}, {"floor", report.floor}};
    std::fprintf(stderr, "%s\n", w.dump().c_str());
    ++stale;
  }
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %zu finding(s), %d not allowed, %s\n", sweepName, report.findings.size(), open,
               judgeStale ? (std::to_string(stale) + " stale allow entr" + (stale == 1 ? "y" : "ies")).c_str()
                          : "stale allow entries judged over all parts");
  return open > 0 || stale > 0 || allowBad ? 1 : 0;
}

int sweepVerdict(const std::vector<std::string>& files) {
  SweepReport all;
  std::string sweep;
  std::set<int> parts;
  int n = 0;
  for (const auto& file : files) {
    std::ifstream in(file);
    nlohmann::json r = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!r.is_object() || !r.contains("findings") || !r["findings"].is_array() || !r.contains("part") ||
        !r["part"].is_array() || r["part"].size() != 2) {
      std::fprintf(stderr, "sweep verdict: %s is no sweep report\n", file.c_str());
      return 1;
    }
    std::string s = r.value("sweep", ""), af = r.value("allowFile", ""), fl = r.value("floor", "");
    int k = r["part"][0].get<int>(), nn = r["part"][1].get<int>();
    if (sweep.empty()) {
      sweep = s, all.allowFile = af, all.floor = fl, n = nn;
    } else if (s != sweep || af != all.allowFile || fl != all.floor || nn != n) {
      std::fprintf(stderr, "sweep verdict: %s is a report of another sweep, place or split\n", file.c_str());
      return 1;
    }
    if (!parts.insert(k).second) {
      std::fprintf(stderr, "sweep verdict: part %d/%d given twice\n", k, n);
      return 1;
    }
    for (auto& f : r["findings"]) all.findings.push_back(f);
  }
  if (sweep.empty() || int(parts.size()) != n) {
    std::fprintf(stderr, "sweep verdict: %zu of %d parts reported\n", parts.size(), n);
    return 1;
  }
  std::string saved = g_reportFile;
  int k = g_partK, nn = g_partN;
  g_reportFile.clear();
  g_partK = g_partN = 0;
  int rc = reportFindings(all, sweep.c_str(), true);
  g_reportFile = saved;
  g_partK = k, g_partN = nn;
  return rc;
}

// ---- Shared with the release sweep ----

SweepReport sweepkit::emptyReport() { return town::emptyReport(); }
void sweepkit::partRange(int count, int* lo, int* hi) { town::partRange(count, lo, hi); }
nlohmann::json sweepkit::nodeRef(Node* n) { return town::nodeRef(n); }
nlohmann::json sweepkit::pointJson(const Point& p) { return town::pointJson(p); }
void sweepkit::writeProgress(const std::string& progressFile, int item, LifeNode* n) {
  town::writeProgress(progressFile, item, n);
}
bool sweepkit::placeAway(Scene* scene) { return town::placeAway(scene); }
void sweepkit::carryFinger(GameDriver& driver, int id, Point from, Point to) {
  town::carryFinger(driver, id, from, to);
}
nlohmann::json sweepkit::inForkedCopy(const std::string& handBack, const std::function<nlohmann::json()>& trial,
                                      int* exit) {
  return town::inForkedCopy(handBack, trial, exit);
}
nlohmann::json sweepkit::judgeLanding(GameDriver& driver, Scene* scene, LifeNode* item) {
  return town::judgeLanding(driver, scene, item);
}

}  // namespace town
