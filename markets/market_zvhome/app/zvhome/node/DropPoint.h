// Shared mechanics of the ground floor's furniture: where a dropped item is judged from, how it
// is put down inside a holder, and the small look-ups the pieces share (the main layer's
// published fields, the strip scale, item kinds).
//
// Drop point: a piece of furniture judges a dropped item from the centre of the bottom edge of
// the item's interactive box, in the furniture's own space; it clamps that point into its
// landing area and puts the item's bottom centre there.
#pragma once

#include <optional>
#include <string>

#include "engine/sprite.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/node/life_node.h"
#include "host/s_nodes/s_node_util.h"

namespace town {
class GenericProp;
}

namespace town::zvhome {

// The interactive box of a dragged item seen from a node: its bottom centre `p` and its width
// and height, all in the node's space.
struct DropBox {
  Point p;
  float w = 0;
  float h = 0;
};
DropBox dropBox(LifeNode* item, const Node* space);
// Size limits on measured boxes, with the slack of float transforms: a box drawn 70 wide
// measures 70 within a rounding error.
constexpr float kSizeSlack = 1e-3f;
inline bool below(float v, float limit) { return v < limit - kSizeSlack; }
inline bool atMost(float v, float limit) { return v <= limit + kSizeSlack; }

// The item's bounding box with all its children, its size in the node's space.
Size cascadeSizeIn(LifeNode* item, const Node* space);
// A world rectangle's size in a node's space.
Size sizeIn(const Rect& world, const Node* space);

// The offset that, added to a point of `holder`, puts the item's bottom centre on the point
// once the item stands in the holder at `size` (its scale on the strip).
Point bottomOffset(const LifeNode* item, const Node* holder, float size);

// Puts an item into a holder with its bottom centre on `p` (holder space) and shows it at
// `factor` x its own `_size`. The item's `_size` stays its own, so it comes out of the holder
// at its natural size. `own` false bypasses an item class's own placement.
struct InsidePlace {
  float factor = 1;
  std::optional<int> z;
  std::optional<float> high;
  bool own = true;
};
LifeNode* placeInside(LifeNode* item, Node* holder, Point p, const InsidePlace& how = {});
// The same with the landing point already the item's position (no bottom-centre offset).
LifeNode* placeInsideAt(LifeNode* item, Node* holder, Point position, const InsidePlace& how);

// Scales a node so that it shows at `factor` x its `_size` on the strip, wherever it hangs.
void scaleOnStrip(LifeNode* node, float factor);
// Scale of a node's world transform along x.
float worldScale(const Node* node);

// Lets a node fall to its resting point on the walk polygon, `disy` lower, at its own size.
void fallToFloorPoint(LifeNode* node, float disy = 0);

// The main layer's published node of that name, or null.
template <class T = LifeNode>
T* publishedOnLayer(const std::string& name) {
  auto* layer = LifeTool.layer();
  return layer ? layer->publishedNode<T>(name) : nullptr;
}
void publishOnLayer(const std::string& name, Node* node);

inline bool isProp(const LifeNode* n) { return n && n->_myType == "DynamicNode"; }
inline bool isRole(const LifeNode* n) { return n && n->_myType == "RoleNode"; }
// A node built from a layout entry or by the toolkit: it has a kind and a category.
inline bool isSceneNode(const Node* n) {
  auto* l = dynamic_cast<const LifeNode*>(n);
  return l && !l->_myType.empty() && !l->_categoryName.empty();
}
// The host prop behind a node when it offers an optional service ("ripening", ...).
GenericProp* propOffering(Node* n, const std::string& op);

// A picture child of `parent`.
SpritePtr addPicture(Node* parent, const std::string& path, Point pos, int z,
                     Point anchor = Point(0.5f, 0.5f));
// "zvhome/1/static/refrigerator/" + "/1.png" without a doubled slash.
std::string joinPath(const std::string& folder, const std::string& rest);

// Scale of a node's picture at its `_size` inside its parent.
inline float ownScale(const LifeNode* n) { return relativeScale(n->getParent(), n->_size); }

// A number-valued field of a node (`_benchOffsetY` of a pot), or `def`.
float numberField(const LifeNode* n, const std::string& name, float def);

// Whether the device is the one the pictures' x4 offsets were drawn for.
bool isDeviceX4();

}  // namespace town::zvhome
