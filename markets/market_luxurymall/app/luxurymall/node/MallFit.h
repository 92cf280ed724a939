// Placement and tap rules the mall's fixtures share on every floor: the drop point of a
// released node, putting a node into a holder with its bottom centre on a point, the still tap
// of nodes that let the strip scroll, a tap bounce, the floor fallback and the flap door of the
// niche (reused by the shops' doors).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "host/life_tool.h"
#include "host/node/life_node.h"

namespace town::luxurymall {

class MainLayer;

// The running mall main layer, or null.
MainLayer* mallLayer();
// MARKET_BG_SCALE2 (1 when unset or not positive).
float bgScale();

inline bool isProp(const LifeNode* n) { return n && n->_myType == "DynamicNode"; }
inline bool isRole(const LifeNode* n) { return n && n->_myType == "RoleNode"; }

// What a holder judges a released node by: the bottom centre `p` of its on-screen box (with
// its children unless `cascade` is false) in the holder's space, and that box's size on screen.
struct DropBox {
  Point p;
  float w = 0;  // screen units
  float h = 0;
};
DropBox dropBox(LifeNode* node, const Node* holder, bool cascade = true);

// Clamps a point in place (absent bounds are skipped).
Point& clampPoint(Point& p, std::optional<float> minX, std::optional<float> maxX,
                  std::optional<float> minY = std::nullopt, std::optional<float> maxY = std::nullopt);

// Puts `node` into `holder` with the bottom centre of the node on `p` (holder space): the
// offset of the anchor (0.5, 0) is added and the node's own placeNode does the rest (saved).
LifeNode* putInto(LifeNode* node, Node* holder, Point p, PlaceParams how = {});

// The floor fallback: `node` falls to the floor in front of `holder`, or with `behind` to its
// own floor point.
void fallFrom(LifeNode* holder, LifeNode* node, bool behind = false);

// The front-or-behind fallback of desks and seats: a node released within the holder's width
// (drop point `p` in the holder's space) falls behind it when `p` lies above its content height
// / 1.5, in front of it otherwise; outside the width the answer is false (not handled).
bool fallFrontOrBehind(LifeNode* holder, LifeNode* node, Point p);

// Whether a released node lies over the face of a holder of content size `cs`: its drop point
// (`b`, holder space) within the width and below the top, and the middle of its box above the
// bottom edge. Tables and counters that lay props on a top drawn in perspective take a prop let
// go anywhere over their face and set it on the top (`nearestInPolygon`).
bool overFace(const DropBox& b, Size cs);
// The point of `poly` nearest to `p`: `p` itself inside, else the nearest point of its edges
// moved `inset` towards the inside, so that the polygon holds it.
Point nearestInPolygon(const Polygon& poly, Point p, float inset = 2);

// Whether `cover` lies over at least a quarter of `box`.
bool coversQuarter(const Rect& cover, const Rect& box);
// The shown fixtures meeting `box` (world) that are drawn in front of `holder` (a node on the
// strip, or inside one): they stand on the strip in front of the node that holds it.
std::vector<LifeNode*> fixturesInFront(LifeNode* holder, const Rect& box);
// Whether one of them takes touches over at least a quarter of `box`: what `holder` laid there
// would be hidden from a finger.
bool hiddenInFront(LifeNode* holder, const Rect& box);

// The box of what a fixture shows now: its own box and every shown picture of the plain
// sprites below it (a glow, a lit bulb, a screen, a plate sticking out), but not the props,
// characters and fixtures it holds. Fixtures whose pictures reach past their own box answer
// over this box, so a finger meets what the child sees in every state.
Rect shownPictureBox(LifeNode* node);
// Whether a strip point lies on the node's own box or on one of those pictures: such fixtures
// take a touch only there, so a picture sticking out on one side widens nothing else.
bool showsPictureAt(LifeNode* node, const Point& world);

// A slot node: a child fixture without a picture of its own that only receives drops. It takes
// the content size of its class (`_slotSize`, or the entry's `contentSize`) and ignores touch.
class SlotNode : public StaticNode {
 public:
  void ctor(const Value& params) override;
  Size _slotSize;
};

// The still tap of a node that must not block scrolling: every touch goes on to the strip
// (its move once the finger went more than 5 units sideways); the node acts at the end only
// when the finger stayed within 5 units and no other finger is down.
struct StillTap {
  // The third floor's variant hands on only the moves after the one that crossed 5 units.
  bool passCrossingMove = true;
  Point start;
  bool moved = false;
  bool active = false;
  void began(LifeNode* node, float x, float y, const Touches& t);
  void movedTo(LifeNode* node, float x, float y, const Touches& t);
  // True when the touch counts as a tap. `otherFinger` is set when it was dropped because
  // another finger is down.
  bool ended(LifeNode* node, float x, float y, const Touches& t, bool* otherFinger = nullptr);
};

// A squash of `node` around its `_size`: each step scales to (sx, sy) x `_size` in `t`, then
// `done`.
void tapBounce(LifeNode* node, std::initializer_list<std::pair<float, float>> steps, float t,
               std::function<void()> done = {});

// The flap door of the niche and the shops' small doors: the pictures and the poses of the two
// states, the opening (about 0.32 s) and the closing (about 0.45 s).
struct FlapPose {
  std::string picture;
  Point anchor;
  Point pos;
};
// Shows a pose: the anchor changes without moving the door on screen, then the position is set;
// scale `size`, no skew.
void applyFlapPose(LifeNode* door, const FlapPose& pose);
// `hinge` is the fold: sideways (x scale and y skew, the niche) or up towards the top edge
// (y scale and x skew, the milk-tea and prize doors).
enum class FlapFold { Sideways, Up };
void flapOpen(LifeNode* door, const FlapPose& open, const std::string& sound, std::function<void()> done,
              FlapFold fold = FlapFold::Sideways);
void flapClose(LifeNode* door, const FlapPose& closed, const std::string& sound, std::function<void()> done,
               FlapFold fold = FlapFold::Sideways);

}  // namespace town::luxurymall
