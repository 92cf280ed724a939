#include "src/driver.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "engine/director.h"
#include "engine/error.h"
#include "engine/placeholder_paint.h"
#include "engine/redraw.h"
#include "engine/render.h"
#include "engine/touch.h"
#include "host/host_init.h"
#include "host/life_tool.h"
#include "host/services/log.h"
#include "host/tools/reach_sweep.h"
#include "src/bridge.h"
#include "src/sweeps.h"
#include "src/window.h"

namespace town {

HostBridge& hostBridge() {
  static HostBridge b;
  return b;
}

namespace {
std::unique_ptr<Window> g_window;

std::string nodeClass(Node* n) {
  auto& b = hostBridge();
  if (b.className) return b.className(n);
  return n->className();
}

int nodeTagOf(Node* n) {
  auto& b = hostBridge();
  if (b.nodeTag) return b.nodeTag(n);
  return n->getTag();
}

nlohmann::json pointJson(const Point& p) { return nlohmann::json::array({p.x, p.y}); }

nlohmann::json treeJson(Node* n) {
  nlohmann::json j;
  j["node"] = nodeClass(n);
  j["tag"] = nodeTagOf(n);
  j["position"] = pointJson(n->getPosition());
  j["world"] = pointJson(n->worldpoint());
  j["z"] = n->getLocalZOrder();
  j["visible"] = n->isVisible();
  if (hostBridge().describeNode) hostBridge().describeNode(n, j);
  if (!j.contains("type")) j["type"] = nullptr;
  if (!j.contains("category")) j["category"] = nullptr;
  if (!j.contains("status")) j["status"] = nullptr;
  nlohmann::json kids = nlohmann::json::array();
  for (auto& c : n->sortedChildren()) kids.push_back(treeJson(c.get()));
  j["children"] = std::move(kids);
  return j;
}

void drawOrder(Node* n, std::vector<Node*>& out) {
  auto& kids = n->sortedChildren();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) drawOrder(kids[i].get(), out);
  out.push_back(n);
  for (; i < kids.size(); ++i) drawOrder(kids[i].get(), out);
}
}  // namespace

GameDriver::GameDriver(Options opts) : opts_(std::move(opts)) {
  monkeyRng_.seed(opts_.seed.value_or(1));
  fb_ = std::make_unique<FrameBuffer>(opts_.width, opts_.height);
}

GameDriver::~GameDriver() { g_window.reset(); }

void GameDriver::stepFrame() {
  if (g_window) {
    g_window->beginFrame();
    if (windowClosed_ || !g_window->pump()) {
      windowClosed_ = true;
      return;
    }
  }
  auto& director = Director::instance();
  director.step(Director::kFrameTime);
  ++frames_;
  if (!g_window) return;
  // A frame in which nothing drawn changed is neither drawn nor presented: the window keeps
  // showing the one it has.
  if (frameNeedsDrawing()) {
    // Only the parts that changed are drawn and sent, where the signature knows them.
    if (changedPixelRects(fb_->width(), fb_->height(), director.designSize(), &changedRects_)) {
      renderParts(*fb_, director.getRunningScene(), director.designSize(), changedRects_);
      g_window->present(*fb_, &changedRects_);
    } else {
      director.render(*fb_);
      g_window->present(*fb_);
    }
  }
  // 60 frames a second; a run that fell more than a quarter of a second behind starts anew.
  using clock = std::chrono::steady_clock;
  auto now = clock::now();
  if (nextFrame_ == clock::time_point{} || now > nextFrame_ + std::chrono::milliseconds(250)) nextFrame_ = now;
  nextFrame_ += std::chrono::microseconds(16667);
  // Spare time before the next frame paints stand-ins not yet shown (a few ms kept in hand).
  const double spareMs = std::chrono::duration<double, std::milli>(nextFrame_ - clock::now()).count() - 5;
  if (spareMs > 1) paintStandInsAhead(spareMs);
  std::this_thread::sleep_until(nextFrame_);
}

void GameDriver::stepFrames(int n) {
  for (int i = 0; i < n; ++i) stepFrame();
}

void GameDriver::scrollThenSettle(const std::function<void()>& scroll) {
  auto& bridge = hostBridge();
  auto before = bridge.stripPosition ? bridge.stripPosition() : std::nullopt;
  scroll();
  auto after = bridge.stripPosition ? bridge.stripPosition() : std::nullopt;
  if (before && after && !before->fuzzyEquals(*after, 0.01f)) settleStrip();
  else stepFrame();
}

void GameDriver::settleStrip() {
  // A place takes no tap in the moments after its strip moved (its layers follow the strip a
  // frame later); wait until the strip has stood still for 0.1 s, at most 1 s.
  auto& bridge = hostBridge();
  if (!bridge.stripPosition) {
    stepFrame();
    return;
  }
  auto last = bridge.stripPosition();
  int still = 0;
  for (int i = 0; i < 60 && still < 6; ++i) {
    stepFrame();
    auto now = bridge.stripPosition();
    bool same = now && last && now->fuzzyEquals(*last, 0.01f);
    still = same ? still + 1 : 0;
    last = now;
  }
}

void GameDriver::waitForTransition() {
  // Let a scene change (and its loading fade) finish before input starts; at most 10 s.
  for (int i = 0; i < 600 && Director::instance().inTransition(); ++i) stepFrame();
}

Node* GameDriver::findNode(const Selector& sel, std::string* error) {
  Scene* scene = Director::instance().getRunningScene();
  if (!scene) {
    if (error) *error = "no scene is running";
    return nullptr;
  }
  std::vector<Node*> order;
  drawOrder(scene, order);
  int seen = 0;
  for (Node* n : order) {
    if (n->isRemoved() || nodeClass(n) != sel.className) continue;
    if (sel.tag && nodeTagOf(n) != *sel.tag) continue;
    if (++seen == sel.index) return n;
  }
  if (error) *error = "no node matches '" + sel.text + "'";
  return nullptr;
}

static Point nodeCentreWorld(Node* n) {
  Rect r = n->getBoundingBoxWorld();
  if (r.size.width <= 0 && r.size.height <= 0) r = n->getCascadeBoundingBoxWorld();
  return r.center();
}

void GameDriver::tap(Point p) {
  int id = nextTouchId_++;
  auto& td = touchDispatcher();
  td.began(id, p);
  stepFrames(2);
  td.ended(id, p);
  stepFrames(1);
}

void GameDriver::drag(Point a, Point b, float seconds, const std::function<void()>& eachFrame) {
  int id = nextTouchId_++;
  auto& td = touchDispatcher();
  td.began(id, a);
  stepFrame();
  if (eachFrame) eachFrame();
  int n = std::max(1, int(std::lround(seconds * 60)));
  for (int i = 1; i <= n; ++i) {
    float t = float(i) / float(n);
    td.moved(id, a + (b - a) * t);
    stepFrame();
    if (eachFrame) eachFrame();
  }
  td.ended(id, b);
  stepFrames(1);
}

bool GameDriver::runCommand(const ScriptCommand& c, std::string* error) {
  auto& bridge = hostBridge();
  auto where = [&](const std::string& msg) {
    if (error) *error = "line " + std::to_string(c.line) + ": " + msg;
    return false;
  };
  switch (c.kind) {
    case ScriptCommand::Tap: tap(c.a); break;
    case ScriptCommand::Drag: drag(c.a, c.b, c.seconds); break;
    case ScriptCommand::TapNode:
    case ScriptCommand::DragNode: {
      std::string err;
      Node* n = findNode(c.sel, &err);
      if (!n) return where(err);
      scrollThenSettle([&] {
        if (bridge.ensureVisible) bridge.ensureVisible(n);
      });
      if (isNodeGone(n)) return where("node '" + c.sel.text + "' went away");
      Point from = nodeCentreWorld(n);
      if (c.kind == ScriptCommand::TapNode) {
        tap(from);
        break;
      }
      // A finger takes a prop or character where it finds it: where the toolkit's search gives
      // another node at its middle (a fixture in front of its lower part, a lid it carries), at
      // the point nearest the middle where the search gives the node itself; the middle still
      // goes where the command says.
      Point grab;
      if (LifeNode* l = asLife(n); l && LifeTool.strip() && (l->_myType == "DynamicNode" || l->_myType == "RoleNode")) {
        if (LifeTool.probeTouch(from) != l) {
          sweep::FingerReach r = sweep::probeFinger(l, true);
          if (r.grid.anySelf) grab = r.grid.at - from;
        }
      }
      Point to = c.b;
      if (c.toNode) {
        Node* t = findNode(c.sel2, &err);
        if (!t) return where(err);
        to = nodeCentreWorld(t);
        if ((to.x < 40 || to.x > V.w - 40) && bridge.scrollStripBy) {
          // Both ends on screen: scroll to their middle, as a child would.
          scrollThenSettle([&] { bridge.scrollStripBy(V.w_2 - (from.x + to.x) / 2); });
          from = nodeCentreWorld(n);
          to = nodeCentreWorld(t);
        }
      }
      // The line must carry what it names: a prop or character is lifted itself; a fixture
      // takes the finger (a handle it drives) or gives out a thing that the finger then holds;
      // a node off the strip takes the touch itself or through what holds it.
      const Point at = from + grab;
      LifeNode* life = asLife(n);
      const bool carried = life && LifeTool.strip() && (life->_myType == "DynamicNode" || life->_myType == "RoleNode");
      auto named = [](Node* m) { return m ? nodeClass(m) + "@" + std::to_string(nodeTagOf(m)) : std::string("nothing"); };
      auto atText = [&] {
        std::ostringstream o;
        o << "(" << at.x << ", " << at.y << ")";
        return o.str();
      };
      if (!carried) {
        Node* meets = nullptr;
        bool ok = false;
        if (life && LifeTool.strip()) {
          meets = LifeTool.probeTouch(at);
          ok = meets == n;
        } else {
          meets = touchDispatcher().probe(at).get();
          for (Node* m = meets; m && !ok; m = m->getParent()) ok = m == n;
          for (Node* m = n; m && !ok; m = m->getParent()) ok = m == meets;
        }
        if (!ok) return where("the finger at " + atText() + " meets " + named(meets) + ", not " + c.sel.text);
      }
      // The first thing the finger holds, by address and name (it may be taken in and gone
      // by the end of the drag). Another node of the selector's class and tag is also what the
      // line names (identical pens stacked in one box: the finger lifts the top one).
      const Node* first = nullptr;
      std::string firstName;
      bool firstNamed = false;
      auto seeLifted = [&] {
        LifeNode* d = !first && LifeTool.strip() ? LifeTool.draggedNode() : nullptr;
        if (!d) return;
        first = d;
        firstName = named(d);
        firstNamed = nodeClass(d) == c.sel.className && (!c.sel.tag || nodeTagOf(d) == *c.sel.tag);
      };
      drag(at, to + grab, c.seconds, seeLifted);
      if (carried && !first) return where("the finger at " + atText() + " lifts nothing: " + c.sel.text + " stays where it is");
      if (carried && first != n && !firstNamed)
        return where("the finger at " + atText() + " lifts " + firstName + ", not " + c.sel.text);
      break;
    }
    case ScriptCommand::Wait: stepFrames(int(std::lround(c.seconds * 60))); break;
    case ScriptCommand::Back:
      Director::instance().keyBack();
      stepFrame();
      waitForTransition();
      break;
    case ScriptCommand::Scroll:
      if (bridge.scrollStripTo) bridge.scrollStripTo(c.a.x);
      stepFrame();
      break;
    case ScriptCommand::Enter: {
      std::string err;
      if (!bridge.enterScene || !bridge.enterScene(c.text, c.json, &err)) return where(err.empty() ? "cannot enter " + c.text : err);
      stepFrame();
      waitForTransition();
      break;
    }
    case ScriptCommand::Screenshot:
      if (!writeScreenshot(c.text)) return where("cannot write " + c.text);
      break;
    case ScriptCommand::Dump:
      if (!writeDump(c.text)) return where("cannot write " + c.text);
      break;
    case ScriptCommand::Fail: {
      // Raised inside a timer callback, so it travels the same way as a game error.
      std::string text = c.text;
      Scene* scene = Director::instance().getRunningScene();
      if (scene) {
        scene->plan([text] { throw ScriptError(text); }, 0);
      } else {
        guarded("timer", [&] { throw ScriptError(text); });
      }
      stepFrames(2);
      break;
    }
  }
  return true;
}

bool GameDriver::runScript(const std::string& file, std::string* error) {
  std::error_code ec;
  auto st = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(st)) {
    *error = "cannot read script " + file + " (no such file)";
    return false;
  }
  if (!std::filesystem::is_regular_file(st)) {
    *error = "cannot read script " + file + " (not a file)";
    return false;
  }
  std::ifstream in(file);
  if (!in) {
    *error = "cannot read script " + file + " (" + std::strerror(errno) + ")";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto parsed = parseScript(ss.str());
  if (!parsed.error.empty()) {
    *error = file + ": " + parsed.error;
    return false;
  }
  for (auto& c : parsed.commands) {
    std::string err;
    if (!runCommand(c, &err)) {
      *error = file + ": " + err;
      return false;
    }
  }
  return true;
}

bool GameDriver::monkeyWouldLeave(Point a) const {
  auto& bridge = hostBridge();
  return bridge.leavesPlaceAt && bridge.leavesPlaceAt(a);
}

void GameDriver::runMonkey(int n) {
  std::uniform_real_distribution<float> xs(0, V.w), ys(0, V.h), secs(0.1f, 0.8f);
  std::uniform_int_distribution<int> kind(0, 9), pause(0, 20);
  auto& bridge = hostBridge();
  // --monkey-stay: the place and floor the monkey keeps to, and how it entered them.
  std::pair<std::string, int> home;
  if (opts_.monkeyStay && bridge.currentPlace) home = bridge.currentPlace();
  for (int i = 0; i < n; ++i) {
    Point a(xs(monkeyRng_), ys(monkeyRng_));
    bool isTap = kind(monkeyRng_) < 6;
    Point b = isTap ? a : Point(xs(monkeyRng_), ys(monkeyRng_));
    float s = isTap ? 0 : secs(monkeyRng_);
    int wait = pause(monkeyRng_);
    // The random draws are the same with and without --monkey-stay; a staying monkey only
    // leaves out the events that begin on the back button.
    if (opts_.monkeyStay && monkeyWouldLeave(a)) continue;
    if (isTap) tap(a);
    else drag(a, b, s);
    stepFrames(wait);
    if (opts_.monkeyStay && !home.first.empty()) keepToPlace(home);
    if (opts_.monkeyLedgerEvery && (i + 1) % *opts_.monkeyLedgerEvery == 0 && bridge.checkTownLedger) {
      std::vector<std::string> lines;
      if (!bridge.checkTownLedger(&lines))
        for (auto& l : lines) std::fprintf(stderr, "[MONKEY] event %d: %s\n", i + 1, l.c_str());
    }
    if (opts_.monkeyKillAt && i + 1 == *opts_.monkeyKillAt) {
      std::fflush(nullptr);
      std::raise(SIGKILL);
    }
  }
}

void GameDriver::keepToPlace(const std::pair<std::string, int>& home) {
  // A door, a floor change or any other way out the monkey found: once the change is over,
  // the monkey enters its place again (what the child left is saved on leaving, as always).
  auto& bridge = hostBridge();
  if (!Director::instance().inTransition() && bridge.currentPlace() == home) return;
  waitForTransition();
  if (bridge.currentPlace() == home) return;
  nlohmann::json params = nlohmann::json::object();
  if (home.first == opts_.enterScene && !opts_.params.empty()) {
    auto p = nlohmann::json::parse(opts_.params, nullptr, false);
    if (p.is_object()) params = p;
  }
  params["nowIndex"] = home.second;
  release_print("[MONKEY] back to", home.first, "floor", home.second);
  std::string err;
  if (bridge.enterScene && bridge.enterScene(home.first, params.dump(), &err)) {
    stepFrame();
    waitForTransition();
  }
}

bool GameDriver::writeScreenshot(const std::string& path) {
  Director::instance().render(*fb_);
  // The window's next frame is drawn whole again: its frame buffer was drawn over here.
  markFrameDirty();
  return fb_->writePng(path);
}

nlohmann::json GameDriver::dumpJson() {
  nlohmann::json d;
  Scene* scene = Director::instance().getRunningScene();
  nlohmann::json sc;
  sc["name"] = scene ? nlohmann::json(scene->sceneName) : nlohmann::json(nullptr);
  sc["params"] = nullptr;
  d["scene"] = sc;
  d["mainLayer"] = nullptr;
  d["strip"] = nullptr;
  if (scene) {
    d["nodes"] = treeJson(scene);
  } else if (haveTree_) {
    d["nodes"] = lastTree_;
  } else {
    d["nodes"] = nullptr;
  }
  d["storage"] = nlohmann::json::object();
  d["savedLayouts"] = nlohmann::json::object();
  d["log"] = nlohmann::json::array();
  for (auto& l : releaseLogLines()) d["log"].push_back(l);
  d["analytics"] = nlohmann::json::array();
  d["sounds"] = nlohmann::json::array();
  if (hostBridge().dumpHost) hostBridge().dumpHost(d);
  d["errors"] = errorCount();
  d["frames"] = frames_;
  return d;
}

// A dump goes where it is asked for, its folder made if missing, as a screenshot's is.
static void makeParentFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
}

bool GameDriver::writeDump(const std::string& path) {
  makeParentFolder(path);
  std::ofstream out(path);
  if (!out) return false;
  out << dumpJson().dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return bool(out);
}

int GameDriver::finish(int code) {
  // The tree as it stood before leaving, then leave as a child would.
  nlohmann::json before;
  nlohmann::json sceneInfo;
  Scene* scene = Director::instance().getRunningScene();
  nlohmann::json dumpBefore;
  if (!opts_.dump.empty()) dumpBefore = dumpJson();
  if (!opts_.screenshot.empty() && !writeScreenshot(opts_.screenshot)) {
    release_print("[RUN] cannot write screenshot", opts_.screenshot);
    code = code ? code : 1;
  }
  if (scene) {
    if (hostBridge().leaveScene) hostBridge().leaveScene();
    else Director::instance().endRunningScene();
  }
  // A random play ends with the town's ledger, over what the play left in every store: each
  // thing is held once.
  if (opts_.monkey && hostBridge().checkTownLedger) {
    std::vector<std::string> lines;
    bool once = hostBridge().checkTownLedger(&lines);
    if (!once) {
      for (auto& l : lines) std::fprintf(stderr, "%s\n", l.c_str());
      if (opts_.strict && code == 0) code = 1;
    }
  }
  if (!opts_.dump.empty()) {
    nlohmann::json after = dumpJson();
    // Scene, layer and tree as they stood before leaving; stored state as left.
    for (const char* k : {"scene", "mainLayer", "strip", "nodes"}) after[k] = dumpBefore[k];
    makeParentFolder(opts_.dump);
    std::ofstream out(opts_.dump);
    out << after.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    if (!out) {
      release_print("[RUN] cannot write dump", opts_.dump);
      code = code ? code : 1;
    }
  }
  if (!opts_.screenshot.empty()) release_print("[RUN] screenshot", opts_.screenshot);
  // The run's one count of missing pictures (a sweep's inner runs leave it to the outer one).
  if (opts_.sweepOut.empty()) tellMissingPictures();
  if (opts_.strict && errorCount() > 0 && code == 0) code = 1;
  return code;
}

int GameDriver::run() {
  bool wantWindow = opts_.window;
  if (wantWindow) {
    std::string why;
    g_window = Window::open(opts_.width, opts_.height, &why);
    if (g_window && !opts_.frameLog.empty() && !g_window->openFrameLog(opts_.frameLog))
      release_print("[RUN] cannot write the frame log", opts_.frameLog);
    if (!g_window) {
      // Said once; the run then goes on as a headless one does.
      release_print("[RUN] " + why + "; running headless" + (opts_.frameLog.empty() ? "" : ", no frame log"));
      if (!opts_.frames && opts_.script.empty() && !opts_.monkey) opts_.frames = 120;
    }
  }
  if (!opts_.enterScene.empty()) {
    std::string err;
    auto& bridge = hostBridge();
    if (!bridge.enterScene || !bridge.enterScene(opts_.enterScene, opts_.params, &err)) {
      release_print("[RUN] cannot enter", opts_.enterScene, err);
      std::fprintf(stderr, "town: cannot enter %s: %s\n", opts_.enterScene.c_str(), err.c_str());
      return finish(1);
    }
  }
  stepFrame();
  waitForTransition();
  int code = 0;
  if (!opts_.script.empty()) {
    std::string err;
    if (!runScript(opts_.script, &err)) {
      release_print("[SCRIPT]", err);
      std::fprintf(stderr, "script error: %s\n", err.c_str());
      code = 1;
    }
  }
  if (opts_.checkReach || opts_.checkPutback || opts_.checkTaps || opts_.checkDrops ||
      opts_.checkReleases) {
    // The game start of a place may wait on its opening (a cover fading, a short delay).
    stepFrames(60);
    waitForTransition();
    setSweepState(opts_.sweepState);
    setSweepEveryKind(opts_.sweepEveryKind);
    if (opts_.checkReach) return finish(reportFindings(runReachSweep(*this), "check-reach"));
    int next = -1;
    int from = std::max(0, opts_.sweepFrom);
    setSweepPart(opts_.sweepPartK, opts_.sweepPartN);
    std::string progress = opts_.sweepOut.empty() ? "" : opts_.sweepOut + ".item";
    nlohmann::json revisits = nlohmann::json::array();
    SweepReport r;
    if (opts_.checkTaps && !opts_.sweepRevisit.empty()) {
      std::ifstream in(opts_.sweepRevisit);
      r = runTapsRevisit(*this, in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json());
    } else {
      r = opts_.checkPutback    ? runPutbackSweep(*this, from, &next, progress)
          : opts_.checkTaps     ? runTapsSweep(*this, from, &next, progress, opts_.sweepOut.empty() ? nullptr : &revisits)
          : opts_.checkReleases ? runReleasesSweep(*this, from, &next, progress)
                                : runDropsSweep(*this, from, &next, progress);
    }
    const char* name = opts_.checkPutback    ? "check-putback"
                       : opts_.checkTaps     ? "check-taps"
                       : opts_.checkReleases ? "check-releases"
                                             : "check-drops";
    if (opts_.sweepOut.empty()) return finish(reportFindings(r, name));
    nlohmann::json out{{"findings", r.findings}, {"allowFile", r.allowFile}, {"floor", r.floor}, {"next", next}};
    if (!revisits.empty()) out["revisits"] = revisits;
    std::ofstream f(opts_.sweepOut);
    f << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return finish(f ? 0 : 1);
  }
  if (opts_.monkey) runMonkey(*opts_.monkey);
  if (opts_.frames) {
    while (frames_ < *opts_.frames && !windowClosed_) stepFrame();
  } else if (g_window && opts_.script.empty() && !opts_.monkey) {
    // Play until the window is closed.
    while (!windowClosed_) stepFrame();
  }
  return finish(code);
}

}  // namespace town
