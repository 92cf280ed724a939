/*
 * Accepts a matching prop, pins it at a fixed point and starts a wobble unless one is still
 * running. The rail also keeps an occupied flag in `_status`: staticJudgeNode sets it to 1,
 * nodeTouchBegan sets it back to 2, and both save it. The soap holder keeps no such flag.
 */
#include "app/zvhome/node/S_rack.h"

#include "host/package.h"
#include "host/props/generic_prop.h"
#include "host/s_nodes/s_node_util.h"

namespace town::zvhome {

void ShelfWobble::ctor(const Value& params) { StaticNode::ctor(params); }

void ShelfWobble::loadOther() {
  if (_tag == 1) wet::picture(this, "zvhome/2/static/rack/front.png", Point(47.8f, 5.6f));
}

void ShelfWobble::shakeShelf() {
  if (_shakeing) return;
  _shakeing = true;
  // The handle keeps the end callback from touching a holder that is gone by then.
  Handle<ShelfWobble> h = snode::handleOf(this);
  wet::shelfWobble(this, wet::ownScale(this), [h] {
    if (auto* s = h.get()) s->_shakeing = false;
  });
}

void S_rack::ctor(const Value& params) {
  ShelfWobble::ctor(params);
  // Any value but 2, a missing one included, becomes 1, so the rail then refuses towels until
  // nodeTouchBegan frees it.
  _status = params.get("status").asInt(1) == 2 ? 2 : 1;
}

bool S_rack::staticJudgeNode(LifeNode* node) {
  if (!node || node->_categoryName != "d_towel" || node->_tag != 2 || _status != 2) return false;
  if (auto* towel = dynamic_cast<GenericProp*>(node)) towel->changeToHang();
  PlaceParams pp;
  pp.pos = Point(48.8f, 14.3f);
  pp.z = 99;
  node->placeNode(this, pp);
  shakeShelf();
  _status = 1;
  node->_status = 1;
  LifeTool.saveNodeInfo(this, "status", _status);
  updateNodeData();
  return true;
}

void S_rack::nodeTouchBegan(LifeNode* node) {
  if (!node) return;
  _status = 2;
  LifeTool.saveNodeInfo(this, "status", _status);
  updateNodeData();
}

Rect S_rack::getInteractiveBox() {
  Rect r = getBoundingBoxWorld();
  // Origin and height change together so that the top edge stays: 100 to 150 becomes 80 to 150.
  r.origin.y -= 20;
  r.size.height += 20;
  return r;
}

bool S_soap_box::staticJudgeNode(LifeNode* node) {
  if (!node || node->_categoryName != "d_soap") return false;
  PlaceParams pp;
  pp.pos = Point(28.0f, 8.8f);
  pp.z = 99;
  node->placeNode(this, pp);
  shakeShelf();
  return true;
}

TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_rack", S_rack);
TOWN_PACKAGE_CLASS("zvhome", "app.zvhome.node.S_soap_box", S_soap_box);

}  // namespace town::zvhome
