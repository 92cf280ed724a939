/*
 * Sorts what is let go over the table by kind and size. staticJudgeNode is the entry: characters
 * go to placeFixPos, props too big for the top go to placeFloorFor, and the rest are placed as
 * children of the table. Both floor routes work in world coordinates and convert back at the end,
 * because the node's parent and the floor may be scaled differently.
 */
#include "app/zvhome/node/S_desk4.h"

#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::zvhome {

void S_desk4::ctor(const Value& params) {
  StaticNode::ctor(params);
  if (_imgName.empty()) _imgName = kLeft;
}

void S_desk4::loadOther() {
  _right = Handle<Node>(wet::picture(this, kRight, Point(512, 0), 0, Point(0, 0)));
}

bool S_desk4::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  if (node->_myType == "RoleNode") {
    placeFixPos(node);
    return true;
  }
  wet::Drop d = wet::dropOf(node, this);
  // A prop of exactly 250 by 150 still goes on top. The limits below keep its whole width on: one
  // 100 wide gets an x of at least 20 + 50 = 70.
  if (d.w > 250 || d.h > 150) {
    placeFloorFor(node, 100);
    return true;
  }
  Point p = d.p;
  Tool.limitNodePos(p, 20 + d.w / 2, getContentSize().width - d.w / 2, 5, 55);
  PlaceParams pp;
  pp.pos = p + wet::anchorShift(node);
  node->placeNode(this, pp);
  return true;
}

void S_desk4::placeFixPos(LifeNode* node) {
  Strip* strip = LifeTool.strip();
  Node* parent = node->getParent();
  // Without a strip or a parent there is no space to convert to, so the plain floor drop takes
  // over.
  if (!strip || !parent) {
    node->placeFloor();
    return;
  }
  float lineY = strip->convertToWorldSpace(Point(0, 60)).y;
  Point world(node->worldx(), lineY);
  node->setPosition(parent->convertToNodeSpace(world) + wet::anchorShift(node));
  node->_judgeNode = snode::handleOf<LifeNode>(this);
  node->placeStaticNode();
}

void S_desk4::placeFloorFor(LifeNode* node, float disy, bool) {
  if (!node) return;
  Node* parent = node->getParent();
  BaseMainLayer* layer = LifeTool.layer();
  Node* floor = layer ? layer->getFloorNode(node, this) : LifeTool.strip();
  if (!parent || !floor) {
    node->placeFloor();
    return;
  }
  float scale = wet::bgScale();
  // The node at its own size on the strip.
  float parentWorld = 1;
  // Dividing by the parents' combined scale cancels it. With size 1, bgScale 0.8 and parents at
  // 0.4, the node gets scale 2 and shows at 0.8. This must precede the box below, which depends on
  // the scale.
  for (Node* n = parent; n; n = n->getParent()) parentWorld *= n->getScaleX();
  if (parentWorld != 0) node->setScale(node->_size * scale / parentWorld);
  float tableBottom = getBoundingBoxWorld().getMinY();
  Rect box = node->getBoundingBoxWorld();
  Point bottom(box.getMidX(), box.getMinY());
  bottom.y += tableBottom - box.getMinY() + disy;
  // A small random drop varies the depth; it is skipped when the table's bottom is too near world
  // y 0.
  if (tableBottom >= 10 * scale) bottom.y -= float(rng().random(5, 10)) * scale;
  node->placeFloor(floor->convertToNodeSpace(bottom));
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_desk4", S_desk4);

}  // namespace town::zvhome
