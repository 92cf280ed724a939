#include "src/sweeps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/director.h"
#include "engine/touch.h"
#include "host/hub/hub_scenes.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/package.h"
#include "host/scene_base.h"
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

SweepReport emptyReport() {
  SweepReport r;
  r.allowFile = allowFilePath();
  r.floor = floorKey();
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
      if (e.same(entry)) ++count.same;
      else if (e == entry &&
               std::none_of(owned.begin(), owned.end(), [&](const Value* o) { return e.same(*o); }))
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

}  // namespace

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
    sweep::Reach r = sweep::probeNode(n);
    if (r.noArea) {
      auto f = finding("no-area", n);
      f["front"] = nodeRef(nullptr);
      report.findings.push_back(f);
      continue;
    }
    if (LifeNode* shut = sweep::untouchableAncestor(n)) {
      if (r.reached) {
        auto f = finding("untouchable-reached", n);
        f["front"] = nodeRef(n);
        f["inside"] = nodeRef(shut);
        f["at"] = nlohmann::json::array({r.at.x, r.at.y});
        report.findings.push_back(f);
      }
      continue;
    }
    if (r.offScreen) {
      auto f = finding("off-screen", n);
      f["front"] = nodeRef(nullptr);
      report.findings.push_back(f);
      continue;
    }
    if (!r.reached) {
      auto f = finding("covered", n);
      Node* front = r.front.get();
      f["front"] = nodeRef(isNodeGone(front) ? nullptr : front);
      if (!front && r.frontIsNothing) f["front"]["class"] = "(nothing)";
      f["samples"] = r.samples;
      f["frontSamples"] = r.frontCount;
      report.findings.push_back(f);
    }
  }
  return report;
}

namespace {

// The hub: every tile must take the taps on it (the scene's own handler finding that tile).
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
    float x0 = std::max(box.getMinX(), 0.0f), x1 = std::min(box.getMaxX(), V.w);
    float y0 = std::max(box.getMinY(), 0.0f), y1 = std::min(box.getMaxY(), V.h);
    if (box.size.width < 1 || box.size.height < 1) {
      f["kind"] = "no-area";
      f["front"] = nodeRef(nullptr);
      report.findings.push_back(f);
      continue;
    }
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) {
      f["kind"] = "off-screen";
      f["front"] = nodeRef(nullptr);
      report.findings.push_back(f);
      continue;
    }
    auto order = touchDispatcher().frontToBack();
    std::map<std::string, std::pair<nlohmann::json, int>> fronts;
    bool reached = false;
    int samples = 0;
    for (int j = 0; j < 12 && !reached; ++j)
      for (int k = 0; k < 12 && !reached; ++k) {
        Point p(x0 + (x1 - x0) * (k + 0.5f) / 12, y0 + (y1 - y0) * (j + 0.5f) / 12);
        ++samples;
        auto claimer = touchDispatcher().probe(p, &order);
        std::string under = claimer.get() == hub ? hub->tileAt(p) : "";
        if (claimer.get() == hub && under == hub->tiles[i].name) {
          reached = true;
          break;
        }
        nlohmann::json fr = nodeRef(claimer.get());
        if (!under.empty()) fr = {{"class", "HubTile"}, {"name", under}};
        auto& slot = fronts[fr.dump()];
        slot.first = fr;
        ++slot.second;
      }
    if (reached) continue;
    f["kind"] = "covered";
    int best = 0;
    for (auto& [key, v] : fronts)
      if (v.second > best) {
        best = v.second;
        f["front"] = v.first;
      }
    f["samples"] = samples;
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
  for (int i = std::max(0, from); i < int(items.size()); ++i) {
    LifeNode* n = items[size_t(i)].get();
    if (isNodeGone(n) || !n->isVisibleCascade() || n->_ignoreTouch || sweep::untouchableByState(n)) continue;
    if (!progressFile.empty()) {
      nlohmann::json p = nodeRef(n);
      p["item"] = i;
      p["type"] = n->_myType;
      std::ofstream(progressFile) << p.dump() << "\n";
    }
    bringIntoView(driver, n);
    if (isNodeGone(n)) continue;
    sweep::Reach r = sweep::probeNode(n);
    if (!r.reached) continue;  // the reach sweep reports it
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
      bool sameHolder = holderBefore ? holderAfter == holderBefore : (!holderAfter && parentAfter == parentHandle.get());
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
    if (changed) {
      if (i + 1 < int(items.size())) *next = i + 1;
      break;
    }
  }
  return report;
}

namespace {

bool matches(const nlohmann::json& entry, const nlohmann::json& f) {
  if (!entry.is_object()) return false;
  // An entry names the rule that makes its finding so, or it silences nothing.
  if (!entry.contains("reason") || !entry["reason"].is_string() || entry["reason"].get<std::string>().empty())
    return false;
  if (entry.value("kind", "") != f.value("kind", "")) return false;
  if (entry.value("class", "") != f.value("class", "")) return false;
  if (!entry.contains("tag") || entry["tag"] != f["tag"]) return false;
  // An entry may name where the node stood (`from`, strip point, put-back findings), so that it
  // speaks for that one of several nodes of one class and tag.
  if (entry.contains("from")) {
    const auto& ep = entry["from"];
    const nlohmann::json* fp = f.contains("from") && f["from"].is_object() && f["from"].contains("pos")
                                   ? &f["from"]["pos"]
                                   : nullptr;
    if (!ep.is_array() || ep.size() != 2 || !ep[0].is_number() || !ep[1].is_number() || !fp ||
        !fp->is_array() || fp->size() != 2)
      return false;
    if (std::hypot(ep[0].get<double>() - (*fp)[0].get<double>(), ep[1].get<double>() - (*fp)[1].get<double>()) > 1)
      return false;
  }
  if (entry.contains("front")) {
    const auto& ef = entry["front"];
    const auto& ff = f.contains("front") ? f["front"] : nlohmann::json();
    if (!ef.is_object() || !ff.is_object()) return false;
    if (ef.contains("class") && ef["class"] != ff["class"]) return false;
    if (ef.contains("tag") && ef["tag"] != ff["tag"]) return false;
  }
  return true;
}

}  // namespace

int runPutbackProcesses(const std::string& exe, const std::vector<std::string>& argsIn, const std::string& dataDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path work = fs::temp_directory_path() / ("town-putback-" + std::to_string(::getpid()));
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
  while (from >= 0 && !broken) {
    fs::path data = work / ("data" + std::to_string(runs++));
    if (fs::is_directory(dataDir, ec)) fs::copy(dataDir, data, fs::copy_options::recursive, ec);
    else fs::create_directories(data, ec);
    fs::path out = work / "out.json", progress = work / "out.json.item";
    fs::remove(out, ec);
    fs::remove(progress, ec);
    std::vector<std::string> full{exe};
    full.insert(full.end(), args.begin(), args.end());
    for (std::string s : {std::string("--data"), data.string(), std::string("--putback-from"), std::to_string(from),
                          std::string("--putback-out"), out.string()})
      full.push_back(s);
    std::vector<char*> argv;
    for (auto& s : full) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) < 0) {
      std::fprintf(stderr, "check-putback: cannot run %s\n", exe.c_str());
      fs::remove_all(work, ec);
      return 1;
    }
    std::ifstream in(out);
    nlohmann::json r = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && r.is_object();
    if (ok) {
      for (auto& f : r["findings"]) all.findings.push_back(f);
      all.allowFile = r.value("allowFile", "");
      all.floor = r.value("floor", "1");
      from = r.value("next", -1);
    } else {
      // The run died: the item it was on is the finding; go on after it.
      std::ifstream pin(progress);
      nlohmann::json p = pin ? nlohmann::json::parse(pin, nullptr, false) : nlohmann::json();
      if (!p.is_object()) {
        std::fprintf(stderr, "check-putback: the place did not build (exit status %d)\n", status);
        broken = true;
        all.findings.push_back({{"kind", "crash"}, {"class", nullptr}, {"tag", nullptr}, {"front", nodeRef(nullptr)}});
        break;
      }
      nlohmann::json f{{"kind", "crash"}, {"class", p["class"]}, {"tag", p["tag"]}, {"type", p["type"]},
                       {"front", nodeRef(nullptr)},
                       {"exit", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)}};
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
  return reportFindings(all, "check-putback");
}

int reportFindings(const SweepReport& report, const char* sweepName) {
  nlohmann::json allow = nlohmann::json::array();
  bool allowBad = false;
  std::error_code ec;
  if (std::filesystem::is_regular_file(report.allowFile, ec)) {
    std::ifstream in(report.allowFile);
    nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    if (all.is_discarded() || !all.is_object()) {
      std::fprintf(stderr, "%s: allow file %s does not read as a JSON object\n", sweepName, report.allowFile.c_str());
      allowBad = true;
    } else if (all.contains(report.floor)) {
      allow = all[report.floor];
      if (!allow.is_array()) {
        std::fprintf(stderr, "%s: allow file %s: floor %s is not a list\n", sweepName, report.allowFile.c_str(),
                     report.floor.c_str());
        allow = nlohmann::json::array();
        allowBad = true;
      }
    }
  }
  // Only the entries of this sweep's kinds can go stale here.
  auto ownKind = [&](const std::string& kind) {
    bool putback = kind == "moved" || kind == "lost" || kind == "duplicated" || kind == "crash";
    return std::string(sweepName) == "check-putback" ? putback : !putback;
  };
  std::vector<bool> used(allow.size(), false);
  int open = 0;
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
  for (size_t i = 0; i < allow.size(); ++i) {
    const auto& e = allow[i];
    if (used[i] || !e.is_object() || !ownKind(e.value("kind", ""))) continue;
    if (!e.contains("reason") || !e["reason"].is_string() || e["reason"].get<std::string>().empty())
      std::fprintf(stderr, "%s: allow entry without a reason: %s\n", sweepName, e.dump().c_str());
    nlohmann::json w{{"warning", "stale"}, {"entry", e}, {"floor", report.floor}};
    std::fprintf(stderr, "%s\n", w.dump().c_str());
  }
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %zu finding(s), %d not allowed\n", sweepName, report.findings.size(), open);
  return open > 0 || allowBad ? 1 : 0;
}

}  // namespace town
