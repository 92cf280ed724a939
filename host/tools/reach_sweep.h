// What a finger can reach in a built place: the nodes that take touches, and, for each, the
// points of its box where a touch beginning there reaches it. Every answer comes from the
// engine's touch dispatch (`TouchDispatcher::probe`: bound layers, bars, pop-ups and buttons
// front to back) and, on the strip, from the toolkit's own search (`LifeTool.probeTouch`), so
// a sweep sees what a real touch would.
//
// The nodes that take taps, lifts or drops ("targets") are the life nodes the toolkit's touch
// search can answer: registered in its touch table (`LifeTool.mapTable`, any kind), with tap
// handlers (static nodes, props and characters; a character's head and hand parts are not),
// shown (visible with all their parents), not untouchable themselves (`_ignoreTouch`), on the
// strip and not in its screen-fixed bars, not being dragged, and, on a strip that holds several
// floors at once, on the floor shown (its top-level entry's `nowIndex`). Every such static node
// takes the taps the search gives it (a tap on it never scrolls the strip) and is offered the drops
// its interactive box meets; props and characters are lifted by the touch.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/node/life_node.h"

namespace town::sweep {

// What a touch beginning at a world point reaches first.
struct Hit {
  Node* claimer = nullptr;   // the bound node that takes it (the strip for the place), or null
  LifeNode* life = nullptr;  // on the strip: the node the toolkit's search gives, or null
  bool touchesOff = false;   // on the strip: the main layer takes no touches now
  // The node in front: the life node, else the claimer.
  Node* front() const { return life ? static_cast<Node*>(life) : claimer; }
};

// Asks the dispatch about one point; `order` is the dispatcher's front-to-back list.
Hit hitAt(const Point& world, const std::vector<std::shared_ptr<Node>>& order);

// The targets of the running place, in draw order.
std::vector<Handle<LifeNode>> touchTargets();

// The prop or character that makes `n` untouchable by its state (`LifeTool.untouchableCarrier`:
// it carries `n` and takes no touch now, such as a packaging in a shut drawer): no touch should
// reach `n`. Null when none does.
LifeNode* untouchableAncestor(LifeNode* n);
inline bool untouchableByState(LifeNode* n) { return untouchableAncestor(n) != nullptr; }

// Scrolls the strip so that the node's shown box is centred on the screen as far as the strip
// lets it (as a finger would drag it there), stopping any glide. Step a frame afterwards.
void scrollIntoView(LifeNode* n);

struct Reach {
  bool noArea = false;     // the touch box has no width or no height
  bool offScreen = false;  // no part of the box is on the screen
  bool reached = false;    // some sample point reaches the node or one of its children
  Point at;                // the first such point (world)
  int samples = 0;
  // When not reached: the node most often in front, and its share of the samples.
  Handle<Node> front;
  int frontCount = 0;
  bool frontIsNothing = false;  // the search found nothing at all (the strip would scroll)
};

// Samples the on-screen part of the node's touch box on a grid (cell centres, about 6 units
// apart, at least 2 and at most 24 a side) and asks `hitAt` at each point, front to back,
// stopping at the first point that reaches the node or one of its children.
Reach probeNode(LifeNode* n);

// ---- Finger-sized reach ----

// A fingertip: a touch lands somewhere in a square of this side (screen units).
constexpr float kFinger = 40;
// A picture drawn thinner than this (edge-on, a hairline) gives a finger nothing to aim at.
constexpr float kFingerMinSide = 8;
// Sample spacing of the finger grid (screen units), at most kFingerCells cells a side.
constexpr float kFingerStep = 5;
constexpr int kFingerCells = 64;

// The world boxes of the pictures a node shows now: its own picture and those of the nodes
// below it that are no nodes of their own (a lamp's lit picture, a door's handle, a
// character's head and hands), each shown: visible with all its parents and not all but
// transparent. Props, characters and furniture below it are nodes of their own and left out.
std::vector<Rect> shownPictures(LifeNode* n);
// Their union; the touch box when the node shows no picture (a hit mask).
Rect shownBox(LifeNode* n, bool* pictured = nullptr);

// The on-screen part of a box sampled on the finger grid: `reaches(p)` answers whether a touch
// beginning at world point p finds what is looked for (2: the node itself, 1: something it
// carries, 0: not). The part is reached finger-sized when the reached cells make at least half
// of it or hold a kFinger square wholly inside it (whichever is smaller), and it is no thinner
// than kFingerMinSide. The search stops as soon as that is certain (or, with `firstOnly`, at
// the first cell that reaches the node itself).
struct FingerGrid {
  bool offScreen = false;  // no part of the box is on the screen
  Rect part;               // the part sampled (world)
  int nx = 0, ny = 0;      // cells a side
  int samples = 0;         // cells asked
  int reached = 0;         // of them, reached
  bool square = false;     // a finger square of reached cells was found
  bool fingerSized = false;
  bool complete = false;  // every cell was asked (the fraction is exact)
  bool any = false;       // some cell reached
  bool anySelf = false;   // some cell reached the node itself
  Point at;               // of those, the cell nearest the middle of the part
  float fraction() const { return samples ? float(reached) / float(samples) : 0.f; }
};
FingerGrid sampleFinger(const Rect& box, const std::function<int(const Point&)>& reaches, bool firstOnly = false);

// Finger-sized reach of a target over its shown box (`hitAt` at each cell): reached when the
// search gives the node or one of its children; `grid.at` is where it gives the node itself
// (where a finger takes or taps it), looked for further when the grid stopped before. When not
// finger-sized, `front` is the node most often in front over the cells not reached
// (`frontIsNothing`: the search found nothing, the strip would scroll).
struct FingerReach {
  bool noArea = false;    // the touch box has no width or no height
  bool pictured = false;  // the shown box comes from pictures (else the touch box)
  Rect shown;             // the shown box (world)
  FingerGrid grid;
  Handle<Node> front;
  int frontCount = 0;
  bool frontIsNothing = false;
  // The share of the on-screen shown box outside the touch box, and whether that part is
  // finger-sized (half of the box, or a kFinger square).
  float uncovered = 0;
  bool uncoveredFingerSized = false;
};
// With `movableClear`, a cell where another prop or character lies counts as reached too: a
// finger lifts that away first.
FingerReach probeFinger(LifeNode* n, bool firstOnly = false, bool movableClear = false);
// A prop or character a finger lifts (not one that stays where it lies, `ignoreMove`).
bool isMovable(LifeNode* n);

// Where a finger on a character's body lands (world): the middle of its own picture and of its
// head, when shown, each with a finger's spread (8 units each way). A character taken by no
// touch there is not taken by its body, however much of its legs a finger reaches.
std::vector<Point> bodyAims(LifeNode* n);

// Whether the part of a box its touch box leaves out is finger-sized (the touch box does not
// cover the picture a finger aims at).
bool touchBoxShort(const FingerReach& r);

// Class and tag of a node as the dump and selectors show them.
std::string nodeClassName(Node* n);
int nodeTagOf(Node* n);

}  // namespace town::sweep
