// Shared placement rules of the home's furniture: drop points, the polygon fit of slanted tops
// and seats, the fixed-line release, and flooring in front of a piece of furniture.
#pragma once

#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/sprite.h"
#include "host/floor_fall.h"
#include "host/node/life_node.h"

namespace town::zvhome {

// MARKET_BG_SCALE2 (1 when unset or not positive).
float bgScale();

// Centre of the bottom edge of a world box, in the space of `space`.
Point bottomCentreIn(const Rect& worldBox, const Node* space);
// The drop point of an item: bottom centre of its interactive box in `space`.
Point dropPointIn(LifeNode* item, const Node* space);
// The offset that, added to a point, puts the item's bottom centre on it.
Point bottomAnchorOffset(const Node* item);

// Crossing point of the (infinite) lines a1-a2 and b1-b2; false when they are parallel.
bool lineCrossing(const Point& a1, const Point& a2, const Point& b1, const Point& b2, Point* out);

struct FitResult {
  bool accepted = false;
  Point pos;
};

// Fits an item `width` wide whose bottom centre is at `pos` into `poly`: both bottom corners
// inside (edge band 2) keep the point; one outside moves the item sideways until that corner is
// on the edge the two corners straddle; both outside refuse it.
FitResult judgeInside(const Polygon& poly, float width, Point pos);
// The shift of `centre` that brings the outside corner onto the polygon: dir 1 when the left
// corner is outside (move right), -1 when the right one is.
Point dirOffset(const Polygon& poly, int dir, Point centre, Point left, Point right);

// Sets the node's scale so that on screen it stands at `_size` x MARKET_BG_SCALE2.
void scaleToFloorSize(LifeNode* node);

// Releases the node again on the fixed line `disy` strip units above the strip's origin (scaled
// by MARKET_BG_SCALE2 unless `unscaled`), keeping its world x; the holder is not asked again. A
// release that comes back to a fixed line while one is already running for the node falls to
// the floor instead, so two holders on the same line never hand a node back and forth.
void placeFixPos(LifeNode* holder, LifeNode* node, float disy = 230, bool unscaled = false);

// Floors a node in front of a holder: when not `behind` and the node's bottom hangs higher than
// the holder's bottom + disy, it is brought down there (and `extraDrop` x MARKET_BG_SCALE2 lower
// when the holder's bottom is at least 10 x MARKET_BG_SCALE2 up); otherwise it falls to its own
// floor point. `extraDrop` < 0 draws a random whole number from 5 to 10.
void placeFloorInFront(LifeNode* holder, LifeNode* node, float disy, bool behind,
                       int extraDrop = -1);

// The depth in `holder` in front of the fixtures standing on it (a lamp, a television): one
// above the frontmost static child, 0 when none stands at or above 0. A prop set on a table
// goes there, so it is never hidden behind what stands on the table.
int frontOfFixtures(const Node* holder);

// Keeps a sprite's size and children but draws nothing of its own picture (the picture only
// gives the node its extent). Unlike opacity 0 this does not hide the children.
void hideOwnPicture(Sprite* sprite);

// A picture child at a point of `parent`.
SpritePtr addPic(Node* parent, const std::string& path, Point pos, int z = 0,
                 Point anchor = Point(0.5f, 0.5f));

// Number of a layout param, or `def`.
float paramNum(const Value& params, const std::string& key, float def);
bool paramBool(const Value& params, const std::string& key, bool def);
std::string paramText(const Value& params, const std::string& key, const std::string& def);

}  // namespace town::zvhome
