// Items put on a character by a fixture rather than by a finger: onto the head, into a hand,
// or hung on the body.
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"

namespace town {

namespace {

// Lets every item of `part` except `keep` that matches `drop` fall to the floor.
template <class Pred>
void dropCarried(RolePart* part, LifeNode* keep, Pred drop) {
  std::vector<LifeNode*> out;
  for (auto& c : part->getChildren()) {
    auto* l = asLife(c.get());
    if (l && l != keep && !l->isRemoved() && l->_myType == "DynamicNode" && drop(l)) out.push_back(l);
  }
  for (LifeNode* l : out) {
    if (part->_placeNode.get() == l) part->_placeNode.reset();
    if (!isNodeGone(l)) l->placeFloor();
  }
}

}  // namespace

void GenericProp::head(RolePart* part, bool force) {
  if (!part || isNodeGone(part) || part->isHand()) return;
  if (part->carried(this) && !force) return;
  dropCarried(part, this, [this](LifeNode* l) { return l->_categoryName == _categoryName; });
  const Size& cs = part->getContentSize();
  PlaceParams pp;
  pp.pos = Point(cs.width / 2, cs.height * 0.55f) + anchorOffsetAt(this, {0.5f, 0}, relativeScale(part, _size));
  pp.z = 1;
  pp.high = 10;
  pp.size = _size;
  placeNode(part, pp);
  part->_placeNode = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(self()));
  if (GenericRole* role = part->getRole()) role->roleInitHair();
}

void GenericProp::PartNode(RolePart* hand) {
  if (!hand || isNodeGone(hand) || !hand->isHand()) return;
  dropCarried(hand, this, [](LifeNode*) { return true; });
  const Size& cs = hand->getContentSize();
  PlaceParams pp;
  pp.pos = Point(cs.width / 2, cs.height / 2) + anchorOffsetAt(this, {0.5f, 0.5f}, relativeScale(hand, _size));
  pp.z = 1;
  pp.high = 10;
  pp.size = _size;
  placeNode(hand, pp);
  hand->_placeNode = Handle<LifeNode>(std::static_pointer_cast<LifeNode>(self()));
  if (GenericRole* role = hand->getRole()) role->roleInitHair();
}

void GenericProp::RoleNode(GenericRole* role) {
  if (!role || isNodeGone(role)) return;
  // At the hip on the character's right side, in front of its clothes.
  const Size& cs = role->getContentSize();
  PlaceParams pp;
  pp.pos = Point(cs.width * 0.7f, cs.height * 0.35f) + anchorOffsetAt(this, {0.5f, 1}, relativeScale(role, _size));
  pp.z = 2;
  pp.high = 0;
  pp.size = _size;
  pp.noIgnore = true;
  placeNode(role, pp);
  role->roleInitHair();
}

}  // namespace town
