/*
 * Chooses a cabinet's picture and slots from its variant tag and routes the props its slots do not
 * take. placeOutside tries the top edge first, then the outer cabinet, then the floor. judgeDoor
 * reads the slot list that loadOtherVariant fills, so the variant has to be loaded before drops
 * are judged.
 */
#include "app/supermarket/node/ShopCabinet.h"

#include <algorithm>
#include <cmath>

#include "app/supermarket/node/S_cabinet_door.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::supermarket {

void S_shopCabinet::ctor(const Value& params) {
  S_base::ctor(params);
  // Without a string imgName the name is cleared, which makes loadDisplay build the path from
  // folder and tag.
  if (!params.get("imgName").isString()) _imgName.clear();
  _placeTop = params.get("placeTop").truthy();
  _placeTopOffsetY = snode::paramNumber(params, "placeTopOffsetY", 0);
  _placeFloor = params.get("placeFloor").truthy();
}

void S_shopCabinet::loadDisplay() {
  display(_imgName.empty() ? pictureFolder() + std::to_string(_tag) + ".png" : _imgName);
}

void S_shopCabinet::loadOtherVariant(int tag) {
  auto it = slotTable().find(tag);
  // An unknown tag empties the list, so slots of an earlier variant do not linger.
  _rectTbl = it == slotTable().end() ? std::vector<Rect>() : it->second;
}

bool S_shopCabinet::judgeDoor(LifeNode* node) const {
  Rect box = node->getInteractiveBox();
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  std::optional<size_t> slot = judgeRect(node);
  for (auto& c : getChildren()) {
    auto* door = dynamic_cast<S_cabinet_door*>(c.get());
    if (!door || isNodeGone(door) || door->_status != S_cabinet_door::kShut) continue;
    Rect leaf = door->getBoundingBox();
    if (leaf.containsPoint(p)) return true;
    if (slot) {
      const Rect& r = _rectTbl[*slot];
      if (leaf.containsPoint(Point(r.getMidX(), r.getMidY()))) return true;
    }
  }
  return false;
}

// A prop at y 100 gets 200 and one at y 40 gets 260.
int S_shopCabinet::getNodeZorder(Point pos) const { return 300 - int(std::lround(pos.y)); }

void S_shopCabinet::placeOutside(LifeNode* node) {
  Size cs = getContentSize();
  if (_placeTop && node->_myType == "DynamicNode" && !node->_canPlaceRole) {
    snode::DropBox d = snode::dropBox(node, this);
    Rect box = node->getInteractiveBox();
    float w = box.size.width;
    // With a cabinet 200 high and an offset of 5, a release at y 100 just qualifies and the edge
    // point is y 205.
    if (d.p.x >= 0 && d.p.x <= cs.width && d.p.y >= cs.height / 2 && w <= cs.width) {
      Point p(d.p.x, cs.height + _placeTopOffsetY);
      Tool.limitNodePos(p, w / 2, cs.width - w / 2);
      PlaceParams pp;
      pp.pos = p + snode::bottomOffset(node, this, node->_size);
      pp.z = getNodeZorder(p);
      pp.high = 5;
      node->placeNode(this, pp);
      return;
    }
  }
  // A rack or counter top standing in a cabinet is drawn over the goods beside it: what it does
  // not take is the outer cabinet's to judge, as if it were not there.
  if (auto* outer = dynamic_cast<S_base*>(holder()); outer && !isNodeGone(outer)) {
    outer->forwardLogic(node);
    return;
  }
  placeFloorFor(node, 0, false);
}

void S_shopCabinet::placeFloorFor(LifeNode* node, float disy, bool behind) {
  if (_placeFloor)
    if (auto* outer = dynamic_cast<S_base*>(holder()))
      return outer->placeFloorFor(node, disy, behind);
  // Reached also when the flag is set but no outer cabinet holds this one.
  S_base::placeFloorFor(node, disy, behind);
}

void S_shopCabinet::doorChanged(S_cabinet_door* door, bool open, bool silent) {
  if (!door) return;
  // Closing stops the cold air even when silent; silence matters only on opening.
  if (!open)
    stopColdParticle(door->_tag);
  else if (!silent)
    loadColdParticle(door->_tag);
}

}  // namespace town::supermarket
