// Small helpers shared by the host's static node bases: anchor offsets, drop points, pictures,
// particles, bounces and the strip's night mask.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/action.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "host/node/life_node.h"
#include "host/services/sound.h"
#include "host/value.h"

namespace town {
class Strip;
}

namespace town::snode {

// The strip's scale (MARKET_BG_SCALE2).
float stripScale();

// The offset that, added to a point of the node's parent, puts the node's `anchor` point there.
Point anchorOffset(const Node* node, Point anchor);

// Bottom centre of the node's world box (with its children when `cascade`) in `space`.
Point dropPoint(const Node* node, const Node* space, bool cascade = true);

// A weak handle to a life node.
template <class T = LifeNode>
Handle<T> handleOf(T* n) {
  return n ? Handle<T>(std::static_pointer_cast<T>(n->self())) : Handle<T>();
}

// A picture child at a point of `parent`.
SpritePtr addPicture(Node* parent, const std::string& path, Point pos, int z = 0,
                     Point anchor = Point(0.5f, 0.5f));

// A particle preset at a point of `parent`; it removes itself once finished.
ParticleSystemPtr addParticle(Node* parent, const std::string& preset, Point pos, int z);

// Scale steps of `t` seconds each, as factors of `base`, then `done`. Runs under `tag`.
void squash(Node* node, float base, const std::vector<std::pair<float, float>>& steps, float t,
            std::function<void()> done = {}, int tag = -1);

// Adds `delta` to the opacity of the strip's night mask, shown within 0..255 (the strip keeps
// the exact sum in `_maskLevel`). Nothing happens when the strip has no night mask.
void stepNightMask(int delta);
// Gives the strip a night mask when it has none: a black layer over the whole strip (under
// the fixed bars) that takes no touch, clear by day and at `nightOpacity` under IS_MARKET_NIGHT.
inline constexpr int kNightMaskOpacity = 120;
void loadNightMask(int nightOpacity = kNightMaskOpacity);
// The black cover over the strip (three strip heights, under the screen-fixed bars) that the
// shade masks use; not yet the strip's `_mask`.
Node* addShadeCover(Strip* strip);

// Puts the sound listener at the view centre: ((−strip x + half the screen) / scale, 0).
void listenAtViewCentre();
// Makes a playing sound an area sound at a strip point and puts the listener at the view centre.
void areaSound(SoundHandle h, Point stripPoint, double nearDist, double farDist);

// Reads a point param, or `def`.
Point paramPoint(const Value& params, const std::string& key, Point def);
float paramNumber(const Value& params, const std::string& key, float def);

// True when the node's picture is opaque under the world point; nodes without a picture count
// as opaque inside their box.
bool opaqueAt(const Node* node, const Point& world);

// A fixture whose pictures reach past its box (a lamp's light, a door's leaves, a running tap's
// water) answers touches over what it shows: `box` widened by the world box of each of
// `pictures` that is shown now.
Rect withShown(Rect box, const std::vector<const Node*>& pictures);
inline Rect withShown(Rect box, std::initializer_list<const Node*> pictures) {
  return withShown(box, std::vector<const Node*>(pictures));
}
// The node's own world box widened over those of its `parts` shown now.
inline Rect boxWithShownParts(const Node* node, const std::vector<const Node*>& parts) {
  return withShown(node->getBoundingBoxWorld(), parts);
}
// The world box of the pictures a node draws now: its own picture and those of its shown plain
// picture children (not the props, characters or fixtures it holds), faded-out ones left out.
// The node's own box when it draws none. A fixture whose pictures reach past its box answers
// over what it shows by returning this from `getTouchBox`.
Rect shownPicturesBox(Node* node);
// The world boxes of the plain pictures drawn below `node` now (not its own picture; parts
// included, the props, characters and fixtures it holds left out, a picture fainter than 0.15
// left out): what a fixture shows beyond its own box.
std::vector<Rect> shownChildPictures(Node* node);
// `box` joined with shownChildPictures(node).
Rect withShownChildPictures(Node* node, Rect box);
// True when another node would take a touch at the world point: one with taps, shown, not
// ignoring touches, whose touch box holds the point and whose carrier takes touches. A
// fixture's picture drawn past its own extent over such a node (a lamp's light) yields to it
// in its `canBeTouch`.
bool otherTakesAt(const LifeNode* self, const Point& world);
// The same, leaving out the nodes `skip` names.
bool otherTakesAt(const LifeNode* self, const Point& world,
                  const std::function<bool(const LifeNode*)>& skip);
// True when another fixture drawn in front of `self` (not one of its own parts, not a carpet,
// which gives the touch to what lies over it) takes touches at the world point: what `self`
// took there would rest behind that fixture, out of a finger's reach.
bool fixtureInFrontAt(LifeNode* self, const Point& world);
// Where a finger takes a character by its body: its middle and its head, as shares of its
// height above its feet.
inline constexpr float kBodyAims[] = {0.5f, 0.85f};
// True when a fixture drawn in front of `self` covers the body of a character `height` tall
// standing or sitting with its feet at `foot` (self's space), at one of the body aims.
bool bodyInFrontAt(LifeNode* self, const Point& foot, float height);

}  // namespace town::snode
