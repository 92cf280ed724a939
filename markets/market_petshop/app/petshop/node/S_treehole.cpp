/*
 * Puts small props on one of three rectangles of the tree, with special treatment for the third,
 * the hollow. `judgeRect` finds the rectangles a prop's box touches, and both the drop and the
 * loading of saved props build on it. Going into the hollow hides a prop's tail, and for the gecko
 * also sets `_holeTag` and `_ignoreHappy`; `nodeTouchBegan` takes all of that back.
 */
#include "app/petshop/node/S_treehole.h"

#include <algorithm>

#include "app/petshop/node/PetshopNode.h"
#include "host/package.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town::petshop {

namespace {
const Rect kRects[3] = {{48.4f, 89, 100, 15}, {92.2f, 104.6f, 37, 14}, {127.5f, 92.2f, 92, 62}};
bool isGecko(const LifeNode* n) { return n && n->_name.isString() && n->_name.asString() == "houselizard"; }
}  // namespace

void S_treehole::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_treehole";
  _tag = params.get("tag").asInt(1);
  _imgName = "petshop/static/treehole/1.png";
  _canPlaceRole = true;
  // No tap of its own: a touch over the bark goes to the bushes behind it; what sits on its
  // ledges and in its hollow is still taken by a finger.
  _ignoreTouch = true;
}

void S_treehole::loadOther() {
  setContentSize(Size(240, getContentSize().height));
  snode::addPicture(this, "petshop/static/treehole/2.png", Point(143.0f, 74.7f), 2);
}

// Among the touched rectangles, the one holding the box's lower left corner wins, else the first
// touched. A box of 80 x 40 with its corner at (60, 95) touches all three, and the result is 1.
S_treehole::RectHit S_treehole::judgeRect(LifeNode* node) {
  RectHit hit;
  if (!node) return hit;
  Rect world = node->getInteractiveBox();
  Point corner = convertToNodeSpace(world.origin);
  Rect box(corner.x, corner.y, world.size.width, world.size.height);
  for (int i = 0; i < 3; ++i)
    if (box.intersectsRect(kRects[i])) hit.all.push_back(i + 1);
  if (hit.all.empty()) return hit;
  for (int i : hit.all)
    if (kRects[i - 1].containsPoint(corner)) {
      hit.index = i;
      return hit;
    }
  hit.index = hit.all.front();
  return hit;
}

void S_treehole::initData() {
  for (auto& c : getChildren()) {
    auto* l = asLife(c.get());
    if (!l || l->_myType != "DynamicNode") continue;
    RectHit hit = judgeRect(l);
    // Looser than a drop: touching the hollow is enough here, even if a ledge is the chosen
    // rectangle.
    bool inHollow = hit.index == kHollow || std::count(hit.all.begin(), hit.all.end(), kHollow);
    if (!inHollow) continue;
    petService(l, "hideTail");
    if (isGecko(l)) {
      l->fields["_holeTag"] = kHollow;
      _ignoreHappy = true;
    }
  }
}

bool S_treehole::staticJudgeNode(LifeNode* node) {
  if (!node || node->_myType != "DynamicNode" || node->_canPlaceRole) return false;
  Rect box = node->getInteractiveBox();
  Point p = interactiveFoot(node, this);
  float w = box.size.width, h = box.size.height;
  RectHit hit = judgeRect(node);
  if (!hit.index || p.y <= 0 || w > 160) return false;
  const Rect& r = kRects[*hit.index - 1];
  // Keeps the prop's width on the ledge: 40 wide on the first one, x stays between 48.4 + 20 + 5 =
  // 73.4 and 148.4 - 20 = 128.4.
  Tool.limitNodePos(p, r.getMinX() + w / 2 + 5, r.getMaxX() - w / 2, r.getMinY() + 5, r.getMaxY() - 5 - h);
  PlaceParams pp;
  if (*hit.index == kHollow) {
    // The hollow has fixed spots, so the limited point is thrown away.
    p = Point(172, 95);
    pp.z = 1;
    petService(node, "hideTail");
    if (isGecko(node)) {
      _ignoreHappy = true;
      petService(node, "breathAction");
      p = Point(195, 95);
      pp.high = 3;
      node->fields["_holeTag"] = kHollow;
    }
  }
  setStacking(node, false);
  pp.pos = p + anchorOffset(node);
  node->placeNode(this, pp);
  return true;
}

void S_treehole::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  petService(node, "showTail");
  auto it = node->fields.find("_holeTag");
  if (isGecko(node) && it != node->fields.end()) {
    _ignoreHappy = false;
    node->fields.erase(it);
  }
  setStacking(node, true);
}

TOWN_PACKAGE_CLASS("petshop", S_treehole::kModule, S_treehole);

}  // namespace town::petshop
