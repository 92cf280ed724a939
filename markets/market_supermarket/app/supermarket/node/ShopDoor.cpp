/*
 * Lands dropped nodes on the floor by the door and moves a leaving character to the town map.
 * nextStep first sends the role's entry through sendToTown and then asks the button layer to go
 * back to the hub.
 */
#include "app/supermarket/node/ShopDoor.h"
#include "host/entry_move.h"

#include "engine/random.h"
#include "host/layers/base_button_layer.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/scene_base.h"
#include "host/s_nodes/s_node_util.h"

namespace town::supermarket {

void S_shopDoor::placeFloorFor(LifeNode* node, float disy, bool behind) {
  if (!node || isNodeGone(node)) return;
  float scale = snode::stripScale();
  if (disy == 0) disy = kFloorDisy;
  // The scale is set before the node's box is measured, since its bottom edge depends on it.
  node->setScale(relativeScale(node->getParent(), node->_size));
  BaseMainLayer* layer = LifeTool.layer();
  Node* floor = layer ? layer->getFloorNode(node, this) : LifeTool.strip();
  if (!floor) return;
  float doorBottom = floor->convertToNodeSpace(Point(0, getBoundingBoxWorld().getMinY())).y;
  Rect nb = node->getBoundingBoxWorld();
  float nodeBottom = floor->convertToNodeSpace(Point(0, nb.getMinY())).y;
  Node* parent = node->getParent();
  Point at = floor->convertToNodeSpace(parent ? parent->convertToWorldSpace(node->getPosition())
                                              : node->getPosition());
  // With the door's bottom at 100, disy -14, scale 1 and a random 5, a node whose bottom is at 150
  // gets the target 81, so its position drops by 69. Shifting by the difference of the bottoms
  // works wherever the node's anchor lies.
  if (!behind && nodeBottom > doorBottom + disy) {
    float target = doorBottom + disy;
    if (doorBottom >= 10 * scale) target -= float(rng().random(5, 10)) * scale;
    at.y += target - nodeBottom;
  } else {
    // A node already at or below that line, or one meant to go behind, takes the general floor
    // point instead.
    at = LifeTool.getFloorPoint(node);
  }
  node->placeFloor(at);
}

void S_shopDoor::sendToTown(LifeNode* role) {
  if (!role || !role->_myInfo.isTable()) return;
  Value& e = role->_myInfo;
  e.erase("parentId");
  if (!e["params"].isTable()) e["params"] = Value::table();
  Point at(1351 + float(rng().random(-50, 50)), 210 - float(rng().random(10, 30)));
  e["params"]["position"] = Value(at);
  sendEntry(role, kTownSceneId, 1);
}

void S_shopDoor::nextStep(LifeNode* role) {
  // The character is sent before the layers are looked up, so it leaves even when there is no
  // button layer.
  if (role && !isNodeGone(role)) sendToTown(role);
  BaseMainLayer* layer = LifeTool.layer();
  MarketScene* scene = layer ? layer->scene() : nullptr;
  BaseButtonLayer* buttons = scene ? scene->getButtonLayer() : nullptr;
  if (!buttons) return;
  LifeTool._fingerNum = -1;
  buttons->backToSelectScene();
}

void S_shopDoor::roleLayDownCart(LifeNode* role) {
  if (auto* r = dynamic_cast<GenericRole*>(role)) r->layDownCart(true);
}

void S_shopDoor::publishAs(const char* name) {
  if (BaseMainLayer* layer = LifeTool.layer()) layer->publish(name, this);
}

}  // namespace town::supermarket
