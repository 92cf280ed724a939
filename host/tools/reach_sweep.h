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
// floors at once, on the floor shown (its top-level entry's `nowIndex`). Every such static node takes
// the taps the search gives it (a tap on it never scrolls the strip) and is offered the drops
// its interactive box meets; props and characters are lifted by the touch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/node/life_node.h"

namespace town::sweep {

// What a touch beginning at a world point reaches first.
struct Hit {
  Node* claimer = nullptr;  // the bound node that takes it (the strip for the place), or null
  LifeNode* life = nullptr; // on the strip: the node the toolkit's search gives, or null
  bool touchesOff = false;  // on the strip: the main layer takes no touches now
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

// Scrolls the strip so that the node's touch box is centred on the screen as far as the strip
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

// Class and tag of a node as the dump and selectors show them.
std::string nodeClassName(Node* n);
int nodeTagOf(Node* n);

}  // namespace town::sweep
