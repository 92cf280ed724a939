#include "host/floor_fall.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "host/bar/fixed_bars.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/node/life_node.h"
#include "host/scene_base.h"
#include "host/services/log.h"
#include "host/tools/reach_sweep.h"

namespace town {

namespace {

// The node that stands on the strip and holds `n` (or `n` itself).
Node* onStrip(Node* n, const Node* strip) {
  while (n && n->getParent() && n->getParent() != strip) n = n->getParent();
  return n && n->getParent() == strip ? n : nullptr;
}

bool holds(const Node* outer, const Node* inner) {
  for (const Node* p = inner; p; p = p->getParent())
    if (p == outer) return true;
  return false;
}


bool coversQuarter(const Rect& cover, const Rect& box) {
  float w = std::min(cover.getMaxX(), box.getMaxX()) - std::max(cover.getMinX(), box.getMinX());
  float h = std::min(cover.getMaxY(), box.getMaxY()) - std::max(cover.getMinY(), box.getMinY());
  return w > 0 && h > 0 && 4 * w * h >= box.size.width * box.size.height;
}

// A finger's width: how far clear of a screen-fixed button a thing rests where the strip stands.
constexpr float kFingerClear = 40;

// Whether `node` shows on the screen where the strip stands now: of its shown box, half its
// width and half its height (or a finger's width of a bigger one) on the screen, as the child
// sees it where it came to rest, before scrolling after it.
bool showsOnScreen(LifeNode* node) {
  Rect b = sweep::shownBox(node);
  float w = std::min(b.getMaxX(), V.w) - std::max(b.getMinX(), 0.f);
  float h = std::min(b.getMaxY(), V.h) - std::max(b.getMinY(), 0.f);
  return w >= std::min(b.size.width / 2, sweep::kFinger) && h >= std::min(b.size.height / 2, sweep::kFinger);
}

// Whether a screen box lies within the screen's width (no scroll brings more of it on).
bool acrossScreen(const Rect& b) { return b.getMinX() >= 0 && b.getMaxX() <= V.w; }

// Whether any part of `node` shows on the screen where the strip stands now (a finger that lets
// it go on the screen holds some part of it there).
bool meetsScreen(LifeNode* node) {
  Rect b = sweep::shownBox(node);
  return b.getMaxX() > 0 && b.getMinX() < V.w && b.getMaxY() > 0 && b.getMinY() < V.h;
}

// The strip's own x span the screen shows where the strip stands now, low end first.
std::pair<float, float> shownStripSpan(Strip* strip) {
  float a = strip->convertToNodeSpace(Point(0, 0)).x, b = strip->convertToNodeSpace(Point(V.w, 0)).x;
  return {std::min(a, b), std::max(a, b)};
}

// The strip's own x that a world x shows while the strip stands at its left or its right end.
float stripXAtEnd(Strip* strip, float worldX, bool left) {
  float local = std::fabs(float(strip->getScale()));
  float now = strip->getPositionX();
  float end = left ? std::max(strip->minX, strip->maxX) : std::min(strip->minX, strip->maxX);
  return strip->convertToNodeSpace(Point(worldX, 0)).x + (now - end) / local;
}

// The boxes (strip space) the screen-fixed buttons cover where the strip stands now (where it
// comes to rest: a release stops the slide a finger held at the screen's side) and, a button at
// the screen's left side, at the strip's left end, one at its right side, at the right end
// (where no scroll brings a thing out from under it); each with whether it is on the left side.
struct ButtonOver {
  Rect box;
  bool left;
  float margin;  // how far beside it a thing comes to rest
};
std::vector<ButtonOver> buttonsOverStrip(Strip* strip) {
  std::vector<ButtonOver> buttons;
  if (std::fabs(float(strip->getScale())) <= 0) return buttons;
  for (const Rect& b : fixedButtonBoxes(strip)) {
    bool left = b.getMidX() < V.w_2;
    Point a = strip->convertToNodeSpace(b.origin), c = strip->convertToNodeSpace(Point(b.getMaxX(), b.getMaxY()));
    float y = std::min(a.y, c.y), h = std::fabs(c.y - a.y);
    // At the strip's end on the button's side, just beside it: no scroll brings a thing out
    // from under it, nor further under it.
    float x0 = stripXAtEnd(strip, b.getMinX(), left), x1 = stripXAtEnd(strip, b.getMaxX(), left);
    buttons.push_back({Rect(std::min(x0, x1), y, std::fabs(x1 - x0), h), left, 2});
    // Where the strip stands now, when not at that end, a finger's width clear of it: the child
    // may scroll a little further toward the button before reaching for it.
    if (std::fabs(std::min(x0, x1) - std::min(a.x, c.x)) >= 0.5f)
      buttons.push_back({Rect(std::min(a.x, c.x), y, std::fabs(c.x - a.x), h), left, 2 + kFingerClear});
  }
  return buttons;
}

// The strip-space y of the screen's bottom edge, the higher of where it stands now and where it
// stands once the strip is scrolled to centre strip x `x` (as a child brings a thing into view,
// and as the sweeps look at it): a place whose strip stands in a holder that follows the scroll
// (`updateBgNodeY`: the supermarket's raised fruit section) shows the strip lower at some.
float bottomEdgeOver(Strip* strip, float x) {
  float now = strip->convertToNodeSpace(Point(0, 0)).y;
  BaseMainLayer* layer = LifeTool.layer();
  Node* holder = strip->getParent();
  if (!layer || !holder || holder == layer) return now;
  Affine t = holder->nodeToWorldTransform();
  float ps = std::sqrt(t.a * t.a + t.b * t.b);
  if (ps <= 0) return now;
  float p0 = strip->getPositionX();
  float lo = std::min(strip->minX, strip->maxX), hi = std::max(strip->minX, strip->maxX);
  float centred = std::clamp(p0 + (V.w_2 - strip->convertToWorldSpace(Point(x, 0)).x) / ps, lo, hi);
  if (std::fabs(centred - p0) < 0.5f) return now;
  strip->setPositionX(centred);
  layer->updateBgNodeY();
  float there = strip->convertToNodeSpace(Point(0, 0)).y;
  strip->setPositionX(p0);
  layer->updateBgNodeY();
  return std::max(now, there);
}

}  // namespace

std::vector<Rect> fixedButtonBoxes(Strip* strip) {
  std::vector<Rect> out;
  auto add = [&](Node* n) {
    if (n && !isNodeGone(n) && n->isVisibleCascade()) out.push_back(n->getBoundingBoxWorld());
  };
  if (!strip) return out;
  if (auto* fixed = dynamic_cast<FixedNode*>(strip->_fixedNode.get()); fixed && !isNodeGone(fixed)) {
    add(fixed->_icon.get());
    if (StickerBar* s = fixed->_emojiBar.get()) add(s->_icon.get());
  }
  if (auto* sc = dynamic_cast<MarketScene*>(Director::instance().getRunningScene()))
    if (BaseButtonLayer* b = sc->getButtonLayer()) {
      add(b->_backBtn.get());
      add(b->_refreshButton.get());
    }
  return out;
}

Point floorPointInView(LifeNode* node, Point at, bool onScreenNow) {
  Strip* strip = LifeTool.strip();
  if (!strip || isNodeGone(node)) return at;
  Affine t = strip->nodeToWorldTransform();
  float scale = std::sqrt(t.a * t.a + t.b * t.b), local = std::fabs(float(strip->getScale()));
  if (scale <= 0 || local <= 0) return at;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width / scale, h = box.size.height / scale;
  // The strip x that a world x shows while the strip stands at its left or its right end.
  auto atEnd = [&](float worldX, bool left) { return stripXAtEnd(strip, worldX, left); };
  // Within the part of the strip that scrolls onto the screen and, with `onScreenNow`, on the
  // screen where the strip stands now (where it comes to rest: a release stops the slide a
  // finger held at the screen's side), so that the child sees it where it fell without
  // scrolling after it.
  float lo = atEnd(0, true) + w / 2, hi = atEnd(V.w, false) - w / 2;
  auto [shownLo, shownHi] = shownStripSpan(strip);
  if (onScreenNow && shownLo + w / 2 <= shownHi - w / 2) {
    lo = std::max(lo, shownLo + w / 2);
    hi = std::min(hi, shownHi - w / 2);
  }
  if (lo <= hi && (at.x < lo || at.x > hi)) at = floorPointBelow(Point(std::clamp(at.x, lo, hi), at.y), node);
  std::vector<ButtonOver> buttons = buttonsOverStrip(strip);
  // The lowest bottom that leaves a finger's part of it on the screen, now and once scrolled
  // into the screen's middle: half of its height, or 40 units of a taller one.
  float lowest = bottomEdgeOver(strip, at.x) + std::min(h / 2, 40.f) - h;
  // Where the floor at x reaches up to that: the floor point there.
  auto onScreen = [&](float x) -> std::optional<Point> {
    Point q = floorPointBelow(Point(x, lowest + 1), node);
    if (q.y >= lowest) return q;
    return std::nullopt;
  };
  // A step beside a button may meet the screen's bottom edge or another button.
  for (int pass = 0; pass < 3; ++pass) {
    bool moved = false;
    if (at.y < lowest) {
      // Up the floor at its x, else at the nearest x where the floor reaches up so far.
      std::optional<Point> up = onScreen(at.x);
      for (int k = 1; !up && k <= 60; ++k)
        for (float x : {at.x + 4.f * float(k), at.x - 4.f * float(k)})
          if (!up && x >= lo && x <= hi) up = onScreen(x);
      if (up) {
        at = *up;
        moved = true;
      }
    }
    for (const auto& [b, left, margin] : buttons) {
      if (!coversQuarter(b, Rect(at.x - w / 2, at.y, w, h))) continue;
      float x = left ? b.getMaxX() + w / 2 + margin : b.getMinX() - w / 2 - margin;
      Point next = floorPointBelow(Point(x, at.y), node);
      if (std::fabs(next.x - at.x) < 0.5f) continue;  // the floor ends there
      at = next;
      moved = true;
    }
    if (!moved) break;
  }
  return at;
}

Point pointBesideFixedButtons(LifeNode* node, const Node* space, Point at) {
  Strip* strip = LifeTool.strip();
  if (!strip || !space || isNodeGone(node)) return at;
  Affine t = strip->nodeToWorldTransform();
  float scale = std::sqrt(t.a * t.a + t.b * t.b);
  if (scale <= 0) return at;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width / scale, h = box.size.height / scale;
  Point p = strip->convertToNodeSpace(space->convertToWorldSpace(at));
  bool moved = false;
  for (const auto& [b, left, margin] : buttonsOverStrip(strip)) {
    if (!coversQuarter(b, Rect(p.x - w / 2, p.y, w, h))) continue;
    p.x = left ? b.getMaxX() + w / 2 + margin : b.getMinX() - w / 2 - margin;
    moved = true;
  }
  return moved ? space->convertToNodeSpace(strip->convertToWorldSpace(p)) : at;
}

Point floorPointClearOfFixtures(LifeNode* node, Point at) {
  Strip* strip = LifeTool.strip();
  if (!strip || isNodeGone(node)) return at;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width, h = box.size.height;
  // A few fixtures may stand one in front of the other.
  for (int pass = 0; pass < 4; ++pass) {
    Point world = strip->convertToWorldSpace(at);
    Rect landed(world.x - w / 2, world.y, w, h);
    Point middle = landed.center();
    int depth = floorDepth(at.y);
    Node* hider = nullptr;
    for (LifeNode* f : LifeTool.getNodesByRect(landed, {"StaticNode"})) {
      if (isNodeGone(f) || holds(node, f) || f->_ignoreTouch || f->_keepsFallBehind || !f->hasTapHandlers() ||
          !f->isVisibleCascade())
        continue;
      Node* top = onStrip(f, strip);
      if (!top || top->getLocalZOrder() <= depth || !f->getTouchBox().containsPoint(middle)) continue;
      if (!hider || top->getBoundingBoxWorld().getMinY() < hider->getBoundingBoxWorld().getMinY()) hider = top;
    }
    if (!hider) return at;
    float foot = strip->convertToNodeSpace(Point(0, hider->getBoundingBoxWorld().getMinY())).y;
    Point next = floorPointBelow(Point(at.x, foot - kFallInFront), node);
    if (next.y >= at.y) return at;
    at = next;
  }
  return at;
}

namespace {

// Calls `fn` on every live node below `node`, at any depth.
void forEachCarried(LifeNode* node, const std::function<void(LifeNode*)>& fn) {
  if (isNodeGone(node)) return;
  std::function<void(Node*)> walk = [&](Node* n) {
    for (auto& c : n->getChildren()) {
      if (LifeNode* l = asLife(c.get()); l && !isNodeGone(l)) fn(l);
      walk(c.get());
    }
  };
  walk(node);
}

}  // namespace

void updateCarriedNodeData(LifeNode* node) {
  forEachCarried(node, [](LifeNode* l) {
    if (LifeTool.isRegistered(l)) LifeTool.updateNodeData(l);
  });
}

void registerCarriedNodes(LifeNode* node) {
  forEachCarried(node, [](LifeNode* l) {
    if (l->_myType == "DynamicNode" || l->_myType == "RoleNode") LifeTool.updateNodeData(l);
  });
}

namespace {

// Hides the role bar for a moment: the rest check asks a finger as it finds the place once the
// child has shut the bar it took a character from (shut, the bar lies below the screen and
// takes nothing).
class RoleBarShut {
 public:
  explicit RoleBarShut(Strip* strip) {
    auto* fixed = dynamic_cast<FixedNode*>(strip->_fixedNode.get());
    RoleBar* bar = fixed && !isNodeGone(fixed) ? fixed->_bar.get() : nullptr;
    if (bar && !isNodeGone(bar) && bar->isVisible()) {
      bar_ = bar;
      bar->setVisible(false);
    }
  }
  ~RoleBarShut() {
    if (bar_) bar_->setVisible(true);
  }
  RoleBarShut(const RoleBarShut&) = delete;
  RoleBarShut& operator=(const RoleBarShut&) = delete;

 private:
  RoleBar* bar_ = nullptr;
};

}  // namespace

namespace {

using TouchOrder = std::vector<std::shared_ptr<Node>>;

// Whether `node` or what it carries takes touches of its own (an armature): then the order of
// what takes touches changes as it is stood elsewhere, and is made anew for each place tried.
bool bindsTouch(Node* node) {
  if (node->isTouchBound()) return true;
  for (auto& c : node->getChildren())
    if (bindsTouch(c.get())) return true;
  return false;
}

// restReach with the screen's touch order made beforehand (the role bar shut), or made here.
RestReach restReachIn(LifeNode* node, const TouchOrder* given);

// The touch order of the screen with the role bar shut, made once for the places a search tries
// with one node (what takes touches stays as it is while the node is stood here and there),
// unless the node takes touches of its own.
class TouchOrderCache {
 public:
  explicit TouchOrderCache(LifeNode* node) : node_(node) {}
  RestReach reach() {
    if (!made_) {
      made_ = true;
      if (!bindsTouch(node_)) {
        Strip* strip = LifeTool.strip();
        if (strip) {
          RoleBarShut shut(strip);
          order_ = touchDispatcher().frontToBack();
          have_ = true;
        }
      }
    }
    return restReachIn(node_, have_ ? &order_ : nullptr);
  }

 private:
  LifeNode* node_;
  TouchOrder order_;
  bool made_ = false, have_ = false;
};

}  // namespace

RestReach restReach(LifeNode* node) { return restReachIn(node, nullptr); }

namespace {

// While one lives, the toolkit's touch search answers from what lies near one world box: the
// registered nodes of the buckets the box spans whose touch box meets it, each point asked with
// the default search's own rules (an armature's or a package's own search is left as it is).
class NearTouchSearch {
 public:
  NearTouchSearch(Strip* strip, Rect box) {
    if (LifeTool.getCanTocuhNodeByPoint) return;
    box = Rect(box.getMinX() - 2, box.getMinY() - 2, box.size.width + 4, box.size.height + 4);
    Point a = strip->convertToNodeSpace(box.origin), b = strip->convertToNodeSpace(Point(box.getMaxX(), box.getMaxY()));
    int b0 = int(std::floor(std::min(a.x, b.x) / LifeTool.INTERVAL_LENGTH));
    int b1 = int(std::floor(std::max(a.x, b.x) / LifeTool.INTERVAL_LENGTH));
    if (b1 - b0 > 8) return;
    static const std::vector<std::string> kinds = {"DynamicNode", "RoleNode", "StaticNode"};
    for (const std::string& kind : kinds) {
      auto kt = LifeTool.mapTable.find(kind);
      if (kt == LifeTool.mapTable.end()) continue;
      for (int k = b0; k <= b1; ++k) {
        auto bt = kt->second.find(std::to_string(k));
        if (bt == kt->second.end()) continue;
        for (auto& h : bt->second) {
          LifeNode* n = h.get();
          if (isNodeGone(n) || n->_ignoreTouch || !n->hasTapHandlers() || !n->isVisibleCascade()) continue;
          Rect t = n->getTouchBox();
          if (!t.intersectsRect(box) || LifeToolT::untouchableCarrier(n)) continue;
          if (std::find_if(near_.begin(), near_.end(), [n](const Near& e) { return e.node == n; }) != near_.end()) continue;
          near_.push_back({n, t});
        }
      }
    }
    on_ = true;
    LifeTool.getCanTocuhNodeByPoint = [this](const Point& world, const std::vector<std::string>& ks) {
      if (!ks.empty()) return LifeTool.defaultTouchSearch(world, ks);
      std::vector<LifeNode*> out;
      for (const Near& e : near_)
        if (e.touch.containsPoint(world) && e.node->canBeTouch(world)) out.push_back(e.node);
      return out;
    };
  }
  ~NearTouchSearch() {
    if (on_) LifeTool.getCanTocuhNodeByPoint = nullptr;
  }
  NearTouchSearch(const NearTouchSearch&) = delete;
  NearTouchSearch& operator=(const NearTouchSearch&) = delete;

 private:
  struct Near {
    LifeNode* node;
    Rect touch;
  };
  std::vector<Near> near_;
  bool on_ = false;
};

RestReach restReachIn(LifeNode* node, const TouchOrder* given) {
  RestReach out;
  Strip* strip = LifeTool.strip();
  if (!strip || isNodeGone(node) || !strip->isRunning() || LifeTool.buildingList()) return out;
  if (!node->isVisibleCascade()) return out;
  Rect touch = node->getTouchBox();
  if (touch.size.width < 1 || touch.size.height < 1) return out;
  RoleBarShut shut(strip);
  // Only what lies under the node is asked: the touch search sorts what it finds at a point by
  // draw order among those alone, not by a walk of the whole scene.
  TouchOrder own;
  if (!given) own = touchDispatcher().frontToBack();
  const TouchOrder& order = given ? *given : own;
  NearTouchSearch near(strip, sweep::shownBox(node));
  std::map<Node*, int> fronts;
  bool popup = false;
  auto inModal = [](const Node* n) {
    for (; n; n = n->getParent())
      if (n->isTouchModal()) return true;
    return false;
  };
  // 2 where a finger beginning at `p` takes the node, 1 what it carries, else 0 (what takes
  // the finger instead is counted).
  auto reaches = [&](const Point& p) {
    std::shared_ptr<Node> claimer = touchDispatcher().probe(p, &order);
    if (claimer.get() != strip) {
      if (claimer) ++fronts[claimer.get()];
      if (claimer && inModal(claimer.get())) popup = true;
      return 0;
    }
    // The search a finger beginning here meets (LifeTool.probeTouch without the touches
    // held or blocked right now).
    LifeNode* l = LifeTool.getTouchNodeByPoint(p);
    if (l == node) return 2;
    if (l && node->isAncestorOf(l)) return 1;
    if (l) ++fronts[l];
    return 0;
  };
  sweep::FingerGrid grid = sweep::sampleFinger(sweep::shownBox(node), reaches);
  if (grid.offScreen || popup) return out;
  out.known = true;
  out.reached = grid.fingerSized;
  // A character is taken by a finger on its body (its middle or its head), not only by its
  // legs: what covers its body counts first.
  if (out.reached && node->_myType == "RoleNode") {
    fronts.clear();
    bool body = false;
    for (const Point& p : sweep::bodyAims(node))
      if (reaches(p)) {
        body = true;
        break;
      }
    out.reached = body;
  }
  int most = 0;
  for (auto& [f, count] : fronts)
    if (count > most) {
      most = count;
      out.front = Handle<Node>(f->self());
    }
  return out;
}

// Scrolls the strip for a moment so that a world box lies wholly on the screen as far as the
// strip lets it (centred, as a finger would bring it there), with the strip's holder and the
// screen-fixed bars where they stand at that scroll, and back.
class ScrollIntoView {
 public:
  ScrollIntoView(Strip* strip, const Rect& box) : strip_(strip), from_(strip->getPositionX()) {
    if (box.getMinX() >= 0 && box.getMaxX() <= V.w) return;
    Node* holder = strip->getParent();
    Affine t = holder ? holder->nodeToWorldTransform() : Affine();
    float ps = holder ? std::sqrt(t.a * t.a + t.b * t.b) : 1;
    if (ps <= 0) return;
    float lo = std::min(strip->minX, strip->maxX), hi = std::max(strip->minX, strip->maxX);
    float to = std::clamp(from_ + (V.w_2 - box.getMidX()) / ps, lo, hi);
    if (std::fabs(to - from_) < 0.5f) return;
    moved_ = true;
    place(to);
  }
  ~ScrollIntoView() {
    if (moved_) place(from_);
  }
  ScrollIntoView(const ScrollIntoView&) = delete;
  ScrollIntoView& operator=(const ScrollIntoView&) = delete;

 private:
  void place(float x) {
    strip_->setPositionX(x);
    if (BaseMainLayer* layer = LifeTool.layer()) layer->updateBgNodeY();
    if (auto* fixed = dynamic_cast<FixedNode*>(strip_->_fixedNode.get()); fixed && !isNodeGone(fixed)) fixed->follow();
  }
  Strip* strip_;
  float from_;
  bool moved_ = false;
};

// Keeps a node's position, touch flag and registration while it stands at trial points to ask
// a finger, and puts them back when it ends.
class TrialStand {
 public:
  TrialStand(const TrialStand&) = delete;
  TrialStand& operator=(const TrialStand&) = delete;

 protected:
  explicit TrialStand(LifeNode* node)
      : node_(node), pos_(node->getPosition()), ignore_(node->_ignoreTouch), registered_(LifeTool.isRegistered(node)) {}
  ~TrialStand() {
    node_->setPosition(pos_);
    node_->_ignoreTouch = ignore_;
    if (registered_)
      LifeTool.updateNodeData(node_);
    else
      LifeTool.clearNodeData(node_);
    updateCarriedNodeData(node_);
  }
  // Stands it at `p` (its parent's space), touchable, where the touch search finds it.
  void standAt(Point p) {
    node_->setPosition(p);
    node_->_ignoreTouch = false;
    LifeTool.updateNodeData(node_);
    updateCarriedNodeData(node_);
  }

  LifeNode* node_;

 private:
  Point pos_;
  bool ignore_, registered_;
};

// Stands a falling node on its floor with its bottom centre at strip points to ask a finger,
// and puts it back as it was.
class RestTrial : TrialStand {
 public:
  RestTrial(LifeNode* node, Node* floor, const std::function<int(Point)>& depth)
      : TrialStand(node), floor_(floor), depth_(depth), z_(node->getLocalZOrder()) {}
  ~RestTrial() { node_->setLocalZOrder(z_); }

  RestReach at(Point bottom) {
    Strip* strip = LifeTool.strip();
    Point anchorOffset((node_->getAnchorPoint().x - 0.5f) * node_->getContentSize().width * node_->getScaleX(),
                       node_->getAnchorPoint().y * node_->getContentSize().height * node_->getScaleY());
    node_->setLocalZOrder(depth_(bottom));
    standAt(floor_->convertToNodeSpace(strip->convertToWorldSpace(bottom)) + anchorOffset);
    // Asked as a finger finds it once the child has scrolled it wholly onto the screen.
    ScrollIntoView view(strip, sweep::shownBox(node_));
    return touches_.reach();
  }

 private:
  TouchOrderCache touches_{node_};
  Node* floor_;
  const std::function<int(Point)>& depth_;
  int z_;
};

// The strip-space box of a node's world box.
Rect stripBoxOf(Strip* strip, const Rect& world) {
  Point a = strip->convertToNodeSpace(world.origin), b = strip->convertToNodeSpace(Point(world.getMaxX(), world.getMaxY()));
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// How many places a fall tries before it keeps the first one.
constexpr int kMaxRestTrials = 48;

// Whether the release of `node` being judged let it go where it showed on the screen.
bool releasedOnScreen(const LifeNode* node);

}  // namespace

// ---------------- The finger's release ----------------

namespace {

// Removes the last (innermost) element of a scope stack that `is` names.
template <class Stack, class Is>
void eraseInnermost(Stack& stack, Is is) {
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (is(*it)) {
      stack.erase(std::next(it).base());
      return;
    }
}

// The releases a finger makes, innermost last: the node and whether the finger was on the screen.
std::vector<std::pair<const LifeNode*, bool>>& fingerReleases() {
  static std::vector<std::pair<const LifeNode*, bool>> releases;
  return releases;
}

}  // namespace

FingerReleaseScope::FingerReleaseScope(LifeNode* node, Point finger) : node_(node) {
  fingerReleases().emplace_back(node, finger.x >= 0 && finger.x <= V.w && finger.y >= 0 && finger.y <= V.h);
}

FingerReleaseScope::~FingerReleaseScope() {
  eraseInnermost(fingerReleases(), [&](const auto& r) { return r.first == node_; });
}

std::optional<bool> fingerReleaseOnScreen(const LifeNode* node) {
  auto& releases = fingerReleases();
  for (auto it = releases.rbegin(); it != releases.rend(); ++it)
    if (it->first == node) return it->second;
  return std::nullopt;
}

bool letGoByFingerOnScreen(const LifeNode* node) { return fingerReleaseOnScreen(node).value_or(false); }

Point floorRestPoint(LifeNode* node, Node* floor, Point at, const std::function<int(Point)>& depth) {
  Strip* strip = LifeTool.strip();
  if (!strip || isNodeGone(node)) return at;
  // Let go on the screen (a finger always is, whatever part of the thing it holds stands beyond
  // the screen's edge; a script may let go beyond it), it rests on the screen where the strip
  // stands: fallen where it was let go, or where a holder that took it lets it fall (beside its
  // foot).
  auto [shownLo, shownHi] = shownStripSpan(strip);
  const bool onScreen = (at.x >= shownLo && at.x <= shownHi) || releasedOnScreen(node) || letGoByFingerOnScreen(node);
  Point base = floorPointInView(node, at, onScreen);
  base = floorPointInView(node, floorPointClearOfFixtures(node, base), onScreen);
  if (!floor || !node->isVisibleCascade()) return base;
  RestTrial trial(node, floor, depth);
  RestReach first = trial.at(base);
  if (!first.known || first.reached) return base;
  Affine t = strip->nodeToWorldTransform();
  float scale = std::sqrt(t.a * t.a + t.b * t.b);
  if (scale <= 0) return base;
  Rect box = node->getBoundingBoxWorld();
  float w = box.size.width / scale;
  // Places to try, cheapest first: beside and in front of what covers it (a fixture's foot, an
  // invisible wall's sides, a button's side), then rings around where it fell.
  struct Place {
    float cost;
    Point p;
  };
  std::vector<Place> open;
  std::vector<Point> seen{base};
  auto add = [&](Point raw, float bias) {
    Point q = floorPointInView(node, floorPointBelow(raw, node), onScreen);
    for (const Point& s : seen)
      if (s.distance(q) < 4) return;
    seen.push_back(q);
    open.push_back({q.distance(base) * bias, q});
  };
  auto besideFront = [&](const Handle<Node>& front, Point from) {
    Node* f = front.get();
    if (!f || isNodeGone(f)) return;
    Rect fb = stripBoxOf(strip, f->getBoundingBoxWorld());
    add(Point(from.x, fb.getMinY() - kFallInFront), 0.1f);
    add(Point(fb.getMinX() - w / 2 - 4, from.y), 0.1f);
    add(Point(fb.getMaxX() + w / 2 + 4, from.y), 0.1f);
    add(Point(fb.getMinX() - w / 2 - 4, fb.getMinY() - kFallInFront), 0.15f);
    add(Point(fb.getMaxX() + w / 2 + 4, fb.getMinY() - kFallInFront), 0.15f);
    // Behind it so far up the floor that it shows over it (a row of things along the floor's
    // front edge).
    add(Point(from.x, fb.getMaxY() + 2), 0.2f);
  };
  besideFront(first.front, base);
  for (int ring = 1; ring <= 12; ++ring)
    for (int k = 0; k < 12; ++k) {
      float a = float(k) * float(kPi) / 6, r = 24.f * float(ring);
      add(Point(base.x + r * std::cos(a), base.y + r * std::sin(a)), 1);
    }
  for (int tries = 0; tries < kMaxRestTrials && !open.empty(); ++tries) {
    auto best = std::min_element(open.begin(), open.end(), [](const Place& a, const Place& b) { return a.cost < b.cost; });
    Point q = best->p;
    open.erase(best);
    RestReach r = trial.at(q);
    if (r.known && r.reached) return q;
    if (r.known) besideFront(r.front, q);
  }
  // None is found: it rests in front of what covers it, never where it is covered.
  Point front = base;
  if (Node* f = first.front.get(); f && !isNodeGone(f)) {
    Rect fb = stripBoxOf(strip, f->getBoundingBoxWorld());
    if (fb.getMinY() - kFallInFront < base.y)
      front = floorPointInView(node, floorPointBelow(Point(base.x, fb.getMinY() - kFallInFront), node), onScreen);
  }
  release_print("[PLACE] no floor point in view where a finger reaches it, rests in front of what covers it:",
                node->className(), first.front ? first.front->className() : std::string("?"));
  return front;
}

// ---------------- The holders' rest check ----------------

bool inRoleBar(const Node* n) {
  for (const Node* p = n; p; p = p->getParent())
    if (dynamic_cast<const RoleBar*>(p)) return true;
  return false;
}

namespace {

// The releases being judged, innermost last: the node let go, and whether a holder that took it
// was refused (no point of its area where a finger reaches it).
struct HolderRestFrame {
  const LifeNode* node = nullptr;
  bool refused = false;
  bool relaying = false;
  bool letGoOnScreen = false;  // let go where it showed on the screen (a script may let go beyond)
  bool heldOnScreen = false;   // a finger let it go on the screen (some part of it shows there)
  LifeNode* live = nullptr;
  // Where it stood when let go: its parent, place, size and depth there, and its anchor (world).
  Handle<Node> letGoParent;
  Point letGoAt, letGoScale, letGoWorld;
  int letGoZ = 0;
  bool letGoIgnore = false;
  // A character a holder seated (LifeNode::placeNode): the holder, the point it laid it at and
  // where the node stood right after, judged once the holder is done (its pose, its turn and
  // the offsets it adds after laying it are the seat's).
  Handle<Node> seatParent;
  Point seatAt, seatLaidAt;
  bool seatJudged = false;
};
std::vector<HolderRestFrame>& holderRestFrames() {
  static std::vector<HolderRestFrame> frames;
  return frames;
}
HolderRestFrame* frameOf(const LifeNode* node) {
  auto& frames = holderRestFrames();
  for (auto it = frames.rbegin(); it != frames.rend(); ++it)
    if (it->node == node) return &*it;
  return nullptr;
}

// The innermost release whose thing `node` carries (wrapped in it).
HolderRestFrame* standInFrame(const LifeNode* node) {
  if (isNodeGone(node)) return nullptr;
  auto& frames = holderRestFrames();
  for (auto it = frames.rbegin(); it != frames.rend(); ++it)
    if (it->node && it->node != node && node->isAncestorOf(it->node)) return &*it;
  return nullptr;
}

// A wrapping a holder laid where no finger reaches it, nor near there: it falls instead.
Handle<LifeNode>& fallingStandIn() {
  static Handle<LifeNode> n;
  return n;
}

bool releasedOnScreen(const LifeNode* node) {
  const HolderRestFrame* f = frameOf(node);
  return f && (f->letGoOnScreen || f->heldOnScreen);
}

// Stands a node a holder laid at points of the holder's space to ask a finger, and puts it back
// as it was (its hop goes on from there).
class HolderTrial : TrialStand {
 public:
  HolderTrial(LifeNode* node, bool onScreen) : TrialStand(node), onScreen_(onScreen) {}

  RestReach at(Point p) {
    standAt(p);
    // Let go on the screen, it must show on the screen where the strip stands (where it comes
    // to rest after the release): the child finds it there without scrolling, so a point where
    // it does not is not reached, nor one where a finger there meets something else first (a
    // screen-fixed button over the screen's corner). (A script may let go beyond the screen.)
    if (onScreen_) {
      RestReach here;
      here.known = true;
      if (!showsOnScreen(node_)) return here;
      here = touches_.reach();
      if (!here.known || !here.reached || acrossScreen(sweep::shownBox(node_))) return here;
    }
    // And where the child brings it wholly onto the screen (at the next start too).
    ScrollIntoView view(LifeTool.strip(), sweep::shownBox(node_));
    return touches_.reach();
  }
  // Whether a point is worth a trial: let go on the screen, it shows on the screen there.
  bool mayShowAt(Point p) {
    if (!onScreen_) return true;
    node_->setPosition(p);
    return showsOnScreen(node_);
  }

 private:
  bool onScreen_;
  TouchOrderCache touches_{node_};
};

// How many points of a holder's area the check tries before the holder is refused.
constexpr int kMaxHolderTrials = 48;

}  // namespace

namespace {

struct LiftedFrom {
  Handle<LifeNode> node;
  Handle<Node> parent;
  Point at;
  float stripX = 0;  // where the strip stood
};
LiftedFrom& lastLift() {
  static LiftedFrom lift;
  return lift;
}

}  // namespace

namespace {

// Stands a seated character where its holder leaves it to ask a finger, and puts it back.
class SeatTrial : TrialStand {
 public:
  explicit SeatTrial(LifeNode* node) : TrialStand(node) {}
  // Let go on the screen, it is asked where the strip stands (the child finds it where it came
  // to rest, without scrolling after it): it must show on the screen there and a finger on what
  // shows take it. Else as a finger finds it once it is scrolled into view.
  RestReach at(Point p, bool onScreen) {
    standAt(p);
    if (onScreen) {
      if (showsOnScreen(node_)) return restReach(node_);
      RestReach off;
      off.known = true;
      return off;
    }
    ScrollIntoView view(LifeTool.strip(), sweep::shownBox(node_));
    return restReach(node_);
  }
};

// Whether a character a holder seated fails the rest check where the holder left it: let go
// where it showed on the screen, it does not show on the screen there as the strip stands, or
// no finger on its body takes it there (covered only by a prop or character outside the
// holder, it stays: a finger lifts that first). Put back where it lay in the holder it came
// from, it stays as the holder lays it.
bool seatFails(HolderRestFrame& f) {
  LifeNode* node = f.live;
  Node* parent = f.seatParent.get();
  if (!node || isNodeGone(node) || !parent || !LifeTool.strip()) return false;
  // Shown under the strip while it stays the holder's (LifeTool.changeParentToRootNode), it is
  // judged where it shows.
  const bool shownOnStrip = node->getParent() != parent && node->_rootHolder.get() == parent;
  if (node->getParent() != parent && !shownOnStrip) return false;
  if (LifeNode* h = asLife(parent); h && h->_keepsFallBehind) return false;
  if (inRoleBar(parent) || !node->isVisibleCascade()) return false;
  // Where it will sit: the holder's point, with what the holder moved it by after laying it.
  Point at = shownOnStrip ? node->getPosition() : f.seatAt + (node->getPosition() - f.seatLaidAt);
  if (const LiftedFrom& l = lastLift(); l.node.get() == node && l.parent.get() == parent && l.at.distance(at) < kFallInFront)
    return false;
  RestReach r;
  {
    SeatTrial trial(node);
    r = trial.at(at, f.letGoOnScreen || f.heldOnScreen);
  }
  if (!r.known || r.reached) return false;
  if (LifeNode* front = asLife(r.front.get()); front && !isNodeGone(front) &&
                                               (front->_myType == "DynamicNode" || front->_myType == "RoleNode") &&
                                               !holds(parent, front) && !holds(node, front))
    return false;
  return true;
}

// The holder that seated a character where the rest check fails lets it go as a finger lifting
// it out would (it gets up), and it is back where it stood when let go (the release lets it fall
// from there by the fall's rule; a character handed on where it landed stays there).
void letSeatGo(HolderRestFrame& f) {
  LifeNode* node = f.live;
  Node* parent = f.seatParent.get();
  release_print("[PLACE] a holder seats it where it does not show on the screen or no finger takes its body; falls to the floor:",
                node->className(), "in " + (parent ? parent->className() : std::string("?")));
  if (node->_placeNodeAction) node->stopAction(node->_placeNodeAction);
  node->_placeNodeAction = 0;
  LifeTool.pickNode(node);
  if (isNodeGone(node)) return;
  if (auto* role = dynamic_cast<GenericRole*>(node)) role->recovery();
  node->setRotation(0);
  if (Node* back = f.letGoParent.get(); back && !isNodeGone(back) && back->isRunning()) {
    if (node->getParent() != back) node->reparent(back->self(), f.letGoZ);
    node->setLocalZOrder(f.letGoZ);
    node->setPosition(f.letGoAt);
    node->setScale(f.letGoScale.x, f.letGoScale.y);
  } else if (Node* p = node->getParent()) {
    node->setPosition(p->convertToNodeSpace(f.letGoWorld));
  }
  // Touched as it was there, where it stands now.
  node->_ignoreTouch = f.letGoIgnore;
  LifeTool.updateNodeData(node);
  updateCarriedNodeData(node);
}

}  // namespace

void noteLiftedFrom(LifeNode* node) {
  LiftedFrom& l = lastLift();
  l = {};
  if (isNodeGone(node) || !node->getParent()) return;
  l.node = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(node->self()));
  l.parent = Handle<Node>(node->getParent()->self());
  l.at = node->getPosition();
  if (Strip* strip = LifeTool.strip()) l.stripX = strip->getPositionX();
}

HolderRestScope::HolderRestScope(LifeNode* node) : node_(node) {
  // Held on the screen: where the finger let it go lies on the screen, or, handed on within a
  // release, as that release was; else some part of it shows there.
  const HolderRestFrame* outer = frameOf(node);
  const bool live = node && !isNodeGone(node) && LifeTool.strip();
  const std::optional<bool> finger = fingerReleaseOnScreen(node);
  const bool held = finger ? *finger : outer ? outer->heldOnScreen : live && meetsScreen(node);
  HolderRestFrame& f = holderRestFrames().emplace_back();
  f.node = node;
  f.live = node;
  f.letGoOnScreen = live && showsOnScreen(node);
  f.heldOnScreen = live && held;
  if (node && !isNodeGone(node)) {
    if (Node* p = node->getParent()) f.letGoParent = Handle<Node>(p->self());
    f.letGoAt = node->getPosition();
    f.letGoScale = Point(node->getScaleX(), node->getScaleY());
    f.letGoZ = node->getLocalZOrder();
    f.letGoIgnore = node->_ignoreTouch;
    f.letGoWorld = node->worldpoint();
  }
}

HolderRestScope::~HolderRestScope() {
  eraseInnermost(holderRestFrames(), [&](const HolderRestFrame& f) { return f.node == node_; });
}

bool HolderRestScope::refused() const {
  // Its own frame: the innermost for the node (a hand-on or a stacking within a release nests
  // another for the same node). A character a holder seated is judged where the holder left it,
  // once it is done.
  HolderRestFrame* f = frameOf(node_);
  if (!f) return false;
  if (!f->seatJudged && f->seatParent.get()) {
    f->seatJudged = true;
    if (!f->refused && seatFails(*f)) {
      f->refused = true;
      letSeatGo(*f);
    }
  }
  return f->refused;
}

std::optional<Point> holderRestPoint(LifeNode* node, Node* parent, Point at) {
  HolderRestFrame* frame = frameOf(node);
  // A holder that wraps what it takes lays the wrapping (a gift box round a present): that
  // stands in for the thing let go.
  const bool standIn = !frame && (frame = standInFrame(node)) != nullptr;
  if (!frame || frame->relaying || isNodeGone(node) || !parent || node->getParent() != parent) return std::nullopt;
  // A character's seat or bed is judged once the holder is done with it (its pose, its turn):
  // HolderRestScope::refused (a body laid behind a piece the child set fails there). A holder that lays what it takes behind what stands in front on
  // purpose says so (as a fixture the fall leaves does).
  const bool role = node->_myType == "RoleNode";
  if (role && !standIn) {
    frame->seatParent = Handle<Node>(parent->self());
    frame->seatAt = at;
    frame->seatLaidAt = node->getPosition();
    frame->seatJudged = false;
  }
  if (role) return std::nullopt;
  if (LifeNode* h = asLife(parent); h && h->_keepsFallBehind) return std::nullopt;
  // What the role bar's characters hold is taken in the bar, not on the strip.
  if (inRoleBar(parent)) return std::nullopt;
  Strip* strip = LifeTool.strip();
  if (!strip || !node->isVisibleCascade()) return std::nullopt;
  // Let go on the screen (a finger holds some part of it there, however little), it rests where
  // it shows on the screen as the strip stands.
  HolderTrial trial(node, frame->letGoOnScreen || frame->heldOnScreen);
  // Put back where it lay in the holder it came from (within a few units: the holder lays it by
  // where it was let go), it stays as the holder lays it: as it lay, the strip standing where it
  // stood, or where it shows, the strip scrolled since.
  if (const LiftedFrom& l = lastLift();
      l.node.get() == node && l.parent.get() == parent && l.at.distance(at) < kFallInFront &&
      (std::fabs(strip->getPositionX() - l.stripX) < 1 || trial.mayShowAt(at)))
    return std::nullopt;
  // What it carries (a flower in its pot, food on a waffle machine) is taken where it lies too,
  // unless what covers it is the node's own (a gift box's lid over what the box holds).
  auto carriedCovered = [&] {
    bool covered = false;
    forEachCarried(node, [&](LifeNode* l) {
      if (covered || l->_myType != "DynamicNode" || !l->isVisibleCascade()) return;
      RestReach r = restReach(l);
      Node* f = r.front.get();
      covered = r.known && !r.reached && !(f && (f == node || node->isAncestorOf(f)));
    });
    return covered;
  };
  auto good = [&](const RestReach& r) { return r.known && r.reached && !carriedCovered(); };
  RestReach first = trial.at(at);
  // Where the holder lays it a finger takes it, it stays, whatever it lies in front of there
  // (things laid over each other are taken one after the other, as on the floor). Covered there
  // only by a prop or character outside the holder, it stays too: a finger lifts that first, and
  // the holder's own rule (a safe's inside, a slot) holds.
  if (!first.known || good(first)) return std::nullopt;
  if (LifeNode* f = asLife(first.front.get());
      first.reached == false && f && !isNodeGone(f) && (f->_myType == "DynamicNode" || f->_myType == "RoleNode") &&
      !holds(parent, f) && !holds(node, f))
    return std::nullopt;
  // What the holder already holds and a finger reached stays reached once the node is laid
  // again elsewhere in it, where one such point is near (a plant pot moved out from behind a
  // showcase's lamp is not stood in front of the photo frame beside it).
  std::map<LifeNode*, bool> reachedBefore;
  auto coversOthers = [&] {
    Rect nb = node->getBoundingBoxWorld();
    auto covers = [&](LifeNode* l) {
      if (l == node || isNodeGone(l) || l->_myType != "DynamicNode" || !l->isVisibleCascade() ||
          node->isAncestorOf(l) || !l->getBoundingBoxWorld().intersectsRect(nb))
        return false;
      auto it = reachedBefore.find(l);
      if (it == reachedBefore.end()) {
        // As it was before the node came: the touch search passes over the node.
        node->_ignoreTouch = true;
        RestReach was = restReach(l);
        node->_ignoreTouch = false;
        it = reachedBefore.emplace(l, was.known && was.reached).first;
      }
      if (!it->second) return false;
      RestReach now = restReach(l);
      return now.known && !now.reached;
    };
    for (auto& c : parent->getChildren()) {
      LifeNode* l = asLife(c.get());
      if (!l) continue;
      if (covers(l)) return true;
      // And what those carry (the goods in a packet on a counter).
      bool inside = false;
      if (l != node && !node->isAncestorOf(l)) forEachCarried(l, [&](LifeNode* k) { inside = inside || covers(k); });
      if (inside) return true;
    }
    return false;
  };
  // The nearest points of the holder's area first: along it and toward its front (down), then
  // toward its back.
  Rect box = node->getBoundingBox();
  float w = std::max(box.size.width, 1.f), h = std::max(box.size.height, 1.f);
  float step = std::max(4.f, std::min(w, h) / 3), reach = std::max(w, h) * 2 + 40;
  Point bottomOff(box.getMidX() - at.x, box.getMinY() - at.y);
  Size area = parent->getContentSize();
  bool bounded = parent != strip && area.width > 0 && area.height > 0;
  struct Place {
    float cost;
    Point p;
  };
  std::vector<Place> places;
  int n = int(reach / step);
  for (int i = -n; i <= n; ++i)
    for (int j = -n; j <= n; ++j) {
      if (i == 0 && j == 0) continue;
      float dx = float(i) * step, dy = float(j) * step;
      Point p(at.x + dx, at.y + dy);
      Point bottom = p + bottomOff;
      if (bounded && (bottom.x < 0 || bottom.x > area.width || bottom.y < 0 || bottom.y > area.height)) continue;
      places.push_back({std::fabs(dx) + std::fabs(dy) * (dy < 0 ? 1.5f : 3.f), p});
    }
  std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.cost < b.cost; });
  int tries = 0;
  std::optional<Point> covering;  // the nearest good point, which covers something it holds
  for (const Place& q : places) {
    if (!trial.mayShowAt(q.p)) continue;
    if (tries++ >= kMaxHolderTrials) break;
    RestReach r = trial.at(q.p);
    if (!good(r)) continue;
    if (!coversOthers()) return q.p;
    if (!covering) covering = q.p;
  }
  if (covering) return covering;
  // What stands in for the thing let go falls itself (the thing is inside it).
  if (standIn)
    fallingStandIn() = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(node->self()));
  else
    frame->refused = true;
  release_print("[PLACE] a holder lays it where no finger reaches it, nor near there; falls to the floor:",
                node->className(), "in " + parent->className(),
                "behind " + (first.front ? first.front->className() : std::string("?")));
  return std::nullopt;
}

bool holderRestFallsInstead(LifeNode* node) {
  Handle<LifeNode>& f = fallingStandIn();
  if (!node || f.get() != node) return false;
  f = Handle<LifeNode>();
  return true;
}

void holderRestRelay(LifeNode* node, bool on) {
  if (HolderRestFrame* f = frameOf(node)) f->relaying = on;
}

// ---------------- The floor point and laying into holders ----------------

Point floorPointBelow(const Point& sp, LifeNode* node) {
  BaseMainLayer* layer = LifeTool.layer();
  Polygon poly = layer ? layer->getFloorEdgePos(node) : Polygon{};
  if (poly.size() < 3) return Point(sp.x, std::min(sp.y, 0.0f) < 0 ? 0 : sp.y);
  float minX = poly[0].x, maxX = poly[0].x;
  for (auto& q : poly) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
  }
  float x = std::clamp(sp.x, minX + 1, maxX - 1);
  // The polygon's edges crossed by the vertical line at x give its inside spans.
  std::vector<float> ys;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point& a = poly[j];
    const Point& b = poly[i];
    if ((a.x <= x && b.x > x) || (b.x <= x && a.x > x)) ys.push_back(a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x));
  }
  std::sort(ys.begin(), ys.end());
  if (ys.size() < 2) return Point(x, sp.y);
  float best = 0;
  bool haveBelow = false;
  for (size_t i = 0; i + 1 < ys.size(); i += 2) {
    float lo = ys[i], hi = ys[i + 1];
    if (sp.y >= lo && sp.y <= hi) return Point(x, sp.y);  // already on the floor
    if (hi <= sp.y && (!haveBelow || hi > best)) {
      best = hi;
      haveBelow = true;
    }
  }
  if (haveBelow) return Point(x, best - 1);
  return Point(x, ys.front() + 1);  // below the floor: up to its front edge
}

Point floorPointOf(LifeNode* node, float disy) {
  if (!node || !LifeTool.strip()) return Point();
  Rect box = node->getBoundingBoxWorld();
  Point bottom = LifeTool.strip()->convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  bottom.y += disy;
  return floorPointBelow(bottom, node);
}

std::optional<float> floorTopY(LifeNode* node) {
  BaseMainLayer* layer = LifeTool.layer();
  if (!layer) return std::nullopt;
  Polygon poly = layer->getFloorEdgePos(node);
  if (poly.empty()) return std::nullopt;
  float m = poly[0].y;
  for (auto& p : poly) m = std::max(m, p.y);
  return m;
}

void keepWorldPlace(LifeNode* node, Node* newParent, int z) {
  Point world = node->worldpoint();
  float worldScale = node->getScaleX();
  for (Node* p = node->getParent(); p; p = p->getParent()) worldScale *= p->getScaleX();
  node->reparent(newParent->self(), z);
  node->setPosition(newParent->convertToNodeSpace(world));
  float parentScale = 1;
  for (Node* p = newParent; p; p = p->getParent()) parentScale *= p->getScaleX();
  if (parentScale != 0) node->setScale(worldScale / parentScale, std::fabs(worldScale / parentScale) * (node->getScaleY() < 0 ? -1 : 1));
}

std::optional<float> fallToFloor(LifeNode* node, const FloorParams& params) {
  if (isNodeGone(node) || !LifeTool.strip()) return std::nullopt;
  BaseMainLayer* layer = LifeTool.layer();
  Node* floor = layer ? layer->getFloorNode(node, nullptr) : LifeTool.strip();
  if (!floor) floor = LifeTool.strip();
  // It stands on its floor at the size it rests at, and rests where the fall's rule finds a
  // finger reaching it.
  if (node->getParent() != floor) keepWorldPlace(node, floor, node->getLocalZOrder());
  node->setScale(relativeScale(floor, node->_size));
  Point target = floorRestPoint(node, floor, params.pos, [](Point p) { return floorDepth(p.y); });
  node->setLocalZOrder(floorDepth(target.y));
  node->_floorIndex.reset();
  // The node's anchor point goes where its bottom centre should rest.
  Point anchorOffset((node->getAnchorPoint().x - 0.5f) * node->getContentSize().width * node->getScaleX(),
                     node->getAnchorPoint().y * node->getContentSize().height * node->getScaleY());
  Point dest = target + anchorOffset;
  if (!params.noSave) LifeTool.saveData(node, dest, floor);
  float dist = node->getPosition().distance(dest);
  float time = dist / 600.0f * params.timeFactor;
  node->_ignoreTouch = !params.noIgnore;
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(node->self()));
  bool noSnd = params.noSnd;
  float jh = params.jumpHigh.value_or(20), jt = params.jumpTime.value_or(0.2f);
  auto land = [h, noSnd, jh, jt]() {
    LifeNode* n = h.get();
    if (isNodeGone(n)) return;
    if (!noSnd) n->playClickSound(3);
    LifeTool.updateNodeData(n);
    updateCarriedNodeData(n);
    n->runAction(A::line({{"jumpTo", double(jt), n->getPosition(), double(jh * 0.3f), 1.0},
                          {"fn", [h] {
                             if (auto* m = h.get()) {
                               if (!m->_noIgnore) m->_ignoreTouch = false;
                             }
                           }}}));
  };
  if (time < 0.02f) {
    node->setPosition(dest);
    land();
    return 0.0f;
  }
  node->runAction(act::sequence({act::ease(act::moveTo(time, dest), "in", 2), act::fn(land)}));
  return time;
}

LifeNode* layIntoHolder(LifeNode* node, Node* parent, const PlaceParams& params) {
  if (isNodeGone(node) || !parent) return node;
  keepWorldPlace(node, parent, params.z.value_or(0));
  // Put on the strip itself without a depth, it sorts with the entries standing at its y.
  if (!params.z && parent == LifeTool.strip())
    node->setLocalZOrder(floorDepth(params.pos.value_or(node->getPosition()).y));
  // `size` is how big the node shows in this holder; its own `_size` stays what it is.
  float size = params.size.value_or(node->_size);
  node->setScale(relativeScale(parent, size));
  node->_floorIndex.reset();
  Point dest = params.pos.value_or(node->getPosition());
  if (!params.noSave) LifeTool.saveData(node, dest, parent);
  float high = params.high.value_or(20);
  float time = params.time.value_or(0.2f);
  LifeTool.updateNodeData(node);
  Handle<LifeNode> h(std::static_pointer_cast<LifeNode>(node->self()));
  bool noSnd = params.noSnd, noIgnore = params.noIgnore;
  // `noIgnore` leaves the node's touch flag as it is; otherwise the node takes no touch until
  // it has landed.
  if (!noIgnore) node->_ignoreTouch = true;
  auto done = [h, noSnd, noIgnore] {
    LifeNode* n = h.get();
    if (isNodeGone(n)) return;
    if (!noSnd) n->playClickSound(3);
    if (!noIgnore && !n->_noIgnore) n->_ignoreTouch = false;
    LifeTool.updateNodeData(n);
  };
  if (high <= 0) {
    node->setPosition(dest);
    done();
  } else {
    node->_placeNodeAction =
        node->runAction(act::sequence({act::jumpTo(time, dest, high, 1), act::fn(done)}));
  }
  return node;
}

void fallBeside(LifeNode* holder, LifeNode* node) {
  if (isNodeGone(holder) || isNodeGone(node) || !LifeTool.strip()) return;
  Rect hb = holder->getBoundingBoxWorld();
  Point side = LifeTool.strip()->convertToNodeSpace(Point(hb.getMaxX() + 20, hb.getMinY()));
  node->placeFloor(floorPointBelow(side, node));
}

}  // namespace town
