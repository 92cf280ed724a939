// The release sweep (`--check-releases`): things let go where no fixture asks for them (the
// screen's corners and edges, low along its bottom edge, beside the screen-fixed buttons, over
// the open screen) must come to rest where a finger takes them again.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "engine/director.h"
#include "engine/random.h"
#include "engine/touch.h"
#include "host/bar/fixed_bars.h"
#include "host/floor_fall.h"
#include "host/hub/hub_scenes.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/scene_base.h"
#include "host/tools/reach_sweep.h"
#include "src/driver.h"
#include "src/sweeps.h"

namespace town {

namespace {

using sweepkit::nodeRef;
using sweepkit::pointJson;

// The time a let-go item is given to land (its hop, a fall to the floor).
constexpr int kLandFrames = 30;
// The time the role bar takes to come up or go down.
constexpr int kBarFrames = 40;

// The items let go at each point: a character from the role bar, the floor's tallest and its
// smallest prop, in that order, so that the smaller things come to rest in front of the bigger
// ones let go at the same point; with `--sweep-every-kind`, then a prop of one of the floor's
// kinds, the kinds taken in turn from point to point, so that every kind is let go at some of
// the points.
enum Item { kRole, kTallProp, kSmallProp, kKindProp, kItems };
const char* const kItemNames[kItems] = {"role", "tall-prop", "small-prop", "kind-prop"};

// The strip positions tried: both ends and every screen width between them.
std::vector<float> scrollStops(Strip* strip) {
  float left = std::max(strip->minX, strip->maxX), right = std::min(strip->minX, strip->maxX);
  std::vector<float> stops{left};
  for (float x = left - V.w; x > right + 1; x -= V.w) stops.push_back(x);
  if (right < left - 0.5f) stops.push_back(right);
  return stops;
}

// The screen points let go at: the corners 10 units in, the middles of the edges 3 units in,
// seven points 3 units above the bottom edge, beside each screen-fixed button (toward the
// screen's middle, across and up or down), and a 4 x 3 grid of the screen.
std::vector<Point> releasePoints() {
  const float w = V.w, h = V.h;
  std::vector<Point> pts = {{10, 10},   {w - 10, 10},   {10, h - 10}, {w - 10, h - 10},
                            {w / 2, 3}, {w / 2, h - 3}, {3, h / 2},   {w - 3, h / 2}};
  for (int i = 1; i <= 7; ++i) pts.push_back({w * float(i) / 8, 3});
  for (const Rect& b : fixedButtonBoxes(LifeTool.strip())) {
    bool left = b.getMidX() < w / 2, low = b.getMidY() < h / 2;
    pts.push_back({left ? b.getMaxX() + 3 : b.getMinX() - 3, b.getMidY()});
    pts.push_back({b.getMidX(), low ? b.getMaxY() + 3 : b.getMinY() - 3});
  }
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i)
      pts.push_back({w * (float(i) + 0.5f) / 4, h * (float(j) + 0.5f) / 3});
  // Each point once (the bottom edge's middle is also one of the points along it).
  std::vector<Point> out;
  for (const Point& q : pts) {
    Point p(std::clamp(q.x, 1.f, w - 1), std::clamp(q.y, 1.f, h - 1));
    if (std::none_of(out.begin(), out.end(), [&](const Point& o) { return o.fuzzyEquals(p, 0.5f); })) out.push_back(p);
  }
  return out;
}

bool liftable(LifeNode* n) {
  return n && !isNodeGone(n) && n->isVisibleCascade() && !n->_ignoreTouch &&
         !sweep::untouchableByState(n) && !n->_myInfo.ref("params").ref("ignoreMove").asBool(false);
}

// The floor's smallest prop (by its shown area) or tallest one (by its shown height), at least
// 20 units each way, `except` left out.
LifeNode* pickProp(bool tallest, const std::set<LifeNode*>& except) {
  LifeNode* best = nullptr;
  float bestKey = 0;
  for (auto& h : sweep::touchTargets()) {
    LifeNode* n = h.get();
    if (n->_myType != "DynamicNode" || except.count(n) || !liftable(n)) continue;
    Rect b = sweep::shownBox(n);
    if (b.size.width < 20 || b.size.height < 20) continue;
    float key = tallest ? -(b.size.height + b.size.width * 1e-3f) : b.size.width * b.size.height;
    if (!best || key < bestKey) {
      best = n;
      bestKey = key;
    }
  }
  return best;
}

// A prop of the `turn`-th of the floor's kinds of liftable prop (by class name, in turn), `except`
// left out; its largest one, so that what it lays is judged at its biggest.
LifeNode* pickKindProp(size_t turn, const std::set<LifeNode*>& except) {
  std::map<std::string, std::pair<LifeNode*, float>> kinds;
  for (auto& h : sweep::touchTargets()) {
    LifeNode* n = h.get();
    if (n->_myType != "DynamicNode" || except.count(n) || !liftable(n)) continue;
    Rect b = sweep::shownBox(n);
    if (b.size.width < 1 || b.size.height < 1) continue;
    auto& best = kinds[sweep::nodeClassName(n)];
    float area = b.size.width * b.size.height;
    if (!best.first || area > best.second) best = {n, area};
  }
  if (kinds.empty()) return nullptr;
  auto it = kinds.begin();
  std::advance(it, long(turn % kinds.size()));
  return it->second.first;
}

// The floor's smallest character, for a place without a role bar.
LifeNode* pickFloorRole(const std::set<LifeNode*>& except) {
  LifeNode* best = nullptr;
  float bestArea = 0;
  for (auto& h : sweep::touchTargets()) {
    LifeNode* n = h.get();
    if (n->_myType != "RoleNode" || except.count(n) || !liftable(n)) continue;
    Rect b = sweep::shownBox(n);
    float area = b.size.width * b.size.height;
    if (b.size.width >= 20 && b.size.height >= 20 && (!best || area < bestArea)) {
      best = n;
      bestArea = area;
    }
  }
  return best;
}

int g_touchId = 200000;

// A finger takes `n` where the touch search gives it (nearest the middle of its shown part):
// what rests partly behind another thing let go at the same point is taken where it shows.
// Answers the touch id, or 0 when no point gives it or the toolkit gave the touch elsewhere.
int takeWithFinger(GameDriver& driver, LifeNode* n, Point* at) {
  sweep::FingerReach r = sweep::probeFinger(n);
  if (!r.grid.anySelf) return 0;
  *at = r.grid.at;
  int id = ++g_touchId;
  touchDispatcher().began(id, r.grid.at);
  driver.stepFrame();
  if (LifeTool.draggedNode() == n) return id;
  touchDispatcher().ended(id, r.grid.at);
  driver.stepFrame();
  return 0;
}

// The role bar is opened by a tap on its button, the first character in its row is dragged out
// onto the open floor, and the bar is closed again. Answers that character, or null.
LifeNode* roleFromBar(GameDriver& driver) {
  FixedNode* fixed = fixedNodeOf(LifeTool.layer());
  if (!fixed || isNodeGone(fixed) || !fixed->_isIconEnter || !fixed->isVisibleCascade())
    return nullptr;
  Sprite* icon = fixed->_icon.get();
  RoleBar* bar = fixed->_bar.get();
  if (!icon || !bar || !icon->isVisibleCascade()) return nullptr;
  Point button = icon->getBoundingBoxWorld().center();
  if (!bar->_isEnter) {
    driver.tap(button);
    driver.stepFrames(kBarFrames);
  }
  RoleScrollview* row = bar->_roleScrollview.get();
  LifeNode* role = nullptr;
  if (row && bar->_isEnter)
    for (auto& h : row->_items) {
      LifeNode* r = h.get();
      if (r && !isNodeGone(r) && r->getParent() == row && r->isVisibleCascade() &&
          !r->_ignoreTouch) {
        role = r;
        break;
      }
    }
  std::shared_ptr<LifeNode> keep =
      role ? std::static_pointer_cast<LifeNode>(role->self()) : nullptr;
  Point from;
  if (int id = role ? takeWithFinger(driver, role, &from) : 0) {
    Point to(V.w_2, V.h * 0.3f);
    for (int k = 1; k <= 6; ++k) {
      touchDispatcher().moved(id, from + (to - from) * (float(k) / 6));
      driver.stepFrame();
    }
    LifeTool.stopSceneMove();
    touchDispatcher().ended(id, to);
    driver.stepFrames(kLandFrames);
  } else {
    role = nullptr;
  }
  if (bar->_isEnter && !isNodeGone(icon)) {
    driver.tap(button);
    driver.stepFrames(kBarFrames);
  }
  if (role && (isNodeGone(role) || (row && role->getParent() == row))) role = nullptr;
  return role;
}

enum class Let { Done, NoItem, Away };

// One item let go through the touch path: a finger takes it where it lies, the strip stands at
// `stop` as it does under a finger held at the screen's side, and the finger moves to `p` on
// the screen and lets go there. `*scroll` is where the strip stood when the finger let go.
Let letGo(GameDriver& driver, Scene* scene, LifeNode* item, float stop, Point p, float* scroll) {
  if (!liftable(item)) return Let::NoItem;
  sweep::scrollIntoView(item);
  driver.stepFrame();
  if (isNodeGone(item)) return Let::NoItem;
  Point from;
  int id = takeWithFinger(driver, item, &from);
  if (!id) return Let::NoItem;
  Strip* strip = LifeTool.strip();
  if (!strip) return Let::Away;
  LifeTool.stopSceneMove();
  strip->scrollTo(stop);
  driver.stepFrame();
  sweepkit::carryFinger(driver, id, from, p);
  *scroll = LifeTool.strip() ? LifeTool.strip()->getPositionX() : stop;
  touchDispatcher().ended(id, p);
  driver.stepFrames(kLandFrames);
  return sweepkit::placeAway(scene) ? Let::Away : Let::Done;
}

// Lets a thing that is still moving (a long fall, a ride down a slide) come to rest: steps until
// it has stood still and taken touches again for a sixth of a second, at most five seconds.
void settle(GameDriver& driver, LifeNode* item) {
  Point last(1e9f, 1e9f);
  for (int i = 0, still = 0; i < 300 && still < 10 && !isNodeGone(item); ++i) {
    Node* parent = item->getParent();
    Point now = parent ? parent->convertToWorldSpace(item->getPosition()) : item->getPosition();
    still = now.fuzzyEquals(last, 0.01f) && !item->_ignoreTouch ? still + 1 : 0;
    last = now;
    driver.stepFrame();
  }
}

// A thing a finger reaches must also lie in view: of its shown box, at least half its height
// (or 40 units of a taller one) and as much of its width on the screen, with the strip
// scrolled to it. Answers the shares on the screen when not.
bool inView(LifeNode* item, nlohmann::json* shares) {
  Rect b = sweep::shownBox(item);
  float w = std::min(b.getMaxX(), V.w) - std::max(b.getMinX(), 0.f);
  float h = std::min(b.getMaxY(), V.h) - std::max(b.getMinY(), 0.f);
  bool ok = w >= std::min(b.size.width / 2, sweep::kFinger) &&
            h >= std::min(b.size.height / 2, sweep::kFinger);
  if (!ok) {
    auto share = [](float part, float whole) {
      return whole > 0 ? std::round(std::max(part, 0.f) / whole * 100) / 100 : 0;
    };
    *shares = {share(w, b.size.width), share(h, b.size.height)};
  }
  return ok;
}

// Lets the strip come to rest after a release (a glide, a follow-scroll running out): steps
// until it has stood still for a tenth of a second, at most a second.
void stripAtRest(GameDriver& driver) {
  Strip* s = LifeTool.strip();
  float last = s ? s->getPositionX() : 0;
  for (int i = 0, still = 0; s && i < 60 && still < 6; ++i) {
    driver.stepFrame();
    s = LifeTool.strip();
    if (!s) return;
    float now = s->getPositionX();
    still = std::fabs(now - last) < 0.01f ? still + 1 : 0;
    last = now;
  }
}

// What the child sees once the strip is at rest, before any scroll: the thing must lie in view
// and a finger must reach a finger-sized part of it there (props and characters in front of it
// lifted away first). A thing inside a shut holder is left to `judgeLanding` (a tap on the
// holder gives it back). Answers the finding's details when not, else an empty object.
nlohmann::json judgeAtRest(LifeNode* item) {
  if (isNodeGone(item) || sweep::untouchableAncestor(item) || !LifeTool.strip()) return {};
  nlohmann::json shares;
  const bool seen = inView(item, &shares);
  sweep::FingerReach r = sweep::probeFinger(item, false, true);
  if (seen && r.grid.fingerSized) return {};
  nlohmann::json f{{"atRest", true}, {"reached", std::round(r.grid.fraction() * 100) / 100}};
  Node* front = r.front.get();
  f["front"] = nodeRef(isNodeGone(front) ? nullptr : front);
  if (!front && r.frontIsNothing) f["front"]["class"] = "(nothing)";
  if (!seen) f["onScreen"] = shares;
  Node* parent = item->getParent();
  Point at = parent ? parent->convertToWorldSpace(item->getPosition()) : item->getPosition();
  f["pos"] = pointJson(LifeTool.strip()->convertToNodeSpace(at));
  return f;
}

}  // namespace

SweepReport runReleasesSweep(GameDriver& driver, int from, int* next,
                             const std::string& progressFile) {
  SweepReport report = sweepkit::emptyReport();
  *next = -1;
  Scene* scene = Director::instance().getRunningScene();
  Strip* strip = LifeTool.strip();
  if (dynamic_cast<SelectScene*>(scene) || !strip) return report;  // the hub has nothing to let go
  const std::vector<float> stops = scrollStops(strip);
  const std::vector<Point> points = releasePoints();
  // Releases in order: by scroll, then point, then item.
  const bool everyKind = sweepEveryKind();
  const int items = everyKind ? kItems : kKindProp;
  const int count = int(stops.size() * points.size()) * items;
  int lo = 0, hi = 0, letGoCount = 0;
  sweepkit::partRange(count, &lo, &hi);
  // Each release is tried in a forked copy of the place as it starts (every copy from the same
  // place at the same moment, its saves kept in memory), so that no release meets what another
  // left, however the sweep is split or ordered.
  std::string handBack =
      (progressFile.empty() ? (std::filesystem::temp_directory_path() / "town-releases").string() : progressFile) +
      ".release." + std::to_string(::getpid());
  int i = std::max(lo, from);
  for (; i < hi; ++i) {
    const int kind = i % items;
    const Point p = points[size_t(i / items) % points.size()];
    const float stop = stops[size_t(i / items) / points.size()];
    auto trial = [&]() -> nlohmann::json {
      // Each release meets the same random numbers, however the sweep is split.
      rng().seed(unsigned(i) + 1);
      nlohmann::json back{{"letGo", false}, {"findings", nlohmann::json::array()}};
      // Items a finger could not take are set aside for another.
      std::set<LifeNode*> spent;
      Let let = Let::NoItem;
      LifeNode* item = nullptr;
      std::shared_ptr<LifeNode> keep;  // a holder may take it out of play (a dustbin)
      float scroll = stop;
      for (int tries = 0; tries < 3 && let == Let::NoItem; ++tries) {
        item = kind == kRole && tries == 0 ? roleFromBar(driver) : nullptr;
        if (sweepkit::placeAway(scene)) return back;
        if (!item && kind == kKindProp) item = pickKindProp(size_t(i / items), spent);
        else if (!item) item = kind == kRole ? pickFloorRole(spent) : pickProp(kind == kTallProp, spent);
        if (!item) break;
        keep = std::static_pointer_cast<LifeNode>(item->self());
        sweepkit::writeProgress(progressFile, i, item);
        let = letGo(driver, scene, item, stop, p, &scroll);
        if (let == Let::NoItem) spent.insert(item);
      }
      // No such item on the floor, or a door out, a pop-up: the place is no longer the one swept.
      if (let != Let::Done) return back;
      back["letGo"] = true;
      settle(driver, item);
      nlohmann::json lost;
      if (everyKind) {
        stripAtRest(driver);
        if (sweepkit::placeAway(scene)) return back;
        // Judged first where the strip came to rest, then (scrolled to it) by the landing rule.
        lost = judgeAtRest(item);
      }
      if (lost.empty()) lost = sweepkit::judgeLanding(driver, scene, item);
      if (sweepkit::placeAway(scene)) return back;
      nlohmann::json shares;
      if (lost.empty() && !isNodeGone(item) && !inView(item, &shares)) {
        Node* parent = item->getParent();
        Point at = parent ? parent->convertToWorldSpace(item->getPosition()) : item->getPosition();
        lost = {{"front", nodeRef(nullptr)},
                {"pos", pointJson(LifeTool.strip()->convertToNodeSpace(at))},
                {"onScreen", shares}};
      }
      if (lost.empty()) return back;
      nlohmann::json f = nodeRef(item);
      f["kind"] = "lost-rest";
      f["type"] = item->_myType;
      f["item"] = kItemNames[kind];
      f["at"] = pointJson(p);
      f["scroll"] = std::round(scroll * 10) / 10;
      f.update(lost);
      // A character's hand holds it: the holder named is the character.
      Node* holder = isNodeGone(item) ? nullptr : item->holder();
      while (holder && asLife(holder) && asLife(holder)->_myType == "PartNode")
        holder = holder->getParent();
      if (holder) f["holder"] = nodeRef(holder);
      back["findings"].push_back(f);
      return back;
    };
    int exit = 0;
    nlohmann::json back = sweepkit::inForkedCopy(handBack, trial, &exit);
    if (exit < 0) {
      // No copy could be made: the release is tried here, and the next in a fresh place.
      back = trial();
      if (i + 1 < hi) *next = i + 1;
    }
    if (back.is_object()) {
      letGoCount += back.value("letGo", false) ? 1 : 0;
      for (auto& f : back["findings"]) report.findings.push_back(f);
    } else {
      report.findings.push_back({{"kind", "crash"},
                                 {"class", nullptr},
                                 {"tag", nullptr},
                                 {"front", nodeRef(nullptr)},
                                 {"sweep", "check-releases"},
                                 {"item", kItemNames[kind]},
                                 {"at", pointJson(p)},
                                 {"scroll", std::round(stop * 10) / 10},
                                 {"exit", exit}});
    }
    if (*next >= 0) break;
  }
  std::fprintf(stderr, "check-releases: releases %d to %d of %d: %d let go\n", std::max(lo, from),
               std::min(i, hi - 1), count, letGoCount);
  return report;
}

}  // namespace town
