#include "src/sweeps.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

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

SweepReport runTapsSweep(GameDriver& driver, int from, int* next, const std::string& progressFile) {
  SweepReport report = emptyReport();
  *next = -1;
  Scene* scene = Director::instance().getRunningScene();
  if (dynamic_cast<SelectScene*>(scene) || !LifeTool.strip()) return report;  // the hub's taps leave it
  std::vector<Handle<LifeNode>> taps;
  for (auto& h : sweep::touchTargets())
    if (h.get()->_myType == "StaticNode") taps.push_back(h);
  std::set<LifeNode*> restless = restlessNodes(driver);
  PlaceLook start = lookOfPlace();
  // Each target's findings as the place starts: a state one tap away reports only what it adds.
  std::map<LifeNode*, std::set<std::string>> startFindings;
  auto startOf = [&](LifeNode* t) -> const std::set<std::string>& {
    auto it = startFindings.find(t);
    if (it != startFindings.end()) return it->second;
    std::vector<nlohmann::json> found;
    bringIntoView(driver, t);
    if (!isNodeGone(t)) judgeReach(t, found);
    auto& keys = startFindings[t];
    for (auto& f : found) keys.insert(findingKey(f));
    return keys;
  };
  int lo = 0, hi = 0;
  partRange(int(taps.size()), &lo, &hi);
  for (int i = std::max(lo, from); i < hi; ++i) {
    std::shared_ptr<LifeNode> keep = taps[size_t(i)].lock();  // a tap may take it out of play
    LifeNode* n = keep.get();
    if (isNodeGone(n) || !n->isVisibleCascade() || n->_ignoreTouch || sweep::untouchableByState(n)) continue;
    writeProgress(progressFile, i, n);
    std::vector<Handle<LifeNode>> near = nearTargets(n);
    for (auto& h : near)
      if (auto t = h.lock(); t && !isNodeGone(t.get())) startOf(t.get());
    if (isNodeGone(n)) continue;
    bringIntoView(driver, n);
    sweep::FingerReach r = sweep::probeFinger(n);
    if (!r.grid.anySelf) continue;  // the reach sweep reports it
    nlohmann::json after = nodeRef(n);
    driver.tap(r.grid.at);
    driver.stepFrames(kSettleFrames);
    if (placeAway(scene)) {
      // A door out, a pop-up, a floor change: that state is a screen of its own.
      if (i + 1 < hi) *next = i + 1;
      break;
    }
    // Every target near the tapped node, before and after the tap.
    for (auto& h : nearTargets(n))
      if (std::none_of(near.begin(), near.end(), [&](const Handle<LifeNode>& o) { return o.get() == h.get(); }))
        near.push_back(h);
    for (auto& h : near) {
      std::shared_ptr<LifeNode> keepT = h.lock();
      LifeNode* t = keepT.get();
      if (isNodeGone(t) || !t->isVisibleCascade() || t->_ignoreTouch) continue;
      const std::set<std::string>* before = startFindings.count(t) ? &startFindings[t] : nullptr;
      std::vector<nlohmann::json> found;
      bringIntoView(driver, t);
      if (isNodeGone(t)) continue;
      judgeReach(t, found);
      for (auto& f : found) {
        if (before && before->count(findingKey(f))) continue;
        f["after"] = after;
        report.findings.push_back(f);
      }
    }
    // Tapped again, most taps take the place back to its start; else the next stretch starts
    // afresh.
    bool back = false;
    if (!isNodeGone(n) && n->isVisibleCascade()) {
      bringIntoView(driver, n);
      sweep::FingerReach again = sweep::probeFinger(n, true);
      if (again.grid.anySelf) {
        driver.tap(again.grid.at);
        driver.stepFrames(kSettleFrames);
        back = !placeAway(scene) && sameLook(start, lookOfPlace(), restless);
      }
    }
    if (!back) {
      if (i + 1 < hi) *next = i + 1;
      break;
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
  for (int k = 1; k <= 3; ++k) {
    td.moved(id, from + (p - from) * (float(k) / 3));
    driver.stepFrame();
  }
  LifeTool.stopSceneMove();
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
  // Items that cannot be taken again (lost, or refused by a finger) are not tried again.
  std::set<LifeNode*> spent;
  Handle<LifeNode> prop, role;
  auto pick = [&](Handle<LifeNode>& slot, const char* type) -> LifeNode* {
    LifeNode* n = slot.get();
    if (n && !isNodeGone(n) && !spent.count(n)) return n;
    n = smallestItem(type, spent);
    slot = n ? Handle<LifeNode>(std::static_pointer_cast<LifeNode>(n->self())) : Handle<LifeNode>();
    return n;
  };
  bool stop = false;
  int lo = 0, hi = 0;
  partRange(int(fixtures.size()), &lo, &hi);
  for (int i = std::max(lo, from); i < hi && !stop; ++i) {
    std::shared_ptr<LifeNode> keepFx = fixtures[size_t(i)].lock();
    LifeNode* fx = keepFx.get();
    if (isNodeGone(fx) || !fx->isVisibleCascade()) continue;
    writeProgress(progressFile, i, fx);
    bool found = false;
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
      if (mine && !isNodeGone(mine)) {
        std::shared_ptr<LifeNode> keep = std::static_pointer_cast<LifeNode>(mine->self());
        int took = 0, tried = 0;
        std::map<std::string, std::pair<nlohmann::json, int>> takers;
        for (int j = 0; j < 3 && !stop; ++j)
          for (int k = 0; k < 3 && !stop; ++k) {
            Point at;
            Drop d = dropOver(driver, scene, mine, fx, Point((float(k) + 0.5f) / 3, (float(j) + 0.5f) / 3), &at);
            if (d == Drop::Away) stop = true;
            if (d != Drop::Done) break;
            ++tried;
            if (carries(fx, mine)) {
              ++took;
            } else {
              nlohmann::json t = nodeRef(takerOf(mine));
              auto& slot = takers[t.dump()];
              slot.first = t;
              ++slot.second;
            }
          }
        if (tried == 9 && 2 * took < tried) {
          nlohmann::json f = nodeRef(fx);
          f["kind"] = "drop-sliver";
          f["type"] = fx->_myType;
          f["prop"] = nodeRef(mine);
          f["took"] = took;
          f["tried"] = tried;
          f["shown"] = rectJson(sweep::shownBox(fx));
          f["front"] = nodeRef(nullptr);
          int best = 0;
          for (auto& [key, v] : takers)
            if (v.second > best) {
              best = v.second;
              f["front"] = v.first;
            }
          report.findings.push_back(f);
          found = true;
        }
      }
    };
    for (const char* type : {"DynamicNode", "RoleNode"}) {
      if (std::string(type) == "RoleNode") {
        checkOwnKind();
        if (stop || found) break;
      }
      for (const Point& rel : kDropPoints) {
        Handle<LifeNode>& slot = std::string(type) == "RoleNode" ? role : prop;
        Drop d = Drop::NoItem;
        LifeNode* item = nullptr;
        std::shared_ptr<LifeNode> keep;  // a holder may take it out of play (a dustbin)
        Point at;
        // An item a finger cannot take is set aside for another.
        for (int tries = 0; tries < 3 && d == Drop::NoItem; ++tries) {
          item = pick(slot, type);
          if (!item) break;
          keep = std::static_pointer_cast<LifeNode>(item->self());
          d = dropOver(driver, scene, item, fx, rel, &at);
          if (d == Drop::NoItem) spent.insert(item);
        }
        if (d == Drop::Away) {
          stop = true;
          break;
        }
        if (d != Drop::Done) break;  // no such item on the floor
        if (!own.get() && std::string(type) == "DynamicNode" && carries(fx, item))
          own = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(item->self()));
        nlohmann::json lost = judgeLanding(driver, scene, item);
        if (placeAway(scene)) {
          stop = true;
          break;
        }
        if (!lost.empty()) {
          nlohmann::json f = nodeRef(item);
          f["kind"] = "lost-behind";
          f["type"] = item->_myType;
          f["over"] = nodeRef(fx);
          f["at"] = pointJson(at);
          f.update(lost);
          report.findings.push_back(f);
          spent.insert(item);
          found = true;
          break;  // the place has changed: the next fixture starts afresh
        }
      }
      if (stop || found) break;
    }
    if (stop || found) {
      if (i + 1 < hi) *next = i + 1;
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
    const nlohmann::json* fp =
        f.contains("from") && f["from"].is_object() && f["from"].contains("pos") ? &f["from"]["pos"] : nullptr;
    if (!ep.is_array() || ep.size() != 2 || !ep[0].is_number() || !ep[1].is_number() || !fp || !fp->is_array() ||
        fp->size() != 2)
      return false;
    if (std::hypot(ep[0].get<double>() - (*fp)[0].get<double>(), ep[1].get<double>() - (*fp)[1].get<double>()) > 1)
      return false;
  }
  // An entry may name the state (`after`: the node tapped), else it speaks for every state.
  if (entry.contains("after")) {
    const auto& ea = entry["after"];
    const auto& fa = f.contains("after") ? f["after"] : nlohmann::json();
    if (!ea.is_object() || !fa.is_object()) return false;
    if (ea.contains("class") && ea["class"] != fa["class"]) return false;
    if (ea.contains("tag") && ea["tag"] != fa["tag"]) return false;
  }
  // Or the sweep a crash was found by (`sweep`: "check-taps", "check-drops").
  if (entry.contains("sweep") && entry["sweep"] != f.value("sweep", "check-putback")) return false;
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
  while (from >= 0 && !broken) {
    fs::path data = work / ("data" + std::to_string(runs++));
    if (fs::is_directory(dataDir, ec))
      fs::copy(dataDir, data, fs::copy_options::recursive, ec);
    else
      fs::create_directories(data, ec);
    fs::path out = work / "out.json", progress = work / "out.json.item";
    fs::remove(out, ec);
    fs::remove(progress, ec);
    std::vector<std::string> full{exe};
    full.insert(full.end(), args.begin(), args.end());
    for (std::string s : {std::string("--data"), data.string(), std::string("--sweep-from"), std::to_string(from),
                          std::string("--sweep-out"), out.string()})
      full.push_back(s);
    std::vector<char*> argv;
    for (auto& s : full) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) < 0) {
      std::fprintf(stderr, "%s: cannot run %s\n", sweepName, exe.c_str());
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
        std::fprintf(stderr, "%s: the place did not build (exit status %d)\n", sweepName, status);
        broken = true;
        all.findings.push_back({{"kind", "crash"}, {"class", nullptr}, {"tag", nullptr}, {"front", nodeRef(nullptr)}});
        break;
      }
      nlohmann::json f{
          {"kind", "crash"},           {"class", p["class"]},
          {"tag", p["tag"]},           {"type", p["type"]},
          {"front", nodeRef(nullptr)}, {"exit", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)}};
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
  // Only the entries of this sweep's kinds can go stale here: the reach kinds belong to the
  // reach sweep, or to the after-tap sweep when the entry names the state (`after`).
  auto ownKind = [&](const nlohmann::json& e) {
    std::string kind = e.value("kind", ""), name = sweepName;
    bool putback = kind == "moved" || kind == "lost" || kind == "duplicated" || kind == "put-back-hidden";
    bool drops = kind == "lost-behind" || kind == "drop-sliver";
    bool releases = kind == "lost-rest";
    if (kind == "crash") return e.value("sweep", std::string("check-putback")) == name;
    if (name == "check-releases") return releases;
    if (releases) return false;
    if (name == "check-putback") return putback;
    if (name == "check-drops") return drops;
    if (putback || drops) return false;
    return (name == "check-taps") == e.contains("after");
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
    if (used[i] || !e.is_object() || !ownKind(e)) continue;
    if (!e.contains("reason") || !e["reason"].is_string() || e["reason"].get<std::string>().empty())
      std::fprintf(stderr, "%s: allow entry without a reason: %s\n", sweepName, e.dump().c_str());
    nlohmann::json w{{"warning", "stale"}, {"entry", e}, {"floor", report.floor}};
    std::fprintf(stderr, "%s\n", w.dump().c_str());
  }
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %zu finding(s), %d not allowed\n", sweepName, report.findings.size(), open);
  return open > 0 || allowBad ? 1 : 0;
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
nlohmann::json sweepkit::judgeLanding(GameDriver& driver, Scene* scene, LifeNode* item) {
  return town::judgeLanding(driver, scene, item);
}

}  // namespace town
