// The placement path of every place: the floor point below a spot, the fall to the floor, laying
// into a holder, the rest check every rest passes (a finger-sized part in view reached by the
// touch search) and the rest search near a spot that fails it. LifeTool's placing methods
// (floorPointBelow, getFloorPoint, getMaxPosY, defaultPlaceNodeToFloor, defaultPlaceNode,
// placeNodeSide) answer from here.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace town {

class LifeNode;
class Node;
class Strip;
struct FloorParams;
struct PlaceParams;

// ---- The floor point ----

// The floor point below a strip point (the nearest point of the walk polygon `node` walks on
// at or below it, or up to its front edge from below it).
Point floorPointBelow(const Point& stripPoint, LifeNode* node = nullptr);
// The floor point below `node`'s bottom centre raised by `disy` (strip space).
Point floorPointOf(LifeNode* node, float disy = 0);
// The highest y of the walk polygon `node` walks on (none without a layer or a polygon).
std::optional<float> floorTopY(LifeNode* node);

// ---- The holders' rest check ----

// Whether `n` is the role bar or lies in it (its catcher, its characters and their hands). The
// bar takes only what a finger lets go over it: a fixture handing a thing on within the place
// skips it, and what the bar holds is taken out of the bar, so no rest check asks the strip for
// it.
bool inRoleBar(const Node* n);

// While one lives, every holder that lays `node` (the fixtures and props a release offers it to)
// passes the rest check the fall passes: LifeNode::placeNode asks holderRestPoint once the holder
// has laid it, and lays it again where that answers. When no point of the holder's area does,
// the holder is refused (`refused()`), and the release lets the node fall by the fall's rule.
// A character a seat or bed seats is judged by `refused()`, once the holder is done (its pose,
// its turn, the offsets it adds): let go where it showed on the screen, it must show on the
// screen where the holder seats it as the strip stands, and a finger on its body take it there
// (asked without scrolling; else scrolled into view), unless only a prop or character outside
// the holder covers it. Where not, the holder is refused: it lets the character get up as a
// finger lifting it out would (LifeTool.pickNode), the character stands where it stood when let
// go, and the release lets it fall from there (a package's hand-off after a landing leaves it
// where it landed).
class HolderRestScope {
 public:
  // Held on the screen: where a finger lets it go (a FingerReleaseScope for it lives) is on the
  // screen; a release handed on within another takes that one's; else some part of it shows.
  explicit HolderRestScope(LifeNode* node);
  ~HolderRestScope();
  HolderRestScope(const HolderRestScope&) = delete;
  HolderRestScope& operator=(const HolderRestScope&) = delete;
  bool refused() const;

 private:
  const LifeNode* node_;
};
// For a node a holder just laid into `parent` at `at` (parent space, the node's position) while
// a HolderRestScope for it lives: nothing where a finger reaches a finger-sized part of it there
// (restReach, asked as the child finds it: scrolled into view, the role bar shut) and, let go
// where it showed on the screen, half of it shows there as the strip stands (the child finds it
// where it came to rest; what the things it lies over carry stays reached too), else the
// nearest point of the holder's area (its content box; near `at` on the strip) along it, toward
// its front, then its back, where one does. None there: nothing, and the scope is refused.
// Let go by a finger on the screen, it is reached there as the strip stands as well as scrolled
// to. Characters are noted for HolderRestScope::refused, which judges their seat (a body laid
// behind a piece the child set fails there as behind any fixture). Holders that lay what they take behind on purpose (`_keepsFallBehind`, as the fall leaves them)
// are not checked.
std::optional<Point> holderRestPoint(LifeNode* node, Node* parent, Point at);
// Where a finger lifts `node` from (its parent and its place there): laid back there by the
// holder it came from, it stays as it stood, whatever the rest check would say (a thing put back
// where it lay).
void noteLiftedFrom(LifeNode* node);
// Whether `node`, laid by a holder in the place of the thing a release let go (a wrapping that
// carries it), found no point where a finger reaches it: it falls by the fall's rule instead
// (answered once).
bool holderRestFallsInstead(LifeNode* node);
// While on, the node's placement is being asked again at the point holderRestPoint gave.
void holderRestRelay(LifeNode* node, bool on);

// While one lives, a finger lets `node` go at `finger` (screen point; the touch path's
// release, LifeTool's releaseDragged). A fall or a holder's rest check
// the release meets while it lives counts as let go on the screen where the finger is on the
// screen, however far the thing itself stands beyond the screen's edge (a wide thing held by
// its near side at the edge, a thing held below the finger).
class FingerReleaseScope {
 public:
  FingerReleaseScope(LifeNode* node, Point finger);
  ~FingerReleaseScope();
  FingerReleaseScope(const FingerReleaseScope&) = delete;
  FingerReleaseScope& operator=(const FingerReleaseScope&) = delete;

 private:
  const LifeNode* node_;
};
// Whether a finger that lets `node` go now (a FingerReleaseScope for it lives) is on the screen;
// nothing while none lives.
std::optional<bool> fingerReleaseOnScreen(const LifeNode* node);
bool letGoByFingerOnScreen(const LifeNode* node);

// ---- Laying ----

// Falls to the floor at `params.pos` (strip space, the bottom centre): it stands on its floor
// at the size it rests there and rests where floorRestPoint finds it; saved unless noSave.
// Answers the fall's time.
std::optional<float> fallToFloor(LifeNode* node, const FloorParams& params);
// Into `parent` at `params.pos` (parent space) with a hop; saved unless noSave.
LifeNode* layIntoHolder(LifeNode* node, Node* parent, const PlaceParams& params);
// Falls to the floor just beside `holder`'s right foot.
void fallBeside(LifeNode* holder, LifeNode* node);
// Moves `node` under `newParent` at depth `z`, keeping where and how big it shows.
void keepWorldPlace(LifeNode* node, Node* newParent, int z);

// How far in front of a fixture's foot what would fall behind it comes to rest.
inline constexpr float kFallInFront = 12;

// Where a fall to the floor at `at` comes to rest (strip space, the bottom centre of `node`),
// the one rule every fall of every place asks (the host's LifeTool.defaultPlaceNodeToFloor, the
// DIY placement's, the places' own falls through them): in view (floorPointInView), clear of
// the fixtures drawn in front (floorPointClearOfFixtures), and where a finger reaches a
// finger-sized part of it (restReach). Where none does there, it rests at the nearest floor
// point in view on the screen where one does: in front of the fixture that covers it, out of
// an invisible wall, beside a screen-fixed button. `node` already stands on `floor` at the
// scale it rests at; `depth` is the depth it takes resting at a point (strip space).
Point floorRestPoint(LifeNode* node, Node* floor, Point at, const std::function<int(Point)>& depth);

// Screen boxes of the shown buttons that stay on the screen while the strip scrolls: the role
// bar's and the sticker bar's buttons in the bottom corners, the back and refresh buttons in
// the top ones (none without a strip).
std::vector<Rect> fixedButtonBoxes(Strip* strip);

// The life nodes `node` carries that have a touch registration get it anew where they stand
// now (a fall moves what a node carries with it).
void updateCarriedNodeData(LifeNode* node);
// The props and characters `node` carries, at any depth, get a touch registration where they
// stand now, also those that had none (what a character built in the role bar carries).
void registerCarriedNodes(LifeNode* node);

// Whether a finger reaches `node` where it stands now, as the touch search answers a finger
// beginning there (the sweeps' finger sampling over its shown box; a touch on what it carries
// counts, one on another prop lying over it does not), whatever touches are held or blocked for
// the moment, and with the role bar shut (as the child shuts it after taking a character out).
// A character must also be taken by a finger on its body (sweep::bodyAims).
// Not known while no part of it is on the screen, while its list is still being built, or
// while a pop-up owns the screen (a touch-modal node claims a touch over it).
struct RestReach {
  bool known = false;
  bool reached = false;
  Handle<Node> front;  // when not reached: what answers most often in its place
};
RestReach restReach(LifeNode* node);

// The floor point where `node` comes to rest when it falls to `at` (strip space): `at` itself,
// or, when a fixture that takes touches is drawn in front of that spot and covers the middle of
// the node there (a sofa, a dustbin, a cabinet standing below a wall lamp or a poster), the
// floor point kFallInFront in front of that fixture's foot. A fixture that lays what falls
// behind it there on purpose (`_keepsFallBehind`) is left out.
Point floorPointClearOfFixtures(LifeNode* node, Point at);

// The floor point near `at` (strip space: the bottom centre of `node` resting there) where a
// finger finds `node` on the screen: within the part of the strip that scrolls onto the screen
// and, with `onScreenNow` (floorRestPoint: let go on the screen) where it fits, wholly on the
// screen where the strip stands now (where the strip comes to rest after a release),
// with a finger's part of it above the screen's bottom edge (half of its height, or 40 units of
// a taller node: up the floor, or along it to the nearest x where the floor reaches up so far),
// and not a quarter or more under a button that stays on the screen while the strip scrolls
// (the role bar's and the sticker bar's buttons in the bottom corners, the back and refresh
// buttons in the top ones) at the strip's end, where no scroll brings it out: there it rests
// just beside the button, toward the screen's middle.
Point floorPointInView(LifeNode* node, Point at, bool onScreenNow = false);

// For a holder laying `node` with its bottom centre at `at` (in `space`, the holder's own
// coordinates): `at`, or, when a quarter or more of `node` there would lie under one of those
// buttons at the strip's end, the point at that height just beside the button toward the
// screen's middle (in `space`). The holder checks that its own part takes the point, and that
// a finger reaches what it laid there (restReach).
Point pointBesideFixedButtons(LifeNode* node, const Node* space, Point at);

}  // namespace town
