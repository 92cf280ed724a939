// Shared look-ups of the home's furniture (the main layer's published fields, item kinds,
// picture paths). Drop point: a piece of furniture judges a dropped item from the centre of the
// bottom edge of the item's interactive box, in the furniture's own space (the host's drop
// box); it clamps that point into its landing area and puts the item's bottom centre there.
#pragma once

#include <optional>
#include <string>

#include "engine/sprite.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/node/life_node.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"

namespace town {
class GenericProp;
}

namespace town::zvhome {

// The drop box and the placing inside a holder are the host's (host/s_nodes/drop_box.h).
using snode::DropBox;
using snode::dropBox;
using snode::cascadeSizeIn;
using snode::sizeIn;
using snode::bottomOffset;
using snode::InsidePlace;
using snode::placeInside;
using snode::placeInsideAt;
using snode::scaleOnStrip;
using snode::worldScale;
using snode::fallToFloorPoint;
// Size limits on measured boxes, with the slack of float transforms: a box drawn 70 wide
// measures 70 within a rounding error.
constexpr float kSizeSlack = 1e-3f;
inline bool below(float v, float limit) { return v < limit - kSizeSlack; }
inline bool atMost(float v, float limit) { return v <= limit + kSizeSlack; }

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
