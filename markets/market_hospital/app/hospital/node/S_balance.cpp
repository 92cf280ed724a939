/*
 * Keeps a running weight for what stands on the platform and turns the pointer to match.
 * staticJudgeNode takes a drop, places it and adds its weight through putInNode; a touch that
 * lifts something off subtracts it through takeoutNode; updateBalance rebuilds the sum from the
 * children. _nowRole ties these together: it has to point at the character whenever its weight is
 * worked out, because what the character carries is read through it.
 */
#include "app/hospital/node/S_balance.h"

#include <cmath>

#include "engine/action.h"
#include "engine/random.h"
#include "host/life_tool.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/drop_box.h"
#include "host/s_nodes/s_node_util.h"
#include "host/services/sound.h"
#include "host/tools/tools.h"

namespace town::hospital {

namespace {
constexpr const char* kDir = "hospital/1/static/balance/";
std::string pic(const std::string& rest) { return std::string(kDir) + rest; }
// Dividing by the strip's scale keeps the weight the same when the strip is scaled. A box of 100
// by 200 in strip units gives 20000, which is 600 for an empty-handed character other than a
// child, and 60 degrees on the dial.
float area(LifeNode* n) {
  Rect b = n->getInteractiveBox();
  float s = snode::stripScale();
  return (b.size.width / s) * (b.size.height / s);
}
}  // namespace

void S_balance::ctor(const Value& params) {
  StaticNode::ctor(params);
  _categoryName = "s_balance";
  _imgName = pic("1.png");
  _canPlaceRole = true;
}

void S_balance::loadOther() {
  if (auto* layer = LifeTool.layer()) layer->publish("_balance", this);
  auto dial = snode::addPicture(this, pic("2.png"), Point(56.9f, -3.7f), 999, Point(0.5f, 0));
  _dial = Handle<Sprite>(dial);
  _ear = Handle<Sprite>(snode::addPicture(dial.get(), pic("4_1.png"), Point(58.5f, 153.0f), 999));
  _pointer = Handle<Sprite>(snode::addPicture(this, pic("3.png"), Point(57.8f, 119.1f), 1000, Point(0.5f, 0.25f)));
  // The height no longer follows the picture; staticJudgeNode and placeFloorFor reckon with the
  // same 180.
  setContentSize(Size(getContentSize().width, kHeight));
}

void S_balance::changeEar(int mode) {
  if (Sprite* e = _ear.get()) e->display(pic(mode == 1 ? "4_1.png" : "4_2.png"));
}

float S_balance::calcRoleWeight() {
  auto* role = dynamic_cast<GenericRole*>(_nowRole.get());
  if (!role || isNodeGone(role)) return 0;
  float sum = 0;
  for (auto& [idx, ph] : role->_partNode) {
    RolePart* part = ph.get();
    if (!part || (part->_categoryName != "hand" && part->_categoryName != "head")) continue;
    for (auto& c : part->getChildren()) {
      auto* item = asLife(c.get());
      if (!item || item->_categoryName.empty()) continue;
      auto it = item->fields.find("_weight");
      float w = 0;
      if (it != item->fields.end() && std::any_cast<float>(&it->second)) {
        w = *std::any_cast<float>(&it->second);
      } else {
        bool light = item->_categoryName == "d_clothes" || item->_categoryName == "d_hat";
        w = area(item) * (light ? 0.01f : 0.05f);
        // Kept on the item, so its weight stays as first measured even if its box changes later.
        // An area of 2000 gives 20 for clothes or a hat and 100 for other things.
        item->fields["_weight"] = w;
      }
      sum += w;
    }
  }
  return sum;
}

float S_balance::calcWeight(LifeNode* node) {
  if (!node || node->_myType.empty()) return 0;
  if (node->_myType == "RoleNode") {
    float w = area(node) * (node->_categoryName == "child" ? 0.015f : 0.03f);
    w += calcRoleWeight();
    // Weighing a character also switches the dial's picture, so takeoutNode has to switch it back
    // after its own call.
    changeEar(2);
    return w;
  }
  return area(node) * 0.05f;
}

void S_balance::updatePointer(float delay) {
  Sprite* p = _pointer.get();
  if (!p) return;
  float target = _weight / 10;
  float now = p->getRotation();
  p->stopAllActions();
  // A difference of 2 degrees or less is ignored. The swings after the turn, 5, -5, 3 and -3, add
  // up to 0, so the pointer rests on the target.
  if (std::fabs(now - target) <= 2) return;
  p->runAction(act::sequence({act::delay(delay), act::rotateTo(0.07, target), act::rotateBy(0.1, 5),
                              act::rotateBy(0.1, -5), act::rotateBy(0.1, 3), act::rotateBy(0.1, -3)}));
}

void S_balance::putInNode(LifeNode* node) {
  _weight += calcWeight(node);
  updatePointer(0.071f);
  soundEffect.playEffect("sfx26115011");
}

void S_balance::takeoutNode(LifeNode* node) {
  _weight -= calcWeight(node);
  updatePointer();
  if (node && node->_myType == "RoleNode") changeEar(1);
}

// Starts from 0, so small differences left by adding and subtracting do not pile up. Children that
// are not life nodes, such as the dial, count as 0.
void S_balance::updateBalance() {
  float sum = 0;
  bool role = false;
  std::vector<NodePtr> kids = getChildren();
  for (auto& c : kids) {
    auto* n = asLife(c.get());
    if (n && n->_myType == "RoleNode") {
      _nowRole = snode::handleOf(n);
      role = true;
    }
    sum += calcWeight(n);
    _weight = sum;
    updatePointer(0);
  }
  _weight = sum;
  if (!role) changeEar(1);
}

// The handle is dropped last: takeoutNode still needs it to subtract what the character carries.
void S_balance::roleTouchBegan(LifeNode* node) {
  takeoutNode(node);
  if (auto* r = dynamic_cast<GenericRole*>(node)) r->recovery();
  _nowRole.reset();
}

void S_balance::nodeTouchBegan(LifeNode* node) { takeoutNode(node); }

bool S_balance::staticJudgeNode(LifeNode* node) {
  if (!node) return false;
  snode::DropBox d = snode::dropBox(node, this);
  float w = d.w, h = d.h;
  Point p = d.p;
  float width = getContentSize().width;
  bool someone = _nowRole && !isNodeGone(_nowRole.get()) && _nowRole->getParent() == this;
  // The dial and pointer pictures are children too and use up part of the limits below.
  size_t kids = getChildrenCount();
  bool accept = false;
  if (node->_myType == "RoleNode" && kids <= 3 && p.x >= -10 && p.x <= 100 && p.y >= -10 && p.y <= 80) {
    if (someone) {
      placeFloorFor(node);
      return true;
    }
    Tool.limitNodePos(p, w / 2 + 11, width - w / 2 - 5, 45.f, 45.f);
    // Set before putInNode, which would otherwise leave out what the character carries.
    _nowRole = snode::handleOf(node);
    if (rng().random(1, 3) < 3)
      if (auto* r = dynamic_cast<GenericRole*>(node)) r->play_amazed();
    soundEffect.playEffect("sfx26101021");
    accept = true;
  } else if (!someone && kids <= 15 && node->_myType == "DynamicNode" && w <= width - 10 && h <= kHeight - 20 &&
             p.y < 80) {
    Tool.limitNodePos(p, w / 2 + 5, width - w / 2 - 5, 30.f, 40.f);
    accept = true;
  }
  if (!accept) {
    placeFloorFor(node);
    return true;
  }
  PlaceParams pp;
  pp.pos = p + Tool.getChangeAnchorOffset(node, Point(0.5f, 0));
  pp.behind = true;
  node->placeNode(this, pp);
  putInNode(node);
  return true;
}

// Moves the node clear of the platform. A low drop, or one to the left, goes beside the left edge.
// A higher one is raised to 180 less a share of its height: 48 for a character 200 high, 12 for a
// prop 100 high. To the right, a character is set a quarter of its width past the edge and a prop
// half.
void S_balance::placeFloorFor(LifeNode* node, float, bool) {
  if (!node) return;
  Rect box = node->getCascadeBoundingBoxWorld();
  float scale = snode::stripScale();
  float w = box.size.width / scale, h = box.size.height / scale;
  Point p = convertToNodeSpace(Point(box.getMidX(), box.getMinY()));
  Point f = LifeTool.getFloorPoint(node);
  float r = node->_myType == "RoleNode" ? 4 : 2;
  float width = getContentSize().width;
  if (p.x >= 0 && p.x <= width) {
    if (p.y <= 60)
      f.x = f.x - p.x - w / 2;
    else
      f.y = f.y - p.y + kHeight - 0.06f * r * h;
  } else if (p.x < 0) {
    f.x = f.x - p.x - w / 2;
  } else {
    f.x = f.x - p.x + width + w / r;
    f.y = f.y - p.y + kHeight - 0.06f * r * h;
  }
  node->placeFloor(f);
}

}  // namespace town::hospital
