/*
 * Draws the desk's fronts as separate pictures at fixed depths and sends any non-null drop to the
 * floor through placeFloorFor.
 */
#include "app/supermarket/node/S_desk_2.h"

#include "host/s_nodes/s_node_util.h"

namespace town::supermarket {

void S_desk_2::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_desk_2";
  if (_imgName.empty()) _imgName = "supermarket/static/desk/2.png";
}

void S_desk_2::loadOther() {
  struct Layer {
    const char* picture;
    Point at;
    int z;
  };
  // The depths leave gaps for other children of the desk: one at z 20 draws over the middle front
  // (19) but under its upper front (21).
  static const Layer layers[] = {
      {"supermarket/static/desk/2_2.png", {213, 98}, 19},      // middle front
      {"supermarket/static/desk/2_2_2.png", {195, 111}, 21},   // middle, upper front
      {"supermarket/static/desk/2_3.png", {413.1f, 98}, 29},   // right front
      {"supermarket/static/desk/2_3_1.png", {404.6f, 131}, 31},  // right, upper front
      {"supermarket/static/desk/2_3_2.png", {417.6f, 76}, 31},   // right, lower front
      {"supermarket/static/desk/2_0.png", {402, 197}, 40},     // standing sign
  };
  for (const Layer& l : layers) snode::addPicture(this, l.picture, l.at, l.z);
}

bool S_desk_2::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  placeFloorFor(node, 0, false);
  return true;
}

// Shares the drop rule, so a null node gives false and any other is placed.
bool S_desk_2::d_cart(LifeNode* node) { return staticJudgeNode(node); }

}  // namespace town::supermarket
