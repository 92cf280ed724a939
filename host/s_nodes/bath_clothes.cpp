/*
 * Builds bath clothes inside a tub, dresses a character in them and lets the replaced clothes go
 * beside the tub. Each successful make() records the cloth in a list of handles, and that record
 * is what retireOne() searches to keep the number down. A caller picks a tag, makes the cloth and
 * then hands it to putOn() together with the clothes worn until then.
 */
#include "host/s_nodes/bath_clothes.h"

#include <algorithm>

#include "engine/random.h"
#include "host/layers/base_main_layer.h"
#include "host/life_tool.h"
#include "host/props/generic_prop.h"
#include "host/props/generic_role.h"
#include "host/s_nodes/s_node_util.h"
#include "host/tools/tool.h"

namespace town {

bool BathClothes::isBathCloth(const GenericProp* c) { return c && (c->_tag == 39 || c->_tag == 40); }

int BathClothes::tagFor(const GenericRole* role) {
  int sex = role ? role->getRoleSex() : 3;
  return sex == 1 || sex == 4 ? 39 : 40;
}

GenericProp* BathClothes::make(LifeNode* tub, int tag) {
  if (!tub) return nullptr;
  // With 19 on record one entry is dropped before the new cloth joins, so the count returns to 19.
  // When all of them are worn, nothing is dropped.
  if (list.size() > kLimit) retireOne();
  Value entry = Value::object(
      {{"node", "D_clothes"},
       {"params",
        Value::object({{"tag", tag}, {"position", Value(Point(27, 17))}, {"isNew", true}})}});
  auto* cloth = dynamic_cast<GenericProp*>(LifeTool.loadUI(entry, tub));
  if (!cloth) return nullptr;
  cloth->_myInfo["params"]["isNew"] = true;
  last = snode::handleOf(cloth);
  list.push_back(last);
  return cloth;
}

void BathClothes::putOn(LifeNode* tub, GenericRole* role, GenericProp* cloth, GenericProp* old) {
  if (!tub || !role || !cloth) return;
  PlaceParams pp;
  pp.pos = Point(50, 100);
  pp.z = 1;
  pp.noIgnore = true;
  cloth->placeNode(role, pp);
  role->setClothesNode(cloth);
  if (cloth->_status == 2) cloth->setNodeStatus(1);
  role->loadChangeParticle();
  // Nothing is thrown off when the character wore nothing or already wore this very cloth.
  if (!old || old == cloth || isNodeGone(old)) return;
  old->show();
  old->setNodeStatus(2);
  old->_ignoreTouch = false;
  old->_noIgnore = false;
  old->_ignoreDetect = false;
  float x = tub->getBoundingBoxWorld().getMinX() - float(rng().random(40, 70));
  float y = role->getBoundingBoxWorld().getMinY() + old->getBoundingBoxWorld().size.height +
            float(rng().random(30, 50)) * snode::stripScale();
  // The floor of 120 wins over a low result: a character's bottom at 60, clothes 20 high and a
  // random 40 at strip scale 0.5 give 100, which becomes 120.
  Point world(x, std::max(y, 120.f));
  // Released as a finger would let it go there.
  Node* top = LifeTool.layer();
  if (!top) top = LifeTool.strip();
  if (!top) return;
  LifeTool.clearNodeData(old);
  if (old->getParent() != top) Tool.resetParent(old, top, 1000);
  // setPosition needs the parent's space, so this must follow the change of parent;
  // placeStaticNode gets the world point.
  old->setPosition(top->convertToNodeSpace(world));
  old->placeStaticNode(world);
}

void BathClothes::retireOne() {
  size_t i = 0;
  while (i < list.size()) {
    GenericProp* c = list[i].get();
    // Stops at the first entry that is gone or whose parent is not a character. A dead handle
    // therefore also counts as the one to retire, and only its record is erased.
    if (!c || isNodeGone(c) || !dynamic_cast<GenericRole*>(c->getParent())) break;
    ++i;
  }
  if (i >= list.size()) return;
  Handle<GenericProp> h = list[i];
  list.erase(list.begin() + long(i));
  GenericProp* c = h.get();
  if (!c || isNodeGone(c)) return;
  LifeNode* held = nullptr;
  for (auto& k : c->getChildren())
    if (auto* l = asLife(k.get()); l && !l->_myType.empty()) {
      held = l;
      break;
    }
  // The held item must leave before the cloth does, or it would go out of play as its child. It
  // takes the cloth's own position and z, which are valid as they stand in the cloth's parent.
  if (held) {
    auto* parent = asLife(c->getParent());
    if (parent && !parent->_myType.empty()) {
      PlaceParams pp;
      pp.pos = c->getPosition();
      pp.z = c->getLocalZOrder();
      held->placeNode(parent, pp);
    } else {
      held->placeFloor();
    }
  }
  c->removeFromPlay();
}

}  // namespace town
